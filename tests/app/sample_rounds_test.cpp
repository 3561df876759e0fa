// The whole client in this process, played through the sample against its own servers, round after round:
// the login window, the connection, the game, the map, and back. What the rounds leave behind must not grow.
//
// TOLVANE_SAMPLE_ROUNDS sets how many rounds are played (default 5), TOLVANE_CROWD_ROUNDS how many rounds
// with a crowd, a fight and a chat (default 4) and TOLVANE_CROWD_SIZE how large the crowd is (default 20).
// Every round's figures are printed. The long run, too long for the suite's time-out:
//
//     TOLVANE_CROWD_ROUNDS=100 TOLVANE_CROWD_SIZE=200 build/sanitized/app_tests \
//         --gtest_filter=SampleRounds.ACrowdedRoundOfFightAndChatLeavesNothingBehind

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include "actor/model/actor.h"
#include "allocation_counter.h"
#include "core/loop/application_state_controller.h"
#include "effects/game_effect_mgr.h"
#include "effects/states/state_effect_base.h"
#include "effects/states/state_effect_manager.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/trees/scene_loader.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/graph/live_counts.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "entity/commands/command.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/prefab_pool.h"
#include "resources/pools/spawn_pool.h"
#include "resources/release/release_manager_face.h"
#include "script/host/lua_manager.h"
#include "server/body.h"
#include "server/crowd.h"
#include "server/world.h"
#include "support/engine/fake_device.h"
#include "support/engine/frames.h"
#include "support/engine/hostile_calls.h"
#include "support/engine/picture.h"
#include "support/engine/temp_folder.h"
#include "support/game/received_packet.h"
#include "support/game/sweep_objects.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define TOLVANE_SANITIZED_HEAP 1
#endif
#endif

extern char** environ;

namespace GameLogic {
namespace {

using namespace std::chrono_literals;

constexpr int kDefaultRounds = 5;
/// Rounds before the figures must hold still: the first loads what stays loaded for good.
constexpr int kWarmUpRounds = 2;
constexpr double kFrameSeconds = 0.02;
/// Two seconds of them.
constexpr int kIdleFrames = 100;
/// On the machine's clock, for one round: the first installs and patches, under the sanitizers.
constexpr auto kRoundPatience = 180s;
constexpr int kLoginDrawCalls = 15;
/// After a round, for what it has let go to be freed; the sample pauses for 5 seconds between rounds.
constexpr double kSettleSeconds = 4;
/// The script heap may move a little with what a round happened to leave for the next collection.
constexpr double kLuaSlackKiB = 64;

/// The crowd's rounds: the first two load what stays loaded, the next two set the highest counts, and the
/// last must not go above them.
constexpr int kDefaultCrowdRounds = 4;
constexpr int kCrowdWarmUpRounds = 2;
static_assert(kDefaultRounds >= kWarmUpRounds + 2 && kDefaultCrowdRounds >= kCrowdWarmUpRounds + 2);
/// The crowd that the server announces, in rows on the upper lawn, far from the figure and the two monsters
/// that it fights. They are NPCs, which the sample's script neither watches wander nor picks as a target.
/// TOLVANE_CROWD_SIZE asks for another size, up to the rows' room.
constexpr int kDefaultCrowdSize = 20;
constexpr int kLargestCrowd = 200;
constexpr int kCrowdColumns = 10;
constexpr std::int32_t kCrowdFirstX_cm = 1550;
constexpr std::int32_t kCrowdFirstZ_cm = 1220;
constexpr std::int32_t kCrowdSpacing_cm = 40;
constexpr std::int64_t kCrowdFirstHandle = 20001;
/// When the crowd comes: once the monsters and the other player have walked as the server tells them, before
/// the fight. Announced at once on the map, it keeps those walks from ever happening.
constexpr const char* kCrowdComes =
    "world.wandered == true and package.loaded['lua.party'].paced == true and world.fought ~= true";
/// How many more parked copies the last round may leave than the settled rounds: a round whose timing brings
/// a few more floating numbers or effects together. A pool that parked a copy for every use and never reused
/// it would leave dozens more a round.
constexpr int kSpareSlack = 8;
/// What the native heap may differ by between two rounds that leave the same objects behind: what allocator
/// caches, the log's buffers and the sockets' happen to hold at the moment of counting.
constexpr long kHeapSlackKiB = 512;

/// What one round leaves behind, once its frame is over and the scripts' garbage is collected.
struct Census {
    int nodes = 0;
    int components = 0;
    int bundles = 0;
    int assets = 0;
    int references = 0;
    int creatures = 0;
    int effects = 0;
    /// Commands held anywhere but in the command pool.
    int commands = 0;
    /// The pool keeps as many commands of a kind as were ever in use at once, a replaced one included until
    /// its successor has started, so this may reach a new highest when a round's timing brings one more
    /// together; only more creatures could make it grow on.
    int free_commands = 0;
    double lua_kib = 0;
    long resident_kib = 0;
    /// What the native heap has handed out and not taken back.
    long heap_kib = 0;
    /// The copies that the spawn pools keep parked for reuse; `nodes` and `components` leave theirs out. A
    /// pool parks as many as were ever in use at once, and how many the round's timing brought together
    /// swings from one round to the next: a floating number more, an effect's copy fewer.
    int spare_copies = 0;
};

long HeapKiB() {
#ifdef TOLVANE_SANITIZED_HEAP
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

/// Parked copies of the spawn pools, and the nodes and components in them.
struct Spares {
    int copies = 0;
    int nodes = 0;
    int components = 0;
};

void AddTree(const engine::Node& node, Spares& spares) {
    ++spares.nodes;
    spares.components += static_cast<int>(node.Components().size());
    for (const engine::Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        AddTree(*child, spares);
    }
}

Spares SpawnPoolSpares() {
    Spares spares;
    for (const engine::Handle<PoolSystem::SpawnPool>& pool : PoolSystem::PoolKeeper::Pools().All()) {
        if (!pool) {
            continue;
        }
        for (const engine::Shared<PoolSystem::PrefabPool>& prefabs : pool->PrefabPools()) {
            for (const PoolSystem::Instance& copy : prefabs->despawned()) {
                if (copy) {
                    ++spares.copies;
                    AddTree(*copy, spares);
                }
            }
        }
    }
    return spares;
}

int CreatureCount() {
    const engine::Handle<EntityManager> entities = EntityManager::Instance();
    return entities ? static_cast<int>(entities->RegisteredCreatures().size()) : 0;
}

/// How many of the first `crowd` of the crowd's handles the manager knows. The rest of the map comes and goes
/// by the fight's own timing meanwhile: a monster dies, its money drops and is picked up.
int CrowdCount(int crowd) {
    const engine::Handle<EntityManager> entities = EntityManager::Instance();
    if (!entities) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(entities->RegisteredCreatures(), [&](const auto& creature) {
        return creature->Handle() >= kCrowdFirstHandle && creature->Handle() < kCrowdFirstHandle + crowd;
    }));
}

int FreeCommandCount() {
    const engine::Handle<CommandPool> pool = CommandPool::Instance();
    if (!pool) {
        return 0;
    }
    int free = 0;
    for (const CommandPool::Queue& queue : pool->CommandPools()) {
        free += static_cast<int>(queue.size());
    }
    return free;
}

int EffectCount() {
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    return effects ? effects->EffectObjectCount() : 0;
}

/// The server's announcement of one creature of the crowd.
std::string CrowdAnnouncement(int index) {
    const bool tall = index % 2 == 0;
    server::Body body(sample::Entity::kSystem, sample::Entity::kCreature);
    body.Put(sample::Entity::kNPC, kCrowdFirstHandle + index, std::int32_t{1},
             kCrowdFirstX_cm + (index % kCrowdColumns) * kCrowdSpacing_cm,
             kCrowdFirstZ_cm + (index / kCrowdColumns) * kCrowdSpacing_cm,
             tall ? sample::kTallBody : sample::kSmallBody, std::int32_t{index * 7 % 360}, std::int32_t{2},
             sample::kHealth, sample::kHealth, std::uint32_t{0}, std::int64_t{0})
        .Text("Crowd " + std::to_string(index))
        .Put(std::uint8_t{0}, std::uint8_t{0});
    return body.Bytes();
}

/// How many nodes each root holds, by scene and root: where a count that grew has its nodes.
using Trees = std::map<std::string, int>;

int TreeSize(const engine::Node& node) {
    int size = 1;
    for (const engine::Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        size += TreeSize(*child);
    }
    return size;
}

Trees RootTrees() {
    Trees trees;
    const auto add = [&](const engine::Scene& scene) {
        for (const engine::Handle<engine::Node>& root : scene.Roots()) {
            if (root) {
                trees[scene.Name() + "/" + root->Name()] += TreeSize(*root);
            }
        }
    };
    for (const engine::Handle<engine::Scene>& scene : engine::Scene::All()) {
        if (scene) {
            add(*scene);
        }
    }
    add(engine::Scene::Persistent());
    add(engine::Scene::Dormant());
    return trees;
}

/// The roots whose trees differ in size, as "name before -> after".
std::string TreesThatChanged(const Trees& before, const Trees& after) {
    std::string changed;
    const auto note = [&](const std::string& name, int was, int is) {
        changed +=
            (changed.empty() ? "" : ", ") + name + " " + std::to_string(was) + " -> " + std::to_string(is);
    };
    for (const auto& [name, size] : after) {
        const auto found = before.find(name);
        const int was = found == before.end() ? 0 : found->second;
        if (was != size) {
            note(name, was, size);
        }
    }
    for (const auto& [name, size] : before) {
        if (!after.contains(name)) {
            note(name, size, 0);
        }
    }
    return changed;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

std::ostream& operator<<(std::ostream& out, const Census& census) {
    return out << "nodes " << census.nodes << ", components " << census.components << ", bundles "
               << census.bundles << ", assets " << census.assets << ", Lua references " << census.references
               << ", creatures " << census.creatures << ", effects " << census.effects << ", commands "
               << census.commands << " in use and " << census.free_commands << " free, Lua " << census.lua_kib
               << " KiB, native heap " << census.heap_kib << " KiB, resident " << census.resident_kib
               << " KiB, " << census.spare_copies << " parked copies";
}

/// Each count at its highest of the two.
Census Highest(const Census& a, const Census& b) {
    return {std::max(a.nodes, b.nodes),
            std::max(a.components, b.components),
            std::max(a.bundles, b.bundles),
            std::max(a.assets, b.assets),
            std::max(a.references, b.references),
            std::max(a.creatures, b.creatures),
            std::max(a.effects, b.effects),
            std::max(a.commands, b.commands),
            std::max(a.free_commands, b.free_commands),
            std::max(a.lua_kib, b.lua_kib),
            std::max(a.resident_kib, b.resident_kib),
            std::max(a.heap_kib, b.heap_kib),
            std::max(a.spare_copies, b.spare_copies)};
}

/// Each count at its highest from the last round of the warm-up to the middle of the run, and at least over
/// two rounds. A pooled creature's body is let go on a timer of its own, so a count may swing between two
/// values from one round to the next, depending on how long the rounds took, and in a long run the chat's
/// bounded histories go on filling for fifty rounds, one letter a round; what must not happen is that a count
/// goes on growing.
Census Settled(const std::vector<Census>& census, int warm_up) {
    const std::size_t middle = std::max(static_cast<std::size_t>(warm_up) + 1, census.size() / 2);
    Census highest = census.at(warm_up - 1);
    for (std::size_t round = warm_up; round < middle; ++round) {
        highest = Highest(highest, census.at(round));
    }
    return highest;
}

/// Whether any count that the rounds tests hold the last round to is above the settled one, or its slack.
bool Above(const Census& last, const Census& settled) {
    return last.nodes > settled.nodes || last.components > settled.components ||
           last.bundles > settled.bundles || last.assets > settled.assets ||
           last.references > settled.references || last.lua_kib >= settled.lua_kib + kLuaSlackKiB ||
           last.creatures > settled.creatures || last.effects > settled.effects ||
           last.commands > settled.commands || last.spare_copies > settled.spare_copies + kSpareSlack ||
           last.heap_kib >= settled.heap_kib + kHeapSlackKiB;
}

/// The sample's servers in a process of their own, on free ports.
class SampleServer {
public:
    /// With `crowd` more monsters on the map.
    SampleServer(const engine::Path& ports_file, int crowd) {
        const std::string program = TOLVANE_BUILD_DIR "/tolvane-sample-server";
        const std::string content = TOLVANE_BUILD_DIR "/sample/content";
        const std::string ports = ports_file.string();
        const std::string crowd_size = std::to_string(crowd);
        const char* arguments[] = {program.c_str(), "--content", content.c_str(),    "--ports-file",
                                   ports.c_str(),   "--crowd",   crowd_size.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        m_started = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, const_cast<char**>(arguments),
                                environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        m_started = m_started && support::WaitUntil([&] { return engine::FileExists(ports_file); });
        std::ifstream(ports_file) >> m_http_port >> m_game_port;
    }

    ~SampleServer() {
        if (m_started) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    int HttpPort() const { return m_http_port; }
    int GamePort() const { return m_game_port; }

private:
    pid_t m_pid = 0;
    bool m_started = false;
    int m_http_port = 0;
    int m_game_port = 0;
};

/// The sample's package, an empty writable folder on a fake Linux device, and the sample's servers.
class SampleRounds : public testing::Test {
protected:
    explicit SampleRounds(int crowd = 0)
        : m_device(support::FakeDevice::Install(engine::Platform::Linux, m_temp)),
          m_server(m_temp / "ports", crowd) {
        m_device.folders.packaged_data = TOLVANE_BUILD_DIR "/sample/package";
        m_device.folders.streaming_assets = m_device.folders.packaged_data;
    }

    void TearDown() override { engine::ShutDown(); }

    /// Starts the client, which plays that many rounds, the last of them without end. `settings` are further
    /// "key:value" lines for the sample.
    void Play(int rounds, bool auto_login = true, const std::string& settings = {}) {
        ASSERT_GT(m_server.GamePort(), 0) << "the sample's server did not start";
        m_temp.Write(
            engine::Path(m_device.folders.persistent_data) / "AppConfig.json",
            "sample.contentURL:http://127.0.0.1:" + std::to_string(m_server.HttpPort()) +
                "\nsample.gameHost:127.0.0.1\nsample.gamePort:" + std::to_string(m_server.GamePort()) +
                "\nsample.autoLogin:" + (auto_login ? "true" : "false") + "\n" +
                "sample.retries:0\nsample.rounds:" + std::to_string(rounds) + "\n" + settings);
        engine::Scenes::Load("MainEntry");
    }

    /// The allocations of idle frames, counted after as many again, from a moment when no release of unused
    /// assets is due among them: the game makes one after a minute without input and one every few minutes,
    /// and it unloads what nothing uses, which is work and not an idle frame.
    static std::int64_t AllocationsOfIdleFrames() {
        support::RunFrames(kIdleFrames, kFrameSeconds);
        const engine::Handle<engine::Node> services = engine::Node::Find("Services");
        const engine::Handle<Loaders::ReleaseManagerFace> releases =
            services ? services->GetComponent<Loaders::ReleaseManagerFace>() : nullptr;
        if (!releases) {
            ADD_FAILURE() << "no release manager to put off";
            return -1;
        }
        releases->ResetAllChecker();
        const support::AllocationCounter allocations;
        support::RunFrames(kIdleFrames, kFrameSeconds);
        return allocations.Count();
    }

    /// Runs frames until the script's condition holds. False when it does not in time, or the sample gives
    /// up.
    static bool RunUntilScript(std::string_view condition, std::chrono::seconds patience = kRoundPatience) {
        bool gave_up = false;
        const bool holds = support::WaitUntil(
            [&] {
                if (ScriptSays(condition)) {
                    return true;
                }
                gave_up = engine::Application::IsQuitRequested();
                if (!gave_up) {
                    support::RunFrames(1, kFrameSeconds);
                }
                return gave_up;
            },
            patience);
        if (!holds || gave_up) {
            return false;
        }
        // What was destroyed in the last frame is freed with the next.
        support::RunFrames(2, kFrameSeconds);
        return true;
    }

    /// Whether the expression holds in the scripts, where `game` and `world` are the sample's modules.
    static bool ScriptSays(std::string_view condition) {
        const engine::Handle<Lua::LuaManager> host = Lua::LuaManager::Instance();
        if (!host || !host->IsLuaStateReady()) {
            return false;
        }
        return host->GetState()
            ->Load(
                "local game, world = package.loaded['lua.game'], package.loaded['lua.world'] "
                "return game ~= nil and world ~= nil and (" +
                std::string(condition) + ")")
            .Call<bool>();
    }

    static Census Count() {
        // The music fades out, and the sound manager lets its clip go a second later.
        support::RunFor(kSettleSeconds, kFrameSeconds);
        // Unused assets are let go, as when memory runs low: what stays is what somebody holds.
        GameCore::ApplicationStateController::Cleanup();
        support::RunFrames(2, kFrameSeconds);
        engine::lua::State& lua = *Lua::LuaManager::Instance()->GetState();
        // The compiler's traces live in the script heap too, and it goes on adding them round after round as
        // more of the scripts' branches turn hot, until its own limits make it start over. They are let go
        // first, so that the heap counts what the scripts hold.
        lua.Run("jit.flush()");
        lua.Collect();
        const Spares spares = SpawnPoolSpares();
        return {engine::LiveNodeCount() - spares.nodes,
                engine::LiveComponentCount() - spares.components,
                engine::Bundle::OpenCount(),
                engine::Asset::LiveCount(),
                lua.ReferenceCount(),
                CreatureCount(),
                EffectCount(),
                Command::LiveCount() - FreeCommandCount(),
                FreeCommandCount(),
                lua.Load("return collectgarbage('count')").Call<double>(),
                ResidentKiB(),
                HeapKiB(),
                spares.copies};
    }

    /// Plays that many rounds, each counted once it is over; `during` runs in each round once the script's
    /// condition `when` holds. The first `warm_up` rounds load what stays loaded.
    ///
    /// A round's timing may leave something on its way out at the moment of its count, which the next round
    /// has let go. So when the last round is above the settled counts, the next round is counted in its
    /// place: what leaks is there still.
    std::vector<Census> PlayRounds(int rounds, int warm_up, const std::string& settings,
                                   const std::string& when = {},
                                   const std::function<void(int)>& during = {}) {
        // The last round stays on the map, so that each counted one has left it and come back; the one before
        // it is there for a recount.
        Play(rounds + 2, true, settings);
        std::vector<Census> census;
        for (int round = 1; round <= rounds; ++round) {
            if (!PlayRound(round, when, during)) {
                return census;
            }
            census.push_back(Count());
            std::cout << "round " << round << ": " << census.back() << std::endl;
            NoteTrees(round);
        }
        if (Above(census.back(), Settled(census, warm_up))) {
            std::cout << "round " << rounds << " is above the settled counts; round " << rounds + 1
                      << " is counted in its place" << std::endl;
            if (PlayRound(rounds + 1, when, during)) {
                census.back() = Count();
                std::cout << "round " << rounds + 1 << ": " << census.back() << std::endl;
                NoteTrees(rounds + 1);
            }
        }
        return census;
    }

    /// Plays the round to its end. False, with a failure, when it does not end.
    static bool PlayRound(int round, const std::string& when, const std::function<void(int)>& during) {
        if (during) {
            const std::string this_round = "game.roundsPlayed == " + std::to_string(round - 1);
            EXPECT_TRUE(RunUntilScript(this_round + " and " + when)) << when << " in round " << round;
            during(round);
        }
        EXPECT_TRUE(RunUntilScript("game.roundsPlayed >= " + std::to_string(round)))
            << "round " << round << " did not end";
        return !testing::Test::HasFailure();
    }

    /// Prints the roots whose trees this round changed from the last one counted.
    void NoteTrees(int round) {
        Trees trees = RootTrees();
        if (round > 1 && trees != m_trees) {
            std::cout << "round " << round << " changed the trees: " << TreesThatChanged(m_trees, trees)
                      << std::endl;
        }
        m_trees = std::move(trees);
    }

    /// The errors that this test has logged: earlier tests in this process may have logged their own.
    int ErrorsLogged() const { return engine::LoggedErrorCount() - m_errors_before; }

    support::TempFolder m_temp;
    support::FakeDevice& m_device;
    SampleServer m_server;
    /// The last counted round's.
    Trees m_trees;
    const int m_errors_before = engine::LoggedErrorCount();
};

/// The number that the variable asks for, at least `least`.
int NumberWanted(const char* variable, int least, int otherwise) {
    const char* wanted = std::getenv(variable);
    return wanted ? std::max(least, static_cast<int>(std::strtol(wanted, nullptr, 10))) : otherwise;
}

/// What every rounds test holds the last round to: no more nodes, components, bundles, assets or Lua
/// references than when it settled, and the script heap within its slack.
void ExpectNoGrowth(const Census& last, const Census& settled) {
    EXPECT_LE(last.nodes, settled.nodes);
    EXPECT_LE(last.components, settled.components);
    EXPECT_LE(last.bundles, settled.bundles);
    EXPECT_LE(last.assets, settled.assets);
    EXPECT_LE(last.references, settled.references);
    EXPECT_LT(last.lua_kib, settled.lua_kib + kLuaSlackKiB);
}

/// The rounds that the variable asks for, at least two more than the warm-up.
int RoundsWanted(const char* variable, int warm_up, int otherwise) {
    return NumberWanted(variable, warm_up + 2, otherwise);
}

TEST_F(SampleRounds, LeaveNothingBehindRoundAfterRound) {
    const int rounds = RoundsWanted("TOLVANE_SAMPLE_ROUNDS", kWarmUpRounds, kDefaultRounds);
    // Each round opens the character window, whose stage, figure and texture go with it.
    const std::vector<Census> census = PlayRounds(rounds, kWarmUpRounds, "sample.character:play\n");
    ASSERT_EQ(static_cast<int>(census.size()), rounds);

    EXPECT_EQ(ErrorsLogged(), 0);
    ExpectNoGrowth(census.back(), Settled(census, kWarmUpRounds));
}

// A round as a player plays it: the figure walks and picks up the loot, the server announces a crowd, the
// figure fights the two monsters with both its skills, walks by the joystick and far, chats and reads the
// bot's letter, watches the cut-scene of the old road, and opens the character window; then it leaves the map
// and the connection. The crowd and all that the round made must go with it.
TEST_F(SampleRounds, ACrowdedRoundOfFightAndChatLeavesNothingBehind) {
    const int rounds = RoundsWanted("TOLVANE_CROWD_ROUNDS", kCrowdWarmUpRounds, kDefaultCrowdRounds);
    const int crowd = std::min(kLargestCrowd, NumberWanted("TOLVANE_CROWD_SIZE", 1, kDefaultCrowdSize));
    int most_creatures = 0;
    const std::vector<Census> census =
        PlayRounds(rounds, kCrowdWarmUpRounds,
                   "sample.walkByTap:true\nsample.fight:true\nsample.story:play\nsample.character:play\n",
                   kCrowdComes, [&](int round) {
                       for (int i = 0; i < crowd; ++i) {
                           support::Receive(CrowdAnnouncement(i));
                       }
                       EXPECT_TRUE(support::WaitUntil(
                           [&] {
                               support::RunFrames(1, kFrameSeconds);
                               return CrowdCount(crowd) == crowd;
                           },
                           kRoundPatience))
                           << "the crowd of round " << round << " did not come: " << CrowdCount(crowd)
                           << " of " << crowd;
                       most_creatures = std::max(most_creatures, CreatureCount());
                   });
    ASSERT_EQ(static_cast<int>(census.size()), rounds);
    std::cout << "at most " << most_creatures << " creatures on the map" << std::endl;

    EXPECT_EQ(ErrorsLogged(), 0);
    const Census settled = Settled(census, kCrowdWarmUpRounds);
    const Census& last = census.back();
    ExpectNoGrowth(last, settled);
    EXPECT_LE(last.creatures, settled.creatures);
    EXPECT_LE(last.effects, settled.effects);
    EXPECT_LE(last.commands, settled.commands);
    EXPECT_LE(last.spare_copies, settled.spare_copies + kSpareSlack);
    EXPECT_LT(last.heap_kib, settled.heap_kib + kHeapSlackKiB);
}

// Once the map is shown and has settled, a frame in which nothing happens makes nothing new in native code.
TEST_F(SampleRounds, AnIdleFrameOnTheMapAllocatesNothing) {
    Play(1);
    ASSERT_TRUE(RunUntilScript("world.HasSettled()"));
    // The host's full collection and sweep come once a second; those frames are idle too.
    EXPECT_EQ(AllocationsOfIdleFrames(), 0) << "in " << kIdleFrames << " idle frames";
    EXPECT_EQ(ErrorsLogged(), 0);
}

/// The same with a crowd of monsters around the figure, each with its plate and its buff's glow.
class SampleCrowd : public SampleRounds {
protected:
    static constexpr int kCrowd = 200;
    /// Its bodies, plates and effects come with it, under the sanitizers.
    static constexpr auto kCrowdPatience = 3 * kRoundPatience;

    SampleCrowd() : SampleRounds(kCrowd) {}

    /// How many of the crowd stand in their bodies with the glow of their rage.
    static int Dressed() {
        const int glow = GameEffects::SlotId(GameEffects::StateEffectSlotType::eGroundEffect);
        int dressed = 0;
        for (const engine::Handle<Creature>& creature : EntityManager::Instance()->RegisteredCreatures()) {
            if (creature->Handle() >= sample::Crowd::kFirstHandle && creature->actor() &&
                creature->actor()->mainAsset() && creature->stateEffect().IsEffestSlotRunning(glow)) {
                ++dressed;
            }
        }
        return dressed;
    }
};

// The character window's stage camera films into its texture every frame, and that makes nothing new either.
TEST_F(SampleRounds, AnIdleFrameWithTheCharacterWindowOpenAllocatesNothing) {
    Play(1, true, "sample.character:keep\n");
    ASSERT_TRUE(RunUntilScript("world.HasSettled() and package.loaded['lua.character'].IsShown()"));
    EXPECT_EQ(AllocationsOfIdleFrames(), 0) << "in " << kIdleFrames << " idle frames";
    EXPECT_EQ(ErrorsLogged(), 0);
}

// Once the cut-scene is over the world is as it was: nothing of it goes on running frame by frame. The
// notice that scrolls across the top, which rests while a story plays, has scrolled by first.
TEST_F(SampleRounds, AnIdleFrameAfterTheCutSceneAllocatesNothing) {
    Play(1, true, "sample.story:play\n");
    ASSERT_TRUE(
        RunUntilScript("world.HasSettled() and world.storyOver == true and "
                       "GameObject.Find('GUI_ROOT'):GetComponentInChildren('HorseRaceLamp') == nil"));
    EXPECT_EQ(AllocationsOfIdleFrames(), 0) << "in " << kIdleFrames << " idle frames";
    EXPECT_EQ(ErrorsLogged(), 0);
    EXPECT_TRUE(ScriptSays("not StorySystem.Instance:IsPlayStory()"));
}

// Among a crowd of monsters, each with its plate and the glow of its buff, an idle frame makes nothing new
// either.
TEST_F(SampleCrowd, AnIdleFrameAmongTheCrowdAllocatesNothing) {
    Play(1);
    // Chatting comes after the plates show every name, and the other player paces once the figure has spoken:
    // the server times its walks by its own clock, which runs ahead of a client that is busy showing the
    // crowd on the test's clock, so they may run into one, and the sample counts it home once it stands
    // there.
    ASSERT_TRUE(
        RunUntilScript("world.chatted == true and package.loaded['lua.party'].paced == true and "
                       "world.shownAt ~= nil and Time.Now >= world.shownAt + 2",
                       kCrowdPatience));
    ASSERT_EQ(Dressed(), kCrowd);
    EXPECT_EQ(AllocationsOfIdleFrames(), 0) << "in " << kIdleFrames << " idle frames";
    EXPECT_EQ(ErrorsLogged(), 0);
}

// With the whole game standing, the calls reach far past the checks of the binding.
TEST_F(SampleRounds, BoundMembersGiveResultsOrScriptErrorsOnTheMap) {
    Play(1);
    ASSERT_TRUE(RunUntilScript("world.HasSettled()"));
    engine::lua::State& lua = *Lua::LuaManager::Instance()->GetState();
    support::GiveSweepObjects(lua);
    const support::HostileSweep sweep = support::AttackEveryMember(lua);
    support::RunFrames(kIdleFrames, kFrameSeconds);
    std::cout << sweep << std::endl;
    EXPECT_LT(sweep.slowest_seconds, 1) << sweep.slowest;
}

// A drag so quick that the button goes down in one frame and moves and comes up in the next.
TEST_F(SampleRounds, AQuickDragTurnsTheCamera) {
    Play(1);
    ASSERT_TRUE(RunUntilScript("world.HasSettled()"));
    engine::lua::State& lua = *Lua::LuaManager::Instance()->GetState();
    const auto angle = [&lua] { return lua.Load("return MapCamera.Instance.angleY").Call<double>(); };
    const double before = angle();
    engine::Input::Feed(engine::MouseButtonEvent{.down = true, .position = {400, 400}});
    engine::Input::Feed(engine::MouseMoveEvent{.position = {500, 400}});
    engine::Input::Feed(engine::MouseButtonEvent{.down = false, .position = {500, 400}});
    support::RunFrames(3, kFrameSeconds);
    // The sample turns the camera by 0.3 degrees a pixel.
    EXPECT_NEAR(angle() - before, 30, 0.01);
}

TEST_F(SampleRounds, TheLoginWindowTakesFewDrawCallsAndTheNameFieldHasTheFocus) {
    // The display opens first, as it does in the application.
    support::DrawFrame();
    Play(1, false);
    ASSERT_TRUE(RunUntilScript("GameObject.Find('Panel/Name') ~= nil"));
    // The server list fills its rows in the frame after the window opens.
    support::RunFrames(3, kFrameSeconds);

    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "sample_login");
    std::cout << "the login window: " << engine::LastDrawCounts().draw_calls << " draw calls, "
              << engine::LastDrawCounts().triangles << " triangles" << std::endl;
    EXPECT_LE(engine::LastDrawCounts().draw_calls, kLoginDrawCalls);
    EXPECT_GT(engine::LastDrawCounts().draw_calls, 0);
    EXPECT_TRUE(ScriptSays("GameObject.Find('Panel/Name'):GetComponent('InputField').IsFocused"));
}

}  // namespace
}  // namespace GameLogic
