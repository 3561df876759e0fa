#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/lifetime/singleton.h"

namespace GameLogic {

class Creature;

/// Two look rules applied at spawn and on demand: which creatures show their effects, and which outfit
/// parts other players hide.
class OtherCullRules : public GameCore::Singleton<OtherCullRules> {
public:
    /// Both rules on one creature, without refreshing its outfit.
    void CheckRules(Creature& creature);
    /// Stores the switch and applies the effect rule to every registered creature.
    void ApplyEffectRule(bool enable);
    void SetEnableEffectRuleEntityType(std::vector<std::int32_t> types) {
        m_enableEffectRuleEntityType = std::move(types);
    }
    void SetEnableEffectRuleMonsterType(std::vector<std::int32_t> types) {
        m_enableEffectRuleMonsterType = std::move(types);
    }
    void SetDisableEffectRuleMonsterTypeID(std::vector<std::int32_t> monsterTypes) {
        m_disableEffectRuleMonsterTypeID = std::move(monsterTypes);
    }
    /// None or no parts hides nothing; then every registered creature is told.
    void ApplyOutfitRule(const std::optional<std::vector<std::int32_t>>& parts, bool refresh);

    void DOApplyEffectRule(Creature& creature) const;
    void DOApplyOutfitRule(Creature& creature, bool refresh) const;

    bool EffectRuleEnabled() const { return m_enableEffectRule; }
    const std::optional<std::vector<std::int32_t>>& InvisibleOutfit() const { return m_invisbleOutfit; }

private:
    bool m_enableEffectRule = false;
    /// The main player and its pet keep their effects.
    std::vector<std::int32_t> m_enableEffectRuleEntityType{20, 21};
    std::vector<std::int32_t> m_enableEffectRuleMonsterType;
    std::vector<std::int32_t> m_disableEffectRuleMonsterTypeID;
    std::optional<std::vector<std::int32_t>> m_invisbleOutfit;
};

}  // namespace GameLogic
