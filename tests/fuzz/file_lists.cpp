// The patcher's two file lists: the server's "assetbundleServerInfo.bytes" and the device's
// "localFileListVersion.bytes". A list that is read saves and reads back as itself, and none of its paths
// leads out of the bundle folder.
//
// Input: one byte that picks the list, then the file.

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/temp_folder.h"
#include "update/lists/list_files.h"

namespace {

using namespace UpdateSystem;

void RequireInside(const std::string& path) {
    const std::filesystem::path root = "/bundles";
    const std::filesystem::path joined = (root / path).lexically_normal();
    if (joined.native().rfind("/bundles/", 0) != 0) {
        std::abort();
    }
}

void ReadServerList(const support::TempFolder& folder, engine::ByteView file) {
    engine::Guarded([&] {
        const AssetBundleInfoList list = ReadAssetbundleInfoList(file);
        for (const AssetBundleInfo& entry : list.Entries()) {
            RequireInside(entry.filePath);
        }
        const std::string saved = folder / "saved.bytes";
        SaveAssetbundleInfoList(saved, list);
        const AssetBundleInfoList again = ReadAssetbundleInfoList(engine::ReadFile(saved));
        if (again.Header() != list.Header() || again.Entries() != list.Entries()) {
            std::abort();
        }
    });
}

void ReadLocalList(const support::TempFolder& folder, engine::ByteView file) {
    const std::string path = folder / "localFileListVersion.bytes";
    engine::ReplaceFile(path, file);
    LocalVersions records;
    LoadLocalVersionFile(path, records);
    for (const auto& [name, record] : records) {
        RequireInside(name);
    }
    SaveLocalVersionFile(path, records);
    LocalVersions again;
    if (!LoadLocalVersionFile(path, again) || again != records) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const support::TempFolder folder;
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    const engine::ByteView file = picked->rest;
    if (picked->pick % 2 == 0) {
        ReadServerList(folder, file);
    } else {
        ReadLocalList(folder, file);
    }
    return 0;
}
