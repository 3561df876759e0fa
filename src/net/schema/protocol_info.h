#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "net/schema/data_type.h"

namespace ConfigData {
class RawFile;
}

namespace NetWorkUnit {

/// Decides whether a parameter, and all after it in its list, are present.
enum class eSkipMethod : std::int32_t {
    /// No test: the value of this field is what later tests look at.
    eCompareValue = -255,
    eNot_Contain = -2,
    eLess = -1,
    eNone = 0,
    eGreater = 1,
    eContain = 2,
    /// No test: the rest of the list comes from the structure that the value chooses.
    eSwitchStruct = 100,
    eEqual = 255,
};

struct ProtocelSkipParams {
    /// The slot that a condition on attributes tests.
    int index = 0;
    std::vector<int> args;
};

struct ProtocelParams {
    /// None for a condition that is no test. Raises when the test lacks its argument, and when a value
    /// beyond 32 bits is looked for in a list.
    std::optional<bool> IsPresent(std::int64_t compared) const;

    std::string name;
    eDataType type = eDataType::None;
    /// Of an array, its fixed length. Of a small integer, above 0 when it is the length of the next array. Of
    /// an attribute, its slot.
    std::int16_t count = 0;
    /// The type of an array's elements.
    eDataType subtype = eDataType::None;
    eSkipMethod condition = eSkipMethod::eNone;
    ProtocelSkipParams condition_args;
    int typename_id = 0;
};

/// A message, a structure or a game-attribute variable type.
struct PFunction {
    int id = 0;
    std::string name;
    std::vector<ProtocelParams> args;
};

using FunctionTable = engine::OrderedMap<int, PFunction>;

/// A system, or a group of structures.
struct Protocel {
    FunctionTable recv;
    FunctionTable send;
};

/// The message schema; docs/network.md describes it. Every look-up answers null for none.
struct NetWorkProtocolInfo {
    /// A switch's argument plus this is the id of its structure.
    static constexpr int STRUCT_RECV_PREFIX = 10000;
    /// How deep structures may lie in each other. One that contains itself ends here.
    static constexpr int kMaxDepth = 32;

    /// Raises for a file that is cut short or repeats an id.
    static NetWorkProtocolInfo Read(ConfigData::RawFile& file);

    const PFunction* FindReceived(int sid, int pid) const;
    const PFunction* FindSent(int sid, int pid) const;
    /// In both groups, of which the sent one wins.
    const PFunction* FindStruct(int id) const;
    /// The last received attribute structure of that name.
    const PFunction* FindAttrStruct(const std::string& name) const;

    engine::OrderedMap<int, Protocel> protos;
    Protocel netstruct;
    Protocel attrstruct;
    FunctionTable gameattr;
    /// By structure name. Attribute records share these.
    engine::OrderedMap<std::string, std::shared_ptr<const TypeLookup>> attrstruct_typelookup;
};

}  // namespace NetWorkUnit
