#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "actor/devtools/actor_clone_manager_face.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine

// The developer panel's pages that watch and trim resources.

namespace ActorSystem {

/// Byte sizes for the resource pages.
struct ActorCloneManagerTools {
    static constexpr std::int64_t KBSize = 1024;
    static constexpr std::int64_t MBSize = 1048576;
    static constexpr std::int64_t GBSize = 1073741824;

    /// "1.5 K", "2 M", "500 B": the quotient to one decimal, halves to even, in its shortest form; below a
    /// kilobyte, negative sizes too, the whole number of bytes.
    static std::string FormatBytes(std::int64_t size);
};

/// Lets go of the assets that nothing holds, and collects the scripts' garbage.
class CollectResourceCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<CollectResourceCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnUnusedAssets();
    void OnGC();
    void OnUnloadAsset() {}

    engine::Handle<engine::Text> tipText;
    engine::Handle<engine::Button> unusedAssetsButton;
    engine::Handle<engine::Button> gcButton;
    engine::Handle<engine::Button> unloadAssetButton;

private:
    void Tip(const char* text) const;
};

/// Counts and sizes of what is loaded, and the memory figures of the scripts and the allocator, each beside
/// what the snapshot before showed.
class ResourceSnapshotCanvas : public AbstractActorCanvas {
public:
    static constexpr int kPairCount = 15;

    static void Describe(engine::Type<ResourceSnapshotCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnTakeSnapshot();

    engine::Handle<engine::Text> tipText;
    engine::Handle<engine::Button> takeSnapshotButton;
    /// Keeps the previous labels as they are.
    bool isFirst = false;

    // In each pair, _1 shows the previous snapshot and _2 the current one.
    engine::Handle<engine::Text> textureVal_1, textureVal_2;
    engine::Handle<engine::Text> materialVal_1, materialVal_2;
    engine::Handle<engine::Text> meshVal_1, meshVal_2;
    engine::Handle<engine::Text> animationVal_1, animationVal_2;
    engine::Handle<engine::Text> audioVal_1, audioVal_2;
    engine::Handle<engine::Text> assetVal_1, assetVal_2;
    engine::Handle<engine::Text> sceneObjectVal_1, sceneObjectVal_2;
    engine::Handle<engine::Text> effectVal_1, effectVal_2;
    engine::Handle<engine::Text> actorVal_1, actorVal_2;
    /// The scripts' heap, as far as the runtime reports it.
    engine::Handle<engine::Text> monoHeapVal_1, monoHeapVal_2;
    engine::Handle<engine::Text> monoVal_1, monoVal_2;
    /// The allocator's figures.
    engine::Handle<engine::Text> allocatedHeapVal_1, allocatedHeapVal_2;
    engine::Handle<engine::Text> allocatedVal_1, allocatedVal_2;
    engine::Handle<engine::Text> unuseAllocatedVal_1, unuseAllocatedVal_2;
    engine::Handle<engine::Text> usedHeapVal_1, usedHeapVal_2;

private:
    struct Pair {
        engine::Handle<engine::Text> previous;
        engine::Handle<engine::Text> current;
    };
    std::array<Pair, kPairCount> Pairs() const;
    void Tip(const char* text) const;
};

/// Switches off the particle systems of the loaded scenes, or their prewarm, and back on.
class SceneAssetManagerCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<SceneAssetManagerCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnHide();
    void OnShow();
    void OnRemovePrewarm();
    void OnAddPrewarm();

    engine::Handle<engine::Button> hideBtn;
    engine::Handle<engine::Button> showBtn;
    engine::Handle<engine::Button> movePreBtn;
    engine::Handle<engine::Button> addPreBtn;
    /// Those that the last hide switched off.
    std::vector<engine::Handle<engine::ParticleSystem>> hideParticleSys;
    /// Those whose prewarm the last removal switched off.
    std::vector<engine::Handle<engine::ParticleSystem>> preParticleSys;
};

/// Pretends that the player enters and leaves battle, so that the effect pool switches its cull delay.
class SpawnPoolCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<SpawnPoolCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnHide();
    void OnShow();

    engine::Handle<engine::Text> shieldText;
    engine::Handle<engine::Button> hideBtn;
    engine::Handle<engine::Button> showBtn;
};

}  // namespace ActorSystem
