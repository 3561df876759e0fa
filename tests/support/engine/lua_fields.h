#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine/lua_fixture.h"
#include "support/engine/lua_values.h"

namespace support {

/// One field that a script sets on the global `subject` to the global `value`.
struct FieldCase {
    std::string name;
    /// Gives the global `value` its value.
    std::function<void(LuaSandbox&)> give;
    /// Whether native code holds the value.
    std::function<bool()> holds;
    /// What a script reads back; empty for `subject.NAME == value`, value types such as vectors, which
    /// cross as tables, compared by their fields.
    std::string read_back;
};

/// A field of `object` that scripts set to `value`, which must differ from what it holds now.
template <class Object, class Owner, class T>
FieldCase Field(std::string name, Object& object, T Owner::* member, std::type_identity_t<T> value) {
    Owner& owner = object;
    return {std::move(name),
            [value](LuaSandbox& lua) { lua.SetGlobal("value", value); },
            [&owner, member, value] { return owner.*member == value; },
            {}};
}

/// A list field, which a script sets from a table and reads back item by item.
template <class Object, class Owner, class Item>
FieldCase ListField(std::string name, Object& object, std::vector<Item> Owner::* member,
                    std::vector<Item> items) {
    Owner& owner = object;
    std::string read_back = "#subject." + name + " == #value";
    for (std::size_t i = 1; i <= items.size(); ++i) {
        read_back +=
            " and subject." + name + "[" + std::to_string(i) + "] == value[" + std::to_string(i) + "]";
    }
    return {std::move(name), [items](LuaSandbox& lua) { lua.SetGlobal("value", items); },
            [&owner, member, items] { return owner.*member == items; }, std::move(read_back)};
}

/// Each case: native code holds its value only once the script has set it, and the script reads it back.
inline void ExpectFieldsSetFromLua(LuaSandbox& lua, std::span<const FieldCase> cases) {
    lua.RunLua(kShowValues);
    for (const FieldCase& field : cases) {
        const std::string path = "subject." + field.name;
        EXPECT_FALSE(field.holds()) << field.name << " holds the value already";
        field.give(lua);
        lua.RunLua(path + " = value");
        EXPECT_TRUE(field.holds()) << field.name;
        EXPECT_TRUE(lua.Eval<bool>(field.read_back.empty()
                                       ? "(type(value) == 'table' and ShowValues(" + path +
                                             ") == ShowValues(value)) or " + path + " == value"
                                       : field.read_back))
            << field.name;
    }
}

}  // namespace support
