/*
 * Holds the named culling and block rules and runs them over the entities through mRuleBook.
 * FrameStep does so at intervals, ApplyCull for a single creature, and ApplyRules on demand with
 * its own limit. The setters find a rule by name and change it in place, adding it to the book
 * only when it is new, so the maps here and the book share the same rule objects. After applying
 * rules, CleanupTemp clears up in the book.
 */
#include "entity/culling/entity_cull_manager.h"

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/culling/other_cull_rules.h"
#include "entity/manager/entity_manager.h"
#include "scene/loading/map_manager.h"

namespace GameLogic {

namespace {

// A null name gives a condition that accepts every creature of the type. A name that is not found
// raises out of here, before the caller has received a condition.
std::shared_ptr<EntityAttrConditionEval> MakeCondition(std::int32_t entity_type, const std::string* name) {
    auto condition = std::make_shared<EntityAttrConditionEval>(entity_type);
    condition->SetCondition(name);
    return condition;
}

constexpr std::size_t kSettingCount = 3;

}  // namespace

REGISTER_CLASS(EntityCullManager, engine::Component);

void EntityCullManager::Describe(engine::Type<EntityCullManager>& type) {
    type.Field("mCullCheckInterval", &EntityCullManager::mCullCheckInterval)
        .Field("mCullOutInterval", &EntityCullManager::mCullOutInterval);
}

void EntityCullManager::DidWake() {
    // The base class wakes first and is torn down last, so the subscription lies within its life.
    // WillDestroy removes the same pair of object and method.
    SharedSingletonBehaviour::DidWake();
    SceneMap::MapManager::SceneSleepChanged.Add({this, &EntityCullManager::OnSceneSleepChanged});
}

void EntityCullManager::WillDestroy() {
    SceneMap::MapManager::SceneSleepChanged.Remove({this, &EntityCullManager::OnSceneSleepChanged});
    SharedSingletonBehaviour::WillDestroy();
}

// The order is limit, cull-out interval, check interval. With {20, 5} the limit becomes 20 and the
// cull-out interval 5, the check interval keeps its value, and then the call raises.
void EntityCullManager::Intialize(const std::vector<std::int32_t>& settings) {
    // Those that are there apply, in order, before a short list is refused.
    if (!settings.empty()) {
        EntityCullRuleBook::s_maxUnCullPreUpdate = settings[0];
    }
    if (settings.size() > 1) {
        mCullOutInterval = static_cast<float>(settings[1]);
    }
    if (settings.size() > 2) {
        mCullCheckInterval = static_cast<float>(settings[2]);
    }
    if (settings.size() < kSettingCount) {
        throw engine::IndexError("the culling settings need {0} numbers, not {1}", kSettingCount,
                                 settings.size());
    }
}

void EntityCullManager::ApplyCull(Creature& creature) {
    OtherCullRules& looks = OtherCullRules::Instance();
    looks.DOApplyEffectRule(creature);
    looks.DOApplyOutfitRule(creature, false);
    // The effect and outfit rules above apply even while the manager is disabled; only the rule
    // book is skipped.
    if (!Enabled()) {
        return;
    }
    mRuleBook.ApplyRules(creature);
    mRuleBook.CleanupTemp();
}

// Reports through made whether the caller still has to add the rule to the book.
template <class Rule>
std::shared_ptr<Rule> EntityCullManager::CullRuleNamed(const std::string& name, bool& made) {
    made = false;
    const auto found = m_cullRules.find(name);
    if (found == m_cullRules.end()) {
        made = true;
        auto rule = std::make_shared<Rule>();
        m_cullRules.emplace(name, rule);
        return rule;
    }
    // Both kinds of rule share one map of names, so a name first used for a monster rule raises
    // when it is used for other players.
    auto rule = std::dynamic_pointer_cast<Rule>(found->second);
    if (!rule) {
        throw engine::KeyError("the cull rule \"{0}\" is of another kind", name);
    }
    return rule;
}

void EntityCullManager::SetMonsterCullRule(const std::string& name, bool enabled, std::int32_t radius,
                                           std::int32_t maxCount, const std::string* condition) {
    bool made = false;
    const std::shared_ptr<EntityMonsterCullRule> rule = CullRuleNamed<EntityMonsterCullRule>(name, made);
    // Stored squared and converted before multiplying: a radius of 30 gives 900, and one of 50000
    // gives 2.5 billion, which a 32-bit integer could not hold.
    rule->mRadiusSqr = static_cast<float>(radius) * static_cast<float>(radius);
    rule->m_entityMax = maxCount;
    if (made) {
        mRuleBook.AddRule(std::shared_ptr<EntityCullRule>(rule));
    }
    rule->m_condition =
        MakeCondition(static_cast<std::int32_t>(ConfigData::eEntityType::TYPE_MONSTER), condition);
    rule->enabled = enabled;
}

void EntityCullManager::SetOtherPlayerCullRule(const std::string& name, bool enabled, std::int32_t radius,
                                               std::int32_t maxCount) {
    bool made = false;
    const std::shared_ptr<EntityOtherPlayerCullRule> rule =
        CullRuleNamed<EntityOtherPlayerCullRule>(name, made);
    rule->mRadiusSqr = static_cast<float>(radius) * static_cast<float>(radius);
    rule->m_entityMax = maxCount;
    if (made) {
        mRuleBook.AddRule(std::shared_ptr<EntityCullRule>(rule));
    }
    rule->enabled = enabled;
}

// The condition returned is the one the rule itself tests, so later changes through it affect the
// rule. Calling again with the same name gives the rule a new condition, and one returned earlier
// no longer has a part in it.
std::shared_ptr<EntityAttrConditionEval> EntityCullManager::SetBlockRule(const std::string& name,
                                                                         std::int32_t entity_type,
                                                                         const std::string* condition) {
    std::shared_ptr<EntityAttrConditionEval> made = MakeCondition(entity_type, condition);
    if (const auto found = m_blockRules.find(name); found != m_blockRules.end()) {
        found->second->m_condition = made;
        // The rule is already in the book, so it is introduced again with its new condition rather
        // than added twice. Its enabled flag stays as it was.
        found->second->OnRuleAddTo(mRuleBook);
        return made;
    }
    auto rule = std::make_shared<EntityBlockRule>(made);
    m_blockRules.emplace(name, rule);
    mRuleBook.AddRule(std::move(rule));
    return made;
}

// An unknown name is ignored and creates no rule.
void EntityCullManager::EnableCullRule(const std::string& name, bool enable) {
    if (const auto found = m_cullRules.find(name); found != m_cullRules.end()) {
        found->second->enabled = enable;
    }
}

void EntityCullManager::EnableBlockRule(const std::string& name, bool enable) {
    if (const auto found = m_blockRules.find(name); found != m_blockRules.end()) {
        found->second->enabled = enable;
    }
}

void EntityCullManager::SetEntityCreateCondition(std::int32_t entity_type, const std::string* condition) {
    mRuleBook.SetEntityCreateCondition(entity_type, MakeCondition(entity_type, condition));
}

void EntityCullManager::ApplyRules(std::int32_t unCullLimit) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return;
    }
    // The limit is static, shared by all users of the rule book, so it is changed only for the
    // length of this call. A missing manager returns before the change.
    const std::int32_t configured = EntityCullRuleBook::s_maxUnCullPreUpdate;
    EntityCullRuleBook::s_maxUnCullPreUpdate = unCullLimit;
    // The configured limit comes back also when a creature's cull raises.
    struct Restore {
        std::int32_t value;
        ~Restore() { EntityCullRuleBook::s_maxUnCullPreUpdate = value; }
    } restore{configured};
    mRuleBook.ApplyRules(manager->Entities(), false);
    mRuleBook.CleanupTemp();
}

void EntityCullManager::SetIsCullAllEntity(bool cull, bool withShadow) {
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        mRuleBook.ToCullAllEntity(manager->Entities(), cull, withShadow);
    }
}

void EntityCullManager::FrameStep() {
    const float dt = engine::Time::Delta();
    mCullCheckTimePass += dt;
    mCullOutTimePass += dt;
    if (mCullCheckTimePass > mCullCheckInterval) {
        mCullCheckTimePass = 0;
        // Checked only when a check is due, so cull-out waits for the first check after its own
        // interval. With a check interval of 1, a cull-out interval of 3 and frames of 0.25 s,
        // checks fall at 1.25, 2.5 and 3.75 s, and the third one culls out.
        const bool cull_out = mCullOutTimePass > mCullOutInterval;
        if (cull_out) {
            mCullOutTimePass = 0;
        }
        if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
            mRuleBook.ApplyRules(manager->Entities(), cull_out);
        }
        mRuleBook.CleanupTemp();
    }
    // Runs each frame, outside the check interval, with the frame's own time.
    mRuleBook.InitVisibleUpdate(dt);
}

}  // namespace GameLogic
