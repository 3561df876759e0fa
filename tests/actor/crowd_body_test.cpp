/*
 * Checks the sample's crowd figure as a whole: a bundle is made from the template and controller
 * texts and the packer's model, its template is cloned, and the clone's skin, clips and animator
 * are examined. One test matches the tracks stored in the clips with the skin's bones, the other
 * plays the controller and compares bone rotations between two moments. Each test builds its own
 * bundle and clone, so neither sees what the other did.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/trees/template.h"
#include "engine/io/files.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "packer/figure/crowd_model.h"
#include "support/engine/bundle_builder.h"

namespace ActorSystem {
namespace {

using engine::Handle;

/// The crowd's bundle as the sample's content build makes it.
engine::Shared<engine::Bundle> CrowdBundle() {
    const engine::Path folder = engine::Path(TOLVANE_SAMPLE_DIR) / "world/actors/crowd.ab";
    return support::MakeBundle({{"crowd.template", engine::ReadTextFile(folder / "crowd.template")},
                                {"crowd_body.glb", packer::CrowdModel()},
                                {"moves.controller", engine::ReadTextFile(folder / "moves.controller")}},
                               "crowd.ab");
}

TEST(CrowdBody, EachClipTurnsEveryBoneOnATrackOfItsOwn) {
    const auto bundle = CrowdBundle();
    const Handle<engine::Node> body = engine::Clone(bundle->MainAsset<engine::Template>()->Root());
    const auto skin = body->GetComponentInChildren<engine::SkinnedRenderer>();
    ASSERT_TRUE(skin && skin->IsBound());
    ASSERT_EQ(skin->Bones().size(), static_cast<std::size_t>(packer::kCrowdBones));
    for (const char* name : {"idle", "walk", "attack", "die"}) {
        // A clip is addressed by the model file's name without its extension, then # and the
        // clip's name, as in crowd_body#idle.
        const auto clip = bundle->Load<engine::AnimationClip>(std::string("crowd_body#") + name);
        ASSERT_TRUE(clip) << name;
        std::set<const engine::Transform*> animated;
        for (const engine::Track& track : clip->Tracks()) {
            EXPECT_GE(track.rotation.times.size(), static_cast<std::size_t>(packer::kCrowdKeys))
                << track.path;
            const Handle<engine::Node> bone = body->FindChild(track.path);
            ASSERT_TRUE(bone) << track.path;
            animated.insert(&bone->GetTransform());
        }
        std::set<const engine::Transform*> bones;
        for (const Handle<engine::Transform>& bone : skin->Bones()) {
            bones.insert(bone.Get());
        }
        // Both checks are needed. Equal sets mean that every bone is reached and nothing else is,
        // but tracks on A, B, C and C again would pass that for bones A, B and C; the count, 4
        // against 3, catches it.
        EXPECT_EQ(clip->Tracks().size(), bones.size()) << name;
        EXPECT_EQ(animated, bones) << name;
    }
}

// The sample's controller plays each clip by the game's action numbers, and every bone moves in each.
TEST(CrowdBody, EveryBoneMovesInEachAction) {
    const auto bundle = CrowdBundle();
    const Handle<engine::Node> body = engine::Clone(bundle->MainAsset<engine::Template>()->Root());
    const auto animator = body->GetComponent<engine::Animator>();
    const auto skin = body->GetComponentInChildren<engine::SkinnedRenderer>();
    ASSERT_TRUE(animator && skin);
    const auto rotations = [&] {
        std::vector<engine::Quaternion> turns;
        for (const Handle<engine::Transform>& bone : skin->Bones()) {
            // The rotation relative to the parent is taken, so a bone that is merely carried along
            // by a turning parent does not count as moving.
            turns.push_back(bone->LocalRotation());
        }
        return turns;
    };
    // One animator goes through all four actions in this order, so each action after the first
    // starts from whatever the one before it left playing.
    for (const int action : {1, 1001, 3, 0}) {
        animator->SetInt("nStateID", action);
        animator->SetTrigger("tBreak");
        // This short step lets the controller react to the new number and trigger before the first
        // sample, so the comparison covers the 0.1 seconds that follow.
        animator->Step(0.05f);
        const std::vector<engine::Quaternion> before = rotations();
        animator->Step(0.1f);
        const std::vector<engine::Quaternion> after = rotations();
        for (std::size_t bone = 0; bone < before.size(); ++bone) {
            EXPECT_NE(before[bone], after[bone]) << "action " << action << ", bone " << bone;
        }
    }
}

}  // namespace
}  // namespace ActorSystem
