/*
 * Holds the panel pages that free, measure and switch resources, with the counting helpers behind
 * them. Each page's Init stores the switcher and binds its buttons, and the work happens in the
 * click handlers. A snapshot counts the live assets, then walks the nodes of the scenes, and
 * writes each figure to a label beside the one before it. The particle page remembers the systems
 * that it touched so that its opposite button can reach them again. The pool page changes no pool
 * itself: it sends a player state message for listeners to act on.
 */
#include "actor/devtools/resource_canvases.h"

#include <functional>
#include <optional>

#include "actor/devtools/panel_controls.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "effects/particles/particle_system_controller.h"
#include "engine/anim/animation_clip.h"
#include "engine/assets/asset.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/heap_stats.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/profiler.h"
#include "engine/base/text/format.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/state.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_type.h"
#include "script/host/lua_manager.h"

namespace ActorSystem {
namespace {

constexpr auto kBattleState = static_cast<std::uint32_t>(ConfigData::eEntityState::esStateBattle);
/// What a label shows for a figure that this build cannot have.
const char* const kNotReported = "not reported here";

// A template may leave out labels: a missing one is skipped, so callers need no test of their own.
void SetLabel(const engine::Handle<engine::Text>& label, std::string text) {
    if (label) {
        label->SetText(std::move(text));
    }
}

/// How many of something there are, and the bytes they take.
struct Tally {
    std::int64_t count = 0;
    std::int64_t bytes = 0;

    void Add(std::size_t size) {
        ++count;
        bytes += static_cast<std::int64_t>(size);
    }
    std::string Text() const {
        return std::to_string(count) + " / " + ActorCloneManagerTools::FormatBytes(bytes);
    }
};

template <class Kind>
Tally TallyAssets() {
    Tally tally;
    engine::Asset::ForEachLive([&tally](const engine::Asset& asset) {
        // The cast also accepts classes derived from Kind, so a tally of engine::Asset covers the
        // textures, meshes and the rest as well. Tallies of a base and of its derived kinds
        // overlap and must not be added together.
        if (dynamic_cast<const Kind*>(&asset)) {
            tally.Add(asset.RuntimeMemorySize());
        }
    });
    return tally;
}

/// Every node of every scene, inactive and pooled ones too.
void ForEachNode(const std::function<void(const engine::Node&)>& visit) {
    std::vector<engine::Handle<engine::Scene>> scenes = engine::Scene::All();
    // These two scenes are added by hand to hold the kept and the pooled nodes; without them such
    // nodes would be missing from the figures.
    scenes.emplace_back(engine::Scene::Persistent());
    scenes.emplace_back(engine::Scene::Dormant());
    for (const engine::Handle<engine::Scene>& scene : scenes) {
        for (const engine::Node* root = scene->FirstRoot(); root; root = root->NextSibling()) {
            // Each node has one transform, so listing the transforms under a root lists its nodes.
            // The visitor must not remove or move roots, because the outer loop reads the next
            // sibling from this root afterwards.
            for (const engine::Handle<engine::Transform>& transform :
                 root->GetComponentsInChildren<engine::Transform>(engine::Inactive::Include)) {
                visit(transform->GetNode());
            }
        }
    }
}

/// Components are sized as their class is: what they hold beyond that is not counted.
template <class Kind>
Tally TallyComponents() {
    Tally tally;
    ForEachNode([&tally](const engine::Node& node) {
        for (std::size_t i = 0; i < node.GetComponents<Kind>().size(); ++i) {
            // The size is that of Kind, even for an object of a derived class: a tally of
            // engine::Component adds sizeof(engine::Component) for each one, so its bytes are a
            // lower bound.
            tally.Add(sizeof(Kind));
        }
    });
    return tally;
}

Tally TallyNodes() {
    Tally tally;
    ForEachNode([&tally](const engine::Node& /*node*/) { tally.Add(sizeof(engine::Node)); });
    return tally;
}

std::string BytesOr(const std::optional<std::uint64_t>& bytes) {
    // Tests whether a figure is present, not its value, so a reported zero is still written as a
    // size.
    return bytes ? ActorCloneManagerTools::FormatBytes(static_cast<std::int64_t>(*bytes)) : kNotReported;
}

void SetPrewarm(const engine::Handle<engine::ParticleSystem>& system, bool prewarm) {
    if (system) {
        system->Main().prewarm = prewarm;
    }
}

void RaiseStateChange(std::uint32_t new_state, std::uint32_t old_state) {
    // Listeners get the new state first and the old one second. Only the message is sent here; the
    // player's own state is not set.
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_PLAYER_STATE_CHANGE,
                                         {new_state, old_state});
}

}  // namespace

REGISTER_CLASS(CollectResourceCanvas, AbstractActorCanvas);
REGISTER_CLASS(ResourceSnapshotCanvas, AbstractActorCanvas);
REGISTER_CLASS(SceneAssetManagerCanvas, AbstractActorCanvas);
REGISTER_CLASS(SpawnPoolCanvas, AbstractActorCanvas);

std::string ActorCloneManagerTools::FormatBytes(std::int64_t size) {
    const auto scaled = [size](std::int64_t unit, const char* letter) {
        // Rounds to one decimal by scaling to tenths and back. A size of 1.25 units gives 12.5
        // tenths, which goes to the even 12 and reads 1.2; 1.75 units give 17.5, then 18, and read
        // 1.8. Both operands are made double first, or the division would drop the fraction.
        const double tenths =
            engine::RoundHalfToEven(static_cast<double>(size) / static_cast<double>(unit) * 10);
        return engine::Format("{0} {1}", tenths / 10, letter);
    };
    // The units are tried from the largest down, so the first match is the biggest that fits. One
    // byte less than MBSize is still written in K, and a negative size falls through to plain
    // bytes.
    if (size >= GBSize) {
        return scaled(GBSize, "G");
    }
    if (size >= MBSize) {
        return scaled(MBSize, "M");
    }
    if (size >= KBSize) {
        return scaled(KBSize, "K");
    }
    return std::to_string(size) + " B";
}

void CollectResourceCanvas::Describe(engine::Type<CollectResourceCanvas>& type) {
    type.Field("tipText", &CollectResourceCanvas::tipText)
        .Field("unusedAssetsButton", &CollectResourceCanvas::unusedAssetsButton)
        .Field("gcButton", &CollectResourceCanvas::gcButton)
        .Field("unloadAssetButton", &CollectResourceCanvas::unloadAssetButton);
}

void CollectResourceCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(unusedAssetsButton, this, &CollectResourceCanvas::OnUnusedAssets);
    BindClick(gcButton, this, &CollectResourceCanvas::OnGC);
    BindClick(unloadAssetButton, this, &CollectResourceCanvas::OnUnloadAsset);
}

void CollectResourceCanvas::Tip(const char* text) const {
    SetLabel(tipText, text);
}

void CollectResourceCanvas::OnUnusedAssets() {
    engine::UnloadUnusedAssets();
    Tip("回收不用资源完成.");
}

void CollectResourceCanvas::OnGC() {
    {
        // The inner block ends both samples, the inner one first, before the label is set, so the
        // label's cost stays out of the measurement.
        const engine::ProfilerSample outer("GC", "GC");
        const engine::ProfilerSample inner("CollectResourceCanvas", "GC");
        const engine::Handle<Lua::LuaManager> lua = Lua::LuaManager::Instance();
        // Only the script runtime's objects are collected. Without a manager or a state this step
        // is skipped, and the tip below is still shown.
        if (engine::lua::State* state = lua ? lua->GetState() : nullptr) {
            state->Collect();
        }
    }
    Tip("GC完成.");
}

void ResourceSnapshotCanvas::Describe(engine::Type<ResourceSnapshotCanvas>& type) {
    // In each pair of names, the one ending in 1 is the previous figure and the one ending in 2
    // the current one, as Pairs groups them.
    type.Field("tipText", &ResourceSnapshotCanvas::tipText)
        .Field("takeSnapshotButton", &ResourceSnapshotCanvas::takeSnapshotButton)
        .Field("isFirst", &ResourceSnapshotCanvas::isFirst)
        .Field("textureVal_1", &ResourceSnapshotCanvas::textureVal_1)
        .Field("textureVal_2", &ResourceSnapshotCanvas::textureVal_2)
        .Field("materialVal_1", &ResourceSnapshotCanvas::materialVal_1)
        .Field("materialVal_2", &ResourceSnapshotCanvas::materialVal_2)
        .Field("meshVal_1", &ResourceSnapshotCanvas::meshVal_1)
        .Field("meshVal_2", &ResourceSnapshotCanvas::meshVal_2)
        .Field("animationVal_1", &ResourceSnapshotCanvas::animationVal_1)
        .Field("animationVal_2", &ResourceSnapshotCanvas::animationVal_2)
        .Field("audioVal_1", &ResourceSnapshotCanvas::audioVal_1)
        .Field("audioVal_2", &ResourceSnapshotCanvas::audioVal_2)
        .Field("assetVal_1", &ResourceSnapshotCanvas::assetVal_1)
        .Field("assetVal_2", &ResourceSnapshotCanvas::assetVal_2)
        .Field("sceneObjectVal_1", &ResourceSnapshotCanvas::sceneObjectVal_1)
        .Field("sceneObjectVal_2", &ResourceSnapshotCanvas::sceneObjectVal_2)
        .Field("effectVal_1", &ResourceSnapshotCanvas::effectVal_1)
        .Field("effectVal_2", &ResourceSnapshotCanvas::effectVal_2)
        .Field("actorVal_1", &ResourceSnapshotCanvas::actorVal_1)
        .Field("actorVal_2", &ResourceSnapshotCanvas::actorVal_2)
        .Field("monoHeapVal_1", &ResourceSnapshotCanvas::monoHeapVal_1)
        .Field("monoHeapVal_2", &ResourceSnapshotCanvas::monoHeapVal_2)
        .Field("monoVal_1", &ResourceSnapshotCanvas::monoVal_1)
        .Field("monoVal_2", &ResourceSnapshotCanvas::monoVal_2)
        .Field("allocatedHeapVal_1", &ResourceSnapshotCanvas::allocatedHeapVal_1)
        .Field("allocatedHeapVal_2", &ResourceSnapshotCanvas::allocatedHeapVal_2)
        .Field("allocatedVal_1", &ResourceSnapshotCanvas::allocatedVal_1)
        .Field("allocatedVal_2", &ResourceSnapshotCanvas::allocatedVal_2)
        .Field("unuseAllocatedVal_1", &ResourceSnapshotCanvas::unuseAllocatedVal_1)
        .Field("unuseAllocatedVal_2", &ResourceSnapshotCanvas::unuseAllocatedVal_2)
        .Field("usedHeapVal_1", &ResourceSnapshotCanvas::usedHeapVal_1)
        .Field("usedHeapVal_2", &ResourceSnapshotCanvas::usedHeapVal_2);
}

void ResourceSnapshotCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(takeSnapshotButton, this, &ResourceSnapshotCanvas::OnTakeSnapshot);
}

std::array<ResourceSnapshotCanvas::Pair, ResourceSnapshotCanvas::kPairCount> ResourceSnapshotCanvas::Pairs()
    const {
    // The first nine pairs must stay in the order of the objects array in OnTakeSnapshot, which
    // fills them by index. The last six are written there by label name, so their order matters
    // only for copying the old figures.
    return {{{textureVal_1, textureVal_2},
             {materialVal_1, materialVal_2},
             {meshVal_1, meshVal_2},
             {animationVal_1, animationVal_2},
             {audioVal_1, audioVal_2},
             {assetVal_1, assetVal_2},
             {sceneObjectVal_1, sceneObjectVal_2},
             {effectVal_1, effectVal_2},
             {actorVal_1, actorVal_2},
             {monoHeapVal_1, monoHeapVal_2},
             {monoVal_1, monoVal_2},
             {allocatedHeapVal_1, allocatedHeapVal_2},
             {allocatedVal_1, allocatedVal_2},
             {unuseAllocatedVal_1, unuseAllocatedVal_2},
             {usedHeapVal_1, usedHeapVal_2}}};
}

void ResourceSnapshotCanvas::Tip(const char* text) const {
    SetLabel(tipText, text);
}

void ResourceSnapshotCanvas::OnTakeSnapshot() {
    // The samples cover the count only, not the labels.
    std::optional<engine::ProfilerSample> outer_sample;
    // Held in optionals rather than a block, because the tallies made while the samples run are
    // still needed after they end. They are reset below in reverse order, the inner before the
    // outer, to keep them nested.
    outer_sample.emplace("FindObjects", "FindObjects");
    std::optional<engine::ProfilerSample> inner_sample;
    inner_sample.emplace("ResourceSnapshotCanvas", "Find");
    Tip("获取信息中");
    const Tally assets = TallyAssets<engine::Asset>();
    const Tally textures = TallyAssets<engine::Texture>();
    const Tally audio = TallyAssets<engine::AudioClip>();
    const Tally meshes = TallyAssets<engine::Mesh>();
    const Tally materials = TallyAssets<engine::Material>();
    const Tally clips = TallyAssets<engine::AnimationClip>();
    const Tally nodes = TallyNodes();
    const Tally components = TallyComponents<engine::Component>();
    // Only the counts are logged, not the bytes. The total under Objects is summed here because
    // the combined tally is built later.
    for (const auto& [name, tally] :
         {std::pair{"Objects", assets.count + nodes.count + components.count},
          std::pair{"Textures", textures.count}, std::pair{"AudioClips", audio.count},
          std::pair{"Meshes", meshes.count}, std::pair{"Materials", materials.count},
          std::pair{"GameObjects", nodes.count}, std::pair{"Components", components.count}}) {
        engine::Log("{0} {1}", name, tally);
    }
    inner_sample.reset();
    outer_sample.reset();

    const std::array<Pair, kPairCount> pairs = Pairs();
    if (!isFirst) {
        // Has to come before the new figures are written, since the text of the current label is
        // the only copy of the last snapshot.
        for (const Pair& pair : pairs) {
            if (pair.previous && pair.current) {
                pair.previous->SetText(pair.current->GetText());
            }
        }
    }

    // Assets, nodes and components are separate sets, so they can be summed: 100 assets, 50 nodes
    // and 200 components give 350. Textures and the other asset kinds are already inside the first
    // number and are left out.
    const Tally everything{assets.count + nodes.count + components.count,
                           assets.bytes + nodes.bytes + components.bytes};
    // Ordered like the first nine entries of Pairs; an entry added or moved in one must be changed
    // in the other. The last two tallies walk the scenes again after the samples have ended, so
    // the profile does not include them.
    const Tally objects[] = {textures,
                             materials,
                             meshes,
                             clips,
                             audio,
                             everything,
                             nodes,
                             TallyComponents<GameEffects::ParticleSystemLifeController>(),
                             TallyComponents<GameLogic::Creature>()};
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        SetLabel(pairs[i].current, objects[i].Text());
    }

    // The script runtime counts what its objects take, but not the heap that it took for them.
    const engine::Handle<Lua::LuaManager> lua = Lua::LuaManager::Instance();
    const engine::lua::State* state = lua ? lua->GetState() : nullptr;
    SetLabel(monoHeapVal_2, kNotReported);
    SetLabel(monoVal_2,
             state ? ActorCloneManagerTools::FormatBytes(static_cast<std::int64_t>(state->UsedBytes()))
                   : kNotReported);
    // Read once for all four labels, so that the figures come from the same reading.
    const engine::HeapStats heap = engine::ReadHeapStats();
    SetLabel(allocatedHeapVal_2, BytesOr(heap.reserved));
    SetLabel(allocatedVal_2, BytesOr(heap.allocated));
    SetLabel(unuseAllocatedVal_2, BytesOr(heap.unused));
    SetLabel(usedHeapVal_2, BytesOr(heap.used));
    Tip("信息获取完成");
}

void SceneAssetManagerCanvas::Describe(engine::Type<SceneAssetManagerCanvas>& type) {
    type.Field("hideBtn", &SceneAssetManagerCanvas::hideBtn)
        .Field("showBtn", &SceneAssetManagerCanvas::showBtn)
        .Field("movePreBtn", &SceneAssetManagerCanvas::movePreBtn)
        .Field("addPreBtn", &SceneAssetManagerCanvas::addPreBtn)
        .Field("hideParticleSys", &SceneAssetManagerCanvas::hideParticleSys)
        .Field("preParticleSys", &SceneAssetManagerCanvas::preParticleSys);
}

void SceneAssetManagerCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(hideBtn, this, &SceneAssetManagerCanvas::OnHide);
    BindClick(showBtn, this, &SceneAssetManagerCanvas::OnShow);
    BindClick(movePreBtn, this, &SceneAssetManagerCanvas::OnRemovePrewarm);
    BindClick(addPreBtn, this, &SceneAssetManagerCanvas::OnAddPrewarm);
}

void SceneAssetManagerCanvas::OnHide() {
    // Each press replaces the list, so OnShow reaches just the systems that the last press found.
    // The whole node is switched off, and with it whatever else sits on it or below it.
    hideParticleSys = engine::Node::FindAllComponents<engine::ParticleSystem>();
    for (const engine::Handle<engine::ParticleSystem>& system : hideParticleSys) {
        if (system) {
            system->GetNode().SetActive(false);
        }
    }
}

void SceneAssetManagerCanvas::OnShow() {
    // Loops over a copy, since activating a node may run code that changes the list. A system
    // destroyed since it was hidden leaves an empty handle and is skipped.
    for (const engine::Handle<engine::ParticleSystem>& system : std::vector(hideParticleSys)) {
        if (system) {
            system->GetNode().SetActive(true);
        }
    }
}

void SceneAssetManagerCanvas::OnRemovePrewarm() {
    // Kept apart from the list of hidden systems, so the two pairs of buttons do not disturb each
    // other. It holds the systems and not their earlier settings.
    preParticleSys = engine::Node::FindAllComponents<engine::ParticleSystem>();
    for (const engine::Handle<engine::ParticleSystem>& system : preParticleSys) {
        SetPrewarm(system, false);
    }
}

void SceneAssetManagerCanvas::OnAddPrewarm() {
    // Turns prewarm on for each listed system that still exists. With an empty list, as after a
    // search that found nothing, this does nothing.
    for (const engine::Handle<engine::ParticleSystem>& system : preParticleSys) {
        SetPrewarm(system, true);
    }
}

void SpawnPoolCanvas::Describe(engine::Type<SpawnPoolCanvas>& type) {
    type.Field("shieldText", &SpawnPoolCanvas::shieldText)
        .Field("hideBtn", &SpawnPoolCanvas::hideBtn)
        .Field("showBtn", &SpawnPoolCanvas::showBtn);
}

void SpawnPoolCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(hideBtn, this, &SpawnPoolCanvas::OnHide);
    BindClick(showBtn, this, &SpawnPoolCanvas::OnShow);
}

void SpawnPoolCanvas::OnHide() {
    SetLabel(shieldText, "当前池是长时间回收");
    if (shieldText) {
        shieldText->SetColor(kHiddenColor);
    }
    // Announces a change from 0 to the battle state, which the label ties to slow recycling of the
    // pool. The label is set whether or not a listener reacts.
    RaiseStateChange(kBattleState, 0);
}

void SpawnPoolCanvas::OnShow() {
    SetLabel(shieldText, "当前池是正常时间回收");
    if (shieldText) {
        shieldText->SetColor(engine::kWhite);
    }
    // The exact reverse of the message in OnHide, so a listener that saw the battle state begin
    // now sees it end.
    RaiseStateChange(0, kBattleState);
}

}  // namespace ActorSystem
