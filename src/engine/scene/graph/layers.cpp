/*
 * Keeps one shared table of layer names and translates between names, layer numbers and bit masks.
 */
#include "engine/scene/graph/layers.h"

#include <algorithm>
#include <array>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/numbers.h"

namespace engine::Layers {
namespace {

struct Table {
    std::array<std::string, kCount> names{"Default"};
};

auto& Names() {
    return Immortal<Table>().names;
}

}  // namespace

void SetName(int layer, std::string name) {
    At(Names(), layer) = std::move(name);
}

std::string NameOf(int layer) {
    return layer >= 0 && layer < kCount ? Names()[layer] : "";
}

int Find(std::string_view name) {
    const auto entry = std::ranges::find(Names(), name);
    // Layers without a name hold empty strings, so an empty `name` would otherwise match the first
    // of them. When two layers share a name, the lower number is found.
    return name.empty() || entry == Names().end() ? -1 : static_cast<int>(entry - Names().begin());
}

int MaskOf(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (const std::string_view name : names) {
        const int layer = Find(name);
        mask |= layer < 0 ? 0 : Bit(layer);
    }
    return mask;
}

}  // namespace engine::Layers
