#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "entity/culling/entity_cull_rule_book.h"

namespace GameLogic {

class Creature;

/// Hides the entities that the player need not see, by named rules that the scripts set up: it checks the
/// rules every second, culls out every third, un-culls at every check, and decides at spawn whether a new
/// creature starts culled. It sits on the entity root. While it is disabled new creatures skip the rules,
/// and no pass or queued un-cull runs.
class EntityCullManager : public GameCore::SharedSingletonBehaviour<EntityCullManager> {
public:
    static void Describe(engine::Type<EntityCullManager>& type);

    /// True while the scene sleeps: skill packets are then ignored, and teleports are immediate.
    static bool IgnoreSkillNetPacket() { return mIgnoreSkillNetPacket; }
    static void SetIgnoreSkillNetPacket(bool value) { mIgnoreSkillNetPacket = value; }

    /// The look rules, then the rule book unless the manager is disabled.
    void ApplyCull(Creature& creature);

    /// Radius in metres; a count of 0 culls every monster of the rule at the next cull-out.
    void SetMonsterCullRule(const std::string& name, bool enabled, std::int32_t radius, std::int32_t maxCount,
                            const std::string* condition);
    void SetOtherPlayerCullRule(const std::string& name, bool enabled, std::int32_t radius,
                                std::int32_t maxCount);
    std::shared_ptr<EntityAttrConditionEval> SetBlockRule(const std::string& name, std::int32_t entity_type,
                                                          const std::string* condition);
    /// A name without a rule is ignored.
    void EnableCullRule(const std::string& name, bool enable);
    void EnableBlockRule(const std::string& name, bool enable);
    void SetOtherPlayerBlockRule(const std::string& /*name*/, bool /*enabled*/) {}

    /// One pass now, without cull-out, un-culling up to `unCullLimit` + 2.
    void ApplyRules(std::int32_t unCullLimit);
    void SetIsCullAllEntity(bool cull, bool withShadow);
    void EnabledCull(bool enabled) { SetEnabled(enabled); }
    void SetEntityCreateCondition(std::int32_t entity_type, const std::string* condition);
    void SetIsQueueCullVisible(bool value) { mRuleBook.SetIsQueueInitVisible(value); }
    void SetCullVisibleInterval(float seconds) { mRuleBook.SetInitVisibleInterval(seconds); }
    void SetQueueVisibleFilterTypes(const std::vector<std::int32_t>& types) {
        mRuleBook.SetQueueVisibleFilterTypes(types);
    }
    /// The un-cull limit, then the cull-out and check intervals in seconds. Fewer than three numbers are
    /// applied as far as they go, and then refused.
    void Intialize(const std::vector<std::int32_t>& settings);

    EntityCullRuleBook& RuleBook() { return mRuleBook; }
    float CullCheckInterval() const { return mCullCheckInterval; }
    float CullOutInterval() const { return mCullOutInterval; }

protected:
    void DidWake() override;
    void WillDestroy() override;
    void FrameStep() override;

private:
    void OnSceneSleepChanged(bool sleeping) { mIgnoreSkillNetPacket = sleeping; }
    /// Raises for a name that belongs to a rule of another kind.
    template <class Rule>
    std::shared_ptr<Rule> CullRuleNamed(const std::string& name, bool& made);

    static inline bool mIgnoreSkillNetPacket = false;

    EntityCullRuleBook mRuleBook;
    std::unordered_map<std::string, std::shared_ptr<EntityCullRule>> m_cullRules;
    std::unordered_map<std::string, std::shared_ptr<EntityBlockRule>> m_blockRules;
    float mCullCheckTimePass = 0;
    float mCullCheckInterval = 1;
    float mCullOutTimePass = 0;
    float mCullOutInterval = 3;
};

}  // namespace GameLogic
