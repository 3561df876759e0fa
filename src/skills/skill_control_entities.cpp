/*
 * Turns the server's skill messages into what the player sees: ground warnings, effect plays,
 * casting poses and floating numbers. Handlers look creatures up by handle through the entity
 * manager, convert centimetres and milliseconds to metres and seconds, then pass the work to the
 * creature, the effect creator or the HUD. Results and starts share one path, in which a small
 * play object is copied into each delayed callback and finds its caster again when it runs. An
 * action's warning comes either from its start or from its result, depending on its delay type.
 * The list of creature kinds whose damage floats is shared state that lasts as long as the
 * program.
 */
#include <array>
#include <cstdint>
#include <string>

#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "creatures/players/avatar.h"
#include "effects/alarms/effect_alarm_region.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/math/rotation.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "hud/floating/hud_helpers.h"
#include "net/messages/skill_messages.h"
#include "scene/grid/grid_map.h"
#include "script/facades/scene/scene_history.h"
#include "skills/effects/skill_effect_creator.h"
#include "skills/skill_control.h"
#include "skills/skill_json_config.h"

namespace GameState {

using ConfigData::eEntityType;
using GameLogic::Creature;
using GameLogic::EntityManager;
using GameState::Effect::SkillEffectCreator;

namespace {

constexpr float kToMetre = 0.01f;
constexpr float kToSecond = 0.001f;
/// The target team of the warnings of other creatures' actions.
constexpr int kOthersTargetTeam = 1;
constexpr int kHealTextKind = 2;

// Positions in a warning-area list.
constexpr std::size_t kAlarmPlacement = 0;
// In milliseconds; converted to seconds before use.
constexpr std::size_t kAlarmLife = 1;
// 2 is a rectangle, 3 a fan and 4 a circle; another value, or a list too short to hold one, gives
// no warning.
constexpr std::size_t kAlarmShape = 2;
// In centimetres for each shape.
constexpr std::size_t kAlarmSize = 3;
// Centimetres for a rectangle, but handed on unscaled for a fan; a circle does not read it.
constexpr std::size_t kAlarmSecondSize = 4;

// Asked afresh by each handler that uses it. Where the test stands in a handler matters: state
// changes placed before it happen even while skill messages are ignored, and only what follows is
// dropped.
bool Ignored() {
    return GameLogic::EntityCullManager::IgnoreSkillNetPacket();
}

Creature* FindCreature(const Framework::EntityLookup& lookup, std::int64_t handle) {
    return lookup.Entities().Find(handle);
}

// Null both when there is no entity manager and when the handle is unknown, so callers need one
// test.
Creature* FindCreature(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    return manager ? FindCreature(*manager, handle) : nullptr;
}

/// The name of a warning placement, as its range centre is called.
std::string PlacementName(int placement) {
    // Shifted by one so that -1 can index the table: -1 reads entry 0, "eNone", and 4 reads entry
    // 5, "eSelfPos". Values outside that range are printed as numbers.
    static constexpr std::array kNames{"eNone", "eTarget", "eSelf", "ePos", "eTargetPos", "eSelfPos"};
    return placement >= -1 && placement <= 4 ? kNames[static_cast<std::size_t>(placement) + 1]
                                             : std::to_string(placement);
}

// Takes wire centimetres and takes the height from the grid map, so 250, 400 becomes x 2.5, z 4
// with the ground height between them. The height starts at 0, which stands if the ground test
// writes nothing.
engine::Vector3 GroundPoint(int x, int z) {
    const float px = static_cast<float>(x) * kToMetre;
    const float pz = static_cast<float>(z) * kToMetre;
    float height = 0;
    AStarPathFinder::GridMap::Instance().DetectGround(px, pz, height);
    return {px, height, pz};
}

// Lets a list be shorter than its full layout: a missing entry reads as 0 instead of running past
// the end.
int At(const std::vector<int>& list, std::size_t index) {
    return index < list.size() ? list[index] : 0;
}

// `dir` is in degrees about the vertical axis. The caller must have checked that the area exists.
void Turn(const engine::Handle<GameEffects::EffectAlarmRegion>& area, float dir) {
    area->GetTransform().SetRotation(engine::FromEuler({0, dir, 0}));
}

/// Plays an action of a result message, once; each delayed play keeps its own copy of the values.
struct ActionResultPlay {
    // Kept as a handle and not a pointer, because the caster may leave the world before a delayed
    // play runs.
    std::int64_t caster = 0;
    int skill_id = 0;
    int action_id = 0;
    // Metres; -1 in both coordinates stands for no point.
    float x = -1;
    float z = -1;
    std::vector<std::int64_t> targets;

    // Everything is looked up at the moment of the play. If the manager, the action or the caster
    // is gone by then, the play is quietly dropped.
    void operator()() const {
        const engine::Handle<EntityManager> manager = EntityManager::Instance();
        if (!manager || !ConfigData::SkillModel::Instance().GetSkillAction(action_id, false)) {
            return;
        }
        if (Creature* source = FindCreature(*manager, caster)) {
            SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*source, skill_id, action_id, x, z,
                                                                   targets, *manager);
        }
    }
};

/// Plays an action's start, once, in the world that asked for it.
struct ActionStartPlay {
    // Keeps the world that scheduled the play, where a result's play asks for the current manager.
    // Once that world is gone the handle yields null and nothing is played.
    engine::Handle<Framework::EntityLookup> lookup;
    std::int64_t caster = 0;
    int skill_id = 0;
    int action_id = 0;
    float x = 0;
    float z = 0;

    void operator()() const {
        Framework::EntityLookup* world = lookup.Get();
        if (!world) {
            return;
        }
        if (Creature* source = FindCreature(*world, caster)) {
            SkillEffectCreator::PlaySkillActionEffect(*source, skill_id, action_id, x, z, *world);
        }
    }
};

/// Runs `play` now without delays, else once after each.
template <class Play>
void PlayPerDelay(const std::vector<float>* delays, Framework::EntityLookup& lookup, const Play& play) {
    // A missing list and an empty one mean the same: play at once, before returning. With delays
    // such as 0.2 and 0.5 there is no immediate play, only one after each.
    if (!delays || delays->empty()) {
        play();
        return;
    }
    for (const float delay : *delays) {
        // Each callback owns a copy of `play`, so the caller's object and the message behind it
        // may be gone when it fires.
        lookup.AddDelayCallback(delay, engine::Action(play));
    }
}

}  // namespace

// Other creatures' actions.

void SkillControl::Recv_EntityCastSkill_ActionResult(const Messages::EntityCastSkillActionResult& message) {
    if (Ignored()) {
        return;
    }
    const int skill_id = message.skill_id;
    const int action_id = message.field2;
    const ConfigData::SkillModel& model = ConfigData::SkillModel::Instance();
    const ConfigData::skillconfig* row = model.GetSkill(skill_id);
    if (!row) {
        engine::LogError("[skill] unable to find skill where skill {0} action {1}", skill_id, action_id);
        return;
    }
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return;
    }
    // Copied out of the message because the targets are needed by the history and by plays that
    // can run after the message has been handled.
    const std::vector<std::int64_t> targets(message.targets.begin(), message.targets.end());
    const float x = static_cast<float>(message.x) * kToMetre;
    const float z = static_cast<float>(message.z) * kToMetre;
    // Without a known caster neither the targets nor the scene history record the use. This runs
    // before the action is looked up and before the early return for actions shown elsewhere, so
    // those uses are recorded too.
    if (FindCreature(*manager, message.source)) {
        for (const std::int64_t handle : targets) {
            if (Creature* target = FindCreature(*manager, handle)) {
                target->SetLastSkillUseOnMe(message.source, skill_id, action_id, x, z);
            }
        }
        if (const engine::Handle<GameLogic::SceneHistory> history = GameLogic::SceneHistory::Instance()) {
            history->SetSkillUseHistory(message.source, skill_id, action_id,
                                        engine::MakeShared<std::vector<std::int64_t>>(targets));
        }
    }
    const ConfigData::skillaction* action = model.GetSkillAction(action_id);
    if (!action) {
        engine::LogError("[skill] unable to find action where skill {0} action {1}", skill_id, action_id);
        return;
    }
    using ConfigData::eSkillRangeCenter;
    // Only centres that name a ground point count for the flight test below; a flying action
    // centred on a creature goes on to be played here.
    const bool at_point = action->rangeCenter == eSkillRangeCenter::ePos ||
                          action->rangeCenter == eSkillRangeCenter::eTargetPos;
    // Announced by its start message, or flying to a ground point: shown already, or by its flight.
    if (action->delayType == ConfigData::eDelayType::eDelayByServer ||
        (static_cast<int>(action->rangeType) >= 2 && action->flySpeed >= 1 && at_point)) {
        // Only the display is skipped; the records above are already made. For an action delayed
        // by the server, going on would raise the warning a second time, since the start handler
        // creates it for exactly that delay type.
        return;
    }
    if (!action->alarmRegion.empty()) {
        const int placement = action->alarmRegion[kAlarmPlacement];
        // Stays empty when no warning can be placed: the caster is unknown, the placement is -1,
        // or the placement is unsupported. Placement 1 uses the caster's present position, 2 and 3
        // the message's point. The effects below play in every case.
        std::optional<engine::Vector3> base;
        if (placement == 1) {
            if (const Creature* caster = FindCreature(*manager, message.source)) {
                base = caster->GetPosition3D();
            }
        } else if (placement == 2 || placement == 3) {
            base = GroundPoint(message.x, message.z);
        } else if (placement != -1) {
            engine::LogWarning("Recv_EntityCastSkill_ActionResult not supported alarm type = {0}",
                               PlacementName(placement));
        }
        if (base) {
            CreateAlarmRegion(action->alarmRegion, *base, message.direction, kOthersTargetTeam);
        }
    }
    const bool has_point = message.x != 0 && message.z != 0;
    const ActionResultPlay play{message.source,     skill_id,           action_id,
                                has_point ? x : -1, has_point ? z : -1, targets};
    // The warning above appears at once, while the effects wait for the skill's delays for this
    // action, so the ground is marked before the hit is shown.
    PlayPerDelay(row->GetSkillActionDelay(action_id), *manager, play);
}

void SkillControl::Recv_EntityCastSkill_ActionStart(const Messages::EntityCastSkillActionStart& message) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        RUN_EntityCastSkill_ActionStart_ClientDelay(message.handle, message.skill_id, message.action_id,
                                                    message.x, message.z, message.direction, *manager);
    }
}

void SkillControl::RUN_EntityCastSkill_ActionStart_ClientDelay(std::int64_t srchandle, int skillid,
                                                               int actionid, int sx, int sz, int dir,
                                                               Framework::EntityLookup& lookup) {
    const ConfigData::SkillModel& model = ConfigData::SkillModel::Instance();
    const ConfigData::skillconfig* row = model.GetSkill(skillid);
    // The action is looked up only when the skill row exists, so the single null test below covers
    // both and `row` can be used at the end.
    const ConfigData::skillaction* action = row ? model.GetSkillAction(actionid) : nullptr;
    if (!action) {
        return;
    }
    // Warnings are raised here only for actions delayed by the server; for the others the result
    // handler raises them. Change the two conditions together, or a warning shows twice or not at
    // all.
    if (action->delayType == ConfigData::eDelayType::eDelayByServer && !action->alarmRegion.empty()) {
        const int placement = action->alarmRegion[kAlarmPlacement];
        std::optional<engine::Vector3> base;
        if (placement == 1) {
            if (const Creature* caster = FindCreature(lookup, srchandle)) {
                base = caster->GetPosition3D();
            }
        } else if (placement == 2 || placement == 3) {
            // Placements follow the result handler's rules, except that an unsupported one is
            // passed over without a log line.
            base = GroundPoint(sx, sz);
        }
        if (base) {
            CreateAlarmRegion(action->alarmRegion, *base, static_cast<float>(dir), kOthersTargetTeam);
        }
    }
    const ActionStartPlay play{engine::Handle<Framework::EntityLookup>(lookup),
                               srchandle,
                               skillid,
                               actionid,
                               static_cast<float>(sx) * kToMetre,
                               static_cast<float>(sz) * kToMetre};
    PlayPerDelay(row->GetSkillActionDelay(actionid), lookup, play);
}

// Sings and casts.

void SkillControl::Recv_EntityStartSing(const Messages::EntityStartSing& message) {
    if (Ignored()) {
        return;
    }
    Creature* creature = FindCreature(message.handle);
    // The main player and its pet are left out, so a sing message from the server never starts a
    // cast on them here.
    if (!creature || creature->ObjectType() == TYPE_MAIN_PLAYER ||
        creature->ObjectType() == TYPE_PLAYER_PET) {
        return;
    }
    // The two -1 values stand for no target point. The sing time arrives in milliseconds, so 1500
    // becomes 1.5 seconds.
    creature->CommandServerSkill(message.skill_id, message.field3, 0, -1, -1,
                                 static_cast<float>(message.field4) * kToSecond, 0);
}

void SkillControl::Recv_EntityStopSing(const Messages::EntityStopSing& message) {
    if (Ignored()) {
        return;
    }
    // Unlike the start of a sing, the stop goes to a creature of any kind, the main player and its
    // pet included.
    if (Creature* creature = FindCreature(message.handle)) {
        creature->SendCommandMessage(GameLogic::eCommandType::eCastSkillWithTimeCommand,
                                     GameLogic::eCommandMessage::eStopCast, message.skill_id, message.field3);
    }
}

void SkillControl::Recv_EntityCastSkill(const Messages::EntityCastSkill& message) {
    Creature* creature = FindCreature(message.handle);
    if (!creature) {
        return;
    }
    // Taken before the turn, because turning may run code that removes the creature; the raw
    // pointer must not be used after that call, and the handle tells whether the creature is still
    // there.
    const engine::Handle<Creature> held = engine::Handle<Creature>(*creature);
    // Comes before the test for ignored messages, so the creature faces the right way even when
    // its cast is not shown.
    creature->ChangeDir(message.field4, true);
    if (Ignored() || !held) {
        return;
    }
    // One nonzero coordinate is enough to make a point: 0, 150 becomes 0, 1.5 in metres.
    if (message.field6 != 0 || message.field7 != 0) {
        held->CommandServerSkill(message.skill_id, message.field3, 0,
                                 static_cast<float>(message.field6) * kToMetre,
                                 static_cast<float>(message.field7) * kToMetre, 0, message.field5);
    } else {
        held->CommandServerSkill(message.skill_id, message.field3, 0, 0, 0, 0, 0);
    }
}

// Numbers and notices.

void SkillControl::Recv_SkillText(const Messages::SkillText& message) {
    if (Ignored()) {
        return;
    }
    // Indexed by the message's text type: type 0 floats as kind 5, type 5 as kind 9. Types past
    // the end of the table show nothing.
    static constexpr std::array kFloatTextKinds{5, 4, 6, 7, 3, 9};
    const Creature* creature = FindCreature(message.handle);
    if (!creature || message.text_type >= kFloatTextKinds.size()) {
        return;
    }
    Helpers::HUDHelpers::SimpleFloatTextEntity(kFloatTextKinds[message.text_type], *creature, std::nullopt,
                                               {}, 0);
}

// The sign carries the meaning: 1 or more is healing, 0 or less is damage. Damage is applied to
// the target first and shown afterwards, so ignoring skill messages hides the number but not the
// effect on the creature.
void SkillControl::Recv_SkillDamage(const Messages::SkillDamage& message) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return;
    }
    const std::int64_t source_handle = message.field1;
    const std::int64_t target_handle = message.field2;
    const std::int32_t value = message.damage;
    Creature* target = FindCreature(*manager, target_handle);
    if (!target) {
        return;
    }
    // Points from source to target, so the number drifts away from the attacker; the fixed
    // diagonal is used when the source is unknown.
    engine::Vector3 direction{1, 1, 1};
    if (const Creature* source = FindCreature(*manager, source_handle)) {
        direction = engine::Normalized(target->GetPosition3D() - source->GetPosition3D());
    }
    target->MarkDisplayHP();
    const bool on_main_player = target->EntityType() == eEntityType::TYPE_MAIN_PLAYER;
    if (value >= 1) {
        // Healing floats over the main player only, and it ends here: it never reaches
        // OnRecvDamage.
        if (Ignored() || !on_main_player) {
            return;
        }
        Helpers::HUDHelpers::SimpleFloatTextEntity(kHealTextKind, *target, engine::Format("+{0}", value),
                                                   direction, 0);
        return;
    }
    // OnRecvDamage may remove the target, so from here on the code goes through this handle and no
    // longer through `target`.
    const engine::Handle<Creature> held = engine::Handle<Creature>(*target);
    target->OnRecvDamage(value);
    if (!held) {
        return;
    }
    if (on_main_player) {
        // Looked up anew, since handling the damage may also have removed the source. The attacker
        // becomes the player's target only when the player has none, so a chosen target is not
        // replaced.
        if (Creature* source = FindCreature(*manager, source_handle)) {
            if (!held->CurrentTarget()) {
                held->SetCurrentTarget(engine::Handle<Creature>(*source), true);
            }
            // Searched for once more because setting the target runs other code in between. A
            // failed search gives null, and the cast of null stays null, so the test below covers
            // a missing attacker as well as one that is no avatar.
            auto* attacker = dynamic_cast<GameLogic::Avatar*>(FindCreature(*manager, source_handle));
            auto* player = dynamic_cast<GameLogic::Avatar*>(held.Get());
            if (attacker && player && attacker->EntityType() == eEntityType::TYPE_OTHER_PLAYER) {
                attacker->SetAttackeder(*player);
                attacker->RefreshHUDCondition();
            }
        }
    }
    if (Ignored()) {
        return;
    }
    const std::vector<int>& shown = ShowDamgeTypeList();
    // Numbers over the main player bypass the list; other creatures need their kind in it.
    if (!on_main_player &&
        std::find(shown.begin(), shown.end(), static_cast<int>(held->EntityType())) == shown.end()) {
        return;
    }
    const Creature* source = FindCreature(*manager, source_handle);
    // Selects the rule set for the number's look: -1 for damage to the main player, 1 for damage
    // dealt by a player's pet, 0 for the rest, including an unknown source.
    const int index =
        on_main_player ? -1 : (source && source->EntityType() == eEntityType::TYPE_PLAYER_PET ? 1 : 0);
    const engine::Handle<GameLogic::skillJsonConfig> rules = GameLogic::skillJsonConfig::Instance();
    const auto* entry = rules ? rules->GetSkillDamagePrefab(index, message.field4) : nullptr;
    if (!entry) {
        return;
    }
    // Widened: the lowest int32 has no negation of its own width.
    const std::int64_t amount = -static_cast<std::int64_t>(value);
    // Damage is shown without its sign: -120 becomes "120", or the entry's own text followed by
    // 120 when it has one. A value of 0 shows as "0".
    const std::string text = entry->retString.empty() ? engine::Format("{0}", amount)
                                                      : engine::Format("{0}{1}", entry->retString, amount);
    Helpers::HUDHelpers::SimpleFloatTextEntity(entry->retNumber, *held, text, direction, 0);
}

std::vector<int>& SkillControl::ShowDamgeTypeList() {
    // Built on the first call and returned by reference, so a change made through the result or
    // the two functions below affects the next damage message.
    static std::vector<int> kinds{static_cast<int>(eEntityType::TYPE_OTHER_PLAYER),
                                  static_cast<int>(eEntityType::TYPE_MONSTER),
                                  static_cast<int>(eEntityType::TYPE_HUMAN_MONSTER)};
    return kinds;
}

bool SkillControl::AddShowDamegeType(int AddType) {
    std::vector<int>& kinds = ShowDamgeTypeList();
    // Keeps each kind in the list once, which is why removal can stop at the first match. Adding a
    // kind that is already there still returns true.
    if (std::find(kinds.begin(), kinds.end(), AddType) == kinds.end()) {
        kinds.push_back(AddType);
    }
    return true;
}

bool SkillControl::RemoveShowDamgeType(int AddType) {
    std::vector<int>& kinds = ShowDamgeTypeList();
    const auto found = std::find(kinds.begin(), kinds.end(), AddType);
    if (found == kinds.end()) {
        return false;
    }
    kinds.erase(found);
    return true;
}

// Ground warnings.

engine::Handle<GameEffects::EffectAlarmRegion> SkillControl::CreateAlarmRegion(
    const std::vector<int>& alarmRegion, engine::Vector3 basePos, float dir, int targetTeam) {
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    // The list's first entry, the placement, is not read in this function: the caller must already
    // have turned it into `basePos`. As an example, [1, 1500, 4, 300] gives a circle of size 3
    // metres that lasts 1.5 seconds.
    if (alarmRegion.empty() || !effects) {
        return nullptr;
    }
    // Team 1, which the message handlers pass, gets colour 2; any other team gets colour 1.
    const int color = targetTeam == 1 ? 2 : 1;
    // The camp given to the area's collider: the one that counts as enemy to the hostile camp.
    const auto camp = static_cast<int>(
        ConfigData::EntityDefines::GetEntityEnemyCamp(ConfigData::EntityDefines::Values().CampHostileValue));
    const float life = static_cast<float>(At(alarmRegion, kAlarmLife)) * kToSecond;
    const float size = static_cast<float>(At(alarmRegion, kAlarmSize)) * kToMetre;
    const int second = At(alarmRegion, kAlarmSecondSize);
    engine::Handle<GameEffects::EffectAlarmRegion> area;
    switch (At(alarmRegion, kAlarmShape)) {
        case 2:
            area = effects->CreateAlarmRect(basePos, size, static_cast<float>(second) * kToMetre, color);
            if (area) {
                // A rectangle and a fan have a direction and must be turned; a circle looks the
                // same from every side and ignores `dir`.
                Turn(area, dir);
                area->SetCollideRect(camp, size, static_cast<float>(second) * kToMetre);
            }
            break;
        case 4:
            area = effects->CreateAlarmCircle(basePos, size, color);
            if (area) {
                area->SetCollideCircle(camp, size);
            }
            break;
        case 3:
            area = effects->CreateAlarmFan(basePos, size, second, color);
            if (area) {
                Turn(area, dir);
                area->SetCollideFan(camp, size, second);
            }
            break;
        default:
            return nullptr;
    }
    if (!area) {
        return nullptr;
    }
    // A warning without a life is gone at once; it has nothing to fill.
    if (life > 0) {
        // The rate is the inverse of the life in seconds, so a life of 2 seconds gives 0.5. The
        // test above also keeps a life of 0 from dividing by zero.
        area->SetSpeedValue(1 / life);
    }
    area->RequestSleepDelay(life, true);
    return area;
}

// Draws only: unlike the list version it sets no collider and no fill speed, its colour is fixed,
// and the team is not used.
engine::Handle<GameEffects::EffectAlarmRegion> SkillControl::CreateAlarmRegion(
    const ConfigData::skillaction* skillaction, int nlife, engine::Vector3 basePos, float dir,
    int /*targetTeam*/) {
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    if (!skillaction || !effects) {
        return nullptr;
    }
    constexpr int kColor = 1;
    const std::vector<int>& range = skillaction->RangeParam;
    // Range values are centimetres, and a missing one reads as 0.
    const float first = static_cast<float>(At(range, 0)) * kToMetre;
    engine::Handle<GameEffects::EffectAlarmRegion> area;
    using ConfigData::eSkillConfigRangeType;
    switch (skillaction->rangeType) {
        case eSkillConfigRangeType::RANGE_TYPE_RECT:
            // [width, length] here, unlike the hit test: the data have always been written so.
            area =
                effects->CreateAlarmRect(basePos, first, static_cast<float>(At(range, 1)) * kToMetre, kColor);
            if (area) {
                Turn(area, dir);
            }
            break;
        case eSkillConfigRangeType::RANGE_TYPE_CIRCLE:
            area = effects->CreateAlarmCircle(basePos, first, kColor);
            break;
        case eSkillConfigRangeType::RANGE_TYPE_FAN:
            // The second value of a fan goes through unscaled, while a rectangle's is converted to
            // metres.
            area = effects->CreateAlarmFan(basePos, first, At(range, 1), kColor);
            if (area) {
                Turn(area, dir);
            }
            break;
        default:
            return nullptr;
    }
    // A rectangle, circle or fan can still come back null from the effect manager, so the timer is
    // set only on an area that exists.
    if (area) {
        area->RequestSleepDelay(static_cast<float>(nlife) * kToSecond, true);
    }
    return area;
}

}  // namespace GameState
