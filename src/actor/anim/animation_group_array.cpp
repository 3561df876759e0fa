/*
 * Finds the group of an action or a pose from markers in clip names. Initialize runs each name
 * through ParseRegex and fills two tables, one for actions and one for poses. GetGroupID reads
 * only those tables, so Initialize has to run after groups is filled and again after it changes.
 */
#include "actor/anim/animation_group_array.h"

#include <charconv>

#include "engine/base/text/regex.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type.h"

namespace ActorAnimator {

REGISTER_CLASS(AnimationGroupArray, engine::Object);

namespace {

/// Only whole numbers are meant; a decimal point or a percent sign ends the number where it stands.
int LeadingNumber(std::string_view text) {
    // The start value survives when no whole number can be read: "12.5" gives 12 and "50%" gives
    // 50, but ".5" gives -1, as does a number too large for an int.
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void AnimationGroupArray::Describe(engine::Type<AnimationGroupArray>& type) {
    type.Field("groups", &AnimationGroupArray::groups);
}

bool AnimationGroupArray::ParseRegex(const std::string& input, int& poseID, int& actionID) {
    static const engine::Regex s_regex_action(R"((?s)(.?)#action(\d*\.?\d+%?))");
    static const engine::Regex s_regex_pose(R"((?s)(.?)#pose(\d*\.?\d+%?))");
    poseID = -1;
    actionID = -1;
    // The action pattern is tried first and returns at once, so "ride#pose3#action5" gives action
    // 5 and leaves the pose at -1.
    if (const auto match = s_regex_action.Find(input)) {
        actionID = LeadingNumber(match->groups[2]);
        return true;
    }
    if (const auto match = s_regex_pose.Find(input)) {
        poseID = LeadingNumber(match->groups[2]);
        return true;
    }
    return false;
}

void AnimationGroupArray::Initialize() {
    m_groupActionLookup.clear();
    m_groupPoseLookup.clear();
    for (const AnimationGroup& group : groups) {
        for (const std::string& name : group.actionIDs) {
            int pose = -1;
            int action = -1;
            if (!ParseRegex(name, pose, action)) {
                continue;
            }
            if (pose != -1) {
                // A later entry overwrites an earlier one: if groups 1 and 2 both list a name with
                // "#pose3", pose 3 ends up in whichever comes last in groups.
                m_groupPoseLookup[pose] = group.groupID;
            } else {
                m_groupActionLookup[action] = group.groupID;
            }
        }
    }
}

int AnimationGroupArray::GetGroupID(int poseID, int actionID) const {
    // A pose without a group falls through to the action. With pose 3 in group 7, the pair 3 and
    // 1001 gives 7; without that entry it gives the group of action 1001.
    if (poseID >= 1) {
        if (const auto found = m_groupPoseLookup.find(poseID); found != m_groupPoseLookup.end()) {
            return found->second;
        }
    }
    const auto found = m_groupActionLookup.find(actionID);
    return found != m_groupActionLookup.end() ? found->second : -1;
}

}  // namespace ActorAnimator

namespace engine {

void FieldCodec<ActorAnimator::AnimationGroup>::Read(ActorAnimator::AnimationGroup& field,
                                                     const Authored& value) {
    field.groupID = ReadAs<int>(value["groupID"]);
    field.actionIDs = ReadAs<std::vector<std::string>>(value["actionIDs"]);
}

}  // namespace engine
