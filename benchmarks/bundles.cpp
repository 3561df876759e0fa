// Reading every text asset of a bundle, against libzip used directly. Both sides record the bytes they read.

#include <memory>
#include <string>
#include <vector>

#include <zip.h>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/text_asset.h"
#include "figure.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/temp_folder.h"

namespace tolvane::bench {
namespace {

constexpr int kAssets = 1000;

// Shared by the writer and the reader, so that the names asked for match the files:
// "texts/text_7.txt" is loaded as "text_7".
std::string AssetName(int index) {
    return "text_" + std::to_string(index);
}

/// A bundle of kAssets texts of about two kilobytes each, made once.
const engine::Path& BundleFile() {
    // Must be made before the path, whose initialiser writes into this folder.
    static const support::TempFolder folder;
    static const engine::Path path = [] {
        support::BundleEntries entries;
        for (int i = 0; i < kAssets; ++i) {
            std::string text;
            // Adds whole lines until the size reaches 2000, so texts end a little above it. For
            // text_0, ten lines of 38 bytes and 42 of 39 make 2018.
            for (int line = 0; text.size() < 2000; ++line) {
                text += "line " + std::to_string(line) + " of " + AssetName(i) + ": the quick brown fox\n";
            }
            entries.push_back({"texts/" + AssetName(i) + ".txt", std::move(text)});
        }
        return support::WriteBundle(folder / "texts.ab", entries);
    }();
    return path;
}

void BundleReader(benchmark::State& state) {
    const engine::Path& path = BundleFile();
    std::vector<std::string> names;
    for (int i = 0; i < kAssets; ++i) {
        names.push_back(AssetName(i));
    }
    std::size_t total = 0;
    for (auto _ : state) {
        // Opening is inside the timed loop on both sides, while the list of names is built before
        // it.
        const engine::Shared<engine::Bundle> bundle = engine::Bundle::Open(path);
        if (!bundle) {
            state.SkipWithError("the bundle did not open");
            break;
        }
        // Starts again each round, so the recorded work is the bytes of one pass, however many
        // rounds run.
        total = 0;
        for (const std::string& name : names) {
            const engine::Shared<engine::TextAsset> asset = bundle->Load<engine::TextAsset>(name);
            // An asset that fails to load adds nothing, which shows up as a smaller amount of
            // recorded work.
            total += asset ? asset->Text().size() : 0;
        }
        benchmark::DoNotOptimize(total);
    }
    RecordWork(total);
}

void Libzip(benchmark::State& state) {
    const engine::Path& path = BundleFile();
    std::size_t total = 0;
    for (auto _ : state) {
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (!zip) {
            state.SkipWithError("the zip did not open");
            break;
        }
        total = 0;
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t index = 0; index < count; ++index) {
            zip_stat_t stat;
            // The entry is opened only if its stat succeeded, because the size used below is
            // filled in by that call.
            zip_file_t* file =
                zip_stat_index(zip, index, 0, &stat) == 0 ? zip_fopen_index(zip, index, 0) : nullptr;
            if (!file) {
                continue;
            }
            // Read into memory that is not cleared first, since the read fills it.
            const auto text = std::make_unique_for_overwrite<char[]>(stat.size);
            // Only a complete read counts; a short one, or the -1 of an error, adds nothing.
            if (zip_fread(file, text.get(), stat.size) == static_cast<zip_int64_t>(stat.size)) {
                total += stat.size;
            }
            zip_fclose(file);
        }
        // Frees the archive without writing anything back, which suits one that was only read.
        zip_discard(zip);
        benchmark::DoNotOptimize(total);
    }
    RecordWork(total);
}

TOLVANE_FIGURE("bundle-read", 1.3, BundleReader, Libzip);

}  // namespace
}  // namespace tolvane::bench
