#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/table/raw_data.h"

namespace ConfigData {

struct ColumnKind {
    enum class Element { Int, Float, Bool, String, Record };

    Element element = Element::Int;
    /// How many lists lie around the element.
    int depth = 0;
    /// Set for a record.
    const Columns* fields = nullptr;
};

struct Column {
    std::string name;
    ColumnKind kind;
};

/// What the files of one row class look like.
struct TableLayout {
    /// Null when no row class has this name.
    static const TableLayout* Find(std::string_view name);
    /// Of every row class, sorted.
    static std::vector<std::string> Names();

    std::string_view name;
    /// The default file, without an extension.
    std::string_view url;
    /// The schema tag.
    std::string_view CRC;
    /// The column count in the file's header.
    int MAXKEY = 0;
    /// In file order, the key first.
    Columns columns;
};

namespace detail {

bool RegisterLayout(std::string_view name, const TableLayout& (*layout)());
/// Pairs the names of a comma-separated list with their kinds.
Columns NameColumns(std::string_view names, std::initializer_list<ColumnKind> kinds);

}  // namespace detail
}  // namespace ConfigData
