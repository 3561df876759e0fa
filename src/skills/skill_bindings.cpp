/*
 * Publishes the skill system to Lua as two static tables, SkillInterface and GameInterface. The
 * calls that behave alike go through one template, and the callback setters through another that
 * is told which slot object to fill, so each table keeps its own set of script callbacks. What
 * differs is bound afterwards, table by table, with the GameInterface versions routed to the
 * Game-prefixed functions where the two diverge. Scripts pass creatures as scene objects, and
 * small lambdas cast them before the call goes on.
 */
#include "config/models/buffer_model.h"
#include "engine/lua/bindings.h"
#include "engine/lua/callback.h"
#include "skills/skill_control.h"
#include "skills/skill_interface.h"

// The skill facade, and the game facade's older twins of its skill calls and callback slots.

namespace GameLogic {
namespace {

using Slots = SkillInterface::CallbackSlots;

// Gives null both for a null object and for a scene object that is no creature, so one test of the
// result covers both cases.
Creature* AsCreature(SceneObject* object) {
    return dynamic_cast<Creature*>(object);
}

// Any number other than that of eRefresh becomes eInital, so a script's stray value never turns
// into an enum value that the code does not know.
SkillInitFlag AsInitFlag(int refresh) {
    return refresh == static_cast<int>(SkillInitFlag::eRefresh) ? SkillInitFlag::eRefresh
                                                                : SkillInitFlag::eInital;
}

/// The calls that the two facades share, alike in both.
template <class Binder>
Binder& BindCommonCalls(Binder& facade) {
    // A function whose parameters already suit Lua is bound by its address; one that wants a
    // Creature is wrapped, because scripts hold a SceneObject.
    return facade.Static("SetNormalAttack", &SkillInterface::SetNormalAttack)
        .Static("CleanupSkill", &SkillInterface::CleanupSkill)
        .Static("PlayerScheduleUseSkillSlot", &SkillInterface::PlayerScheduleUseSkillSlot)
        .Static("StopPlayerSkill", &SkillInterface::StopPlayerSkill)
        .Static("StopCreatureSkill",
                [](SceneObject* creature, int id) {
                    // This call takes a pointer, so the result of the cast is handed on as it is,
                    // null included.
                    SkillInterface::StopCreatureSkill(AsCreature(creature), id);
                })
        .Static("UpdatePlayerCD", &SkillInterface::UpdatePlayerCD)
        .Static("UpdateCreatureCD",
                [](SceneObject* creature, int id, float time, bool withCommonCD) {
                    SkillInterface::UpdateCreatureCD(AsCreature(creature), id, time, withCommonCD);
                })
        .Static("PlayerSetSkillUserOrder", &SkillInterface::PlayerSetSkillUserOrder)
        .Static("PlayerSetSkillUserOrderIndex", &SkillInterface::PlayerSetSkillUserOrderIndex);
}

// The slot object is a template argument and not a parameter, which lets the setter lambdas reach
// it without a capture. Each instantiation therefore writes to one fixed object.
template <Slots* slots, class Binder>
Binder& BindCallbackSlots(Binder& facade) {
    // The delegate types are declared on the facade along with the setters that take them. The
    // `template` keyword is required, since the facade's type depends on Binder.
    return facade.template DelegateType<void(int)>("PlayerUserSkillRequest")
        .template DelegateType<void(int, int)>("PlayerUserSkillResponse")
        .template DelegateType<void(std::int64_t, int)>("EntityUserSkillRequest")
        .template DelegateType<void(std::int64_t, int, std::uint8_t)>("EntityUserSkillResponse")
        .Static("SetPlayerUserSkillRequest",
                [](SkillInterface::PlayerUserSkillRequest cb) {
                    // A slot holds one callback: setting it again replaces the earlier one.
                    slots->PlayerUserSkillRequestCallback = std::move(cb);
                })
        .Static("SetPlayerUserSkillResponse",
                [](SkillInterface::PlayerUserSkillResponse cb) {
                    slots->PlayerUserSkillResponseCallback = std::move(cb);
                })
        .Static("SetEntityUserSkillRequest",
                [](SkillInterface::EntityUserSkillRequest cb) {
                    slots->EntityUserSkillRequestCallback = std::move(cb);
                })
        .Static("SetEntityUserSkillResponse", [](SkillInterface::EntityUserSkillResponse cb) {
            slots->EntityUserSkillResponseCallback = std::move(cb);
        });
}

}  // namespace

LUA_BINDINGS(lua) {
    // Registered without members here; UpdateEntitySkill hands objects of this type to scripts.
    lua.Class<SkillUsage>("SkillUsage");

    auto skills = lua.Statics("SkillInterface");
    // Binds into `skills` itself, so the returned reference can be dropped and the next chain goes
    // on with the same table.
    BindCallbackSlots<&SkillInterface::s_callbacks>(skills);
    BindCommonCalls(skills)
        .Static("InitWithNetSkillList",
                [](const engine::Values& data, int refresh) {
                    // The form without a creature; its twin below has the same name and differs by
                    // a leading creature argument.
                    SkillInterface::InitWithNetSkillList(data, AsInitFlag(refresh));
                })
        .Static("InitWithNetSkillList",
                [](SceneObject* creature, const engine::Values& input, int refresh) {
                    // The target is passed by reference, so an object that is no creature must
                    // stop here; the call then does nothing.
                    if (Creature* target = AsCreature(creature)) {
                        SkillInterface::InitWithNetSkillList(*target, input, AsInitFlag(refresh));
                    }
                })
        .Static("UpdateWithNetSkillList", &SkillInterface::UpdateWithNetSkillList)
        .Static("UpdateEntitySkill",
                [](SceneObject* creature, const engine::Values& row) -> engine::Shared<SkillUsage> {
                    Creature* target = AsCreature(creature);
                    // Scripts get an empty result when the object is no creature.
                    return target ? SkillInterface::UpdateEntitySkill(*target, row) : nullptr;
                })
        .Static("UpdateSkill",
                [](const engine::Values& row, bool /*add*/) { return SkillInterface::UpdateSkill(row); })
        .Static("PlayerUseSkillSlot", &SkillInterface::PlayerUseSkillSlot)
        .Static("UnPreloadSkill",
                [](SceneObject* creature) {
                    if (const Creature* target = AsCreature(creature)) {
                        SkillInterface::UnPreloadSkill(*target);
                    }
                })
        .Static("PreloadSkill",
                [](SceneObject* creature) {
                    if (const Creature* target = AsCreature(creature)) {
                        SkillInterface::PreloadSkill(*target);
                    }
                })
        .Static("StopPreload", &SkillInterface::StopPreload);

    auto game = lua.Statics("GameInterface");
    // These setters fill a separate object, so a callback set through GameInterface does not
    // overwrite the one set through SkillInterface.
    BindCallbackSlots<&SkillInterface::s_gameInterfaceCallbacks>(game);
    BindCommonCalls(game)
        .Static("InitWithNetSkillList",
                [](const engine::Values& data) { SkillInterface::GameInitWithNetSkillList(data); })
        .Static("InitWithNetSkillList",
                [](SceneObject* creature, const engine::Values& input) {
                    if (Creature* target = AsCreature(creature)) {
                        // This table's form has no refresh argument and counts each list as an
                        // initial one.
                        SkillInterface::InitWithNetSkillList(*target, input, SkillInitFlag::eInital);
                    }
                })
        .Static("UpdateEntitySkill",
                [](SceneObject* creature, const engine::Values& row) -> engine::Shared<SkillUsage> {
                    Creature* target = AsCreature(creature);
                    // Same guard as in the other table, but the row goes to the Game-prefixed
                    // update.
                    return target ? SkillInterface::GameUpdateEntitySkill(*target, row) : nullptr;
                })
        .Static("UpdateSkill",
                [](const engine::Values& row, bool /*add*/) { return SkillInterface::GameUpdateSkill(row); })
        .Static("PlayerUseSkillSlot", &SkillInterface::GamePlayerUseSkillSlot)
        .Static("GetBuffDesc", [](int buffID, int level, int layer) {
            return ConfigData::BufferModel::Instance().GetBuffDesc(buffID, level, layer);
        });

    // The kinds of creature whose damage numbers float belong to the skill control.
    lua.Statics("UIHelper")
        .Static("AddUIShowDamgeType", &GameState::SkillControl::AddShowDamegeType)
        .Static("RemoveUIShowDamgeType", &GameState::SkillControl::RemoveShowDamgeType);
}

}  // namespace GameLogic
