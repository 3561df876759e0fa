/*
 * Keeps a census of the assets in the process: each constructor enters the object in a set under a
 * mutex and raises an atomic counter, and the destructor undoes both. LiveCount therefore needs no
 * lock, while ForEachLive holds it for the whole walk.
 */
#include "engine/assets/asset.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "engine/base/immortal.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

std::atomic<int> g_live_count = 0;

/// Every asset of the process, for the census.
struct LiveAssets {
    std::mutex mutex;
    std::unordered_set<const Asset*> assets;
};

void Enter(const Asset* asset) {
    ++g_live_count;
    LiveAssets& live = Immortal<LiveAssets>();
    const std::lock_guard lock(live.mutex);
    live.assets.insert(asset);
}

}  // namespace

REGISTER_CLASS(Asset, Object);

Asset::Asset() {
    Enter(this);
}

Asset::Asset(std::string name) : m_name(std::move(name)) {
    Enter(this);
}

// The copy is counted as an asset of its own. It starts undiscarded, even when the source was
// discarded.
Asset::Asset(const Asset& other) : Object(other), m_name(other.m_name), m_kept(other.m_kept) {
    Enter(this);
}

Asset::~Asset() {
    --g_live_count;
    LiveAssets& live = Immortal<LiveAssets>();
    const std::lock_guard lock(live.mutex);
    live.assets.erase(this);
}

void Asset::ForEachLive(const std::function<void(const Asset&)>& visit) {
    LiveAssets& live = Immortal<LiveAssets>();
    // Constructors and the destructor take this same mutex, which is not recursive, so making or
    // freeing an asset inside `visit` would lock it twice.
    const std::lock_guard lock(live.mutex);
    for (const Asset* asset : live.assets) {
        visit(*asset);
    }
}

std::size_t Asset::RuntimeMemorySize() const {
    return sizeof(Asset) + m_name.capacity() + m_kept.capacity() * sizeof(Shared<Asset>);
}

int Asset::LiveCount() {
    return g_live_count;
}

std::string Asset::ToString() const {
    return m_name + " (" + ClassName() + ")";
}

void Asset::Discard() {
    // The flag is set before WillDiscard runs, so a repeated or nested call does nothing.
    if (!std::exchange(m_discarded, true)) {
        WillDiscard();
        Retire();
    }
}

void Asset::KeepAlive(std::span<const Shared<Asset>> assets) {
    m_kept.insert(m_kept.end(), assets.begin(), assets.end());
}

}  // namespace engine
