/*
 * Keeps the templates for shadows, selection markers, move and direction effects and dropped loot,
 * and makes instances of them on request. DidWake publishes this object as the instance, fills the
 * two spawn pools and installs the animation, texture and noise hooks; DidStart then prepares one
 * move effect and switches the node off. Shadows and loot are spawned from the pools, so these
 * must be set up first, while the other effects are cloned.
 */
#include "entity/decorations/entity_static_prefabs.h"

#include <string>

#include "actor/anim/actor_anim_control.h"
#include "actor/anim/animation_group_array.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/render/shading/shader.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_selector.h"
#include "graphics/shaders/shader_helper.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/pooled_asset.h"
#include "resources/pools/spawn_pool.h"

namespace Framework {

namespace {

constexpr const char* kAlphaGridTexture = "_AlphaGridTex";

/// A new copy of a template, switched on.
engine::Handle<engine::Node> CopyOf(const engine::Handle<engine::Node>& prefab) {
    const engine::Handle<engine::Node> copy = engine::Clone(*prefab);
    // Switched on explicitly, so the result does not depend on whether the template itself is
    // active.
    copy->SetActive(true);
    return copy;
}

}  // namespace

REGISTER_CLASS(EntityStaticPrefabs, engine::Component);

void GameObjectIntPairing::Describe(engine::Type<GameObjectIntPairing>& type) {
    type.Field("go", &GameObjectIntPairing::go).Field("key", &GameObjectIntPairing::key);
}

void EntityStaticPrefabs::Describe(engine::Type<EntityStaticPrefabs>& type) {
    type.Field("ShadowPrefabs", &EntityStaticPrefabs::ShadowPrefabs)
        .Field("SelectPrefabs", &EntityStaticPrefabs::SelectPrefabs)
        .Field("GotoPrefabs", &EntityStaticPrefabs::GotoPrefabs)
        .Field("CurrentGotoPrefab", &EntityStaticPrefabs::CurrentGotoPrefab)
        .Field("DirectionalPrefabs", &EntityStaticPrefabs::DirectionalPrefabs)
        .Field("CurrentDirectionalPrefab", &EntityStaticPrefabs::CurrentDirectionalPrefab)
        .Field("ClientDropObject", &EntityStaticPrefabs::ClientDropObject)
        .Field("m_noiseTexture", &EntityStaticPrefabs::m_noiseTexture)
        .Field("m_alphaGridTexture", &EntityStaticPrefabs::m_alphaGridTexture)
        .Field("m_animationGroup", &EntityStaticPrefabs::m_animationGroup);
}

// Gives the spawn pool one prefab pool for each template that is set.
void EntityStaticPrefabs::AddTemplatePools(PoolSystem::SpawnPool& pool,
                                           const std::vector<engine::Handle<engine::Node>>& templates) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (!templates[i]) {
            continue;
        }
        const engine::Shared<PoolSystem::PrefabPool> prefab_pool =
            engine::MakeShared<PoolSystem::PrefabPool>(templates[i]);
        // Named by the position in the list, and gaps keep their number: templates A, none, B give
        // pools "0" and "2".
        prefab_pool->prefabPoolName = std::to_string(i);
        pool.SetupPrefabPool(*prefab_pool);
        pool.CreatePrefabPool(prefab_pool);
    }
}

void EntityStaticPrefabs::DidWake() {
    // From here on the static lookups reach this object; one that wakes later takes the place
    // over.
    instance = this;
    mClientDropObjectSpawnPool =
        PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::ClientDropObject);
    if (mClientDropObjectSpawnPool) {
        // The looks keep the order of the pairings, so their pools are named by position and not
        // by key: keys 7 and 9 give "0" and "1".
        std::vector<engine::Handle<engine::Node>> looks;
        for (const GameObjectIntPairing& pairing : ClientDropObject) {
            looks.push_back(pairing.go);
        }
        AddTemplatePools(*mClientDropObjectSpawnPool, looks);
    }
    mShadowNodeSpawnPool = PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::ShadowNode);
    if (mShadowNodeSpawnPool) {
        AddTemplatePools(*mShadowNodeSpawnPool, ShadowPrefabs);
    }
    if (m_animationGroup) {
        // Done before the lookup is installed below, so that GroupOf is not reached through it
        // with an uninitialised group.
        m_animationGroup->Initialize();
    }
    ActorAnimator::ActorAnimControl::SetGroupLookup({this, &EntityStaticPrefabs::GroupOf});
    engine::Shader::Globals().SetTexture(kAlphaGridTexture, m_alphaGridTexture);
    // A static function that goes through the instance, so it returns null when there is none.
    GameLogic::ShaderHelper::SetNoiseSource(&EntityStaticPrefabs::NoiseTexture);
}

void EntityStaticPrefabs::DidStart() {
    // An index outside the list, or an entry that is not set, just means that nothing is prepared.
    if (CurrentGotoPrefab >= 0 && static_cast<std::size_t>(CurrentGotoPrefab) < GotoPrefabs.size() &&
        GotoPrefabs[static_cast<std::size_t>(CurrentGotoPrefab)]) {
        // Cloned as a child of this node and kept inactive until CreateGotoEffect hands it out.
        preloadGoToEffect =
            engine::Clone(*GotoPrefabs[static_cast<std::size_t>(CurrentGotoPrefab)], &GetNode());
        preloadGoToEffect->SetActive(false);
    }
    GetNode().SetActive(false);
}

void EntityStaticPrefabs::WillDestroy() {
    // Cleared just when it still points here, so the end of an older object does not unset a newer
    // one that has taken over.
    if (instance == engine::Handle<EntityStaticPrefabs>(this)) {
        instance = nullptr;
    }
}

int EntityStaticPrefabs::GroupOf(int poseID, int actionID) const {
    // Without an animation group the answer is -1, the same as GetAnimatorGroupID gives without an
    // instance.
    return m_animationGroup ? m_animationGroup->GetGroupID(poseID, actionID) : -1;
}

int EntityStaticPrefabs::GetAnimatorGroupID(int poseID, int actionID) {
    return instance ? instance->GroupOf(poseID, actionID) : -1;
}

engine::Shared<engine::Texture> EntityStaticPrefabs::NoiseTexture() {
    return instance ? instance->m_noiseTexture : nullptr;
}

engine::Handle<GameLogic::EntitySelector> EntityStaticPrefabs::CreateSelectEffect(int index) {
    return CopyOf(engine::At(SelectPrefabs, index))->GetComponent<GameLogic::EntitySelector>();
}

// The first call hands out the copy prepared by DidStart, if there is one, and later calls clone
// the template at CurrentGotoPrefab. If that index changes after the start, the first call still
// returns the look that was prepared.
engine::Handle<GameEffects::RefHolderParticle> EntityStaticPrefabs::CreateGotoEffect() {
    if (preloadGoToEffect) {
        // Handed out once; later requests make their own.
        const engine::Handle<engine::Node> preloaded = preloadGoToEffect;
        preloadGoToEffect = nullptr;
        preloaded->SetActive(true);
        return preloaded->GetComponent<GameEffects::RefHolderParticle>();
    }
    return CopyOf(engine::At(GotoPrefabs, CurrentGotoPrefab))->GetComponent<GameEffects::RefHolderParticle>();
}

// Nothing is prepared for this effect: each call clones the template that CurrentDirectionalPrefab
// selects at that moment.
engine::Handle<GameEffects::RefHolderParticle> EntityStaticPrefabs::CreateDirectionalEffect() {
    return CopyOf(engine::At(DirectionalPrefabs, CurrentDirectionalPrefab))
        ->GetComponent<GameEffects::RefHolderParticle>();
}

// The two ends of the range fail differently. With three templates, 2 spawns a shadow, 3 logs an
// error and returns null, and -1 throws. A caller must therefore be ready for null, which also
// comes back for an unset template, a missing pool or a spawn that yields nothing.
engine::Handle<GameLogic::ShadowNode> EntityStaticPrefabs::CreateShadowNode(int index) {
    if (index < 0) {
        throw engine::IndexError("shadow prefab {0} is below the list", index);
    }
    if (static_cast<std::size_t>(index) >= ShadowPrefabs.size()) {
        engine::LogError("unable to index shadow prefab {0}", index);
        return nullptr;
    }
    const engine::Handle<engine::Node>& prefab = ShadowPrefabs[static_cast<std::size_t>(index)];
    if (!prefab || !mShadowNodeSpawnPool) {
        return nullptr;
    }
    // Spawned by the same template handle that AddTemplatePools registered in DidWake.
    const PoolSystem::Instance spawned = mShadowNodeSpawnPool->Spawn(prefab);
    if (!spawned) {
        return nullptr;
    }
    return PoolSystem::PooledAsset::Create<GameLogic::ShadowNode>(*mShadowNodeSpawnPool, *spawned);
}

engine::Handle<PoolSystem::PooledAsset> EntityStaticPrefabs::CreateClientDropObject(int key) {
    // The fallback for a key without a pairing. With keys 7 and 9, key 9 gives the second look and
    // key 5 the first. The list needs at least one entry, because entry 0 is read before the
    // search.
    const GameObjectIntPairing* chosen = &engine::At(ClientDropObject, 0);
    for (const GameObjectIntPairing& pairing : ClientDropObject) {
        if (pairing.key == key) {
            chosen = &pairing;
            // If a key occurs twice, the earlier pairing wins.
            break;
        }
    }
    // The chosen pairing may have no look set; there is no second fallback, so the caller gets
    // null.
    if (!chosen->go || !mClientDropObjectSpawnPool) {
        return nullptr;
    }
    const PoolSystem::Instance spawned = mClientDropObjectSpawnPool->Spawn(chosen->go);
    if (!spawned) {
        return nullptr;
    }
    // The look carries the loot's own component, a pooled asset, which stands for the instance.
    return PoolSystem::PooledAsset::Create<PoolSystem::PooledAsset>(*mClientDropObjectSpawnPool, *spawned);
}

}  // namespace Framework
