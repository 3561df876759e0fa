/*
 * Maps names to functions that return their layouts: RegisterLayout fills the map, and Find and
 * Names read it.
 */
#include "config/table/table_layout.h"

#include <map>

#include "engine/base/immortal.h"
#include "engine/base/text/text.h"

namespace ConfigData {
namespace {

struct LayoutRegistry {
    // The keys are views, so the text given to RegisterLayout must outlive the registry.
    std::map<std::string_view, const TableLayout& (*)()> by_name;
};

auto& Layouts() {
    return engine::Immortal<LayoutRegistry>().by_name;
}

}  // namespace

const TableLayout* TableLayout::Find(std::string_view name) {
    const auto entry = Layouts().find(name);
    return entry == Layouts().end() ? nullptr : &entry->second();
}

std::vector<std::string> TableLayout::Names() {
    std::vector<std::string> names;
    for (const auto& [name, layout] : Layouts()) {
        names.emplace_back(name);
    }
    return names;
}

bool detail::RegisterLayout(std::string_view name, const TableLayout& (*layout)()) {
    // The first registration of a name stays; a second one changes nothing and returns false.
    return Layouts().emplace(name, layout).second;
}

Columns detail::NameColumns(std::string_view names, std::initializer_list<ColumnKind> kinds) {
    const std::vector<std::string> split = engine::SplitAtAny(names, ", ", engine::EmptyParts::Drop);
    Columns columns;
    for (const ColumnKind& kind : kinds) {
        // The size before the push is the index of the next name: the third kind takes
        // split.at(2), which throws if there are fewer names.
        columns.push_back({split.at(columns.size()), kind});
    }
    return columns;
}

}  // namespace ConfigData
