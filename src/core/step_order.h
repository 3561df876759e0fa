#pragma once

#include "engine/behavior/behavior_tree.h"

/// The order numbers that the game's components declare with Type::Order. Every other class has 0.
namespace GameCore::StepOrder {

inline constexpr int kInput = -500;
inline constexpr int kServiceLoop = -400;
inline constexpr int kCreatures = -300;
inline constexpr int kAI = -200;
inline constexpr int kActionManagers = -100;
/// The engine's behaviour trees step after the action managers.
inline constexpr int kBehaviorTrees = engine::BehaviorTree::kStepOrder;
static_assert(kBehaviorTrees > kActionManagers);

// These matter in the late pass, where each follows what the one before has placed.
inline constexpr int kCameraRig = 100;
inline constexpr int kRiders = 200;
inline constexpr int kNamePlates = 300;

}  // namespace GameCore::StepOrder
