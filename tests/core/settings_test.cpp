/*
 * Covers the three layers of settings: line-based key and value files, JSON configs, and the
 * stores built on them for versions, user defaults and named configs. Much of it fixes the
 * difference between a missing key, an empty value and a value of the wrong type, since each
 * reader treats these in its own way. Tests that touch disk use the game fixture and compare the
 * whole file, because order, line ends and rewriting are part of the contract.
 */
#include <gmock/gmock.h>

#include "core/settings/app_data_model.h"
#include "core/settings/json_config_mgr.h"
#include "core/settings/properties_reader.h"
#include "core/settings/user_default.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace GameCore {
namespace {

using testing::ElementsAre;
using Settings = support::GameFixture;

TEST(PropertiesReader, TrimsThenUnquotesAndSkipsWhatIsNoPair) {
    support::LogCapture log;
    // Spaces inside quotes survive while those outside go, even the wide one U+3000. The line
    // splits at its first separator, so "url" keeps "a;b" as its value.
    const PropertiesReader reader("\u3000\"a b\" ; \" x \"\r# c;1\n;d\r\nplain\nurl;a;b\n\"k \";1\nempty;",
                                  ';', "AppConfig.json");
    // Writing uses ':' although this reader was told to split at ';'.
    EXPECT_EQ(reader.Serialize(), "a b: x \r\nurl:a;b\r\nk :1\r\nempty:\r\n");
    // A line cut short, such as "openBug" of "openBugly:false", is told of with its file and line.
    EXPECT_EQ(log.Count("AppConfig.json:2: \";d\" is not a pair of key;value, and is skipped"), 1);
    EXPECT_EQ(log.Count("AppConfig.json:3: \"plain\" is not a pair"), 1);
    EXPECT_EQ(log.Count("is not a pair"), 2);
    // A looked-up key is trimmed first, so "k ", stored with its quoted space, cannot be reached,
    // while " url " finds "url".
    EXPECT_FALSE(reader.IsExist("k "));
    EXPECT_TRUE(reader.IsExist(" url "));
    // Both lines give the key "a" once the quotes are gone, and a duplicate throws.
    EXPECT_THROW(PropertiesReader::Load("a:1\n\"a\":2"), engine::KeyError);
}

TEST(PropertiesReader, ConvertsOnReadingAndKeepsDefaultsForMissingKeys) {
    const auto reader =
        PropertiesReader::Load("on:TRUE\nodd:yes\nbig:4294967296\nhalf:0.5\nlist:a,,b\nempty:");
    EXPECT_TRUE(reader->GetBool("on", false));
    EXPECT_EQ(reader->GetLong("big", 0), 1LL << 32);
    EXPECT_EQ(reader->GetFloat("half", 0), 0.5f);
    EXPECT_THAT(reader->GetStringArray("list", ','), ElementsAre("a", "", "b"));
    EXPECT_EQ(reader->GetInt("missing", 7), 7);
    // The default stands in for a missing key only. A key with an empty value reads as 0, or as no
    // text at all.
    EXPECT_EQ(reader->GetInt("empty", 7), 0);
    EXPECT_EQ(reader->GetString("empty", "default"), std::nullopt);
    EXPECT_THROW(reader->GetBool("odd", false), engine::FormatError);
    // 4294967296 is 2 to the power of 32, which fits GetLong but not GetInt; it throws instead of
    // wrapping round.
    EXPECT_THROW(reader->GetInt("big", 0), engine::FormatError);
    EXPECT_THROW(reader->GetInt("half", 0), engine::FormatError);
}

TEST(PropertiesReader, IgnoresEmptySettings) {
    PropertiesReader reader("a:1", ':');
    // Setting an empty text or null leaves the earlier value 1 in place.
    reader.SetString("a", "");
    reader.SetValue("a", nullptr);
    reader.SetValue(" b ", true);
    reader.SetStringArray("c", {"x", "y"}, '|');
    EXPECT_EQ(reader.ToString(), "[a=1]\n[b=True]\n[c=x|y]\n");
}

TEST_F(Settings, TheVersionFileIsRewrittenWhole) {
    WriteData("version.json", "\xEF\xBB\xBF\"g0\" : \"12\"\nx:\n# c\n");
    EXPECT_EQ(AppDataModel::GetResourceVersion(), 12);
    EXPECT_EQ(AppDataModel::GetVersionJsonByKey("x", 7), 0);
    AppDataModel::SetGroupVersion(3, 120);
    // Saving writes out the parsed pairs, so the byte order mark, the quotes and the comment are
    // gone afterwards.
    EXPECT_EQ(ReadData("version.json"), "g0:12\r\nx:\r\ng3:120\r\n");

    AppDataModel::CreateVersionJson();
    EXPECT_EQ(ReadData("version.json"), "");
    // Had the old pairs stayed in memory, this save would have brought them back to the file.
    AppDataModel::SetOpenAppCount(1);
    EXPECT_EQ(ReadData("version.json"), "APP_OPEN_COUNT:1\r\n");
}

TEST(JsonConfig, ReadsEachTypeByItsOwnRule) {
    JsonConfig config;
    ASSERT_TRUE(
        config.Parse(R"({"x": 3, "t": "abc", "n": "42", "b": true, "z": null, "l": ["a"], "m": ["a", 1]})"));
    EXPECT_EQ(config.GetInt("x", 9), 3);
    EXPECT_EQ(config.GetInt("n", 9), 42);
    // A text that is no number gives 0 and not the default, whereas GetDouble falls back to its
    // default for the integer 3.
    EXPECT_EQ(config.GetInt("t", 9), 0);
    EXPECT_EQ(config.GetDouble("x", 9.5), 9.5);
    EXPECT_FALSE(config.GetBool("x", false));
    EXPECT_EQ(config.GetString("b"), "True");
    EXPECT_EQ(config.GetString("z", "default"), "");
    EXPECT_THAT(*config.GetStringArray("l"), ElementsAre("a"));
    // One element that is no text makes the whole array unreadable.
    EXPECT_FALSE(config.GetStringArray("m"));
    config.SetFloat("x", 0.5f);
    EXPECT_EQ(config.GetDouble("x", 0), 0.5);
    // This config was parsed from a text and has no path to write to.
    EXPECT_FALSE(config.Write());

    // Nesting 100000 levels deep must be turned down as a failed parse and not exhaust the stack.
    // A failed parse also leaves the earlier values untouched, as the last check shows.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& bad : {std::string("{"), std::string("[1]"), deep}) {
        EXPECT_FALSE(config.Parse(bad));
    }
    EXPECT_EQ(config.GetInt("n", 0), 42);
}

TEST_F(Settings, AreWrittenInTheOrderReadOrSetInEitherLayout) {
    JsonConfig config;
    ASSERT_TRUE(config.Parse(R"({"z": 1.0, "a": [2, {"c": null}], "m": 1e300})"));
    // An overwritten key keeps its place and new keys go to the end. The float 0.1f is widened to
    // double, hence the long decimal.
    config.SetFloat("z", 0.1f);
    // The byte 0xff is not valid UTF-8 and is written as the replacement character U+FFFD.
    config.SetString("s", "a\xff");
    config.SetBool("b", false);
    const std::string path = DataPath("settings.json").string();
    ASSERT_TRUE(config.Write(path));
    EXPECT_EQ(ReadData("settings.json"),
              "{\"z\":0.10000000149011612,\"a\":[2,{\"c\":null}],\"m\":1e+300,\"s\":\"a\xef\xbf\xbd\",\"b\":"
              "false}");
    config.RemoveKey("a");
    ASSERT_TRUE(config.Write(path, JsonLayout::Indented));
    EXPECT_EQ(
        ReadData("settings.json"),
        "{\n  \"z\": 0.10000000149011612,\n  \"m\": 1e+300,\n  \"s\": \"a\xef\xbf\xbd\",\n  \"b\": false\n}");
}

TEST_F(Settings, CorruptUserDefaultsStayUntilAValueIsSet) {
    WriteData("userDefault.json", "{oops");
    UserDefault& defaults = UserDefault::Instance();
    EXPECT_EQ(defaults.LastStoryId(), -1);
    // Removing a key that is not there and flushing must not write, or the unreadable file would
    // be lost before a value replaces it.
    defaults.RemoveKey("x");
    defaults.Flush();
    EXPECT_EQ(ReadData("userDefault.json"), "{oops");

    defaults.SetLastStoryId(5);
    defaults.SetInt(UserDefault::SELECT_ROLE_INDEX, 2);
    // The story id is stored under a numbered key: 1 before SELECT_ROLE_INDEX is set and 2 once
    // that is 2, so 6 lands beside 5 and not over it.
    defaults.SetLastStoryId(6);
    EXPECT_EQ(ReadData("userDefault.json"),
              R"({"LAST_STORY_ID1":5,"SELECT_ROLE_INDEX":2,"LAST_STORY_ID2":6})");
}

TEST_F(Settings, TheRegistryReadsOneExternalFile) {
    const support::LogCapture log;
    JsonConfigMgr& registry = JsonConfigMgr::Instance();
    const std::string path = WriteData("a.json", R"({"x": 1})");
    EXPECT_EQ(registry.InitExternal("a", path)->GetInt("x", 0), 1);
    // The same path is refused under a second name.
    EXPECT_FALSE(registry.InitExternal("b", path));
    EXPECT_FALSE(registry.JsonConfigWithContent("b", "{"));
    EXPECT_EQ(log.Count("unable to parse b"), 1);

    // Loading a missing file replaces the config with an empty one, so the earlier value 1 does
    // not linger.
    registry.LoadConfig("a", DataPath("missing.json"), false);
    EXPECT_EQ(registry.GetConfig("a")->GetInt("x", 0), 0);
}

}  // namespace
}  // namespace GameCore
