/*
 * Finds assets by name and class and reads their entries on demand. Load and LoadAll go through
 * EnsureLoaded, which keeps surviving objects and calls ReadAssets only when some are gone.
 * Reading an entry may ask for further assets, so these methods can run nested; the entry's
 * `loading` flag and the shared chain of contexts detect circles and cap the depth. References to
 * entries stay valid meanwhile, because m_entries does not change after construction.
 */
#include <algorithm>

#include "engine/assets/bundles/bundle_entry.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

constexpr std::size_t kLongestChain = 32;

/// Marks an entry as being read, for as long as it lives, and knows the entries that led to it.
class ChainLink {
public:
    // The check comes before the push and the flag: when a constructor throws, its destructor does
    // not run, so neither would be undone. With 32 links in place, the 33rd read fails.
    ChainLink(const LoadContext& context, bool& loading) : m_loading(loading) {
        if (Chain().size() >= kLongestChain) {
            context.Fail(Format("the end of a chain of more than {0} references", kLongestChain));
        }
        Chain().push_back(&context);
        m_loading = true;
    }

    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

    ~ChainLink() {
        m_loading = false;
        Chain().pop_back();
    }

    // The chain may start with entries that only lead to the circle: when A needs B, B needs C and
    // C needs B again, it prints A, B, C and then B.
    [[noreturn]] static void RaiseCircle(std::string_view bundle, std::string_view entry) {
        std::string chain;
        for (const LoadContext* context : Chain()) {
            chain += context->Location() + " -> ";
        }
        throw FormatError("assets refer to each other in a circle: {0}{1}:{2}", chain, bundle, entry);
    }

private:
    static std::vector<const LoadContext*>& Chain() { return Immortal<std::vector<const LoadContext*>>(); }

    bool& m_loading;
};

bool MayHold(const AssetKind& kind, const WantedClass& wanted) {
    return kind.classes.empty() || kind.Declares(wanted.type);
}

}  // namespace

std::vector<std::size_t> Bundle::EntriesNamed(std::string_view name) const {
    const EntryPath sought = EntryPath::Parse(name);
    std::vector<std::size_t> found;
    const auto collect = [&](std::string_view bare_name, std::string_view extension) {
        const auto first = m_first_named.find(ToLower(bare_name));
        if (first == m_first_named.end()) {
            return;
        }
        std::size_t index = first->second;
        // The body runs before the test because 0 is a valid first entry, but as a next one it
        // ends the chain.
        do {
            const EntryPath path = EntryPath::Parse(m_entries[index].path);
            if ((sought.folder.empty() || EqualsIgnoringCase(path.folder, sought.folder)) &&
                (extension.empty() || EqualsIgnoringCase(path.extension, extension))) {
                found.push_back(index);
            }
            index = m_entries[index].next_namesake;
        } while (index != 0);
    };

    // The rest of the name is tried whole before a dot in it is taken for an extension:
    // "ui/icons.sprite" looks for "icons.sprite" first, then for "icons" with the extension
    // ".sprite".
    collect(name.substr(sought.folder.size()), {});
    if (found.empty() && !sought.extension.empty()) {
        collect(sought.name, sought.extension);
    }
    return found;
}

Shared<Asset> Bundle::Load(std::string_view name, const WantedClass& wanted) {
    // Called for its error alone: without it, a closed bundle would answer an unmatched name with
    // none.
    OpenArchive();
    if (Shared<Asset> asset = LoadFromEntryNamed(name, {}, wanted)) {
        return asset;
    }
    if (const std::size_t mark = name.find('#'); mark != std::string_view::npos) {
        return LoadFromEntryNamed(name.substr(0, mark), name.substr(mark + 1), wanted);
    }
    for (Entry& entry : m_entries) {
        const bool has_parts = entry.kind->holds == EntryHolds::NamedParts;
        // An entry being read is passed over, as reading it again would raise a circle just for
        // looking. An empty name would make LoadFromEntry take the first asset that fits.
        if (has_parts && !name.empty() && !entry.loading && MayHold(*entry.kind, wanted)) {
            if (Shared<Asset> asset = LoadFromEntry(entry, name, wanted)) {
                return asset;
            }
        }
    }
    return nullptr;
}

Shared<Asset> Bundle::LoadFromEntryNamed(std::string_view name, std::string_view part,
                                         const WantedClass& wanted) {
    const std::vector<std::size_t> candidates = EntriesNamed(name);
    const Entry* in_progress = nullptr;
    // Kinds that may be anything come last: reading one just to find out could close a circle by accident.
    for (const bool declared : {true, false}) {
        for (const std::size_t index : candidates) {
            Entry& entry = m_entries[index];
            // The second pass is left with the kinds that have no class list, since MayHold equals
            // Declares for the others.
            if (!MayHold(*entry.kind, wanted) || entry.kind->Declares(wanted.type) != declared) {
                continue;
            }
            // Another namesake may still serve, so the circle is raised only after all candidates
            // have failed.
            if (entry.loading) {
                in_progress = &entry;
            } else if (Shared<Asset> asset = LoadFromEntry(entry, part, wanted)) {
                return asset;
            }
        }
    }
    if (in_progress) {
        ChainLink::RaiseCircle(m_name, in_progress->path);
    }
    return nullptr;
}

Shared<Asset> Bundle::LoadFromEntry(Entry& entry, std::string_view part, const WantedClass& wanted) {
    EnsureLoaded(entry);
    Shared<Asset> first;
    for (const Entry::Slot& slot : entry.slots) {
        if (!wanted.matches(*slot.owner)) {
            continue;
        }
        if (EqualsIgnoringCase(slot.name, part.empty() ? entry.Name() : part)) {
            return slot.owner;
        }
        if (!first && part.empty()) {
            first = slot.owner;
        }
    }
    return first;
}

Assets Bundle::LoadAll(const WantedClass& wanted) {
    OpenArchive();
    Assets assets;
    for (Entry& entry : m_entries) {
        if (!MayHold(*entry.kind, wanted) || entry.IsScene()) {
            continue;
        }
        EnsureLoaded(entry);
        for (const Entry::Slot& slot : entry.slots) {
            if (wanted.matches(*slot.owner)) {
                assets.push_back(slot.owner);
            }
        }
    }
    return assets;
}

// Puts back the owners of assets that still live, and reads the file only if one is missing or
// there are no slots yet. If the second of three was freed, the whole entry is read but only slot
// 1 takes its new object, which relies on the kind giving its assets in the same order each time.
// An error while reading leaves the survivors in place.
void Bundle::EnsureLoaded(Entry& entry) {
    bool complete = !entry.slots.empty();
    for (Entry::Slot& slot : entry.slots) {
        slot.owner = slot.Lock();
        complete = complete && slot.owner;
    }
    if (complete) {
        return;
    }

    const Assets assets = ReadAssets(entry);
    entry.slots.resize(assets.size());
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // An asset that is still in use stays the one that everybody gets.
        if (!entry.slots[i].owner) {
            entry.slots[i] = {assets[i]->Name(), assets[i], assets[i]};
        }
    }
}

Assets Bundle::ReadAssets(Entry& entry) {
    if (entry.loading) {
        ChainLink::RaiseCircle(m_name, entry.path);
    }
    LoadContext context(*this, entry.path, ReadFileAt(entry.file));
    // Declared after `context`, so it is destroyed first and the chain never points at a dead one.
    const ChainLink link(context, entry.loading);
    Assets assets = entry.kind->load(context);
    for (const Shared<Asset>& asset : assets) {
        // LoadFromEntry compares slot names with the entry's, so an unnamed asset takes that name
        // before it is stored.
        if (asset->Name().empty()) {
            asset->SetName(std::string(entry.Name()));
        }
        asset->KeepAlive(context.ReferredTemplates());
    }
    return assets;
}

}  // namespace engine
