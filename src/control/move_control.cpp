/*
 * Carries movement over the network in both directions: outgoing positions in metres become
 * integer centimetres in a message and go out at once, and incoming object moves run a path on the
 * creature they name. Every position sent passes through ToCentimetres, so the rounding is the
 * same for players, pets and queued walks. StartupApplication has to run before any object move
 * can reach Recv_ObjMove.
 */
#include "control/move_control.h"

#include <cmath>

#include "creatures/objects/scene_trap.h"
#include "creatures/pets/battle_pets.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/numbers.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
#include "entity/manager/entity_manager.h"
#include "net/messages/message_io.h"

namespace GameState {

// Truncation drops the fraction on both sides of zero: 1.239 m becomes 123, and -1.239 m becomes
// -123.
std::int32_t MoveControl::ToCentimetres(float metres) {
    // The product is rounded to a float before it is truncated, as the server expects.
    const float centimetres = metres * static_cast<float>(METER_TO_CMETER);
    return engine::Truncate<std::int32_t>(centimetres);
}

void MoveControl::StartupApplication() {
    NetWorkUnit::Register<&MoveControl::Recv_ObjMove>(this);
}

void MoveControl::Req_MovePlayer(engine::Vector3 source, engine::Vector3 target) {
    NetWorkUnit::Send(Messages::MovePlayer{.source_x = ToCentimetres(source.x),
                                           .source_z = ToCentimetres(source.z),
                                           .target_x = ToCentimetres(target.x),
                                           .target_z = ToCentimetres(target.z)});
}

void MoveControl::Req_MovePet(std::int64_t pet, engine::Vector3 source, engine::Vector3 target) {
    NetWorkUnit::Send(Messages::MovePet{.pet = pet,
                                        .source_x = ToCentimetres(source.x),
                                        .source_z = ToCentimetres(source.z),
                                        .target_x = ToCentimetres(target.x),
                                        .target_z = ToCentimetres(target.z)});
}

void MoveControl::Req_Turn(std::uint16_t direction) {
    NetWorkUnit::Send(Messages::Turn{.direction = direction});
}

void MoveControl::Req_EntityWalkQueued(std::int64_t handle, std::int32_t /*actionID*/,
                                       engine::Vector3 target) {
    // WalkPoolIndex counts the entries in use, so the pool grows only when all are taken. The
    // first call adds one entry, and since the index is back at 0 when a call ends, later calls
    // write over that entry.
    if (static_cast<std::int32_t>(WalkPool.size()) == WalkPoolIndex) {
        WalkPool.emplace_back();
    }
    NetWorkUnit::locationStruct& entry = WalkPool[static_cast<std::size_t>(WalkPoolIndex)];
    ++WalkPoolIndex;
    entry.handle = handle;
    entry.x = ToCentimetres(target.x);
    // The location's y is the second ground axis, which is z in the scene.
    entry.y = ToCentimetres(target.z);
    Messages::EntityWalkQueued message;
    message.locations.assign(WalkPool.begin(), WalkPool.begin() + WalkPoolIndex);
    WalkPoolIndex = 0;
    NetWorkUnit::Send(message);
}

void MoveControl::Recv_ObjMove(const Messages::ObjMove& message) {
    const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance();
    engine::Handle<GameLogic::Creature> creature;
    // A move for an entity that is not registered here is dropped.
    if (!entities || !entities->FindEntity(message.handle, creature)) {
        return;
    }
    // The cast gives null for other kinds of creature, so their moves are ignored.
    if (const engine::Handle<GameLogic::SceneTrap> trap = creature.As<GameLogic::SceneTrap>()) {
        trap->RunPath(message.ctx, message.cty, message.stx, message.sty, message.id, message.moved);
    }
}

void MoveControl::Notify_Formation(engine::Vector3 target) {
    if (const engine::Handle<GameLogic::PlayerAvatar> player = GameLogic::PlayerAvatar::Current()) {
        GameLogic::BattlePets::FormationChanged(player->CapturePosition(target));
    }
}

// With x as the first argument of atan2, 0 points along +y and angles grow toward +x. From (0, 0)
// to (1, 0) is 90; to (-1, 0) it is -90, which becomes 270.
float MoveControl::getAngle(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 direction = engine::Normalized(b - a);
    float angle = std::atan2(direction.x, direction.y) * engine::kRadiansToDegrees;
    if (angle < 0) {
        angle += 360;
    }
    return angle;
}

}  // namespace GameState
