/*
 * Runs the packer's ints command on small JSON arrays in a temporary folder, then reads the output
 * through the raw file reader or compares its bytes. Together the tests pin which values are
 * accepted, how each is encoded, and that a refused source leaves the previous output as it was.
 */
#include <gtest/gtest.h>

#include "core/io/raw_file.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

TEST(PackInts, IntegersFloatsAndTextsReadBackAsTheClientReadsThem) {
    const support::TempFolder folder;
    const std::string source = folder.Write("chat_settings.ints.json", R"(// a comment
[-1, 4294967295, 0.5, "", "{0}:", 1e0, "世界", 7])");
    const std::string output = folder / "chat_settings.bytes";
    ASSERT_EQ(RunCommandLine({"ints", source, output}), 0);

    ConfigData::RawFile file;
    file.ReadFromBytes(engine::ReadFile(output));
    EXPECT_EQ(file.ReadInt(), -1);
    // 4294967295 is the largest unsigned 32-bit value and has the same bits as -1, so the signed
    // reader returns -1.
    EXPECT_EQ(file.ReadInt(), -1);
    EXPECT_EQ(file.ReadFloat(), 0.5f);
    EXPECT_EQ(file.ReadString(), "");
    EXPECT_EQ(file.ReadString(), "{0}:");
    // The exponent makes 1e0 a float although its value is whole; the bare 7 stays an integer.
    EXPECT_EQ(file.ReadFloat(), 1.0f);
    EXPECT_EQ(file.ReadString(), "世界");
    EXPECT_EQ(file.ReadInt(), 7);
    EXPECT_TRUE(file.EndOfFile());
}

TEST(PackInts, WhatNoReaderTakesIsRefusedAndTheEarlierFileStays) {
    const support::TempFolder folder;
    const std::string source = folder.Write("a.ints.json", "[1]");
    const std::string output = folder / "a.bytes";
    ASSERT_EQ(RunCommandLine({"ints", source, output}), 0);
    const engine::Bytes earlier = engine::ReadFile(output);
    // The two numbers lie one step outside what 32 bits can hold, above the unsigned and below the
    // signed range.
    for (const char* bad : {"[4294967296]", "[-2147483649]", "[true]", "[[1]]", "[null]", R"({"a": 1})"}) {
        folder.Write(source, bad);
        EXPECT_EQ(RunCommandLine({"ints", source, output}), 1) << bad;
        EXPECT_EQ(engine::ReadFile(output), earlier) << bad;
    }
}

}  // namespace
}  // namespace packer
