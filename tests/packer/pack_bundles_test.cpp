/*
 * Packs small source trees into bundles and opens the results to check asset order, dependencies,
 * conversion by suffix and repeatable output. The tests share a fixture with one source and one
 * output folder: they write sources, call Pack and look at the bundles or at the manifest, which
 * is a bundle of its own. The last tests cover failure, where the output must stay empty, and the
 * exit codes of the command line.
 */
#include "packer/pack_bundles.h"

#include <gmock/gmock.h>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/text/text.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

using engine::Bundle;
using testing::ElementsAre;
using testing::HasSubstr;

// Both folders belong to one test and live as long as it does, so a test can pack again over its
// own earlier output.
class PackBundlesTest : public testing::Test {
protected:
    std::vector<std::string> Pack() const { return PackBundles(m_source.Root(), m_output.Root()); }
    engine::Shared<Bundle> Open(const std::string& name) const { return Bundle::Open(m_output / name); }

    support::TempFolder m_source;
    support::TempFolder m_output;
};

TEST_F(PackBundlesTest, PutsTheMainAssetFirstAndSortsTheRest) {
    for (const std::string bundle : {"plain.ab", "ui/c.ab", "marked.ab"}) {
        // The dot file is put into each bundle and shows up in none of the asset lists below.
        for (const char* file : {"c.txt", "a.txt", "b/b.txt", ".hidden.txt"}) {
            m_source.Write(bundle + "/" + file, file);
        }
    }
    // Names the main asset of this bundle; the line break after the name is not part of it.
    m_source.Write("marked.ab/.main", "b\n");
    m_source.Write("notes.txt", "belongs to no bundle");

    // The manifest comes last, after the bundles in sorted order. The loose notes.txt lies in no
    // bundle folder and yields nothing.
    EXPECT_THAT(Pack(), ElementsAre("marked.ab", "plain.ab", "ui/c.ab", "Linux"));
    EXPECT_THAT(Open("plain.ab")->AssetNames(), ElementsAre("a", "b", "c"));
    // Without a .main file, an asset named like the bundle goes first: c in ui/c.ab. plain.ab has
    // no such asset and is simply sorted, while marked.ab starts with the b that its .main names.
    EXPECT_THAT(Open("ui/c.ab")->AssetNames(), ElementsAre("c", "a", "b"));
    EXPECT_THAT(Open("marked.ab")->AssetNames(), ElementsAre("b", "a", "c"));
    EXPECT_EQ(Open("ui/c.ab")->Name(), "ui/c.ab");
}

TEST_F(PackBundlesTest, GivesTheSameBytesWhateverTheDateAndTheZone) {
    const engine::Path file = m_source.Write("a.ab/a.txt", std::string(1000, 'a'));
    Pack();
    const engine::Bytes first = engine::ReadFile(m_output / "a.ab");

    // Moves the file's time back by 99 hours and then changes the zone of the process, so a
    // timestamp that got into the bundle in either form would change its bytes.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(99));
    setenv("TZ", "UTC-9", 1);
    // Makes the C library take up the new TZ value before the second run.
    tzset();
    Pack();
    EXPECT_EQ(engine::ReadFile(m_output / "a.ab"), first);
}

TEST_F(PackBundlesTest, FindsDependenciesInReferences) {
    // The two spellings of ui/common.ab count as one bundle, because letter case is ignored. A
    // reference to the bundle itself and one to builtin add no dependency.
    m_source.Write("window.ab/window.template", R"({"children": [
        {"template": "UI/Common.ab:button"}, {"template": "ui/common.ab:label"},
        {"template": "window.ab:part"}, {"template": "builtin:box"}]})");
    // The reference inside the comment must not count.
    m_source.Write("ui/common.ab/button.material", R"({"shader": "shader.ab:ui"} // "comment.ab:x")");
    // Text that looks like a reference is not followed in a plain JSON file; the bundle text.ab
    // does not exist, and a real reference to it would be an error.
    m_source.Write("shader.ab/notes.json", R"(["text.ab:is no reference"])");
    Pack();

    const auto manifest = Open("Linux")->MainAsset<engine::BundleManifest>();
    EXPECT_THAT(manifest->AllBundles(), ElementsAre("shader.ab", "ui/common.ab", "window.ab"));
    EXPECT_THAT(manifest->DirectDependencies("window.ab"), ElementsAre("ui/common.ab"));
    // Direct dependencies stop at ui/common.ab; following its own reference adds shader.ab.
    EXPECT_THAT(manifest->AllDependencies("window.ab"), ElementsAre("shader.ab", "ui/common.ab"));
}

TEST_F(PackBundlesTest, ConvertsByTheLongestSuffix) {
    RegisterConverter(".note", [](const SourceFile&) { return Entries(); });
    // two.loud.note ends in both suffixes. The longer one must win, as the converter for .note
    // returns no entries and would drop the file, just as it drops one.note.
    RegisterConverter(".loud.note", [](const SourceFile& file) {
        return Entries{{"shout.txt", engine::ToUpper(file.content)}};
    });
    m_source.Write("a.ab/one.note", "dropped");
    m_source.Write("a.ab/two.loud.note", "hello");
    Pack();

    EXPECT_THAT(Open("a.ab")->AssetNames(), ElementsAre("shout"));
    EXPECT_EQ(Open("a.ab")->MainAsset<engine::TextAsset>()->Text(), "HELLO");
}

TEST_F(PackBundlesTest, WritesNothingWhenTheSourceHasAMistake) {
    RegisterConverter(".bad", [](const SourceFile&) -> Entries { throw engine::Error("no good"); });
    // Each case holds the path of a faulty source, its content and a part of the expected message.
    const std::array<const char*, 3> cases[] = {
        {"z.ab/z.template", "{", "z.ab:z.template"},
        {"z.ab/z.template", R"({"template": "gone.ab:x"})", "refers to the bundle gone.ab"},
        {"z.ab/.main", "nobody", "no asset 'nobody'"},
        {"z.ab/inner.ab/x.txt", "", "inside another"},
        {"z.ab/x.bad", "", "x.bad: no good"},
    };
    for (const auto& [file, content, message] : cases) {
        const support::TempFolder source;
        // A good bundle that sorts before z.ab. If bundles were written one by one, a.ab would
        // already be in the output when z.ab fails; the empty folder shows that the mistakes are
        // found before anything is written.
        source.Write("a.ab/a.txt", "fine");
        source.Write(file, content);
        EXPECT_THAT([&] { PackBundles(source.Root(), m_output.Root()); },
                    testing::ThrowsMessage<engine::Error>(HasSubstr(message)));
        EXPECT_TRUE(std::filesystem::is_empty(m_output.Root()));
    }
}

TEST_F(PackBundlesTest, CommandLineTellsFailureFromMisuse) {
    m_source.Write("a.ab/a.txt", "a");
    EXPECT_EQ(RunCommandLine({"bundles", m_source.Root(), m_output.Root(), "--manifest", "Android"}), 0);
    EXPECT_TRUE(Open("Android"));
    // Exit code 1 means that the work failed, here for a missing source folder. Code 2 means that
    // the command line itself was wrong, and asking for help counts as success.
    EXPECT_EQ(RunCommandLine({"bundles", m_source / "missing", m_output.Root()}), 1);
    EXPECT_EQ(RunCommandLine({"bundles", m_source.Root()}), 2);
    EXPECT_EQ(RunCommandLine({}), 2);
    EXPECT_EQ(RunCommandLine({"--help"}), 0);
}

}  // namespace
}  // namespace packer
