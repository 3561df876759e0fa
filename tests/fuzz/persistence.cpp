// The local persistence store "localPersistence.bytes". Whatever a damaged store yields must save and load
// back to the same store.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/persistence/local_persistence.h"
#include "engine/base/log.h"
#include "support/game/game_fixture.h"

namespace {

constexpr const char* kFile = "localPersistence.bytes";

/// Loads what is on disk into a fresh store, and answers what that store saves.
std::string LoadAndSave(bool touch_settings) {
    LocalPersistences::LocalPersistence store;
    store.Init();
    store.LoadData();
    if (touch_settings) {
        (void)store.GetDBData(LocalPersistences::LocalPersistence::keySystemSettingData);
    }
    store.SaveData();
    return support::GameFolders::ReadData(kFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const support::GameFolders folders;
    engine::SetLogEnabled(false);
    folders.WriteData(kFile, std::string_view(reinterpret_cast<const char*>(data), size));
    // Loading a damaged store logs; it never raises.
    const std::string first = LoadAndSave(true);
    if (LoadAndSave(false) != first) {
        std::abort();
    }
    return 0;
}
