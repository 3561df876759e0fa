#pragma once

#include <cstdint>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class Texture;
}  // namespace engine

namespace ActorAnimator {
class AnimationGroupArray;
}

namespace GameEffects {
class RefHolderParticle;
}

namespace PoolSystem {
class PooledAsset;
class SpawnPool;
}  // namespace PoolSystem

namespace GameLogic {
class EntitySelector;
class ShadowNode;
}  // namespace GameLogic

namespace Framework {

/// The look of client-side loot of one loot key.
struct GameObjectIntPairing {
    static void Describe(engine::Type<GameObjectIntPairing>& type);

    engine::Handle<engine::Node> go;
    std::int32_t key = 0;
};

/// The small shared templates of entity decorations, configured in the scene: blob shadows, selection
/// markers, the tap-to-walk marker, the direction indicator and the looks of client-side loot, with the pools
/// that the shadows and the loot come from, and the animation group table. Its object switches itself off
/// once started; its pools and the preloaded marker stay usable.
class EntityStaticPrefabs : public engine::Component {
public:
    static void Describe(engine::Type<EntityStaticPrefabs>& type);

    static engine::Handle<EntityStaticPrefabs> Instance() { return instance; }

    /// The marker of a new copy of that selection template. Raises IndexError outside the list.
    engine::Handle<GameLogic::EntitySelector> CreateSelectEffect(int index);
    /// The preloaded marker first, then new copies of the current template.
    engine::Handle<GameEffects::RefHolderParticle> CreateGotoEffect();
    engine::Handle<GameEffects::RefHolderParticle> CreateDirectionalEffect();
    /// From the shadow pool; null for an empty template or, logged, an index past the list. A negative index
    /// raises IndexError.
    engine::Handle<GameLogic::ShadowNode> CreateShadowNode(int index);
    /// From the loot pool, with the look of the first pairing of the key, else of pairing 0.
    engine::Handle<PoolSystem::PooledAsset> CreateClientDropObject(int key);
    /// -1 without the templates or their table.
    static int GetAnimatorGroupID(int poseID, int actionID);
    /// The dissolve shaders' noise; none without the templates.
    static engine::Shared<engine::Texture> NoiseTexture();

    std::vector<engine::Handle<engine::Node>> ShadowPrefabs;
    std::vector<engine::Handle<engine::Node>> SelectPrefabs;
    std::vector<engine::Handle<engine::Node>> GotoPrefabs;
    std::int32_t CurrentGotoPrefab = 0;
    std::vector<engine::Handle<engine::Node>> DirectionalPrefabs;
    std::int32_t CurrentDirectionalPrefab = 0;
    std::vector<GameObjectIntPairing> ClientDropObject;

protected:
    void DidWake() override;
    void DidStart() override;
    void WillDestroy() override;

private:
    int GroupOf(int poseID, int actionID) const;
    /// One template pool for each template, named by its index.
    static void AddTemplatePools(PoolSystem::SpawnPool& pool,
                                 const std::vector<engine::Handle<engine::Node>>& templates);

    static inline engine::Handle<EntityStaticPrefabs> instance;

    engine::Shared<engine::Texture> m_noiseTexture;
    engine::Shared<engine::Texture> m_alphaGridTexture;
    engine::Handle<PoolSystem::SpawnPool> mClientDropObjectSpawnPool;
    engine::Handle<PoolSystem::SpawnPool> mShadowNodeSpawnPool;
    engine::Shared<ActorAnimator::AnimationGroupArray> m_animationGroup;
    engine::Handle<engine::Node> preloadGoToEffect;
};

}  // namespace Framework
