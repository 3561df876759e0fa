// Extraction of the zip archives that installation and packs bring. Whatever the archive holds, nothing is
// written outside the folder it is extracted into.
//
// Input: one byte that picks a mode, then either the archive itself, or entries (name, content) that are
// packed into a well-formed archive, so that hostile names are reached quickly.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/assets/bundles/bundle_writer.h"
#include "engine/base/log.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/temp_folder.h"
#include "update/zip/uncompress.h"

namespace {

engine::Bytes ArchiveOf(FuzzedDataProvider& input) {
    std::vector<engine::BundleEntry> entries;
    while (input.remaining_bytes() > 0 && entries.size() < 16) {
        std::string path = input.ConsumeRandomLengthString(64);
        std::string content = input.ConsumeRandomLengthString(512);
        entries.push_back({std::move(path), std::move(content)});
    }
    engine::Bytes archive;
    // The writer refuses some names, such as repeated ones; those inputs test nothing here.
    engine::Guarded([&] { archive = engine::WriteZip(entries, 6); });
    return archive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const support::TempFolder folder;
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    FuzzedDataProvider input(picked->rest.data(), picked->rest.size());
    engine::Bytes archive =
        picked->pick % 2 == 0 ? input.ConsumeRemainingBytes<std::uint8_t>() : ArchiveOf(input);
    if (archive.empty()) {
        return 0;
    }

    const std::filesystem::path box = folder / "box";
    const std::filesystem::path out = box / "out";
    std::filesystem::create_directories(out);
    UpdateSystem::Uncompress(false).UnZip(std::nullopt, out.string(), std::move(archive));
    // An entry that climbs out lands beside the folder, or beside the one above it.
    for (const auto& [parent, only] : {std::pair(box, out), std::pair(folder.Root(), box)}) {
        for (const auto& entry : std::filesystem::directory_iterator(parent)) {
            if (entry.path() != only) {
                std::abort();
            }
        }
    }
    std::filesystem::remove_all(out);
    return 0;
}
