/*
 * Decides which creatures a pass hides or shows, and applies it through SetCull. CheckRules
 * gathers the creatures of the filtered types, sorts them by distance to the main player, and lets
 * the block rules and then the distance rules move some from the candidates to the cull list; what
 * stays a candidate is meant to be visible. Both lists are shared working state that the next
 * check overwrites, so a caller reads or copies them at once. The spawn overload sends one
 * creature down the same path and just marks it. Un-culls happen directly or through a queue that
 * InitVisibleUpdate drains.
 */
#include "entity/culling/entity_cull_rule_book.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "entity/manager/entity_registry.h"

namespace GameLogic {

namespace {

/// The registered main player, or null.
Creature* MainPlayer() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const std::optional<std::int64_t> handle = manager->MainPlayerHandle();
    return handle ? manager->Entities().Find(*handle) : nullptr;
}

/// The main player's current target, or none.
engine::Handle<Creature> CurrentTargetOf(const Creature* player) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!player || !manager) {
        return {};
    }
    // A target handle of 0 means that the player has no target.
    const std::int64_t target = player->CurrentTargetHandle();
    return target != 0 ? manager->Entities().FindHandle(target) : engine::Handle<Creature>();
}

/// Hundredths of a squared distance, the order of the candidates. Far beyond any map it saturates.
int SortKey(float distanceSqr) {
    // Squared distances of 12.341 and 12.349 both give 1234; the stable sort then leaves such a
    // pair in the order of the input list.
    return engine::Truncate<int>(static_cast<double>(distanceSqr) * 100);
}

/// Into `creatures`, which keeps its room from one pass to the next: a pass over a world that stays as it
/// was allocates nothing.
const std::vector<engine::Handle<Creature>>& CreaturesOf(const EntityRegistry& entities,
                                                         std::vector<engine::Handle<Creature>>& creatures) {
    creatures.clear();
    creatures.reserve(entities.Size());
    entities.ForEach(
        [&](std::int64_t, const engine::Handle<Creature>& creature) { creatures.push_back(creature); });
    return creatures;
}

}  // namespace

// The rule must not be null. OnRuleAddTo widens mTypeFilter, and CheckRules skips creatures whose
// type is not in it. The order of adding is the order of evaluation.
void EntityCullRuleBook::AddRule(std::shared_ptr<EntityBlockRule> rule) {
    rule->OnRuleAddTo(*this);
    mBlockRule.push_back(std::move(rule));
}

void EntityCullRuleBook::AddRule(std::shared_ptr<EntityCullRule> rule) {
    rule->OnRuleAddTo(*this);
    mCullRule.push_back(std::move(rule));
}

void EntityCullRuleBook::SetQueueVisibleFilterTypes(const std::vector<std::int32_t>& types) {
    queueVisibleFilterTypes.insert(queueVisibleFilterTypes.end(), types.begin(), types.end());
}

void EntityCullRuleBook::SetEntityCreateCondition(std::int32_t entity_type,
                                                  std::shared_ptr<EntityAttrConditionEval> condition) {
    // A null condition may be stored: the spawn check tests the pointer, so it switches the test
    // off for that type.
    m_OnEntityCreateCull[entity_type] = std::move(condition);
}

void EntityCullRuleBook::ToCull(const engine::Handle<Creature>& creature) {
    // Creatures that are already culled are left out, so the list holds just those whose state has
    // to change.
    if (creature && !creature->IsCulled()) {
        mToCull.push_back(creature);
    }
}

void EntityCullRuleBook::ToCull(const std::vector<engine::Handle<Creature>>& creatures) {
    for (const engine::Handle<Creature>& creature : creatures) {
        ToCull(creature);
    }
}

void EntityCullRuleBook::CleanupTemp() {
    mCandidate.clear();
    mToCull.clear();
    mTemp.clear();
    mCreatures.clear();
}

bool EntityCullRuleBook::CheckRules(const std::vector<engine::Handle<Creature>>& creatures) {
    // Cleared before the early returns, so that a false result leaves both lists empty instead of
    // holding the previous pass.
    mCandidate.clear();
    mToCull.clear();
    const Creature* player = MainPlayer();
    if (!player) {
        return false;
    }
    for (const engine::Handle<Creature>& creature : creatures) {
        if (creature && mTypeFilter.contains(static_cast<std::int32_t>(creature->EntityType()))) {
            mCandidate.push_back({creature, creature->Distance2DSqr(*player)});
        }
    }
    // Squared distances 9, 400 and 100 become 400, 100, 9. The rules walk from the back, nearest
    // first, and an erase there shifts just the entries already visited, so the index stays valid.
    std::ranges::stable_sort(mCandidate, [](const CullCandidate& a, const CullCandidate& b) {
        return SortKey(a.distanceSqr) > SortKey(b.distanceSqr);
    });
    if (mCandidate.empty()) {
        return false;
    }
    for (const std::shared_ptr<EntityBlockRule>& rule : mBlockRule) {
        if (!rule->enabled) {
            continue;
        }
        for (std::size_t i = mCandidate.size(); i-- > 0;) {
            Creature* creature = mCandidate[i].creature.Get();
            // A rule without a condition blocks nothing. A creature taken here is gone from the
            // candidates, so it uses up no place in the distance rules that follow.
            if (creature && rule->m_condition && rule->m_condition->Eval(*creature)) {
                // Listed before the erase, which would put another candidate, or none, at this
                // index.
                ToCull(mCandidate[i].creature);
                mCandidate.erase(mCandidate.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (mCandidate.empty()) {
            // Still true: the candidates are used up, but the cull list may have to be applied.
            return true;
        }
    }
    for (const std::shared_ptr<EntityCullRule>& rule : mCullRule) {
        if (rule->Check(*this) || mCandidate.empty()) {
            break;
        }
    }
    return true;
}

bool EntityCullRuleBook::WantsQueue(const Creature& creature) const {
    return isQueueInitVisible &&
           std::ranges::find(queueVisibleFilterTypes, static_cast<std::int32_t>(creature.EntityType())) !=
               queueVisibleFilterTypes.end();
}

void EntityCullRuleBook::ApplyRules(const EntityRegistry& entities, bool cullOut) {
    // Read once, so a script reached through SetCull cannot change the limit in the middle of a
    // pass.
    const std::int32_t limit = s_maxUnCullPreUpdate;
    if (!CheckRules(CreaturesOf(entities, mCreatures))) {
        return;
    }
    const engine::Handle<Creature> target = CurrentTargetOf(MainPlayer());
    if (cullOut) {
        // A copy, because SetCull can reach a script that starts another pass, and that pass would
        // clear mToCull during the walk.
        const std::vector<engine::Handle<Creature>> to_cull = mToCull;
        for (const engine::Handle<Creature>& creature : to_cull) {
            // The current target stays visible even when a rule chose it.
            if (creature && !(target && creature == target)) {
                creature->SetCull(true, true, false);
            }
        }
    }
    // Copied for the same reason as the cull list. Creatures that are already visible are passed
    // over below without counting towards the limit.
    const CullCandidates remaining = mCandidate;
    std::int32_t count = 0;
    for (std::size_t i = remaining.size(); i-- > 0;) {
        const engine::Handle<Creature>& creature = remaining[i].creature;
        if (!creature || !creature->IsCulled()) {
            continue;
        }
        if (WantsQueue(*creature)) {
            // The queue stores the numeric handle and looks it up when its turn comes, so a
            // creature that has left the registry by then is simply skipped.
            initVisibleQueue.push_back(creature->Handle());
        } else {
            creature->SetCull(false, true, false);
        }
        // The limit counts the creatures before this one, so a pass handles up to the limit plus 2.
        if (count++ > limit) {
            // With a limit of 16 the test first holds when the count was 17, on the 18th creature,
            // which has been handled by then.
            break;
        }
    }
    // The target is shown directly, outside both the limit and the queue.
    if (target && target->IsCulled()) {
        target->SetCull(false, true, false);
    }
}

// The checks run from the broadest to the narrowest: the block on everything, the condition for
// the type, then the rules. The first that applies marks the creature and ends the method.
void EntityCullRuleBook::ApplyRules(Creature& creature) {
    if (blockAllEntities) {
        creature.SetIsCulled(true);
        return;
    }
    const auto condition = m_OnEntityCreateCull.find(static_cast<std::int32_t>(creature.EntityType()));
    if (condition != m_OnEntityCreateCull.end() && condition->second && condition->second->Eval(creature)) {
        creature.SetIsCulled(true);
        return;
    }
    // The creature is alone in the list, so it competes with no other for a place. Under a monster
    // rule with radius 16 and count 16, a monster at distance 10 (100 < 256) starts visible even
    // if 16 others are nearer; a later cull-out pass settles that. With a count of 0 it starts
    // culled.
    mTemp.assign(1, &creature);
    const engine::Handle<Creature> held = &creature;
    if (CheckRules(mTemp) && std::ranges::find(mToCull, held) != mToCull.end()) {
        creature.SetIsCulled(true);
    }
}

void EntityCullRuleBook::ToCullAllEntity(const EntityRegistry& entities, bool cull, bool withShadow) {
    // A list of its own: culling reaches scripts, which may start another pass.
    std::vector<engine::Handle<Creature>> creatures;
    for (const engine::Handle<Creature>& creature : CreaturesOf(entities, creatures)) {
        if (!creature) {
            continue;
        }
        creature->SetCull(cull, true, true);
        // Tested again because the script reached by SetCull may have removed the creature.
        if (withShadow && creature) {
            creature->SetShadowVisible(!cull);
        }
    }
    blockAllEntities = cull;
    if (!cull) {
        // Without cull-out this pass hides nothing; creatures that the rules reject stay visible
        // until a pass with cull-out.
        ApplyRules(entities, false);
        CleanupTemp();
    }
}

void EntityCullRuleBook::InitVisibleUpdate(float dt) {
    if (initVisibleQueue.empty()) {
        return;
    }
    // Time is counted just while something waits. With an interval of 0.3 and steps of 0.125 the
    // third call (0.375) releases a creature, and the surplus is dropped, not carried over.
    minitVisibleInterval += dt;
    if (minitVisibleInterval < initVisibleInterval) {
        return;
    }
    minitVisibleInterval = 0;
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    // Handles that no longer resolve are discarded in the same call and cost no interval. Without
    // a manager nothing resolves, so the queue is emptied.
    while (!initVisibleQueue.empty()) {
        const std::int64_t handle = initVisibleQueue.front();
        initVisibleQueue.pop_front();
        const engine::Handle<Creature> creature = manager ? manager->Entities().FindHandle(handle) : nullptr;
        if (creature) {
            creature->SetCull(false, true, false);
            return;
        }
    }
}

}  // namespace GameLogic
