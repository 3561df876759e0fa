/*
 * Keeps a list of pose demands with one entry per priority, and copies the highest one into the
 * current fields that callers read. Adding can only raise the current priority; removing the
 * current one searches the list again.
 */
#include "actor/model/model_pose_manager.h"

#include <algorithm>

namespace ActorSystem {

bool ModelPoseManager::AddPose(int priority, int poseID, float heightOffset) {
    if (priority < 0) {
        return false;
    }
    bool result = false;
    if (priority == 0) {
        // Kept even when a higher priority is current, since the custom pose and the empty list
        // fall back to this height.
        mMainHeightOffset = heightOffset;
        result = true;
    }
    if (priority > mCurPriority) {
        const int previous = mPoseID;
        // No search is needed: the current priority is never below the highest entry, so a greater
        // one cannot be in the list yet.
        mPoseConfig.push_back({priority, poseID, heightOffset, 1});
        mCurPriority = priority;
        mPoseID = poseID;
        mHeightOffset = heightOffset;
        return poseID != previous;
    }
    const auto same = std::ranges::find(mPoseConfig, priority, &PoseConfig::priority);
    if (same != mPoseConfig.end()) {
        // The first demand's pose and height stand; a later one with the same priority only adds a
        // use.
        ++same->useCount;
    } else {
        mPoseConfig.push_back({priority, poseID, heightOffset, 1});
    }
    return result;
}

bool ModelPoseManager::RemovePose(int priority) {
    if (priority < 0) {
        return false;
    }
    const auto entry = std::ranges::find(mPoseConfig, priority, &PoseConfig::priority);
    if (entry == mPoseConfig.end() || --entry->useCount > 0) {
        return false;
    }
    mPoseConfig.erase(entry);
    // Under a custom pose this returns here, so the custom pose stays. With entries 0 and 5,
    // removing 5 makes 0 current, while removing 0 changes nothing current.
    if (priority != mCurPriority) {
        return false;
    }
    ResetSelectPose();
    return true;
}

void ModelPoseManager::ResetSelectPose() {
    if (mPoseConfig.empty()) {
        mCurPriority = -1;
        mPoseID = 0;
        mHeightOffset = mMainHeightOffset;
        return;
    }
    const PoseConfig* top = &mPoseConfig.front();
    for (const PoseConfig& entry : mPoseConfig) {
        if (entry.priority > top->priority) {
            top = &entry;
        }
    }
    mCurPriority = top->priority;
    mPoseID = top->poseID;
    mHeightOffset = top->heightOffset;
}

void ModelPoseManager::SetCustonPose(int poseID) {
    mCurPriority = kCustomPriority;
    mPoseID = poseID;
    mHeightOffset = mMainHeightOffset;
}

}  // namespace ActorSystem
