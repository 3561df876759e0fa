/*
 * Compiles a Lua chunk whose four functions the runtime keeps for reading and writing members. Two
 * do a plain indexed read and write, and two build the metatables for objects and for classes.
 * Native code supplies the tables of methods, getters and setters, and the metatables choose
 * between them in Lua.
 */
#include "engine/lua/runtime.h"

namespace engine::lua {
namespace {

// Member look-up is written in Lua, where it costs no call into native code and can be compiled.
// Scripts may replace any global, so what is needed later is kept in locals.
constexpr std::string_view kPrelude = R"lua(
local error, rawget, rawset, tostring, type = error, rawget, rawset, tostring, type

local function get_index(container, key)
    return container[key]
end

local function set_index(container, key, value)
    container[key] = value
end

local function refuse_write(class_name, key)
    error("'" .. class_name .. "." .. tostring(key) .. "' cannot be assigned", 3)
end

local function make_object_metatable(class_name, methods, getters, setters)
    local get_item, set_item, length = methods.__getitem, methods.__setitem, methods.__len
    return {
        __metatable = false,
        __len = length and function(object)
            return length(object)
        end,
        __index = function(object, key)
            local method = methods[key]
            if method then
                return method
            end
            local getter = getters[key]
            if getter then
                return (getter(object))
            elseif get_item and type(key) == "number" then
                return (get_item(object, key))
            end
        end,
        __newindex = function(object, key, value)
            local setter = setters[key]
            if setter then
                setter(object, value)
            elseif set_item and type(key) == "number" then
                set_item(object, key, value)
            else
                refuse_write(class_name, key)
            end
        end,
    }
end

local function make_class_metatable(class_name, getters, setters)
    return {
        __index = function(_, key)
            local getter = getters[key]
            if getter then
                return (getter())
            end
        end,
        __newindex = function(class, key, value)
            local setter = setters[key]
            if setter then
                setter(value)
            elseif getters[key] then
                refuse_write(class_name, key)
            else
                rawset(class, key, value)
            end
        end,
        __call = function(class, ...)
            local construct = rawget(class, "New")
            if not construct then
                error("'" .. class_name .. "' has no constructor", 2)
            end
            return construct(...)
        end,
    }
end

return get_index, set_index, make_object_metatable, make_class_metatable
)lua";

}  // namespace

// An object's key is looked up among the methods first, then the getters, and a number goes to
// __getitem last. Getter calls stand in parentheses, which cuts them to one result. A refused
// write raises at level 3, past refuse_write and __newindex, so the message points at the script's
// own line.
void RunPrelude(State& state, Runtime& runtime) {
    PendingCall call(state.Load(kPrelude, "binding"));
    // The count and the indices below follow the order of the chunk's final `return`; change them
    // together.
    call.Run(4);
    runtime.get_index = call.Result<Function>(0);
    runtime.set_index = call.Result<Function>(1);
    runtime.make_object_metatable = call.Result<Function>(2);
    // A class differs from an object in that an unknown key may be assigned: rawset stores it in
    // the class table without entering __newindex again. A property with only a getter still
    // refuses the write.
    runtime.make_class_metatable = call.Result<Function>(3);
}

}  // namespace engine::lua
