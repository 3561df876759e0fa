#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/kinds/load_context.h"

namespace engine {

/// Makes the assets of one entry, the chief one first, or raises. One left unnamed gets the entry's name.
using AssetLoadFunction = Assets (*)(LoadContext& context);

enum class EntryHolds {
    OneAsset,
    /// Assets with names of their own, such as a sheet's sprites. A name that no entry has is sought here.
    NamedParts,
};

/// What entries with one extension turn into.
struct AssetKind {
    AssetLoadFunction load = nullptr;
    EntryHolds holds = EntryHolds::OneAsset;
    /// Empty when they may be of any class.
    std::vector<const std::type_info*> classes;

    /// By an extension with its dot, in any case. Null for an unknown one.
    static const AssetKind* Find(std::string_view extension);
    /// A kind with the same extension is replaced.
    static void Add(std::string_view extension, AssetKind kind);

    bool Declares(const std::type_info& wanted) const;
};

/// Teaches bundles an extension. `Classes` are all the classes below Asset, bases too, by which these assets
/// are asked for; a look-up for any other leaves the entry unread. Safe in a static initialiser:
///
///     const bool kRegistered = RegisterAssetKind<Texture>(".png", &LoadTexture);
template <class... Classes>
bool RegisterAssetKind(std::string_view extension, AssetLoadFunction load,
                       EntryHolds holds = EntryHolds::OneAsset) {
    AssetKind::Add(extension, {load, holds, {&typeid(Classes)...}});
    return true;
}

}  // namespace engine
