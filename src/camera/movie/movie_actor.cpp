/*
 * Stages one model of a movie scene, which casts skills and walks inside an entity lookup of its
 * own. Waking gives the actor a handle and registers its creature under it; the action starts
 * later name the caster by that handle. UseSkill stores the skill's rows, sets its behaviour up on
 * the action manager, lets CastAt register the target and start the actions, and schedules the
 * damage number after DamageDelay. Both helpers read the rows UseSkill stored, so they need it to
 * run first. Move uses no skill state and passes the walk to a component it finds or adds.
 */
#include "camera/movie/movie_actor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "actor/model/actor.h"
#include "camera/motion/actor_move_as_human.h"
#include "config/models/skill_model.h"
#include "engine/base/numbers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "hud/floating/hud_helpers.h"
#include "script/calls/data_prop.h"
#include "skills/skill_control.h"

namespace GameLogic {

REGISTER_CLASS(MovieActor, Framework::EntityLookup);

namespace {

using ConfigData::eSkillResultType;

// Turns scene positions into the whole numbers the action start takes: 1.25 becomes 125.
constexpr float kCentimetresPerMetre = 100;
constexpr const char* kBillboardPoint = "HP_TAG_BILLBOARD";
constexpr const char* kFloatingTextPoint = "HP_FLOATING_TEXT";

/// The results after which a damage number waits for the action's delays.
bool DealsDamage(eSkillResultType result) {
    switch (result) {
        case eSkillResultType::attack:
        case eSkillResultType::attackbuff:
        case eSkillResultType::attackaddhp:
        case eSkillResultType::attacknotkill:
        case eSkillResultType::jumpattackbuff:
        case eSkillResultType::hpattack:
        case eSkillResultType::attackskill:
        case eSkillResultType::attackkillskill:
        case eSkillResultType::attackcrialskill:
        case eSkillResultType::buffattack:
            return true;
        default:
            return false;
    }
}

// Takes the largest delay of the action, so {0.2, 0.5} gives 0.5. A missing or empty list gives 0;
// for an empty one max_element would return the end, which must not be dereferenced.
float LongestDelay(const ConfigData::skillconfig& skill, int action_id) {
    const std::vector<float>* delays = skill.GetSkillActionDelay(action_id);
    return delays && !delays->empty() ? *std::max_element(delays->begin(), delays->end()) : 0;
}

// An absent attachment point becomes an empty handle, so callers can pass on a failed lookup
// unchecked.
engine::Handle<engine::Node> NodeOf(const engine::Handle<engine::Transform>& point) {
    return point ? engine::Handle<engine::Node>(&point->GetNode()) : engine::Handle<engine::Node>();
}

}  // namespace

void MovieActor::Describe(engine::Type<MovieActor>& type) {
    type.Field("mActionManager", &MovieActor::mActionManager)
        .Field("mCreature", &MovieActor::mCreature)
        .Field("mActor", &MovieActor::mActor)
        .Field("IsOnGround", &MovieActor::IsOnGround)
        .Field("AsPlayer", &MovieActor::AsPlayer);
}

void MovieActor::DidWake() {
    // The counter is raised before it is read, so the 0 that thisHandle holds before waking
    // belongs to no woken actor.
    thisHandle = ++globalHandle;
    // The two are looked up together: if mCreature is already set, mActor stays as it is, even
    // when empty.
    if (!mCreature) {
        mCreature = GetNode().GetComponent<Creature>();
        mActor = GetNode().GetComponent<ActorSystem::Actor>();
    }
    if (mCreature) {
        if (mActor) {
            mCreature->InitActor(mActor);
        }
        mCreature->mIsOnGround = IsOnGround;
        // CastAt passes this lookup along with thisHandle, so the caster's entry has to exist
        // before a skill is used.
        AddEntity(thisHandle, mCreature);
    }
    if (!mActionManager) {
        mActionManager = GetNode().GetComponent<ActionSystem::ActionManager>();
    }
    if (mActor) {
        mActor->SetBodyLoadCallback({this, &MovieActor::OnBodyChanged}, {});
    }
}

// Takes the overhead nodes from the attachment points again when a body load changes the skeleton.
// With the skeleton unchanged, the nodes set earlier stay in use.
void MovieActor::OnBodyChanged(ActorSystem::AttachmentSlot& /*slot*/, bool changeSkeleton) {
    if (!changeSkeleton || !mActor || !mCreature) {
        return;
    }
    mCreature->SetHeadOverNodes(NodeOf(mActor->GetAttachmentPoint(kBillboardPoint, false)),
                                NodeOf(mActor->GetAttachmentPoint(kFloatingTextPoint, false)));
}

ActionSystem::ActionManager& MovieActor::ActionManagerOf() {
    if (!mActionManager) {
        mActionManager = GetNode().GetOrAddComponent<ActionSystem::ActionManager>();
    }
    return *mActionManager;
}

void MovieActor::UseSkill(int animatorID, int skillID, bool moving, engine::Vector3 movePos,
                          engine::Handle<engine::Node> go, const engine::Value& dmg) {
    AnimationtorID = animatorID;
    SkillID = skillID;
    MovePosition = movePos;
    IsMoving = moving;
    const ConfigData::SkillModel& skills = ConfigData::SkillModel::Instance();
    _mConfig = skills.GetSkill(skillID);
    // An action id below 1 means the skill has no main action; its extra actions may still run.
    _mAction = _mConfig && _mConfig->mActionId >= 1 ? skills.GetSkillAction(_mConfig->mActionId) : nullptr;
    // Without a row, or with behaviour 0, nothing is played and no number is shown, though the
    // fields above already hold the new call's values. Past this check _mConfig is set, which
    // CastAt and DamageDelay rely on.
    if (!_mConfig || _mConfig->behaviorid == 0) {
        return;
    }
    ActionSystem::ActionManager& actions = ActionManagerOf();
    // The shared variable is written between setup and enabling, so the behaviour already finds it
    // when it starts.
    if (ActionSystem::ActionSystemConfig::Instance().SetupSkill(actions, skillID, _mConfig->behaviorid)) {
        actions.SetSharedVariable(
            static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::B_ISDETECTGROUND), false);
        actions.EnableAction();
    }
    // Without a target the behaviour still plays, but no action starts.
    if (!go) {
        return;
    }
    // Copied now: the caller's array may change before the number is due.
    const std::optional<engine::Values> damage =
        dmg.IsNone() ? std::nullopt : std::optional<engine::Values>(dmg.As<engine::Values>());
    CastAt(*go);
    if (!damage) {
        return;
    }
    // The caster or the target may be gone by the time the number is due, so the callback holds
    // handles and tests them first.
    AddDelayCallback(DamageDelay(), [self = engine::Handle<MovieActor>(this), go, damage] {
        if (!self || !go) {
            return;
        }
        if (const engine::Handle<Creature> target = go->GetComponent<Creature>()) {
            // Direction from caster to target at the moment the number appears, not at the cast:
            // an offset of (3, 0, 4) gives (0.6, 0, 0.8).
            const engine::Vector3 dir =
                engine::Normalized(go->GetTransform().Position() - self->GetTransform().Position());
            ShowFloatText(*damage, *target, dir, kStageTextRoot);
        }
    });
}

void MovieActor::CastAt(engine::Node& go) {
    const engine::Vector3 point = go.GetTransform().Position();
    const int sx = engine::Truncate(point.x * kCentimetresPerMetre);
    const int sz = engine::Truncate(point.z * kCentimetresPerMetre);
    if (const engine::Handle<Creature> target = go.GetComponentInChildren<Creature>()) {
        // The target is entered under its own staged handle, so this actor's lookup knows both
        // sides of the cast.
        if (const engine::Handle<MovieActor> staged = go.GetComponentInChildren<MovieActor>()) {
            AddEntity(staged->thisHandle, target);
        }
    }
    // The extra actions start whether or not the skill has a main action.
    const bool has_main = _mAction && _mAction->id != 0;
    if (!has_main && _mConfig->eActionId.empty()) {
        return;
    }
    const Creature& caster = engine::Require(mCreature, GetNode());
    const int dir = engine::Truncate(caster.Dir());
    // The main action starts before the extra ones; they share the caster handle, the target point
    // and the direction taken above.
    if (has_main) {
        GameState::SkillControl::RUN_EntityCastSkill_ActionStart_ClientDelay(
            thisHandle, SkillID, _mAction->id, sx, sz, dir, *this);
    }
    const ConfigData::SkillModel& skills = ConfigData::SkillModel::Instance();
    for (const int extra : _mConfig->eActionId) {
        const ConfigData::skillaction* action = skills.GetSkillAction(extra);
        // An extra id without a row, or whose row has id 0, is skipped and the remaining ones
        // still start.
        if (action && action->id != 0) {
            GameState::SkillControl::RUN_EntityCastSkill_ActionStart_ClientDelay(
                thisHandle, SkillID, action->id, sx, sz, dir, *this);
        }
    }
}

float MovieActor::DamageDelay() const {
    // The main action's result alone decides whether the number waits. Without a main action, or
    // with a result outside DealsDamage, the delay is 0 even if extra actions have delays.
    if (!_mAction || !DealsDamage(_mAction->resultType)) {
        return 0;
    }
    // The slowest action wins: a main delay of 0.3 and an extra one of 0.8 give 0.8.
    float delay = LongestDelay(*_mConfig, _mAction->id);
    for (const int extra : _mConfig->eActionId) {
        delay = std::max(delay, LongestDelay(*_mConfig, extra));
    }
    return delay;
}

void MovieActor::ShowFloatText(const engine::Values& dmgconfig, const Creature& ma, engine::Vector3 dir,
                               int canvasIndex) {
    const int kind = Lua::DataProp::ToInt32(engine::At(dmgconfig, 0));
    const int value = Lua::DataProp::ToInt32(engine::At(dmgconfig, 1));
    std::string text = std::to_string(value);
    if (kind == 1) {
        text.insert(0, skillDamage_crt_text_prefix);
    }
    Helpers::HUDHelpers::SimpleFloatTextEntity(kind, ma, text, dir, canvasIndex);
}

void MovieActor::Move(engine::Vector3 target, int animationID, float speed, engine::Action finishCallBack) {
    // The component is initialised with mActor on the first walk only; later walks reuse it.
    if (!moveCtrl) {
        moveCtrl = GetNode().GetOrAddComponent<ActorMoveAsHuman>();
        moveCtrl->Init(mActor);
    }
    moveCtrl->MoveTo({target}, animationID, speed, std::move(finishCallBack));
}

}  // namespace GameLogic
