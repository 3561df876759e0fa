/*
 * Keeps one table, shared by registration and look-up, from lower-cased extension to kind, so
 * ".PNG" and ".png" meet in the same slot.
 */
#include "engine/assets/kinds/asset_kind.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/immortal.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

using KindsByExtension = std::unordered_map<std::string, AssetKind>;

}  // namespace

const AssetKind* AssetKind::Find(std::string_view extension) {
    const KindsByExtension& kinds = Immortal<KindsByExtension>();
    const auto found = kinds.find(ToLower(extension));
    return found == kinds.end() ? nullptr : &found->second;
}

void AssetKind::Add(std::string_view extension, AssetKind kind) {
    Immortal<KindsByExtension>()[ToLower(extension)] = std::move(kind);
}

// Compares exact types: a kind that lists a derived class does not thereby declare its bases.
// `Asset` and `Object` are the exceptions, declared by all kinds.
bool AssetKind::Declares(const std::type_info& wanted) const {
    return std::ranges::any_of(classes, [&](const std::type_info* each) { return *each == wanted; }) ||
           wanted == typeid(Asset) || wanted == typeid(Object);
}

}  // namespace engine
