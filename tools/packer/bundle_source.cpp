/*
 * Finds bundle folders below a root, turns one into a list of entries, and lists the bundles that
 * those entries refer to. File contents pass through Convert on their way in, so the search for
 * references sees converted entries and not the source files. The order of entries carries
 * meaning: the main asset has to be first, which is why sorting and moving it are separate steps.
 */
#include "packer/bundle_source.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/assets/bundles/archive.h"
#include "engine/assets/json.h"
#include "engine/assets/names.h"
#include "engine/base/error.h"
#include "engine/base/text/text.h"

namespace packer {
namespace {

using engine::EntryPath;

/// Holds the name of the main asset.
constexpr std::string_view kMainMarker = ".main";
constexpr auto kJsonExtensions =
    std::to_array<std::string_view>({".template", ".scene", ".material", ".controller", ".sprite", ".asset"});

// True when some part of the path starts with a dot: ".git/x" by the first test, "ui/.cache/x" by
// the second. The marker ".main" is hidden by this too, so it doesn't become an entry.
bool IsHidden(std::string_view path) {
    return path.starts_with('.') || engine::Contains(path, "/.");
}

// Matches either the whole path or the bare name, ignoring case, and returns the first hit, or
// end() when there is none.
Entries::iterator FindEntry(Entries& entries, std::string_view name) {
    return std::ranges::find_if(entries, [&](const engine::BundleEntry& entry) {
        return engine::EqualsIgnoringCase(entry.path, name) ||
               engine::EqualsIgnoringCase(EntryPath::Parse(entry.path).name, name);
    });
}

// By default the main asset is the one named like the bundle; a marker file in the folder
// overrides that. A marker that names no entry is an error, while a missing default just leaves
// the sorted order alone.
void PutMainFirst(Entries& entries, const engine::Path& folder, const std::string& bundle) {
    auto main = FindEntry(entries, EntryPath::Parse(bundle).name);
    if (const engine::Path marker = folder / kMainMarker; engine::FileExists(marker)) {
        const std::string name(engine::Trim(engine::ReadTextFile(marker)));
        main = FindEntry(entries, name);
        if (main == entries.end()) {
            throw engine::Error("{0}: the bundle has no asset '{1}'", marker.string(), name);
        }
    }
    if (main != entries.end()) {
        // Rotating, unlike swapping, keeps the others sorted: with the main asset third, a, b, c
        // becomes c, a, b.
        std::rotate(entries.begin(), main, main + 1);
    }
}

// Walks arrays and objects to any depth. Iterating an object yields its values, so keys are not
// looked at, and strings whose bundle part is not a bundle name are ignored.
void CollectBundles(const nlohmann::json& value, std::set<std::string>& bundles) {
    if (value.is_structured()) {
        for (const nlohmann::json& item : value) {
            CollectBundles(item, bundles);
        }
    } else if (value.is_string()) {
        const std::string_view bundle = engine::Reference::Parse(value.get_ref<const std::string&>()).bundle;
        if (engine::IsBundleName(bundle)) {
            bundles.emplace(bundle);
        }
    }
}

}  // namespace

std::vector<std::string> FindBundleFolders(const engine::Path& root) {
    if (!engine::FolderExists(root)) {
        throw engine::IoError("there is no folder {0}", root.string());
    }
    std::vector<std::string> bundles;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = item.path().lexically_relative(root).generic_string();
        if (!item.is_directory() || !engine::IsBundleName(name) || IsHidden(name)) {
            continue;
        }
        // A nested folder such as "ui/icons.ab/old.ab" has ".ab/" in the middle of its name, while
        // a plain "ui/icons.ab" ends without the slash and passes.
        if (engine::Contains(engine::ToLower(name), ".ab/")) {
            throw engine::Error("{0}: a bundle cannot lie inside another", item.path().string());
        }
        bundles.push_back(name);
    }
    // The directory iterator gives no promised order, so sorting makes the result repeatable.
    std::ranges::sort(bundles);
    return bundles;
}

Entries ReadBundleFolder(const engine::Path& root, const std::string& bundle) {
    const engine::Path folder = root / bundle;
    const std::unique_ptr<engine::Archive> files = engine::Archive::OpenFolder(folder);
    Entries entries;
    for (std::size_t i = 0; i < files->Paths().size(); ++i) {
        if (const std::string& path = files->Paths()[i]; !IsHidden(path)) {
            const SourceFile file{folder / path, bundle, path, std::string(engine::AsText(files->Read(i)))};
            std::ranges::move(Convert(file), std::back_inserter(entries));
        }
    }
    // Must come before PutMainFirst, since sorting afterwards would move the main asset away from
    // the front.
    std::ranges::sort(entries, {}, &engine::BundleEntry::path);
    PutMainFirst(entries, folder, bundle);
    return entries;
}

std::set<std::string> ReferredBundles(const std::string& bundle, const Entries& entries) {
    std::set<std::string> bundles;
    for (const engine::BundleEntry& entry : entries) {
        const std::string extension = engine::ToLower(EntryPath::Parse(entry.path).extension);
        if (std::ranges::find(kJsonExtensions, extension) != kJsonExtensions.end()) {
            // The label of bundle and path is there for error messages. A bundle whose assets name
            // itself also appears in its own result.
            CollectBundles(engine::ParseAuthoredJson(entry.content, bundle + ":" + entry.path), bundles);
        }
    }
    return bundles;
}

}  // namespace packer
