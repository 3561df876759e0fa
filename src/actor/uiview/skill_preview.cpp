/*
 * Plays a skill's behaviour on a UI figure: it looks up the skill, sets up the action manager on
 * the figure's node, restricts movement and ground detection if asked, then starts it.
 */
#include "actor/uiview/skill_preview.h"

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "actor/model/actor.h"
#include "config/models/skill_model.h"
#include "engine/scene/node.h"

namespace ActorSystem {

// A null skill or an action id below 1 returns null without a lookup.
const ConfigData::skillaction* SkillActionOf(const ConfigData::skillconfig* skill) {
    return skill && skill->mActionId >= 1
               ? ConfigData::SkillModel::Instance().GetSkillAction(skill->mActionId)
               : nullptr;
}

bool PreviewSkill(Actor& figure, int skillId, bool on_ground, bool moves) {
    const ConfigData::skillconfig* skill = ConfigData::SkillModel::Instance().GetSkill(skillId);
    if (!skill || skill->behaviorid == 0) {
        return false;
    }
    engine::Node& node = figure.GetNode();
    engine::Handle<ActionSystem::ActionManager> actions = node.GetComponent<ActionSystem::ActionManager>();
    if (!actions) {
        actions = node.AddComponent<ActionSystem::ActionManager>();
    }
    if (!ActionSystem::ActionSystemConfig::Instance().SetupSkill(*actions, skillId, skill->behaviorid)) {
        return false;
    }
    // Both switches are written after the setup and before EnableAction, so they are in place when
    // the behaviour starts. Just false is ever written; otherwise the variable keeps what the
    // setup left.
    if (!moves) {
        actions->SetSharedVariable(static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::B_ISMOVE),
                                   false);
    }
    if (!on_ground) {
        actions->SetSharedVariable(
            static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::B_ISDETECTGROUND), false);
    }
    actions->EnableAction();
    return true;
}

}  // namespace ActorSystem
