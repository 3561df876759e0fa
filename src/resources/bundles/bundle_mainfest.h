#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/bytes.h"

// The bundle manifest that bundles by number would have. Nothing loads bundles that way yet: its queries
// answer as if every resource came from a bundle that has no state of its own.

namespace BundleManager {

enum class BundleLoadState { PreLoad, NerverUnLoad, UnLoadOnUnloadAsset, UnLoadImmediately };

enum class BundleStorePos { StreamingAssets, WritablePath, UNKnown };

enum class BundleType {
    None,
    Script,
    Shader,
    Font,
    Texture,
    Material,
    Animation,
    Controller,
    FBX,
    TextAsset,
    Prefab,
    Scene,
    Audio,
    Video,
};

struct BundleState {
    static constexpr int INVALID_BUNDLE_ID = -1;

    int bundleID = INVALID_BUNDLE_ID;
    std::uint32_t crc = 0;
    int version = -1;
    std::int64_t size = -1;
    BundleLoadState loadState = BundleLoadState::UnLoadOnUnloadAsset;
    BundleStorePos storePos = BundleStorePos::UNKnown;
};

/// A bundle's number holds its type above the low 16 bits.
struct BundleTypeTool {
    static constexpr int BUNDLE_ID_OFFSET = 16;

    static constexpr int GetBundleID(BundleType bundleType, int count) {
        return (static_cast<int>(bundleType) << BUNDLE_ID_OFFSET) + count;
    }
    static constexpr BundleType GetBundleType(int bundleID) {
        return static_cast<BundleType>(bundleID >> BUNDLE_ID_OFFSET);
    }
};

class BundleMainfest {
public:
    bool IsBundleResource(std::uint32_t /*hash*/) const { return true; }
    int GetBundleIdByPathHash(std::uint32_t /*hash*/) const { return BundleState::INVALID_BUNDLE_ID; }
    BundleState GetBundleState(int /*id*/) const { return {}; }
    bool GetBundleDepencies(int /*id*/, std::vector<int>& /*dependencies*/) const { return true; }
    bool LoadMainfest(engine::ByteView /*bytes*/) { return true; }
    bool LoadBundleState(engine::ByteView /*bytes*/) { return true; }
    bool GetPreLoadBundle(std::vector<int>& /*bundles*/) const { return true; }
};

}  // namespace BundleManager
