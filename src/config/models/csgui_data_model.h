/*
 * Finds the icon for an emoticon's code in a table the singleton owns; a code without a row gives
 * nullopt, which callers can tell from an empty icon text.
 */
#pragma once

#include <string>

#include "config/rows/hud_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"
#include "engine/base/text/text.h"

namespace ConfigData {

class CSGUIDataModel : public GameCore::Singleton<CSGUIDataModel> {
public:
    /// The icon of an emoticon's code.
    engine::OptionalText GetEmot(const std::string& code) const {
        const emot_config* row = m_emoticons.Get(code);
        return row ? engine::OptionalText(row->icon) : std::nullopt;
    }

private:
    RawDataDictionary<std::string, emot_config> m_emoticons;
};

}  // namespace ConfigData
