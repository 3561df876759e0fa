/*
 * Installs a lookup into the language table as Language's source of text. This happens during
 * static initialisation, so no start-up code has to call it.
 */
#include "config/models/language_table.h"

#include "core/text/language.h"
#include "engine/base/immortal.h"

namespace ConfigData {
namespace {

engine::OptionalText LookUpText(const std::string& key) {
    const lang* row = langData().Get(key);
    // A missing key gives no text, which differs from a row whose text is empty.
    return row ? engine::OptionalText(row->cs_string) : std::nullopt;
}

[[maybe_unused]] const bool kInstalled = [] {
    GameCore::Language::SetLookup(&LookUpText);
    return true;
}();

}  // namespace

const RawDataDictionary<std::string, lang>& langData() {
    return engine::Immortal<RawDataDictionary<std::string, lang>>();
}

}  // namespace ConfigData
