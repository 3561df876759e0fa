#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GameLogic {
class Creature;
}

namespace NetWorkUnit {
class NetAttributeBase;
}

namespace ActionSystem {

/// The global variables that the scripts fill for the condition trees, and the comparisons that the
/// condition nodes make with them. Each type has a table of its own: the same key may be used in several
/// tables. Entries are never removed.
///
/// A comparison answers with a three-way integer: negative when its first operand is the smaller, 0 when
/// they are equal, positive when the first is the larger. Reading a variable that was never set raises
/// engine::Error.
class ActionVariable {
public:
    /// The network attribute data types that the comparisons read attributes as.
    enum DataType : std::int32_t {
        kInt = 6,
        kUInt = 7,
        kInt64 = 8,
        kUInt64 = 9,
        kString = 14,
    };

    static void Set(std::int32_t globalVarID, std::int32_t value);
    static void Set(std::int32_t globalVarID, std::uint32_t value);
    static void Set(std::int32_t globalVarID, std::int64_t value);
    static void Set(std::int32_t globalVarID, std::uint64_t value);
    static void Set(std::int32_t globalVarID, float value);
    static void Set(std::int32_t globalVarID, std::string value);
    static void SetList(std::int32_t globalVarID, std::vector<std::int32_t> items);
    static void SetList(std::int32_t globalVarID, std::vector<std::uint32_t> items);
    static void SetList(std::int32_t globalVarID, std::vector<std::int64_t> items);
    static void SetList(std::int32_t globalVarID, std::vector<std::uint64_t> items);
    static void SetList(std::int32_t globalVarID, std::vector<float> items);
    static void SetList(std::int32_t globalVarID, std::vector<std::string> items);

    /// The global value first.
    static int Compare(std::int32_t globalVarID, std::int32_t input);
    static int Compare(std::int32_t globalVarID, std::uint32_t input);
    static int Compare(std::int32_t globalVarID, std::int64_t input);
    static int Compare(std::int32_t globalVarID, std::uint64_t input);
    static int Compare(std::int32_t globalVarID, float input);
    static int Compare(std::int32_t globalVarID, const std::string& input);

    static bool Contains(std::int32_t globalVarID, std::int32_t input);
    static bool Contains(std::int32_t globalVarID, std::uint32_t input);
    static bool Contains(std::int32_t globalVarID, std::int64_t input);
    static bool Contains(std::int32_t globalVarID, std::uint64_t input);
    static bool Contains(std::int32_t globalVarID, float input);
    static bool Contains(std::int32_t globalVarID, const std::string& input);

    // A null attribute record reads as one that holds nothing: numbers 0, texts none.

    /// The source first. For texts a missing source gives 1, then a missing destination -1; any other data
    /// type gives -1.
    static int EvalAttr(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                        std::int32_t src_key, const NetWorkUnit::NetAttributeBase* dst_attr,
                        std::int32_t dst_Key);
    /// EvalAttr against the main player's record; -1 without a main player.
    static int EvalAttr2Player(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                               std::int32_t src_key, std::int32_t dst_Key);
    /// The number first, against the attribute widened to 64 bits; -1 for data types other than 6, 7 and 8.
    static int EvalAttr2Number(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                               std::int32_t src_key, std::int64_t localVar);
    /// The global value first; a missing text gives -1, and a data type without a table 1.
    static int EvalAttr2Value(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                              std::int32_t src_key, std::int32_t globalVarID);
    /// False for a missing text and for a data type without a table.
    static bool EvalAttr2List(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                              std::int32_t src_key, std::int32_t globalVarID);

    /// Whether the monster type of the creature's monster row (its id is attribute 0) is in the global int
    /// list; false, reading no list, when there is no such row.
    static bool IsMonsterType(const GameLogic::Creature& creature, std::int32_t globalVarID);
    /// The main player's camp tests against the creature; false without a main player.
    static bool IsFriendly(const GameLogic::Creature& creature);
    static bool IsEnemy(const GameLogic::Creature& creature);
};

}  // namespace ActionSystem
