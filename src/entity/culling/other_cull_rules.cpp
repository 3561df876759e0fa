/*
 * Sets the effect switch and the hidden outfit parts of creatures from the stored rule settings.
 * The Apply methods store a setting and then walk the registry, while CheckRules gives a single
 * creature the same treatment.
 */
#include "entity/culling/other_cull_rules.h"

#include <algorithm>

#include "config/models/monster_model.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::ranges::find(list, value) != list.end();
}

/// Every registered creature, walked as the registry stood.
template <class Visit>
void ForEachRegistered(Visit&& visit) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return;
    }
    manager->Entities().ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        if (creature) {
            visit(*creature);
        }
    });
}

}  // namespace

void OtherCullRules::CheckRules(Creature& creature) {
    DOApplyEffectRule(creature);
    DOApplyOutfitRule(creature, false);
}

void OtherCullRules::DOApplyEffectRule(Creature& creature) const {
    const auto type = static_cast<std::int32_t>(creature.EntityType());
    // With the rule off, or for a type in this list, effects stay on and the lists below are not
    // consulted.
    if (!m_enableEffectRule || Contains(m_enableEffectRuleEntityType, type)) {
        creature.disableEffect = false;
        return;
    }
    // While the rule is on, a type found in neither list loses its effects; with the default lists
    // that is any type but 20 and 21.
    if (!Contains(m_enableEffectRuleMonsterType, type)) {
        creature.disableEffect = true;
        return;
    }
    if (m_disableEffectRuleMonsterTypeID.empty()) {
        creature.disableEffect = false;
        return;
    }
    const ConfigData::monsterconfig* row =
        creature.EntityAttr() ? ConfigData::MonsterModel::Instance().GetMonster(creature.EntityID())
                              : nullptr;
    // Creatures that get this far lose their effects if their monster type is listed, and also if
    // they have no attributes or no config row.
    creature.disableEffect = !row || Contains(m_disableEffectRuleMonsterTypeID, row->monsterType);
}

void OtherCullRules::DOApplyOutfitRule(Creature& creature, bool refresh) const {
    if (creature.EntityType() != ConfigData::eEntityType::TYPE_OTHER_PLAYER) {
        return;
    }
    std::optional<std::vector<int>> parts;
    if (m_invisbleOutfit) {
        parts.emplace(m_invisbleOutfit->begin(), m_invisbleOutfit->end());
    }
    // An empty optional tells the creature that no part is hidden, which also undoes an earlier
    // setting.
    creature.SetOutfitInVisible(std::move(parts), refresh);
}

void OtherCullRules::ApplyEffectRule(bool enable) {
    // Stored before the walk, which reads it. The list setters just store, so a changed list
    // reaches existing creatures when this runs again.
    m_enableEffectRule = enable;
    ForEachRegistered([this](Creature& creature) { DOApplyEffectRule(creature); });
}

void OtherCullRules::ApplyOutfitRule(const std::optional<std::vector<std::int32_t>>& parts, bool refresh) {
    // An empty list is stored as no value, so that hiding nothing has a single form: {} becomes
    // nullopt, {3} is kept.
    m_invisbleOutfit = parts && !parts->empty() ? parts : std::nullopt;
    ForEachRegistered([this, refresh](Creature& creature) { DOApplyOutfitRule(creature, refresh); });
}

}  // namespace GameLogic
