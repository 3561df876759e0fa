#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lifetime/singleton.h"
#include "engine/base/ordered_map.h"
#include "engine/base/text/text.h"

namespace ConfigData {
class RawFile;
}

namespace CSGUI {

// Both tables log a wrong version and bytes left over, and raise for a repeated key or a file that ends
// early. Either way they keep what they have read.

/// Which bundle holds which sprite.
struct SpriteData {
    static constexpr int FileVersion = 0;

    /// `file_name` is for the messages.
    void Read(ConfigData::RawFile& file, std::string_view file_name);
    void Write(ConfigData::RawFile& file) const;
    /// Adds or moves a sprite.
    void Replace(const std::string& sprite_name, const std::string& bundle_name);
    engine::OptionalText BundleOf(const std::string& sprite_name) const;

    /// The next free bundle id.
    int NextIndex = 0;
    engine::OrderedMap<int, std::string> Assetbundles;
    engine::OrderedMap<std::string, int> SpriteIndex;
};

struct SpriteAnimationLookupData {
    /// Markup with "{0}" for the animation's name.
    std::string richtext_fmt;
    std::string assetbundlename;
};

/// Which bundle holds which sprite animation.
struct SpriteAnimationLookup {
    static constexpr int FileVersion = 1;

    void Read(ConfigData::RawFile& file, std::string_view file_name);
    void Write(ConfigData::RawFile& file) const;

    engine::OrderedMap<std::string, SpriteAnimationLookupData> mSpriteAnimationLookupData;
};

/// Finds icons and animations by their names alone.
class SpriteConfig : public GameCore::Singleton<SpriteConfig> {
public:
    static constexpr const char* kAtlasFile = "config/lookup/spritealtas.bytes";
    static constexpr const char* kAnimationFile = "config/lookup/sprite_animations.bytes";

    // All four answer true or raise. A missing file leaves the earlier table in place.
    bool ReadSpriteAtlas(std::string_view root, std::string_view file_name);
    bool ReadSpriteAnimation(std::string_view root, std::string_view file_name);
    static bool WriteSpriteAtlas(const SpriteData& data, const std::string& path);
    static bool WriteSpriteAnimation(const SpriteAnimationLookup& lookup, const std::string& path);

    /// Null before the first read.
    const SpriteData* GetSpriteData() const { return mSpriteConfig ? &*mSpriteConfig : nullptr; }
    /// The sprite's bundle.
    engine::OptionalText LookupSprite(const std::string& name) const;
    /// Null for an unknown name. Valid until the next read.
    const SpriteAnimationLookupData* LookupSpriteAnimation(const std::string& name) const;

private:
    std::optional<SpriteData> mSpriteConfig;
    std::optional<SpriteAnimationLookup> mSpriteAnimationLookup;
};

}  // namespace CSGUI
