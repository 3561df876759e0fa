// One frame of the main player walking a path and reporting its walk, against the same steps written by hand.

#include <cmath>
#include <vector>

#include "control/commands/movement_command_kinds.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/immortal.h"
#include "engine/nav/navigation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "figure.h"
#include "game.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/message_io.h"
#include "net/messages/move_messages.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/nav_mesh_path_ex.h"

namespace tolvane::bench {
namespace {

using engine::Vector3;

/// A zig-zag of short legs, so that a report goes out every few frames.
constexpr int kCorners = 400;
constexpr float kLeg = 0.5f;
constexpr float kSpeed = 5;

std::vector<Vector3> Corners() {
    std::vector<Vector3> corners;
    for (int i = 0; i < kCorners; ++i) {
        corners.emplace_back(static_cast<float>(i) * kLeg, 0, i % 2 == 0 ? 0.0f : kLeg);
    }
    return corners;
}

void Connectionless() {
    static const bool kSet = [] {
        NetWorkUnit::NetworkManager::Instance().SetNetWorkService(
            engine::MakeShared<NetWorkUnit::NetWorkService>());
        return true;
    }();
    (void)kSet;
}

void StartWalk(GameLogic::Creature& player) {
    player.ThisTransform().SetPosition(Corners().front());
    player.NavMeshPathEx().SetPath(
        engine::NavMeshPath{.corners = Corners(), .status = engine::NavMeshPathStatus::Complete});
    player.NavMeshPathEx().ResetPath();
    player.RunCommand(engine::Immortal<GameLogic::MovementCommandKinds>().PathWalk(player, Corners().back()));
}

void PlayerWalk(benchmark::State& state) {
    Folders();
    Connectionless();
    GameLogic::MovementCommandKinds::Install();
    const engine::Handle<engine::Node> pool = engine::Node::Create("#GameModeManager");
    pool->AddComponent<GameLogic::CommandPool>();
    const engine::Handle<GameLogic::Creature> player =
        engine::Node::Create("player")->AddComponent<GameLogic::Creature>();
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(900);
    record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
    player->SetHandle(900);
    player->SetEntityAttr(record);
    player->InitialBehaviorTree(2);
    player->SetMoveSpeed(kSpeed);
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    RunFrame();
    for (auto _ : state) {
        if (!player->IsRunningMoveCommand()) {
            StartWalk(*player);
        }
        player->OnCommandUpdate();
    }
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
    engine::Destroy(player->GetNode());
    engine::Destroy(pool);
    RunFrame();
}

/// The walk as a plain loop over a node: the corners and the index of the next, the ground height under
/// each step, and the same report.
struct HandWalker {
    engine::Transform* transform = nullptr;
    Vector3 position;
    std::vector<Vector3> corners;
    std::size_t next = 0;

    void Report() const {
        NetWorkUnit::Send(Messages::MovePlayer{.source_x = static_cast<std::int32_t>(position.x * 100),
                                               .source_z = static_cast<std::int32_t>(position.z * 100),
                                               .target_x = static_cast<std::int32_t>(corners[next].x * 100),
                                               .target_z = static_cast<std::int32_t>(corners[next].z * 100)});
    }

    void Step(float step) {
        if (next == 0 || next >= corners.size()) {
            position = corners.front();
            next = 1;
            Report();
        }
        const Vector3 offset = corners[next] - position;
        const float remaining = std::sqrt(offset.x * offset.x + offset.z * offset.z);
        if (remaining - step < 0.01f) {
            position = corners[next];
            ++next;
            if (next < corners.size()) {
                Report();
            }
            return;
        }
        position += offset / remaining * step;
        AStarPathFinder::GridMap::Instance().DetectGround(position.x, position.z, position.y);
        transform->SetPosition(position);
    }
};

void HandWritten(benchmark::State& state) {
    Folders();
    Connectionless();
    const engine::Handle<engine::Node> node = engine::Node::Create("walker");
    HandWalker walker{.transform = &node->GetTransform(), .corners = Corners()};
    constexpr float kStep = kSpeed / 30;
    for (auto _ : state) {
        walker.Step(kStep);
        benchmark::DoNotOptimize(walker.position);
    }
    engine::Destroy(node);
    RunFrame();
}

}  // namespace

TOLVANE_FIGURE("player-walk", 3, PlayerWalk, HandWritten);

}  // namespace tolvane::bench
