#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/component.h"

namespace ActorSystem {

/// Keeps the part templates that preloads brought in, by bundle name with use counts. An entry that falls out
/// of use is dropped only once eight later removals have pushed it out of its ring.
class AttachmentSlotCacheManager : public engine::Component {
public:
    struct CacheSlot {
        std::string mKey;
        int mUseCount = 0;
        bool mHasInpool = false;
        engine::Handle<engine::Node> mPrefab;
    };

    static constexpr int mMaxRemoveQueueSize = 8;

    /// Empty until one wakes.
    static engine::Handle<AttachmentSlotCacheManager> Instane();

    void AddPrefab(const std::string& abName, engine::Handle<engine::Node> prefab);
    bool GetPrefab(const std::string& abName, engine::Handle<engine::Node>& prefab);
    void Remove(const std::string& abName);
    /// For the developer panels: the entry's use count, or -1.
    int UseCount(const std::string& abName) const;

private:
    void DidWake() override;
    void WillDestroy() override;
    /// Takes `entry` by value: the eviction at its place may drop the map's own pointer to it, when the entry
    /// comes back to the place of its earlier push.
    void Push(std::shared_ptr<CacheSlot> entry);

    std::unordered_map<std::string, std::shared_ptr<CacheSlot>> mSlotPool;
    int mRemoveIndex = 0;
    std::array<std::shared_ptr<CacheSlot>, mMaxRemoveQueueSize> mRemoveArray;
};

}  // namespace ActorSystem
