/*
 * Turns a Lua argument table into an engine::Values array and hands it to SkillInterface, or back
 * to the script as a list. A binding checks its argument count, reads its arguments and then makes
 * its call, so a bad argument stops it before any skill data changes. ArrayArg starts a new reader
 * for a conversion, so the depth and the budget do not carry over between calls. The bindings that
 * name a creature look it up by id after reading, and log and return when there is none.
 */
#include <cstdint>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/lua/bindings.h"
#include "engine/lua/list.h"
#include "engine/lua/stack.h"
#include "entity/creature/creature.h"
#include "script/calls/raw_arguments.h"
#include "skills/skill_interface.h"

// The skill lists of the module "CS": the server's skill lists arrive in the scripts as nested tables, which
// these read straight from the stack into native arrays for the skill facade.

namespace GameLogic {
namespace {

using engine::lua::Stack;
using engine::lua::Type;
using Lua::IntArg;

/// Deeper tables are a table that contains itself, or no skill list.
constexpr int kMaxDepth = 32;
/// Values in one conversion, however they nest.
constexpr int kMaxValues = 1 << 20;

/// A table's sequence as a native array, read without metamethods: booleans, numbers as doubles, texts,
/// tables as nested arrays and the runtime's 64-bit integers as such. Anything else is null.
class ObjectArrayReader {
public:
    explicit ObjectArrayReader(Stack& stack) : m_stack(stack) {}

    // Calls itself through ReadItem for nested tables, so the depth and the budget count for the
    // whole conversion. `table` must be an absolute stack index, because items are pushed above it
    // while it is read.
    engine::Values Read(int table) {
        // The outermost table is depth 1, so 32 nested tables pass and the 33rd throws. A table
        // that contains itself would otherwise recurse until the native stack ran out.
        if (++m_depth > kMaxDepth) {
            throw engine::CastError("the table is nested too deeply, or contains itself");
        }
        const int count = m_stack.Length(table);
        // The length is charged before anything is reserved, so an oversized table throws without
        // a large allocation. For {5, {6, 7}} the outer table takes 2 and the inner one 2, leaving
        // 1048572 of 1048576.
        m_budget -= count;
        if (m_budget < 0) {
            throw engine::CastError("the table holds too many values");
        }
        engine::Values values;
        values.reserve(static_cast<std::size_t>(count));
        // Lua counts from 1, so item 1 lands in values[0]. An item that cannot be converted still
        // adds a null, which keeps the later ones at their positions.
        for (int position = 1; position <= count; ++position) {
            m_stack.PushItem(table, position);
            values.push_back(ReadItem(m_stack.Top()));
            // Takes off the item just read, so that the stack does not grow with the length of the
            // table.
            m_stack.Pop();
        }
        // Tables side by side do not add up: the depth counts just the tables that are open now.
        --m_depth;
        return values;
    }

private:
    engine::Value ReadItem(int index) {
        switch (m_stack.TypeAt(index)) {
            case Type::Boolean:
                return m_stack.ToBool(index);
            case Type::Number:
                return m_stack.ToNumber(index);
            case Type::String:
                return m_stack.ToText(index);
            case Type::Table:
                return Read(index);
            case Type::Userdata:
                // Plain Lua numbers become doubles, which round whole numbers beyond 2^53:
                // 9007199254740993 would become 9007199254740992. Integers that arrive as 64-bit
                // userdata keep their exact value and their signedness.
                if (m_stack.IsInt64(index)) {
                    return m_stack.Get<std::int64_t>(index);
                }
                if (m_stack.IsUInt64(index)) {
                    return m_stack.Get<std::uint64_t>(index);
                }
                return {};
            default:
                return {};
        }
    }

    Stack& m_stack;
    int m_depth = 0;
    int m_budget = kMaxValues;
};

// The index is made absolute before reading, since a relative one would point at another value
// after the first push.
engine::Values ArrayArg(Stack& stack, int index) {
    stack.RequireType(index, Type::Table);
    return ObjectArrayReader(stack).Read(stack.Absolute(index));
}

// The script's number is cast as it is, so the numbers that scripts pass depend on the
// enumerators' values.
SkillInitFlag RefreshArg(Stack& stack, int index) {
    return static_cast<SkillInitFlag>(IntArg(stack, index));
}

int TableToObjectArray(Stack& stack) {
    stack.RequireCount(1);
    // The native array goes back as a list object and not as a Lua table. The 1 returned below is
    // the number of results on the stack.
    stack.Push(engine::lua::MakeList(ArrayArg(stack, 1)));
    return 1;
}

int InitWithNetSkillList(Stack& stack) {
    stack.RequireCount(2);
    const SkillInitFlag refresh = RefreshArg(stack, 1);
    SkillInterface::InitWithNetSkillList(ArrayArg(stack, 2), refresh);
    return 0;
}

int CreatureInitWithNetSkillList(Stack& stack) {
    stack.RequireCount(3);
    const std::int32_t id = IntArg(stack, 1);
    const SkillInitFlag refresh = RefreshArg(stack, 2);
    // Read before the lookup, so a malformed table throws even if the creature is gone.
    const engine::Values input = ArrayArg(stack, 3);
    engine::Handle<Creature> creature;
    // An unknown id is logged and the list dropped; the script gets no result that tells it so.
    if (!Creature::GetObject(id, creature)) {
        engine::LogError("GameInterface_Creature_InitWithNetSkillList creature is Null {0}", id);
        return 0;
    }
    SkillInterface::InitWithNetSkillList(*creature, input, refresh);
    return 0;
}

int CreatureUpdateEntitySkill(Stack& stack) {
    stack.RequireCount(2);
    const std::int32_t id = IntArg(stack, 1);
    const engine::Values input = ArrayArg(stack, 2);
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        engine::LogError("GameInterface_Creature_UpdateEntitySkill unable to find creature {0}", id);
        return 0;
    }
    SkillInterface::UpdateEntitySkill(*creature, input);
    return 0;
}

// Takes the list alone, with neither a creature id nor a refresh flag.
int UpdateWithNetSkillList(Stack& stack) {
    stack.RequireCount(1);
    SkillInterface::UpdateWithNetSkillList(ArrayArg(stack, 1));
    return 0;
}

}  // namespace

// Scripts call these functions by the names given here, so a changed name breaks its callers.
LUA_BINDINGS(lua) {
    lua.Module("CS")
        .Static("TableToObjectArray", &TableToObjectArray)
        .Static("GameInterface_InitWithNetSkillList", &InitWithNetSkillList)
        .Static("GameInterface_Creature_InitWithNetSkillList", &CreatureInitWithNetSkillList)
        .Static("GameInterface_Creature_UpdateEntitySkill", &CreatureUpdateEntitySkill)
        .Static("GameInterface_Creature_UpdateWithNetSkillList", &UpdateWithNetSkillList);
}

}  // namespace GameLogic
