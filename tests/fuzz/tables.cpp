// Table files "config/rawdata/<table>.data" and the data-file stream they are read with.
//
// Input: one byte that picks a table, or the stream on its own, then the file.

#include <cstdint>

#include "config/rows/camera_rows.h"
#include "config/rows/combat/skill_rows.h"
#include "config/rows/item_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "config/table/table_layout.h"
#include "core/io/raw_file_values.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/temp_folder.h"

namespace {

using namespace ConfigData;

template <class Row>
void ReadTable(const support::TempFolder& folder, engine::ByteView file) {
    const engine::Path path = folder / (std::string(Row::Layout().url) + ".data");
    engine::CreateFolder(path.parent_path());
    engine::ReplaceFile(path, file);
    engine::Guarded([] {
        RawDataDictionary<typename Row::Key, Row> table;
        table.ReadAll();
        for (const auto& key : table.GetData().Keys()) {
            (void)table.Get(key);
        }
    });
}

/// Every kind of value that data files hold, over and over, as far as the bytes go.
void ReadValues(engine::ByteView bytes) {
    RawFile file;
    file.ReadFromBytes(engine::Bytes(bytes.begin(), bytes.end()));
    engine::Guarded([&] {
        using RawFileReader::Read;
        while (!file.EndOfFile()) {
            (void)Read<std::vector<std::vector<int>>>(file);
            (void)Read<std::vector<std::string>>(file);
            (void)Read<engine::Vector3>(file);
            (void)Read<engine::Quaternion>(file);
            (void)Read<std::vector<std::vector<std::vector<float>>>>(file);
            (void)file.ReadInt64();
            (void)file.ReadBool();
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const support::TempFolder folder;
    RawDataConfig::s_RootPath = folder.Root() / "";
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    const engine::ByteView file = picked->rest;
    switch (picked->pick % 4) {
        case 0:
            ReadTable<itemlookup>(folder, file);
            break;
        case 1:
            ReadTable<skillaction>(folder, file);
            break;
        case 2:
            ReadTable<camera_config>(folder, file);
            break;
        default:
            ReadValues(file);
    }
    return 0;
}
