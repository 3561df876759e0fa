/*
 * Shares one table of item qualities and builds item icon names, such as icon_item_7 for id 7,
 * without checking that the item exists.
 */
#pragma once

#include <string>

#include "config/rows/item_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "engine/base/immortal.h"

namespace ConfigData {

class ItemsModel {
public:
    /// Made on first use.
    static const RawDataIntDictionary<qualityconfig>& qualityConfig() {
        return engine::Immortal<RawDataIntDictionary<qualityconfig>>();
    }

    static std::string GetItemIconName(int id) { return engine::Format("icon_item_{0}", id); }
};

}  // namespace ConfigData
