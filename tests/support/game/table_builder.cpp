/*
 * Packs a JSON table into the game's binary table format and delivers it either as a loose file or
 * as a bundle entry.
 */
#include "support/game/table_builder.h"

#include "config/table/raw_data_collection.h"
#include "config/table/table_layout.h"
#include "config/table/table_source.h"
#include "core/io/game_path.h"
#include "engine/base/error.h"
#include "engine/base/text/text.h"

namespace support {
namespace {

// The layout is looked up only when no url is given, so a given url needs no default.
std::string UrlOf(std::string_view table, std::string_view url) {
    return std::string(url.empty() ? engine::Require(ConfigData::TableLayout::Find(table)).url : url);
}

}  // namespace

engine::Path WriteTable(std::string_view table, std::string_view json, std::string_view url) {
    std::string& root = ConfigData::RawDataConfig::s_RootPath;
    if (root.empty()) {
        root = GameCore::GamePath::WritablePath();
    }
    if (root.empty()) {
        throw engine::Error("the test has no data folder for the table {0}", table);
    }
    const engine::Bytes content = ConfigData::PackTable(table, json);
    const engine::Path path = root + UrlOf(table, url) + ".data";
    engine::CreateFolder(path.parent_path());
    engine::ReplaceFile(path, content);
    return path;
}

engine::BundleEntry TableEntry(std::string_view table, std::string_view json, std::string_view url) {
    const engine::Bytes content = ConfigData::PackTable(table, json);
    const std::string path = engine::ToLower(UrlOf(table, url));
    // The first folder is dropped and the rest joined by dots: "Config/Npc/Boss" becomes
    // "config/npc/boss", then "npc.boss.bytes". Without a slash, find gives npos, npos + 1 wraps
    // to 0, and the whole path is kept.
    const std::string name = engine::ReplaceAll(path.substr(path.find('/') + 1), "/", ".");
    return {name + ".bytes", std::string(engine::AsText(content))};
}

}  // namespace support
