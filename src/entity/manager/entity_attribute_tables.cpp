/*
 * Turns attribute records into Lua tables for two script functions, one given the record itself
 * and the other an entity handle. Both walk a set of attribute indices, find each one's type in
 * the record's lookup, push the value by that type and store it under its index; buffs and effects
 * then join the same table as named lists. The first function takes its indices and list filters
 * from the options of the entity type, the second takes whatever the record holds and filters
 * nothing. The helpers rely on stack order: a value is pushed directly above the table that
 * receives it.
 */
#include <string>
#include <variant>

#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/lua/bindings.h"
#include "engine/lua/convert.h"
#include "engine/lua/stack.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "script/calls/raw_arguments.h"

// The attribute tables of the module "CS": an entity's attribute record as a script table, keyed by attribute
// index, with its buffs and effects when asked for. The scripts make one for every entity that appears.

namespace GameLogic {
namespace {

using engine::lua::Stack;
using NetWorkUnit::eDataType;
using NetWorkUnit::EntityAttribute;

// Two flag words are in play: kWithAttributes is tested against the mask argument of
// entity_handle_totable, the other two against the flags argument. Equal values in different words
// therefore do not clash.
constexpr int kWithBuffs = 1 << 0;
constexpr int kWithEffects = 1 << 1;
constexpr int kWithAttributes = 1 << 0;

using Lua::IntArg;

/// The value under `index`, as its type in the record's lookup says; 0 for a type that scripts are not given.
void PushAttribute(Stack& stack, const EntityAttribute& record, int index, eDataType type,
                   const std::string& what) {
    // Bool and the integer types up to Int share GetInt, so a Bool arrives as a number. Lua counts
    // 0 as true, so a script has to compare it with 0.
    switch (type) {
        case eDataType::Bool:
        case eDataType::Char:
        case eDataType::UChar:
        case eDataType::Short:
        case eDataType::UShort:
        case eDataType::Int:
            return stack.Push(record.GetInt(index));
        case eDataType::UInt:
            return stack.Push(record.GetUInt(index));
        case eDataType::Int64:
            return stack.Push(record.GetLong(index));
        case eDataType::UInt64:
            return stack.Push(record.GetULong(index));
        case eDataType::Float:
            return stack.Push(record.GetFloat(index));
        case eDataType::String:
            // An attribute without text still pushes a string, so its index is present in the
            // table.
            return stack.Push(record.GetString(index).value_or(""));
        default:
            // One value has to be pushed even here, because the caller stores whatever is on top
            // of the stack right afterwards.
            engine::LogError("unknown type {0}", what);
            return stack.Push(0);
    }
}

// Null covers two cases, a record without a lookup and an index the lookup does not know. Callers
// treat both alike: they log and leave the index out.
const eDataType* TypeOf(const EntityAttribute& record, int index) {
    const std::shared_ptr<const NetWorkUnit::TypeLookup>& lookup = record.GetTypeLookup();
    if (!lookup) {
        return nullptr;
    }
    return lookup->Find(index);
}

void PushBuff(Stack& stack, const NetWorkUnit::otherPlayerbufferStruct& buff) {
    // The number of named fields set below, given as the table's size; keep it in step when a
    // field is added.
    constexpr int kBuffFields = 5;
    stack.PushTable(0, kBuffFields);
    stack.SetField(-1, "handle", buff.buff_handle);
    stack.SetField(-1, "id", buff.id);
    stack.SetField(-1, "time", buff.reset_time);
    // This is how many effects the buff carries; its stacking is the separate "layer" field.
    stack.SetField(-1, "count", static_cast<int>(buff.effects.size()));
    stack.SetField(-1, "layer", static_cast<int>(buff.layer));
}

void PushEffect(Stack& stack, const NetWorkUnit::effectStruct& effect) {
    constexpr int kEffectFields = 3;
    stack.PushTable(0, kEffectFields);
    stack.SetField(-1, "type", effect.type);
    stack.SetField(-1, "id", effect.id);
    stack.SetField(-1, "time", effect.left_time);
}

/// Adds the list under `name` to the table on top, each entry at its position from 1; one that `keep`
/// refuses leaves its position empty.
template <class Entry, class Keep, class Push>
void StoreList(Stack& stack, std::string_view name, const std::vector<Entry>& list, Keep&& keep,
               Push&& push) {
    stack.PushTable(static_cast<int>(list.size()));
    for (std::size_t position = 0; position < list.size(); ++position) {
        if (keep(list[position])) {
            push(stack, list[position]);
            // Positions are those of the source list, not of the kept entries: if the second of
            // three is refused, the keys are 1 and 3. Scripts should walk such a table with pairs,
            // as the length operator is unreliable across holes.
            stack.StoreItem(-2, static_cast<int>(position) + 1);
        }
    }
    // By now each pushed entry has been stored, so the list is on top and the receiving table just
    // below it.
    stack.StoreField(-2, name);
}

// One type for each effect, in list order and with duplicates kept.
std::vector<int> EffectTypesOf(const NetWorkUnit::otherPlayerbufferStruct& buff) {
    std::vector<int> types;
    types.reserve(buff.effects.size());
    for (const NetWorkUnit::otherPlayerbufferStruct_Effect& effect : buff.effects) {
        types.push_back(effect.type);
    }
    return types;
}

void StoreBuffs(Stack& stack, const EntityAttribute& record, const ConfigData::entityscriptoptions* filter) {
    StoreList(
        stack, "buffs", record.buffs,
        [filter](const engine::Shared<NetWorkUnit::otherPlayerbufferStruct>& buff) {
            // The null test comes first because the rest dereferences the buff. Without a filter
            // each non-null buff is kept, and the type list is not even built.
            return buff && (!filter || filter->CheckLuaKit(buff->id, EffectTypesOf(*buff)));
        },
        [](Stack& target, const engine::Shared<NetWorkUnit::otherPlayerbufferStruct>& buff) {
            PushBuff(target, *buff);
        });
}

void StoreEffects(Stack& stack, const EntityAttribute& record,
                  const ConfigData::entityscriptoptions* filter) {
    StoreList(
        stack, "effs", record.effs,
        [filter](const NetWorkUnit::effectStruct& effect) {
            // Effects are chosen by id; their type plays no part.
            return !filter || filter->eff_lua_should_care_lookup.contains(effect.id);
        },
        &PushEffect);
}

/// Says which attribute the error met, and passes it on.
template <class Body>
int Reporting(int& key, Body&& body) {
    try {
        return body();
    } catch (const std::exception&) {
        // An error met later, while buffs or effects are stored, reports the last attribute index
        // handled, or 0 if there was none.
        engine::LogError("key was {0}", key);
        throw;
    }
}

// Log text for one stored pair: key 7 holding the integer 12 gives "[7, 12]". Text values are
// optional and are unwrapped first; other types go straight to the formatter.
std::string PairText(int key, const NetWorkUnit::NetAttributeBase::StoredValue& value) {
    const std::string text = std::visit(
        [](const auto& held) -> std::string {
            if constexpr (std::same_as<std::decay_t<decltype(held)>, engine::OptionalText>) {
                return held.value_or("");
            } else {
                return engine::Format("{0}", held);
            }
        },
        value);
    return engine::Format("[{0}, {1}]", key, text);
}

// Arguments are the record, the entity type and the flags. The result holds just the indices
// listed in the type's options.
int entity_attr_totable(Stack& stack) {
    stack.RequireCount(3);
    const engine::Shared<EntityAttribute> record = stack.Get<engine::Shared<EntityAttribute>>(1);
    const EntityAttribute& attributes = engine::Require(record);
    const std::int32_t entity_type = IntArg(stack, 2);
    const std::int32_t flags = IntArg(stack, 3);
    int key = 0;
    return Reporting(key, [&] {
        const ConfigData::entityscriptoptions* options =
            ConfigData::CommonConfigModel::GetEntityscriptoptions(entity_type);
        // Returns no value at all, not an empty table, when the entity type has no options or no
        // index list.
        if (!options || !options->totable_options) {
            return 0;
        }
        stack.PushTable(0, static_cast<int>(options->totable_options->size()));
        for (const int index : *options->totable_options) {
            key = index;
            const eDataType* type = TypeOf(attributes, index);
            if (!type) {
                engine::LogError("unable to find attr from lookup {0} of entity {1}", index, entity_type);
                // Nothing has been pushed for this index yet, so skipping leaves the table on top
                // for the next one.
                continue;
            }
            PushAttribute(stack, attributes, index, *type, std::to_string(static_cast<int>(*type)));
            stack.StoreItem(-2, index);
        }
        // With all three sets empty the "buffs" field is left out, rather than filled without a
        // filter. If a set has entries but no buff passes, the field is there as an empty table.
        const bool buff_filter = !options->buff_lua_should_care_lookup.empty() ||
                                 !options->buff_effect_lua_should_care_lookup.empty() ||
                                 !options->buff_groupId_lua_should_care_lookup.empty();
        if ((flags & kWithBuffs) != 0 && buff_filter && !attributes.buffs.empty()) {
            StoreBuffs(stack, attributes, options);
        }
        if ((flags & kWithEffects) != 0 && !options->eff_lua_should_care_lookup.empty() &&
            !attributes.effs.empty()) {
            StoreEffects(stack, attributes, options);
        }
        return 1;
    });
}

// Arguments are the handle, a mask that decides on attributes and the flags that decide on lists.
// The record comes from the entity manager's cache, so no registered creature is needed.
int entity_handle_totable(Stack& stack) {
    stack.RequireCount(3);
    const std::int64_t handle = Lua::HandleArg(stack, 1);
    const std::int32_t mask = IntArg(stack, 2);
    const std::int32_t flags = IntArg(stack, 3);
    int key = 0;
    return Reporting(key, [&] {
        const engine::Shared<NetWorkUnit::entity_attr> record = EntityManager::GetAttr(handle);
        if (!record) {
            throw engine::KeyError("entity {0} has no attribute record", handle);
        }
        if ((mask & kWithAttributes) == 0) {
            // The table is needed even without attributes, since the lists below are stored into
            // it.
            stack.PushTable();
        } else {
            stack.PushTable(0, static_cast<int>(record->Data().Size()));
            // A copy: reading a value cannot change the record, but the walk should not depend on that.
            const auto entries = record->Data();
            for (const auto& [index, value] : entries) {
                key = index;
                const eDataType* type = TypeOf(*record, index);
                if (!type) {
                    engine::LogError("unable to find attr from lookup {0} of entity {1}",
                                     PairText(index, value), mask);
                    continue;
                }
                // The pair text serves just the message for an unhandled type; the value itself is
                // read from the record again.
                PushAttribute(stack, *record, index, *type, PairText(index, value));
                stack.StoreItem(-2, index);
            }
        }
        // Flags of 3 ask for both lists, 1 for buffs and 2 for effects. The null filter keeps all
        // entries but null buffs.
        if ((flags & kWithBuffs) != 0 && !record->buffs.empty()) {
            StoreBuffs(stack, *record, nullptr);
        }
        if ((flags & kWithEffects) != 0 && !record->effs.empty()) {
            StoreEffects(stack, *record, nullptr);
        }
        return 1;
    });
}

}  // namespace

// Scripts reach both functions by these names, so renaming one here breaks its callers.
LUA_BINDINGS(lua) {
    lua.Module("CS")
        .Static("entity_attr_totable", &entity_attr_totable)
        .Static("entity_handle_totable", &entity_handle_totable);
}

}  // namespace GameLogic
