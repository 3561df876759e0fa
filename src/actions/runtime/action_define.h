#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "actions/runtime/action_shared_variables.h"
#include "actions/runtime/action_value.h"

namespace ActionSystem {

/// The names and types of the shared-variable keys. The texts are those of configuration rows: "#MOVETO"
/// for V_MOVETO.
class ActionDefine {
public:
    // The value types, as the keys and the files name them.
    static constexpr TypeIndex TypeInt32 = TypeIndex::eTypeInt32;
    static constexpr TypeIndex TypeBool = TypeIndex::eTypeBool;
    static constexpr TypeIndex TypeFloat = TypeIndex::eTypeFloat;
    static constexpr TypeIndex TypeString = TypeIndex::eTypeString;
    static constexpr TypeIndex TypeVector3 = TypeIndex::eTypeVector3;
    static constexpr TypeIndex TypeLong = TypeIndex::eTypeLong;
    static constexpr TypeIndex TypeInt32List = TypeIndex::eTypeInt32List;
    static constexpr TypeIndex TypeVector4 = TypeIndex::eTypeVector4;
    static constexpr TypeIndex TypeGameObject = TypeIndex::eTypeGameObject;

    /// Builds the tables afresh. The file loader calls it before it loads; a look-up before builds them too.
    static void Initialize();

    /// Raises KeyError for a text that names no key.
    static std::int32_t GetSharedVariablesIndex(std::string_view text);
    /// Empty for a number that is no key.
    static const std::string& GetSharedVariablesName(std::int32_t key);
    /// None for a number that is no key.
    static std::optional<TypeIndex> GetSharedVariablesType(std::int32_t key);
    /// Raises KeyError for a text that names no key.
    static std::optional<TypeIndex> GetSharedVariablesType(std::string_view text);
};

}  // namespace ActionSystem
