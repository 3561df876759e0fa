#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/lua/callback.h"
#include "engine/lua/state.h"
#include "support/engine/temp_folder.h"

// Script text that calls bound members with whatever a careless or hostile script might pass. Each call is
// made under pcall, so that only a crash, a hang or undefined behaviour can end it.

namespace support {

/// Defines the script functions that call members with bad arguments, counting into the globals `calls`,
/// `failures` and `refused` (the calls that the binding turned away before the member ran: a missing member,
/// a wrong object, an argument that does not convert), and keeping the slowest call in `slowest` (its name
/// and seconds):
/// - `destroyed_node` and `destroyed_transform` are a node and its transform that were destroyed at once;
///   `samples` holds a good value of each type that a refusal can ask for, by the name that it uses, a live
///   node among them; `destroyed` holds destroyed objects by class name.
/// - `extremes` are the numbers and `value_extremes` the other values (by type name: vectors, rotations,
///   colours, rectangles, texts, tables and callbacks) that stand in for a good value once a call passes:
///   NaN, infinities, huge, zero and zero-sized; texts that are formats or broken; tables that contain
///   themselves or have keys far out; callbacks that raise, yield or answer nonsense.
/// - `args(...)` makes an argument list that keeps its trailing nils: `args(nil, nil)` passes two arguments.
/// - `call_each(name, f, lead, arguments)` calls `f` with the list `lead` (self, or nothing) followed by each
///   argument list and by each of its shorter prefixes, down to no argument, so that every arity a member
///   accepts is reached. Where a call is refused for an argument of the wrong type, that argument is replaced
///   by a value of the wanted type from `samples` and the call is made again, until the arguments pass; then
///   each number, value and object among them is replaced in turn by the extremes of its type and by a
///   destroyed object of its class, and all the numbers at once by each extreme, once for each sequence of
///   argument types that passed. A call made before
///   with the same values is not repeated.
/// - `call_all(methods, objects, arguments)` does so for every named method of each object, with the object
///   as self.
/// Every call must end with a result or with a script error whose message is a text; anything else raises.
inline constexpr std::string_view kCallAllMethods = R"lua(
    calls, failures, refused, slowest = 0, 0, 0, {name = "", seconds = 0}
    destroyed_node = GameObject.New("Destroyed")
    destroyed_transform = destroyed_node.Transform
    destroyed_node:DestroyNow()
    local sample_node = GameObject.New("Sample")
    local fields = {Vector2 = {"x", "y"}, Vector3 = {"x", "y", "z"}, Vector4 = {"x", "y", "z", "w"},
                    Quaternion = {"x", "y", "z", "w"}, Color = {"r", "g", "b", "a"},
                    Rect = {"x", "y", "width", "height"}}
    -- A value of the type, with the scripts' own metatable where they define the type.
    local function value_of(kind, ...)
        local made = {}
        for i, field in ipairs(fields[kind]) do made[field] = select(i, ...) end
        local class = rawget(_G, kind)
        return type(class) == "table" and setmetatable(made, class) or made
    end
    local nan, inf = 0 / 0, 1 / 0
    samples = {number = 1, boolean = true, string = "x", table = {}, ["function"] = function() end,
               GameObject = sample_node, Transform = sample_node.Transform,
               Vector2 = value_of("Vector2", 1, 2), Vector3 = value_of("Vector3", 1, 2, 3),
               Vector4 = value_of("Vector4", 1, 2, 3, 4), Quaternion = value_of("Quaternion", 0, 0, 0, 1),
               Color = value_of("Color", 1, 0.5, 0, 1), Rect = value_of("Rect", 0, 0, 10, 10)}
    samples.Object, samples.Component = sample_node, sample_node.Transform
    if rawget(_G, "Int64") then samples.Int64, samples.UInt64 = Int64(1), UInt64(1) end
    destroyed = {GameObject = destroyed_node, Transform = destroyed_transform}
    extremes = {0, -1, 2147483647, -2147483648, nan, 1e300}
    value_extremes = {}
    for kind, names in pairs(fields) do
        local zero, huge, broken, endless = {}, {}, {}, {}
        for i = 1, #names do zero[i], huge[i], broken[i], endless[i] = 0, i % 2 == 0 and -1e30 or 1e30, nan, inf end
        endless[1] = -inf
        value_extremes[kind] = {value_of(kind, unpack(zero)), value_of(kind, unpack(huge)),
                                value_of(kind, unpack(broken)), value_of(kind, unpack(endless))}
    end
    value_extremes.Rect[#value_extremes.Rect + 1] = value_of("Rect", 0, 0, -1e30, -1)
    local itself = {1, 2}
    itself[3], itself.x = itself, itself
    value_extremes.string = {"", string.rep("%s{0}", 20000), "\255\254\0", "\240\159\152"}
    value_extremes.table = {itself, {[2^31] = 1, [-1] = 2, [0.5] = 3}, {1, nil, 3, n = 2^53}}
    value_extremes["function"] = {function() error("refused by the script") end, function() return 0 / 0, -1 end,
                                  function(...) return ... end, function() coroutine.yield() end}
    function args(...) return {n = select("#", ...), ...} end
    local function count_of(list) return list.n or table.maxn(list) end
    local function copy(values, count)
        local result = {}
        for i = 1, count do result[i] = values[i] end
        return result
    end
    local function describe(value)
        if type(value) == "string" and #value > 40 then return "text of " .. #value end
        return type(value) .. ":" .. tostring(value)
    end
    -- The position and the type that a refused call asks for, if it was refused for a type.
    local function wanted_of(message)
        local index, wanted = tostring(message):match("bad argument #(%d+) to '[^']*' %((%S+) expected, got")
        return tonumber(index), wanted
    end
    local function is_refusal(message)
        return message:find("^bad argument #") or message:find("^bad value in ") or message:find("^no form of '")
            or message:find("^the [%w_]+ has been destroyed$") or message:find("^%d+ arguments expected, got")
            or message:find("cannot be assigned$") or message:find("attempt to index") ~= nil
    end
    function call_each(name, f, lead, arguments)
        assert(type(f) == "function", name)
        local first = count_of(lead)
        local seen = {}
        -- Makes the call unless it was made; answers whether it was made, and its outcome.
        local function attempt(values, count)
            local key = ""
            for i = first + 1, count do key = key .. "|" .. describe(values[i]) end
            if seen[key] then return false end
            seen[key] = true
            calls = calls + 1
            local started = os.clock()
            local ok, message = pcall(f, unpack(values, 1, count))
            local seconds = os.clock() - started
            if seconds > slowest.seconds then slowest = {name = name .. "(" .. key .. ")", seconds = seconds} end
            if not ok then
                failures = failures + 1
                if type(message) ~= "string" or message == "" then
                    error(name .. "(" .. key .. ") failed without a message: " .. tostring(message))
                end
                if is_refusal(message) then refused = refused + 1 end
            end
            return true, ok, message
        end
        local varied_forms = {}
        -- kinds[i] is the type that the binding asked for at position i, where it asked.
        local function vary(values, kinds, count)
            local form = ""
            for i = first + 1, count do form = form .. "|" .. (kinds[i] or type(values[i])) end
            if varied_forms[form] then return end
            varied_forms[form] = true
            -- Every number at once, as well as each alone.
            for _, extreme in ipairs(extremes) do
                local varied, numbers = copy(values, count), 0
                for position = first + 1, count do
                    if (kinds[position] or type(values[position])) == "number" then
                        varied[position], numbers = extreme, numbers + 1
                    end
                end
                if numbers > 1 then attempt(varied, count) end
            end
            for position = first + 1, count do
                local kind = kinds[position] or type(values[position])
                local choices = kind == "number" and extremes or value_extremes[kind] or {destroyed[kind]}
                for _, choice in ipairs(choices) do
                    local varied = copy(values, count)
                    varied[position] = choice
                    attempt(varied, count)
                end
            end
        end
        local function try(values, count, kinds)
            local made, ok, message = attempt(values, count)
            if not made then return end
            values, kinds = copy(values, count), kinds or {}
            for _ = first + 1, count do
                local index, wanted = wanted_of(message)
                if ok or not index then return vary(values, kinds, count) end
                if index <= first or index > count or samples[wanted] == nil then return end
                values[index], kinds[index] = samples[wanted], wanted
                made, ok, message = attempt(values, count)
                if not made then return end
            end
        end
        for _, list in ipairs(arguments) do
            local full = copy(lead, first)
            for length = 0, count_of(list) do
                if length > 0 then full[first + length] = list[length] end
                try(full, first + length)
            end
        end
    end
    function call_all(methods, objects, arguments)
        for object_name, names in pairs(methods) do
            local object = assert(objects[object_name], object_name)
            for _, name in ipairs(names) do
                call_each(object_name .. ":" .. name, object[name], {object}, arguments)
            end
        end
    end)lua";

/// Run after kCallAllMethods. `note(owner, name, kind, parameters)` lists one member that the bindings list:
/// kind is "method", "static", "getter", "setter", "static getter" or "static setter", and parameters the
/// most that an overload names, the object included. Once all are noted, `attack(owner, name, kind,
/// parameters)` calls one with missing, nil, wrong-typed, extreme and destroyed values, alone, repeated and
/// learned from the refusals, on the class's own object, on a destroyed one and on a wrong one.
///
/// The class's own object is, in this order: one from `given` (by class name, filled by the test), one made
/// with `New`, one added to a node, its `Instance`, any object that the getters of the others, the static
/// getters or the static "Get…" functions without parameters lead to and that has the class's methods, or a
/// component of another class that has them.
/// `reached` holds the classes that have one, and `needed` those that have members of objects at all. Objects
/// found are samples for arguments of their class too; one that a member destroys is made again.
inline constexpr std::string_view kAttackMember = R"lua(
    reached, needed, given = {}, {}, given or {}
    -- Longer than any count of 16-bit units.
    local long = string.rep("long text ", 10000)
    local holder = GameObject.New("hostile holder")
    local dead = GameObject.New("dead")
    local dead_component = dead:AddComponent("Camera")
    dead:DestroyNow()
    local values = {0, -1, 1, 2^31 - 1, 2^31, -2^31 - 1, 2^53, 1e6, 0/0, 1/0, -1/0, 1e300, "", "x", "%s{0}{1:N0}",
                    "../../x", "\240\159\152\128", "\255\192 broken", "a\0b", long, {},
                    {x = 0/0, y = 1/0, z = -1/0, w = 0/0}, {1, 2, 3}, dead, dead_component, holder, true, print,
                    Int64(-1), UInt64(0), coroutine.create(print)}
    extremes = {0, -1, 1, 0.5, -0.5, 65536, 2^31 - 1, -2^31, 2^31, 2^32, 2^53, 2^63, -2^63, 0/0, 1/0, -1/0, 1e30,
                -1e30, 1e300}

    local function lists(count)
        local result = {args(), args(nil, nil, nil, nil, nil, nil, nil, nil)}
        for _, value in ipairs(values) do
            local same = {n = count}
            for i = 1, count do same[i] = value end
            result[#result + 1] = same
        end
        return result
    end
    local members, methods_of, getters_of = {}, {}, {}
    function note(owner, name, kind, parameters)
        members[#members + 1] = {owner = owner, name = name, kind = kind, parameters = parameters}
        if not kind:find("^static") then
            needed[owner] = true
            methods_of[owner], getters_of[owner] = methods_of[owner] or {}, getters_of[owner] or {}
            local into = kind == "method" and methods_of[owner] or kind == "getter" and getters_of[owner] or {}
            into[#into + 1] = name
        end
    end

    local own, gone, found = {}, {}, {}
    local function keep(object)
        if type(object) == "userdata" and IsAlive(object) then
            local name = TypeName(object)
            found[name] = found[name] or object
        end
    end
    -- Whether the object is of the class: it has the class's own methods, or, for a class that has none, gives
    -- something for each of the class's getters.
    local function serves(object, owner)
        if TypeName(object) == owner then return true end
        local by = #methods_of[owner] > 0 and methods_of[owner] or getters_of[owner]
        for _, name in ipairs(by) do
            local ok, got = pcall(function() return object[name] end)
            if ok and (got == nil or by == methods_of[owner] and not rawequal(got, _G[owner][name])) then
                return false
            end
        end
        return #by > 0
    end
    local function make(owner)
        local class = _G[owner]
        if given[owner] then return given[owner] end
        for _, arguments in ipairs({{}, {"hostile"}}) do
            local ok, made = pcall(function() return class.New(unpack(arguments)) end)
            if ok and made ~= nil then return made end
        end
        local ok, made = pcall(function() return holder:AddComponent(owner) end)
        if ok and made ~= nil then
            local node = GameObject.New("doomed")
            local lost
            ok, lost = pcall(function() return node:AddComponent(owner) end)
            node:DestroyNow()
            if ok and lost ~= nil then gone[owner] = lost end
            return made
        end
        ok, made = pcall(function() return class.Instance end)
        if ok and made ~= nil then return made end
    end
    -- Finds the objects of every class: those made directly first, then those that getters lead to.
    local function find_objects()
        for owner in pairs(needed) do
            own[owner] = make(owner)
            keep(own[owner])
        end
        for _, member in ipairs(members) do
            if member.kind == "static getter" then
                local ok, result = pcall(function() return _G[member.owner][member.name] end)
                if ok then keep(result) end
            elseif member.kind == "static" and member.parameters == 0 and member.name:find("^Get") then
                local ok, result = pcall(_G[member.owner][member.name])
                if ok then keep(result) end
            end
        end
        for _ = 1, 2 do
            for _, member in ipairs(members) do
                local object = own[member.owner]
                if member.kind == "getter" and object then
                    local ok, result = pcall(function() return object[member.name] end)
                    if ok then keep(result) end
                end
            end
            for owner in pairs(needed) do
                if not own[owner] then
                    for _, object in pairs(found) do
                        if serves(object, owner) then own[owner] = object break end
                    end
                end
            end
        end
        -- A class whose objects are all of classes derived from it: try each class as a component.
        local missing = false
        for owner in pairs(needed) do missing = missing or not own[owner] end
        if missing then
            local node, tried = GameObject.New("hostile derived"), {}
            for _, member in ipairs(members) do
                if not tried[member.owner] and not needed[member.owner] then
                    tried[member.owner] = true
                    local ok, made = pcall(function() return node:AddComponent(member.owner) end)
                    if ok and made ~= nil then
                        for owner in pairs(needed) do
                            if not own[owner] and serves(made, owner) then own[owner] = made end
                        end
                    end
                end
            end
            -- A base is often named after the class that derives from it, which need not be bound.
            for owner in pairs(needed) do
                if not own[owner] and owner:find("Base$") then
                    local ok, made = pcall(function() return node:AddComponent((owner:gsub("Base$", ""))) end)
                    if ok and made ~= nil and serves(made, owner) then own[owner] = made end
                end
            end
        end
        for owner in pairs(needed) do
            if own[owner] then
                reached[owner] = true
                if samples[owner] == nil then samples[owner] = own[owner] end
            end
            if gone[owner] and destroyed[owner] == nil then destroyed[owner] = gone[owner] end
        end
    end

    -- A member may have destroyed the class's object, or the sample of its class: they are made again.
    local function renew(owner)
        local object = own[owner]
        if type(object) == "userdata" and not IsAlive(object) then
            own[owner] = make(owner)
            if rawequal(samples[owner], object) then samples[owner] = own[owner] end
        end
    end
    local attacked = 0
    function attack(owner, name, kind, parameters)
        if not next(own) then find_objects() end
        renew(owner)
        attacked = attacked + 1
        if attacked % 50 == 0 then
            for class_name, sample in pairs(samples) do
                if type(sample) == "userdata" and not IsAlive(sample) and own[class_name] then
                    renew(class_name)
                    samples[class_name] = own[class_name]
                end
            end
        end
        local class = _G[owner]
        local label = owner .. "." .. name
        if kind == "static" then
            call_each(label, class[name], {}, lists(parameters))
        elseif kind == "static getter" then
            call_each(label, function() return class[name] end, {}, {{}})
        elseif kind == "static setter" then
            call_each(label, function(value) class[name] = value end, {}, lists(1))
        else
            local selves = {own[owner] or false, gone[owner] or false, dead_component, "x"}
            for position, self in ipairs(selves) do
                -- Only the live object is worth the whole sweep: the others are turned away at once.
                local arguments = position == 1 and lists(math.max(parameters - 1, 1)) or {args(nil, nil)}
                if self ~= false then
                    if kind == "method" then
                        call_each(label, class[name], {self}, arguments)
                    elseif kind == "getter" then
                        call_each(label, function(object) return object[name] end, {self}, {{}})
                    else
                        call_each(label, function(object, value) object[name] = value end, {self},
                                  position == 1 and lists(1) or {{0}})
                    end
                end
            end
        end
    end)lua";

/// The kind of a bound member as `note` and `attack` name it.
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

/// What a sweep of every bound member did.
struct HostileSweep {
    int members = 0;
    /// Classes whose objects have members, and those of them that had an object of their own.
    int classes = 0;
    int reached = 0;
    int calls = 0;
    int failures = 0;
    /// Calls that the binding turned away before the member ran.
    int refused = 0;
    double slowest_seconds = 0;
    std::string slowest;
    /// The classes without an object, by name.
    std::string unreached;
};

inline std::ostream& operator<<(std::ostream& out, const HostileSweep& sweep) {
    return out << sweep.reached << " of " << sweep.classes << " classes with an object of their own, "
               << sweep.members << " members, " << sweep.calls << " calls, " << sweep.calls - sweep.refused
               << " past the checks of the binding, " << sweep.failures << " script errors; the slowest took "
               << sweep.slowest_seconds << " s: " << sweep.slowest
               << "; without an object: " << sweep.unreached;
}

/// The working folder for as long as it lives: a fresh one three levels below a folder of its own, since
/// members that make folders or files where a script says take relative paths such as "../../x" from the
/// working folder.
class SweepFolder {
public:
    SweepFolder() : m_before(std::filesystem::current_path()) {
        const engine::Path inside = m_folder / "a" / "b" / "c";
        std::filesystem::create_directories(inside);
        std::filesystem::current_path(inside);
    }
    ~SweepFolder() { std::filesystem::current_path(m_before); }
    SweepFolder(const SweepFolder&) = delete;
    SweepFolder& operator=(const SweepFolder&) = delete;

private:
    std::filesystem::path m_before;
    TempFolder m_folder;
};

/// Attacks every member that the state's bindings list. `given` runs first: it may fill the table `given`
/// with objects by class name. Raises when a call leaves the stack uneven.
inline HostileSweep AttackEveryMember(engine::lua::State& lua, std::string_view given = {}) {
    const SweepFolder folder;
    lua.Run(kCallAllMethods);
    lua.Run(given);
    lua.Run(kAttackMember);
    const std::vector<engine::lua::BoundMember> members = lua.BoundMembers();
    const engine::lua::Function note = lua.GetFunction("note");
    const engine::lua::Function attack = lua.GetFunction("attack");
    for (const engine::lua::BoundMember& member : members) {
        note.Call(member.owner, member.name, NameOf(member.kind), member.parameter_count);
    }
    for (const engine::lua::BoundMember& member : members) {
        attack.Call(member.owner, member.name, NameOf(member.kind), member.parameter_count);
        if (lua.StackHeight() != 0) {
            throw std::logic_error(member.owner + "." + member.name + " left the stack uneven");
        }
    }
    const auto count = [&lua](std::string_view expression) {
        return lua
            .Load("local n = 0 for _ in pairs(" + std::string(expression) + ") do n = n + 1 end return n")
            .Call<int>();
    };
    const auto number = [&lua](std::string_view name) {
        return lua.Load("return " + std::string(name)).Call<int>();
    };
    return {static_cast<int>(members.size()),
            count("needed"),
            count("reached"),
            number("calls"),
            number("failures"),
            number("refused"),
            lua.Load("return slowest.seconds").Call<double>(),
            lua.Load("return slowest.name").Call<std::string>(),
            lua.Load("local names = {} for name in pairs(needed) do if not reached[name] then names[#names + "
                     "1] = name "
                     "end end table.sort(names) return table.concat(names, ', ')")
                .Call<std::string>()};
}

}  // namespace support
