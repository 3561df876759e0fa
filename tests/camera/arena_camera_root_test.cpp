/*
 * Checks how ArenaCameraRoot components take over the camera root that GameFrame holds globally
 * and hand it back when destroyed. A root registers only once frames have run after its creation,
 * so each takeover needs RunFrames, while destruction takes effect at once.
 */
#include "camera/rig/arena_camera_root.h"

#include <gtest/gtest.h>

#include "core/loop/game_frame.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"

namespace GameLogic {
namespace {

TEST(ArenaCameraRoots, EachStandsInWhileItLivesAndGivesBackTheRootBefore) {
    using GameCore::GameFrame;
    const auto root = [] { return GameFrame::mainMapCameraRoot(); };
    const auto arena = [](const char* name) {
        const auto node = engine::Node::Create(name);
        const auto camera = node->AddComponent<engine::Camera>();
        const auto arena_root = node->AddComponent<ArenaCameraRoot>();
        // Set before any frame runs, so the camera is in place when the root starts.
        arena_root->arenaCamera = camera;
        return arena_root;
    };
    const auto first = arena("first");
    support::RunFrames();
    const auto second = arena("second");
    const auto third = arena("third");
    // Second and third start in the same run of frames, and the one created last ends up standing.
    support::RunFrames();
    EXPECT_EQ(GameFrame::mainMapCamera(), third->arenaCamera);

    engine::DestroyNow(third->GetNode());
    EXPECT_EQ(root(), engine::Handle<GameCore::IMapCameraRoot>(second.Get()));
    engine::DestroyNow(second->GetNode());
    EXPECT_EQ(root(), engine::Handle<GameCore::IMapCameraRoot>(first.Get()));

    // Only the root that stands gives way: one that goes before it has started, or one that another has
    // stood in for, leaves the registration alone.
    engine::DestroyNow(arena("short-lived")->GetNode());
    EXPECT_EQ(root(), engine::Handle<GameCore::IMapCameraRoot>(first.Get()));
    const auto later = arena("later");
    support::RunFrames();
    engine::DestroyNow(first->GetNode());
    EXPECT_EQ(root(), engine::Handle<GameCore::IMapCameraRoot>(later.Get()));
    // The root that later replaced is already destroyed, so nothing is left to give back and the
    // registration ends up empty.
    engine::DestroyNow(later->GetNode());
    EXPECT_FALSE(root());
}

}  // namespace
}  // namespace GameLogic
