/*
 * Looks up a behaviour row, makes its tree the manager's root action, and writes the row's
 * parameters into the runner that this returns. Skill rows name their variables, while common rows
 * fill two fixed ranges of keys by position. Loading the config tables reaches InitConfig through
 * a hook that is set during static initialization.
 */
#include "actions/setup/action_system_config.h"

#include "actions/runtime/action_define.h"
#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_runner.h"
#include "config/models/game_config_loader.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace ActionSystem {
namespace {

/// A parameter whose name is no variable is logged and left out; the row's others are written.
template <class Entry>
void WriteNamed(ActionRunner& runner, const std::vector<Entry>& entries, int behaviorid) {
    for (const Entry& entry : entries) {
        std::int32_t key = 0;
        try {
            key = ActionDefine::GetSharedVariablesIndex(entry.key);
        } catch (const engine::KeyError&) {
            engine::LogError("skill behaviour {0} names the variable \"{1}\", which does not exist",
                             behaviorid, entry.key);
            // Without this, the value would be written to key 0, which is a real variable.
            continue;
        }
        runner.SetSharedVariable(key, entry.value);
    }
}

template <class Value>
void WriteNumbered(ActionRunner& runner, const std::vector<Value>& values, std::int32_t first_key, int id) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Numbers take keys 64 to 72 and texts 74 to 82; a tenth number would land on 73, and an
        // eleventh on the first text.
        if (i == ActionSystemConfig::kMaxRowParameters) {
            engine::LogError(
                "common behaviour {0} has {1} parameters of one kind; those after the ninth are left out", id,
                values.size());
            return;
        }
        runner.SetSharedVariable(first_key + static_cast<std::int32_t>(i), values[i]);
    }
}

[[maybe_unused]] const bool kInstalled = [] {
    ConfigData::GameConfigLoader::UpperSteps().load_behavior_tables = [] {
        ActionSystemConfig::Instance().InitConfig();
    };
    return true;
}();

}  // namespace

bool ActionSystemConfig::SetupSkill(ActionManager& proxy, int /*skillID*/, int behaviorid) {
    const ConfigData::skill_behavior_config* row = skillBehaviorConfig.Get(behaviorid);
    // Tested before SetRootAction, so that a missing row leaves the manager's present tree in
    // place.
    if (!row) {
        return false;
    }
    // The root comes first: the parameters belong to the runner that it returns.
    const engine::Shared<ActionRunner> runner = proxy.SetRootAction(row->behavior);
    WriteNamed(*runner, row->nParam, behaviorid);
    WriteNamed(*runner, row->fParam, behaviorid);
    return true;
}

bool ActionSystemConfig::SetupCommon(ActionManager& proxy, int behaviorid) {
    const ConfigData::common_behavior_config* row = commonBehaviorConfig.Get(behaviorid);
    // A missing row ends here with false; the overload below returns true whenever it returns.
    return row && SetupCommon(proxy, *row);
}

bool ActionSystemConfig::SetupCommon(ActionManager& proxy, const ConfigData::common_behavior_config& config) {
    const engine::Shared<ActionRunner> runner = proxy.SetRootAction(config.behavior);
    WriteNumbered(*runner, config.num, kFirstNumberKey, config.id);
    WriteNumbered(*runner, config.str, kFirstTextKey, config.id);
    return true;
}

void ActionSystemConfig::InitConfig() {
    // The row itself is not wanted: the lookup is what makes the table load.
    commonBehaviorConfig.Get(0);
    skillBehaviorConfig.Get(0);
}

}  // namespace ActionSystem
