/*
 * Checks the binary action tree file from three sides: reading it into an ActionDataSource,
 * packing JSON into it, and unpacking it to JSON again. Trees written as JSON are turned into
 * bytes by support::ActionTreeFile before they are read. One fixed file, kept here both as bytes
 * and as JSON, ties the packer and the reader to the same layout. Other tests feed damaged bytes
 * or faulty source and expect a FormatError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/files/action_data_source.h"
#include "actions/files/action_file_reader.h"
#include "actions/files/action_tree_source.h"
#include "engine/base/error.h"
#include "support/engine/log_capture.h"
#include "support/game/action_trees.h"

namespace ActionSystem {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One default (key 12, 1.5) and a wait node whose slot 0 reads it.
const engine::Bytes kWaitFile = {0x01, 0x0c, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0xc0, 0x3f, 0x0e,
                                 0x00, 0x03, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
                                 0x00, 0x80, 0x3f, 0x01, 0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// The same tree as kWaitFile, so a change to one needs the same change in the other.
constexpr std::string_view kWaitSource = R"({
    "defaults": [{"key": "#WAIT", "float": 1.5}],
    "root": {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 1}], "slots": ["#WAIT"]}
})";

engine::Shared<ActionDataSource> Read(std::string_view json) {
    return ActionDataSource::FromBytes(support::ActionTreeFile(json), "tree");
}

TEST(ActionFiles, TheWaitFileReadsAsItsFields) {
    ASSERT_EQ(kWaitFile.size(), 41);
    // Compared with fixed bytes, because a packer and a reader that had both changed in the same
    // way would still agree with each other.
    EXPECT_EQ(support::ActionTreeFile(kWaitSource), kWaitFile);

    const auto source = ActionDataSource::FromBytes(kWaitFile, "wait");
    // The name comes from the argument, not from the bytes. The instance is empty because the
    // source gives none.
    EXPECT_EQ(source->name, "wait");
    EXPECT_EQ(source->assetInstanceID, "");
    ActionValue fallback;
    ASSERT_TRUE(source->TryGetSharedVariable(12, fallback));
    EXPECT_EQ(fallback, ActionValue(1.5f));
    // Only key 12 has a default, so its neighbour must not be found.
    EXPECT_FALSE(source->TryGetSharedVariable(13, fallback));

    const ActionData& root = source->mRootData;
    // 14 is the number of the kind that the source calls "Wait".
    EXPECT_EQ(root.typeid_, 14);
    EXPECT_THAT(root.booldata, ElementsAre(false));
    EXPECT_THAT(root.floatdata, ElementsAre(0.0f, 1.0f));
    EXPECT_THAT(root.sharedVariables, ElementsAre(12));
    EXPECT_TRUE(root.nonSharedVariables.empty());
    EXPECT_TRUE(root.children.empty());
    EXPECT_TRUE(root.int32data.empty());
}

// The record keeps the values of each type in a list of their own, so the order of reading matters
// only within a type: the second ReadBool gives the second bool, although a float was read in
// between.
TEST(ActionFiles, EachTypeHasItsOwnCursor) {
    const auto source = Read(R"({"root": {"kind": "Idle", "data": [
        {"bool": true}, {"float": 2.5}, {"bool": false}, {"vector4": [0.1, 0.2, 0.3, 1.0]}, {"string": "x"},
        {"long": -5}, {"vector3": [1, 2, 3]}]}})");
    ActionData& record = source->mRootData;
    // The second round shows that BeginRead puts the cursors back to the start.
    for (int build = 0; build < 2; ++build) {
        record.BeginRead();
        EXPECT_TRUE(record.ReadBool());
        EXPECT_EQ(record.ReadFloat(), 2.5f);
        EXPECT_FALSE(record.ReadBool());
        EXPECT_EQ(record.ReadColor(), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
        EXPECT_EQ(record.ReadString(), "x");
        EXPECT_EQ(record.ReadLong(), -5);
        EXPECT_EQ(record.ReadVector3(), engine::Vector3(1, 2, 3));
    }
    // There is no BeginRead here, so the cursors stand where the last round left them. The record
    // has no int, so int 0 is missing and the given 7 comes back. Its one string is used up, so
    // string 1 is missing and the result is empty.
    const support::LogCapture log;
    EXPECT_EQ(record.ReadInt32(7), 7);
    EXPECT_EQ(record.ReadString(), "");
    EXPECT_THAT(log.Warnings(), ElementsAre("Idle reads int parameter 0, which its record lacks",
                                            "Idle reads string parameter 1, which its record lacks"));
}

// A slot names its key by text or by number, or says "local", which becomes -1. Here "#SWITCH"
// gives 17, while 300 and -4 stay as they are. Locals are found by the position of their slot, not
// by its key: 3 is the slot that holds -4.
TEST(ActionFiles, SlotsLocalsAndChildrenKeepTheirOrder) {
    const auto source = Read(R"({"instance": "abc", "skipped": 9, "root": {"kind": "Sequence",
        "slots": ["local", 300, "#SWITCH", -4],
        "locals": [{"slot": 0, "ints": [3, 1, 2]}, {"slot": 3, "string": "here"}],
        "children": [{"kind": "Idle"}, {"kind": "Wait"}]}})");
    EXPECT_EQ(source->assetInstanceID, "abc");
    const ActionData& root = source->mRootData;
    EXPECT_THAT(root.sharedVariables, ElementsAre(-1, 300, 17, -4));
    EXPECT_EQ(*std::get<IntList>(root.nonSharedVariables.at(0)), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(root.nonSharedVariables.at(3), ActionValue(std::string("here")));
    ASSERT_EQ(root.children.size(), 2);
    EXPECT_EQ(root.children[1].typeid_, 14);
}

// A refused default keeps its key, with the int 0 as its value, while a refused data entry leaves
// nothing behind, so 6 is the only int. The 5 and the 6 both follow refused values and still read
// correctly, so the bytes of a refused value must be consumed. The order of the errors shows that
// the defaults are read before the root.
TEST(ActionFiles, TypesThatAreNotAllowedThereAreLoggedAndSkipped) {
    const support::LogCapture log;
    const auto source = Read(R"({
        "defaults": [{"key": 1, "vector4": [1, 2, 3, 4]}, {"key": 2, "object": null}, {"key": 3, "int": 5}],
        "root": {"kind": "Idle", "data": [{"ints": [1, 2]}, {"object": null}, {"int": 6}]}})");
    EXPECT_THAT(log.Errors(),
                ElementsAre("unknow data type eTypeVector4", "unknow data type eTypeGameObject",
                            "unknow data type eTypeInt32List", "unknow data type eTypeGameObject"));
    EXPECT_EQ(source->mDefaultSharedValues.at(1), ActionValue(0));
    EXPECT_EQ(source->mDefaultSharedValues.at(2), ActionValue(0));
    EXPECT_EQ(source->mDefaultSharedValues.at(3), ActionValue(5));
    EXPECT_THAT(source->mRootData.int32data, ElementsAre(6));
}

TEST(ActionFiles, AnUnknownTypeCodeEndsTheFile) {
    engine::Bytes file = support::ActionTreeFile(R"({"root": {"kind": "Idle", "data": [{"int": 6}]}})");
    // Index 4 holds the type code of the only data entry, as the logged 9 confirms. A known type
    // in the wrong place is passed over, but an unknown code ends the reading.
    file[4] = 9;
    const support::LogCapture log;
    EXPECT_THROW(ActionDataSource::FromBytes(file, "odd"), engine::FormatError);
    EXPECT_THAT(log.Errors(), ElementsAre("unknow data type 9"));
}

TEST(ActionFiles, DamagedFilesRaiseBeforeTheyAllocate) {
    const engine::Bytes good = support::ActionTreeFile(R"({"defaults": [{"key": 155, "ints": [1, 2]}],
        "root": {"kind": "Sequence", "data": [{"string": "name"}], "slots": [1],
                 "children": [{"kind": "Idle", "locals": [{"slot": 0, "float": 1}]}]}})");
    // Tries each shorter length, from 0 to one byte less than the whole. The tree has defaults,
    // data, slots, children and locals, so the cuts fall into each of these.
    for (std::size_t size = 0; size < good.size(); ++size) {
        EXPECT_THROW(ActionDataSource::FromBytes({good.data(), size}, "cut"), engine::FormatError) << size;
    }

    struct Case {
        const char* what;
        engine::Bytes file;
    };
    // Builds a chain of nodes, six bytes a level. The last of the six is the number of children, 1
    // on each level but the deepest, which has 0. Depth 2 gives 1 + 2 * 6 + 9 = 22 bytes.
    const auto nested = [](int depth) {
        engine::Bytes file = {0x00};
        for (int level = 1; level <= depth; ++level) {
            file.insert(file.end(),
                        {0x03, 0x00, 0x00, 0x00, 0x00, level < depth ? std::uint8_t{1} : std::uint8_t{0}});
        }
        file.insert(file.end(), 9, 0x00);
        return file;
    };
    // Tests both sides of the limit: a tree of exactly kMaxDepth levels must load, and one level
    // more must not.
    EXPECT_NO_THROW(ActionDataSource::FromBytes(nested(ActionFileReader::kMaxDepth), "deep"));
    const engine::Bytes deep = nested(ActionFileReader::kMaxDepth + 1);
    // Apart from the last, these files give a count or a length that the bytes after it do not
    // bear out. The type of the exception matters: memory sized by such a number before it is
    // checked could raise std::bad_alloc, which EXPECT_THROW would not accept.
    const Case cases[] = {
        {"a list of two billion", {0x01, 0x9b, 0, 0, 0, 0x06, 0xff, 0xff, 0xff, 0x7f}},
        {"a negative list", {0x01, 0x9b, 0, 0, 0, 0x06, 0xff, 0xff, 0xff, 0xff}},
        {"a text of four gigabytes", {0x00, 0x10, 0, 0x01, 0x03, 0xff, 0xff, 0xff, 0xff, 0x0f}},
        {"a length that never ends", {0x00, 0x10, 0, 0x01, 0x03, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {"255 children of nothing", {0x00, 0x03, 0, 0, 0, 0, 0xff}},
        {"a tree too deep", deep},
    };
    for (const Case& bad : cases) {
        EXPECT_THROW(ActionDataSource::FromBytes(bad.file, "bad"), engine::FormatError) << bad.what;
    }
}

TEST(ActionFiles, TheSourceComesBackByteForByte) {
    // Key 500 and kind 300 have no names and must survive as numbers. 0.1 has no exact float, so
    // its text must carry enough digits to give the same bits again.
    const std::string source = R"({"defaults": [{"key": "#POSEIDS", "ints": [4, 5]}, {"key": 500, "long": -1},
        {"key": "#MOVETO", "vector3": [1.5, -2, 0.1]}],
        "root": {"kind": "Parallel", "slots": ["local", "#EFFECT_HANDLE"],
            "locals": [{"slot": 0, "bool": true}],
            "children": [{"kind": 300, "data": [{"vector4": [0.1, 0.2, 0.3, 1]}, {"object": null}]},
                         {"kind": "Wait", "data": [{"string": ")" +
                               std::string(200, 'w') + R"("}]}]},
        "skipped": 77, "instance": "guid"})";
    const engine::Bytes file = support::ActionTreeFile(source);
    const std::string unpacked = UnpackActionTree(file);
    // Compares the bytes and not the JSON, since the unpacked text may differ from the source in
    // spacing and in the order of members.
    EXPECT_EQ(PackActionTree(unpacked), file);
    EXPECT_THAT(unpacked, HasSubstr(R"("key": "#POSEIDS")"));
    EXPECT_THAT(unpacked, HasSubstr(R"("kind": 300)"));
    EXPECT_EQ(PackActionTree(UnpackActionTree(kWaitFile)), kWaitFile);
    // Members come out in alphabetical order, "float" before "key", although the source has them
    // the other way round. "instance" and "skipped" do not appear, as this tree sets neither.
    EXPECT_EQ(UnpackActionTree(kWaitFile), R"({
    "defaults": [
        {
            "float": 1.5,
            "key": "#WAIT"
        }
    ],
    "root": {
        "data": [
            {
                "bool": false
            },
            {
                "float": 0.0
            },
            {
                "float": 1.0
            }
        ],
        "kind": "Wait",
        "slots": [
            "#WAIT"
        ]
    }
})");
}

TEST(ActionFiles, MistakesInTheSourceNameTheirPlace) {
    // The message begins with the second argument, followed by the path of the faulty member.
    EXPECT_THAT([] { PackActionTree(R"({"root": {"kind": "Walk"}})", "walk.action.json"); },
                testing::ThrowsMessage<engine::FormatError>(
                    HasSubstr("walk.action.json.root.kind: there is no node kind")));
    // From here on: a text that is no key, an unknown type name, a source without a root, a kind
    // above 65535, an int above 2147483647 and an int with a fraction. They must raise, not be
    // rounded or cut to fit.
    EXPECT_THROW(PackActionTree(R"({"root": {"kind": "Idle", "slots": ["#NOPE"]}})"), engine::FormatError);
    EXPECT_THROW(PackActionTree(R"({"root": {"kind": "Idle", "data": [{"colour": 1}]}})"),
                 engine::FormatError);
    EXPECT_THROW(PackActionTree(R"({"defaults": []})"), engine::FormatError);
    EXPECT_THROW(PackActionTree(R"({"root": {"kind": 70000}})"), engine::FormatError);
    EXPECT_THROW(PackActionTree(R"({"root": {"kind": "Idle", "data": [{"int": 3000000000}]}})"),
                 engine::FormatError);
    EXPECT_THROW(PackActionTree(R"({"root": {"kind": "Idle", "data": [{"int": 1.5}]}})"),
                 engine::FormatError);
    EXPECT_THROW(UnpackActionTree(engine::ToBytes("\x00\x10\x00\x00\x00\x00\x00")), engine::FormatError);
}

}  // namespace
}  // namespace ActionSystem
