#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ActionSystem {

/// What the scripts see as "ActionEvalInterface": the setters of the global variables, and the
/// registration of evaluation trees. A setter replaces what was stored under the key; a list setter stores
/// a copy of the script's array.
class ActionEvalInterface {
public:
    static void Set_GlobalVariable_int(std::int32_t key, std::int32_t value);
    static void Set_GlobalVariable_uint(std::int32_t key, std::uint32_t value);
    static void Set_GlobalVariable_long(std::int32_t key, std::int64_t value);
    static void Set_GlobalVariable_ulong(std::int32_t key, std::uint64_t value);
    static void Set_GlobalVariable_float(std::int32_t key, float value);
    static void Set_GlobalVariable_string(std::int32_t key, std::string value);
    static void Set_GlobalVariable_List_int(std::int32_t key, std::vector<std::int32_t> items);
    static void Set_GlobalVariable_List_uint(std::int32_t key, std::vector<std::uint32_t> items);
    static void Set_GlobalVariable_List_long(std::int32_t key, std::vector<std::int64_t> items);
    static void Set_GlobalVariable_List_ulong(std::int32_t key, std::vector<std::uint64_t> items);
    static void Set_GlobalVariable_List_float(std::int32_t key, std::vector<float> items);
    static void Set_GlobalVariable_List_string(std::int32_t key, std::vector<std::string> items);
    /// Raises engine::Error while there is no evaluation group (the entity manager brings it).
    static void Set_ActionEvalManager(const std::string& name, const std::string& treeName);
};

}  // namespace ActionSystem
