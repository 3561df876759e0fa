/*
 * Holds the installed look-up and a switch that Init turns on and Unload turns off. Get asks the
 * look-up only while the switch is on.
 */
#include "core/text/language.h"

#include "engine/base/immortal.h"

namespace GameCore {
namespace {

struct LanguageState {
    Language::Lookup lookup;
    bool initialised = false;
};

LanguageState& State() {
    return engine::Immortal<LanguageState>();
}

}  // namespace

void Language::SetLookup(Lookup lookup) {
    State().lookup = std::move(lookup);
}

const Language::Lookup& Language::InstalledLookup() {
    return State().lookup;
}

void Language::Unload() {
    State().initialised = false;
}

void Language::Init() {
    // Must come before the call of Get, which would otherwise return the key without a look-up.
    State().initialised = true;
    // The first look-up loads the table.
    Get("chat_send_lvl_error");
}

std::string Language::Get(std::string_view key) {
    std::string text(key);
    if (!State().initialised || !State().lookup) {
        return text;
    }
    return State().lookup(text).value_or(text);
}

}  // namespace GameCore
