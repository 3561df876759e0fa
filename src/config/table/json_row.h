#pragma once

#include <string_view>

#include "config/table/table_layout.h"
#include "config/table/table_source.h"
#include "core/io/raw_file.h"
#include "engine/base/text/format.h"

namespace ConfigData {

/// A row given as JSON text instead of a file, in the form of a row of a table's source: members named after
/// the columns, a missing one taking its default. The row derives its data as a row from a file does.
/// A mistake raises a FormatError that names the table and the id.
template <class Row>
Row ReadJsonRow(const typename Row::Key& id, std::string_view json) {
    const TableLayout& layout = Row::Layout();
    RawFile file;
    file.ReadFromBytes(PackRow(layout, json, engine::Format("{0} {1}", layout.name, id)));
    Row row;
    row.Read(file);
    row.id = id;
    row.DoneRead();
    return row;
}

}  // namespace ConfigData
