#pragma once

#include "config/table/table_layout.h"
#include "core/io/raw_file_values.h"

/// Declares a table's columns by listing the row's fields in file order. The reader, and the description that
/// the packer writes by, both come from this list. It stands in the row's .cpp file, inside its namespace.
///
/// A row class with a constant MAXKEY has that in its header instead of the number of columns.
#define TABLE_LAYOUT(Row, default_url, schema_tag, ...)                                \
    void Row::Read(RawFile& raw_file) {                                                \
        detail::ReadFields(raw_file, __VA_ARGS__);                                     \
    }                                                                                  \
    const TableLayout& Row::Layout() {                                                 \
        using Kinds = decltype(detail::KindsOf(__VA_ARGS__));                          \
        static const TableLayout layout{#Row, default_url, schema_tag,                 \
                                        detail::HeaderColumnCount<Row>(Kinds::kCount), \
                                        Kinds::Named(#__VA_ARGS__)};                   \
        return layout;                                                                 \
    }                                                                                  \
    [[maybe_unused]] static const bool kRegistered##Row = detail::RegisterLayout(#Row, &Row::Layout)

/// The same for a record inside a column, which declares `Fields` where a row has `Layout`.
#define RECORD_LAYOUT(Record, ...)                                                                 \
    void Record::Read(RawFile& raw_file) {                                                         \
        detail::ReadFields(raw_file, __VA_ARGS__);                                                 \
    }                                                                                              \
    const Columns& Record::Fields() {                                                              \
        static const Columns fields = decltype(detail::KindsOf(__VA_ARGS__))::Named(#__VA_ARGS__); \
        return fields;                                                                             \
    }                                                                                              \
    static_assert(std::is_default_constructible_v<Record>)

namespace ConfigData::detail {

template <class... Fields>
void ReadFields(RawFile& file, Fields&... fields) {
    ((fields = RawFileReader::Read<Fields>(file)), ...);
}

template <class T>
ColumnKind KindOf() {
    using enum ColumnKind::Element;
    if constexpr (std::same_as<T, int> || std::is_enum_v<T>) {
        return {Int};
    } else if constexpr (std::same_as<T, float>) {
        return {Float};
    } else if constexpr (std::same_as<T, bool>) {
        return {Bool};
    } else if constexpr (std::same_as<T, std::string>) {
        return {String};
    } else if constexpr (RawFileReader::kIsList<T>) {
        ColumnKind kind = KindOf<typename T::value_type>();
        ++kind.depth;
        return kind;
    } else {
        return {Record, 0, &T::Fields()};
    }
}

template <class... Fields>
struct FieldKinds {
    static constexpr int kCount = sizeof...(Fields);

    static Columns Named(std::string_view names) { return NameColumns(names, {KindOf<Fields>()...}); }
};

/// Only ever asked for its type, which needs no object to take the fields from.
template <class... Fields>
FieldKinds<Fields...> KindsOf(const Fields&...);

template <class Row>
constexpr int HeaderColumnCount(int column_count) {
    if constexpr (requires { Row::MAXKEY; }) {
        return Row::MAXKEY;
    } else {
        return column_count;
    }
}

}  // namespace ConfigData::detail
