#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/lifetime/ref_holder.h"
#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/base/text/text.h"
#include "engine/base/value.h"
#include "engine/math/shapes.h"
#include "engine/math/vector.h"
#include "engine/scene/frame/routine.h"
#include "entity/defines/entity_type.h"

namespace engine {
class Node;
}

namespace ConfigData {
struct teleportconfig;
}

namespace GameLogic {
class Creature;
class EntitySelector;
class PlayerAvatar;
}  // namespace GameLogic

class CreaturePtr;

namespace GameState {

/// Entity types that a tap selects rather than walks to.
using TouchFilter = std::set<ConfigData::eEntityType>;

/// The controller of the main player: which creature it is, how touches and the joystick make it walk
/// around obstacles, what a tap selects, and when a walk that ends on a teleport point departs. All its
/// state is static and lives for the process; every other part reaches the main player through
/// `PlayerAvatar` and `HasPlayer`.
///
/// Walking, steering and tapping do nothing without a main player or while it is dead.
class PlayerAvatarControl final : public engine::Object {
public:
    /// Lets the facades and their message handlers reach the control; the game does it once at start-up.
    static void Install();

    static constexpr float CMETER_TO_METER = 0.01f;

    // The main player. Scripts can make only a PlayerAvatar of creatures/ the main player; this folder, which
    // lies below creatures/, needs no more of it than a creature.
    static void SetPlayerAvatar(const engine::Handle<GameLogic::Creature>& avatar);
    /// Forgets the main player and raises EVT_PLAYER_DESTORYED.
    static void Reset();
    static void EnterMode();
    static void LeaveMode();
    static engine::Handle<GameLogic::Creature> PlayerAvatar() { return _playerAvatar; }
    /// False once the creature is gone, too.
    static bool HasPlayer() { return _s_hasPlayer && _playerAvatar; }
    static std::int64_t PlayerHandle() { return _s_PlayerHandle; }
    /// Whether `creature` is the main player.
    static bool IsPlayer(const GameLogic::Creature& creature);
    static bool IsJoyMove() { return s_isJoyMove; }
    static void ResetWalkToAngleSet() { IsWalkToAngleSet = false; }
    /// The main player's `gem` attribute; 0 without a player.
    static std::uint32_t GetWeaponType();
    static bool Capture();
    /// Centimetres; with `stop` the placement stops the player and raises eResetPosition.
    static void ResetLocation(std::int32_t x, std::int32_t y, bool stop);

    // Input, from the input component or its scripts.
    static void OnTouchStart();
    static void OnTouchDown(engine::Vector3 point, engine::Handle<engine::Node> go, const TouchFilter* filter,
                            bool callWalkCommand);
    static void OnTouchUp(engine::Vector3 point, engine::Handle<engine::Node> go, const TouchFilter* filter,
                          bool callWalkCommand);
    static void OnDoubleTap(engine::Handle<engine::Node> /*go*/, engine::Vector3 /*point*/) {}
    static void OnJoystickMoveStart();
    /// The stick's (x, y): y away from the camera, x to its right.
    static void OnJoystickMove(engine::Vector2 move);
    static void OnJoystickMoveEnd();

    // Targets.
    static void OnSelectTarget(const engine::Handle<GameLogic::Creature>& creature);
    static void OnEntityDead(const GameLogic::Creature& creature);
    /// The target setter's call on every change: the new target gets its ring and is told it is selected,
    /// the old one that it no longer is.
    static void SwapSelectionEffect(const CreaturePtr& oldTarget, const CreaturePtr& newTarget);
    static void SpawnCurrentSelectEffect(GameLogic::Creature& creature);
    static void ClearCurrentSelectEffect();
    /// Whether the shown ring stands on the creature.
    static bool IsSelected(const GameLogic::Creature& creature);
    static void ReSelect(GameLogic::Creature& creature);

    // Touch queries against the player plane.
    static engine::Vector3 GetTouchPosition(const engine::Ray& ray);
    static engine::Vector3 GetTouchDirection(const engine::Ray& ray);

    // Destination marker.
    static void PlayGotoEffect(engine::Vector3 point);
    static void StopGotoEffect();

    // Teleport points.
    /// Departs when the main player stands on a teleport point of the scene; called when its walk ends or
    /// is stopped.
    static bool CheckIfArrivedTeleport();
    static void DepartFromTeleport(std::int32_t teleportId, std::int32_t x, std::int32_t y,
                                   std::int32_t direction, std::int32_t behaviorid);
    static void DoJump(float x, float y, std::int32_t extraid, std::int32_t bid, std::int32_t dir,
                       bool isTeleportPoint);
    static void EnableCheckTeleport(bool value) { s_canCheckTeleport = value; }
    static bool GetCanCheckTeleport() { return s_canCheckTeleport && !s_isAllTeleportDisabled; }
    /// Parallel lists: a true flag disables the id with its reason, a false one enables it again. No ids
    /// empties the table. Lists of different lengths raise, and change nothing.
    static void SetTeleportDisabled(const std::optional<std::vector<std::int32_t>>& ids,
                                    const std::vector<bool>& flags,
                                    const std::vector<engine::OptionalText>& disableReasons);
    static void SetAllTeleportDisabled(bool value) { s_isAllTeleportDisabled = value; }
    static void ResetTeleportDisabled();
    /// Warns the player, at most once per `s_disabledTeleportErrorInterval` for a disabled point.
    static bool IsTeleportDisabled(const ConfigData::teleportconfig& config, GameLogic::Creature& player);
    static bool IsTransferPoinDisabled(const ConfigData::teleportconfig& config,
                                       const GameLogic::Creature& player);

    // Tuning, which the scripts may change. Degrees and seconds.
    static inline int WalkAngleDiff = 15;
    static inline int AvoidWalkAngleDiff = 2;
    static inline int AvoidJoystickAngleDiff = 70;
    static inline float AvoidByJoyStickInterval = 0.1f;
    static inline float TouchSwitchToJoyStickInterval = 0.3f;
    /// Metres.
    static inline float TouchDownDragDistance = 0.5f;
    static inline float s_disabledTeleportErrorInterval = 3;
    /// Nothing reads it.
    static inline float s_teleportCheckInterval = 3;

    // The directional walk being followed.
    static inline bool IsWalkToAngleSet = false;
    static inline float WalkToAngle = -1;
    static inline engine::Vector3 CurrentJoystickMoveDir{0, 0, 0};
    static inline engine::Vector3 PlayerMoveDir{0, 0, 0};
    static inline float TouchDownTime = 0;
    static inline float AvoidByJoyStickTimePass = 0;
    static inline float lastNotifyTime = 0;
    static inline float mLastJumpTime = 0;
    /// The ring shown, by selection kind less one; -1 for none.
    static inline std::int32_t CurrentSelectIndex = -1;
    /// The walk-destination marker, made once and put to sleep between walks.
    static inline GameCore::RefHolderPtr GotoEffect;
    /// One ring per selection kind, made when first shown; none before the first game-mode entry.
    static inline std::optional<std::vector<engine::Handle<GameLogic::EntitySelector>>> SelectEffects;

private:
    static PlayerAvatarControl& Self();
    /// With a living main player, the player.
    static GameLogic::Creature* LivingPlayer();

    static void WalkbyNormal(engine::Vector3 direction, engine::Handle<engine::Node> go);
    static void WalkByJoyStick(engine::Vector3 direction, engine::Handle<engine::Node> go, float angle);
    static void AvoidObstacleByJoyStick(engine::Handle<engine::Node> go);
    /// Walks the player to the point of a detour or a fresh direction, as a tap without selection.
    static void WalkToSteeredPoint(engine::Vector3 point, engine::Handle<engine::Node> go);
    static void _OnTouchUp(engine::Vector3 p, engine::Handle<engine::Node> go, const TouchFilter* filter,
                           bool callWalkCommand, bool selectEnemy, bool movetoTargetOnFilterout,
                           bool showGotoEffect);
    static bool CallWalkCommand(engine::Vector3 p, bool showGotoEffect);
    static void StopPlayerMoving(GameLogic::Creature& player);
    /// The main player as an avatar: arrow, marker flag and moving skills live there.
    static GameLogic::PlayerAvatar* Avatar();
    static void ShowDirectionArrow(bool flag);
    static engine::Handle<GameLogic::EntitySelector> ShownSelectEffect();
    static engine::Routine WaitForFakeAwake(float x, float y, std::int32_t extraid, std::int32_t bid,
                                            std::int32_t dir, bool isTeleportPoint);

    void OnEntityCollectable(const engine::Values& args);

    static inline engine::Handle<GameLogic::Creature> _playerAvatar;
    static inline bool _s_hasPlayer = false;
    static inline std::int64_t _s_PlayerHandle = 0;
    static inline bool s_isJoyMove = false;

    static inline bool s_canCheckTeleport = true;
    static inline bool s_isAllTeleportDisabled = false;
    static inline std::map<std::int32_t, engine::OptionalText> s_disabledTeleports;
    static inline float s_disabledTeleportErrorPass = 0;
};

}  // namespace GameState
