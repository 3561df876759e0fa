#pragma once

#include "config/rows/common_rows.h"
#include "config/table/raw_data_dictionary.h"

namespace ConfigData {

/// The table that Language answers from.
const RawDataDictionary<std::string, lang>& langData();

}  // namespace ConfigData
