/*
 * Takes bundles through their whole life: archives built in memory or written to a temporary
 * folder are opened, searched by name and class, unloaded, replaced on disk and damaged byte by
 * byte. A test-only asset kind turns one entry into several named assets, so that lookups of parts
 * can be checked as well. Some tests compare process-wide numbers, the live assets and the open
 * bundles, so whatever a test still holds at that moment is part of the expected count.
 */
#include "engine/assets/bundles/bundle.h"

#include <gmock/gmock.h>

#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/text/text.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"

namespace engine {
namespace {

using support::MakeBundle;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Word : Asset {
    using Asset::Asset;
};

// Makes one asset per word of the entry: "coin icon" gives the parts coin and icon, each named
// after its word.
Assets LoadWords(LoadContext& context) {
    Assets words;
    for (const std::string& word : Split(AsText(context.Content()), " ")) {
        words.emplace_back(MakeShared<Word>(word));
    }
    return words;
}

// The registration happens as a side effect of initializing this constant, before the tests run.
// Nothing reads the constant itself, hence maybe_unused.
[[maybe_unused]] const bool kRegistered =
    RegisterAssetKind<Word>(".words", &LoadWords, EntryHolds::NamedParts);

// Random bytes give compression nothing to work on, so a large size stays large inside the
// archive.
std::string Noise(std::size_t size) {
    std::string noise(size, 0);
    std::ranges::generate(noise, [] { return static_cast<char>(Random::Range(0, 256)); });
    return noise;
}

TEST(Bundle, OpensWhatTheZipProgramMade) {
    const support::TempFolder folder;
    folder.Write("z/rawdata.Lang.bytes", "\xEF\xBB\xBFhello");
    folder.Write("a.lua", "");
    folder.Write("notes.odd", "of no kind");
    const std::string command = "cd '" + folder.Root().string() + "' && zip -qr made.ab z notes.odd a.lua";
    // The test needs a zip program on the machine; without the archive nothing below could run, so
    // this asserts rather than expects.
    ASSERT_EQ(std::system(command.c_str()), 0);  // NOLINT(bugprone-command-processor): our own folder.

    const Shared<Bundle> bundle = Bundle::Open(folder / "made.ab");
    // The names follow the order in the archive, not the alphabet, and lose only their last
    // extension. The entry notes.odd belongs to no asset kind, so it is not listed, though
    // ReadEntry still reaches it.
    EXPECT_THAT(bundle->AssetNames(), ElementsAre("rawdata.Lang", "a"));
    EXPECT_EQ(bundle->MainAsset<TextAsset>()->Text(), "hello");
    // The UTF-8 byte order mark is left out of Text but stays in the raw bytes: 3 + 5 = 8.
    EXPECT_EQ(bundle->MainAsset<TextAsset>()->GetBytes().size(), 8);
    EXPECT_EQ(bundle->Load<TextAsset>("a")->Text(), "");
    EXPECT_EQ(bundle->ReadEntry("notes.odd"), ToBytes("of no kind"));
}

TEST(Bundle, LooksUpByNameAndClass) {
    const auto bundle = MakeBundle({{"ui/icon.txt", "ui"},
                                    {"hud/icon.txt", "hud"},
                                    {"icon.words", "coin icon"},
                                    {"icon.template", "malformed, and never read"}});
    // Case is ignored. A bare name takes the first text entry that matches, here ui/icon.txt,
    // while a folder or an extension narrows the search to hud/icon.txt.
    for (const auto& [name, text] : {std::pair{"ICON", "ui"}, {"hud/icon", "hud"}, {"HUD/icon.TXT", "hud"}}) {
        EXPECT_EQ(bundle->Load<TextAsset>(name)->Text(), text);
    }
    EXPECT_EQ(bundle->Load<Word>("icon")->Name(), "icon");
    // A part is found by its own name or as entry#part, and both ways lead to the same object.
    EXPECT_EQ(bundle->Load<Word>("Coin"), bundle->Load<Word>("icon#coin"));
    EXPECT_EQ(bundle->LoadAll<Word>().size(), 2);
    EXPECT_TRUE(bundle->Contains("icon.words"));
    // A miss gives null and no error. The name coin does exist, but as a Word, so asking for a
    // TextAsset finds nothing.
    for (const char* name : {"coin", "", "icon.lua", "map/icon", "icon#gem"}) {
        EXPECT_FALSE(bundle->Load<TextAsset>(name)) << name;
    }

    const auto coin = bundle->Load<Word>("coin");
    // Lookup goes by the name from the archive, so renaming a loaded asset neither hides it nor
    // makes it answer to the new name.
    coin->SetName("renamed");
    EXPECT_EQ(bundle->Load<Word>("coin"), coin);
    EXPECT_FALSE(bundle->Load<Word>("renamed"));
    EXPECT_FALSE(MakeBundle({})->MainAsset());
}

TEST(Bundle, AssetsOutliveItUnlessDiscarded) {
    const auto kept = MakeBundle({{"a.txt", "a"}});
    const auto discarded = MakeBundle({{"a.txt", "a"}});
    const auto survivor = kept->MainAsset<TextAsset>();
    const auto shell = discarded->MainAsset<TextAsset>();
    const Handle<Asset> handle = shell.get();
    EXPECT_EQ(Bundle::OpenCount(), 2);

    kept->Close();
    discarded->Close(LoadedAssets::Discard);
    EXPECT_EQ(Bundle::OpenCount(), 0);
    EXPECT_EQ(survivor->Text(), "a");
    // The shared pointer still keeps the object in memory, but Discard has emptied it and cleared
    // the handles to it. The plain Close before it left the survivor's text whole.
    EXPECT_EQ(shell->Text(), "");
    EXPECT_FALSE(handle);
    EXPECT_THAT([&] { kept->Load("a"); }, ThrowsMessage<Error>(HasSubstr("closed")));
}

TEST(Bundle, UnloadsOnlyWhatNobodyUses) {
    const auto bundle = MakeBundle({{"a.txt", "a"}, {"b.words", "x y z"}});
    const int before = Asset::LiveCount();
    // The returned list is dropped at once, so from here on the bundle alone keeps these assets
    // loaded: one text and three words, 4 in all.
    bundle->LoadAll();
    const auto y = bundle->Load("y");
    EXPECT_EQ(Asset::LiveCount(), before + 4);

    bundle->Release(*bundle->Load("a"));
    EXPECT_EQ(Asset::LiveCount(), before + 3);
    UnloadUnusedAssets();
    // Release took a, and unloading takes x and z; y stays because the test holds it: 4 - 1 - 2 =
    // 1.
    EXPECT_EQ(Asset::LiveCount(), before + 1);
    // An unloaded asset is made again from its entry on demand, while y comes back as the object
    // that is still alive.
    EXPECT_TRUE(bundle->Load("x"));
    EXPECT_EQ(bundle->Load("y"), y);
}

TEST(Bundle, TheAssetCensusSeesWhatIsLoadedAndNothingFreed) {
    const auto seen = [](const std::string& name) {
        int count = 0;
        Asset::ForEachLive([&](const Asset& asset) { count += asset.Name() == name ? 1 : 0; });
        return count;
    };
    int everything = 0;
    Asset::ForEachLive([&](const Asset& /*asset*/) { ++everything; });
    EXPECT_EQ(everything, Asset::LiveCount());
    const auto bundle = MakeBundle({{"census.txt", "words"}});
    // Opening a bundle loads no asset. The text enters the census with its first Load and leaves
    // it with its last owner, which after Close is the local pointer.
    EXPECT_EQ(seen("census"), 0);
    auto text = bundle->Load("census");
    EXPECT_EQ(seen("census"), 1);
    EXPECT_GE(text->RuntimeMemorySize(), sizeof(Asset));
    bundle->Close();
    EXPECT_EQ(seen("census"), 1) << "held here";
    text = nullptr;
    EXPECT_EQ(seen("census"), 0);
}

TEST(Bundle, MayBeOpenedTwiceAndReplacedOnDisk) {
    const support::TempFolder folder;
    for (const std::size_t size : {10, 1'500'000}) {
        const std::string content = Noise(size);
        const auto old = Bundle::Open(support::WriteBundle(folder / "ui/a.ab", {{"a.bytes", content}}));
        const auto fresh = Bundle::Open(support::WriteBundle(folder / "ui/a.ab", {{"a.bytes", "new"}}));
        // The old bundle is read only now, after another file has taken its path, so it must not
        // depend on what lies at that path. The two sizes check this for a tiny and for a large
        // archive.
        EXPECT_TRUE(old->MainAsset<TextAsset>()->GetBytes() == ToBytes(content));
        EXPECT_EQ(fresh->MainAsset<TextAsset>()->Text(), "new");
        // Of two open bundles with one path, the one opened last is found. The path has to match
        // in whole folder names: "i/a.ab" is a tail of the string "ui/a.ab", yet finds nothing.
        EXPECT_EQ(Bundle::FindOpen("UI/a.ab"), fresh);
        EXPECT_FALSE(Bundle::FindOpen("i/a.ab"));
    }
}

TEST(Bundle, MissingOrCutOpensAsNone) {
    const support::TempFolder folder;
    EXPECT_FALSE(Bundle::Open(folder / "missing.ab"));
    EXPECT_FALSE(Bundle::Open(folder.Root()));
    const std::string whole = support::BundleBytes({{"a.txt", "some text"}});
    // A zip archive keeps its directory at the end, so each cut loses part of it. The first size,
    // 0, covers the empty file.
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        EXPECT_FALSE(Bundle::Open(folder.Write("cut.ab", whole.substr(0, size)))) << size;
    }
}

TEST(Bundle, NoDamagedByteGivesWrongContent) {
    const std::string text(300, 'x');
    const Bytes whole = ToBytes(support::BundleBytes({{"a.txt", text}}));
    int refused = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Each byte is damaged in three ways: its lowest bit, one higher bit and all eight bits.
        // No bundle, no asset or an IoError that names the bundle are all accepted; what must not
        // happen is an asset with other text. The count of refusals proves that the error path was
        // really taken.
        for (const std::uint8_t flipped : {0x01, 0x10, 0xFF}) {
            Bytes damaged = whole;
            damaged[i] ^= flipped;
            const auto bundle = Bundle::FromMemory(damaged, "a.ab");
            try {
                if (const auto asset = bundle ? bundle->MainAsset<TextAsset>() : nullptr) {
                    EXPECT_EQ(asset->Text(), text) << i;
                }
            } catch (const IoError& error) {
                EXPECT_THAT(error.what(), HasSubstr("a.ab:"));
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

// Damage that keeps the archive's shape shows only when the entry is read: the file is told of, and the
// error still reaches the reader. A bundle in memory has no file to tell of.
TEST(Bundle, AnEntryThatFailsItsChecksumTellsOfItsFile) {
    const support::TempFolder folder;
    std::string bytes = support::BundleBytes({{"a.txt", "some text"}});
    // Turns the first "s" into "S" without changing any length. This relies on the entry being
    // stored uncompressed, since the text has to be found in the archive as it stands.
    bytes[bytes.find("some text")] ^= 0x20;
    std::vector<Path> heard;
    const auto listener = [&](const Path& file) { heard.push_back(file); };
    // Kept in a variable because Remove at the end needs the same delegate. It must be removed
    // before the test returns, as the lambda refers to the local list.
    const Event<const Path&>::Listener delegate(listener);
    Bundle::Damaged().Add(delegate);
    const Path path = folder.Write("flipped.ab", bytes);
    EXPECT_THROW(Bundle::Open(path)->MainAsset<TextAsset>(), IoError);
    EXPECT_THAT(heard, ElementsAre(path));
    EXPECT_THROW(Bundle::FromMemory(ToBytes(bytes), "flipped.ab")->MainAsset<TextAsset>(), IoError);
    EXPECT_THAT(heard, ElementsAre(path));
    Bundle::Damaged().Remove(delegate);
}

TEST(Bundle, OperationsEndInALaterFrameEvenWhenTheyFail) {
    const support::TempFolder folder;
    const support::LogCapture log;
    const auto opening =
        Bundle::OpenAsync(support::WriteBundle(folder / "a.ab", {{"a.txt", "a"}, {"bad.template", "{"}}));
    const auto missing = Bundle::OpenAsync(folder / "missing.ab");
    // Even a file that can't be opened is reported through the operation in a later frame, so
    // callers may attach to it after the call.
    EXPECT_FALSE(opening->IsDone());
    support::RunFrames();
    EXPECT_TRUE(missing->IsDone() && !missing->Result());

    const auto bad = opening->Result()->LoadAsync("bad");
    const auto one = opening->Result()->LoadAsync<TextAsset>("a");
    const auto all = opening->Result()->LoadAllAsync<TextAsset>();
    EXPECT_FALSE(one->IsDone());
    support::RunFrames();
    EXPECT_THAT(all->Result(), ElementsAre(one->Result()));
    EXPECT_TRUE(bad->IsDone() && !bad->Result());
    // The malformed template is logged with bundle and entry, and its operation ends with null.
    // The missing bundle ended with null too, but added no error here.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("a.ab:bad.template")));
}

TEST(BundleManifest, ListsEachDependencyOnceAndSurvivesCircles) {
    const support::TempFolder folder;
    support::WriteManifestBundle(
        folder / "Linux", {{"a.ab", {"b.ab", "c.ab"}}, {"b.ab", {"d.ab"}}, {"c.ab", {"d.ab", "a.ab"}}});
    const auto manifest = Bundle::Open(folder / "Linux")->MainAsset<BundleManifest>();
    // Each dependency comes after what it needs itself: d and then b. For c, its d is already
    // listed and its a is the bundle asked about, so c alone is added.
    EXPECT_THAT(manifest->AllDependencies("A.ab"), ElementsAre("d.ab", "b.ab", "c.ab"));
    EXPECT_THAT(manifest->AllDependencies("unknown.ab"), ElementsAre());
}

}  // namespace
}  // namespace engine
