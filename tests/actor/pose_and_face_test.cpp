/*
 * Checks three pieces of actor logic by direct calls, with no scene and no frames: the stack that
 * picks a pose by priority, the player that steps through face frames, and the parser that sorts
 * clip names into groups. Each test builds its own objects, and the order of calls within it
 * matters, because later results rest on what was pushed or carried over before.
 */
#include <gtest/gtest.h>

#include "actor/anim/animation_group_array.h"
#include "actor/anim/expression_play.h"
#include "actor/model/model_pose_manager.h"

namespace ActorSystem {
namespace {

TEST(PoseStack, TheHighestPriorityWinsAndTheBodyKeepsItsHeight) {
    ModelPoseManager poses;
    EXPECT_TRUE(poses.AddPose(0, 5, 1.2f));
    EXPECT_EQ(poses.poseID(), 5);
    EXPECT_TRUE(poses.AddPose(10, 7, 0.5f));
    EXPECT_EQ(poses.poseID(), 7);
    EXPECT_FLOAT_EQ(poses.heightOffset(), 0.5f);
    // A second push at that priority only counts; its values are not taken.
    EXPECT_FALSE(poses.AddPose(10, 8, 0));
    // Priority 10 was pushed twice, so the first removal only lowers its count and the second one
    // brings pose 5 back. The return value tells whether the selected pose changed.
    EXPECT_FALSE(poses.RemovePose(10));
    EXPECT_EQ(poses.poseID(), 7);
    EXPECT_TRUE(poses.RemovePose(10));
    EXPECT_EQ(poses.poseID(), 5);
    EXPECT_FLOAT_EQ(poses.heightOffset(), 1.2f);
    // A negative priority is refused, and removing a priority that was not pushed changes nothing.
    EXPECT_FALSE(poses.AddPose(-1, 3, 0));
    EXPECT_FALSE(poses.RemovePose(-1));
    EXPECT_FALSE(poses.RemovePose(3));

    poses.SetCustonPose(4);
    // The push is stored behind the custom pose without touching pose or height, and shows only
    // once the custom pose is reset.
    EXPECT_FALSE(poses.AddPose(50, 9, 0));
    EXPECT_EQ(poses.poseID(), 4);
    EXPECT_FLOAT_EQ(poses.heightOffset(), 1.2f);
    poses.ResetSelectPose();
    EXPECT_EQ(poses.poseID(), 9);
}

TEST(PoseStack, AHeightChangeAloneAsksForNoReplay) {
    ModelPoseManager poses;
    poses.AddPose(0, 5, 1);
    // Priority 3 wins, but both entries name pose 5, so the result is false although the height
    // goes from 1 to 2.
    EXPECT_FALSE(poses.AddPose(3, 5, 2));
    EXPECT_FLOAT_EQ(poses.heightOffset(), 2);
}

}  // namespace
}  // namespace ActorSystem

namespace Charactors {
namespace {

TEST(Expressions, OneFrameAtMostAStepWithTheRestCarriedOver) {
    Expression expression;
    expression.frames = {{0, 0.05f}, {8, 0.05f}, {16, 0.5f}};
    expression.Play(true);
    EXPECT_FALSE(expression.Update(0.05f)) << "a hold that is only reached does not end";
    EXPECT_TRUE(expression.Update(0.95f));
    EXPECT_EQ(expression.GetCurFaceIndex(), 8);
    // A step of 0 adds no time, so this frame change is paid for by what the long update left
    // over.
    EXPECT_TRUE(expression.Update(0));
    EXPECT_EQ(expression.GetCurFaceIndex(), 16);
    EXPECT_TRUE(expression.Update(0)) << "0.85 s left over passes the half second";
    EXPECT_EQ(expression.GetCurFaceIndex(), 0) << "and loops";

    Expression empty;
    empty.Play(true);
    EXPECT_TRUE(empty.IsOver());
    EXPECT_FALSE(empty.Update(1));
}

}  // namespace
}  // namespace Charactors

namespace ActorAnimator {
namespace {

// One clip name with the pose and action expected from it; -1 stands for a part that is not taken.
struct ClipName {
    const char* name;
    bool parses;
    int pose;
    int action;
};

TEST(AnimationGroups, ClipNamesGiveTheirGroups) {
    for (const ClipName& test :
         {ClipName{"run#action1001", true, -1, 1001}, ClipName{"ride#pose3", true, 3, -1},
          ClipName{"x#action12#pose3", true, -1, 12}, ClipName{"stand", false, -1, -1}}) {
        // Starting from 0 shows that the parser writes -1 itself, even for a name that does not
        // parse.
        int pose = 0;
        int action = 0;
        EXPECT_EQ(AnimationGroupArray::ParseRegex(test.name, pose, action), test.parses) << test.name;
        EXPECT_EQ(pose, test.pose) << test.name;
        EXPECT_EQ(action, test.action) << test.name;
    }
    AnimationGroupArray groups;
    groups.groups = {{1, {"run#action1001", "ride#pose3"}}, {2, {"hit#action2001"}}};
    groups.Initialize();
    // Pose 3 belongs to group 1 and action 2001 to group 2, so both match and the order of lookup
    // decides.
    EXPECT_EQ(groups.GetGroupID(3, 2001), 1) << "the pose wins";
    EXPECT_EQ(groups.GetGroupID(0, 2001), 2) << "a pose of 0 picks no pose group";
    EXPECT_EQ(groups.GetGroupID(0, 7), -1);
}

}  // namespace
}  // namespace ActorAnimator
