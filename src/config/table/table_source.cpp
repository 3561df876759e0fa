/*
 * Packs JSON rows into the bytes that RawFile writes. PackTable picks a layout, writes a header
 * and sends each row through WriteRecord, while PackRow writes a single row without a header.
 * WriteRecord walks the layout's columns, so the bytes follow the column order and not the member
 * order of the JSON. Each column goes to WriteValue, or to WriteDefault where the source gives
 * nothing, and both recurse into nested records.
 */
#include "config/table/table_source.h"

#include <algorithm>
#include <set>

#include "config/table/json_document.h"
#include "config/table/table_layout.h"
#include "core/io/raw_file.h"
#include "engine/base/error.h"

namespace ConfigData {
namespace {

using Element = ColumnKind::Element;
using engine::Authored;

constexpr int kInitialFileSize = 4096;
/// The one text column that a source may give as plain JSON.
constexpr std::string_view kJsonColumn = "jsonData";

void WriteRecord(RawFile& file, const Columns& columns, const Authored& record);

// A list of any depth defaults to a count of 0. A record has no mark for absence, so all its
// fields are written in order: an Int, a list and a Bool become 0, 0, false.
void WriteDefault(RawFile& file, const ColumnKind& kind) {
    if (kind.depth > 0) {
        file.WriteInt(0);
        return;
    }
    switch (kind.element) {
        case Element::Int:
            return file.WriteInt(0);
        case Element::Float:
            return file.WriteFloat(0);
        case Element::Bool:
            return file.WriteBool(false);
        case Element::String:
            return file.WriteString({});
        case Element::Record:
            for (const Column& field : *kind.fields) {
                WriteDefault(file, field.kind);
            }
    }
}

// The length is checked before the write so that the error carries the location of the source
// value. A text of exactly MAX_STRING_LENGTH bytes still passes.
void WriteText(RawFile& file, std::string_view text, const Authored& source) {
    if (text.size() > RawFile::MAX_STRING_LENGTH) {
        source.Fail(engine::Format("the text is longer than {0} bytes", RawFile::MAX_STRING_LENGTH));
    }
    file.WriteString(text);
}

// Each list is written as its count followed by its items. `kind` is a copy, so lowering its depth
// affects only the calls below: at depth 2, [[1,2],[3]] gives 2, 2, 1, 2, 1, 3.
void WriteValue(RawFile& file, ColumnKind kind, const Authored& value) {
    if (kind.depth > 0) {
        const std::vector<Authored> items = value.Items();
        file.WriteInt(static_cast<int>(items.size()));
        --kind.depth;
        for (const Authored& item : items) {
            WriteValue(file, kind, item);
        }
        return;
    }
    switch (kind.element) {
        case Element::Int:
            return file.WriteInt(AsInt(value));
        case Element::Float:
            return file.WriteFloat(AsFloat(value));
        case Element::Bool:
            return file.WriteBool(value.AsBool());
        case Element::String:
            return WriteText(file, value.AsText(), value);
        case Element::Record:
            return WriteRecord(file, *kind.fields, value);
    }
}

void WriteRecord(RawFile& file, const Columns& columns, const Authored& record) {
    // Unknown members are refused before the columns are written, since the loop over the columns
    // would never look at them and a misspelt name would silently become a default.
    for (const std::string& name : record.Keys()) {
        if (std::ranges::find(columns, name, &Column::name) == columns.end()) {
            record[name].Fail("there is no such column");
        }
    }
    for (const Column& column : columns) {
        const std::optional<Authored> value = record.Find(column.name);
        if (!value || value->IsNull()) {
            WriteDefault(file, column.kind);
        } else if (column.name == kJsonColumn && value->IsRecord()) {
            // An object given here is stored as its JSON text; a plain string takes the branch
            // below.
            WriteText(file, value->Dump(), *value);
        } else {
            WriteValue(file, column.kind, *value);
        }
    }
}

// A source that is a bare list uses the table's name as its layout name; an object may override it
// with "layout".
const TableLayout& LayoutOf(std::string_view table, const Authored& source) {
    std::string_view name = table;
    if (source.IsRecord()) {
        for (const std::string& member : source.Keys()) {
            if (member != "layout" && member != "rows") {
                source[member].Fail("a source has only \"layout\" and \"rows\"");
            }
        }
        if (const auto layout = source.Find("layout")) {
            name = layout->AsText();
        }
    }
    const TableLayout* layout = TableLayout::Find(name);
    if (!layout) {
        source.Fail(engine::Format("there is no layout \"{0}\"", name));
    }
    return *layout;
}

}  // namespace

engine::Bytes PackTable(std::string_view table, std::string_view source) {
    const JsonDocument document(source, engine::Format("table {0}", table));
    const Authored root = document.Root();
    const TableLayout& layout = LayoutOf(table, root);
    const std::vector<Authored> rows = (root.IsRecord() ? root["rows"] : root).Items();

    RawFile file;
    file.StartWrite(kInitialFileSize);
    // The count can go out ahead of the rows because each row is either written or raises an
    // error.
    file.WriteHeader({
        .MaxKeys = layout.MAXKEY,
        .CRC = std::string(layout.CRC),
        .EntryCount = static_cast<int>(rows.size()),
    });

    std::set<std::string> ids;
    for (const Authored& item : rows) {
        // Each finished row has added exactly one id, so with two ids in the set the next row is
        // number 3.
        const Authored row = item.Relocated(engine::Format("table {0}, row {1}", table, ids.size() + 1));
        WriteRecord(file, layout.columns, row);
        const Authored id = row["id"];
        if (id.IsNull()) {
            id.Fail("a row needs an id");
        }
        // The row is already in `file` at this point, but a failure raises and the unfinished file
        // is dropped.
        if (!ids.insert(id.Dump()).second) {
            id.Fail("an earlier row has the same id");
        }
    }
    return {file.Package().begin(), file.Package().end()};
}

engine::Bytes PackRow(const TableLayout& layout, std::string_view source, std::string location) {
    const JsonDocument document(source, std::move(location));
    RawFile file;
    file.StartWrite(kInitialFileSize);
    WriteRecord(file, layout.columns, document.Root());
    return {file.Package().begin(), file.Package().end()};
}

}  // namespace ConfigData
