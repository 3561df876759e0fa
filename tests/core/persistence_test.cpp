/*
 * Checks the byte format and the failure behaviour of the local store, then the text settings and
 * folders kept for each player. The store tests compare saved files with bytes assembled by hand,
 * so a change of layout fails here even if saving and loading still agree with each other. The
 * fixture initialises one store on top of the game fixture, and Saved() writes it out and reads
 * the raw file back. The player tests leave that store alone and work on files below userData.
 */
#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "core/persistence/local_persistence.h"
#include "core/persistence/system_setting_data.h"
#include "core/persistence/user_local_setting.h"
#include "core/persistence/write_user_data_helper.h"
#include "engine/io/files.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace LocalPersistences {
namespace {

using namespace std::string_literals;
using GameCore::UserLocalSetting;
using GameCore::WriteUserDataHelper;

constexpr const char* kFile = "localPersistence.bytes";
constexpr const char* kSettings = "__SystemSettingData";

/// a = 5, f = 1.0, s = "" and the default settings.
std::string HandWrittenStore() {
    // Each section opens with a four-byte count, lowest byte first. The s suffix is essential:
    // without it these literals would end at their first zero byte.
    const std::string one = "\1\0\0\0"s;
    // A text is a two-byte length, its characters and a closing zero byte: 0x13 is 19, the length
    // of the settings name.
    const std::string name = "\x13\0"s + kSettings + '\0';
    std::string flags =
        "1101111111"
        "1111111"
        "11110000"
        "111111111"
        "001111";
    // Turns the digits '0' and '1' into the bytes 0 and 1 that the file holds.
    std::ranges::for_each(flags, [](char& flag) { flag -= '0'; });
    const std::string settings = flags + "\x14\1\x14\0\0\0\0"s + "\0\0\xE0\1"s + std::string(8, '\0');

    std::string bytes = one + "\1\0a\0\5\0\0\0"s;
    bytes += one + "\1\0f\0\0\0\x80\x3F"s;
    // An empty value is its zero length alone, with no closing byte, so the entry ends after two
    // zeros.
    bytes += one + "\1\0s\0\0\0"s;
    // A record carries its key and then its type name, which are the same text here.
    bytes += one + name + name + settings;
    // A fifth section, with a count of zero, closes the file.
    return bytes + std::string(4, '\0');
}

class Persistence : public support::GameFixture {
protected:
    Persistence() { m_store.Init(); }

    std::string Saved() {
        m_store.SaveData();
        return ReadData(kFile);
    }

    LocalPersistence m_store;
};

TEST_F(Persistence, WritesTheAgreedBytes) {
    EXPECT_FALSE(m_store.LoadData());
    // Five empty sections of four bytes each make 20.
    EXPECT_EQ(Saved(), std::string(20, '\0'));
    m_store.SetDBData(kSettings, m_store.GetDBData(kSettings), false);
    // Five counts take 20 bytes, key and type name 22 each, and the settings 59: 40 flags and 19
    // further bytes. Together that is 123.
    EXPECT_EQ(Saved().size(), 123);
    // Values are set in the reverse of the file's order, which shows that sections are ordered by
    // type and not by time of setting.
    m_store.SetString("s", "");
    m_store.SetFloat("f", 1);
    m_store.SetInt("a", 5);
    EXPECT_EQ(Saved(), HandWrittenStore());
}

TEST_F(Persistence, LoadsOverMemoryAndSavesTheSameBytes) {
    const support::LogCapture log;
    std::string bytes = HandWrittenStore();
    // Skips the closing count of 4 and steps 18 bytes back into the 59 of the settings, which
    // lands on index 41, the graphicsQuality byte.
    bytes[bytes.size() - 4 - 18] = 3;
    WriteData(kFile, bytes + "ignored");
    m_store.SetInt("a", 1);

    EXPECT_TRUE(m_store.LoadData());
    EXPECT_EQ(m_store.GetInt("a", 0), 5);
    // Keys are kept apart by type, so the float "f" does not answer for an integer.
    EXPECT_EQ(m_store.GetInt("f", -1), -1);
    EXPECT_EQ(m_store.GetDBData(kSettings).As<SystemSettingData>()->graphicsQuality, 3);
    EXPECT_EQ(Saved(), bytes);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(Persistence, KeepsWhatItReadOfAFileCutAnywhere) {
    const std::string whole = HandWrittenStore();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const support::LogCapture log;
        WriteData(kFile, whole.substr(0, size));
        // A fresh store for each length keeps values of an earlier round from hiding a failed
        // read.
        LocalPersistence store;
        store.Init();
        EXPECT_TRUE(store.LoadData());
        EXPECT_THAT(log.Errors(), testing::ElementsAre("LocalPersistence Read Error!")) << size;
        // The first count takes 4 bytes and the entry "a" 8, so from 12 bytes on its value is
        // complete and survives the cut.
        EXPECT_EQ(store.GetInt("a", 0), size >= 12 ? 5 : 0);
    }
}

TEST_F(Persistence, ReplacesARecordOfAnotherTypeOnlyWhenForced) {
    // Each call builds new default settings until a record is stored under the key; an unknown key
    // gives nothing.
    EXPECT_NE(m_store.GetDBData(kSettings), m_store.GetDBData(kSettings));
    EXPECT_FALSE(m_store.GetDBData("key"));
    m_store.SetDBData("key", SystemSettingData::Create(), false);
    m_store.SetDBData("key", engine::MakeShared<DataObject>(), false);
    EXPECT_EQ(m_store.GetDBData("key")->DBType(), kSettings);
    m_store.SetDBData("key", engine::MakeShared<DataObject>(), true);
    EXPECT_EQ(m_store.GetDBData("key")->DBType(), "DataObject");
}

TEST_F(Persistence, RefusesATextThatCouldNeverBeSaved) {
    // 65535 is the largest length two bytes can hold. One character more is refused on setting,
    // and the earlier text stays.
    m_store.SetString("s", std::string(65535, 'x'));
    const std::string before = Saved();
    EXPECT_THROW(m_store.SetString("s", std::string(65536, 'y')), engine::FormatError);
    EXPECT_EQ(Saved(), before);
}

TEST_F(Persistence, PlayerSettingsAreEscapedAndReadLeniently) {
    WriteData("userData/7/Setting", "a=1;;junk;b=2=3;a=4");
    UserLocalSetting setting("7");
    setting.Set("k;", "x=y");
    setting.SaveChange();
    // Empty and unpaired parts are dropped, text after a second "=" is cut off, and the later "a"
    // wins. Separators inside a key or value are replaced by marker sequences, so they cannot
    // split the entry when it is read again.
    EXPECT_EQ(ReadData("userData/7/Setting"), "a=4;b=2;k$%^R=x@#$!y;");
    EXPECT_EQ(UserLocalSetting("7").Get("k;"), "x=y");
    EXPECT_EQ(UserLocalSetting("8").Get("a"), std::nullopt);
}

TEST_F(Persistence, PlayerFilesStayInTheirFolder) {
    WriteUserDataHelper helper("7", "9", "PrivateChat");
    helper.WriteAllBytes("history", engine::AsBytes("hi"));
    EXPECT_EQ(ReadData("userData/7/PrivateChat/9/history"), "hi");
    EXPECT_THROW(helper.ReadAllBytes("missing"), engine::IoError);
    EXPECT_THROW(helper.WriteAllBytes("../escape", {}), engine::IoError);
    // The folder "../8" would resolve to the folder of another player, so asking for it throws.
    EXPECT_THROW(WriteUserDataHelper("7", "../8", "").StorePath(), engine::IoError);
}

TEST_F(Persistence, AFolderIsWorkedOutAndCreatedOnce) {
    WriteUserDataHelper chat("7", "9", "PrivateChat");
    WriteUserDataHelper own("7", "", "");
    EXPECT_EQ(WriteUserDataHelper::WritablePath(), GameCore::GamePath::WritablePath());
    EXPECT_EQ(chat.StorePath(), DataPath("userData/7/PrivateChat/9"));
    EXPECT_TRUE(engine::FolderExists(chat.StorePath()));
    EXPECT_EQ(own.StorePath(), DataPath("userData/7"));

    std::filesystem::remove_all(DataPath("userData/7/PrivateChat"));
    // The path is remembered after the first call: it is returned unchanged, and the deleted
    // folder is not created again.
    EXPECT_EQ(chat.StorePath(), DataPath("userData/7/PrivateChat/9"));
    EXPECT_FALSE(engine::FolderExists(DataPath("userData/7/PrivateChat")));
}

}  // namespace
}  // namespace LocalPersistences
