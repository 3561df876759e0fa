/*
 * Pins the byte format of RawFile by writing and reading it directly. RawFileWritter appends to a
 * file opened with StartWrite, Written copies the package out, and FileOf loads such bytes into
 * another file, so a round trip shares neither position nor buffer. Bytes spelled out by hand fix
 * the format itself, and malformed input has to raise.
 */
#include "core/io/raw_file.h"

#include "config/table_fixture.h"
#include "core/io/raw_file_values.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"

namespace ConfigData {
namespace {

using engine::Bytes;
using RawFileReader::Read;
using testing::ElementsAre;

RawFile FileOf(Bytes bytes) {
    RawFile file;
    file.ReadFromBytes(std::move(bytes));
    return file;
}

Bytes Written(const RawFile& file) {
    return {file.Package().begin(), file.Package().end()};
}

TEST(RawFile, WritesTheEncodingsOfDataFiles) {
    RawFile file;
    file.StartWrite(0);
    RawFileWritter::Write(file, "");
    RawFileWritter::Write(file, "ab");
    RawFileWritter::WriteList(file, std::vector<bool>{true, false});
    RawFileWritter::Write(file, -2);
    RawFileWritter::Write(file, 1.0f);
    // Numbers are little-endian. An empty text is only its two length bytes, while "ab" has the
    // length 2, its letters and a closing zero; the list has a four-byte count and one byte for
    // each flag.
    EXPECT_EQ(Written(file),
              (Bytes{0, 0, 2, 0, 'a', 'b', 0, 2, 0, 0, 0, 1, 0, 254, 255, 255, 255, 0, 0, 128, 63}));
}

TEST(RawFile, GrowsPastThePacketLimitAndSavesOnlyWhatWasWritten) {
    const support::TempFolder folder;
    RawFile file;
    file.StartWrite(4);
    for (int i = 0; i < 10000; ++i) {
        file.WriteInt(i);
    }
    file.EndWrite(folder / "numbers");
    EXPECT_EQ(engine::ReadFile(folder / "numbers").size(), 40000U);
}

TEST(RawFile, RefusesAnOverlongTextBeforeWritingAnything) {
    RawFile file;
    file.StartWrite(0);
    // 65536 is one more than the two-byte length can hold. Raising before the first byte keeps
    // DataLength at 0, so the file can still be used.
    EXPECT_THROW(file.WriteString(std::string(65536, 'x')), engine::FormatError);
    EXPECT_EQ(file.DataLength(), 0);
    file.WriteString(std::string(65535, 'x'));
    EXPECT_EQ(FileOf(Written(file)).ReadString().size(), 65535U);
}

TEST(RawFile, ReadingPastTheEndRaisesAndStaysPut) {
    RawFile file = FileOf({1, 2, 3});
    EXPECT_THAT([&] { file.ReadInt(); }, RaisesWith("read excess sys= read=4 where=0 size=3"));
    EXPECT_EQ(file.ReadByte(), 1);

    // The closing zero is missing: the text is still returned, but the file then counts as neither
    // at its end nor readable.
    RawFile unterminated = FileOf({1, 0, 'a'});
    EXPECT_EQ(unterminated.ReadString(), "a");
    EXPECT_FALSE(unterminated.EndOfFile());
    EXPECT_THROW(unterminated.ReadByte(), engine::IoError);
}

TEST(RawFile, ListsDropEmptyInnerListsAndDistrustTheirCounts) {
    // Three inner lists are stored, [5], [] and [7]; the empty one is read past and left out.
    RawFile nested = FileOf({3, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0});
    EXPECT_THAT(Read<std::vector<std::vector<int>>>(nested), ElementsAre(ElementsAre(5), ElementsAre(7)));
    EXPECT_TRUE(nested.EndOfFile());

    // [[[]], [[5]]]: the first middle list lost its one inner list, but was stored, so it stays.
    RawFile deep = FileOf({2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0});
    EXPECT_THAT(Read<std::vector<std::vector<std::vector<int>>>>(deep),
                ElementsAre(testing::IsEmpty(), ElementsAre(ElementsAre(5))));
    EXPECT_TRUE(deep.EndOfFile());

    // The count is 2147483647 with a single byte behind it, so it has to be refused and not used
    // to size the list.
    RawFile huge = FileOf({255, 255, 255, 127, 0});
    EXPECT_THAT([&] { Read<std::vector<std::string>>(huge); }, RaisesWith("read=2147483647"));
    RawFile negative = FileOf({255, 255, 255, 255});
    EXPECT_THROW(Read<std::vector<int>>(negative), engine::FormatError);
}

TEST(RawFile, CarriesATransformThroughEulerAngles) {
    const auto from = support::Instantiate("{}");
    const auto to = support::Instantiate("{}");
    const engine::Quaternion rotation = engine::FromEuler({10, -50, 400});
    from->GetTransform().SetLocalPose({1, 2, 3}, rotation, {4, 5, 6});

    RawFile file;
    file.StartWrite(0);
    RawFileWritter::Write(file, from->GetTransform());
    // Nine floats of 4 bytes: position, Euler angles and scale. The angle 400 may come back as an
    // equal turn such as 40, so the rotations are compared by the angle between them.
    ASSERT_EQ(file.DataLength(), 36);
    RawFile copy = FileOf(Written(file));
    RawFileReader::ReadTransform(copy, to->GetTransform());

    EXPECT_EQ(to->GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(to->GetTransform().LocalScale(), engine::Vector3(4, 5, 6));
    EXPECT_LT(engine::AngleBetween(to->GetTransform().LocalRotation(), rotation), 0.1f);
}

}  // namespace
}  // namespace ConfigData
