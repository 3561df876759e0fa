#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"

namespace engine {
class TextAsset;
}

namespace GameLogic {

/// Which floating text, with which prefix, a damage number shows: per display index ("-1" the main player is
/// hit, "0" another creature is, "1" another creature is hit by the main player's pet) a list of rules on the
/// damage type, the first that holds deciding. Read from a JSON text asset on the object when it wakes:
///
///     {"0": [{"numVal": 4, "opCode": "band", "retNumber": 7, "retString": "暴击"}, {"opCode": 6,
///     "retNumber": 1}]}
///
/// `opCode` is a number or a name. Without the asset, or with a text that does not parse, no rule holds and
/// no number shows.
class skillJsonConfig : public GameCore::SharedSingletonBehaviour<skillJsonConfig> {
public:
    enum class OpCode : std::int32_t { band = 0, nband = 1, eq = 2, neq = 3, gt = 4, ls = 5, any = 6 };

    struct NumberOperation {
        /// Whether the rule holds for `input`. An unknown code never holds.
        bool Eval(std::int32_t input) const;

        std::int32_t numVal = 0;
        OpCode opCode = OpCode::band;
        /// The floating-text kind to show.
        std::int32_t retNumber = 0;
    };

    struct NumberStringOperation : NumberOperation {
        /// The number's prefix; empty for none.
        std::string retString;
    };

    static void Describe(engine::Type<skillJsonConfig>& type);

    /// Null when the index has no rules or none holds.
    const NumberStringOperation* GetSkillDamagePrefab(std::int32_t index, std::int32_t input) const;

    /// Released once read.
    engine::Shared<engine::TextAsset> SkillDamageConfigDataAsset;
    std::unordered_map<std::int32_t, std::vector<NumberStringOperation>> SkillDamageConfig;

protected:
    void DidWake() override;
};

}  // namespace GameLogic
