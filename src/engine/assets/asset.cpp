#include "engine/assets/asset.h"

#include <atomic>

#include "engine/scene/types/type.h"

namespace engine {
namespace {

std::atomic<int> g_live_count = 0;

}  // namespace

REGISTER_CLASS(Asset, Object);

Asset::Asset() {
    ++g_live_count;
}

Asset::Asset(std::string name) : m_name(std::move(name)) {
    ++g_live_count;
}

Asset::Asset(const Asset& other) : Object(other), m_name(other.m_name), m_kept(other.m_kept) {
    ++g_live_count;
}

Asset::~Asset() {
    --g_live_count;
}

int Asset::LiveCount() {
    return g_live_count;
}

std::string Asset::ToString() const {
    return m_name + " (" + ClassName() + ")";
}

void Asset::Discard() {
    if (!std::exchange(m_discarded, true)) {
        WillDiscard();
        Retire();
    }
}

void Asset::KeepAlive(std::span<const Shared<Asset>> assets) {
    m_kept.insert(m_kept.end(), assets.begin(), assets.end());
}

}  // namespace engine
