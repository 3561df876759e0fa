/*
 * Checks how the two lookup tables, sprites to bundles and animation names to their records, are
 * read, queried and written back. Each test spells out a file byte by byte with FileBytes, stores
 * it under the writable path, and has the shared SpriteConfig read it. Reads within a test build
 * on each other, because a read that gets as far as the file's content replaces the earlier table
 * even if it then fails. Problems show in two ways: a wrong version or leftover bytes are logged
 * and the read still returns true, while a broken record or a missing file raises.
 */
#include "ui/images/sprite_config.h"

#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "engine/base/error.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"

namespace CSGUI {
namespace {

/// The lookup files' encodings, written out by hand.
struct FileBytes {
    // Writes four bytes, lowest first, on any machine: 3 becomes 03 00 00 00. The cast to unsigned
    // keeps the shift free of sign bits.
    FileBytes& Int(int value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xff));
        }
        return *this;
    }
    // Writes a two-byte length, low byte first, then the characters and a zero that the length
    // leaves out: "s" becomes 01 00 73 00. An empty text is the two length bytes alone, without
    // the closing zero. The length has room for at most 65535.
    FileBytes& Text(std::string_view text) {
        bytes.push_back(static_cast<char>(text.size() & 0xff));
        bytes.push_back(static_cast<char>(text.size() >> 8));
        if (!text.empty()) {
            bytes += text;
            bytes.push_back('\0');
        }
        return *this;
    }
    std::string bytes;
};

class SpriteConfigs : public support::GameFixture {
protected:
    bool ReadAtlas(const FileBytes& file) {
        WriteData(SpriteConfig::kAtlasFile, file.bytes);
        return Config().ReadSpriteAtlas(GameCore::GamePath::WritablePath(), SpriteConfig::kAtlasFile);
    }
    bool ReadAnimations(const FileBytes& file) {
        WriteData(SpriteConfig::kAnimationFile, file.bytes);
        return Config().ReadSpriteAnimation(GameCore::GamePath::WritablePath(), SpriteConfig::kAnimationFile);
    }
    static SpriteConfig& Config() { return SpriteConfig::Instance(); }

    support::LogCapture m_log;
};

TEST_F(SpriteConfigs, SpritesResolveToTheirBundleByExactName) {
    FileBytes file;
    // The atlas layout is the version, a number that here is one above the highest bundle index,
    // the bundle count, and an index and a path for each bundle. The sprite count follows, with a
    // name and a bundle index for each sprite. Indices may have gaps, as 0 and 2 do here.
    file.Int(0).Int(3).Int(2).Int(0).Text("ui/icons.ab").Int(2).Text("ui/items.ab");
    // "coin" and "Coin" differ only in case and lead to different bundles. "orphan" names index 7,
    // which no bundle has, so its lookup finds nothing, and no error is logged.
    file.Int(3).Text("coin").Int(0).Text("Coin").Int(2).Text("orphan").Int(7);
    EXPECT_FALSE(Config().LookupSprite("coin"));
    ASSERT_TRUE(ReadAtlas(file));
    EXPECT_EQ(Config().LookupSprite("coin"), "ui/icons.ab");
    EXPECT_EQ(Config().LookupSprite("Coin"), "ui/items.ab");
    EXPECT_FALSE(Config().LookupSprite("orphan"));
    EXPECT_FALSE(Config().LookupSprite("COIN"));
    EXPECT_TRUE(m_log.Errors().empty());

    // Written back, byte for byte.
    const std::string copy = DataPath("copy.bytes").string();
    ASSERT_TRUE(SpriteConfig::WriteSpriteAtlas(*Config().GetSpriteData(), copy));
    EXPECT_EQ(ReadData("copy.bytes"), file.bytes);
}

TEST_F(SpriteConfigs, AWrongVersionOrLeftoverBytesAreLoggedAndKeepWhatWasRead) {
    ASSERT_TRUE(ReadAtlas(FileBytes().Int(0).Int(1).Int(1).Int(0).Text("a.ab").Int(1).Text("s").Int(0)));
    // The same content under version 1 still counts as read, but its records are not taken: "s"
    // resolved after the first read and no longer does. The log line gives the version found, then
    // the one expected.
    ASSERT_TRUE(ReadAtlas(FileBytes().Int(1).Int(1).Int(1).Int(0).Text("a.ab").Int(1).Text("s").Int(0)));
    EXPECT_THAT(m_log.Errors(),
                testing::ElementsAre("File version not match 1 0 config/lookup/spritealtas.bytes"));
    EXPECT_FALSE(Config().LookupSprite("s"));

    m_log.Clear();
    // The extra number after the last sprite is logged, yet the records before it are complete and
    // stay in use.
    ASSERT_TRUE(
        ReadAtlas(FileBytes().Int(0).Int(1).Int(1).Int(0).Text("a.ab").Int(1).Text("s").Int(0).Int(9)));
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("RawFile error config/lookup/spritealtas.bytes"));
    EXPECT_EQ(Config().LookupSprite("s"), "a.ab");

    m_log.Clear();
    // A table with no bundles and no sprites is valid. It logs nothing and replaces the earlier
    // one, so "s" is gone.
    ASSERT_TRUE(ReadAtlas(FileBytes().Int(0).Int(0).Int(0).Int(0)));
    EXPECT_TRUE(m_log.Errors().empty());
    EXPECT_FALSE(Config().LookupSprite("s"));
}

TEST_F(SpriteConfigs, ABrokenFileRaisesAndKeepsTheRecordsBeforeIt) {
    // Bundle index 0 is listed twice, and the second entry raises a key error.
    EXPECT_THROW(ReadAtlas(FileBytes().Int(0).Int(2).Int(2).Int(0).Text("a.ab").Int(0).Text("b.ab")),
                 engine::KeyError);
    // The header promises two sprites but the bytes end after one, so reading the second raises.
    // The bundle and the sprite "s" read before that point remain, as the checks below show.
    EXPECT_THROW(ReadAtlas(FileBytes().Int(0).Int(1).Int(1).Int(0).Text("a.ab").Int(2).Text("s").Int(0)),
                 engine::IoError);
    ASSERT_NE(Config().GetSpriteData(), nullptr);
    EXPECT_EQ(Config().GetSpriteData()->Assetbundles.Size(), 1u);
    EXPECT_EQ(Config().LookupSprite("s"), "a.ab");

    // A missing file replaces nothing.
    EXPECT_ANY_THROW(
        Config().ReadSpriteAtlas(GameCore::GamePath::WritablePath(), "config/lookup/none.bytes"));
    EXPECT_EQ(Config().LookupSprite("s"), "a.ab");
}

TEST_F(SpriteConfigs, ReplaceReusesAListedBundleAndNumbersANewOne) {
    SpriteData data;
    data.Replace("a", "x.ab");
    data.Replace("b", "y.ab");
    // "y.ab" is already listed under index 1, so "a" moves to that index and no new number is
    // used: NextIndex stays 2. "x.ab" keeps its entry although no sprite points to it any more.
    data.Replace("a", "y.ab");
    EXPECT_EQ(data.NextIndex, 2);
    EXPECT_EQ(data.BundleOf("a"), "y.ab");
    EXPECT_EQ(data.Assetbundles.Size(), 2u);
}

TEST_F(SpriteConfigs, AnimationsResolveByName) {
    ASSERT_TRUE(ReadAnimations(FileBytes().Int(1).Int(0)));
    EXPECT_EQ(Config().LookupSpriteAnimation("smile"), nullptr);

    FileBytes file;
    file.Int(1).Int(2).Text("smile").Text("<quad size=32 ani={0} />").Text("ui/emoji.ab");
    // The empty markup takes two bytes and has no closing zero. A reader that skipped a zero here
    // would be one byte off for the bundle name after it.
    file.Text("cry").Text("").Text("ui/emoji2.ab");
    ASSERT_TRUE(ReadAnimations(file));
    ASSERT_NE(Config().LookupSpriteAnimation("smile"), nullptr);
    EXPECT_EQ(Config().LookupSpriteAnimation("smile")->assetbundlename, "ui/emoji.ab");
    EXPECT_EQ(Config().LookupSpriteAnimation("cry")->richtext_fmt, "");
    EXPECT_EQ(Config().LookupSpriteAnimation("Smile"), nullptr);
    EXPECT_TRUE(m_log.Errors().empty());

    SpriteAnimationLookup lookup;
    // Added in the same order as in the bytes above, since the comparison below covers the whole
    // file, record order included.
    lookup.mSpriteAnimationLookupData.Add("smile", {"<quad size=32 ani={0} />", "ui/emoji.ab"});
    lookup.mSpriteAnimationLookupData.Add("cry", {"", "ui/emoji2.ab"});
    ASSERT_TRUE(SpriteConfig::WriteSpriteAnimation(lookup, DataPath("anim.bytes").string()));
    EXPECT_EQ(ReadData("anim.bytes"), file.bytes);
}

TEST_F(SpriteConfigs, TheAnimationTableChecksItsVersionItsEndAndItsNamesAndLeavesTheAtlasAlone) {
    // The atlas is read first and asked again at the very end, so that the animation reads in
    // between, failing ones included, are shown not to touch it.
    ASSERT_TRUE(ReadAtlas(FileBytes().Int(0).Int(1).Int(1).Int(0).Text("a.ab").Int(1).Text("s").Int(0)));
    // Makes a table whose records all carry the same name, so a file with two records is also one
    // with a duplicate key.
    const auto smiles = [](int version, int count, int records) {
        FileBytes file;
        file.Int(version).Int(count);
        for (int i = 0; i < records; ++i) {
            file.Text("smile").Text("{0}").Text("ui/emoji.ab");
        }
        return file;
    };
    ASSERT_TRUE(ReadAnimations(smiles(1, 1, 1)));
    ASSERT_TRUE(ReadAnimations(smiles(0, 1, 1)));
    EXPECT_THAT(m_log.Errors(),
                testing::ElementsAre("File version not match 0 1 config/lookup/sprite_animations.bytes"));
    EXPECT_EQ(Config().LookupSpriteAnimation("smile"), nullptr) << "replaced by an empty table";

    m_log.Clear();
    ASSERT_TRUE(ReadAnimations(smiles(1, 1, 1).Int(5)));
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("RawFile error config/lookup/sprite_animations.bytes"));
    EXPECT_NE(Config().LookupSpriteAnimation("smile"), nullptr);

    EXPECT_THROW(ReadAnimations(smiles(1, 2, 2)), engine::KeyError);
    EXPECT_NE(Config().LookupSpriteAnimation("smile"), nullptr) << "the record before it stays";
    EXPECT_EQ(Config().LookupSprite("s"), "a.ab");
}

}  // namespace
}  // namespace CSGUI
