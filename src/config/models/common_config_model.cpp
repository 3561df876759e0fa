/*
 * Serves shared configuration rows from tables that are made on first use and never destroyed.
 * Most look-ups go through one set of tables, while shaders and object paths have storage of their
 * own. The common settings are special: unloading the raw data sets their table aside, and the
 * next GetConfig reads a new one.
 */
#include "config/models/common_config_model.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/io/game_path.h"
#include "engine/base/immortal.h"

namespace ConfigData {
namespace {

// Lets the unload handler learn whether the tables exist without calling Tables(), which would
// make them.
constinit bool g_tables_made = false;

/// Made on first use, by when the data source has been chosen.
struct CommonTables {
    CommonTables() { g_tables_made = true; }

    RawDataIntDictionary<entityscriptoptions> script_options;
    RawDataIntDictionary<dropobject_outfit_config> drop_outfits;
    RawDataIntDictionary<itemlookup> items;
    RawDataIntDictionary<entity_attr_desc> attribute_descriptions;

    std::optional<RawDataIntDictionary<commonconfig>> settings;
    commonconfig* settings_row = nullptr;
    std::vector<RawDataIntDictionary<commonconfig>> earlier_settings;
};

/// Apart from the tables, because the reader may be installed long before those can be made.
struct ObjectPaths {
    CommonConfigModel::PathReader reader;
    // Unset means not read yet. An empty map counts as read, so a file without paths is not read
    // at each call.
    std::optional<CommonConfigModel::Paths> by_id;
};

CommonTables& Tables() {
    return engine::Immortal<CommonTables>();
}

/// The settings are read again after the tables have been unloaded. The rows read before keep their
/// addresses, since the table that holds them is kept. Heard from the start, as the tables last as long.
[[maybe_unused]] const bool kForgetsOnUnload = [] {
    RawDataConfig::Unloaded().Add([] {
        if (!g_tables_made) {
            return;
        }
        CommonTables& tables = Tables();
        if (tables.settings) {
            // The exchange leaves the optional empty; a plain move would leave it holding a
            // moved-from table.
            tables.earlier_settings.push_back(*std::exchange(tables.settings, std::nullopt));
        }
        // GetConfig tests this pointer, not the table, so clearing it is what brings on the new
        // read.
        tables.settings_row = nullptr;
    });
    return true;
}();

}  // namespace

void CommonConfigModel::SetPathReader(PathReader reader) {
    auto& paths = engine::Immortal<ObjectPaths>();
    paths.reader = std::move(reader);
    // Drops the paths the former reader produced, so that GetPath asks the new one.
    paths.by_id.reset();
}

const CommonConfigModel::PathReader& CommonConfigModel::InstalledPathReader() {
    return engine::Immortal<ObjectPaths>().reader;
}

commonconfig* CommonConfigModel::GetConfig() {
    CommonTables& tables = Tables();
    if (!tables.settings_row) {
        // This replaces a table only when its row 0 was missing, so no pointer handed out from
        // here is lost with it.
        tables.settings_row = tables.settings.emplace().Get(0);
    }
    return tables.settings_row;
}

shaderconfig* CommonConfigModel::GetShader(const std::string& name) {
    return engine::Immortal<RawDataDictionary<std::string, shaderconfig>>().Get(name);
}

engine::Shared<SceneMap::PathInfomation> CommonConfigModel::GetPath(int id) {
    auto& paths = engine::Immortal<ObjectPaths>();
    // Returning before by_id is filled lets a reader installed later still take effect.
    if (!paths.reader) {
        return nullptr;
    }
    if (!paths.by_id) {
        paths.by_id = paths.reader(GameCore::GamePath::WritablePath(), "config/setting/objpath.bytes");
    }
    const auto path = paths.by_id->find(id);
    return path == paths.by_id->end() ? nullptr : path->second;
}

entityscriptoptions* CommonConfigModel::GetEntityscriptoptions(int entity_type) {
    return Tables().script_options.Get(entity_type);
}

entity_attr_desc* CommonConfigModel::GetEntity_attr_desc(int attribute) {
    return Tables().attribute_descriptions.Get(attribute);
}

const RawDataIntDictionary<itemlookup>& CommonConfigModel::Itemlookup() {
    return Tables().items;
}

itemlookup* CommonConfigModel::GetItemLookup(int item_id) {
    return Itemlookup().Get(item_id);
}

dropobject_outfit_config* CommonConfigModel::GetDropOutfitConfig(int id) {
    const itemlookup* item = GetItemLookup(id);
    // An item 500 whose dropOutfit is 12 looks up outfit 12. If no item 500 exists, 500 itself is
    // taken as the outfit id. DefaultDropItem names the row to fall back on.
    return Tables().drop_outfits.GetOr(item ? item->dropOutfit : id, DefaultDropItem);
}

dropobject_outfit_config* CommonConfigModel::GetDropMoneyOutfitConfig(int id) {
    return Tables().drop_outfits.GetOr(id, DefaultDropMoney);
}

// The results are dropped, as the look-ups are made only to get the tables loaded.
// GetDropOutfitConfig consults both the item and the outfit table, so items need no call of their
// own.
void CommonConfigModel::InitConfig() {
    GetConfig();
    GetDropOutfitConfig(0);
    GetShader("");
    GetPath(0);
    GetEntityscriptoptions(0);
    GetEntity_attr_desc(0);
}

}  // namespace ConfigData
