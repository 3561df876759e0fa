#pragma once

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/scene/node.h"

namespace engine {

/// The figure's models in a bundle, with a controller that plays its clips by the game's parameters.
class FigureTest : public ::testing::Test {
protected:
    static constexpr AnimatorId kStateId = "nStateID";
    static constexpr AnimatorId kBreak = "tBreak";
    static constexpr AnimatorId kLeave = "bLeave";

    FigureTest();

    /// An instance of one of the bundle's templates, active in the scene.
    Handle<Node> Spawn(std::string_view name = "figure");
    /// The figure with an animator that runs the controller.
    Handle<Animator> SpawnAnimated(std::string_view controller = "moves");
    Shared<AnimationClip> Clip(std::string_view name) const;

    Shared<Bundle> m_bundle;
};

}  // namespace engine
