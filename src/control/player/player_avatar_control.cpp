/*
 * Turns joystick and touch input into walks and target choices of the main player, and keeps the
 * selection ring and the destination marker in step with them. Joystick moves and long touches go
 * through WalkbyNormal, which steers around obstacles; short touches go straight to _OnTouchUp,
 * and both ways end in CallWalkCommand. The state is static and shared, and SetPlayerAvatar must
 * have supplied a player before input has any effect. Events and commands may run scripts that
 * remove the player or a creature, so methods hold handles and test them again after such calls.
 */
#include "control/player/player_avatar_control.h"

#include <cmath>

#include "actions/runtime/main_player.h"
#include "chat/service/chat_interface.h"
#include "config/models/player_avatar_model.h"
#include "core/device/save_power_mode_set.h"
#include "core/logging/player_notices.h"
#include "core/loop/game_frame.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "core/text/language.h"
#include "creatures/players/player_avatar.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/decorations/entity_selector.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "entity/manager/entity_buff_manager.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/scene_default.h"
#include "script/facades/game_interface.h"
#include "script/facades/player_control.h"

namespace GameState {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using GameLogic::Creature;
using GameLogic::eWalkCommandResult;
using SceneMap::AvoidResult;

namespace {

/// The buff hub hears that an old main player's buffs are gone with it.
void TellHubBuffsCleared(std::int64_t handle) {
    if (const auto hub = GameLogic::EntityBuffManager::Instance()) {
        hub->OnClearBuff(handle, true);
    }
}

/// The squared ground distance within which the player walks to a creature already.
constexpr float kSameWalkTargetSqr = 0.625f;
/// The touch plane's reach, in metres.
constexpr float kTouchPlaneDistance = 3000;

/// Yaw of a horizontal direction, in [-180, 180].
float YawOf(engine::Vector3 direction) {
    // Zero points along +z and 90 along +x, the same convention that the joystick angle uses.
    return std::atan2(direction.x, direction.z) * engine::kRadiansToDegrees;
}

/// The direction from the player to a point, flat and normalised.
engine::Vector3 FlatDirection(const Creature& player, engine::Vector3 point) {
    // The height goes before normalising, so a slope between player and point does not shorten the
    // ground direction.
    engine::Vector3 offset = point - player.GetPosition3D();
    offset.y = 0;
    return engine::Normalized(offset);
}

bool IsLeaving(const engine::Handle<Creature>& player) {
    return !player || player->IsDead();
}

/// Where a walk along a direction leads once it steers around obstacles.
struct Steering {
    AvoidResult result = AvoidResult::eOK;
    /// The point to walk to.
    engine::Vector3 point{0, 0, 0};
    /// The flat direction from the player to that point.
    engine::Vector3 walk{0, 0, 0};
};

/// None when the way along `direction` is blocked.
std::optional<Steering> SteerAlong(Creature& player, engine::Vector3 direction) {
    // The player fills in the point to walk to. The walk direction is then measured from the
    // player to that point, so after a redirect it differs from the direction asked for.
    Steering steering;
    float distance = 0;
    steering.result = player.AvoidObstacleOnDirection(direction, steering.point, distance);
    if (steering.result == AvoidResult::eStop) {
        return std::nullopt;
    }
    steering.walk = FlatDirection(player, steering.point);
    return steering;
}

}  // namespace

/// The control as the facades see it.
class PlayerControlFacade final : public GameLogic::IPlayerControl {
public:
    void ResetLocation(std::int32_t x, std::int32_t z, bool stop) override {
        PlayerAvatarControl::ResetLocation(x, z, stop);
    }
};

void PlayerAvatarControl::Install() {
    GameLogic::IPlayerControl::Install(&engine::Immortal<PlayerControlFacade>());
}

PlayerAvatarControl& PlayerAvatarControl::Self() {
    return engine::Immortal<PlayerAvatarControl>();
}

// The raw pointer is good only until a call that may let the player go; callers that go on after
// such a call hold the handle as well.
Creature* PlayerAvatarControl::LivingPlayer() {
    if (!HasPlayer() || IsLeaving(_playerAvatar)) {
        return nullptr;
    }
    return _playerAvatar.Get();
}

bool PlayerAvatarControl::IsPlayer(const Creature& creature) {
    return HasPlayer() && _playerAvatar.Get() == &creature;
}

// The main player.

void PlayerAvatarControl::SetPlayerAvatar(const engine::Handle<Creature>& avatar) {
    // The hub must hear of the old handle before it is overwritten below. Zero means that there
    // was no player.
    if (_s_PlayerHandle != 0) {
        TellHubBuffsCleared(_s_PlayerHandle);
    }
    _playerAvatar = avatar;
    // Without an avatar the hooks set by an earlier call stay in place; they ask HasPlayer each
    // time they run.
    if (!avatar) {
        _s_hasPlayer = false;
        _s_PlayerHandle = 0;
        return;
    }
    _s_hasPlayer = true;
    _s_PlayerHandle = avatar->Handle();
    // The hooks capture nothing and read the static player when called, so they follow a later
    // change of player.
    SceneMap::ScenePlayer::s_position = []() -> std::optional<engine::Vector3> {
        return HasPlayer() ? std::optional(_playerAvatar->GetPosition3D()) : std::nullopt;
    };
    SceneMap::ScenePlayer::s_enterScene = [](std::int32_t direction) {
        if (!HasPlayer()) {
            return;
        }
        // The local handle goes on naming the player who was stopped, even if a script sets
        // another one meanwhile.
        const engine::Handle<Creature> player = _playerAvatar;
        player->StopAllCommands();
        // A command's end may reach a script that lets the player go.
        if (player && direction != 0) {
            player->ChangeDir(direction, true);
        }
    };
    ActionSystem::ActionMainPlayer::s_player = [] { return HasPlayer() ? _playerAvatar : nullptr; };
    if (const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance()) {
        // Camps and selection kinds are recomputed against the new player; a script told of a camp may
        // remove creatures, so the walk goes over the handles registered when it began.
        const std::vector<GameLogic::EntityRegistry::Entry> registered = entities->Entities().Snapshot();
        for (const GameLogic::EntityRegistry::Entry& entry : registered) {
            const engine::Handle<Creature>& creature = entry.creature;
            if (!creature || creature->EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
                continue;
            }
            // Either step may remove the creature, which empties the handle in the snapshot, hence
            // the test between them.
            creature->InitAIProperty();
            if (creature) {
                creature->InitCampOfType();
            }
        }
        // A second pass, so that each HUD is judged only after all the camps above are settled.
        // The main player, skipped above, is included here.
        for (const GameLogic::EntityRegistry::Entry& entry : registered) {
            if (const engine::Handle<Creature>& creature = entry.creature) {
                creature->RefreshHUDCondition();
            }
        }
    }
    if (const engine::Handle<GameLogic::ChatInterface> chat = GameLogic::ChatInterface::Instance()) {
        // A player without a record loads its chat under id 0.
        const engine::Shared<NetWorkUnit::entity_attr>& record = avatar->EntityAttr();
        try {
            // What the player loaded before said goes to its own files, and is not loaded twice.
            if (chat->MainPlayerID() != 0) {
                chat->ClearMChatPrivateMessageLookup();
            }
            chat->LoadLocalPricateChatMsg(record ? static_cast<std::uint32_t>(record->id()) : 0);
        } catch (const engine::Error& error) {
            // Nothing is saved over what could not be read.
            engine::LogError("[chat] the stored chat of the player was not loaded: {0}", error.what());
        }
    }
}

// The state is cleared before the event goes out, so its listeners already find no player.
void PlayerAvatarControl::Reset() {
    if (_s_PlayerHandle != 0) {
        TellHubBuffsCleared(_s_PlayerHandle);
    }
    _playerAvatar = nullptr;
    _s_hasPlayer = false;
    _s_PlayerHandle = 0;
    MsgDispatcher::SendMessage(GlobalEventType::EVT_PLAYER_DESTORYED);
}

// Pairs with LeaveMode, which removes the same listener. The ring slots are made on the first
// entry, one for each selection prefab, and later entries keep them and the rings they hold.
void PlayerAvatarControl::EnterMode() {
    MsgDispatcher::AddEventListener(GlobalEventType::GAMELOGIC_ENTITY_COLLECTABLE,
                                    {&Self(), &PlayerAvatarControl::OnEntityCollectable});
    GotoEffect = GameCore::RefHolderPtr::emptyptr;
    if (!SelectEffects) {
        const engine::Handle<Framework::EntityStaticPrefabs> templates =
            Framework::EntityStaticPrefabs::Instance();
        SelectEffects.emplace(templates ? templates->SelectPrefabs.size() : 0);
    }
}

void PlayerAvatarControl::LeaveMode() {
    // The marker's node is destroyed while the pointer still leads to it; clearing the pointer
    // first would leave the node in the scene.
    if (const engine::Handle<GameCore::RefHolder> marker = GotoEffect.Object()) {
        engine::Destroy(engine::Handle<engine::Object>(&marker->GetNode()));
    }
    GotoEffect = GameCore::RefHolderPtr::emptyptr;
    MsgDispatcher::RemoveEventListener(GlobalEventType::GAMELOGIC_ENTITY_COLLECTABLE,
                                       {&Self(), &PlayerAvatarControl::OnEntityCollectable});
}

void PlayerAvatarControl::OnEntityCollectable(const engine::Values& args) {
    const auto handle = engine::At(args, 0).As<std::int64_t>();
    const bool flag = engine::At(args, 1).As<bool>();
    const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance();
    engine::Handle<Creature> found;
    const bool exists = entities && entities->FindEntity(handle, found);
    // Zero stands for no interactable entity; it is stored when the flag is off or when the handle
    // is not registered.
    ConfigData::PlayerAvatarModel::Instance().InteractableEntity = flag && exists ? handle : 0;
}

std::uint32_t PlayerAvatarControl::GetWeaponType() {
    if (!HasPlayer()) {
        return 0;
    }
    // Only an actor record carries this value. The cast gives null for a missing record or one of
    // another type, and the answer is then 0.
    const auto* record = dynamic_cast<const NetWorkUnit::actor_attr*>(_playerAvatar->EntityAttr().get());
    return record ? record->gem() : 0;
}

bool PlayerAvatarControl::Capture() {
    if (!HasPlayer()) {
        return false;
    }
    return _playerAvatar->StartAI(std::string("chase_capture"), -1);
}

// The second coordinate is the scene's z. The model keeps the integers as they came, while the
// creature gets them scaled to metres.
void PlayerAvatarControl::ResetLocation(std::int32_t x, std::int32_t y, bool stop) {
    ConfigData::PlayerAvatarModel& model = ConfigData::PlayerAvatarModel::Instance();
    // Before the server sent the player's record there is nothing to keep the position in.
    if (model.Attributes()) {
        model.SetLocation(x, y);
    }
    if (!HasPlayer()) {
        return;
    }
    const float fx = static_cast<float>(x) * CMETER_TO_METER;
    const float fz = static_cast<float>(y) * CMETER_TO_METER;
    const engine::Handle<Creature> player = _playerAvatar;
    if (stop) {
        // Setting the location may let the player go, so the handle is tested before the reset
        // event. Without `stop` the player is only moved and no event follows.
        player->SetLocationXZByServer(fx, fz);
        if (player) {
            player->OnEntityEvent(GameLogic::eEntityEvent::eResetPosition, fx, fz);
        }
    } else {
        player->SetLocationXZ(fx, fz);
    }
}

// Joystick.

void PlayerAvatarControl::OnJoystickMoveStart() {
    // Forgetting the last walk angle makes the first move of the stick plan a new walk, even in
    // the direction of the previous one.
    IsWalkToAngleSet = false;
    Creature* player = LivingPlayer();
    if (!player) {
        return;
    }
    const engine::Handle<Creature> keep = _playerAvatar;
    player->OnEntityEvent(GameLogic::eEntityEvent::eJoystickMove);
    // While a main command runs the stick does not walk the player, as in OnJoystickMove, so no
    // arrow is shown.
    if (keep && !keep->RunningMainCommand()) {
        ShowDirectionArrow(true);
    }
}

void PlayerAvatarControl::OnJoystickMove(engine::Vector2 move) {
    Creature* player = LivingPlayer();
    if (!player) {
        return;
    }
    // Set even when a running command blocks the walk below: while the stick is held, OnTouchUp
    // must not act on lifted touches, and CallWalkCommand must treat walks as steering.
    s_isJoyMove = true;
    if (player->RunningMainCommand()) {
        return;
    }
    // The stick's angle is taken from straight up: (0, 1) gives 0 and (1, 0) gives 90. It then
    // turns the camera's flattened forward direction, so pushing up walks where the camera looks.
    // Without a map camera the world's forward direction serves instead.
    const float angle = std::atan2(move.x, move.y) * engine::kRadiansToDegrees;
    engine::Vector3 forward = engine::kForward;
    if (const engine::Handle<engine::Camera> camera = GameCore::GameFrame::mainMapCamera()) {
        forward = camera->GetNode().GetTransform().Forward();
        forward.y = 0;
        forward = engine::Normalized(forward);
    }
    const engine::Vector3 direction = engine::AngleAxis(angle, engine::kUp) * forward;
    WalkbyNormal(direction, nullptr);
}

void PlayerAvatarControl::OnJoystickMoveEnd() {
    // Cleared whatever happens: a player that died or left while steering must not leave touches ignored.
    const bool was_moving = std::exchange(s_isJoyMove, false);
    Creature* player = LivingPlayer();
    if (!player) {
        return;
    }
    const engine::Handle<Creature> keep = _playerAvatar;
    // A stick released before any move was handled still reports the joystick event here. That
    // event may let the player go, hence the test of the handle after it.
    if (!was_moving) {
        player->OnEntityEvent(GameLogic::eEntityEvent::eJoystickMove);
    }
    if (!keep) {
        return;
    }
    // A skill that moves the body keeps its move and its arrow.
    if (const GameLogic::PlayerAvatar* avatar = Avatar(); avatar && avatar->IsCastMovingSkill()) {
        return;
    }
    ShowDirectionArrow(false);
    StopPlayerMoving(*keep);
}

void PlayerAvatarControl::StopPlayerMoving(Creature& player) {
    player.StopMove(true, true);
}

// Null also when the main player is a creature of another class, so callers need a single test for
// both cases.
GameLogic::PlayerAvatar* PlayerAvatarControl::Avatar() {
    return HasPlayer() ? dynamic_cast<GameLogic::PlayerAvatar*>(_playerAvatar.Get()) : nullptr;
}

void PlayerAvatarControl::ShowDirectionArrow(bool flag) {
    if (GameLogic::PlayerAvatar* avatar = Avatar()) {
        avatar->ShowDirectionArrow(flag);
    }
}

// Directional walking.

void PlayerAvatarControl::WalkbyNormal(engine::Vector3 direction, engine::Handle<engine::Node> go) {
    // Small changes of direction do not issue a new walk, which would otherwise happen on nearly
    // every event. With a WalkAngleDiff of 10, going from 30 to 42 degrees plans a new walk, while
    // going from 30 to 35 only looks for obstacles now and then. A step across the seam, such as
    // 179 to -179, counts as 358 and plans anew.
    const float angle = YawOf(direction);
    if (!IsWalkToAngleSet || std::abs(angle - WalkToAngle) >= static_cast<float>(WalkAngleDiff)) {
        WalkByJoyStick(direction, go, angle);
    } else {
        AvoidObstacleByJoyStick(go);
    }
    // The player faces the direction asked for, not the detour, and turns even when the way is
    // blocked. Whole degrees are passed on, so 45.9 becomes 45. The member is read again because
    // the walk may have let the player go.
    if (const engine::Handle<Creature> player = _playerAvatar) {
        player->ChangeDir(engine::Truncate<std::int32_t>(angle), true);
    }
}

void PlayerAvatarControl::WalkByJoyStick(engine::Vector3 direction, engine::Handle<engine::Node> go,
                                         float angle) {
    Creature* player = LivingPlayer();
    const std::optional<Steering> steering = player ? SteerAlong(*player, direction) : std::nullopt;
    // Leaving here or below keeps the remembered angle as it was, so the same input is tried again
    // on the next event.
    if (!steering) {
        return;
    }
    // A detour too far from the asked direction is refused; the player would otherwise walk off
    // sideways or backwards.
    if (steering->result == AvoidResult::eRedirect &&
        engine::AngleBetween(direction, steering->walk) > static_cast<float>(AvoidJoystickAngleDiff)) {
        return;
    }
    // Two directions are kept: the one asked for, and the one really walked around obstacles.
    // AvoidObstacleByJoyStick compares new detours with both.
    CurrentJoystickMoveDir = direction;
    WalkToAngle = angle;
    IsWalkToAngleSet = true;
    PlayerMoveDir = steering->walk;
    WalkToSteeredPoint(steering->point, go);
    // The new walk gets a full interval before its way is checked again.
    AvoidByJoyStickTimePass = 0;
}

void PlayerAvatarControl::AvoidObstacleByJoyStick(engine::Handle<engine::Node> go) {
    // The timer adds one frame's time per call, so it advances only while input keeps arriving.
    // This keeps the obstacle query from running on every event.
    AvoidByJoyStickTimePass += engine::Time::Delta();
    if (AvoidByJoyStickTimePass < AvoidByJoyStickInterval) {
        return;
    }
    AvoidByJoyStickTimePass = 0;
    Creature* player = LivingPlayer();
    // The probe follows the way being walked, which may be a detour, and not the direction asked
    // for.
    const std::optional<Steering> steering = player ? SteerAlong(*player, PlayerMoveDir) : std::nullopt;
    if (!steering) {
        return;
    }
    const engine::Vector3 walk = steering->walk;
    if (steering->result == AvoidResult::eRedirect) {
        // A new detour is taken only if it stays near the asked direction and differs enough from
        // the present walk. Without the second test nearly equal walks would be issued again and
        // again.
        if (engine::AngleBetween(CurrentJoystickMoveDir, walk) > static_cast<float>(AvoidJoystickAngleDiff) ||
            engine::AngleBetween(PlayerMoveDir, walk) < static_cast<float>(AvoidWalkAngleDiff)) {
            return;
        }
        PlayerMoveDir = walk;
        WalkToSteeredPoint(steering->point, go);
        return;
    }
    // The way is no longer redirected. If the player still walks well off the asked direction, as
    // after rounding an obstacle, forgetting the angle makes the next event plan straight along
    // the input again.
    if (engine::AngleBetween(CurrentJoystickMoveDir, walk) > static_cast<float>(WalkAngleDiff)) {
        IsWalkToAngleSet = false;
    }
}

void PlayerAvatarControl::WalkToSteeredPoint(engine::Vector3 point, engine::Handle<engine::Node> go) {
    ShowDirectionArrow(true);
    StopGotoEffect();
    // Steering passes no filter and no enemy selection, so a creature under the finger does not
    // become the target. The arrow shows the way, so the walk asks for no destination marker.
    _OnTouchUp(point, go, nullptr, true, false, true, false);
}

// Touch.

void PlayerAvatarControl::OnTouchStart() {
    if (!HasPlayer()) {
        return;
    }
    // Unscaled time measures how long the finger is really held, whatever the game's time scale.
    // OnTouchDown counts from this moment.
    TouchDownTime = engine::Time::Unscaled();
    IsWalkToAngleSet = false;
}

void PlayerAvatarControl::OnTouchDown(engine::Vector3 point, engine::Handle<engine::Node> go,
                                      const TouchFilter* filter, bool callWalkCommand) {
    Creature* player = LivingPlayer();
    if (!player) {
        return;
    }
    engine::Vector3 offset = point - player->GetPosition3D();
    offset.y = 0;
    // A finger on or close to the player gives no useful direction, so it halts a moving player
    // instead. Height is ignored in this distance.
    if (glm::length(offset) < TouchDownDragDistance) {
        if (player->IsMoving()) {
            StopPlayerMoving(*player);
        }
        return;
    }
    // A young touch acts like a tap at the point, and an older one steers. With an interval of 0.5
    // s, a touch begun at 10.0 walks to the point until 10.5 and then follows the finger's
    // direction.
    if (engine::Time::Unscaled() - TouchDownTime < TouchSwitchToJoyStickInterval) {
        _OnTouchUp(point, go, filter, callWalkCommand, true, true, true);
        return;
    }
    WalkbyNormal(engine::Normalized(offset), go);
}

void PlayerAvatarControl::OnTouchUp(engine::Vector3 point, engine::Handle<engine::Node> go,
                                    const TouchFilter* filter, bool callWalkCommand) {
    if (!LivingPlayer()) {
        return;
    }
    // While the joystick moves the player, a lifted finger neither walks nor selects; it only
    // hides the arrow.
    if (!s_isJoyMove) {
        _OnTouchUp(point, go, filter, callWalkCommand, true, true, true);
    }
    ShowDirectionArrow(false);
}

// Decides what a touch means, in a fixed order: ground walks there, an unselectable creature does
// nothing, the player itself only raises an event, an enemy or a filtered type becomes the target,
// and any other creature is walked to. Unless a walk is accepted, each way out after the first
// check puts the destination marker to sleep.
void PlayerAvatarControl::_OnTouchUp(engine::Vector3 p, engine::Handle<engine::Node> go,
                                     const TouchFilter* filter, bool callWalkCommand, bool selectEnemy,
                                     bool movetoTargetOnFilterout, bool showGotoEffect) {
    // The handle is empty for a missing or dead player and in power-save mode, so one test covers
    // all three.
    const engine::Handle<Creature> player =
        LivingPlayer() && !Helpers::SavePowerModeSet::isSaveMode ? _playerAvatar : nullptr;
    if (!player) {
        return;
    }
    // Anything outside the actor layer counts as ground, as does hitting nothing. With
    // callWalkCommand false no walk is issued and only the marker ends.
    if (!go || go->Layer() != SceneMap::SceneDefault::LAYER_ACTOR) {
        if (!(callWalkCommand && CallWalkCommand(p, showGotoEffect))) {
            StopGotoEffect();
        }
        return;
    }
    // The node that was hit may be a child of the creature's node, so the search goes up through
    // the parents.
    const engine::Handle<Creature> creature = go->GetComponentInParents<Creature>();
    if (!creature || !creature->IsSelectable()) {
        StopGotoEffect();
        return;
    }
    if (creature == player) {
        player->OnEntityEvent(GameLogic::eEntityEvent::eChooseCantAtkTarget);
        StopGotoEffect();
        return;
    }
    // Enemies are tested before the filter, so with selectEnemy set an enemy is selected whatever
    // the filter holds.
    if (selectEnemy && player->IsEnemy(*creature)) {
        OnSelectTarget(creature);
        StopGotoEffect();
        return;
    }
    // The filter names the entity types that a touch selects instead of walking to them; a null
    // filter selects none.
    if (filter && filter->contains(creature->EntityType())) {
        OnSelectTarget(creature);
        if (player) {
            player->OnEntityEvent(GameLogic::eEntityEvent::eChooseCantAtkTarget);
        }
        StopGotoEffect();
        return;
    }
    if (callWalkCommand && movetoTargetOnFilterout && player && creature) {
        engine::Vector3 position{0, 0, 0};
        // A negative result means that no place near the creature was found. A player already
        // heading within 0.625 square metres of the place, about 0.79 m, gets no new command, so a
        // held finger does not restart the same walk.
        if (creature->GetNearestPosition(*player, 0, position) >= 0 &&
            !player->IsWalkingTo(position, kSameWalkTargetSqr) && CallWalkCommand(position, showGotoEffect)) {
            return;
        }
    }
    StopGotoEffect();
}

// Returns true when the walk was taken, at once or as the tail of a skill. False tells _OnTouchUp
// to end the marker.
bool PlayerAvatarControl::CallWalkCommand(engine::Vector3 p, bool showGotoEffect) {
    const engine::Handle<Creature> player = _playerAvatar;
    if (!player) {
        return false;
    }
    if (!player->CanWalk()) {
        const float now = engine::Time::Now();
        // Held input comes here many times a second, so the notice has a pause of its own. With a
        // pause of 2 s, a notice at 10 is followed by the next one only after 12. The time is
        // noted even when the language has no text.
        if (now > lastNotifyTime + GameLogic::GameInterface::CantWalkNotifyCD) {
            lastNotifyTime = now;
            if (const std::string text = GameCore::Language::Get("cant_walk"); !text.empty()) {
                GameCore::PlayerNotices::SendPlayerNotify(text);
            }
        }
        return false;
    }
    GameLogic::eEntityEvent event = GameLogic::eEntityEvent::eJoystickMove;
    // A touch walk gives up the current target, while steering keeps it so that the player can
    // move around an enemy.
    if (!s_isJoyMove) {
        if (player->CurrentTargetHandle() != 0) {
            OnSelectTarget(nullptr);
        }
        event = GameLogic::eEntityEvent::eTouchMove;
    }
    // Deselecting and the event may each run scripts, so the player is tested after both.
    if (!player) {
        return false;
    }
    player->OnEntityEvent(event);
    if (!player) {
        return false;
    }
    // The walk's start shows the marker at its target and clears the flag.
    if (GameLogic::PlayerAvatar* avatar = Avatar()) {
        avatar->ShowGotoMarker = showGotoEffect;
    }
    const eWalkCommandResult answer = player->CommandWalk(p, GameLogic::Command::cWalkAnimationID);
    if (answer == eWalkCommandResult::eBlockBySkill) {
        // A skill that does not take the next command yet gets the walk as its tail, and the walk counts as
        // accepted.
        if (GameLogic::PlayerAvatar* avatar = Avatar()) {
            avatar->SetTailCommand(GameLogic::TailCommand(GameLogic::eCommandType::eWalkCommand, p));
        }
    }
    // Only an error counts as refused; a walk blocked by a skill was stored above and must not end
    // the marker.
    return answer != eWalkCommandResult::eError;
}

// Targets.

void PlayerAvatarControl::OnSelectTarget(const engine::Handle<Creature>& creature) {
    // A null creature clears the target, the preferred target and the lock together, so the three
    // stay consistent.
    const engine::Handle<Creature> player = _playerAvatar;
    if (!HasPlayer()) {
        return;
    }
    player->SetCurrentTarget(creature, true);
    // The avatar is fetched after the target change, since that call may have replaced or removed
    // the player.
    if (GameLogic::PlayerAvatar* avatar = Avatar()) {
        avatar->SetPreferredTarget(creature.Get());
        avatar->mAILockMode = creature ? GameLogic::eAILockMode::LOCK : GameLogic::eAILockMode::UNLOCK;
    }
}

void PlayerAvatarControl::OnEntityDead(const Creature& creature) {
    const engine::Handle<Creature> player = _playerAvatar;
    if (HasPlayer() && player->CurrentTarget() == &creature) {
        // The typed zero picks the overload that takes an entity handle, where 0 means no target.
        // Deaths of creatures other than the current target change nothing.
        player->SetCurrentTarget(std::int64_t{0}, true);
    }
}

// Selection rings.

void PlayerAvatarControl::SwapSelectionEffect(const CreaturePtr& oldTarget, const CreaturePtr& newTarget) {
    // A creature that has already gone counts as no creature, so a swap between two gone ones only
    // clears the ring.
    const engine::Handle<Creature> old_creature = oldTarget.IsVaildSafe() ? oldTarget.Object() : nullptr;
    const engine::Handle<Creature> new_creature = newTarget.IsVaildSafe() ? newTarget.Object() : nullptr;
    if (!new_creature) {
        if (old_creature) {
            old_creature->OnDeselected();
        }
        ClearCurrentSelectEffect();
        return;
    }
    // Kinds count from 1 and ring slots from 0: kind 3 uses slot 2, and a kind below 1 shows no
    // ring.
    const std::int32_t kind = new_creature->SelectEffectType();
    if (kind < 1) {
        ClearCurrentSelectEffect();
    } else {
        // A ring of another kind is cleared while the index still names it. One of the same kind
        // is kept and simply given the new target.
        if (kind - 1 != CurrentSelectIndex) {
            ClearCurrentSelectEffect();
        }
        SpawnCurrentSelectEffect(*new_creature);
    }
    // The old creature is told before the new one. Its handler may remove the new creature, which
    // is why that handle is tested again.
    if (old_creature) {
        old_creature->OnDeselected();
    }
    if (new_creature) {
        new_creature->OnSelected();
    }
}

void PlayerAvatarControl::SpawnCurrentSelectEffect(Creature& creature) {
    // The index is stored before the range check; ShownSelectEffect makes the same check, so a
    // kind without a slot counts as no ring shown.
    CurrentSelectIndex = creature.SelectEffectType() - 1;
    if (!SelectEffects || CurrentSelectIndex < 0 ||
        static_cast<std::size_t>(CurrentSelectIndex) >= SelectEffects->size()) {
        return;
    }
    // A reference into the slots, so a ring created below stays there and is reused for the next
    // creature of this kind.
    engine::Handle<GameLogic::EntitySelector>& ring =
        (*SelectEffects)[static_cast<std::size_t>(CurrentSelectIndex)];
    if (!ring) {
        const engine::Handle<Framework::EntityStaticPrefabs> templates =
            Framework::EntityStaticPrefabs::Instance();
        if (!templates) {
            return;
        }
        ring = templates->CreateSelectEffect(CurrentSelectIndex);
        if (!ring) {
            return;
        }
    }
    // Only the ground axes follow the creature's shadow: a scale of 1.5 gives (1.5, 1, 1.5).
    ring->GetNode().GetTransform().SetLocalScale({creature.mShadowScale, 1, creature.mShadowScale});
    ring->SetTarget(creature.ThisWeakPtr());
}

engine::Handle<GameLogic::EntitySelector> PlayerAvatarControl::ShownSelectEffect() {
    if (!SelectEffects || CurrentSelectIndex < 0 ||
        static_cast<std::size_t>(CurrentSelectIndex) >= SelectEffects->size()) {
        return nullptr;
    }
    const engine::Handle<GameLogic::EntitySelector>& ring =
        (*SelectEffects)[static_cast<std::size_t>(CurrentSelectIndex)];
    // A ring that exists but is disabled counts as not shown.
    return ring && ring->Enabled() ? ring : nullptr;
}

void PlayerAvatarControl::ClearCurrentSelectEffect() {
    const engine::Handle<GameLogic::EntitySelector> ring = ShownSelectEffect();
    if (!ring) {
        return;
    }
    // The ring moves under the entity root, keeping its place in the world, before it loses its
    // target. It is not destroyed, and its slot keeps it for later selections.
    if (const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance()) {
        ring->GetNode().GetTransform().SetParent(entities->entityRoot(), engine::Placement::KeepWorld);
    }
    ring->ClearTarget();
    CurrentSelectIndex = -1;
}

bool PlayerAvatarControl::IsSelected(const Creature& creature) {
    const engine::Handle<GameLogic::EntitySelector> ring = ShownSelectEffect();
    return ring && ring->IsTarget(creature);
}

// Clearing comes first because spawning overwrites the index, after which the old ring could no
// longer be found. This lets a creature whose kind has changed get the right ring.
void PlayerAvatarControl::ReSelect(Creature& creature) {
    ClearCurrentSelectEffect();
    SpawnCurrentSelectEffect(creature);
}

// Destination marker.

namespace {

// Null when the pointer is empty, its object is gone, or the object is not a particle holder;
// PlayGotoEffect then makes a new marker.
engine::Handle<GameEffects::RefHolderParticle> GotoMarker(const GameCore::RefHolderPtr& pointer) {
    const engine::Handle<GameCore::RefHolder> holder = pointer.Object();
    return holder ? engine::Handle<GameEffects::RefHolderParticle>(
                        dynamic_cast<GameEffects::RefHolderParticle*>(holder.Get()))
                  : nullptr;
}

/// Seconds that the marker stays after its walk ends.
constexpr float kGotoSleepDelay = 0.2f;
/// Metres that the marker floats above the ground.
constexpr float kGotoLift = 0.2f;

}  // namespace

void PlayerAvatarControl::PlayGotoEffect(engine::Vector3 point) {
    engine::Handle<GameEffects::RefHolderParticle> marker = GotoMarker(GotoEffect);
    if (!marker) {
        const engine::Handle<Framework::EntityStaticPrefabs> templates =
            Framework::EntityStaticPrefabs::Instance();
        marker = templates ? templates->CreateGotoEffect() : nullptr;
        if (!marker) {
            return;
        }
        // One marker serves all walks. This pointer lets later calls find it, and LeaveMode
        // destroys it.
        GotoEffect = marker->ThisWeakPtr();
    }
    engine::Transform& transform = marker->GetNode().GetTransform();
    const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance();
    if (entities) {
        transform.SetParent(entities->entityRoot(), engine::Placement::KeepLocal);
    }
    engine::RaycastHit hit;
    // The point's height is not used here: the ground is searched at its x and z, so the marker
    // lies on the terrain.
    if (entities && entities->DetectGroundRaycastHit(point.x, point.z, hit)) {
        // The lift follows the ground's normal. On flat ground at height 2 the marker sits at 2.2;
        // on a slope it moves away from the surface, which keeps it from sinking in.
        transform.SetPosition(hit.point + kGotoLift * hit.normal);
        // The turn from the marker's present up to the normal is applied on top of its rotation,
        // so it tilts with the ground. On ground that matches its tilt nothing changes.
        transform.SetRotation(engine::FromToRotation(transform.Up(), hit.normal) * transform.Rotation());
    } else {
        // Without ground under the point the marker takes the given point as it is and keeps its
        // last rotation.
        transform.SetPosition(point);
    }
    marker->Wakeup();
}

void PlayerAvatarControl::StopGotoEffect() {
    if (const engine::Handle<GameEffects::RefHolderParticle> marker = GotoMarker(GotoEffect)) {
        // The short delay leaves the marker visible for a moment after the walk ends. With no
        // marker there is nothing to do.
        marker->DelayGotoSleep(kGotoSleepDelay);
    }
}

// Touch queries.

engine::Vector3 PlayerAvatarControl::GetTouchPosition(const engine::Ray& ray) {
    if (!HasPlayer()) {
        return engine::Vector3(0);
    }
    const engine::Vector3 position = _playerAvatar->GetPosition3D();
    auto* plane = dynamic_cast<engine::BoxCollider*>(GameLogic::EntityManager::mMainPlayerPlane.Get());
    if (!plane) {
        return position;
    }
    engine::Vector3 centre = plane->Center();
    // Only the height follows the player; the plane's x and z stay where they are. It has to be
    // set before each ray, as the player may have climbed since the last one.
    centre.y = position.y;
    plane->SetCenter(centre);
    const std::optional<engine::RaycastHit> hit = plane->Raycast(ray, kTouchPlaneDistance);
    return hit ? hit->point : position;
}

engine::Vector3 PlayerAvatarControl::GetTouchDirection(const engine::Ray& ray) {
    auto* plane = dynamic_cast<engine::BoxCollider*>(GameLogic::EntityManager::mMainPlayerPlane.Get());
    if (!HasPlayer() || !plane) {
        return engine::Vector3(0);
    }
    const engine::Vector3 position = _playerAvatar->GetPosition3D();
    engine::Vector3 centre = plane->Center();
    centre.y = position.y;
    plane->SetCenter(centre);
    const std::optional<engine::RaycastHit> hit = plane->Raycast(ray, kTouchPlaneDistance);
    // Here a miss gives the zero vector, meaning no direction, where GetTouchPosition falls back
    // to the player's position.
    if (!hit) {
        return engine::Vector3(0);
    }
    const engine::Vector3 direction = engine::Normalized(hit->point - position);
    return {direction.x, 0, direction.z};
}

}  // namespace GameState
