/*
 * Binds a proxy to the stored tree that a table row names, then copies the row's values into tree
 * variables. Common rows hold values without names, matched to fixed keys by position, while skill
 * rows hold a key with each value. Binding comes first and a failure there returns early, so no
 * value of the new row reaches the tree that was bound before.
 */
#include "actions/trees/behavior_action_config.h"

#include <algorithm>

#include "actions/trees/behavior_tree_proxy.h"
#include "engine/base/log.h"

namespace ActionSystem {
namespace {

template <class Item>
void WriteNumbered(BehaviorTreeProxy& proxy, const std::array<std::string, 5>& keys,
                   const std::vector<Item>& values, int id) {
    if (values.size() > keys.size()) {
        engine::LogWarning(
            "common behaviour {0} has {1} values of one kind; those after the fifth are left out", id,
            values.size());
    }
    // Seven numbers fill N1 to N5 and lose the last two; two numbers fill N1 and N2, while N3 to
    // N5 are neither written nor cleared.
    const std::size_t count = std::min(values.size(), keys.size());
    for (std::size_t i = 0; i < count; ++i) {
        proxy.SetBehaviorValue(keys[i], values[i]);
    }
}

}  // namespace

bool BehaviorActionConfig::SetupBehavior(BehaviorTreeProxy& proxy, int behaviorId) {
    const ConfigData::common_behavior_config* row = commonBehaviorConfig.Get(behaviorId);
    return row && SetupBehavior(proxy, *row);
}

bool BehaviorActionConfig::SetupBehavior(BehaviorTreeProxy& proxy,
                                         const ConfigData::common_behavior_config& row) {
    if (!proxy.SetCurrentBehavior(row.behavior)) {
        return false;
    }
    WriteNumbered(proxy, IntKeys, row.num, row.id);
    WriteNumbered(proxy, StringKeys, row.str, row.id);
    return true;
}

bool BehaviorActionConfig::SetupSkillBehavior(BehaviorTreeProxy& proxy, int /*skillId*/, int behaviorId) {
    const ConfigData::skill_behavior_config* row = skillBehaviorConfig.Get(behaviorId);
    // The null check has to stay in front, as the bind reads the row.
    if (!row || !proxy.SetCurrentBehavior(row->behavior)) {
        return false;
    }
    for (const auto& entry : row->nParam) {
        proxy.SetBehaviorValueInt(entry.key, entry.value);
    }
    for (const auto& entry : row->fParam) {
        proxy.SetBehaviorValueFloat(entry.key, entry.value);
    }
    return true;
}

}  // namespace ActionSystem
