#pragma once

#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "core/loop/msg_dispatcher.h"
#include "engine/assets/trees/template.h"
#include "engine/canvas/rect_transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"

namespace CSGUI {

/// Defines the script functions that call members with bad arguments, counting into the globals `calls` and
/// `failures`, and keeping the slowest call in `slowest` (its name and seconds):
/// - `destroyed_node` and `destroyed_transform` are a node and its transform that were destroyed at once;
///   `samples` holds a value of each type that a repaired call gets, a live node among them.
/// - `args(...)` makes an argument list that keeps its trailing nils: `args(nil, nil)` passes two arguments.
/// - `call_each(name, f, lead, arguments)` calls `f` with the list `lead` (self, or nothing) followed by each
///   argument list and by each of its shorter prefixes, down to no argument, so that every arity a member
///   accepts is reached. Where a call is refused for an argument of the wrong type, that argument is replaced
///   by a value of the wanted type from `samples` and the call is made again, until the arguments pass; then
///   each number among them is replaced in turn by each of `extremes`, once for each sequence of argument
///   types that passed. A call made before with the same values is not repeated.
/// - `call_all(methods, objects, arguments)` does so for every named method of each object, with the object
///   as self.
/// Every call must end with a result or with a script error whose message is a text; anything else raises.
inline constexpr std::string_view kCallAllMethods = R"lua(
    calls, failures, slowest = 0, 0, {name = "", seconds = 0}
    destroyed_node = GameObject.New("Destroyed")
    destroyed_transform = destroyed_node.Transform
    destroyed_node:DestroyNow()
    local sample_node = GameObject.New("Sample")
    samples = {number = 1, boolean = true, string = "x", table = {}, ["function"] = function() end,
               GameObject = sample_node, Transform = sample_node.Transform}
    extremes = {0, -1, 2147483647, -2147483648, 0 / 0, 1e300}
    function args(...) return {n = select("#", ...), ...} end
    local function count_of(list) return list.n or table.maxn(list) end
    local function copy(values, count)
        local result = {}
        for i = 1, count do result[i] = values[i] end
        return result
    end
    -- The position and the type that a refused call asks for, if it was refused for a type.
    local function wanted_of(message)
        local index, wanted = tostring(message):match("bad argument #(%d+) to '[^']*' %((%S+) expected, got")
        return tonumber(index), wanted
    end
    function call_each(name, f, lead, arguments)
        assert(type(f) == "function", name)
        local first = count_of(lead)
        local seen = {}
        -- Makes the call unless it was made; answers whether it was made, and its outcome.
        local function attempt(values, count)
            local key = ""
            for i = first + 1, count do key = key .. "|" .. type(values[i]) .. ":" .. tostring(values[i]) end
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
            end
            return true, ok, message
        end
        local varied_forms = {}
        local function vary(values, count)
            local form = ""
            for i = first + 1, count do form = form .. "|" .. type(values[i]) end
            if varied_forms[form] then return end
            varied_forms[form] = true
            for position = first + 1, count do
                if type(values[position]) == "number" then
                    for _, extreme in ipairs(extremes) do
                        local varied = copy(values, count)
                        varied[position] = extreme
                        attempt(varied, count)
                    end
                end
            end
        end
        local function try(values, count)
            local made, ok, message = attempt(values, count)
            if not made then return end
            values = copy(values, count)
            for _ = first + 1, count do
                local index, wanted = wanted_of(message)
                if ok or not index then return vary(values, count) end
                if index <= first or index > count or samples[wanted] == nil then return end
                values[index] = samples[wanted]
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

/// A UI root with eleven layers over the whole screen, input, the mask manager and the popup templates.
class UiFixture : public support::ResourceFixture, public support::LuaSandbox {
protected:
    static constexpr int kLayers = 11;

    UiFixture() {
        std::string layers;
        std::string children;
        for (int i = 0; i < kLayers; ++i) {
            layers += (i ? ", " : "") + std::string("\"#layer") + std::to_string(i) + "\"";
            children += (i ? ", " : "") + std::string(R"({"name": "Layer)") + std::to_string(i) +
                        R"(", "id": "layer)" + std::to_string(i) +
                        R"(", "transform": {"type": "RectTransform", "anchor": "Fill"}})";
        }
        m_root = support::Instantiate(R"({"name": "GUI_ROOT", "components": [{"type": "Canvas"},
            {"type": "Raycaster"}, {"type": "EventSystem"}, {"type": "CSGUIMaskManager"},
            {"type": "CSGUIManager", "UICanvas": [)" +
                                      layers + R"(]}], "children": [)" + children + "]}");
        m_manager = m_root->GetComponent<CSGUIManager>();
    }

    engine::Node& Layer(int index) const {
        return m_manager->UICanvas.at(static_cast<std::size_t>(index))->GetNode();
    }

    /// Counts the deliveries of a bus event.
    int& Hear(GameCore::GlobalEventType type) {
        int& count = m_heard[static_cast<int>(type)];
        GameCore::MsgDispatcher::AddEventListener(type, [&count](const engine::Values&) { ++count; });
        return count;
    }

    static engine::Vector2 Anchored(const engine::Node& node) {
        return engine::RectTransform::Of(node)->AnchoredPosition();
    }

    engine::Handle<engine::Node> m_root;
    engine::Handle<CSGUIManager> m_manager;
    std::map<int, int> m_heard;
};

}  // namespace CSGUI
