#pragma once

#include <span>

#include "engine/base/event.h"

/// Where the sounds go. Without a sound card they are mixed all the same, by the unscaled frame clock, so
/// that they take the time they would and can be listened to.
namespace engine::Mixer {

inline constexpr int kRate = 44100;

/// Call it before the first sound plays, and before any thread starts. A machine without a sound card goes
/// on silently, and says so in one line of the log.
void PreferSoundCard();

/// Each frame's mix while there is no sound card, as pairs of left and right from -1 to 1.
Event<std::span<const float>>& Mixed();

}  // namespace engine::Mixer
