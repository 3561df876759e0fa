/*
 * Runs the local player: it filters commands, keeps the goto marker, direction arrow and guide
 * line, and turns attribute changes into camp updates and queued texts. DidWake publishes the
 * player as the current one and hooks it to the shadows and the scene; OnDestroy undoes this only
 * if no other player has taken the place. Commands pass through RunCommand, which drops them
 * during a story, while a stored tail command waits in FrameStep until the main command lets it
 * run. Attribute texts collect in a queue that one routine empties at a set pace.
 */
#include "creatures/players/player_avatar.h"

#include <cmath>
#include <utility>

#include "actor/model/actor.h"
#include "camera/story/story_system.h"
#include "config/models/common_config_model.h"
#include "control/camps/pk_mode_control.h"
#include "control/commands/walk_nav_mesh_command.h"
#include "control/player/player_avatar_control.h"
#include "core/loop/msg_dispatcher.h"
#include "core/text/language.h"
#include "creatures/creature_effects.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/players/actor_formation.h"
#include "effects/particles/shared_particle_effects.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/text/format.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "entity/defines/entity_defines.h"
#include "entity/defines/entity_type.h"
#include "entity/manager/entity_manager.h"
#include "graphics/shadows/shadow_mgr.h"
#include "hud/notices/system_msg_tip.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/attributes/slot_constants.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/physics_util.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"
#include "script/facades/option_interface.h"
#include "skills/commands/player_skill_commands.h"

namespace GameLogic {

namespace {

using ActorSystem::ActorFormation;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

/// One centimetre, squared.
constexpr float kAudioMoveSqr = 0.0001f;

// The masks that the three IsNetworkState reads test against the state attribute.
constexpr std::uint32_t kKickableBit = 0x10000;
constexpr std::uint32_t kHitReactBit = 0x80000;
constexpr auto kBattleBit = static_cast<std::uint32_t>(ConfigData::eEntityState::esStateBattle);

/// The follower points, (x, z, type): three ahead, two beside, three behind.
struct FormationPoint {
    float x;
    float z;
    std::int32_t type;
};
// DidWake adds the points in this order. The type goes by row: 1 ahead, 0 beside and 2 behind.
constexpr std::array<FormationPoint, 8> kFormation{{
    {0, 2, 1},
    {-2, 2, 1},
    {2, 2, 1},
    {-2, 0, 0},
    {2, 0, 0},
    {0, -2, 2},
    {-2, -2, 2},
    {2, -2, 2},
}};

// A static inside a function is created at the first call, so it does not depend on the
// initialization order of other globals. DidWake sets it and OnDestroy clears it.
engine::Handle<PlayerAvatar>& CurrentPlayer() {
    static engine::Handle<PlayerAvatar> current;
    return current;
}

bool StoryPlays() {
    const StorySystem& story = StorySystem::Instance();
    return story.IsPlayStory();
}

}  // namespace

REGISTER_CLASS(PlayerAvatar, Avatar);

void PlayerAvatar::Describe(engine::Type<PlayerAvatar>& type) {
    // Open to scripts, which can ask for a marker on the next walk; RunWalkCommand uses the wish
    // up.
    type.Field("ShowGotoMarker", &PlayerAvatar::ShowGotoMarker, engine::Scripted());
}

// The handle is null before a player has woken and after the current one is destroyed.
engine::Handle<PlayerAvatar> PlayerAvatar::Current() {
    return CurrentPlayer();
}

// One object for the whole class, not one per player. Callers get a reference to the shared
// pointer itself and can replace what it holds.
engine::Shared<NetWorkUnit::monster_attr>& PlayerAvatar::petAttr() {
    static engine::Shared<NetWorkUnit::monster_attr> mPetAttr;
    return mPetAttr;
}

PlayerAvatar::PlayerAvatar() {
    const ConfigData::EntityDefineValues& values = ConfigData::EntityDefines::Values();
    // The two values are joined as bits, so the range check covers both camps.
    CheckEntityInRangeTypo = values.CampPlayerFoeValue | values.CampHostileValue;
}

// Reads.

bool PlayerAvatar::IsNetworkStateKickable() const {
    // Without an attribute set the answer is false; the two reads below keep the same rule.
    return attribute() && (static_cast<std::uint32_t>(attribute()->state()) & kKickableBit) != 0;
}

bool PlayerAvatar::IsNetworkStateHitReact() const {
    return attribute() && (static_cast<std::uint32_t>(attribute()->state()) & kHitReactBit) != 0;
}

bool PlayerAvatar::IsNetworkStateBattle() const {
    return attribute() && (static_cast<std::uint32_t>(attribute()->state()) & kBattleBit) != 0;
}

bool PlayerAvatar::LastSkillIsAttack() const {
    return Avatar::LastSkillIsAttack();
}

// A skill that follows a normal attack is not held back by the common cooldown; an attack after an
// attack, or anything after a skill, is. Without an attack module the next skill counts as no
// attack.
bool PlayerAvatar::CheckCommonCD(int NextSkillID) const {
    if (LastSkillIsAttack() && !(mAttackModule && mAttackModule->IsAttack(NextSkillID))) {
        return false;
    }
    return IsInCommonCD();
}

// Without a skill module the answer is -1.
int PlayerAvatar::GetAwakeEnterSkillId() const {
    return mSkillModule ? mSkillModule->AwakeEnterSkillId : -1;
}

bool PlayerAvatar::IsCastMovingSkill() const {
    // The cast of a null command gives null, so a player without a main command answers false.
    return dynamic_cast<const PlayerSkillCommand*>(CurrentMainCommand()) != nullptr && HasMoveTween();
}

// The actor's height offset is added only when there is an actor; otherwise the focus is the bare
// position. The shadow target set in DidWake uses this point too.
engine::Vector3 PlayerAvatar::GetCameraFocusPosition() const {
    engine::Vector3 position = GetPosition3D();
    if (m_hasActor && m_actor) {
        position.y += m_actor->HeightOffset();
    }
    return position;
}

// Life.

void PlayerAvatar::DidWake() {
    Avatar::DidWake();
    m_actorFormation = GetNode().GetOrAddComponent<ActorFormation>();
    for (const FormationPoint& point : kFormation) {
        m_actorFormation->AddPoint(point.x, point.z, point.type);
    }
    m_actorFormation->DoneAddPoint();
    // Published after the formation is complete, because CapturePosition uses m_actorFormation
    // without a test.
    CurrentPlayer() = this;
    SceneMap::ScenePlayer::s_dirtyRegion = {this, &PlayerAvatar::DirtyRegionDate};
    if (const engine::Handle<ShadowMgr> shadows = ShadowMgr::Instance()) {
        // The callback holds a handle instead of a bare this, so once the player is gone it gives
        // no position rather than reading a dead object.
        shadows->SetFollowTarget(
            [self = engine::Handle<PlayerAvatar>(this)]() -> std::optional<engine::Vector3> {
                return self ? std::optional(self->GetCameraFocusPosition()) : std::nullopt;
            });
    }
}

// The place of the current player is tested twice because it is given up late: Current() still
// finds this player while the attack is released and the routines are stopped.
void PlayerAvatar::OnDestroy() {
    EntityModulesRecycle();
    // If a newer player has already woken, the shadow target belongs to that one and must stay.
    if (CurrentPlayer().Get() == this) {
        if (const engine::Handle<ShadowMgr> shadows = ShadowMgr::Instance()) {
            shadows->SetFollowTarget(nullptr);
        }
    }
    RelieveAttack();
    StopAllRoutines();
    // The routine was stopped from outside and did not reach its own reset, so the handle is
    // cleared here, together with the texts it had not shown.
    m_attrTextRoutine = {};
    m_flowAttrQueue.clear();
    if (CurrentPlayer().Get() == this) {
        CurrentPlayer() = nullptr;
        SceneMap::ScenePlayer::s_dirtyRegion = nullptr;
    }
    Avatar::OnDestroy();
}

void PlayerAvatar::FrameStep() {
    const CreaturePtr life = ThisWeakPtr();
    Avatar::FrameStep();
    if (!life.IsVaildSafe()) {
        return;
    }
    UpdateAudioPosition();
    const Command* main = RunningMainCommand();
    // A tail command waits for two things: the main command is absent or ready for a successor,
    // and no AI module runs, which a negative result stands for.
    if (mTailCommand && (!main || main->IsReadyForNextCommand()) && HasAIModuleRunning() < 0) {
        // The slot is emptied before the command is applied. If applying it stores another tail
        // command, that one survives, and this one cannot run twice.
        const TailCommand tail = *std::exchange(mTailCommand, std::nullopt);
        tail.Apply(*this);
    }
}

// Compares squared lengths, which spares the root. The last position changes only when the
// threshold is passed, so slow movement adds up: at 4 mm a frame in one direction the offsets are
// 4, 8 and 12 mm, and the third frame reports.
void PlayerAvatar::UpdateAudioPosition() {
    const engine::Vector3 position = GetPosition3D();
    const engine::Vector3 moved = position - lastPos;
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z <= kAudioMoveSqr) {
        return;
    }
    if (const engine::Handle<SceneMap::MapManager> map = SceneMap::MapManager::Instance()) {
        map->UpdateAudioObj(position, 0);
    }
    lastPos = position;
}

// Spawn steps.

void PlayerAvatar::InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) {
    Avatar::InitComponents(behaviorCount, collider2D, collider3D);
    // Must follow the base call: m_actor is used here without a test.
    m_actor->SetPreloadExtendAnimations(true);
}

void PlayerAvatar::InitProperty() {
    Avatar::InitProperty();
    mAwakeState = false;
}

void PlayerAvatar::InitVisible() {
    const CreaturePtr life = ThisWeakPtr();
    Avatar::InitVisible();
    if (!life.IsVaildSafe()) {
        return;
    }
    if (OptionInterface::Player_Enable_Dust) {
        // Runs only if the life survived the base call; the camera setting below does not depend
        // on the dust option.
        stateEffect().EnableEffect(kDustSlot, kDustEffect, "");
    }
    SetSupportCameraAction(true);
}

// The arrow is made once and kept for later calls. The index is tested for a negative value before
// the cast, since -1 as an unsigned size would be a huge number.
void PlayerAvatar::InitShadow(std::int32_t shadowType) {
    Avatar::InitShadow(shadowType);
    const engine::Handle<Framework::EntityStaticPrefabs> prefabs = Framework::EntityStaticPrefabs::Instance();
    // A scene that configures no arrow leaves the player without one.
    if (DirectionArrow || !prefabs || prefabs->CurrentDirectionalPrefab < 0 ||
        static_cast<std::size_t>(prefabs->CurrentDirectionalPrefab) >= prefabs->DirectionalPrefabs.size()) {
        return;
    }
    if (const engine::Handle<GameEffects::RefHolderParticle> arrow = prefabs->CreateDirectionalEffect()) {
        DirectionArrow = &arrow->GetNode();
        // Keeps the arrow's local placement, so it sits at its template's offset relative to the
        // player.
        DirectionArrow->SetParent(&GetNode(), engine::Placement::KeepLocal);
    }
}

// A negative shadow type changes nothing, not even the actor's own shadow. For other types the
// actor's shadow is switched off, and a separate shadow node takes its place.
void PlayerAvatar::SetupShadow() {
    if (mShadowType < 0) {
        return;
    }
    if (m_hasActor && m_actor) {
        m_actor->EnableShadow(false, false);
    }
    const engine::Handle<Framework::EntityStaticPrefabs> prefabs = Framework::EntityStaticPrefabs::Instance();
    // A node made earlier is kept with its type and scale.
    if (mShadowNode || !prefabs) {
        return;
    }
    // A shadow type without a template leaves the player without one; the templates log it.
    mShadowNode = prefabs->CreateShadowNode(mShadowType);
    if (mShadowNode) {
        mShadowNode->SetupRoot(ThisTransform());
        // The pool's copy of a template that is kept switched off.
        if (engine::Node& node = mShadowNode->GetNode(); !node.ActiveSelf()) {
            node.SetActive(true);
        }
        engine::Transform& shadow = mShadowNode->GetTransform();
        // Only x takes the shadow scale; y and z keep the values of the node's template.
        engine::Vector3 scale = shadow.LocalScale();
        scale.x = mShadowScale;
        shadow.SetLocalScale(scale);
    }
}

void PlayerAvatar::ChangeDir(std::int32_t dir, bool now) {
    if (!GetAbnormalCondition(eAbnormalConditions::eForbidTurnDir)) {
        Avatar::ChangeDir(dir, now);
    }
}

// The message goes out after the base's reaction, so listeners find that done. Its values are the
// new state, then the old one.
void PlayerAvatar::OnStateChange(std::uint32_t new_value, std::uint32_t old_value) {
    const CreaturePtr life = ThisWeakPtr();
    Avatar::OnStateChange(new_value, old_value);
    if (life.IsVaildSafe()) {
        MsgDispatcher::SendMessage(GlobalEventType::EVT_PLAYER_STATE_CHANGE, {new_value, old_value});
    }
}

// Commands.

void PlayerAvatar::RunCommand(engine::Shared<Command> command) {
    // A refused command is dropped, not queued, and the caller is not told.
    if (!command || StoryPlays()) {
        return;
    }
    // While the player is teleported, only a teleport command gets through.
    if (command->CommandType() != eCommandType::eTeleportCommand &&
        GetAbnormalCondition(eAbnormalConditions::eTeleported)) {
        return;
    }
    Avatar::RunCommand(std::move(command));
}

// The ground point serves only to test whether a path exists; the walk and the marker get the
// target as given. True means that a path was found, while RunCommand may still drop the walk.
bool PlayerAvatar::RunWalkCommand(engine::Vector3 target, int /*animatorID*/) {
    const engine::Vector3 ground = Common::PhysicsUtil::GetTerrainPosition(target);
    if (!FindPath(ground)) {
        // With no path there is no walk, so a marker left from an earlier one is taken down.
        GameState::PlayerAvatarControl::StopGotoEffect();
        return false;
    }
    const engine::Shared<WalkNavMeshCommand> walk = WalkNavMeshCommand::Create();
    walk->Init(*this, kWalkCommandId, static_cast<int>(eCommandPriority::eWalk), target);
    // Runs before the marker is played: ending a former move can call the hooks below, which stop
    // the goto effect and would remove the new marker.
    RunCommand(walk);
    if (ShowGotoMarker) {
        GameState::PlayerAvatarControl::PlayGotoEffect(target);
        // The wish holds for one walk; a failed path search leaves it set for the next.
        ShowGotoMarker = false;
    }
    return true;
}

// This and the next three move hooks take the marker down before the base acts, so it goes
// whichever way a move starts, stops or ends.
void PlayerAvatar::StartMoveTween(engine::Vector3 target, engine::Ease easeFunc, float moveSpeed,
                                  bool isOnGround) {
    GameState::PlayerAvatarControl::StopGotoEffect();
    Avatar::StartMoveTween(target, easeFunc, moveSpeed, isOnGround);
}

void PlayerAvatar::StopMoveCommand(bool restoreIdle) {
    GameState::PlayerAvatarControl::StopGotoEffect();
    Avatar::StopMoveCommand(restoreIdle);
}

void PlayerAvatar::OnMoveCommandStop(std::int32_t type, std::int32_t next_type) {
    GameState::PlayerAvatarControl::StopGotoEffect();
    Avatar::OnMoveCommandStop(type, next_type);
}

void PlayerAvatar::OnMoveCommandEnd(std::int32_t type) {
    GameState::PlayerAvatarControl::StopGotoEffect();
    Avatar::OnMoveCommandEnd(type);
}

bool PlayerAvatar::CommandIdle() {
    return CommandAny(kIdleBehavior, static_cast<int>(eCommandPriority::eNone), {}, {}, {});
}

bool PlayerAvatar::CommandDead(float kick, bool dispear, std::int64_t killer) {
    RelieveAttack();
    // A held joystick is ended before the death is handled, so that its movement does not carry on
    // into it.
    if (GameState::PlayerAvatarControl::IsJoyMove()) {
        GameState::PlayerAvatarControl::OnJoystickMoveEnd();
    }
    return Avatar::CommandDead(kick, dispear, killer);
}

void PlayerAvatar::SendWarning(std::string_view key) const {
    MsgDispatcher::SendMessage(GlobalEventType::SYSTEM_WARNING_MSG, {GameCore::Language::Get(key)});
}

// More than a question: the first of the three tests that fails sends its warning, so a dead
// player who is also switching weapons is told about the weapon. A command that cannot be
// overridden and the teleported condition refuse silently.
bool PlayerAvatar::CommandCondition() {
    if (mSwitchingWeapon) {
        SendWarning("skillUse_SwitchWeapon");
        return false;
    }
    if (IsDead()) {
        SendWarning("skillUse_Dead");
        return false;
    }
    if (!CanUseSkill()) {
        SendWarning("skillUse_Disabled");
        return false;
    }
    return CanOverrideCommand(static_cast<int>(eCommandPriority::eCastSkill)) &&
           !GetAbnormalCondition(eAbnormalConditions::eTeleported);
}

bool PlayerAvatar::CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                                float targetX, float targetZ) {
    if (!CommandCondition()) {
        return false;
    }
    return CommandClientSkill(skillID, skillLevel, isChainSkill, targetHandle, targetX, targetZ, 0);
}

void PlayerAvatar::HandleCollectionState(std::uint32_t curState, std::uint32_t oldState) {
    // Acts only on the step out of collecting; going from one collection state to another does
    // nothing.
    if (!ConfigData::EntityDefines::IsCollectionState(oldState) ||
        ConfigData::EntityDefines::IsCollectionState(curState)) {
        return;
    }
    const Command* main = CurrentMainCommand();
    // Another main command may already have taken over and is left running, but the stop event is
    // raised either way.
    if (main && main->CommandType() == eCommandType::eCollectCommand) {
        StopMainCommand();
    }
    OnEntityEvent(eEntityEvent::eStopCollection);
}

void PlayerAvatar::OnCommandTeleportComplete() {
    // The base's completion can end this life, and then the manager is not told.
    const CreaturePtr life = ThisWeakPtr();
    Avatar::OnCommandTeleportComplete();
    if (!life.IsVaildSafe()) {
        return;
    }
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->OnPlayerTeleportFinish();
    }
}

void PlayerAvatar::EnableTrain(bool train) {
    Avatar::EnableTrain(train);
    ShowDirectionArrow(!train);
}

void PlayerAvatar::WalkAnimation(bool start) {
    if (start) {
        RunAnimator(kWalkAnimation, false, 1);
    } else {
        RunAnimatorIdle();
    }
}

void PlayerAvatar::DebugStopMove() {
    StopMove(true, true);
}

// The formation, the arrow and the guide line.

const std::vector<ActorSystem::FormationUnit>& PlayerAvatar::CapturePosition(engine::Vector3 target) {
    // The units returned below are the result of this capture, so the order matters.
    m_actorFormation->CapturePosition(target);
    return m_actorFormation->formationRuntime();
}

void PlayerAvatar::ShowDirectionArrow(bool flag) {
    if (!DirectionArrow) {
        return;
    }
    const StorySystem& story = StorySystem::Instance();
    // A running story or jump hides the arrow whatever the caller asked. The wish is not stored,
    // so the arrow needs a new call once the story or jump is over.
    const bool shown = flag && !story.IsPlayStory() && !story.IsPlayJump();
    if (DirectionArrow->ActiveSelf() != shown) {
        DirectionArrow->SetActive(shown);
    }
}

// Places effects at equal distances along the path, carrying the rest of a gap over each corner.
// With a gap of 3 and segments of 5 and 4, the first gets points at 0 and 3 and leaves a carry of
// 1; the second gets points at 1 and 4, which makes 0, 3, 6 and 9 along the whole path.
void PlayerAvatar::ShowGuideLine(const std::vector<engine::Vector3>& path, float gap, float height) {
    mGuideLinePoints.clear();
    // A gap that is no step would never end the walk.
    if (!(gap > 0)) {
        return;
    }
    const AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
    // Where the grid finds no ground, the point keeps the height it came with.
    auto on_ground = [&grid](engine::Vector3 point) {
        float y = point.y;
        if (grid.DetectGround(point.x, point.z, y)) {
            point.y = y;
        }
        return point;
    };
    float carry = 0;
    // Written as i + 1 so that an empty path does not wrap the unsigned size below zero. A path of
    // one point has no segment and yields nothing.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const engine::Vector3 a = on_ground(path[i]);
        const engine::Vector3 b = on_ground(path[i + 1]);
        const engine::Vector3 step = b - a;
        const float d = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
        // A segment of no length has no direction, and a fraction of it would be 0/0.
        if (!(d > 0)) {
            // The carry is untouched, so a doubled path point does not shift the spacing.
            continue;
        }
        const engine::Vector3 direction = step / d;
        const engine::Quaternion rotation = engine::LookRotation(direction);
        while (carry <= d) {
            // Only the ends of a segment are set on the ground; points between them lie on the
            // straight line, raised by the height.
            const engine::Vector3 point = a + step * (carry / d) + engine::Vector3(0, height, 0);
            mGuideLinePoints.push_back(point);
            CreatureEffects::PlayWorld(kGuideLineEffect, point, rotation);
            carry += gap;
        }
        // Turns the carry into a distance from the start of the next segment. A segment shorter
        // than the carry gets no point and just reduces it: a carry of 3 over a length of 2 leaves
        // 1.
        carry -= d;
    }
}

void PlayerAvatar::SetAutoPickupSetting(std::int32_t key, bool value) {
    // Without a collector on the node the setting is dropped, not kept for later.
    if (const engine::Handle<DropObjectCollector> collector = GetNode().GetComponent<DropObjectCollector>()) {
        collector->SetAutoPickupSetting(key, value);
    }
}

// Attribute changes.

void PlayerAvatar::ApplyPKModeCamp() {
    // Reads the attributes without a test, so callers must make sure that they exist, as both
    // handlers below do.
    const auto mode = static_cast<std::int32_t>(attribute()->GetUInt(NetWorkUnit::enPropActor::P_PK_MOD));
    SetCampValue(GameState::PKModeControl::MainPlayerChangePkMode(mode));
}

void PlayerAvatar::AddIntReactionSlots(IntSlotSet& slots) const {
    Avatar::AddIntReactionSlots(slots);
    slots.set(NetWorkUnit::enPropCreature::P_STAND_POINT);
}

bool PlayerAvatar::IntAttrChangeHandler(int key, std::int32_t old_value) {
    const CreaturePtr life = ThisWeakPtr();
    const bool handled = Avatar::IntAttrChangeHandler(key, old_value);
    // The base's reaction may have ended the life or taken the attributes away; then only its
    // answer is passed on.
    if (!life.IsVaildSafe() || !attribute()) {
        return handled;
    }
    if (key == NetWorkUnit::enPropCreature::P_STAND_POINT &&
        static_cast<std::int64_t>(attribute()->GetInt(key)) != static_cast<std::int64_t>(old_value)) {
        ApplyPKModeCamp();
        // The unsigned keys below re-camp the player alone; a new stand point sets the monsters'
        // camp as well. The displays are refreshed last, when both camps are in place.
        InitMonsterCamp();
        RefreshAllHUDConditions();
    }
    return handled;
}

bool PlayerAvatar::UIntAttrChangeHandler(int key, std::uint32_t old_value) {
    const CreaturePtr life = ThisWeakPtr();
    const bool handled = Avatar::UIntAttrChangeHandler(key, old_value);
    if (!life.IsVaildSafe() || !attribute()) {
        return handled;
    }
    const std::uint32_t value = attribute()->GetUInt(key);
    switch (key) {
        case NetWorkUnit::enPropCreature::P_MP:
            // Only a fall brings the bar up: from 100 to 80 does, from 80 to 100 does not.
            if (value < old_value) {
                Framework::eHUD_DisplayFlag flag = HUD_HP_DisplayFlag;
                // The health bar's own flag decides unless it does not care; then the name's flag
                // does. If that one does not care either, the bar is shown, since only eNever
                // prevents it.
                if (flag == Framework::eHUD_DisplayFlag::eDontCare) {
                    flag = HUD_Name_DisplayFlag;
                }
                if (flag != Framework::eHUD_DisplayFlag::eNever) {
                    ShowHPBar(true);
                }
            }
            break;
        case NetWorkUnit::enPropActor::P_PK_MOD:
        case NetWorkUnit::enPropActor::P_GUILD_ID:
        case NetWorkUnit::enPropActor::P_TEAM_ID:
        case NetWorkUnit::enPropActor::P_SOCIAL:
            // These four keys share one reaction, and an unchanged value does not trigger it.
            if (value != old_value) {
                ApplyPKModeCamp();
                RefreshAllHUDConditions();
            }
            break;
        default:
            break;
    }
    return handled;
}

void PlayerAvatar::OnIntChange(int key, std::int32_t new_value, std::int32_t old_value) {
    // In 64 bits: a 32-bit difference of two values of opposite signs could wrap and tell the wrong way.
    QueueAttrText(key, new_value,
                  static_cast<std::int64_t>(new_value) - static_cast<std::int64_t>(old_value));
    Avatar::OnIntChange(key, new_value, old_value);
}

void PlayerAvatar::OnUIntChange(int key, std::uint32_t new_value, std::uint32_t old_value) {
    // The change of a 32-bit kind is a 32-bit signed difference.
    const auto change = static_cast<std::int32_t>(new_value - old_value);
    // From 10 to 7 the unsigned difference wraps to 4294967293, which as a signed value is -3, so
    // the text reports a loss.
    QueueAttrText(key, new_value, change);
    Avatar::OnUIntChange(key, new_value, old_value);
}

void PlayerAvatar::OnLongChange(int key, std::int64_t new_value, std::int64_t old_value) {
    // Subtracted as unsigned values because a signed overflow would be undefined behaviour, while
    // the unsigned one wraps.
    const auto change = static_cast<std::int64_t>(static_cast<std::uint64_t>(new_value) -
                                                  static_cast<std::uint64_t>(old_value));
    QueueAttrText(key, new_value, change);
    Avatar::OnLongChange(key, new_value, old_value);
}

void PlayerAvatar::OnUlongChange(int key, std::uint64_t new_value, std::uint64_t old_value) {
    // Unlike the other three kinds, this one queues a text only while the node is active in the
    // scene; the base is told in both cases.
    if (GetNode().ActiveInHierarchy()) {
        QueueAttrText(key, static_cast<std::int64_t>(new_value),
                      static_cast<std::int64_t>(new_value - old_value));
    }
    Avatar::OnUlongChange(key, new_value, old_value);
}

// A delay that is not positive turns the texts off altogether, and an attribute without a row gets
// none.
void PlayerAvatar::QueueAttrText(int key, std::int64_t new_value, std::int64_t change) {
    if (!(OptionInterface::PlayerDisplay_HUD_AttrChange_Delay > 0)) {
        return;
    }
    const ConfigData::entity_attr_desc* row = ConfigData::CommonConfigModel::GetEntity_attr_desc(key);
    if (!row) {
        return;
    }
    // A nonzero show type prints the new value, zero prints the change. A change of 0 takes the
    // wording for a rise.
    if (row->show_type != 0) {
        m_flowAttrQueue.push_back(engine::Format(row->num_desc, row->desc, new_value));
    } else {
        m_flowAttrQueue.push_back(
            engine::Format(change < 0 ? row->down_desc : row->up_desc, row->desc, change));
    }
    // The text is queued first, because a routine that finds the queue empty ends at once.
    StartAttrTextRoutine();
}

void PlayerAvatar::StartAttrTextRoutine() {
    // One routine serves the whole queue; a second would double the pace. While the player is
    // inactive the texts stay queued until a later call can start it.
    if (m_attrTextRoutine.IsRunning() || !IsActiveAndEnabled()) {
        return;
    }
    m_attrTextRoutine = StartRoutine(AttrTextRoutine());
}

// Shows one text per delay. The wait also follows the last text, so one that arrives meanwhile is
// picked up by the same routine and keeps its distance.
engine::Routine PlayerAvatar::AttrTextRoutine() {
    while (!m_flowAttrQueue.empty()) {
        // The texts are lines of the bottom attribute-change list, which the scripts' own change lines share.
        if (const engine::Handle<CSGUI::BottomMsgTip> list = CSGUI::BottomMsgTip::Instacne()) {
            list->AddAttrChangeNotify(std::move(m_flowAttrQueue.front()));
        }
        // Removed even when there is no list to show it, so the queue cannot stall.
        m_flowAttrQueue.pop_front();
        // The delay is read anew for each text, so a changed option takes effect from the next
        // wait.
        co_await engine::Seconds(OptionInterface::PlayerDisplay_HUD_AttrChange_Delay);
    }
    // Clears the handle so that the next queued text can start a new routine.
    m_attrTextRoutine = {};
}

}  // namespace GameLogic
