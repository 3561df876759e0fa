/*
 * Keeps each owner's client-only followers in a map from owner handle to an ordered map by key,
 * and forwards speed, follow and mount changes to them. Operations on a single follower go through
 * GetFollower, which treats an unknown owner, an unknown key and an empty handle alike, so such
 * calls do nothing. Operations on all of an owner's followers walk a list detached from the
 * registry.
 */
#include "engine/scene/node.h"
#include "entity/client/client_creature.h"
#include "entity/client/client_entity_manager.h"
#include "entity/creature/creature_base.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {

void EntityManager::KillClientEntity() {
    if (mClientEntityMgr) {
        mClientEntityMgr->RemoveAllEntity();
    }
}

void EntityManager::CreateFollower(CreatureBase& owner, std::int32_t key, std::int32_t modelID, float speed,
                                   float radius, bool follow) {
    // Indexing adds an empty entry for an owner without followers, unlike the find used by the
    // other methods.
    Followers& followers = m_entityFollowers[owner.Handle()];
    // A key whose handle is empty counts as free and gets a new follower below.
    if (engine::Handle<ClientCreature>* existing = followers.Find(key); existing && *existing) {
        (*existing)->ChangeModel(modelID);
        // Speed, radius and follow are ignored here: calling again for key 3 with speed 5 changes
        // the model but leaves the speed as it was.
        return;
    }
    followers.Set(key, ClientCreature::Create(modelID, owner, speed, radius, follow));
}

EntityManager::Followers* EntityManager::GetFollower(std::int64_t owner, std::int32_t key,
                                                     engine::Handle<ClientCreature>& follower) {
    // Cleared first, so the caller's handle is null on every failing path.
    follower = nullptr;
    const auto found = m_entityFollowers.find(owner);
    if (found == m_entityFollowers.end()) {
        return nullptr;
    }
    const engine::Handle<ClientCreature>* each = found->second.Find(key);
    if (!each || !*each) {
        return nullptr;
    }
    follower = *each;
    // Points into the registry, so it must not be used after the owner's entry is erased.
    return &found->second;
}

void EntityManager::DestroyFollower(std::int64_t owner, std::int32_t key) {
    engine::Handle<ClientCreature> follower;
    if (Followers* followers = GetFollower(owner, key, follower)) {
        // Unlisted before it is destroyed, so a lookup made during the destruction no longer finds
        // it. The local handle still reaches it for the next call.
        followers->Remove(key);
        follower->DestroySelf();
    }
}

void EntityManager::DestroyAllFollower(std::int64_t owner) {
    const auto found = m_entityFollowers.find(owner);
    if (found == m_entityFollowers.end()) {
        return;
    }
    // Moved out and erased before the loop, so calls that come back here while a follower is
    // destroyed cannot disturb the iteration.
    const Followers followers = std::move(found->second);
    m_entityFollowers.erase(found);
    for (const auto& [key, follower] : followers) {
        if (follower) {
            follower->DestroySelf();
        }
    }
}

void EntityManager::SetFollowerSpeed(std::int64_t owner, std::int32_t key, float speed) {
    engine::Handle<ClientCreature> follower;
    if (GetFollower(owner, key, follower)) {
        follower->SetSpeed(speed);
    }
}

void EntityManager::EnableFollow(std::int64_t owner, std::int32_t key, bool follow) {
    engine::Handle<ClientCreature> follower;
    if (GetFollower(owner, key, follower)) {
        follower->EnableFollow(follow);
    }
}

void EntityManager::EnableAllFollow(std::int64_t owner, bool follow) {
    const auto found = m_entityFollowers.find(owner);
    if (found == m_entityFollowers.end()) {
        return;
    }
    // A copy: enabling checks the state at once, which moves followers and may reach a script.
    const Followers followers = found->second;
    for (const auto& [key, follower] : followers) {
        if (follower) {
            follower->EnableFollow(follow);
        }
    }
}

void EntityManager::FollowerMount(std::int64_t owner, std::int32_t key, std::int32_t mountID) {
    engine::Handle<ClientCreature> follower;
    if (!GetFollower(owner, key, follower)) {
        return;
    }
    if (mountID == 0) {
        follower->UnMount();
    } else {
        follower->Mount(mountID);
    }
}

}  // namespace GameLogic
