// "entity-sync": the server places 500 creatures and changes an attribute of each, 1,000 messages at once,
// handled in the frames of the client that reads them, against a bare socket read, decoded by hand and
// written straight into the transforms. Both sides record the creatures that stand where the last batch put
// them with its level, and a checksum of those places and levels.

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/socket.h>

#include "engine/lua/state.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "figure.h"
#include "game.h"
#include "net/attributes/entity_attr.h"
#include "net/attributes/slot_constants.h"
#include "net/messages/entity_messages.h"
#include "net/schema/data_type.h"
#include "scene/grid/grid_map.h"
#include "server/body.h"
#include "server/connection.h"
#include "socket_pair.h"
#include "support/game/loopback_server.h"
#include "world.h"

namespace tolvane::bench {
namespace {

using GameLogic::Creature;

constexpr int kCreatures = 500;
constexpr int kSlot = NetWorkUnit::enPropCreature::P_LEVEL;
constexpr int kMessages = 2 * kCreatures;

/// The level each creature is given in round `round`, from 1.
std::uint32_t LevelOf(int round) {
    return 1 + static_cast<std::uint32_t>(round % 2);
}

/// Each creature stops a metre from its place on the grid, east in odd rounds and west in even ones, and
/// takes the round's level: two messages a creature, back to back. Made from the places the world gave them.
const std::array<std::string, 2>& Batches() {
    static const std::array<std::string, 2> made = [] {
        World& world = World::Get();
        std::array<std::string, 2> batches;
        for (int round = 0; round < 2; ++round) {
            const float offset = round % 2 == 0 ? -1.0f : 1.0f;
            for (int i = 0; i < kCreatures; ++i) {
                const std::int64_t handle = World::kFirst + i;
                const engine::Vector3 place = world.manager->Entities().Find(handle)->GetPosition3D();
                batches[round] += server::Body(Messages::EntityStopMove{
                                                   .handle = handle,
                                                   .x = static_cast<std::int32_t>((place.x + offset) * 100),
                                                   .z = static_cast<std::int32_t>(place.z * 100)})
                                      .Frame();
                Messages::NPCAttributeChanged changed;
                changed.handle = handle;
                changed.changes.push_back({.attr_type = kSlot, .attr_value = LevelOf(round)});
                batches[round] += server::Body(changed).Frame();
            }
        }
        return batches;
    }();
    return made;
}

/// What a side did to its creatures, given the place and level of each in handle order, after a batch of an
/// even round: the count of those that have that round's level, and a checksum of all places, in
/// centimetres, and levels.
void RecordSynced(const std::vector<std::pair<engine::Vector3, std::uint32_t>>& creatures) {
    Checksum checksum;
    std::uint64_t levelled = 0;
    for (const auto& [position, level] : creatures) {
        levelled += level == LevelOf(0) ? 1 : 0;
        checksum.Add(std::int64_t{std::lround(position.x * 100)})
            .Add(std::int64_t{std::lround(position.z * 100)})
            .Add(level);
    }
    RecordWork(levelled, checksum.Value());
}

void ClientSyncs(benchmark::State& state) {
    World& world = World::Get();
    // What start-up does: among others, the manager registers its message handlers.
    static const bool kStarted = (world.manager->StartupApplication(), true);
    (void)kStarted;
    world.Populate(kCreatures);
    // As the server's announcement of the record's kind gives it.
    const auto lookup = std::make_shared<const NetWorkUnit::TypeLookup>(
        NetWorkUnit::TypeLookup{{kSlot, NetWorkUnit::eDataType::Int}});
    for (int i = 0; i < kCreatures; ++i) {
        const auto creature = world.manager->Entities().Find(World::kFirst + i);
        creature->EntityAttr()->SetTypeLookup(lookup);
        // The table that the scripts give every creature they make: without one, a creature hears no
        // attribute change at all, and the change would stop short of the kind's own handlers.
        creature->SetLuaTable(Lua().NewTable());
    }
    server::Connection& peer = Server().Peer();
    const std::array<std::string, 2>& batches = Batches();
    const Creature& last = *world.manager->Entities().Find(World::kFirst + kCreatures - 1);
    // Every run ends on an even round's batch, whose level differs from the first batch's of the next run.
    int round = 0;
    std::int64_t all_frames = 0;
    const auto sync = [&] {
        ++round;
        peer.Write(batches[round % 2]);
        // The frames run from the server's write on, as the baseline reads from its send on. A frame's
        // dispatch takes what the socket's thread has queued, and, when that is nothing yet, reads the bytes
        // that wait on the socket itself; the batch is counted as handled when the last creature has its
        // level.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (last.GetAttrInt(kSlot) != static_cast<std::int32_t>(LevelOf(round))) {
            if (std::chrono::steady_clock::now() > deadline) {
                state.SkipWithError("the batch was not handled");
                return false;
            }
            RunFrame();
            ++all_frames;
        }
        return true;
    };
    for (auto _ : state) {
        if (!sync()) {
            return;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(all_frames), benchmark::Counter::kAvgIterations);
    if (round % 2 == 1 && !sync()) {
        return;
    }
    std::vector<std::pair<engine::Vector3, std::uint32_t>> synced;
    for (int i = 0; i < kCreatures; ++i) {
        const Creature& creature = *world.manager->Entities().Find(World::kFirst + i);
        synced.emplace_back(creature.GetPosition3D(), static_cast<std::uint32_t>(creature.GetAttrInt(kSlot)));
    }
    RecordSynced(synced);
}

/// What a hand-written client keeps of a creature for its moves and attributes.
struct Synced {
    engine::Transform* transform;
    std::uint32_t level;
};

template <class Number>
Number Take(const std::uint8_t*& at) {
    Number number;
    std::memcpy(&number, at, sizeof number);
    at += sizeof number;
    return number;
}

/// Decodes one body and applies it. False when the body is neither message, or cut short.
bool Apply(std::unordered_map<std::int64_t, Synced>& creatures, const std::uint8_t* body, std::size_t size) {
    constexpr std::size_t kIds = 2;
    constexpr std::size_t kStopSize = kIds + 8 + 4 + 4;
    constexpr std::size_t kChangeSize = kIds + 8 + 1;
    constexpr std::size_t kEntrySize = 1 + 4;
    if (size < kIds) {
        return false;
    }
    const std::uint8_t* at = body;
    const auto system = Take<std::uint8_t>(at);
    const auto message = Take<std::uint8_t>(at);
    if (system != Messages::EntityStopMove::kSystem) {
        return false;
    }
    if (message == Messages::EntityStopMove::kMessage && size >= kStopSize) {
        const auto handle = Take<std::int64_t>(at);
        const auto x = Take<std::int32_t>(at);
        const auto z = Take<std::int32_t>(at);
        const auto found = creatures.find(handle);
        if (found == creatures.end()) {
            return false;
        }
        engine::Vector3 position{static_cast<float>(x) * 0.01f, 0, static_cast<float>(z) * 0.01f};
        AStarPathFinder::GridMap::Instance().DetectGround(position.x, position.z, position.y);
        found->second.transform->SetPosition(position);
        return true;
    }
    if (message == Messages::NPCAttributeChanged::kMessage && size >= kChangeSize) {
        const auto handle = Take<std::int64_t>(at);
        const auto count = Take<std::uint8_t>(at);
        if (size < kChangeSize + count * kEntrySize) {
            return false;
        }
        const auto found = creatures.find(handle);
        if (found == creatures.end()) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const auto slot = Take<std::uint8_t>(at);
            const auto value = Take<std::uint32_t>(at);
            if (slot == kSlot) {
                found->second.level = value;
            }
        }
        return true;
    }
    return false;
}

void BareSync(benchmark::State& state) {
    World& world = World::Get();
    world.Populate(kCreatures);
    static SocketPair* const sockets = new SocketPair();
    const std::array<std::string, 2>& batches = Batches();
    // Nodes of their own, so that the figure leaves the world's creatures where they stand.
    std::vector<engine::Handle<engine::Node>> nodes;
    std::unordered_map<std::int64_t, Synced> creatures;
    for (int i = 0; i < kCreatures; ++i) {
        nodes.push_back(engine::Node::Create("synced"));
        creatures.emplace(World::kFirst + i, Synced{&nodes.back()->GetTransform(), 0});
    }
    std::vector<std::uint8_t> buffer(std::size_t{64} * 1024);
    int round = 0;
    const auto sync = [&] {
        ++round;
        const std::string& batch = batches[round % 2];
        if (send(sockets->writer, batch.data(), batch.size(), 0) != static_cast<ssize_t>(batch.size())) {
            state.SkipWithError("the write was cut short");
            return false;
        }
        if (!ReceiveFrames(
                sockets->reader, buffer, kMessages,
                [&](const std::uint8_t* body, std::uint32_t size) { return Apply(creatures, body, size); })) {
            state.SkipWithError("the connection ended");
            return false;
        }
        return true;
    };
    bool synced_all = true;
    for (auto _ : state) {
        synced_all = sync();
        if (!synced_all) {
            break;
        }
    }
    if (synced_all && (round % 2 == 0 || sync())) {
        std::vector<std::pair<engine::Vector3, std::uint32_t>> synced;
        for (int i = 0; i < kCreatures; ++i) {
            const Synced& creature = creatures.at(World::kFirst + i);
            synced.emplace_back(creature.transform->Position(), creature.level);
        }
        RecordSynced(synced);
    }
    for (const engine::Handle<engine::Node>& node : nodes) {
        engine::Destroy(node);
    }
    RunFrame();
}

}  // namespace

TOLVANE_FIGURE("entity-sync", 3, ClientSyncs, BareSync);

}  // namespace tolvane::bench
