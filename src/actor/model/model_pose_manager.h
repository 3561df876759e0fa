#pragma once

#include <vector>

namespace ActorSystem {

/// One demand for a pose and a height.
struct PoseConfig {
    int priority = -1;
    int poseID = 0;
    float heightOffset = 0;
    /// How many pushes share this priority.
    int useCount = 0;
};

/// Picks a model's pose and height offset among the demands of its body, its parts and its mount, by
/// priority. Pushes and pops answer true when the caller must apply the pose again.
class ModelPoseManager {
public:
    static constexpr int kCustomPriority = 2147483647;

    /// A negative priority is ignored. Priority 0 is the body's own height.
    bool AddPose(int priority, int poseID, float heightOffset);
    bool RemovePose(int priority);
    /// The top entry becomes current again, leaving any custom pose.
    void ResetSelectPose();
    /// Current above every priority, until ResetSelectPose.
    void SetCustonPose(int poseID);

    int poseID() const { return mPoseID; }
    float heightOffset() const { return mHeightOffset; }
    int CurrentPriority() const { return mCurPriority; }

private:
    std::vector<PoseConfig> mPoseConfig;
    int mCurPriority = -1;
    int mPoseID = 0;
    float mHeightOffset = 0;
    float mMainHeightOffset = 0;
};

}  // namespace ActorSystem
