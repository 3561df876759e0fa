/*
 * Keeps the global variables that scripts set and answers the comparisons that condition nodes
 * make with them or with entity attributes. Globals ties a C++ type to two static tables, so a
 * setter and a reader that name the same type meet in the same table. The EvalAttr functions
 * switch on a data type number, read the attribute as the matching C++ type, and for globals pass
 * it to the Compare or Contains overload of that type. Which operand comes first differs between
 * these functions, as does the answer for an unsupported data type, so one cannot stand in for
 * another.
 */
#include "actions/eval/action_variable.h"

#include <algorithm>
#include <unordered_map>

#include "actions/runtime/main_player.h"
#include "config/models/monster_model.h"
#include "engine/base/error.h"
#include "entity/creature/creature.h"
#include "net/attributes/entity_attr.h"

namespace ActionSystem {
namespace {

template <class T>
using Table = std::unordered_map<std::int32_t, T>;

/// The two tables of a type, the scalar values and the lists, each made empty on first use.
template <class T>
struct Globals;
// The tables are function-local statics, so they are constructed on the first call even when that
// call comes from another static initialiser. The primary template is only declared, so using a
// type without a specialisation fails to compile.
template <>
struct Globals<std::int32_t> {
    static constexpr const char* kName = "int";
    static Table<std::int32_t>& Values() {
        static Table<std::int32_t> s_GlobalVariable_int;
        return s_GlobalVariable_int;
    }
    static Table<std::vector<std::int32_t>>& Lists() {
        static Table<std::vector<std::int32_t>> s_GlobalVariable_List_int;
        return s_GlobalVariable_List_int;
    }
};
template <>
struct Globals<std::uint32_t> {
    static constexpr const char* kName = "uint";
    static Table<std::uint32_t>& Values() {
        static Table<std::uint32_t> s_GlobalVariable_uint;
        return s_GlobalVariable_uint;
    }
    static Table<std::vector<std::uint32_t>>& Lists() {
        static Table<std::vector<std::uint32_t>> s_GlobalVariable_List_uint;
        return s_GlobalVariable_List_uint;
    }
};
template <>
struct Globals<std::int64_t> {
    static constexpr const char* kName = "long";
    static Table<std::int64_t>& Values() {
        static Table<std::int64_t> s_GlobalVariable_long;
        return s_GlobalVariable_long;
    }
    static Table<std::vector<std::int64_t>>& Lists() {
        static Table<std::vector<std::int64_t>> s_GlobalVariable_List_long;
        return s_GlobalVariable_List_long;
    }
};
template <>
struct Globals<std::uint64_t> {
    static constexpr const char* kName = "ulong";
    static Table<std::uint64_t>& Values() {
        static Table<std::uint64_t> s_GlobalVariable_ulong;
        return s_GlobalVariable_ulong;
    }
    static Table<std::vector<std::uint64_t>>& Lists() {
        static Table<std::vector<std::uint64_t>> s_GlobalVariable_List_ulong;
        return s_GlobalVariable_List_ulong;
    }
};
template <>
struct Globals<float> {
    static constexpr const char* kName = "float";
    static Table<float>& Values() {
        static Table<float> s_GlobalVariable_float;
        return s_GlobalVariable_float;
    }
    static Table<std::vector<float>>& Lists() {
        static Table<std::vector<float>> s_GlobalVariable_List_float;
        return s_GlobalVariable_List_float;
    }
};
template <>
struct Globals<std::string> {
    static constexpr const char* kName = "string";
    static Table<std::string>& Values() {
        static Table<std::string> s_GlobalVariable_string;
        return s_GlobalVariable_string;
    }
    static Table<std::vector<std::string>>& Lists() {
        static Table<std::vector<std::string>> s_GlobalVariable_List_string;
        return s_GlobalVariable_List_string;
    }
};

// Uses find because operator[] would insert a default and make an unset variable look like 0 or an
// empty text. The reference points into the table: later insertions leave it valid, but setting
// the same key changes the value behind it.
template <class T>
const T& GlobalValue(std::int32_t key) {
    const auto found = Globals<T>::Values().find(key);
    if (found == Globals<T>::Values().end()) {
        throw engine::Error("the global {0} variable {1} is not set", Globals<T>::kName, key);
    }
    return found->second;
}

// Unset and empty differ here: a key that holds an empty list returns that list, while an absent
// key raises.
template <class T>
const std::vector<T>& GlobalList(std::int32_t key) {
    const auto found = Globals<T>::Lists().find(key);
    if (found == Globals<T>::Lists().end()) {
        throw engine::Error("the global {0} list {1} is not set", Globals<T>::kName, key);
    }
    return found->second;
}

// Needs nothing but operator<, and avoids subtraction, which can overflow and for unsigned types
// is never negative: 3 against 5 as uint gives -1 here. When a float is NaN neither test holds, so
// the result is 0.
template <class T>
int ThreeWay(const T& first, const T& second) {
    if (first < second) {
        return -1;
    }
    return second < first ? 1 : 0;
}

/// Texts compare by their code points, which UTF-8 byte order gives.
int CompareText(const std::string& first, const std::string& second) {
    // The standard promises only the sign of compare, so the result is brought to the same -1, 0
    // and 1 that ThreeWay gives.
    const int result = first.compare(second);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// T is deduced from the input, so the overload that the caller picked also picks the table. With
// 10 stored and an input of 7 the answer is 1, because the stored value is the first operand.
template <class T>
int CompareGlobal(std::int32_t key, const T& input) {
    return ThreeWay(GlobalValue<T>(key), input);
}

// A linear scan by equality, so the cost grows with the list; for floats the match is exact, with
// no tolerance.
template <class T>
bool ListContains(std::int32_t key, const T& input) {
    const std::vector<T>& list = GlobalList<T>(key);
    return std::find(list.begin(), list.end(), input) != list.end();
}

// T appears only in the return type, so callers must name it. Each specialisation uses the getter
// of its own width and sign; after the read, a null record cannot be told from an attribute of 0.
template <class T>
T Read(const NetWorkUnit::NetAttributeBase* record, std::int32_t key);
template <>
std::int32_t Read(const NetWorkUnit::NetAttributeBase* record, std::int32_t key) {
    return record ? record->GetInt(key) : 0;
}
template <>
std::uint32_t Read(const NetWorkUnit::NetAttributeBase* record, std::int32_t key) {
    return record ? record->GetUInt(key) : 0;
}
template <>
std::int64_t Read(const NetWorkUnit::NetAttributeBase* record, std::int32_t key) {
    return record ? record->GetLong(key) : 0;
}
template <>
std::uint64_t Read(const NetWorkUnit::NetAttributeBase* record, std::int32_t key) {
    return record ? record->GetULong(key) : 0;
}

// Unlike the numeric reads, absence survives here as an empty optional, so callers can give a
// missing text an answer of its own.
engine::OptionalText ReadText(const NetWorkUnit::NetAttributeBase* record, std::int32_t key) {
    return record ? record->GetStringGuard(key) : engine::OptionalText();
}

// Both sides are read as the same T, so the comparison involves no signed-to-unsigned conversion.
template <class T>
int CompareAttrs(const NetWorkUnit::NetAttributeBase* src, std::int32_t src_key,
                 const NetWorkUnit::NetAttributeBase* dst, std::int32_t dst_key) {
    return ThreeWay(Read<T>(src, src_key), Read<T>(dst, dst_key));
}

// Hands out a borrowed pointer, usable just as long as something else, such as the creature, keeps
// the record alive. It may be null, which the Read functions accept.
const NetWorkUnit::NetAttributeBase* RecordOf(const GameLogic::Creature& creature) {
    return creature.EntityAttr().get();
}

}  // namespace

// Creates the entry or overwrites it. Overload resolution picks the table, so changing the static
// type of an argument moves the value to another table without a compile error.
void ActionVariable::Set(std::int32_t globalVarID, std::int32_t value) {
    Globals<std::int32_t>::Values()[globalVarID] = value;
}
void ActionVariable::Set(std::int32_t globalVarID, std::uint32_t value) {
    Globals<std::uint32_t>::Values()[globalVarID] = value;
}
void ActionVariable::Set(std::int32_t globalVarID, std::int64_t value) {
    Globals<std::int64_t>::Values()[globalVarID] = value;
}
void ActionVariable::Set(std::int32_t globalVarID, std::uint64_t value) {
    Globals<std::uint64_t>::Values()[globalVarID] = value;
}
void ActionVariable::Set(std::int32_t globalVarID, float value) {
    Globals<float>::Values()[globalVarID] = value;
}
void ActionVariable::Set(std::int32_t globalVarID, std::string value) {
    Globals<std::string>::Values()[globalVarID] = std::move(value);
}
// Moving the new vector in drops the old list as a whole. A scalar under the same key stays as it
// was, since lists have their own table.
void ActionVariable::SetList(std::int32_t globalVarID, std::vector<std::int32_t> items) {
    Globals<std::int32_t>::Lists()[globalVarID] = std::move(items);
}
void ActionVariable::SetList(std::int32_t globalVarID, std::vector<std::uint32_t> items) {
    Globals<std::uint32_t>::Lists()[globalVarID] = std::move(items);
}
void ActionVariable::SetList(std::int32_t globalVarID, std::vector<std::int64_t> items) {
    Globals<std::int64_t>::Lists()[globalVarID] = std::move(items);
}
void ActionVariable::SetList(std::int32_t globalVarID, std::vector<std::uint64_t> items) {
    Globals<std::uint64_t>::Lists()[globalVarID] = std::move(items);
}
void ActionVariable::SetList(std::int32_t globalVarID, std::vector<float> items) {
    Globals<float>::Lists()[globalVarID] = std::move(items);
}
void ActionVariable::SetList(std::int32_t globalVarID, std::vector<std::string> items) {
    Globals<std::string>::Lists()[globalVarID] = std::move(items);
}

int ActionVariable::Compare(std::int32_t globalVarID, std::int32_t input) {
    return CompareGlobal(globalVarID, input);
}
int ActionVariable::Compare(std::int32_t globalVarID, std::uint32_t input) {
    return CompareGlobal(globalVarID, input);
}
int ActionVariable::Compare(std::int32_t globalVarID, std::int64_t input) {
    return CompareGlobal(globalVarID, input);
}
int ActionVariable::Compare(std::int32_t globalVarID, std::uint64_t input) {
    return CompareGlobal(globalVarID, input);
}
int ActionVariable::Compare(std::int32_t globalVarID, float input) {
    return CompareGlobal(globalVarID, input);
}
// Texts take CompareText in place of CompareGlobal, with the stored text still first: a stored "a"
// against an input of "b" gives -1.
int ActionVariable::Compare(std::int32_t globalVarID, const std::string& input) {
    return CompareText(GlobalValue<std::string>(globalVarID), input);
}

// The input's type selects the list, so a 64-bit input does not match items stored through the
// 32-bit setter, even when the numbers are equal.
bool ActionVariable::Contains(std::int32_t globalVarID, std::int32_t input) {
    return ListContains(globalVarID, input);
}
bool ActionVariable::Contains(std::int32_t globalVarID, std::uint32_t input) {
    return ListContains(globalVarID, input);
}
bool ActionVariable::Contains(std::int32_t globalVarID, std::int64_t input) {
    return ListContains(globalVarID, input);
}
bool ActionVariable::Contains(std::int32_t globalVarID, std::uint64_t input) {
    return ListContains(globalVarID, input);
}
bool ActionVariable::Contains(std::int32_t globalVarID, float input) {
    return ListContains(globalVarID, input);
}
bool ActionVariable::Contains(std::int32_t globalVarID, const std::string& input) {
    return ListContains(globalVarID, input);
}

// Both attributes are read as the one data type. A source of 5 against a null destination record
// gives 1, and two null records compare as equal numbers.
int ActionVariable::EvalAttr(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                             std::int32_t src_key, const NetWorkUnit::NetAttributeBase* dst_attr,
                             std::int32_t dst_Key) {
    switch (dataType) {
        case kInt:
            return CompareAttrs<std::int32_t>(src_attr, src_key, dst_attr, dst_Key);
        case kUInt:
            return CompareAttrs<std::uint32_t>(src_attr, src_key, dst_attr, dst_Key);
        case kInt64:
            return CompareAttrs<std::int64_t>(src_attr, src_key, dst_attr, dst_Key);
        case kUInt64:
            return CompareAttrs<std::uint64_t>(src_attr, src_key, dst_attr, dst_Key);
        case kString: {
            const engine::OptionalText src = ReadText(src_attr, src_key);
            // The source is tested first, so two missing texts give 1 and not 0.
            if (!src) {
                return 1;
            }
            const engine::OptionalText dst = ReadText(dst_attr, dst_Key);
            return dst ? CompareText(*src, *dst) : -1;
        }
        default:
            return -1;
    }
}

int ActionVariable::EvalAttr2Player(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                                    std::int32_t src_key, std::int32_t dst_Key) {
    // Looked up on each call rather than cached, so the comparison follows a change of main
    // player. A player without a record is not the same as no player: its numbers then read as 0.
    const engine::Handle<GameLogic::Creature> player = ActionMainPlayer::Get();
    if (!player) {
        return -1;
    }
    return EvalAttr(dataType, src_attr, src_key, RecordOf(*player), dst_Key);
}

// The operands are the reverse of EvalAttr's: a localVar of 10 against an attribute of 3 gives 1.
int ActionVariable::EvalAttr2Number(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                                    std::int32_t src_key, std::int64_t localVar) {
    std::int64_t attribute = 0;
    switch (dataType) {
        case kInt:
            attribute = Read<std::int32_t>(src_attr, src_key);
            break;
        case kUInt:
            // Widening keeps the full unsigned range: 4294967295 stays positive in the 64-bit
            // signed variable.
            attribute = Read<std::uint32_t>(src_attr, src_key);
            break;
        case kInt64:
            attribute = Read<std::int64_t>(src_attr, src_key);
            break;
        default:
            // Unsigned 64-bit attributes end here too; values above 9223372036854775807 would not
            // fit the signed operand.
            return -1;
    }
    return ThreeWay(localVar, attribute);
}

// The type read in each branch selects the Compare overload and so the table. The variable must
// therefore have been set with the type that dataType names: one set only as int raises when it is
// asked for as kInt64. A stored 10 against an attribute of 4 gives 1.
int ActionVariable::EvalAttr2Value(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                                   std::int32_t src_key, std::int32_t globalVarID) {
    switch (dataType) {
        case kInt:
            return Compare(globalVarID, Read<std::int32_t>(src_attr, src_key));
        case kUInt:
            return Compare(globalVarID, Read<std::uint32_t>(src_attr, src_key));
        case kInt64:
            return Compare(globalVarID, Read<std::int64_t>(src_attr, src_key));
        case kUInt64:
            return Compare(globalVarID, Read<std::uint64_t>(src_attr, src_key));
        case kString: {
            const engine::OptionalText text = ReadText(src_attr, src_key);
            // The text is checked before the table is touched, so a missing text gives -1 even
            // when the variable is unset, whereas a present text would raise.
            return text ? Compare(globalVarID, *text) : -1;
        }
        default:
            // The opposite sign to the -1 that EvalAttr and EvalAttr2Number give for an
            // unsupported type; changing it would flip conditions that test the sign.
            return 1;
    }
}

// Numbers from a null record take part as 0, so a list that contains 0 matches them.
bool ActionVariable::EvalAttr2List(std::int32_t dataType, const NetWorkUnit::NetAttributeBase* src_attr,
                                   std::int32_t src_key, std::int32_t globalVarID) {
    switch (dataType) {
        case kInt:
            return Contains(globalVarID, Read<std::int32_t>(src_attr, src_key));
        case kUInt:
            return Contains(globalVarID, Read<std::uint32_t>(src_attr, src_key));
        case kInt64:
            return Contains(globalVarID, Read<std::int64_t>(src_attr, src_key));
        case kUInt64:
            return Contains(globalVarID, Read<std::uint64_t>(src_attr, src_key));
        case kString: {
            const engine::OptionalText text = ReadText(src_attr, src_key);
            // Without a text the list is not looked up, so an unset list raises nothing in that
            // case.
            return text && Contains(globalVarID, *text);
        }
        default:
            return false;
    }
}

bool ActionVariable::IsMonsterType(const GameLogic::Creature& creature, std::int32_t globalVarID) {
    // A creature without a record yields id 0, which is then looked up like any other id.
    const std::int32_t monster_id = Read<std::int32_t>(RecordOf(creature), 0);
    const ConfigData::monsterconfig* row = ConfigData::MonsterModel::Instance().GetMonster(monster_id);
    // The cast selects the int32 overload, and so the int list, whatever type the config field
    // has.
    return row && Contains(globalVarID, static_cast<std::int32_t>(row->monsterType));
}

// The player is asked about the creature, not the other way round. False also covers the case of
// no main player, so it does not by itself mean an enemy.
bool ActionVariable::IsFriendly(const GameLogic::Creature& creature) {
    const engine::Handle<GameLogic::Creature> player = ActionMainPlayer::Get();
    return player && player->IsFriendly(creature);
}

// Asked separately rather than derived by negating IsFriendly: without a main player both are
// false.
bool ActionVariable::IsEnemy(const GameLogic::Creature& creature) {
    const engine::Handle<GameLogic::Creature> player = ActionMainPlayer::Get();
    return player && player->IsEnemy(creature);
}

}  // namespace ActionSystem
