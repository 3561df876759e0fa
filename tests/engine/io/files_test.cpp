#include "engine/io/files.h"

#include <csignal>
#include <thread>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/base/error.h"
#include "support/engine/temp_folder.h"

namespace engine {
namespace {

class Files : public testing::Test {
protected:
    auto EntryCount() const {
        return std::distance(std::filesystem::directory_iterator(m_folder.Root()), {});
    }

    support::TempFolder m_folder;
    const Path m_file = m_folder.Write("file", "old");
};

TEST_F(Files, ReadsWhatWasWritten) {
    ReplaceFile(m_file, "\xEF\xBB\xBFone");
    AppendToFile(m_file, " two");
    EXPECT_EQ(ReadTextFile(m_file), "one two");
    EXPECT_EQ(ReadFile(m_file).size(), 10U);
    EXPECT_FALSE(ReadFile("/proc/self/maps").empty());
}

TEST_F(Files, FailuresRaiseAndLeaveNothingBehind) {
    CreateFolder(m_folder / "folder/inner");
    EXPECT_THROW(ReadFile(m_folder / "missing"), IoError);
    EXPECT_THROW(ReadFile(m_folder / "folder"), IoError);
    EXPECT_THROW(CreateFolder(m_file), IoError);
    EXPECT_THROW(ReplaceFile(m_folder / "missing/file", "new"), IoError);
    EXPECT_THROW(ReplaceFile(m_folder / "folder", "new"), IoError);
    EXPECT_EQ(EntryCount(), 2);
}

TEST_F(Files, KillsInMidWriteKeepTheOldFileAndPileNothingUp) {
    const auto write_past_limit = [this] {
        const rlimit no_core{0, 0};
        const rlimit file_size{4096, 4096};
        setrlimit(RLIMIT_CORE, &no_core);
        setrlimit(RLIMIT_FSIZE, &file_size);
        std::signal(SIGXFSZ, SIG_DFL);
        ReplaceFile(m_file, std::string(10000, 'x'));
    };
    for (int kill = 0; kill < 3; ++kill) {
        EXPECT_EXIT(write_past_limit(), testing::KilledBySignal(SIGXFSZ), "");
    }
    EXPECT_EQ(ReadTextFile(m_file), "old");
    EXPECT_EQ(EntryCount(), 2);

    ReplaceFile(m_file, "new");
    EXPECT_EQ(ReadTextFile(m_file), "new");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(Files, AWriteOnAFullDiskRaisesAndKeepsTheOldFile) {
    // A file size limit stands for a full disk: with its signal ignored, a write past it fails as one would.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit file_size{4096, before.rlim_max};
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &file_size);
    EXPECT_THROW(ReplaceFile(m_file, std::string(10000, 'x')), IoError);
    EXPECT_THROW(ReplaceFile(m_folder / "new", std::string(10000, 'x')), IoError);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(ReadTextFile(m_file), "old");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(Files, WritersOfOneFileDoNotMix) {
    const auto write = [this](char letter) {
        for (int i = 0; i < 20; ++i) {
            ReplaceFile(m_file, std::string(static_cast<std::size_t>(letter) * 100, letter));
            const std::string seen = ReadTextFile(m_file);
            ASSERT_TRUE(!seen.empty() &&
                        seen == std::string(static_cast<std::size_t>(seen.front()) * 100, seen.front()));
        }
    };
    const std::jthread writers[] = {std::jthread(write, 'a'), std::jthread(write, 'b'),
                                    std::jthread(write, 'c')};
}

TEST(ContainedPath, RefusesEveryWayOut) {
    using namespace std::string_view_literals;
    for (const auto name : {"a", "a/b.ab", "..a/b..", "./a"}) {
        EXPECT_TRUE(IsContainedPath(name)) << name;
    }
    for (const auto name : {""sv, "/a"sv, "\\a"sv, "C:\\a"sv, ".."sv, "a/../b"sv, "a\\..\\b"sv, "a\0b"sv}) {
        EXPECT_FALSE(IsContainedPath(name)) << name;
    }
}

}  // namespace
}  // namespace engine
