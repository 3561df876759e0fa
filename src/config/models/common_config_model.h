#pragma once

#include <string>
#include <unordered_map>

#include "config/rows/combat/buff_rows.h"
#include "config/rows/common_rows.h"
#include "config/rows/item_rows.h"
#include "config/rows/looks/shader_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "engine/base/delegate.h"

namespace SceneMap {
class PathInfomation;
}

namespace ConfigData {

/// The rows that many systems share. Every look-up answers null for none, and its row lasts for good.
class CommonConfigModel {
public:
    /// The outfit rows of an item, and of money, that has none of its own.
    static constexpr int DefaultDropItem = -256;
    static constexpr int DefaultDropMoney = -255;

    using Paths = std::unordered_map<int, engine::Shared<SceneMap::PathInfomation>>;
    using PathReader = engine::Delegate<Paths(const std::string& root, const std::string& file_name)>;

    /// The format of object paths belongs to the scene code, which installs its reader. Without a reader
    /// there are no paths. A new reader reads them anew at their next use.
    static void SetPathReader(PathReader reader);
    static const PathReader& InstalledPathReader();

    /// Row 0 of the common settings. While that is missing, each call reads the file again.
    static commonconfig* GetConfig();
    static shaderconfig* GetShader(const std::string& name);
    static engine::Shared<SceneMap::PathInfomation> GetPath(int id);
    static entityscriptoptions* GetEntityscriptoptions(int entity_type);
    static entity_attr_desc* GetEntity_attr_desc(int attribute);

    static const RawDataIntDictionary<itemlookup>& Itemlookup();
    static itemlookup* GetItemLookup(int item_id);
    /// Takes the id of an item, or else of an outfit.
    static dropobject_outfit_config* GetDropOutfitConfig(int id);
    static dropobject_outfit_config* GetDropMoneyOutfitConfig(int id);

    /// Loads every table now.
    static void InitConfig();
};

}  // namespace ConfigData
