/*
 * Opens zip archives and folders as bundles, indexes their entries by name and keeps the list of
 * open ones. Each way in builds a Bundle around an Archive; Enlist also records its raw pointer in
 * OpenBundles, which owns nothing, so the destructor and Close take it out again. Entries outlast
 * Close while the archive goes, so names can still be listed but reading raises through
 * OpenArchive. Release and ReleaseAll clear only a slot's owner; the watcher stays, so loading can
 * pick up the same object while somebody else holds it.
 */
#include "engine/assets/bundles/bundle.h"

#include <algorithm>

#include "engine/assets/bundles/archive.h"
#include "engine/assets/bundles/bundle_entry.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

std::vector<Bundle*>& OpenBundles() {
    return Immortal<std::vector<Bundle*>>();
}

template <class Source>
std::unique_ptr<Archive> TryOpenZip(Source source, std::string_view origin) {
    try {
        return Archive::OpenZip(std::move(source));
    } catch (const IoError& error) {
        LogWarning("cannot open the bundle {0}: {1}", origin, error.what());
        return nullptr;
    }
}

}  // namespace

Bundle::Bundle(std::unique_ptr<Archive> archive, std::string name, std::string_view path)
    : m_archive(std::move(archive)), m_name(std::move(name)) {
    // A name in the archive's comment wins over the one passed in. m_origin then stays empty, so
    // FindOpen does not match the bundle by path.
    if (IsBundleName(m_archive->Comment())) {
        m_name = m_archive->Comment();
    } else {
        m_origin = ToLower(path);
    }

    const std::vector<std::string>& paths = m_archive->Paths();
    m_entries.reserve(paths.size());
    for (std::size_t file = 0; file < paths.size(); ++file) {
        // Files of unknown kinds get no entry, so an index into m_entries can differ from `file`,
        // the index into the archive.
        if (const AssetKind* kind = AssetKind::Find(EntryPath::Parse(paths[file]).extension)) {
            m_entries.push_back({.path = paths[file], .file = file, .kind = kind});
        }
    }
    m_first_named.reserve(m_entries.size());
    // Going backwards leaves the lowest index in the map and chains the rest in archive order.
    // With namesakes at 1 and 4, index 4 is stored first with next 0, then 1 replaces it and gets
    // next 4. Entry 0 can only head a chain, so 0 is free to mean the end.
    for (std::size_t index = m_entries.size(); index-- > 0;) {
        Entry& entry = m_entries[index];
        entry.next_namesake = std::exchange(m_first_named[ToLower(entry.Name())], index);
    }
}

Bundle::~Bundle() {
    std::erase(OpenBundles(), this);
}

Shared<Bundle> Bundle::Enlist(std::unique_ptr<Archive> archive, std::string name, std::string_view path) {
    if (!archive) {
        return nullptr;
    }
    const std::shared_ptr<Bundle> bundle(new Bundle(std::move(archive), std::move(name), path));
    OpenBundles().push_back(bundle.get());
    return bundle;
}

Shared<Bundle> Bundle::Open(const Path& path) {
    if (!FileExists(path)) {
        return nullptr;
    }
    Shared<Bundle> bundle =
        Enlist(TryOpenZip(path, path.string()), path.filename().string(), path.generic_string());
    if (bundle) {
        bundle->m_file = path;
    }
    return bundle;
}

Shared<BundleRequest> Bundle::OpenAsync(Path path) {
    return BundleRequest::Start([path = std::move(path)] { return Open(path); });
}

Shared<Bundle> Bundle::FromMemory(Bytes content, std::string name) {
    // This is a statement of its own because `name` is read here and moved from in the next;
    // within one call the order of the two would be open.
    std::unique_ptr<Archive> archive = TryOpenZip(std::move(content), name);
    return Enlist(std::move(archive), std::move(name), {});
}

Shared<Bundle> Bundle::FromFolder(const Path& folder) {
    return std::shared_ptr<Bundle>(new Bundle(Archive::OpenFolder(folder), folder.filename().string(), {}));
}

std::vector<Shared<Bundle>> Bundle::AllOpen() {
    std::vector<Shared<Bundle>> bundles;
    for (Bundle* bundle : OpenBundles()) {
        bundles.push_back(ShareOf(*bundle));
    }
    return bundles;
}

int Bundle::OpenCount() {
    return static_cast<int>(OpenBundles().size());
}

Shared<Bundle> Bundle::FindOpen(std::string_view name) {
    const std::vector<Bundle*>& bundles = OpenBundles();
    // The slash makes the tail match whole parts of a path: "data/ui/icons.ab" answers to
    // "ui/icons.ab" but not to "cons.ab".
    const std::string tail = "/" + ToLower(name);
    const auto found = std::find_if(bundles.rbegin(), bundles.rend(), [&](const Bundle* bundle) {
        return EqualsIgnoringCase(bundle->m_name, name) || bundle->m_origin.ends_with(tail);
    });
    return found == bundles.rend() ? nullptr : ShareOf(**found);
}

void Bundle::Close(LoadedAssets loaded) {
    std::erase(OpenBundles(), this);
    m_archive.reset();
    for (Entry& entry : m_entries) {
        // The slots are moved out first, so the entry is already empty when Discard runs. Lock
        // goes by the watcher, so assets that were released but are still in use get discarded
        // too.
        for (const Entry::Slot& slot : std::exchange(entry.slots, {})) {
            const Shared<Asset> asset = slot.Lock();
            if (asset && loaded == LoadedAssets::Discard) {
                asset->Discard();
            }
        }
    }
}

const Archive& Bundle::OpenArchive() const {
    if (!m_archive) {
        throw Error("the bundle {0} is closed", m_name);
    }
    return *m_archive;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        names.emplace_back(entry.Name());
    }
    return names;
}

std::vector<std::string> Bundle::SceneNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) {
        if (entry.IsScene()) {
            names.emplace_back(entry.Name());
        }
    }
    return names;
}

std::string Bundle::MainAssetName() const {
    return m_entries.empty() ? std::string() : std::string(m_entries.front().Name());
}

bool Bundle::Contains(std::string_view name) const {
    return !EntriesNamed(name).empty();
}

std::optional<Bytes> Bundle::ReadEntry(std::string_view path) const {
    const std::vector<std::string>& paths = OpenArchive().Paths();
    // Compares with the archive's own paths, letter case included, and so reaches files that have
    // no entry.
    const auto found = std::ranges::find(paths, path);
    if (found == paths.end()) {
        return std::nullopt;
    }
    return ReadFileAt(static_cast<std::size_t>(found - paths.begin()));
}

Event<const Path&>& Bundle::Damaged() {
    return Immortal<Event<const Path&>>();
}

Bytes Bundle::ReadFileAt(std::size_t file) const {
    const Archive& archive = OpenArchive();
    try {
        return archive.Read(file);
    } catch (const IoError& error) {
        if (!m_file.empty()) {
            // The path is copied into the lambda, since the bundle may be gone when a posted call
            // runs.
            const auto tell = [file = m_file] { Damaged().Raise(file); };
            if (IsMainThread()) {
                Guarded(tell);
            } else {
                PostToMainThread(tell);
            }
        }
        throw IoError("{0}:{1}: {2}", m_name, archive.Paths()[file], error.what());
    }
}

void Bundle::Release(const Asset& asset) {
    const auto release_from = [&](Entry& entry) {
        for (Entry::Slot& slot : entry.slots) {
            if (slot.owner.get() == &asset) {
                // This may free the asset, so nothing may look at `asset` from here on.
                slot.owner = nullptr;
                return true;
            }
        }
        return false;
    };
    for (const std::size_t index : EntriesNamed(asset.Name())) {
        if (release_from(m_entries[index])) {
            return;
        }
    }
    // It has been renamed, or is a part of an entry.
    std::ranges::any_of(m_entries, release_from);
}

void Bundle::ReleaseAll() {
    for (Entry& entry : m_entries) {
        for (Entry::Slot& slot : entry.slots) {
            slot.owner = nullptr;
        }
    }
}

void UnloadUnusedAssets() {
    // AllOpen hands out owners in a list of its own, so no bundle can vanish, or alter the list
    // being walked, while assets are freed.
    for (const Shared<Bundle>& bundle : Bundle::AllOpen()) {
        bundle->ReleaseAll();
    }
}

}  // namespace engine
