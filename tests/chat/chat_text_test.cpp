/*
 * Checks how chat data files are read and how chat text is rewritten for display. The tests write
 * small binary files with the fixture's builders, let the settings, colour and rich text classes
 * load them, and compare the results. Colour aliases feed the link texts, and sprite animations
 * feed the emoticon codes, so those files have to be written and loaded before any text is
 * converted. The last test shows that link colours depend on a living chat component.
 */
#include <cmath>

#include "chat/settings/color_settings.h"
#include "chat/text/rich_text.h"
#include "chat_fixture.h"
#include "core/io/raw_file.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "ui/images/sprite_config.h"
#include "ui/widgets/text/link_image_text.h"

namespace GameLogic::testing_chat {
namespace {

using Settings = support::GameFixture;

// Runs bytes through the same reader as a real file. Errors raised while reading pass through to
// the caller, and the read also sets the static limits MaxInput and MaxEmot.
ChatSettings ReadSettings(const std::string& bytes) {
    ConfigData::RawFile file;
    file.ReadFromBytes(engine::Bytes(bytes.begin(), bytes.end()));
    return ChatSettings::Read(file);
}

// The limits stand behind the rows in the file, so they must be found at the right place even when
// the row count is 0.
TEST_F(Settings, WithoutRowsTheLimitsFollowTheCountAndRowsKeepTheirOrder) {
    const ChatSettings empty = ReadSettings(SettingsBytes({}, 30, 4));
    EXPECT_TRUE(empty.channel_settings.IsEmpty());
    EXPECT_EQ(ChatSettings::MaxInput, 30);
    EXPECT_EQ(ChatSettings::MaxEmot, 4);
    EXPECT_EQ(empty.flags.At(7), 70);

    const ChatSettings two = ReadSettings(SettingsBytes(
        {{.channel = 6, .level = 30, .cdtime = 2, .recv = {6, 1}, .maxBuf = 9}, {.channel = 2, .recv = {}}},
        50, 2));
    // Keys come back in the order of the file, 6 before 2, and not sorted.
    EXPECT_EQ(two.channel_settings.Keys(), (std::vector<int>{6, 2}));
    const ChatSettings::Chat_requirement& map = two.channel_settings.At(6);
    EXPECT_EQ(map.level, 30);
    EXPECT_EQ(map.cdtime, 2);
    EXPECT_EQ(*map.recv_channel, (std::vector<int>{6, 1}));
    EXPECT_EQ(map.fullstyle_namefmt, "{0}");
    EXPECT_EQ(map.fullstyle_namecolor.r, 1);
    EXPECT_EQ(map.icon, "icon");
    EXPECT_EQ(map.maxBuf, 9);
    // The limit is static, so the second read has replaced the 30 of the first with 50.
    EXPECT_EQ(ChatSettings::MaxInput, 50);
}

// A channel listed twice raises instead of one row silently replacing the other, and a file that
// ends six bytes early raises instead of leaving values unset.
TEST_F(Settings, ARepeatedChannelOrAFileCutShortRaises) {
    EXPECT_THROW(ReadSettings(SettingsBytes({{.channel = 1}, {.channel = 1}}, 50, 2)), engine::KeyError);
    const std::string whole = SettingsBytes({{.channel = 1}}, 50, 2);
    EXPECT_THROW(ReadSettings(whole.substr(0, whole.size() - 6)), engine::IoError);
    // A count that the bytes left cannot hold is refused before anything is made of it.
    EXPECT_ANY_THROW(ReadSettings(FileBytes().Int(0x7FFFFFFF).Bytes()));
}

TEST_F(Settings, ColourAliasesGiveTheirCodes) {
    // A name of 200 characters, to check that long names are read whole and that the entries
    // behind them are still found.
    const std::string long_name(200, 'n');
    WriteData(ColorSettings::cDataPath, FileBytes()
                                            .Int(4)
                                            .Text7("orange")
                                            .Color(1, 0.5f, 0, 1)
                                            .Text7(long_name)
                                            .Color(0, 0, 1, 0.5f)
                                            .Text7("0")
                                            .Color(0, 1, 0, 1)
                                            .Text7("1")
                                            .Color(1, 0, 0, 1)
                                            .Bytes());
    ColorSettings& colors = ColorSettings::Instance();
    colors.StartupApplication();
    // Channels are scaled by 255 and written as two hex digits each, alpha last: 0.5 gives 127.5,
    // rounded to 128, which is 80.
    EXPECT_EQ(colors.GetColorCode("orange"), "#FF8000FF");
    EXPECT_EQ(colors.GetColorCode(long_name), "#0000FF80");
    // A text that is already a colour code is returned as it is, and an unknown name gives white.
    // The lower-case letters tell this fixed answer from a computed code.
    EXPECT_EQ(colors.GetColorCode("#123456"), "#123456");
    EXPECT_EQ(colors.GetColorCode("missing"), "#ffffffff");
    // Created after the lookup above, so the one line counted comes from GetColor alone.
    support::LogCapture log;
    EXPECT_EQ(colors.GetColor("missing").g, 1);
    EXPECT_EQ(log.Count("unable to find ColorAlias missing"), 1);
    EXPECT_EQ(colors.GetColor("orange").g, 0.5f);
    // Four aliases give four places, filled by looking up the names 0 to 3. The first two exist, 2
    // and 3 are missing and turn white, and an empty entry closes the list.
    EXPECT_EQ(colors.GetAllColorCode(),
              (std::vector<std::string>{"#00FF00FF", "#FF0000FF", "#ffffffff", "#ffffffff", ""}));
}

TEST_F(Settings, AChannelOnAHalfGoesToTheEvenNeighbour) {
    // In 32 bits each of these channels times 255 is a half: 2.5, 3.5 and 0.5 go to 2, 4 and 0.
    const auto half_of = [](int whole) { return static_cast<float>((whole + 0.5) / 255.0); };
    // Rounding halves up would give 03, 04 and 01 here. The alpha of 0.5 is a half as well, 127.5,
    // and goes up to the even 128, or 80.
    WriteData(ColorSettings::cDataPath,
              FileBytes().Int(1).Text7("halves").Color(half_of(2), half_of(3), half_of(0), 0.5f).Bytes());
    ColorSettings& colors = ColorSettings::Instance();
    colors.StartupApplication();
    EXPECT_EQ(colors.GetColorCode("halves"), "#02040080");
}

// Converting a NaN to an integer is undefined in C++, so the channel has to be caught before that
// and becomes 00. The other channels keep their values.
TEST_F(Settings, AColourChannelThatIsNotANumberCountsAsZero) {
    WriteData(ColorSettings::cDataPath,
              FileBytes().Int(1).Text7("odd").Color(std::nanf(""), 1, 0, 1).Bytes());
    ColorSettings& colors = ColorSettings::Instance();
    colors.StartupApplication();
    EXPECT_EQ(colors.GetColorCode("odd"), "#00FF00FF");
}

// A missing file is no error at start-up. Lookups give white, and of the list of codes just the
// closing empty entry is left.
TEST_F(Settings, WithoutAnAliasFileEveryNameIsMissing) {
    ColorSettings& colors = ColorSettings::Instance();
    colors.StartupApplication();
    EXPECT_EQ(colors.GetColorCode("1"), "#ffffffff");
    EXPECT_EQ(colors.GetAllColorCode(), std::vector<std::string>{""});
}

// Loads sprite animations for the codes 1, 12, 123 and a full-width 5. Their format puts the code
// in square brackets, so an expanded emoticon is easy to see in the result. The table is written
// to a file and read back, because the configuration takes it from there.
class RichText : public support::GameFixture {
protected:
    RichText() {
        CSGUI::SpriteAnimationLookup lookup;
        for (const char* name : {"1", "12", "123", "\xEF\xBC\x95"}) {
            lookup.mSpriteAnimationLookupData.Add(name,
                                                  {.richtext_fmt = "[{0}]", .assetbundlename = "emoji.ab"});
        }
        const std::string path = DataPath("anim.bytes").string();
        EXPECT_TRUE(CSGUI::SpriteConfig::WriteSpriteAnimation(lookup, path));
        CSGUI::SpriteConfig::Instance().ReadSpriteAnimation(GameCore::GamePath::WritablePath(), "anim.bytes");
    }
};

// In the first case #999 is unknown, stays and does not use up the limit of 2. #12345 gives the
// code 123 and leaves 45 as text, #1 is the second emoticon, and the last #1 is over the limit. A
// code is not cut back to a shorter known one, which is why 1 followed by a full-width 5 stays as
// typed.
TEST_F(RichText, EmoticonCodesExpandUpToTheLimit) {
    const struct {
        const char* text;
        int max_emot;
        const char* expanded;
    } cases[] = {
        {"#999#12345#1#1", 2, "#999[123]45[1]#1"},
        {"#1a and #", 5, "[1]a and #"},
        {"##12#", 5, "#[12]#"},
        {"#\xEF\xBC\x95!", 5, "[\xEF\xBC\x95]!"},
        // A full-width digit after ASCII ones belongs to the same code.
        {"#1\xEF\xBC\x95 #12\xC3\xA9", 5, "#1\xEF\xBC\x95 [12]\xC3\xA9"},
        {"#1", 0, "#1"},
        {"no codes", 2, "no codes"},
    };
    // The input is printed on failure, since it is what identifies the case.
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeEmot(c.text, c.max_emot), c.expanded) << c.text;
    }
}

// One format asks for an argument that is not given and the other has an unnumbered placeholder.
// Both codes stay as typed with a log line each and do not count towards the limit of 1, so the
// first #1 is still expanded and the second is not.
TEST_F(RichText, AnEmoticonWhoseFormatCannotBeFilledStaysAsTypedAndTheMessageIsKept) {
    CSGUI::SpriteAnimationLookup lookup;
    lookup.mSpriteAnimationLookupData.Add("1", {.richtext_fmt = "[{0}]", .assetbundlename = "emoji.ab"});
    lookup.mSpriteAnimationLookupData.Add(
        "2", {.richtext_fmt = "<quad ani={1} />", .assetbundlename = "emoji.ab"});
    lookup.mSpriteAnimationLookupData.Add("3",
                                          {.richtext_fmt = "<quad ani={} />", .assetbundlename = "emoji.ab"});
    const std::string path = DataPath("broken.bytes").string();
    ASSERT_TRUE(CSGUI::SpriteConfig::WriteSpriteAnimation(lookup, path));
    CSGUI::SpriteConfig::Instance().ReadSpriteAnimation(GameCore::GamePath::WritablePath(), "broken.bytes");
    const support::LogCapture log;
    EXPECT_EQ(DecodeEmot("#2 #3 #1 #1", 1), "#2 #3 [1] #1");
    EXPECT_EQ(log.Count("is shown as typed"), 2);
}

// A link holds its text, a colour and a target. The colour may be an alias, looked up (0.8 gives
// CC, 0.4 gives 66), or a code, taken as written. The target is dropped.
TEST_F(RichText, LinksBecomeColouredTextAndTypedTagsAreDefused) {
    WriteData(ColorSettings::cDataPath, FileBytes().Int(1).Text7("1").Color(0, 0.8f, 0.4f, 1).Bytes());
    ColorSettings::Instance().StartupApplication();
    EXPECT_EQ(LinksToColorText("a <a;Sword;1;ZhuangBeiId,5;/> b <a;Here;#ff0000;WeiZhi,1,2,3;/>."),
              "a <color=#00CC66FF>Sword</color> b <color=#ff0000>Here</color>.");
    EXPECT_EQ(LinksToColorText("plain"), "plain");
    // Angle brackets typed by a player become their full-width forms.
    const std::string typed = MakeChatString("a<b>");
    EXPECT_EQ(typed,
              "a\xEF\xBC\x9C"
              "b\xEF\xBC\x9E");
    // Once its brackets are replaced, a typed link is no longer seen as one and comes through
    // unchanged.
    EXPECT_EQ(LinksToColorText(MakeChatString("<a;x;1;v;/>")), MakeChatString("<a;x;1;v;/>"));
}

}  // namespace
}  // namespace GameLogic::testing_chat

namespace GameLogic::testing_chat {
namespace {

using RichTextTable = support::GameFixture;

TEST_F(RichTextTable, IconsAndImagesComeFromTheTable) {
    // The root path and the file have to be in place before the component is added, because the
    // table is asked right after, with no frame in between.
    ConfigData::RawDataConfig::s_RootPath = GameCore::GamePath::WritablePath();
    // One icon row, kind 2 with its name format, then one image row: id 9, sprite, bundle and a
    // final byte that is read as setNative.
    WriteData(RichTextInterface::cDataPath, FileBytes()
                                                    .Int(1)
                                                    .Int(2)
                                                    .Text16("item_{0}")
                                                    .Int(1)
                                                    .Int(9)
                                                    .Text16("star")
                                                    .Text16("ui/icons.ab")
                                                    .Bytes() +
                                                std::string(1, '\1'));
    const auto table = engine::Node::Create("RichText")->AddComponent<RichTextInterface>();
    EXPECT_EQ(RichTextInterface::Instance(), table);
    EXPECT_EQ(table->GetIconName(2, 15), "item_15");
    // An unknown kind gives a fixed icon name, while an unknown image id gives no value, so
    // callers of GetImageConf have to check.
    EXPECT_EQ(table->GetIconName(3, 15), "icon_null");
    ASSERT_TRUE(table->GetImageConf(9).has_value());
    EXPECT_EQ(table->GetImageConf(9)->abname, "ui/icons.ab");
    EXPECT_TRUE(table->GetImageConf(9)->setNative);
    EXPECT_FALSE(table->GetImageConf(8).has_value());
}

}  // namespace
}  // namespace GameLogic::testing_chat

namespace GameLogic::testing_chat {
namespace {

using ChatLinks = support::GameFixture;

// The alias is loaded from the start, yet the text shows white until the chat component exists,
// since the widget reaches the colours through IChatLinks.
TEST_F(ChatLinks, LinkTextsTakeTheirColoursFromTheAliasesWhileTheChatLives) {
    WriteData(ColorSettings::cDataPath, FileBytes().Int(1).Text7("1").Color(0, 0.8f, 0.4f, 1).Bytes());
    ColorSettings::Instance().StartupApplication();
    const auto text = engine::Node::Create("Text")->AddComponent<CSGUI::LinkImageText>();
    const std::string link = "<a;Sword;1;ZhuangBeiId,5;/>";
    EXPECT_THAT(text->GetOutputText(link), testing::HasSubstr("<color=#ffffffff>"));
    const auto chat = engine::Node::Create("#GameModeManager")->AddComponent<ChatInterface>();
    EXPECT_THAT(text->GetOutputText(link), testing::HasSubstr("<color=#00CC66FF>Sword"));
    // Destroying the chat must also withdraw its registration, or the widgets would go on calling
    // a component that is gone.
    engine::DestroyNow(chat);
    EXPECT_EQ(CSGUI::IChatLinks::Current(), nullptr);
}

}  // namespace
}  // namespace GameLogic::testing_chat
