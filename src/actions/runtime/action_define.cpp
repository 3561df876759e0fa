/*
 * Builds the tables that link a shared variable's number, its "#" text and its value type, all
 * taken from the enumerator names of ActionSharedVariables. Initialize fills one Tables object
 * that every look-up shares. A look-up that needs the tables reaches them through Built, which
 * runs Initialize first if they are not yet built.
 */
#include "actions/runtime/action_define.h"

#include <array>
#include <map>

#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace ActionSystem {
namespace {

constexpr int kKeyCount = static_cast<int>(ActionSharedVariables::MAX);

struct Tables {
    std::map<std::string, std::int32_t, std::less<>> sPropertyNameMap;
    std::array<std::string, kKeyCount> sPropertyNameLookup;
    std::array<std::optional<TypeIndex>, kKeyCount> sPropertyTypeMap;
    bool built = false;
};

Tables& Built() {
    Tables& tables = engine::Immortal<Tables>();
    if (!tables.built) {
        ActionDefine::Initialize();
    }
    return tables;
}

std::optional<TypeIndex> TypeOfLetter(char letter) {
    switch (letter) {
        case 'B':
            return ActionDefine::TypeBool;
        case 'F':
            return ActionDefine::TypeFloat;
        case 'G':
            return ActionDefine::TypeGameObject;
        case 'L':
            return ActionDefine::TypeLong;
        case 'M':
            return ActionDefine::TypeInt32List;
        case 'N':
            return ActionDefine::TypeInt32;
        case 'S':
            return ActionDefine::TypeString;
        case 'V':
            return ActionDefine::TypeVector3;
        default:
            return std::nullopt;
    }
}

bool IsKey(std::int32_t key) {
    return key >= 0 && key < kKeyCount;
}

}  // namespace

void ActionDefine::Initialize() {
    Tables& tables = engine::Immortal<Tables>();
    tables = Tables();
    for (const engine::Enumerator& enumerator : engine::Enumerators<ActionSharedVariables>()) {
        if (!IsKey(enumerator.value)) {
            continue;
        }
        const auto key = static_cast<std::size_t>(enumerator.value);
        // V_MOVETO gets TypeVector3 from its first letter and "#MOVETO" from substr(2), which
        // throws for a name shorter than two characters.
        tables.sPropertyTypeMap[key] = TypeOfLetter(enumerator.name.front());
        std::string text = "#" + enumerator.name.substr(2);
        // The map takes a copy, so this must come before the move below. If two keys gave the same
        // text, the map would keep the first number, though both numbers would lead to that text.
        tables.sPropertyNameMap.emplace(text, enumerator.value);
        tables.sPropertyNameLookup[key] = std::move(text);
    }
    // Set last, so that an exception in the loop leaves it false and the next look-up starts over.
    tables.built = true;
}

std::int32_t ActionDefine::GetSharedVariablesIndex(std::string_view text) {
    const Tables& tables = Built();
    const auto found = tables.sPropertyNameMap.find(text);
    if (found == tables.sPropertyNameMap.end()) {
        throw engine::KeyError("there is no shared variable \"{0}\"", text);
    }
    return found->second;
}

const std::string& ActionDefine::GetSharedVariablesName(std::int32_t key) {
    static const std::string kNone;
    return IsKey(key) ? Built().sPropertyNameLookup[static_cast<std::size_t>(key)] : kNone;
}

// None as well for a key in range that has no enumerator, or whose first letter TypeOfLetter does
// not know.
std::optional<TypeIndex> ActionDefine::GetSharedVariablesType(std::int32_t key) {
    return IsKey(key) ? Built().sPropertyTypeMap[static_cast<std::size_t>(key)] : std::nullopt;
}

std::optional<TypeIndex> ActionDefine::GetSharedVariablesType(std::string_view text) {
    return GetSharedVariablesType(GetSharedVariablesIndex(text));
}

}  // namespace ActionSystem
