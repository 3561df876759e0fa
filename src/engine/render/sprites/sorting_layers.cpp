/*
 * Keeps one ordered list of layer names and converts between a name and its signed distance from
 * "Default". The list is read from the built-in file on first use unless SetNames has filled it
 * before.
 */
#include "engine/render/sprites/sorting_layers.h"

#include <algorithm>
#include <optional>

#include "engine/assets/built_in.h"
#include "engine/assets/kinds/load_context.h"
#include "engine/base/immortal.h"
#include "engine/scene/types/field_codec.h"

namespace engine::SortingLayers {
namespace {

constexpr std::string_view kDefault = "Default";
constexpr std::string_view kFile = "sorting_layers.json";

struct State {
    /// Empty until first used.
    std::vector<std::string> names;
};

const std::vector<std::string>& Names() {
    const std::vector<std::string>& names = Immortal<State>().names;
    // SetNames always leaves at least "Default" in the list, so this loads only once, and the
    // reference sees the new names because they are assigned in place.
    if (names.empty()) {
        Bundle& bundle = BuiltIn::GetBundle();
        LoadContext context(bundle, kFile, bundle.ReadEntry(kFile).value_or(ToBytes("[]")));
        SetNames(ReadAs<std::vector<std::string>>(context.Json()));
    }
    return names;
}

std::ptrdiff_t IndexOf(std::string_view name) {
    return std::ranges::find(Names(), name) - Names().begin();
}

}  // namespace

void SetNames(std::vector<std::string> names) {
    if (std::ranges::find(names, kDefault) == names.end()) {
        names.emplace(names.begin(), kDefault);
    }
    Immortal<State>().names = std::move(names);
}

int Find(std::string_view name) {
    const std::ptrdiff_t index = IndexOf(name);
    // With Back, Default and Front the ids are -1, 0 and 1.
    return index < std::ssize(Names()) ? static_cast<int>(index - IndexOf(kDefault)) : 0;
}

std::string NameOf(int id) {
    // Ids can be negative, so both ends need the check.
    const std::ptrdiff_t index = IndexOf(kDefault) + id;
    return index >= 0 && index < std::ssize(Names()) ? Names()[index] : std::string();
}

}  // namespace engine::SortingLayers
