/*
 * Drives a non-player creature from its server record, which the base owns and this class also
 * sees through a raw monster-record pointer. SetEntityAttr sets that pointer and has to run before
 * InitProperty and InitVisible, which take facing, place, speed and body from it; OnDestroy clears
 * it. Later changes arrive as hit-point, speed and AI-state calls, and a turn state becomes a
 * command on the main layer. The dead-command flag cuts across this: it makes the death tests true
 * ahead of the record and holds back new turns.
 */
#include "creatures/npcs/npc_base.h"

#include "actor/model/actor.h"
#include "actor/model/attachment_slot.h"
#include "control/ai/ai_control.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/defines/entity_type.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

// Masks for single bits of the record's state, tested after a cast to unsigned: 1U << 16 is
// 0x10000, so a state of 0x10040 reads as both kickable and dead.
constexpr std::uint32_t kKickableBit = 1U << 16;
constexpr std::uint32_t kHitReactBit = 1U << 19;
constexpr std::uint32_t kDeadBit = 1U << 6;
constexpr auto kBattleBit = static_cast<std::uint32_t>(ConfigData::eEntityState::esStateBattle);
constexpr float kCentimetres = ConfigData::EntityDefines::CMETER_TO_METER;

}  // namespace

REGISTER_CLASS(NPCBase, Creature);
REGISTER_CLASS(NPC, NPCBase);

void NPCBase::Describe(engine::Type<NPCBase>& /*type*/) {}
void NPC::Describe(engine::Type<NPC>& /*type*/) {}

bool NPCBase::IsDead() const {
    // A maximum of 0 counts as not dead, even while a death command runs; otherwise a record with
    // no hit points filled in, 0 of 0, would read as a corpse.
    if (!m_attribute || m_attribute->maxHP() == 0) {
        return false;
    }
    return m_attribute->hp() == 0 || mIsDeadCommandRunning;
}

bool NPCBase::IsNetworkStateKickable() const {
    return m_attribute && (static_cast<std::uint32_t>(m_attribute->state()) & kKickableBit) != 0;
}

bool NPCBase::IsNetworkStateHitReact() const {
    return m_attribute && (static_cast<std::uint32_t>(m_attribute->state()) & kHitReactBit) != 0;
}

bool NPCBase::IsNetworkStateDead() const {
    // The flag is tested first, so a death under way is reported even without a record or before
    // its state bit arrives.
    return mIsDeadCommandRunning ||
           (m_attribute && (static_cast<std::uint32_t>(m_attribute->state()) & kDeadBit) != 0);
}

bool NPCBase::IsNetworkStateBattle() const {
    return m_attribute && (static_cast<std::uint32_t>(m_attribute->state()) & kBattleBit) != 0;
}

void NPCBase::Relocate() {
    if (!m_attribute) {
        return;
    }
    // The record counts in centimetres and the scene in metres: x 1250 becomes 12.5.
    _SetLocationXZ(static_cast<float>(m_attribute->x()) * kCentimetres,
                   static_cast<float>(m_attribute->y()) * kCentimetres);
    // The speed's listener hears it.
    SetMoveSpeed(static_cast<float>(m_attribute->moveSpeed()) * kCentimetres);
}

void NPCBase::ChangeDir(std::int32_t dir, bool now) {
    const Command* running = RunningMainCommand();
    // Only a command tagged as a turn is stopped, so a new facing leaves other main-layer commands
    // running. The tag is the one CommandTurn sets.
    if (running && running->CommandTag() == eCommandTag::eTurn) {
        StopCommand(kMainCommandLayer, nullptr);
    }
    Creature::ChangeDir(dir, now);
}

void NPCBase::SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    Creature::SetEntityAttr(std::move(record));
    // Reads the base's member because `record` has been moved from. The pointer owns nothing and
    // is valid only as long as the base holds that record.
    m_attribute = dynamic_cast<NetWorkUnit::monster_attr*>(mEntityAttr.get());
}

void NPCBase::OnDestroy() {
    Creature::OnDestroy();
    // The record went back to its pool, and may serve another entity now.
    m_attribute = nullptr;
}

void NPCBase::OnHPChange(std::uint64_t new_value, std::uint64_t old_value) {
    const CreaturePtr life = ThisWeakPtr();
    Creature::OnHPChange(new_value, old_value);
    // The base may have reached a script that recycled this creature.
    if (new_value != 0 && old_value == 0 && life.IsVaildSafe()) {
        CommandRelive();
    }
}

void NPCBase::OnMoveSpeedChange(std::int32_t new_value, std::int32_t /*old_value*/) {
    SetMoveSpeed(static_cast<float>(new_value) * kCentimetres);
}

void NPCBase::HookActor() {
    if (!m_hasActor || !m_actor) {
        SetActor(GetNode().GetOrAddComponent<ActorSystem::Actor>());
    }
    m_actor->SetBodyLoadCallback({this, &NPCBase::OnBodySlotLoaded}, {this, &NPCBase::OnPartSlotLoaded});
}

void NPCBase::OnBodySlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton) {
    OnBodyPartChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
}

void NPCBase::OnPartSlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton) {
    OnAttachmentChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
}

void NPCBase::InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) {
    Creature::InitComponents(behaviorCount, collider2D, collider3D);
    HookActor();
}

void NPCBase::InitProperty() {
    Creature::InitProperty();
    if (!m_attribute) {
        return;
    }
    // Facing and place are applied only after the base's own setup. Without a record the creature
    // keeps its earlier values.
    ChangeDir(m_attribute->dir(), true);
    Relocate();
    const std::uint32_t title = m_attribute->title();
    mMonsterTitle = static_cast<std::int32_t>(title >> 4);
    mMonsterAttackType = static_cast<std::int32_t>(title & 0x0FFFFFFFU) - 1;
}

void NPCBase::InitVisible() {
    // Body 0 means there is no model to load; the head display is still set up.
    if (m_attribute && m_attribute->body() != 0) {
        ChangeBody(m_attribute->body());
    }
    mSupportCameraAction = true;
    SetupHUDDisplay(false);
}

std::uint64_t NPCBase::HP() const {
    // Gives 0 without a record, where IsDead gives false, so a zero here is no test of death.
    return m_attribute ? m_attribute->hp() : 0;
}

std::uint64_t NPCBase::MAXHP() const {
    return m_attribute ? m_attribute->maxHP() : 0;
}

std::int32_t NPCBase::BodyID() const {
    return m_attribute ? m_attribute->body() : 0;
}

bool NPCBase::CommandIdle() {
    DoBehavior(0, kIdleBehavior);
    return true;
}

void NPCBase::EnterServerAIState(int AIType, std::int64_t target, int extra0) {
    GameState::AIControl::EnterNonPlayerState(*this, AIType, target);
    // Only the turn state uses `extra0`: state 9 with 90 turns the creature to 90 degrees. The
    // state is entered even if CommandTurn then refuses.
    if (static_cast<eServerAIStateType>(AIType) == eServerAIStateType::asTurnRound) {
        CommandTurn(static_cast<float>(extra0));
    }
}

void NPCBase::LeaveServerAIState(int AIType) {
    GameState::AIControl::LeaveNonPlayerState(*this, AIType);
}

bool NPCBase::CommandTurn(float dir) {
    // Stopping layer 0 would end a death under way, which no new command may replace.
    if (mIsDeadCommandRunning) {
        return false;
    }
    SetTargetDir(dir);
    StopCommand(kMainCommandLayer, nullptr);
    const engine::Shared<AnyCommand> turn = AnyCommand::Create();
    turn->Init(*this, kTurnBehavior, static_cast<int>(eCommandPriority::eNone), 0);
    // The tag must be on before the command runs, since ChangeDir recognises a running turn by it.
    turn->SetCommandTag(eCommandTag::eTurn);
    RunCommand(turn);
    return true;
}

// NPC.

void NPC::InitAIProperty() {
    _mCampValue = ConfigData::EntityDefines::Values().CampNeutralValue;
    mSelectEffectType = 3;
}

void NPC::RunCommand(engine::Shared<Command> command) {
    // The command is dropped without notice, so a caller cannot tell that it did not run.
    if (mIsDeadCommandRunning) {
        return;
    }
    NPCBase::RunCommand(std::move(command));
}

eWalkCommandResult NPC::CommandWalk(engine::Vector3 /*pos*/, int /*animatorID*/) {
    throw engine::Error("NPC.CommandWalk is not implemented");
}

}  // namespace GameLogic
