/*
 * Hands out part templates by bundle name and delays their release, so that a bundle wanted again
 * soon is still at hand. AddPrefab and a successful GetPrefab each take one use, and Remove gives
 * one back. An entry whose uses run out stays in the map, where it can still be found, and also
 * enters a ring whose place, when next reached, decides its fate.
 */
#include "actor/model/attachment_slot_cache_manager.h"

#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(AttachmentSlotCacheManager, engine::Component);

namespace {

engine::Handle<AttachmentSlotCacheManager>& Current() {
    static engine::Handle<AttachmentSlotCacheManager> current;
    return current;
}

}  // namespace

engine::Handle<AttachmentSlotCacheManager> AttachmentSlotCacheManager::Instane() {
    return Current();
}

void AttachmentSlotCacheManager::DidWake() {
    Current() = this;
}

void AttachmentSlotCacheManager::WillDestroy() {
    // A manager that woke later has taken the place, and the end of the earlier one must not empty
    // it.
    if (Current().Get() == this) {
        Current() = {};
    }
}

void AttachmentSlotCacheManager::AddPrefab(const std::string& abName, engine::Handle<engine::Node> prefab) {
    if (const auto found = mSlotPool.find(abName); found != mSlotPool.end()) {
        // The template already held is kept; the one passed in is not stored.
        ++found->second->mUseCount;
        return;
    }
    mSlotPool.emplace(abName, std::make_shared<CacheSlot>(CacheSlot{abName, 1, true, prefab}));
}

bool AttachmentSlotCacheManager::GetPrefab(const std::string& abName, engine::Handle<engine::Node>& prefab) {
    const auto found = mSlotPool.find(abName);
    if (found == mSlotPool.end()) {
        prefab = {};
        return false;
    }
    prefab = found->second->mPrefab;
    ++found->second->mUseCount;
    return true;
}

void AttachmentSlotCacheManager::Remove(const std::string& abName) {
    const auto found = mSlotPool.find(abName);
    if (found != mSlotPool.end() && --found->second->mUseCount < 1) {
        Push(found->second);
    }
}

int AttachmentSlotCacheManager::UseCount(const std::string& abName) const {
    const auto found = mSlotPool.find(abName);
    return found == mSlotPool.end() ? -1 : found->second->mUseCount;
}

void AttachmentSlotCacheManager::Push(std::shared_ptr<CacheSlot> entry) {
    // An entry taken up again since its push has a count of 1 or more, so it only loses its place
    // in the ring and stays in the map.
    if (const std::shared_ptr<CacheSlot>& old = mRemoveArray[mRemoveIndex];
        old && old->mUseCount < 1 && old->mHasInpool) {
        // One entry can stand at two places of the ring. With the flag cleared at the first, the
        // second cannot erase a newer entry that has since been added under the same key.
        old->mHasInpool = false;
        mSlotPool.erase(old->mKey);
        old->mPrefab = {};
    }
    mRemoveArray[mRemoveIndex] = std::move(entry);
    mRemoveIndex = (mRemoveIndex + 1) % mMaxRemoveQueueSize;
}

}  // namespace ActorSystem
