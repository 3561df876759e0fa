// "skill-cast": the main player presses a fan skill among 500 creatures, from the press to the request's
// bytes on the socket, against the same hit test and request written by hand. Both sides record the targets
// that their requests name.

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "config/models/player_avatar_model.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/shapes/hit_shapes.h"
#include "figure.h"
#include "game.h"
#include "net/attributes/actor_attr.h"
#include "net/transport/encrypt.h"
#include "net/transport/net_packet.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "server/connection.h"
#include "skills/skill_interface.h"
#include "socket_pair.h"
#include "support/game/action_trees.h"
#include "support/game/loopback_server.h"
#include "support/game/table_builder.h"
#include "world.h"

namespace tolvane::bench {
namespace {

using GameLogic::Creature;

constexpr int kCreatures = 500;
constexpr std::int64_t kPlayer = 900;
constexpr std::uint32_t kPlayerCamp = 0x80000000u;
constexpr int kSkill = 301;
constexpr float kFanRadius = 10;
constexpr float kFanAngle = 60;

/// The main player, casting through the client's own path.
class BenchCaster : public Creature {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
    bool CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                      float targetX, float targetZ) override {
        return CommandClientSkill(skillID, skillLevel, isChainSkill, targetHandle, targetX, targetZ, 0);
    }
};
REGISTER_CLASS(BenchCaster, Creature);

/// Skill 301 is a harmful fan of 10 m and 60 degrees whose behaviour waits a tenth of a second; the world's
/// creatures are the player's enemies.
void PrepareSkills() {
    static const bool kPrepared = [] {
        ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
            ActionSystem::ActionDataSource::FromBytes(
                support::ActionTreeFile(
                    R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": 0.1}, {"float": 0.1}]}})"),
                "short"));
        support::WriteTable("skill_behavior_config", R"([{"id": 2, "behavior": "short"}])");
        support::WriteTable("skillaction", R"([{"id": 1, "rangeCenter": 1, "rangeType": 3,
            "RangeParam": [1000, 60]}])");
        support::WriteTable("skillconfig", R"([{"id": 301, "name": "Fan", "AITags": [1], "mActionId": 1,
            "behaviorid": 2, "cooldownTime": [1000]}])");
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, World::kCollisionFlag);
        return true;
    }();
    (void)kPrepared;
}

/// The main player at the corner of the world's grid, looking along its edge.
engine::Handle<BenchCaster> MakePlayer(const World& world) {
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(kPlayer);
    record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    const auto player = engine::Node::Create("player")->AddComponent<BenchCaster>();
    player->SetHandle(kPlayer);
    player->SetEntityAttr(record);
    player->SetObjectType(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
    player->ThisTransform().SetPosition(world.manager->Entities().Find(World::kFirst)->GetPosition3D());
    player->SetCampValue(kPlayerCamp);
    player->InitActorEasyCollider2D();
    player->InitialBehaviorTree(2);
    world.manager->AddEntity(kPlayer, player);
    GameLogic::SkillInterface::UpdateEntitySkill(*player, {2, kSkill, 1, 0, 0, 1, 0, 0, 0});
    return player;
}

/// The request's targets as the figure's work: their count, and a checksum of their handles in the order
/// of the handles. `frame` is the whole request, header included: the frame's header and the sequence
/// number, the ids, then the skill, the target, four coordinates, the direction and the move type ahead of
/// the count and the handles.
void RecordTargets(std::string_view frame) {
    constexpr std::size_t kCountAt =
        NetWorkUnit::NetPacket::HEADER_LENGTH + 4 + 1 + 1 + 2 + 8 + 4 * 4 + 2 + 1;
    if (frame.size() <= kCountAt) {
        RecordWork(0);
        return;
    }
    const std::size_t count = static_cast<std::uint8_t>(frame[kCountAt]);
    std::vector<std::int64_t> handles(std::min(count, (frame.size() - kCountAt - 1) / sizeof(std::int64_t)));
    std::memcpy(handles.data(), frame.data() + kCountAt + 1, handles.size() * sizeof(std::int64_t));
    std::ranges::sort(handles);
    Checksum checksum;
    for (const std::int64_t handle : handles) {
        checksum.Add(handle);
    }
    RecordWork(count, checksum.Value());
}

/// Presses the skill and runs the player's command step, which sends the request. False when the press was
/// refused.
bool Cast(BenchCaster& player) {
    player.FindUsableSkill(kSkill)->SetLastUseTime(0);
    if (GameLogic::SkillInterface::PlayerUseSkillSlot(kSkill, true) != 0) {
        return false;
    }
    player.OnCommandUpdate();
    return true;
}

void PressSkill(benchmark::State& state) {
    World& world = World::Get();
    world.Populate(kCreatures);
    PrepareSkills();
    server::Connection& peer = Server().Peer();
    const engine::Handle<engine::Node> pool = engine::Node::Create("#GameModeManager");
    pool->AddComponent<GameLogic::CommandPool>();
    const engine::Handle<BenchCaster> player = MakePlayer(world);

    // One cast first, to learn the size of the request.
    if (!Cast(*player)) {
        state.SkipWithError("the press was refused");
        return;
    }
    const std::string header = peer.Read(NetWorkUnit::NetPacket::HEADER_LENGTH);
    std::uint32_t body_size = 0;
    std::memcpy(&body_size, header.data() + NetWorkUnit::NetPacket::DATALEN_OFFSET, sizeof body_size);
    peer.Read(body_size);
    player->StopMainCommand();
    const std::size_t frame_size = header.size() + body_size;

    std::string frame;
    for (auto _ : state) {
        if (!Cast(*player)) {
            state.SkipWithError("the press was refused");
            break;
        }
        frame = peer.Read(frame_size);
        benchmark::DoNotOptimize(frame.data());
        player->StopMainCommand();
    }
    RecordTargets(frame);
    world.manager->RemoveEntity(kPlayer, 0);
    engine::Destroy(player->GetNode());
    engine::Destroy(pool);
    RunFrame();
}

/// What a hand-written client keeps of each creature for its hit tests.
struct Standing {
    std::int64_t handle;
    engine::Vector3 position;
    float radius;
    std::uint32_t flags;
};

/// The request as bytes: the frame's header with its two checks, the sequence number, the ids and the
/// fields, and the checks masked with the connection's key.
class HandRequest {
public:
    explicit HandRequest(std::array<std::uint8_t, 4> key) : m_key(key) {}

    const std::vector<std::uint8_t>& Encode(std::uint16_t skill, std::int32_t direction,
                                            const std::vector<std::int64_t>& hits) {
        m_frame.assign(NetWorkUnit::NetPacket::HEADER_LENGTH, 0);
        Put(++m_sequence);
        Put<std::uint8_t>(5);
        Put<std::uint8_t>(2);
        Put(skill);
        Put<std::int64_t>(0);
        for (int i = 0; i < 4; ++i) {
            Put<std::int32_t>(0);
        }
        Put(static_cast<std::uint16_t>(direction));
        Put<std::uint8_t>(0);
        Put(static_cast<std::uint8_t>(hits.size()));
        for (const std::int64_t hit : hits) {
            Put(hit);
        }
        const std::span<std::uint8_t> bytes(m_frame);
        const auto body_size =
            static_cast<std::uint32_t>(m_frame.size() - NetWorkUnit::NetPacket::HEADER_LENGTH);
        PutAt<std::uint32_t>(NetWorkUnit::NetPacket::TAG_VALUE, 0);
        PutAt(body_size, 4);
        PutAt(NetWorkUnit::CRC16(bytes.subspan(NetWorkUnit::NetPacket::HEADER_LENGTH)), 8);
        PutAt(m_constants.head_sum, 10);
        PutAt(NetWorkUnit::CRC16(bytes.first(NetWorkUnit::NetPacket::HEADER_LENGTH)), 10);
        for (std::size_t i = 8; i < NetWorkUnit::NetPacket::HEADER_LENGTH; ++i) {
            m_frame[i] ^= m_key[i % m_key.size()];
        }
        return m_frame;
    }

private:
    template <class T>
    void Put(T value) {
        const std::size_t at = m_frame.size();
        m_frame.resize(at + sizeof value);
        std::memcpy(m_frame.data() + at, &value, sizeof value);
    }
    template <class T>
    void PutAt(T value, std::size_t at) {
        std::memcpy(m_frame.data() + at, &value, sizeof value);
    }

    std::array<std::uint8_t, 4> m_key;
    NetWorkUnit::ProtocolConstants m_constants;
    std::vector<std::uint8_t> m_frame;
    std::int32_t m_sequence = 0;
};

void HandCast(benchmark::State& state) {
    World& world = World::Get();
    world.Populate(kCreatures);
    static SocketPair* const sockets = new SocketPair();
    std::vector<Standing> standing;
    world.manager->Entities().ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        standing.push_back({handle, creature->GetPosition3D(), creature->RadiusForSkillCollision(),
                            creature->Collider2DFlag()});
    });
    const Creature& corner = *world.manager->Entities().Find(World::kFirst);
    const engine::Vector3 position = corner.GetPosition3D();
    const engine::Vector3 forward = corner.ThisTransform().Forward();
    HandRequest request({0x5A, 0x17, 0xC3, 0x88});
    std::vector<std::int64_t> hits;
    hits.reserve(standing.size());
    std::vector<std::uint8_t> received;
    for (auto _ : state) {
        hits.clear();
        GameLogic::Fan fan;
        fan.Setup(position, forward, kFanRadius, kFanAngle);
        for (const Standing& one : standing) {
            if ((one.flags & World::kCollisionFlag) == 0) {
                continue;
            }
            float angle = 0;
            float distance = 0;
            const bool hit = one.radius > 0 ? fan.IntersectCircle(one.position, one.radius, angle, distance)
                                            : fan.Intersect(one.position, angle, distance);
            if (hit) {
                hits.push_back(one.handle);
            }
        }
        const std::vector<std::uint8_t>& frame = request.Encode(kSkill, 0, hits);
        if (send(sockets->writer, frame.data(), frame.size(), 0) != static_cast<ssize_t>(frame.size())) {
            state.SkipWithError("the write was cut short");
            break;
        }
        received.resize(frame.size());
        for (std::size_t done = 0; done < received.size();) {
            const ssize_t count = recv(sockets->reader, received.data() + done, received.size() - done, 0);
            if (count <= 0) {
                state.SkipWithError("the connection ended");
                return;
            }
            done += static_cast<std::size_t>(count);
        }
        benchmark::DoNotOptimize(received.data());
    }
    RecordTargets({reinterpret_cast<const char*>(received.data()), received.size()});
}

}  // namespace

TOLVANE_FIGURE("skill-cast", 3, PressSkill, HandCast);

}  // namespace tolvane::bench
