/*
 * Exercises FileHelper on real files beneath the fixture's data folder, and its name-splitting
 * functions on plain strings. The Files cases build a small tree, run one operation and read the
 * result back through other FileHelper calls, so a broken listing function can also fail the copy
 * and cleanup cases. The FileNames cases touch no disk and need no fixture.
 */
#include "core/io/file_helper.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using testing::ElementsAre;

class Files : public support::GameFixture {
protected:
    static std::string At(const std::string& name) { return DataPath(name); }
};

TEST_F(Files, SavesThroughBackslashesAndReadsLinesOfAnyEnding) {
    const support::LogCapture log;
    FileHelper::SaveBytes(At("a\\b\\c.txt"), engine::AsBytes("1\r\n2\r"));
    FileHelper::SaveLine(At("a/b/c.txt"), "3");
    EXPECT_THAT(*FileHelper::ReadAllLines(At("a/b/c.txt")), ElementsAre("1", "2", "3"));
    FileHelper::SaveAllLines(At("empty"), {});
    EXPECT_TRUE(FileHelper::ReadAllLines(At("empty"))->empty());

    EXPECT_THROW(FileHelper::WriteAllText(At("no/folder"), ""), engine::IoError);
    EXPECT_FALSE(FileHelper::ReadAllLines(At("missing")));
    // The flag decides whether a missing file is logged. The text is empty either way, and the
    // single expected error comes from the second call.
    EXPECT_EQ(FileHelper::ReadFileText(At("missing"), false), "");
    FileHelper::ReadFileText(At("missing"), true);
    EXPECT_THAT(log.Errors(), ElementsAre("unable to load file " + At("missing")));
}

TEST_F(Files, ListsOwnFilesFirstAndCleansWithoutFollowingLinks) {
    for (const char* name : {"t/a/1.txt", "t/z.txt", "t/y.ab", "outside/keep.txt"}) {
        WriteData(name, "");
    }
    std::filesystem::create_directory_symlink(At("outside"), At("t/link"));
    // A folder's own files precede those of its subfolders, hence z.txt before a/1.txt. The file
    // behind t/link is not listed.
    EXPECT_THAT(*FileHelper::GetAllFiles(At("t"), "txt"), ElementsAre(At("t/z.txt"), At("t/a/1.txt")));
    EXPECT_THAT(FileHelper::GetAllFilesExcept(At("t"), {"txt"}), ElementsAre(At("t/y.ab")));
    EXPECT_THAT(FileHelper::GetSubFilesExcept(At("t"), "ab"), ElementsAre(At("t/z.txt")));
    // A missing folder gives an empty result here, but an exception from GetSubFiles.
    EXPECT_FALSE(FileHelper::GetSubFolders(At("missing")));
    EXPECT_ANY_THROW(FileHelper::GetSubFiles(At("missing"), "txt"));

    FileHelper::CleanFolder(At("t"));
    EXPECT_TRUE(FileHelper::GetAllFileInfos(At("t"))->empty());
    EXPECT_TRUE(FileHelper::IsDirectoryExists(At("t/a")));
    EXPECT_TRUE(FileHelper::IsFileExists(At("outside/keep.txt")));
}

TEST_F(Files, CopiesToASiblingWithTheSamePrefixButNotIntoItself) {
    for (const char* name : {"a/b/1.txt", "a/b/1.meta", "a/b/sub/2.txt", "a/b/.svn/3.txt"}) {
        WriteData(name, "");
    }
    // "a/bc" begins with the text "a/b", so a plain prefix comparison would mistake it for a
    // folder inside the source. The file filter takes its extension with the dot, unlike the
    // listing functions.
    FileHelper::CopyDirectory(At("a/b"), At("a/bc"), {".svn"}, {".meta"});
    EXPECT_THAT(FileHelper::GetAllFilesExcept(At("a/bc"), {}),
                ElementsAre(At("a/bc/1.txt"), At("a/bc/sub/2.txt")));
    // A child of the source, the source itself with a trailing slash, and a path that leads into
    // it only once ".." is resolved.
    for (const char* target : {"a/b/new", "a/b/", "a/bc/../b/new"}) {
        EXPECT_THROW(FileHelper::CopyDirectory(At("a/b"), At(target)), engine::IoError) << target;
    }
    EXPECT_FALSE(FileHelper::IsDirectoryExists(At("a/b/new")));
}

TEST_F(Files, CleansUpAFewFilesAFrame) {
    for (const char* name : {"t/1", "t/2", "t/3", "t/4", "t/sub/5"}) {
        WriteData(name, "");
    }
    engine::Node::Create("cleaner")->GetTransform().StartRoutine(FileHelper::CleanupDirectory(At("t"), 2));
    // The batch size is an upper bound: nothing goes before the first frame, which then removes
    // one file, and the next two frames remove two each (5, 4, 2, 0).
    for (const std::size_t left : {5, 4, 2, 0}) {
        EXPECT_EQ(FileHelper::GetAllFileInfos(At("t"))->size(), left);
        support::RunFrames();
    }
}

TEST(FileNames, AreTakenApartByTheirSeparators) {
    EXPECT_EQ(FileHelper::GetExName("a/b/c.tar.txt"), "txt");
    EXPECT_EQ(FileHelper::GetExName("a\\c.txt"), "txt");
    // With a separator but no dot the last segment comes back; with a dot but no separator, as in
    // "c.txt", there is no result.
    EXPECT_EQ(FileHelper::GetExName("a/b/file"), "file");
    EXPECT_EQ(FileHelper::GetExName("c.txt"), std::nullopt);
    EXPECT_EQ(FileHelper::GetFileName("a/b/c.txt"), "c.txt");
    EXPECT_EQ(FileHelper::GetPackName("a\\pack"), "pack");
    EXPECT_EQ(FileHelper::GetTableName("a\\lang.data"), "lang");
    // The cut is at the first dot, whereas GetExName reads from the last one.
    EXPECT_EQ(FileHelper::RemoveExName("a.b.c"), "a");
    EXPECT_EQ(FileHelper::RemoveExName("abc"), "abc");
}

}  // namespace
}  // namespace GameCore
