/*
 * Keeps the player's current and preferred targets, searches for new ones and decides who counts
 * as enemy or friend. A search shapes the player's collider as a circle or a rectangle, collects
 * hits into a member list and picks from it; the Detect methods share mTempTargets and PickHit,
 * while TargetNextEnemy and AwareEnemyInRange use mTargets. The entity range checks walk the
 * registry instead and change no target. Camp values feed both ways of searching, as masks for the
 * collider and as 2D flags on the creatures.
 */
#include <algorithm>

#include <glm/geometric.hpp>

#include "config/rows/creature_rows.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/input/player_input.h"
#include "control/player/player_avatar_control.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {

namespace {

using ConfigData::EntityDefines;

/// The region attribute of a safe area: nobody may be attacked there.
constexpr int aaSaft = 1;
// The order decides the result: a search that is not random takes the first hit.
constexpr std::int32_t kSortCurrentFirst = ActorEasyCollider2D::kSortByDistance;

// Anything that is not a creature fails the cast and answers false, so the ordinary camp rules
// apply to it.
bool IsOtherPlayerInSafeArea(const SceneObject& other) {
    const auto* creature = dynamic_cast<const Creature*>(&other);
    return creature && creature->EntityType() == ConfigData::eEntityType::TYPE_OTHER_PLAYER &&
           creature->IsAreaType(aaSaft);
}

/// The collider's mask is the signed word it stores; the camp bits stay as they are.
std::int32_t Mask(std::uint32_t camps) {
    return static_cast<std::int32_t>(camps);
}

}  // namespace

// The preferred and the current target.

Creature* PlayerAvatar::GetPreferredTarget() {
    if (!_mPreferredTarget.IsVaild()) {
        return nullptr;
    }
    const engine::Handle<Creature> preferred = _mPreferredTarget.Object();
    // The distance is measured in three dimensions and the limit itself still counts. A failed
    // test clears the stored target below, so merely asking for the preferred target can forget
    // it.
    if (preferred && !preferred->IsDead() && preferred->IsSelectable() &&
        glm::distance(preferred->GetPosition3D(), GetPosition3D()) <= AutoDeselectEnemyRange) {
        return preferred.Get();
    }
    _mPreferredTarget = CreaturePtr::emptyptr;
    return nullptr;
}

void PlayerAvatar::SetPreferredTarget(const Creature* creature) {
    _mPreferredTarget = creature ? creature->ThisWeakPtr() : CreaturePtr::emptyptr;
}

void PlayerAvatar::SetCurrentTargetPtr(const CreaturePtr& value, bool postMessage) {
    // Setting the same target again does nothing at all: no message goes to the scripts, even with
    // `postMessage`.
    if (value == CurrentTargetPtr()) {
        return;
    }
    const engine::Handle<Creature> next = value.Object();
    // An unselectable creature is refused and the old target stays; an empty target passes, since
    // that is how the target is cleared.
    if (next && !next->IsSelectable()) {
        return;
    }
    // Copied before the base class replaces it, because the selection effect needs both the old
    // and the new target.
    const CreaturePtr old = CurrentTargetPtr();
    Avatar::SetCurrentTargetPtr(value, postMessage);
    // The last attacked creature is forgotten once the target is none, or another one.
    if (!next || (LastAttackedTargetHandle > 0 && LastAttackedTargetHandle != next->Handle())) {
        LastAttackedTargetHandle = 0;
    }
    GameState::PlayerAvatarControl::SwapSelectionEffect(old, CurrentTargetPtr());
    if (postMessage) {
        const Creature* current = CurrentTarget();
        Framework::PlayerInput::OnSelectTarget(current ? current->Handle() : 0);
    }
}

void PlayerAvatar::ClearTargetAll() {
    SetCurrentTarget(engine::Handle<Creature>(), true);
    SetPreferredTarget(nullptr);
}

void PlayerAvatar::SetTargetAll(std::int64_t handle, bool postMessage) {
    SetCurrentTarget(handle, postMessage);
    // The preferred target is taken from what is current afterwards, not from `handle`. When
    // nothing is current, the preferred target is left as it was.
    if (const Creature* current = CurrentTarget()) {
        SetPreferredTarget(current);
    }
}

// Searches.

Creature* PlayerAvatar::PickHit(bool random, bool settarget, const EntityFilter& filter) {
    // A search without hits clears the current target even when `settarget` is false, so a caller
    // that only wants to look still loses it.
    if (mTempTargets.empty()) {
        SetCurrentTarget(engine::Handle<Creature>(), true);
        return nullptr;
    }
    // The index stays inside the list because Range leaves out its upper bound: three hits give 0,
    // 1 or 2.
    const std::size_t index =
        random ? static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mTempTargets.size())))
               : 0;
    const engine::Handle<Creature> pick = mTempTargets[index].entity;
    engine::Handle<Creature> result = pick;
    // The filter changes the returned creature only, and when it accepts none the pick is
    // returned. With hits A and B, of which only B is accepted, the result is B while `settarget`
    // makes A the current target.
    if (filter) {
        // A copy: the filter must not see the list change under it.
        const std::vector<CollideInfo> hits = mTempTargets;
        const auto accepted =
            std::ranges::find_if(hits, [&](const CollideInfo& hit) { return filter(hit.entity.Get()); });
        if (accepted != hits.end()) {
            result = accepted->entity;
        }
    }
    if (settarget && pick) {
        SetCurrentTarget(pick, true);
    }
    return result.Get();
}

Creature* PlayerAvatar::DetectSceneObjectInRange(std::uint32_t typo, bool random, bool settarget,
                                                 const EntityFilter& filter) {
    // Emptied before the collider is looked up, so that without a collider PickHit sees no hits
    // rather than those of the last search.
    mTempTargets.clear();
    if (const engine::Handle<ActorEasyCollider2D> collider = EasyCollider()) {
        collider->SetCircleCollider(GetPosition3D(), AutoSelectEnemyRange);
        collider->DoCollide(ColliderType::eCircle, Mask(typo), kSortCurrentFirst, mTempTargets, true, true,
                            0);
    }
    return PickHit(random, settarget, filter);
}

std::int64_t PlayerAvatar::DetectEntityInRange(std::uint32_t typo, bool random, bool settarget,
                                               const EntityFilter& filter) {
    const Creature* found = DetectSceneObjectInRange(typo, random, settarget, filter);
    return found ? found->Handle() : 0;
}

Creature* PlayerAvatar::DetectSceneObjectInRect(std::uint32_t typo, float width, float height, bool random,
                                                bool settarget) {
    // Each side is replaced by itself: with a range of 12, a width of 0 and a height of 4 search
    // 12 by 4.
    width = width == 0 ? AutoSelectEnemyRange : width;
    height = height == 0 ? AutoSelectEnemyRange : height;
    mTempTargets.clear();
    if (const engine::Handle<ActorEasyCollider2D> collider = EasyCollider()) {
        collider->SetRectangleForward(GetPosition3D(), width, height);
        collider->DoCollide(ColliderType::eRect, Mask(typo), kSortCurrentFirst, mTempTargets, true, true, 0);
    }
    return PickHit(random, settarget, nullptr);
}

// False for null, for a creature that is no monster and for a monster without a type row, so it
// can be handed any hit.
bool PlayerAvatar::MonsterBossFilter(const Creature* creature) {
    const auto* monster = dynamic_cast<const Monster*>(creature);
    return monster && monster->typeconfig() &&
           monster->typeconfig()->type >= EntityDefines::Values().MONSTER_TYPE_BOSS;
}

std::int64_t PlayerAvatar::SelectRandomTarget(bool random, std::uint32_t typo) {
    // Each of these means that a target is in use or about to be. GetPreferredTarget comes last
    // and drops a stale preferred target, which then no longer blocks the search.
    const Command* main = RunningMainCommand();
    if ((main && !main->IsReadyForNextCommand()) || (mAIState && mAIState->HasAIRunning()) ||
        IsNetworkStateBattle() || GetPreferredTarget()) {
        return 0;
    }
    // For 0 the default camps are searched and a boss is preferred; if no boss is hit, PickHit
    // still returns its ordinary pick.
    if (typo == 0) {
        return DetectEntityInRange(CheckEntityInRangeTypo, random, true, &PlayerAvatar::MonsterBossFilter);
    }
    return DetectEntityInRange(typo, random, true, nullptr);
}

std::int64_t PlayerAvatar::ChangeTargetRandomly(bool random, float width, float height, std::uint32_t typo) {
    const EntityFilter filter = typo == 0 ? EntityFilter(&PlayerAvatar::MonsterBossFilter) : nullptr;
    const std::uint32_t mask = typo == 0 ? CheckEntityInRangeTypo : typo;
    // Kept out of the search while it runs, so that another creature is found.
    const engine::Handle<Creature> preferred = GetPreferredTarget();
    const bool was_selectable = preferred && preferred->IsSelectable();
    if (preferred) {
        preferred->SetIsSelectable(false);
    }
    // The rectangle takes no filter, so bosses are preferred only in the circle search that
    // follows an empty rectangle. Neither search sets the target, but an empty one clears the
    // current target through PickHit.
    Creature* found = DetectSceneObjectInRect(mask, width, height, random, false);
    if (!found) {
        found = DetectSceneObjectInRange(mask, random, false, filter);
    }
    const engine::Handle<Creature> chosen = found;
    // Restored before the first return, or a failed search would leave the preferred target
    // unselectable for good.
    if (preferred) {
        preferred->SetIsSelectable(was_selectable);
    }
    if (!chosen) {
        return 0;
    }
    SetCurrentTarget(chosen, true);
    SetPreferredTarget(chosen.Get());
    return chosen ? chosen->Handle() : 0;
}

bool PlayerAvatar::TargetNextEnemy(int targetMaxCount, int sortType) {
    // A mask of 0 means that the player's camp has no enemy camps, so there is nothing to look
    // for. Unlike PickHit, the failing paths here leave the current target alone.
    const std::uint32_t mask = EntityDefines::GetEntityEnemyCamp(CampValue());
    const engine::Handle<ActorEasyCollider2D> collider = EasyCollider();
    if (mask == 0 || !collider) {
        return false;
    }
    mTargets.clear();
    collider->SetCircleCollider(GetPosition3D(), AverageAwareRange);
    collider->DoCollide(ColliderType::eCircle, Mask(mask), sortType, mTargets, true, true, targetMaxCount);
    if (mTargets.empty()) {
        return false;
    }
    // The first hit is taken when the current target is not among them. Otherwise the choice moves
    // on by one and wraps: of three hits, index 2 leads to (2 + 1) % 3 = 0. A single hit leads
    // back to itself.
    std::size_t choice = 0;
    if (const Creature* current = CurrentTarget(); current && current->Handle() != 0) {
        const auto found = std::ranges::find_if(
            mTargets, [&](const CollideInfo& hit) { return hit.entity.Get() == current; });
        if (found != mTargets.end()) {
            choice = (static_cast<std::size_t>(found - mTargets.begin()) + 1) % mTargets.size();
        }
    }
    const engine::Handle<Creature> chosen = mTargets[choice].entity;
    SetCurrentTarget(chosen, true);
    SetPreferredTarget(chosen.Get());
    mAILockMode = eAILockMode::LOCK;
    return true;
}

bool PlayerAvatar::AwareEnemyInRange() {
    const std::uint32_t mask = EntityDefines::GetEntityEnemyCamp(CampValue());
    const engine::Handle<ActorEasyCollider2D> collider = EasyCollider();
    if (mask == 0 || !collider) {
        return false;
    }
    mTargets.clear();
    collider->SetCircleCollider(GetPosition3D(), AverageAwareRange);
    collider->DoCollide(ColliderType::eCircle, Mask(mask), kSortCurrentFirst, mTargets, true, true, 0);
    // Walked as a copy, since setting a target runs other code that may search again and refill
    // mTargets.
    const std::vector<CollideInfo> hits = mTargets;
    for (const CollideInfo& hit : hits) {
        if (hit.entity && IsAttackable(*hit.entity)) {
            // Only the current target changes; the preferred target and the lock mode stay, unlike
            // in TargetNextEnemy.
            SetCurrentTarget(hit.entity, true);
            return true;
        }
    }
    return false;
}

std::int32_t PlayerAvatar::FirstEntityInRange(std::int32_t collider2DFlag, float radius, bool checkSelectable,
                                              const std::vector<std::int32_t>* entityIds) {
    const engine::Handle<EntityManager> world = EntityManager::Instance();
    if (!world) {
        return 0;
    }
    // With an awareness range of 10, a radius of 0 searches 10 metres and a radius of -2 searches
    // 8.
    if (radius <= 0) {
        radius = AverageAwareRange + radius;
    }
    const auto flag = static_cast<std::uint32_t>(collider2DFlag);
    std::int32_t result = 0;
    // The walk visits every entity, so once a result is found the first test skips the rest. The
    // player itself and the dead never count.
    world->Entities().ForEach([&](std::int64_t /*handle*/, const engine::Handle<Creature>& creature) {
        if (result != 0 || !creature || creature.Get() == this || (creature->Collider2DFlag() & flag) == 0 ||
            creature->IsDead() || (checkSelectable && !creature->IsSelectable())) {
            return;
        }
        // A null list lets every id through, whereas an empty list lets none through.
        if (entityIds && std::ranges::find(*entityIds, creature->EntityID()) == entityIds->end()) {
            return;
        }
        if (Distance2D(*creature) < radius) {
            result = creature->EntityID();
        }
    });
    return result;
}

std::int32_t PlayerAvatar::HasEnemyInRange(std::int32_t collider2DFlag, float radius, bool checkSelectable) {
    return FirstEntityInRange(collider2DFlag, radius, checkSelectable, nullptr);
}

std::int32_t PlayerAvatar::HasSpecifiedEntityInRange(std::int32_t collider2DFlag,
                                                     const std::vector<std::int32_t>& entityIds, float radius,
                                                     bool checkSelectable) {
    return FirstEntityInRange(collider2DFlag, radius, checkSelectable, &entityIds);
}

// Camps.

void PlayerAvatar::SetCampValue(std::uint32_t value) {
    _mCampValue = value;
    // The bit of the entity type joins the camp bits, so that a 2D flag search can match a
    // creature by camp or by type. Writing _mCampValue alone would leave these flags on the old
    // camp.
    SetCollider2DFlag(value | static_cast<std::uint32_t>(engine::Bit(static_cast<int>(EntityType()))));
}

// The safe area is tested first and overrides the camps. IsFriendly applies the same test with the
// opposite answer, so the two must change together.
bool PlayerAvatar::IsEnemy(const SceneObject& other) const {
    return !IsOtherPlayerInSafeArea(other) && Avatar::IsEnemy(other);
}

bool PlayerAvatar::IsFriendly(const SceneObject& other) const {
    return IsOtherPlayerInSafeArea(other) || Avatar::IsFriendly(other);
}

void PlayerAvatar::InitMonsterCamp() {
    const engine::Handle<EntityManager> world = EntityManager::Instance();
    if (!world) {
        return;
    }
    // Reaches only monsters registered at this moment.
    world->Entities().ForEach([](std::int64_t /*handle*/, const engine::Handle<Creature>& creature) {
        const engine::Handle<Monster> monster = creature.As<Monster>();
        if (!monster) {
            return;
        }
        const ConfigData::eEntityType type = monster->EntityType();
        const bool kind = type == ConfigData::eEntityType::TYPE_MONSTER ||
                          type == ConfigData::eEntityType::TYPE_HUMAN_MONSTER;
        // Other entity types that share the Monster class keep the camp they have.
        if (kind) {
            monster->SetCampValue(monster->StandPointCamp());
        }
    });
}

}  // namespace GameLogic
