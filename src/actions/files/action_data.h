#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actions/runtime/action_value.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace ActionSystem {

class ActionFileReader;

/// One node record of an action file: its kind, its parameters by type, its variable slots and its
/// children. Records live as long as their file; the nodes built from one share its slots and local values.
struct ActionData {
    /// Reads one node record and its children.
    void ReadAction(ActionFileReader& reader);
    /// Reads one parameter and files it under its type. A code that no parameter may have is logged and
    /// skipped; one whose length is unknown raises, since the rest of the file cannot be read.
    void ReadData(ActionFileReader& reader);
    /// A default or local value. A code that no value may have is logged and reads as the int 0; one whose
    /// length is unknown raises.
    static ActionValue ReadValue(ActionFileReader& reader);

    /// Every node built from the record reads its parameters from the first.
    void BeginRead();

    // The next parameter of each type. Past the last of its type a node gets the fallback and a warning.
    std::int32_t ReadInt32(std::int32_t fallback = 0);
    bool ReadBool(bool fallback = false);
    float ReadFloat(float fallback = 0);
    /// Lasts as long as the record; empty past the last.
    const std::string& ReadString();
    engine::Vector3 ReadVector3(engine::Vector3 fallback = {});
    std::int64_t ReadLong(std::int64_t fallback = 0);
    engine::Vector4 ReadVector4(engine::Vector4 fallback = {});
    /// The next vector4 as red, green, blue and alpha.
    engine::Color ReadColor(engine::Color fallback = {});

    std::uint16_t typeid_ = 0;
    /// For each slot a shared-variable key, or a negative number for a slot local to the node.
    std::vector<std::int32_t> sharedVariables;
    /// Written by the nodes: every tree built from the file sees what one of them wrote.
    LocalValues nonSharedVariables;
    std::vector<ActionData> children;

    std::vector<std::int32_t> int32data;
    std::vector<bool> booldata;
    std::vector<float> floatdata;
    std::vector<std::string> stringdata;
    std::vector<engine::Vector3> vector3data;
    std::vector<std::int64_t> longdata;
    std::vector<engine::Vector4> vector4data;

    std::uint8_t int32data_index = 0;
    std::uint8_t booldata_index = 0;
    std::uint8_t floatdata_index = 0;
    std::uint8_t stringdata_index = 0;
    std::uint8_t vector3data_index = 0;
    std::uint8_t longdata_index = 0;
    std::uint8_t vector4data_index = 0;
};

}  // namespace ActionSystem
