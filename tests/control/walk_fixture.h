#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "control/commands/movement_command_kinds.h"
#include "control/move_control.h"
#include "control/player/player_avatar_control.h"
#include "core/logging/player_notices.h"
#include "core/loop/game_frame.h"
#include "engine/nav/navigation.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/messages/move_messages.h"
#include "net/net_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "support/engine/nav_builder.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_walk {

/// A creature kind that notes the animations it is asked to play.
class Walker : public Creature {
public:
    bool IsDead() const override { return dead; }
    int CurrentAnimationID() const override { return animation; }
    void RunAnimator(int animationID, bool /*bLeaveState*/, float PlaySpeed) override {
        animation = animationID;
        speed = PlaySpeed;
    }
    void SetAnimatorSpeed(float value) override { speed = value; }

    bool dead = false;
    int animation = 0;
    float speed = 0;
};

/// The map camera, looking along `yaw`.
class CameraRoot : public engine::Component, public GameCore::IMapCameraRoot {
public:
    engine::Handle<engine::Camera> mapCamera() const override { return camera; }

    static void Place(float yaw) {
        const engine::Handle<engine::Node> node = engine::Node::Create("camera");
        node->GetTransform().SetEulerAngles({0, yaw, 0});
        const engine::Handle<CameraRoot> root = node->AddComponent<CameraRoot>();
        root->camera = node->AddComponent<engine::Camera>();
        GameCore::GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(root.Get()));
    }

    engine::Handle<engine::Camera> camera;
};

/// The notices and warnings that the player is shown, for as long as this lives.
class NoticesShown : public GameCore::IPlayerNotices {
public:
    NoticesShown() { GameCore::PlayerNotices::Install(this); }
    ~NoticesShown() override { GameCore::PlayerNotices::Install(nullptr); }
    NoticesShown(const NoticesShown&) = delete;
    NoticesShown& operator=(const NoticesShown&) = delete;

    void SendPlayerNotify(std::string_view message) override { notices.emplace_back(message); }
    void SendPlayerWarning(std::string_view message) override { warnings.emplace_back(message); }

    std::vector<std::string> notices;
    std::vector<std::string> warnings;
};

/// Messages of system 1 as the server sees them: (source x, z, target x, z) in centimetres.
struct Move {
    std::int32_t sx, sz, tx, tz;
    bool operator==(const Move&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Move& move) {
    return out << "(" << move.sx << ", " << move.sz << ") - (" << move.tx << ", " << move.tz << ")";
}

/// The movement kinds installed, a command pool, an entity manager and a connected server.
class WalkFixture : public NetWorkUnit::NetFixture {
protected:
    static constexpr std::int64_t kPlayer = 900;
    static constexpr std::int64_t kPet = 901;

    WalkFixture() {
        engine::Node::Create("#GameModeManager")->AddComponent<CommandPool>();
        entities = engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
        MovementCommandKinds::Install();
        GameState::PlayerAvatarControl::Install();
        Connect();
    }

    /// Registered, with a record of that type, standing at `position` with two command layers.
    template <class Kind = Walker>
    engine::Handle<Kind> Add(std::int64_t handle, ConfigData::eEntityType type, engine::Vector3 position) {
        const engine::Handle<Kind> walker = engine::Node::Create("walker")->AddComponent<Kind>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        walker->SetHandle(handle);
        walker->SetEntityAttr(record);
        walker->ThisTransform().SetPosition(position);
        walker->InitialBehaviorTree(2);
        walker->SetMoveSpeed(5);
        entities->AddEntity(handle, walker);
        return walker;
    }

    engine::Handle<Walker> AddPlayer(engine::Vector3 position) {
        const engine::Handle<Walker> player =
            Add(kPlayer, ConfigData::eEntityType::TYPE_MAIN_PLAYER, position);
        GameState::PlayerAvatarControl::SetPlayerAvatar(player);
        return player;
    }

    /// Walks the creature along these corners, the first being where it stands.
    static void WalkPath(Creature& creature, std::vector<engine::Vector3> corners) {
        const engine::Vector3 target = corners.back();
        creature.NavMeshPathEx().SetPath(engine::NavMeshPath{.corners = std::move(corners),
                                                             .status = engine::NavMeshPathStatus::Complete});
        creature.NavMeshPathEx().ResetPath();
        creature.RunCommand(engine::Immortal<MovementCommandKinds>().PathWalk(creature, target));
    }

    /// Where the player's path walk goes; none without one.
    static std::optional<engine::Vector3> WalkTarget(const Creature& creature) {
        const Command* move = creature.RunningMoveCommand();
        return move ? engine::Immortal<MovementCommandKinds>().PathWalkTarget(*move) : std::nullopt;
    }

    /// The next message the server receives: its ids and, for system 1, its positions.
    server::Request Next() { return m_peer->Receive(); }
    Move NextMove() {
        server::Request request = Next();
        EXPECT_EQ(request.system, 1);
        if (request.message == Messages::MovePet::kMessage) {
            const auto pet = request.fields.Get<Messages::MovePet>();
            return {pet.source_x, pet.source_z, pet.target_x, pet.target_z};
        }
        EXPECT_EQ(request.message, Messages::MovePlayer::kMessage);
        const auto move = request.fields.Get<Messages::MovePlayer>();
        EXPECT_EQ(move.source_extra, 0);
        EXPECT_EQ(move.target_extra, 0);
        return {move.source_x, move.source_z, move.target_x, move.target_z};
    }
    /// The ids of every message until the server hears nothing more.
    std::vector<std::pair<int, int>> Drain() {
        std::vector<std::pair<int, int>> ids;
        while (!Silent()) {
            const server::Request request = Next();
            ids.emplace_back(request.system, request.message);
        }
        return ids;
    }
    bool Silent() { return !m_peer->HasInput(std::chrono::milliseconds(50)); }

    engine::Handle<EntityManager> entities;
};

}  // namespace GameLogic::testing_walk
