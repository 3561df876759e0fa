#pragma once

#include <string_view>

namespace support {

/// Defines the script function ShowValues(...), which answers one text for all its arguments: their number,
/// then each value with its kind, tables by their sorted keys. Values that a script could tell apart give
/// different texts.
inline constexpr std::string_view kShowValues = R"(
function ShowValues(...)
    local function show(value)
        if type(value) == "table" then
            local keys = {}
            for key in pairs(value) do keys[#keys + 1] = key end
            table.sort(keys, function(a, b)
                if type(a) ~= type(b) then return type(a) < type(b) end
                return a < b
            end)
            local parts = {}
            for _, key in ipairs(keys) do parts[#parts + 1] = show(key) .. "=" .. show(value[key]) end
            return "{" .. table.concat(parts, ",") .. "}"
        elseif type(value) == "number" then
            return string.format("%.17g", value)
        elseif type(value) == "string" then
            return string.format("%q", value)
        end
        return type(value) .. ":" .. tostring(value)
    end
    local shown = {select('#', ...)}
    for i = 1, select('#', ...) do shown[#shown + 1] = show((select(i, ...))) end
    return table.concat(shown, " ")
end)";

}  // namespace support
