// A fighting crowd. "crowd": one frame of 200 creatures of the sample's crowd body (five limbs of eight
// bones, every bone on a track of five keys), each walking its path, posed by its animator and wearing a
// buff's look, against the sum of the plain parts: 200 of those bodies posed by hand through the same walk
// into matrix arrays and 200 transforms moved along the same paths. The hand-posed bodies are those of
// "animation" (actors.h), and the system poses better than they do, as that figure's comment says: turns
// worked out once a clip, one key search for a clip whose tracks share their times, and such a clip's turns
// side by side, mixed four at a time. So "crowd" may read under 1 too. "crowd-scale": a creature's share of a
// frame among 400 against among 50, each less the cost of a frame with no crowd, which is printed on its own
// line.

#include <memory>
#include <vector>

#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "actors.h"
#include "config/rows/combat/buff_rows.h"
#include "control/commands/movement_command_kinds.h"
#include "effects/states/state_effect_base.h"
#include "effects/states/state_effect_manager.h"
#include "engine/anim/animator.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/base/immortal.h"
#include "engine/io/files.h"
#include "engine/math/vector.h"
#include "engine/nav/navigation.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/commands/command.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "figure.h"
#include "game.h"
#include "net/attributes/entity_attr.h"
#include "net/net_work_service.h"
#include "net/network_manager.h"
#include "packer/figure/crowd_model.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/spawn_pool.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "support/engine/bundle_builder.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace tolvane::bench {
namespace {

using engine::Handle;
using engine::Vector3;
using GameLogic::Creature;

constexpr int kCrowd = 200;
constexpr int kLarge = 400;
constexpr int kSmall = 50;
constexpr int kBody = 1;
constexpr std::int64_t kBuff = 1;
/// Metres a second; legs of a metre, zig-zagging, far longer than any run walks.
constexpr float kSpeed = 5;
constexpr int kCorners = 2'000;
constexpr float kLeg = 1;
constexpr float kLaneSpacing = 2;
constexpr int kGrowth = 120;

/// The sample's crowd body: its template and controller as the sample holds them, and the model that its
/// content build generates.
support::BundleEntries CrowdBody() {
    const engine::Path folder = TOLVANE_CROWD_BODY;
    return {{"crowd.template", engine::ReadTextFile(folder / "crowd.template")},
            {"crowd_body.glb", packer::CrowdModel()},
            {"moves.controller", engine::ReadTextFile(folder / "moves.controller")}};
}

const engine::Shared<engine::Bundle>& CrowdBundle() {
    static const engine::Shared<engine::Bundle> bundle = support::MakeBundle(CrowdBody(), "crowd.ab");
    return bundle;
}

/// The corners of lane `lane`: a zig-zag along x, each lane beside the last.
std::vector<Vector3> Lane(int lane) {
    std::vector<Vector3> corners;
    corners.reserve(kCorners);
    const float z = static_cast<float>(lane) * kLaneSpacing;
    for (int i = 0; i < kCorners; ++i) {
        corners.emplace_back(static_cast<float>(i) * kLeg, 0, z + (i % 2 == 0 ? 0.0f : kLeg));
    }
    return corners;
}

/// The pools, tables and body bundle that creatures need, made once.
class Stage {
public:
    static Stage& Get() {
        static Stage stage;
        return stage;
    }

    /// Runs frames until the bodies asked for have loaded.
    void Settle() { m_resources->Settle(); }

    /// A buff that makes its bearer grow, which the creature's state effects tween and hold.
    ConfigData::buffconfig growth;

private:
    Stage() : m_resources(MakeGameResources()) {
        NetWorkUnit::NetworkManager::Instance().SetNetWorkService(
            engine::MakeShared<NetWorkUnit::NetWorkService>());
        GameLogic::MovementCommandKinds::Install();
        for (const char* table :
             {"zhibaomodelconfig", "wingshowconfig", "haloconfig", "runeconfig", "shaderconfig"}) {
            support::WriteTable(table, "[]");
        }
        support::WriteTable("commonconfig", R"([{"id": 0, "HP_MOUNT": "HP_Mount"}])");
        support::WriteTable("charactermodelconfig", R"([{"id": 1, "AssetbundleName": "crowd.ab"}])");
        m_resources->AddBundle("crowd.ab", CrowdBody(), support::Arrival::Warm);
        ActorSystem::ActorModelBuilder::ClearModelConfig();
        ActorSystem::ActorModelBuilder::LoadModelConfig(
            R"({"bodyConfig": "config/rawdata/charactermodelconfig", "loadConfig": []})");
        const Handle<engine::Node> attachments = engine::Node::Create("#Attachments");
        attachments->SetActive(false);
        attachments->AddComponent<PoolSystem::SpawnPool>()->pooledAssetType =
            PoolSystem::PooledAssetType::Attachment;
        attachments->SetActive(true);
        engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::CommandPool>();
        growth.id = static_cast<int>(kBuff);
        growth.hasStateEffect = true;
        growth.scale = kGrowth;
    }

    std::unique_ptr<support::GameResources> m_resources;
};

/// One creature of the crowd and what tells that it walked and animated.
struct Member {
    Handle<Creature> creature;
    Handle<engine::SkinnedRenderer> body;
    Handle<engine::Animator> animator;
    Vector3 start;
    float start_time = 0;
};

/// `count` monsters on their lanes, each with its body loaded, walking, and grown by the buff. Gone with the
/// object.
class Crowd {
public:
    explicit Crowd(int count) {
        Stage& stage = Stage::Get();
        for (int i = 0; i < count; ++i) {
            const Handle<engine::Node> node = engine::Node::Create("creature");
            const auto actor = node->AddComponent<ActorSystem::Actor>();
            const auto creature = node->AddComponent<Creature>();
            auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
            record->set_handle(kFirstHandle + i);
            record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MONSTER));
            creature->SetHandle(kFirstHandle + i);
            creature->SetEntityAttr(record);
            creature->SetActor(actor);
            creature->InitialBehaviorTree(2);
            creature->SetMoveSpeed(kSpeed);
            creature->ChangeBody(kBody);
            m_members.push_back({.creature = creature});
        }
        stage.Settle();
        RunFrame();
        for (int i = 0; i < count; ++i) {
            Member& member = m_members[static_cast<std::size_t>(i)];
            Creature& creature = *member.creature;
            const Handle<engine::Node> body = creature.actor()->mainAsset();
            if (!body) {
                return;
            }
            member.body = body->GetComponentInChildren<engine::SkinnedRenderer>();
            member.animator = body->GetComponentInChildren<engine::Animator>();
            Walk(creature, i);
            creature.stateEffect().StartBuff(kBuff, &stage.growth, true, -1, 0, 0);
        }
        RunFrame();
        for (Member& member : m_members) {
            member.start = member.creature->GetPosition3D();
            member.start_time = member.animator ? member.animator->CurrentState().normalized_time : 0;
        }
        m_ready = true;
    }

    ~Crowd() {
        for (const Member& member : m_members) {
            engine::DestroyNow(Handle<engine::Node>(&member.creature->GetNode()));
        }
        RunFrame();
    }

    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    /// Empty when every creature has its body, else why not.
    const char* Unready() const {
        if (!m_ready) {
            return "a creature's body did not load";
        }
        for (const Member& member : m_members) {
            if (!member.body || !member.body->IsBound() ||
                member.body->Bones().size() != packer::kCrowdBones || !member.animator) {
                return "a creature's body has no animated skin of 40 bones";
            }
        }
        return nullptr;
    }

    /// One frame, and what drawing would ask of each body: its bones' matrices.
    void Frame() {
        RunFrame();
        m_items.clear();
        for (const Member& member : m_members) {
            member.body->AddDrawItems(m_view, m_items);
        }
        benchmark::DoNotOptimize(m_items.data());
    }

    /// Empty when every creature walked, animated and wears the buff's look, else what did not happen.
    const char* Unfought() const {
        if (m_items.size() != m_members.size() || m_items.front().bones.size() != packer::kCrowdBones) {
            return "not every body was posed";
        }
        const int scaler = GameEffects::SlotId(GameEffects::StateEffectSlotType::eScaler);
        for (const Member& member : m_members) {
            Creature& creature = *member.creature;
            if (!creature.IsRunningMoveCommand() || creature.GetPosition3D().x <= member.start.x) {
                return "a creature did not walk";
            }
            if (creature.actor()->CurrentAnimationID() != GameLogic::Command::cWalkAnimationID ||
                member.animator->CurrentState().normalized_time <= member.start_time) {
                return "a creature did not animate its walk";
            }
            if (!creature.stateEffect().IsEffestSlotRunning(scaler) ||
                creature.GetTransform().LocalScale().x <= 1) {
                return "a creature did not wear its buff";
            }
        }
        return nullptr;
    }

private:
    static constexpr std::int64_t kFirstHandle = 5'000;

    static void Walk(Creature& creature, int lane) {
        const std::vector<Vector3> corners = Lane(lane);
        creature.ThisTransform().SetPosition(corners.front());
        creature.NavMeshPathEx().SetPath(
            engine::NavMeshPath{.corners = corners, .status = engine::NavMeshPathStatus::Complete});
        creature.NavMeshPathEx().ResetPath();
        creature.RunCommand(
            engine::Immortal<GameLogic::MovementCommandKinds>().PathWalk(creature, corners.back()));
    }

    std::vector<Member> m_members;
    bool m_ready = false;
    const engine::View m_view;
    engine::DrawList m_items;
};

/// Runs `frames` frames of a crowd of `count` per iteration.
void Fight(benchmark::State& state, int count, int frames) {
    Crowd crowd(count);
    if (const char* unready = crowd.Unready()) {
        state.SkipWithError(unready);
        return;
    }
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            crowd.Frame();
        }
    }
    if (const char* unfought = crowd.Unfought()) {
        state.SkipWithError(unfought);
    }
}

void FightingCrowd(benchmark::State& state) {
    Fight(state, kCrowd, 1);
}

/// Transforms moved toward the next corner of their lanes, at the creatures' speed.
class HandMovedTransforms {
public:
    explicit HandMovedTransforms(int count) : m_root(engine::Node::Create("walkers")) {
        for (int i = 0; i < count; ++i) {
            const Handle<engine::Node> node = engine::Node::Create("walker", m_root);
            m_walkers.push_back({.transform = &node->GetTransform(), .corners = Lane(i)});
            m_walkers.back().transform->SetPosition(m_walkers.back().corners.front());
        }
    }

    ~HandMovedTransforms() { engine::DestroyNow(m_root); }

    HandMovedTransforms(const HandMovedTransforms&) = delete;
    HandMovedTransforms& operator=(const HandMovedTransforms&) = delete;

    void Step(float seconds) {
        const float step = kSpeed * seconds;
        for (Walker& walker : m_walkers) {
            if (walker.next >= walker.corners.size()) {
                walker.next = 1;
                walker.transform->SetPosition(walker.corners.front());
            }
            const Vector3 target = walker.corners[walker.next];
            const Vector3 position = engine::MoveTowards(walker.transform->Position(), target, step);
            walker.transform->SetPosition(position);
            if (position == target) {
                ++walker.next;
            }
        }
    }

private:
    struct Walker {
        engine::Transform* transform = nullptr;
        std::vector<Vector3> corners;
        std::size_t next = 1;
    };

    Handle<engine::Node> m_root;
    std::vector<Walker> m_walkers;
};

void PlainParts(benchmark::State& state) {
    Stage::Get();
    HandPosedActors actors(kCrowd, CrowdBundle(), "crowd_body", "crowd_body#walk");
    HandMovedTransforms walkers(kCrowd);
    float time = 0;
    for (auto _ : state) {
        time += kActorFrameSeconds;
        actors.Pose(time);
        walkers.Step(kActorFrameSeconds);
    }
}

/// A frame of either crowd, and the figure is a creature's share of it: the empty frame's cost is taken off
/// both, and what is left divided by the crowd.
void LargeCrowd(benchmark::State& state) {
    Fight(state, kLarge, 1);
    RecordWork(kLarge);
}

void SmallCrowd(benchmark::State& state) {
    Fight(state, kSmall, 1);
    RecordWork(kSmall);
}

/// A frame of the stage with no crowd on it.
void EmptyFrame(benchmark::State& state) {
    Stage::Get();
    for (auto _ : state) {
        RunFrame();
    }
}

}  // namespace

TOLVANE_FIGURE("crowd", 2, FightingCrowd, PlainParts);
TOLVANE_FIGURE("crowd-scale", 1.3, LargeCrowd, SmallCrowd, nullptr, nullptr, EmptyFrame, true);

}  // namespace tolvane::bench
