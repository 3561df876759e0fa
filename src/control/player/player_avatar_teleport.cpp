/*
 * Turns a walk that ends on a teleport point into a departure, and answers whether a given point
 * is barred. An arrival check looks up the point under the main player and passes its row on; the
 * departure then goes through a teleport command on the creature or an immediate placement. When
 * the body is still loading, a routine waits and then makes the same jump. Each jump stamps a time
 * that holds back the next arrival check. Barred ids and their reasons stay in a static table
 * until cleared.
 */
#include <cmath>
#include <string>

#include "actor/model/actor.h"
#include "camera/story/story_system.h"
#include "config/models/scene_model.h"
#include "control/player/player_avatar_control.h"
#include "core/logging/player_notices.h"
#include "core/text/language.h"
#include "creatures/players/avatar.h"
#include "creatures/trains/train.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/lua/reference.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "scene/loading/map_manager.h"
#include "script/facades/game_interface.h"

namespace GameState {

using GameLogic::Creature;

namespace {

/// Real seconds after a jump during which arriving on a point departs nowhere.
constexpr float kJumpBlockTime = 1;
/// Squared whole metres within which the player stands on a point.
constexpr std::int32_t kStandInTeleportLimit = 6;

/// Whether the main player's body has finished loading; never for a creature that is no avatar.
bool IsBodyLoaded(const Creature& player) {
    const auto* avatar = dynamic_cast<const GameLogic::Avatar*>(&player);
    return avatar && avatar->IsBodyLoaded();
}

}  // namespace

bool PlayerAvatarControl::CheckIfArrivedTeleport() {
    if (!HasPlayer() || !GetCanCheckTeleport()) {
        return false;
    }
    const engine::Handle<Creature> player = _playerAvatar;
    // A jump stamped at 100.0 blocks a check at 100.6 and lets one at 101.0 through.
    if (engine::Time::Real() - mLastJumpTime < kJumpBlockTime ||
        player->GetAbnormalCondition(GameLogic::eAbnormalConditions::eOnTrain)) {
        return false;
    }
    const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance();
    if (!entities) {
        return false;
    }
    const engine::Vector3 position = player->GetPosition3D();
    const ConfigData::teleportconfig* row = nullptr;
    // Height plays no part: x and z lose their fractions first, so 12.9 counts as 12. The limit is
    // a squared distance: an offset of (2, 1) gives 5 and is inside, (2, 2) gives 8 and is
    // outside.
    if (!entities->IsStandInTeleport(engine::Truncate<std::int32_t>(position.x),
                                     engine::Truncate<std::int32_t>(position.z), kStandInTeleportLimit,
                                     row) ||
        !row) {
        return false;
    }
    DepartFromTeleport(row->id, row->toPosx, row->toPosy, engine::Truncate<std::int32_t>(player->Dir()),
                       row->behaviorid);
    return true;
}

void PlayerAvatarControl::DepartFromTeleport(std::int32_t teleportId, std::int32_t x, std::int32_t y,
                                             std::int32_t direction, std::int32_t behaviorid) {
    const engine::Handle<Creature> player = _playerAvatar;
    if (!HasPlayer()) {
        return;
    }
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance();
    const engine::Handle<GameLogic::TrainsServerCenter> centre =
        maps ? maps->GetTrainsServerCenter().As<GameLogic::TrainsServerCenter>() : nullptr;
    const bool has_centre = static_cast<bool>(centre);
    const bool has_station = centre && centre->FindTrainStation(teleportId);
    // A point with behaviour 0, or one without a station, takes the immediate placement at the end
    // instead.
    if (has_centre && behaviorid != 0 && has_station) {
        const engine::Handle<ActorSystem::Actor> actor = player->actor();
        // Without a ready body no teleport command is queued; the request and the stored position
        // go out alone.
        if (!actor || !actor->IsBodyReady()) {
            GameLogic::GameInterface::Req_JumpToServer(teleportId);
            GameLogic::StorySystem::Instance().SetJumpPositon(static_cast<float>(direction), fx, fy);
            return;
        }
        if (const lua::Table* table = player->GetLuaTable()) {
            if (const lua::Function awake = table->FindFunction("NativeCallFakeAwake")) {
                awake.Call(*table, false);
            }
        }
        // The script call above can run arbitrary code, so the handle is tested again before it is
        // dereferenced.
        if (!player) {
            return;
        }
        if (IsBodyLoaded(*player)) {
            DoJump(fx, fy, teleportId, behaviorid, direction, true);
        } else {
            player->StartRoutine(WaitForFakeAwake(fx, fy, teleportId, behaviorid, direction, true));
        }
        return;
    }
    GameLogic::GameInterface::Req_JumpToServer(teleportId);
    GameLogic::StorySystem::Instance().SetJumpPositon(static_cast<float>(direction), fx, fy);
    if (player) {
        GameLogic::EntityManager::DOTeleportImmediate(*player, direction, fx, fy);
    }
}

void PlayerAvatarControl::DoJump(float x, float y, std::int32_t extraid, std::int32_t bid, std::int32_t dir,
                                 bool isTeleportPoint) {
    const engine::Handle<Creature> player = _playerAvatar;
    if (!HasPlayer()) {
        return;
    }
    // Stamped before the commands are stopped: stopping a walk can run the arrival check again
    // while the player still stands on the point, and the fresh stamp makes that check return
    // false instead of departing twice.
    mLastJumpTime = engine::Time::Real();
    GameLogic::GameInterface::Req_JumpToServer(extraid);
    GameLogic::StorySystem::Instance().SetJumpPositon(static_cast<float>(dir), x, y);
    player->IsSendJumpActively = true;
    player->StopAllCommands();
    if (player) {
        player->CommandTeleport(x, y, extraid, bid, dir, isTeleportPoint);
    }
}

engine::Routine PlayerAvatarControl::WaitForFakeAwake(float x, float y, std::int32_t extraid,
                                                      std::int32_t bid, std::int32_t dir,
                                                      bool isTeleportPoint) {
    // The condition reads the current main player on each test, not the creature that started the
    // routine. The arguments are taken by value, so they outlive the suspension.
    co_await engine::Until([] { return HasPlayer() && IsBodyLoaded(*_playerAvatar); });
    DoJump(x, y, extraid, bid, dir, isTeleportPoint);
}

void PlayerAvatarControl::SetTeleportDisabled(const std::optional<std::vector<std::int32_t>>& ids,
                                              const std::vector<bool>& flags,
                                              const std::vector<engine::OptionalText>& disableReasons) {
    // No list at all clears the table, whereas a list that is present but empty changes nothing.
    if (!ids) {
        s_disabledTeleports.clear();
        return;
    }
    // Checked before anything changes: a short list from a script must not leave half the table set.
    if (flags.size() < ids->size() || disableReasons.size() < ids->size()) {
        // Longer lists pass and their surplus entries are ignored: 2 ids with 3 flags are
        // accepted, 2 ids with 1 flag raise.
        throw engine::Error("SetTeleportDisabled: {0} ids with {1} flags and {2} reasons", ids->size(),
                            flags.size(), disableReasons.size());
    }
    for (std::size_t i = 0; i < ids->size(); ++i) {
        // Ids 4 and 7 with flags true and false bar 4 and release 7. For a repeated id the last
        // entry wins; releasing an id that is not barred does nothing.
        if (flags[i]) {
            s_disabledTeleports[(*ids)[i]] = disableReasons[i];
        } else {
            s_disabledTeleports.erase((*ids)[i]);
        }
    }
}

void PlayerAvatarControl::ResetTeleportDisabled() {
    s_disabledTeleports.clear();
    s_isAllTeleportDisabled = false;
}

bool PlayerAvatarControl::IsTransferPoinDisabled(const ConfigData::teleportconfig& config,
                                                 const Creature& /*player*/) {
    if (config.fromSceneid == config.toSceneid) {
        return false;
    }
    const ConfigData::sceneconfig* scene =
        ConfigData::SceneModel::Instance().GetSceneConfig(config.toSceneid);
    const auto* record = HasPlayer()
                             ? dynamic_cast<const NetWorkUnit::actor_attr*>(_playerAvatar->EntityAttr().get())
                             : nullptr;
    // A minimum level of 30 refuses level 29 and admits level 30. An unknown scene or a missing
    // attribute record does not refuse.
    if (!scene || !record || scene->minlevel <= record->level()) {
        return false;
    }
    if (const std::string text = GameCore::Language::Get("teleport_error_level"); !text.empty()) {
        GameCore::PlayerNotices::SendPlayerWarning(text);
    }
    return true;
}

bool PlayerAvatarControl::IsTeleportDisabled(const ConfigData::teleportconfig& config, Creature& player) {
    // A refusal by level comes first and warns on every call, outside the interval below.
    if (IsTransferPoinDisabled(config, player)) {
        return true;
    }
    const auto found = s_disabledTeleports.find(config.id);
    if (found == s_disabledTeleports.end()) {
        return false;
    }
    const float now = engine::Time::Real();
    // One timestamp serves all points, so a second barred point touched within the interval stays
    // silent too, though it is still refused. With an interval of 3 and a warning at 10, a call at
    // 13 is silent and one at 13.1 warns.
    if (now - s_disabledTeleportErrorPass > s_disabledTeleportErrorInterval) {
        s_disabledTeleportErrorPass = now;
        // Without a reason text the creature gets an event carrying the point's id instead of a
        // warning.
        if (engine::IsNoneOrEmpty(found->second)) {
            player.OnEntityEvent(GameLogic::eEntityEvent::eTeleportDisable, config.id);
        } else {
            GameCore::PlayerNotices::SendPlayerWarning(*found->second);
        }
    }
    return true;
}

}  // namespace GameState
