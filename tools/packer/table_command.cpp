#include <iostream>

#include "config/table/table_layout.h"
#include "config/table/table_source.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/text/text.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "packer/data_file.h"

namespace packer {
namespace {

using ConfigData::Column;
using ConfigData::ColumnKind;

constexpr std::string_view kSourceSuffix = ".table.json";

/// "lang" for "rawdata/lang.table.json".
std::string TableName(const engine::Path& source) {
    const std::string name = source.filename();
    return name.substr(0, name.find('.'));
}

Entries ConvertTable(const SourceFile& file) {
    return {DataEntry(file, kSourceSuffix, ConfigData::PackTable(TableName(file.path), file.content))};
}

void PackTableFile(const Arguments& arguments) {
    const engine::Path source = arguments.at("source");
    WriteOutput(arguments, ConfigData::PackTable(TableName(source), engine::ReadTextFile(source)));
}

std::string Spell(const ColumnKind& kind) {
    std::string element = engine::ToLower(engine::EnumName(kind.element));
    if (kind.fields) {
        std::vector<std::string> fields;
        for (const Column& field : *kind.fields) {
            fields.push_back(field.name + ": " + Spell(field.kind));
        }
        element = "{" + engine::Join(fields, ", ") + "}";
    }
    return std::string(kind.depth, '[') + element + std::string(kind.depth, ']');
}

void PrintColumns(const Arguments& arguments) {
    const std::string& name = arguments.at("layout");
    const ConfigData::TableLayout* layout = ConfigData::TableLayout::Find(name);
    if (!layout) {
        throw engine::Error("there is no layout \"{0}\" among {1}", name,
                            engine::Join(ConfigData::TableLayout::Names(), ", "));
    }
    std::cout << layout->url << '\n';
    for (const Column& column : layout->columns) {
        std::cout << "  " << column.name << ": " << Spell(column.kind) << '\n';
    }
}

[[maybe_unused]] const bool kConverterRegistered = RegisterConverter(kSourceSuffix, &ConvertTable);

[[maybe_unused]] const bool kTableRegistered = RegisterCommand({
    .name = "table",
    .help = "Turn a table's JSON source into its file",
    .parameters = {{"source", "The source, named after its layout", std::nullopt},
                   {"output", "The file to write", std::nullopt}},
    .run = &PackTableFile,
});

[[maybe_unused]] const bool kColumnsRegistered = RegisterCommand({
    .name = "columns",
    .help = "Print a table's default file and its columns",
    .parameters = {{"layout", "The name of a row class, such as monsterconfig", std::nullopt}},
    .run = &PrintColumns,
});

}  // namespace
}  // namespace packer
