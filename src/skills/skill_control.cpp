/*
 * Carries a skill use from the player's wish to the server's answer. PlayerUseSkill checks the
 * caster, target, range and cooldown, and either runs the skill or hands the creature to an AI
 * that brings it to the target. SendUseSkillServer turns a use into a message in wire units and
 * tells the scripts. The answers come back through the Recv handlers, which end or refuse the use
 * and play the action's effects, at once or after the delays in the skill's row. Creatures may
 * vanish between these steps, so they are looked up again or held by weak pointers.
 */
#include "skills/skill_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "control/move_control.h"
#include "control/player/player_avatar_control.h"
#include "core/development_log.h"
#include "core/logging/player_notices.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "core/text/language.h"
#include "creatures/players/player_avatar.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "entity/modules/combat_modules.h"
#include "hud/floating/hud_text_canvas.h"
#include "net/messages/message_io.h"
#include "net/messages/pet_messages.h"
#include "net/messages/skill_messages.h"
#include "skills/effects/skill_effect_creator.h"
#include "skills/skill_interface.h"
#include "ui/images/debug_battle_statistics.h"

namespace GameState {

using GameLogic::Creature;
using GameLogic::EntityManager;
using GameLogic::SkillUsage;

namespace {

using ConfigData::SkillTargeType;
// Metres taken off the measured distance, so a target just past the limit still counts as in
// range.
constexpr float kRangeAllowance = 0.1f;
constexpr std::string_view kNoTargetNotice = "当前没有可施放的目标";

// Indexed by the server's result code, so the order must follow the usErr values. The names double
// as language keys for the warning shown to the player.
constexpr std::array<std::string_view, 14> kResultNames{"usErrSucc",
                                                        "usErrCd",
                                                        "usErrSkillPassive",
                                                        "usErrCheckBuff",
                                                        "usErrSelectTarget",
                                                        "usErrCantAttackTarget",
                                                        "usErrAreaCant",
                                                        "usErrCantMove",
                                                        "usErrNoTarget",
                                                        "usErrCantUse",
                                                        "usErrTooFar",
                                                        "usErrMainAction",
                                                        "usErrMainActionTarget",
                                                        "usErrOther"};

/// Metres to the wire's centimetres, rounding down.
std::int32_t ToCentimetres(float metres) {
    // Floor and cast differ below zero: -0.001 m becomes -1 here, where a plain cast would give 0.
    // 1.239 m becomes 123.
    return static_cast<std::int32_t>(std::floor(metres * 100.0f));
}

/// Degrees, truncated toward zero and wrapped to 16 bits.
std::uint16_t WireDirection(float degrees) {
    // The step through a signed integer matters, because converting a negative float straight to
    // an unsigned type is undefined. -90.5 becomes -90 and then 65446.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(degrees));
}

std::vector<std::int64_t> HitHandles(const std::vector<GameLogic::CollideInfo>& Targets) {
    // A count of one byte carries no more; the first hits are the ones the command ordered first.
    constexpr std::size_t kMaxHandles = 255;
    std::vector<std::int64_t> handles;
    handles.reserve(std::min(Targets.size(), kMaxHandles));
    for (const GameLogic::CollideInfo& hit : Targets) {
        // The cap counts handles written, not hits seen, so destroyed creatures use up no room.
        if (handles.size() == kMaxHandles) {
            break;
        }
        // A creature destroyed since the hit test is no longer anybody's to name.
        if (hit.entity) {
            handles.push_back(hit.entity->Handle());
        }
    }
    return handles;
}

// The Chinese text is itself the language key; the log gets it untranslated.
void ShowNoTargetNotice() {
    GameCore::PlayerNotices::SendPlayerNotify(GameCore::Language::Get(kNoTargetNotice));
    GameCore::LogInDevelopment(engine::LogLevel::Info, "{0}", kNoTargetNotice);
}

engine::Handle<CSGUI::CSGUIDebugBattleStatistics> BattleStatistics() {
    return CSGUI::CSGUIDebugBattleStatistics::Instance();
}

/// The main player takes the first creature the request names when it has no target yet.
void TakeRequestTargets(Creature& player, std::int64_t TargetHandle,
                        const std::vector<GameLogic::CollideInfo>& Targets) {
    // Remembered locally, so that only the first creature found can fill an empty target.
    Creature* current = player.CurrentTarget();
    bool taken = false;
    // `taken` is set even when a target was already there: it records that the request named a
    // living creature, which the last step asks about.
    const auto take = [&](Creature& found) {
        if (!current) {
            player.SetCurrentTargetPtr(found.ThisWeakPtr(), true);
            current = &found;
        }
        taken = true;
    };
    // The explicit target goes before the hit list and so wins when both name a creature.
    if (TargetHandle != 0) {
        if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
            if (Creature* found = manager->Entities().Find(TargetHandle)) {
                take(*found);
            }
        }
    }
    for (const GameLogic::CollideInfo& hit : Targets) {
        if (hit.entity) {
            take(*hit.entity);
        }
    }
    // The preferred target follows the current one, not the creature just named; with an older
    // target still set, it is that older one. A request that names nobody leaves the preference
    // alone.
    if (taken && current) {
        if (auto* avatar = dynamic_cast<GameLogic::PlayerAvatar*>(&player);
            avatar && avatar->GetPreferredTarget() != current) {
            avatar->SetPreferredTarget(current);
        }
    }
}

/// One play of an action's effects; each delayed play keeps its own copy of the message's values.
struct DelayedActionPlay {
    /// The player the result was about; a later main player plays none of it.
    CreaturePtr player;
    int skill_id = 0;
    int action_id = 0;
    /// Metres; (-1, -1) without a point.
    float x = -1;
    float z = -1;
    // Handles and not pointers, so a creature that is gone by the time of a delayed play leaves
    // nothing dangling.
    std::vector<std::int64_t> hits;

    // Caster and manager are resolved when the play runs, since either may be gone once the delay
    // is over; the play is then dropped.
    void operator()() const {
        Creature* caster = player.IsVaild() ? player.Object().Get() : nullptr;
        const engine::Handle<EntityManager> manager = EntityManager::Instance();
        if (!caster || !manager) {
            return;
        }
        Effect::SkillEffectCreator::PlaySkillActionEffectWithHitEffect(*caster, skill_id, action_id, x, z,
                                                                       hits, *manager);
    }
};

}  // namespace

// Codes from 14 upwards have no name of their own and share that of usErrOther.
std::string_view SkillControl::ResultName(std::uint16_t result) {
    return result < kResultNames.size() ? kResultNames[result] : kResultNames[usErrOther];
}

void SkillControl::StartupApplication() {
    // Handlers are registered with this object as receiver, so it has to outlive the
    // registrations.
    NetWorkUnit::Register<&SkillControl::Recv_IsPlayerCastSkillOK>(this);
    NetWorkUnit::Register<&SkillControl::Recv_PlayerCastSkillRet>(this);
    NetWorkUnit::Register<&SkillControl::Recv_SkillText>(this);
    NetWorkUnit::Register<&SkillControl::Recv_SkillDamage>(this);
    NetWorkUnit::Register<&SkillControl::Recv_EntityCastSkill_ActionResult>(this);
    NetWorkUnit::Register<&SkillControl::Recv_EntityStartSing>(this);
    NetWorkUnit::Register<&SkillControl::Recv_EntityStopSing>(this);
    NetWorkUnit::Register<&SkillControl::Recv_EntityCastSkill>(this);
    NetWorkUnit::Register<&SkillControl::Recv_EntityCastSkill_ActionStart>(this);
}

void SkillControl::LeaveGameState() {
    GameLogic::SkillInterface::StopPreload();
}

// Skill use.

float SkillControl::PlayerUseSkill(Creature& creature, int skillID, int skllLevel, float cdtime,
                                   const Framework::EntityLookup& lookup, int usingAIManager,
                                   std::int64_t targetHandle, bool logError, float targetX, float targetZ) {
    using GameCore::LogInDevelopment;
    // The result is the cooldown of a skill that was run, and 0 whenever none was. That includes
    // the cases where an AI took over, so 0 does not mean that nothing happened.
    constexpr engine::LogLevel kError = engine::LogLevel::Error;
    if (!creature.CommandCondition()) {
        LogInDevelopment(kError, "SkillId:{0}, CommandCondition == false", skillID);
        return 0;
    }
    // Held by a shared pointer until the end, because the steps in between can change the
    // creature's usable skill.
    const engine::Shared<SkillUsage> usage = creature.FindUsableSkill(skillID);
    if (!usage) {
        LogInDevelopment(kError, "SkillId:{0}, skilluse == null", skillID);
        return 0;
    }
    if (!creature.IsSkillUsable(*usage, logError)) {
        LogInDevelopment(kError, "SkillId:{0}, creature.IsSkillUsable(skilluse, logError) == false", skillID);
        return 0;
    }
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(skillID);
    if (!row) {
        return 0;
    }

    Creature* target = nullptr;
    if (targetHandle != 0) {
        // A handle that finds nobody is stale: the creature's current target is cleared and the
        // skill goes on as if no target had been given.
        target = lookup.Entities().Find(targetHandle);
        if (!target) {
            creature.SetCurrentTarget(engine::Handle<Creature>(), false);
        }
    }
    if (target) {
        // Harmful skills want an enemy and the others a friend. A target of the wrong side is
        // dropped, except by skills that need no target, which leave the selection untouched.
        const bool fits = row->IsHarmSkill ? creature.IsEnemy(*target) : creature.IsFriendly(*target);
        if (!fits && row->needTarget != SkillTargeType::eNoTarget) {
            creature.SetCurrentTarget(engine::Handle<Creature>(), false);
            target = nullptr;
        }
    }

    // Only these two kinds look for a target or care about range. They part when none can be had:
    // eNeedTarget gives up with a notice, ePreferTarget is cast all the same.
    if (row->needTarget == SkillTargeType::ePreferTarget || row->needTarget == SkillTargeType::eNeedTarget) {
        const bool joystick = PlayerAvatarControl::IsJoyMove();
        if (target) {
            // Measured from the caster's centre to the target's edge. Centres 6 m apart with a
            // target radius of 0.8 give 6 - 0.8 - 0.1 = 5.1; a caster inside the target gets 0
            // instead of a negative number.
            const float distance = std::max(glm::distance(creature.GetPosition3D(), target->GetPosition3D()) -
                                                target->RadiusForSkillCollision() - kRangeAllowance,
                                            0.0f);
            if (!row->IsSkillInRange(distance)) {
                LogInDevelopment(engine::LogLevel::Info, "[技能释放]不在范围内");
                // True means that the matter is settled and nothing is cast now. False lets the
                // cast go on out of range, which happens only for ePreferTarget.
                if (OnTargetOutOfRange(creature, skillID, row->needTarget, usingAIManager)) {
                    return 0;
                }
            }
        } else if (joystick) {
            // While the joystick is held no chase is started, as it would compete with the
            // player's steering. An enemy in range is looked for instead.
            auto* avatar = dynamic_cast<GameLogic::PlayerAvatar*>(&creature);
            const bool found = avatar && avatar->AwareEnemyInRange();
            if (row->needTarget == SkillTargeType::eNeedTarget && !found) {
                ShowNoTargetNotice();
                return 0;
            }
        } else {
            // Set before the chase starts: StartChase ignores its skill id, so the creature's
            // usable skill is what says which skill the chase is for.
            creature.SetUsableSkill(creature.FindUsableSkill(skillID));
            if (StartChase(creature, skillID, usingAIManager)) {
                return 0;
            }
            if (row->needTarget == SkillTargeType::eNeedTarget) {
                ShowNoTargetNotice();
                return 0;
            }
        }
    }

    // Only a PlayerAvatar has this check. It stands after the target steps, so a chase can start
    // while the common cooldown is still running.
    if (const auto* player = dynamic_cast<const GameLogic::PlayerAvatar*>(&creature);
        player && player->CheckCommonCD(skillID)) {
        return 0;
    }
    // A negative cooldown asks for the table's value. Levels count from 1 and the index from 0, so
    // level 3 asks for index 2.
    if (cdtime < 0) {
        cdtime = GetSkillCD(*row, skllLevel - 1);
    }
    // Puts back the usage that passed the checks above, as the branches before may have stored
    // another lookup. RunUsableSkill takes no skill, so it depends on this.
    creature.SetUsableSkill(usage);
    if (creature.RunUsableSkill(targetX, targetZ)) {
        return cdtime;
    }
    LogInDevelopment(kError, "SkillId: {0} creature.RunUsableSkill(targetX, targetZ) == false", skillID);
    return 0;
}

bool SkillControl::OnTargetOutOfRange(Creature& creature, int skillID, ConfigData::SkillTargeType needTarget,
                                      int usingAIManager) {
    using GameCore::LogInDevelopment;
    // Stored first, so that whichever AI starts below finds the skill that was asked for.
    creature.SetUsableSkill(creature.FindUsableSkill(skillID));
    const EntityModule::SkillModule* skills = creature.SkillModuleOf();
    // A dart skill is tried before anything else, even with the joystick held. It needs the
    // module's counter, a skill with the dart tags and the creature's own check; if one is
    // missing, the steps below take over.
    if (skills && skills->HasDartSkill > 0) {
        const auto tags = ConfigData::SkillModel::GetAIDartTags();
        const engine::Shared<SkillUsage> dart = creature.FindSkillByTags({tags.begin(), tags.end()});
        if (dart && creature.CheckUsageDartSkill(dart)) {
            LogInDevelopment(engine::LogLevel::Info, "[技能释放]进入dart AI");
            // Kept in a slot of its own, beside the skill that was asked for, and set before the
            // AI starts.
            creature.SetUsableDartSkill(dart);
            creature.StartAI(engine::OptionalText("dart"), usingAIManager);
            return true;
        }
    }
    // Ends the cast without a notice: the player is steering, and no chase may take over.
    if (PlayerAvatarControl::IsJoyMove()) {
        LogInDevelopment(engine::LogLevel::Info, "[技能释放]使用了摇杆");
        return true;
    }
    if (StartChase(creature, skillID, usingAIManager)) {
        return true;
    }
    // Reached when the chase did not start. A skill that needs its target stops here; one that
    // only prefers it returns false and is cast from where the caster stands.
    if (needTarget == SkillTargeType::eNeedTarget) {
        ShowNoTargetNotice();
        return true;
    }
    return false;
}

bool SkillControl::StartChase(Creature& creature, int /*skillID*/, int usingAIManager) {
    // The result matters to both callers: only a chase that really started ends the cast quietly.
    const bool started = creature.StartAI(engine::OptionalText("seek_and_chase"), usingAIManager);
    GameCore::LogInDevelopment(engine::LogLevel::Info,
                               "[技能释放]没有使用摇杆 是否成功进入seek_and_chase:{0}", started);
    return started;
}

bool SkillControl::PlayerUseSkillSlot(const SkillUsage& skill, Creature& player) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return false;
    }
    // The AI argument is 0 and the point (-1, -1), meaning none. A cooldown above 0 is what counts
    // as a use, so starting a chase reports false.
    return PlayerUseSkill(player, skill.ID, skill.Level, skill.CDTime, *manager, 0,
                          player.CurrentTargetHandle(), true, -1, -1) > 0;
}

void SkillControl::ScheduleUseSkillSlot(const engine::Shared<SkillUsage>& skill, Creature& player) {
    // Only a PlayerAvatar can hold a scheduled skill; for other creatures this does nothing.
    if (auto* avatar = dynamic_cast<GameLogic::PlayerAvatar*>(&player)) {
        avatar->SetScheduledSkill(skill);
    }
}

bool SkillControl::PlayerUseNormalAttackSlot(Creature& player, int usingAIManager, int& skillID,
                                             float& cdtime) {
    // Both output parameters are written on every path: 0 and -1 when there is no attack or no
    // manager, otherwise the attack's id and the result of the use, which is 0 if it was refused.
    const engine::Shared<SkillUsage> attack = player.FindUsableAttack();
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!attack || !manager) {
        skillID = 0;
        cdtime = -1;
        engine::LogError("No Skill Found in SkillList {0}", 0);
        return false;
    }
    skillID = attack->ID;
    // Unlike a skill slot, this passes false for logError.
    cdtime = PlayerUseSkill(player, attack->ID, attack->Level, attack->CDTime, *manager, usingAIManager,
                            player.CurrentTargetHandle(), false, -1, -1);
    return cdtime > 0;
}

void SkillControl::StopCreatureSkill(Creature* creatrue, int /*ID*/) {
    // Without a running skill command nothing is touched, so a creature that is doing something
    // else is not forced to idle.
    if (!creatrue || !creatrue->RunningSkillCommand()) {
        return;
    }
    creatrue->StopMainCommand();
    creatrue->CommandIdle();
}

void SkillControl::Req_FlyHit(std::int64_t /*srcHandle*/, Creature* /*cc*/, std::uint32_t /*SkillID*/) {}

// Sending.

Messages::UseSkill SkillControl::MakePlayerRequest(int SkillID, const Creature& creature,
                                                   std::int64_t TargetHandle, float TargetPointX,
                                                   float TargetPointZ, bool IsMoving, float MoveX,
                                                   float MoveZ, int moveType,
                                                   const std::vector<GameLogic::CollideInfo>& Targets) {
    Messages::UseSkill request;
    request.skill_id = static_cast<std::uint16_t>(SkillID);
    request.target = TargetHandle;
    // The x coordinate alone tells whether there is a point, -1 standing for none. Without one,
    // the fields keep the message's defaults.
    if (TargetPointX >= 0) {
        request.source_x = ToCentimetres(TargetPointX);
        request.source_z = ToCentimetres(TargetPointZ);
    }
    // Mind the names: the target fields carry the place the caster moves to, while the point aimed
    // at went into the source fields above.
    if (IsMoving) {
        request.target_x = ToCentimetres(MoveX);
        request.target_z = ToCentimetres(MoveZ);
    }
    request.direction = WireDirection(creature.Dir());
    request.move_type = static_cast<std::uint8_t>(moveType);
    request.targets = HitHandles(Targets);
    return request;
}

Messages::PetUseSkillRequest SkillControl::MakePetRequest(
    int SkillID, const Creature& pet, std::int64_t TargetHandle, float TargetPointX, float TargetPointZ,
    bool IsMoving, float MoveX, float MoveZ, const std::vector<GameLogic::CollideInfo>& Targets) {
    // Built from the player's request so that units, rounding and the cap on hits stay the same
    // for both. The move type 0 is a filler, as the pet's message does not take it over.
    const Messages::UseSkill same = MakePlayerRequest(SkillID, pet, TargetHandle, TargetPointX, TargetPointZ,
                                                      IsMoving, MoveX, MoveZ, 0, Targets);
    // The values are matched by position, so their order must follow the message's fields. The
    // direction is the one value not copied: a pet sends the direction it is turning to.
    return {same.skill_id,
            same.target,
            same.source_x,
            same.source_z,
            same.target_x,
            same.target_z,
            WireDirection(pet.TargetDir()),
            same.targets};
}

void SkillControl::SendUseSkillServer(int SkillID, int /*SkillActionID*/, Creature& creature,
                                      std::int64_t TargetHandle, float TargetPointX, float TargetPointZ,
                                      bool IsMoving, float MoveX, float MoveZ, int moveType,
                                      const std::vector<GameLogic::CollideInfo>& Targets) {
    const GameLogic::SkillInterface::CallbackSlots& scripts = GameLogic::SkillInterface::s_callbacks;
    // Only the main player and its pet send requests; for any other creature this does nothing.
    if (creature.IsEntityOf(TYPE_MAIN_PLAYER)) {
        creature.LastUsedSkillID = SkillID;
        // May change the player's current target, but not the message below, which carries the
        // handle that was passed in.
        TakeRequestTargets(creature, TargetHandle, Targets);
        if (IsMoving) {
            MoveControl::Instance().Notify_Formation({MoveX, 0, MoveZ});
        }
        // Recorded with true when the request goes out and with false when the answer arrives.
        if (const auto statistics = BattleStatistics()) {
            statistics->RecordSkillCastInfo(SkillID, true);
        }
        NetWorkUnit::Send(MakePlayerRequest(SkillID, creature, TargetHandle, TargetPointX, TargetPointZ,
                                            IsMoving, MoveX, MoveZ, moveType, Targets));
        // The slot is copied before the call, so a script that replaces its callback from inside
        // it does not destroy the function being run.
        if (const auto callback = scripts.PlayerUserSkillRequestCallback) {
            callback(SkillID);
        }
    } else if (creature.IsEntityOf(TYPE_PLAYER_PET)) {
        NetWorkUnit::Send(MakePetRequest(SkillID, creature, TargetHandle, TargetPointX, TargetPointZ,
                                         IsMoving, MoveX, MoveZ, Targets));
        if (const auto callback = scripts.EntityUserSkillRequestCallback) {
            callback(creature.Handle(), SkillID);
        }
    }
}

// Answers.

void SkillControl::Recv_IsPlayerCastSkillOK(const Messages::IsPlayerCastSkillOK& message) {
    const int skillId = message.skill_id;
    if (const auto statistics = BattleStatistics()) {
        statistics->RecordSkillCastInfo(skillId, false);
    }
    // Scripts hear of every answer, refusals included, before the use is ended here.
    if (const auto callback = GameLogic::SkillInterface::s_callbacks.PlayerUserSkillResponseCallback) {
        callback(skillId, message.result);
    }
    // An id the tables do not know still ends the use; only its name and its success steps need the row.
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(skillId);
    // Two codes count as success; usErrMainActionTarget differs from usErrSucc only in showing no
    // sprite text below. For the rest the use is undone first and the player told afterwards.
    if (message.result != usErrSucc && message.result != usErrMainActionTarget) {
        OnPlayerSkillUseError(skillId);
        const std::string_view name = ResultName(message.result);
        // The translated text can have a place for the skill's name; a skill without a row puts an
        // empty one there.
        const std::string text =
            engine::Format(GameCore::Language::Get(name), row ? row->name : std::string());
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::SYSTEM_WARNING_MSG,
                                             {engine::Value(text)});
        if (const auto statistics = BattleStatistics()) {
            statistics->RecordSkillCastFailed(skillId, std::string(name));
        }
        return;
    }
    Creature* player = GameLogic::SkillInterface::MainPlayer();
    if (!player) {
        return;
    }
    // An ordinary skill, or one without a row, ends its use here, with the common cooldown offset
    // back at 0 and the present time as the moment of use. A skill with triggered behaviour of 1
    // or more is not ended here: it is started as a server skill instead.
    if (!row || row->triggeredSkillBehavior < 1) {
        if (player->SkillModuleOf()) {
            player->SetCommonCDOffset(0);
        }
        player->OnSkillUse_END(skillId, engine::Time::Unscaled(), true);
    } else {
        player->CommandServerSkill(skillId, 0, 0, 0, 0, 0, 0);
    }
    // The text passed on is the skill's id as a string, not its name.
    if (message.result == usErrSucc && row && row->textFlow >= 1) {
        if (const auto texts = CSGUI::CSGUIHUDTextCanvas::Instance()) {
            texts->SpawnSpriteText(kSkillSpriteTextKind, {}, std::to_string(skillId), {}, 0);
        }
    }
}

void SkillControl::OnPlayerSkillUseError(int skillId) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    // Having no main player at all is no error and passes in silence. A handle without a creature
    // behind it is logged.
    if (!manager || !manager->MainPlayerHandle()) {
        return;
    }
    Creature* player = GameLogic::SkillInterface::MainPlayer();
    if (!player) {
        engine::LogError("玩家为nill");
        return;
    }
    // The counterpart of the success path: time 0 and false in place of the current time and true,
    // then the offset for refused skills instead of 0.
    player->OnSkillUse_END(skillId, 0, false);
    player->SetCommonCDOffset(kRefusedCommonCDOffset);
    // A refused skill may already be playing, since the request does not wait for the answer. It
    // is stopped first and the creature sent to idle after that.
    if (player->RunningSkillCommand()) {
        player->StopMainCommand();
        player->CommandIdle();
    }
}

void SkillControl::Recv_PlayerCastSkillRet(const Messages::PlayerCastSkillRet& message) {
    Creature* player = GameLogic::SkillInterface::MainPlayer();
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!player || !manager) {
        return;
    }
    const float x = static_cast<float>(message.x) * TOMETER;
    const float z = static_cast<float>(message.z) * TOMETER;
    // Done before the row is looked up, so the creatures hit remember the skill even when the
    // tables do not know it. They get the plain converted point, without the (-1, -1) substitution
    // made below.
    for (const std::int64_t handle : message.targets) {
        if (Creature* hit = manager->Entities().Find(handle)) {
            hit->SetLastSkillUseOnMe(player->Handle(), message.skill_id, message.action_id, x, z);
        }
    }
    const ConfigData::skillconfig* row = ConfigData::SkillModel::Instance().GetSkill(message.skill_id);
    if (!row) {
        return;
    }
    const std::vector<float>* delays = row->GetSkillActionDelay(message.action_id);
    // A point counts only when both coordinates are nonzero; otherwise both become -1, the mark
    // for no point that the effect code expects.
    const bool has_point = message.x != 0 && message.z != 0;
    const float px = has_point ? x : -1;
    const float pz = has_point ? z : -1;
    // Holds a weak pointer to the player and its own copy of the hits, as the message need not
    // live as long as the delayed calls.
    const DelayedActionPlay play{player->ThisWeakPtr(),
                                 message.skill_id,
                                 message.action_id,
                                 px,
                                 pz,
                                 {message.targets.begin(), message.targets.end()}};
    // Without delays the action plays once, immediately.
    if (!delays || delays->empty()) {
        play();
        return;
    }
    // One play for each entry, all counted from now and not from one another: delays of 0.2 and
    // 0.5 play the same action twice, 0.3 apart.
    for (const float delay : *delays) {
        manager->AddDelayCallback(delay, engine::Action(play));
    }
}

// Effects.

void SkillControl::PreLoadSkillEffects(int skillID) {
    const ConfigData::skilllookup* row = ConfigData::SkillModel::Instance().skillLookup.Get(skillID);
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    // A skill without a row is passed over silently, unlike in SetSkillEffectCache, which logs a
    // warning.
    if (!row || !effects) {
        return;
    }
    for (const int id : row->mainEffectIDS) {
        effects->Preload(id);
    }
    for (const int id : row->secondEffectIDS) {
        effects->Preload(id);
    }
}

void SkillControl::SetSkillEffectCache(int skillID, bool marker) {
    const ConfigData::skilllookup* row = ConfigData::SkillModel::Instance().skillLookup.Get(skillID);
    if (!row) {
        engine::LogWarning("skilllookup has no row {0}", skillID);
        return;
    }
    if (const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance()) {
        // Only the main effects get the mark; the second list, which PreLoadSkillEffects loads as
        // well, is left as it is.
        for (const int id : row->mainEffectIDS) {
            effects->SetCache(id, marker);
        }
    }
}

}  // namespace GameState
