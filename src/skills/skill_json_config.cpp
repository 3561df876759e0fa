/*
 * Reads the damage display rules from a JSON text asset when the component wakes, and afterwards
 * answers which rule fits a number. The text becomes a table from an index to a list of rules in
 * the order written. A lookup takes the list of its index and returns the first rule whose
 * operation holds for the input. If the text cannot be read, the table stays empty and lookups
 * find nothing.
 */
#include "skills/skill_json_config.h"

#include <charconv>

#include "engine/assets/json.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

using engine::Authored;
using Operation = skillJsonConfig::NumberStringOperation;
using OpCode = skillJsonConfig::OpCode;

// Names must match exactly, including case. An operation written as a number does not go through
// this table.
constexpr std::pair<std::string_view, OpCode> kOpCodeNames[] = {
    {"band", OpCode::band}, {"nband", OpCode::nband}, {"eq", OpCode::eq},  {"neq", OpCode::neq},
    {"gt", OpCode::gt},     {"ls", OpCode::ls},       {"any", OpCode::any}};

/// 0 for a member that is missing or no number.
std::int32_t IntOf(const Authored& entry, const char* name) {
    const auto found = entry.Find(name);
    return found && found->IsNumber() ? engine::Truncate<std::int32_t>(found->AsNumber()) : 0;
}

OpCode OpCodeOf(const Authored& entry) {
    const auto found = entry.Find("opCode");
    // A missing operation counts as band. If numVal is missing too it is 0, and since no bit is
    // then shared, such a rule never holds.
    if (!found) {
        return OpCode::band;
    }
    if (found->IsText()) {
        const std::string& name = found->AsText();
        for (const auto& [known, code] : kOpCodeNames) {
            if (known == name) {
                return code;
            }
        }
        found->Fail(engine::Format("no damage display operation {0}", name));
    }
    return static_cast<OpCode>(engine::AsInt(*found));
}

std::int32_t IndexOf(const std::string& name) {
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // The whole key must be a number that fits 32 bits: "12" gives 12, while "12a", "+5" and the
    // empty string are refused.
    if (error != std::errc() || end != name.data() + name.size()) {
        throw engine::FormatError("{0} is no damage display index", name);
    }
    return index;
}

std::unordered_map<std::int32_t, std::vector<Operation>> Parse(std::string_view text, std::string location) {
    const engine::JsonDocument document(text, std::move(location));
    const Authored root = document.Root();
    if (!root.IsRecord()) {
        root.Fail("the damage display rules are no object");
    }
    std::unordered_map<std::int32_t, std::vector<Operation>> rules;
    for (const std::string& name : root.Keys()) {
        // Keys that read as the same number, such as "7" and "07", add to one list. A key with no
        // entries leaves an empty list, for which a lookup finds no rule.
        std::vector<Operation>& list = rules[IndexOf(name)];
        for (const Authored& entry : root[name].Items()) {
            Operation& rule = list.emplace_back();
            rule.numVal = IntOf(entry, "numVal");
            rule.opCode = OpCodeOf(entry);
            rule.retNumber = IntOf(entry, "retNumber");
            if (const auto prefix = entry.Find("retString"); prefix && prefix->IsText()) {
                rule.retString = prefix->AsText();
            }
        }
    }
    return rules;
}

}  // namespace

REGISTER_CLASS(skillJsonConfig, engine::Component);

void skillJsonConfig::Describe(engine::Type<skillJsonConfig>& type) {
    type.Field("SkillDamageConfigDataAsset", &skillJsonConfig::SkillDamageConfigDataAsset);
}

bool skillJsonConfig::NumberOperation::Eval(std::int32_t input) const {
    // band holds as soon as one bit is shared, not only when all are: numVal 6 with input 4 holds,
    // with input 1 it does not; nband is the reverse.
    switch (opCode) {
        case OpCode::band:
            return (input & numVal) != 0;
        case OpCode::nband:
            return (input & numVal) == 0;
        case OpCode::eq:
            return numVal == input;
        case OpCode::neq:
            return numVal != input;
        case OpCode::gt:
            // The rule's number stands on the left here and in ls: gt with numVal 100 holds for
            // 99, but not for 100 or 101.
            return numVal > input;
        case OpCode::ls:
            return numVal < input;
        case OpCode::any:
            return true;
    }
    // Reached when a numeric operation in the text matches none of the known codes; such a rule
    // never holds.
    return false;
}

// Order decides: an any rule hides every rule after it. The result points into the table, so it is
// valid only as long as the table is not changed; null means no list or no fitting rule.
const skillJsonConfig::NumberStringOperation* skillJsonConfig::GetSkillDamagePrefab(
    std::int32_t index, std::int32_t input) const {
    const auto rules = SkillDamageConfig.find(index);
    if (rules == SkillDamageConfig.end()) {
        return nullptr;
    }
    for (const NumberStringOperation& rule : rules->second) {
        if (rule.Eval(input)) {
            return &rule;
        }
    }
    return nullptr;
}

void skillJsonConfig::DidWake() {
    SharedSingletonBehaviour::DidWake();
    if (!SkillDamageConfigDataAsset) {
        return;
    }
    // The member gives up its hold, so the asset is kept only until this method ends, and a
    // further wake would return early with the table intact.
    const engine::Shared<engine::TextAsset> asset = std::move(SkillDamageConfigDataAsset);
    SkillDamageConfigDataAsset = nullptr;
    try {
        SkillDamageConfig = Parse(asset->Text(), "SkillDamageConfigDataAsset");
    } catch (const std::exception& error) {
        // No rule then holds, and no damage number shows.
        SkillDamageConfig.clear();
        engine::LogError("the damage display rules do not read: {0}", error.what());
    }
}

}  // namespace GameLogic
