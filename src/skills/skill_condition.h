#pragma once

namespace GameLogic {

class SceneObject;

/// The target rules of skills: the relation that the target must have to the main player, and a list of
/// conditions on the target, any one of which suffices. A condition's number picks its test; a negative
/// number inverts it.
class SkillCondition {
public:
    /// False without the skill's rows. `tar` may be null.
    static bool CheckCondition(const SceneObject* tar, int skillId);
    static bool _CheckRelation(const SceneObject* tar, int relation);
    static bool _CheckCondition(const SceneObject* tar, int condition);

    /// The relations and conditions that there are tests for.
    static constexpr int kRelationCount = 3;
    static constexpr int kConditionCount = 14;
};

}  // namespace GameLogic
