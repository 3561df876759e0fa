/*
 * Implements the rules that the rule book runs over its sorted candidates. A distance rule keeps
 * the nearest matching creatures and takes the rest out through Keep, which collects them in one
 * shared list; Flush then passes that list to the book. When a rule is added, it also registers
 * the creature types it needs.
 */
#include "entity/culling/entity_cull_rules.h"

#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_rule_book.h"

namespace GameLogic {

namespace {

using ConfigData::eEntityType;

// The starting capacity of the shared list, not a limit on it.
constexpr std::size_t kSharedToCulledRoom = 32;

bool IsOfType(const Creature& creature, eEntityType type) {
    return creature.EntityType() == type;
}

}  // namespace

std::unordered_set<std::int32_t> EntityMonsterCullRule::s_cullAbleMonsterType;

void EntityBlockRule::OnRuleAddTo(EntityCullRuleBook& book) const {
    if (m_condition) {
        book.mTypeFilter.insert(m_condition->EntityType());
    }
}

// Shared by the distance rules, so a Check that calls Keep must end with Flush, or its leftovers
// would reach the book with the next rule.
std::vector<engine::Handle<Creature>>& EntityCullRule::s_sharedToCulled() {
    static std::vector<engine::Handle<Creature>> list = [] {
        std::vector<engine::Handle<Creature>> made;
        made.reserve(kSharedToCulledRoom);
        return made;
    }();
    return list;
}

template <class Wants>
void EntityCullRule::Keep(CullCandidates& candidates, Wants&& wants) {
    for (std::size_t i = candidates.size(); i-- > 0;) {
        Creature* creature = candidates[i].creature.Get();
        if (!creature || !wants(*creature)) {
            continue;
        }
        // With a maximum of 2 and a squared radius of 256, creatures at 9, 100, 144 and 400 leave
        // the first two shown; 144 finds no place and 400 is outside. Exactly 256 is outside too.
        if (m_entityCount < m_entityMax && candidates[i].distanceSqr < mRadiusSqr) {
            ++m_entityCount;
            continue;
        }
        // One that is already culled is not listed again, but it still leaves the candidates, or
        // the pass would un-cull it.
        if (!creature->IsCulled()) {
            s_sharedToCulled().push_back(candidates[i].creature);
        }
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EntityCullRule::Flush(EntityCullRuleBook& book) {
    std::vector<engine::Handle<Creature>>& shared = s_sharedToCulled();
    book.ToCull(shared);
    shared.clear();
}

bool EntityMonsterCullRule::Check(EntityCullRuleBook& book) {
    m_entityCount = 0;
    if (!enabled) {
        return false;
    }
    Keep(book.mCandidate, [this](Creature& creature) {
        return IsOfType(creature, eEntityType::TYPE_MONSTER) && (!m_condition || m_condition->Eval(creature));
    });
    Flush(book);
    return false;
}

void EntityMonsterCullRule::OnRuleAddTo(EntityCullRuleBook& book) {
    book.mTypeFilter.insert(static_cast<std::int32_t>(eEntityType::TYPE_MONSTER));
}

bool EntityOtherPlayerCullRule::Check(EntityCullRuleBook& book) {
    m_entityCount = 0;
    if (!enabled) {
        return false;
    }
    // Players take the places first; their pets get what is left.
    Keep(book.mCandidate,
         [](Creature& creature) { return IsOfType(creature, eEntityType::TYPE_OTHER_PLAYER); });
    // The count carries on from the first walk: with 16 places and 10 players kept, 6 pets can
    // stay.
    Keep(book.mCandidate, [](Creature& creature) { return IsOfType(creature, eEntityType::TYPE_PET); });
    Flush(book);
    return false;
}

void EntityOtherPlayerCullRule::OnRuleAddTo(EntityCullRuleBook& book) {
    book.mTypeFilter.insert(static_cast<std::int32_t>(eEntityType::TYPE_OTHER_PLAYER));
    book.mTypeFilter.insert(static_cast<std::int32_t>(eEntityType::TYPE_PET));
}

}  // namespace GameLogic
