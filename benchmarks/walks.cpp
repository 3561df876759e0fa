// One frame of the main player walking a path and reporting its walk, with 200 AI creatures that follow him
// by the pets' follow machine, against the same steps written by hand. Each iteration is a frame of 1/30 s
// on the clock, and both sides fail unless the walk kept to its speed.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/ai/ai_state_manager_behavior.h"
#include "control/ai/pet/ai_pet_state_manager.h"
#include "control/ai/pet/ai_pet_states.h"
#include "control/commands/movement_command_kinds.h"
#include "control/player/player_avatar_control.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/nav/navigation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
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
#include "support/engine/nav_builder.h"
#include "support/game/table_builder.h"

namespace tolvane::bench {
namespace {

using engine::Vector3;

/// A zig-zag of short legs, so that a report goes out every few frames.
constexpr int kCorners = 400;
constexpr float kLeg = 0.5f;
constexpr float kSpeed = 5;
constexpr int kFollowers = 200;
/// The followers stand on a square grid this many metres apart around the start of the path.
constexpr float kFollowerSpacing = 0.75f;
/// The flat ground that the followers find their paths on, around the whole path.
constexpr engine::Vector2 kGroundMin{-20, -20};
constexpr engine::Vector2 kGroundMax{static_cast<float>(kCorners) * kLeg + 20, 20};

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

constexpr float kDelta = 1.0f / 30;
constexpr float kStep = kSpeed * kDelta;

/// Tells whether a walker kept to its speed: the distance of each step, but for the jump back to the start
/// of the path.
class Pace {
public:
    void Step(Vector3 from, Vector3 to) {
        const float dx = to.x - from.x;
        const float dz = to.z - from.z;
        const float step = std::sqrt(dx * dx + dz * dz);
        if (step <= 2 * kStep) {
            m_walked += step;
            ++m_steps;
        }
    }

    /// Null when the steps averaged half the speed's or more: a frame that reaches a corner stops there, and
    /// the path's legs take a few frames each.
    const char* Fault() const {
        return m_steps > 0 && m_walked / static_cast<float>(m_steps) >= 0.5f * kStep
                   ? nullptr
                   : "the walk did not move";
    }

private:
    float m_walked = 0;
    int m_steps = 0;
};

/// Where follower `index` starts.
Vector3 FollowerStart(int index) {
    constexpr int kSide = 15;
    // Whole grid steps from the centre.
    const int column = index % kSide - kSide / 2;
    const int row = index / kSide - kSide / 2;
    return {static_cast<float>(column) * kFollowerSpacing, 0, static_cast<float>(row) * kFollowerSpacing};
}

/// The navigation mesh of the ground, for the whole run; each figure adds its surface and takes it away.
const engine::Bytes& Ground() {
    static const engine::Bytes baked = support::NavGeometry().Floor(kGroundMin, kGroundMax).Bake();
    return baked;
}

/// An AI creature that keeps near the main player with the pets' follow machine.
class Follower : public GameLogic::Creature {
public:
    void CreateHUD() override {}
    void InitAIState() override {
        mHasAIState = true;
        mAIState = GetNode().AddComponent<GameState::AI::AIStateManagerBehavior>();
        mAIState->AddManager(engine::MakeShared<GameState::AI::AIPetFollowStateManager>());
        mAIState->InitAI(engine::Handle<GameLogic::Creature>(this));
        mAIState->ChangeManager(0, false);
    }
};
REGISTER_CLASS(Follower, GameLogic::Creature);

std::vector<engine::Handle<Follower>> MakeFollowers() {
    // No pet settings: no teleports to the player.
    static const bool kWritten = (support::WriteTable("pet_common_config", "[]"), true);
    (void)kWritten;
    std::vector<engine::Handle<Follower>> followers;
    for (int i = 0; i < kFollowers; ++i) {
        const auto follower = engine::Node::Create("follower")->AddComponent<Follower>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(2000 + i);
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MONSTER));
        follower->SetHandle(2000 + i);
        follower->SetEntityAttr(record);
        follower->ThisTransform().SetPosition(FollowerStart(i));
        follower->InitialBehaviorTree(2);
        follower->SetMoveSpeed(kSpeed);
        follower->InitAIState();
        if (!follower->StartAI(engine::OptionalText(std::string(GameState::AI::AIDefines::state_idle)), 0)) {
            throw std::runtime_error("a follower's machine did not start");
        }
        followers.push_back(follower);
    }
    return followers;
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
    const engine::Handle<engine::Node> ground = support::AddNavSurface(Ground());
    const std::vector<engine::Handle<Follower>> followers = MakeFollowers();
    RunFrame();
    Pace pace;
    for (auto _ : state) {
        // The frame's clock: what the game frame begins with, and the walk and the machines step by.
        engine::Time::Advance(kDelta);
        engine::Time::BeginFrame();
        if (!player->IsRunningMoveCommand()) {
            StartWalk(*player);
        }
        const Vector3 from = player->GetPosition3D();
        player->OnCommandUpdate();
        pace.Step(from, player->GetPosition3D());
        // What the frame does for each of them: the machine's step, then the command layers'.
        for (const engine::Handle<Follower>& follower : followers) {
            follower->AIState()->ForceUpdate();
            follower->OnCommandUpdate();
        }
    }
    int walking = 0;
    int following = 0;
    for (const engine::Handle<Follower>& follower : followers) {
        walking += follower->IsRunningMoveCommand() ? 1 : 0;
        following += follower->CurrentAIState() == std::string("follow") ? 1 : 0;
        engine::Destroy(follower->GetNode());
    }
    state.counters["walking"] = walking;
    state.counters["following"] = following;
    if (const char* fault = pace.Fault()) {
        state.SkipWithError(fault);
    }
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
    engine::Destroy(player->GetNode());
    engine::Destroy(ground);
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

/// A follower as a plain struct over a node, with the follow machine's two states and their ticks: idle
/// looks every quarter second whether the player is farther than the follow radius; following stops on
/// coming near, and every fifth of a second goes idle when near or finds a new path to the player when he
/// has left the end of the old one.
struct HandFollower {
    static constexpr float kArmed = std::numeric_limits<float>::max();
    /// The radius of the follow machine's creatures without an AI configuration.
    static constexpr float kFollowRadius = 1;
    static constexpr float kSameTargetSqr = 0.625f;

    engine::Transform* transform = nullptr;
    Vector3 position;
    bool following = false;
    float ticked = kArmed;
    engine::NavMeshPath path;
    std::size_t next = 0;

    bool Walking() const { return next != 0 && next < path.corners.size(); }

    bool Tick(float interval, float delta) {
        if (interval < ticked) {
            ticked = 0;
            return true;
        }
        ticked += delta;
        return false;
    }

    void Think(Vector3 player, float delta) {
        const float dx = player.x - position.x;
        const float dz = player.z - position.z;
        const bool near = std::sqrt(dx * dx + dz * dz) <= kFollowRadius;
        if (!following) {
            if (Tick(GameState::AI::AIStatePetBase::TICK_INTERVAL, delta) && !near) {
                following = true;
                ticked = kArmed;
            }
            return;
        }
        if (near && Walking()) {
            next = 0;
        }
        if (!Tick(GameState::AI::AIStatePetBase::FOLLOW_TICK_INTERVAL, delta)) {
            return;
        }
        if (near) {
            following = false;
            ticked = kArmed;
            return;
        }
        if (Walking()) {
            const Vector3 end = path.corners.back();
            if ((end.x - player.x) * (end.x - player.x) + (end.z - player.z) * (end.z - player.z) <=
                kSameTargetSqr) {
                return;
            }
        }
        if (engine::Navigation::CalculatePath(position, player, engine::Navigation::kAllAreas, path)) {
            next = 1;
        }
    }

    void Step(float step) {
        if (!Walking()) {
            return;
        }
        const Vector3 offset = path.corners[next] - position;
        const float remaining = std::sqrt(offset.x * offset.x + offset.z * offset.z);
        if (remaining <= step) {
            position = path.corners[next];
            ++next;
        } else {
            position += offset / remaining * step;
        }
        AStarPathFinder::GridMap::Instance().DetectGround(position.x, position.z, position.y);
        transform->SetPosition(position);
    }
};

void HandWritten(benchmark::State& state) {
    Folders();
    Connectionless();
    const engine::Handle<engine::Node> ground = support::AddNavSurface(Ground());
    const engine::Handle<engine::Node> node = engine::Node::Create("walker");
    HandWalker walker{.transform = &node->GetTransform(), .corners = Corners()};
    std::vector<engine::Handle<engine::Node>> nodes;
    std::vector<HandFollower> followers;
    for (int i = 0; i < kFollowers; ++i) {
        nodes.push_back(engine::Node::Create("follower"));
        nodes.back()->GetTransform().SetPosition(FollowerStart(i));
        followers.push_back({.transform = &nodes.back()->GetTransform(), .position = FollowerStart(i)});
    }
    Pace pace;
    for (auto _ : state) {
        const Vector3 from = walker.position;
        walker.Step(kStep);
        pace.Step(from, walker.position);
        for (HandFollower& follower : followers) {
            follower.Think(walker.position, kDelta);
            follower.Step(kStep);
        }
        benchmark::DoNotOptimize(walker.position);
    }
    int walking = 0;
    int following = 0;
    for (const HandFollower& follower : followers) {
        walking += follower.Walking() ? 1 : 0;
        following += follower.following ? 1 : 0;
    }
    state.counters["walking"] = walking;
    state.counters["following"] = following;
    if (const char* fault = pace.Fault()) {
        state.SkipWithError(fault);
    }
    for (const engine::Handle<engine::Node>& node_of_follower : nodes) {
        engine::Destroy(node_of_follower);
    }
    engine::Destroy(node);
    engine::Destroy(ground);
    RunFrame();
}

}  // namespace

TOLVANE_FIGURE("player-walk", 3, PlayerWalk, HandWritten);

}  // namespace tolvane::bench
