/*
 * Converts two lookup tables between raw binary files and ordered maps, and answers lookups by
 * name from them. A read takes the version, then counted records, then checks that the file is
 * used up; a write puts out the same fields in the same order, so the two sides must change
 * together. SpriteConfig keeps each table in an optional that its read method refills, and reading
 * the atlas also makes the asset loader resolve sprite names through this singleton.
 */
#include "ui/images/sprite_config.h"

#include "core/io/raw_file.h"
#include "engine/base/log.h"
#include "resources/assets/asset_loader.h"

namespace CSGUI {
namespace {

constexpr int kWriteCapacity = 4096;

// Consumes the leading integer, so it has to run before any other read. On false the layout of
// what follows is unknown, and the callers return without adding a record.
bool HasVersion(ConfigData::RawFile& file, int expected, std::string_view file_name) {
    const int version = file.ReadInt();
    if (version != expected) {
        engine::LogError("File version not match {0} {1} {2}", version, expected, file_name);
        return false;
    }
    return true;
}

void CheckEnd(const ConfigData::RawFile& file, std::string_view file_name) {
    if (!file.EndOfFile()) {
        engine::LogError("RawFile error {0}", file_name);
    }
}

}  // namespace

void SpriteData::Read(ConfigData::RawFile& file, std::string_view file_name) {
    if (!HasVersion(file, FileVersion, file_name)) {
        return;
    }
    NextIndex = file.ReadInt();
    // A count is not trusted for a reservation: a record past the end raises before anything is allocated.
    const int bundle_count = file.ReadInt();
    for (int i = 0; i < bundle_count; ++i) {
        // The id goes into a local first because the arguments of one call may be evaluated in any
        // order, and the id precedes the name in the file.
        const int id = file.ReadInt();
        Assetbundles.Add(id, file.ReadString());
    }
    const int sprite_count = file.ReadInt();
    // A count of zero or below reads no records.
    for (int i = 0; i < sprite_count; ++i) {
        std::string name = file.ReadString();
        SpriteIndex.Add(name, file.ReadInt());
    }
    CheckEnd(file, file_name);
}

void SpriteData::Write(ConfigData::RawFile& file) const {
    file.WriteInt(FileVersion);
    file.WriteInt(NextIndex);
    file.WriteInt(static_cast<int>(Assetbundles.Size()));
    for (const auto& [id, name] : Assetbundles) {
        file.WriteInt(id);
        file.WriteString(name);
    }
    file.WriteInt(static_cast<int>(SpriteIndex.Size()));
    for (const auto& [name, id] : SpriteIndex) {
        file.WriteString(name);
        file.WriteInt(id);
    }
}

// Looks for the bundle by its name, one entry after another, and gives an unknown one the next id:
// with NextIndex at 3 the new bundle becomes 3 and NextIndex 4. A sprite that moves only has its
// id overwritten; its former bundle stays listed even if no sprite uses it any more.
void SpriteData::Replace(const std::string& sprite_name, const std::string& bundle_name) {
    std::optional<int> bundle_id;
    for (const auto& [id, name] : Assetbundles) {
        if (name == bundle_name) {
            bundle_id = id;
            break;
        }
    }
    if (!bundle_id) {
        bundle_id = NextIndex;
        Assetbundles.Set(NextIndex, bundle_name);
        ++NextIndex;
    }
    SpriteIndex.Set(sprite_name, *bundle_id);
}

// Goes from the sprite to an id and from the id to the bundle's name. An id that no bundle has
// gives none, just like an unknown sprite.
engine::OptionalText SpriteData::BundleOf(const std::string& sprite_name) const {
    const int* id = SpriteIndex.Find(sprite_name);
    if (id == nullptr) {
        return std::nullopt;
    }
    const std::string* bundle = Assetbundles.Find(*id);
    return bundle ? engine::OptionalText(*bundle) : std::nullopt;
}

void SpriteAnimationLookup::Read(ConfigData::RawFile& file, std::string_view file_name) {
    if (!HasVersion(file, FileVersion, file_name)) {
        return;
    }
    const int count = file.ReadInt();
    for (int i = 0; i < count; ++i) {
        std::string name = file.ReadString();
        std::string format = file.ReadString();
        mSpriteAnimationLookupData.Add(name, {std::move(format), file.ReadString()});
    }
    CheckEnd(file, file_name);
}

void SpriteAnimationLookup::Write(ConfigData::RawFile& file) const {
    file.WriteInt(FileVersion);
    file.WriteInt(static_cast<int>(mSpriteAnimationLookupData.Size()));
    for (const auto& [name, data] : mSpriteAnimationLookupData) {
        file.WriteString(name);
        file.WriteString(data.richtext_fmt);
        file.WriteString(data.assetbundlename);
    }
}

bool SpriteConfig::ReadSpriteAtlas(std::string_view root, std::string_view file_name) {
    ConfigData::RawFile file;
    file.ReadData(root, file_name);
    // Icons are found by name from now on.
    Loaders::AssetLoader::SetSpriteLookup(
        [](const std::string& sprite_name) { return Instance().LookupSprite(sprite_name); });
    // The earlier table is dropped only here, once the file has been loaded. After a wrong version
    // the new table stays empty, and the answer is still true.
    mSpriteConfig.emplace().Read(file, file_name);
    return true;
}

bool SpriteConfig::ReadSpriteAnimation(std::string_view root, std::string_view file_name) {
    ConfigData::RawFile file;
    file.ReadData(root, file_name);
    mSpriteAnimationLookup.emplace().Read(file, file_name);
    return true;
}

bool SpriteConfig::WriteSpriteAtlas(const SpriteData& data, const std::string& path) {
    ConfigData::RawFile file;
    file.StartWrite(kWriteCapacity);
    data.Write(file);
    file.EndWrite(path);
    return true;
}

bool SpriteConfig::WriteSpriteAnimation(const SpriteAnimationLookup& lookup, const std::string& path) {
    ConfigData::RawFile file;
    file.StartWrite(kWriteCapacity);
    lookup.Write(file);
    file.EndWrite(path);
    return true;
}

engine::OptionalText SpriteConfig::LookupSprite(const std::string& name) const {
    return mSpriteConfig ? mSpriteConfig->BundleOf(name) : std::nullopt;
}

const SpriteAnimationLookupData* SpriteConfig::LookupSpriteAnimation(const std::string& name) const {
    return mSpriteAnimationLookup ? mSpriteAnimationLookup->mSpriteAnimationLookupData.Find(name) : nullptr;
}

}  // namespace CSGUI
