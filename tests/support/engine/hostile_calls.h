#pragma once

#include <string_view>

#include "engine/lua/state.h"

// Script text that calls bound members with whatever a careless or hostile script might pass. Run it in a
// state that has the bindings; each call is made under pcall, so that only a crash can end it.

namespace support {

/// Defines `attack(owner, name, kind, parameters)` for one member that the bindings list: kind is "method",
/// "static", "getter", "setter", "static getter" or "static setter", and parameters the most that an
/// overload names, the object included. It passes missing, nil, wrong-typed, extreme and destroyed values,
/// alone, repeated and mixed, to the class's own object (made with `New`, added to a node, or its
/// `Instance`), to a destroyed one and to a wrong one, and counts into `calls` and `failures`. `reached`
/// holds the classes whose own object was found.
inline constexpr std::string_view kAttackMember = R"(
    calls, failures, reached = 0, 0, {}
    local long = string.rep("long text ", 100000)
    local holder = GameObject.New("hostile holder")
    local dead = GameObject.New("dead")
    local dead_component = dead:AddComponent("Camera")
    dead:DestroyNow()
    local values = {0, -1, 1, 2^31 - 1, 2^31, -2^31 - 1, 2^53, 1e6, 0/0, 1/0, -1/0, 1e300, "", "x", "%s{0}{1:N0}", "../../x",
                    long, {}, {x = 0/0, y = 1/0, z = -1/0, w = 0/0}, {1, 2, 3}, dead, dead_component, holder,
                    true, print, Int64(-1), UInt64(0), coroutine.create(print)}
    local partners = {0, -1, 2^31, 0/0, "", "x", long, {}, dead, print}

    local function lists(count)
        local result = {{}, {nil}}
        local gaps = {}
        for i = 1, count + 1 do result[#result + 1] = {unpack(gaps, 1, i)} end
        for _, value in ipairs(values) do
            local same = {}
            for i = 1, math.max(count, 1) do same[i] = value end
            result[#result + 1] = same
            if count >= 2 then
                for _, partner in ipairs(partners) do
                    local mixed = {value}
                    for i = 2, count do mixed[i] = partner end
                    result[#result + 1] = mixed
                end
                local last = {}
                for i = 1, count - 1 do last[i] = 0 end
                last[count] = value
                result[#result + 1] = last
            end
        end
        return result
    end

    -- The class's own object, and one of it that is destroyed, where they can be had.
    local function objects_of(owner)
        local class = _G[owner]
        local own, gone
        local ok, made = pcall(function() return class.New() end)
        if ok and made ~= nil then own = made end
        if not own then
            ok, made = pcall(function() return holder:AddComponent(owner) end)
            if ok and made ~= nil then
                own = made
                local node = GameObject.New("doomed")
                ok, gone = pcall(function() return node:AddComponent(owner) end)
                node:DestroyNow()
                if not ok then gone = nil end
            end
        end
        if not own then
            ok, made = pcall(function() return class.Instance end)
            if ok and made ~= nil then own = made end
        end
        return own, gone
    end

    local function try(f, ...)
        calls = calls + 1
        if not pcall(f, ...) then failures = failures + 1 end
    end

    function attack(owner, name, kind, parameters)
        local class = _G[owner]
        if kind == "static" then
            for _, list in ipairs(lists(parameters)) do try(class[name], unpack(list, 1, 8)) end
        elseif kind == "static getter" then
            try(function() return class[name] end)
        elseif kind == "static setter" then
            for _, value in ipairs(values) do try(function() class[name] = value end) end
        else
            local own, gone = objects_of(owner)
            if own then reached[owner] = true end
            local selves = {own or false, gone or false, dead_component, "x"}
            for _, self in ipairs(selves) do
                if self ~= false then
                    if kind == "method" then
                        for _, list in ipairs(lists(parameters - 1)) do
                            try(class[name], self, unpack(list, 1, 8))
                        end
                    elseif kind == "getter" then
                        try(function() return self[name] end)
                    else
                        for _, value in ipairs(values) do try(function() self[name] = value end) end
                    end
                end
            end
        end
    end)";

/// The kind of a bound member as `attack` names it.
inline const char* NameOf(engine::lua::BoundMember::Kind kind) {
    using enum engine::lua::BoundMember::Kind;
    switch (kind) {
        case Method:
            return "method";
        case Getter:
            return "getter";
        case Setter:
            return "setter";
        case Static:
            return "static";
        case StaticGetter:
            return "static getter";
        case StaticSetter:
            return "static setter";
    }
    return "method";
}

}  // namespace support
