#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/bundles/operation.h"
#include "engine/base/event.h"
#include "engine/io/files.h"
#include "engine/scene/types/authored.h"

namespace engine {

class Archive;
class Bundle;

using BundleRequest = Pending<Shared<Bundle>>;
template <class T>
using AssetRequest = Pending<Shared<T>>;
template <class T>
using AssetListRequest = Pending<std::vector<Shared<T>>>;

enum class LoadedAssets { Keep, Discard };

/// A zip archive whose entries are assets. It is open until Close, or until its last owner lets go.
///
/// Look-ups go by name and class, and ignore case. The entry "ui/icons.sprite" answers to "icons", and also
/// to "icons.sprite" and "ui/icons"; an asset inside it to "coin" and "icons#coin". Loading one twice gives
/// the same object. A malformed asset raises FormatError, an unreadable one IoError, a closed bundle Error.
class Bundle final : public Object {
public:
    /// None when the file is missing or damaged; the latter is logged as a warning.
    static Shared<Bundle> Open(const Path& path);
    static Shared<BundleRequest> OpenAsync(Path path);
    static Shared<Bundle> FromMemory(Bytes content, std::string name = {});
    /// The files below a folder as entries, sorted by path. It is not listed among the open bundles.
    static Shared<Bundle> FromFolder(const Path& folder);

    /// In the order of their opening.
    static std::vector<Shared<Bundle>> AllOpen();
    static int OpenCount();
    /// The last one opened with this name. One that the packer did not name answers to any tail of its path.
    static Shared<Bundle> FindOpen(std::string_view name);

    /// Hears, on the main thread, the file of a bundle opened from disk whose entry failed to read: its bytes
    /// fail their checksum or do not decompress. The error itself still reaches the reader.
    static Event<const Path&>& Damaged();

    ~Bundle() override;

    /// The name that the packer gave it, such as "ui/icons.ab", or else its file name.
    const std::string& Name() const { return m_name; }
    std::string ToString() const override { return m_name; }

    bool IsOpen() const { return m_archive != nullptr; }
    /// Harmless when it is closed already.
    void Close(LoadedAssets loaded = LoadedAssets::Keep);

    /// One for each entry of a known kind, in archive order. The first is the main asset's.
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> SceneNames() const;
    /// Whether an entry answers to the name. It loads nothing, so it knows no names inside entries.
    bool Contains(std::string_view name) const;

    /// None when there is no T of that name.
    template <class T = Asset>
    Shared<T> Load(std::string_view name) {
        return Load(name, WantedClass::Of<T>()).template As<T>();
    }
    Shared<Asset> Load(std::string_view name, const WantedClass& wanted);

    /// In archive order, without the scenes.
    template <class T = Asset>
    std::vector<Shared<T>> LoadAll() {
        std::vector<Shared<T>> assets;
        for (const Shared<Asset>& asset : LoadAll(WantedClass::Of<T>())) {
            assets.push_back(asset.As<T>());
        }
        return assets;
    }
    Assets LoadAll(const WantedClass& wanted);

    /// The T that has the first entry's name.
    template <class T = Asset>
    Shared<T> MainAsset() {
        return Load<T>(MainAssetName());
    }

    template <class T = Asset>
    Shared<AssetRequest<T>> LoadAsync(std::string name) {
        return AssetRequest<T>::Start(
            [self = ShareOf(*this), name = std::move(name)] { return self->Load<T>(name); });
    }

    template <class T = Asset>
    Shared<AssetListRequest<T>> LoadAllAsync() {
        return AssetListRequest<T>::Start([self = ShareOf(*this)] { return self->LoadAll<T>(); });
    }

    /// The bytes of the entry with exactly this path, of whatever kind: a shader's include, say.
    std::optional<Bytes> ReadEntry(std::string_view path) const;

    /// Stops keeping the asset loaded: it goes with its last owner, and is then read anew when asked for.
    void Release(const Asset& asset);
    void ReleaseAll();

private:
    struct Entry;

    Bundle(std::unique_ptr<Archive> archive, std::string name, std::string_view path);
    static Shared<Bundle> Enlist(std::unique_ptr<Archive> archive, std::string name, std::string_view path);

    /// Raises when the bundle is closed.
    const Archive& OpenArchive() const;
    Bytes ReadFileAt(std::size_t file) const;
    std::string MainAssetName() const;
    std::vector<std::size_t> EntriesNamed(std::string_view name) const;

    // With an empty `part`, these two take the asset named like its entry, or else the first of its class.
    Shared<Asset> LoadFromEntryNamed(std::string_view name, std::string_view part, const WantedClass& wanted);
    Shared<Asset> LoadFromEntry(Entry& entry, std::string_view part, const WantedClass& wanted);
    /// Afterwards the entry owns all of its assets.
    void EnsureLoaded(Entry& entry);
    Assets ReadAssets(Entry& entry);

    std::unique_ptr<Archive> m_archive;
    std::string m_name;
    /// The path that it was opened by, in lower case; empty when it carries a name of its own.
    std::string m_origin;
    /// Empty for one that was not opened from a file.
    Path m_file;
    std::vector<Entry> m_entries;
    /// From a name in lower case to the first entry with that name.
    std::unordered_map<std::string, std::size_t> m_first_named;
};

/// Has every open bundle release its assets, so that those which nobody else owns are freed.
void UnloadUnusedAssets();

}  // namespace engine
