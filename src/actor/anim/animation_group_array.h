#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/types/field_codec.h"
#include "engine/scene/types/type.h"

namespace ActorAnimator {

/// Clips whose names carry a marker such as "run#action1001" or "ride#pose3".
struct AnimationGroup {
    int groupID = 0;
    std::vector<std::string> actionIDs;
};

/// Which extended group an action id or a pose id lies in: an ".asset" of this type.
class AnimationGroupArray final : public engine::Asset {
public:
    static void Describe(engine::Type<AnimationGroupArray>& type);

    /// "#action" wins over "#pose"; both may stand anywhere in the name after at most one other letter.
    /// False, with both -1, for a name that has neither.
    static bool ParseRegex(const std::string& input, int& poseID, int& actionID);

    void Initialize();
    /// A pose of 1 or more that has a group wins; then the action's group; else -1.
    int GetGroupID(int poseID, int actionID) const;

    std::vector<AnimationGroup> groups;

private:
    std::unordered_map<int, int> m_groupActionLookup;
    std::unordered_map<int, int> m_groupPoseLookup;
};

}  // namespace ActorAnimator

namespace engine {

template <>
struct FieldCodec<ActorAnimator::AnimationGroup> : CopiedAsIs<ActorAnimator::AnimationGroup> {
    static void Read(ActorAnimator::AnimationGroup& field, const Authored& value);
};

}  // namespace engine
