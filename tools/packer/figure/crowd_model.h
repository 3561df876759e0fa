#pragma once

#include <string>

namespace packer {

inline constexpr int kCrowdLimbs = 5;
inline constexpr int kCrowdBonesPerLimb = 8;
inline constexpr int kCrowdBones = kCrowdLimbs * kCrowdBonesPerLimb;
/// Every clip keys every bone this many times.
inline constexpr int kCrowdKeys = 5;

/// The body of the sample's crowd, as a ".glb": five limbs of eight bones under the hips, a neck up, two arms
/// and two legs, with a box on each bone, the hard points "HP_HEAD" and "HP_Billboard", and the clips "idle",
/// "walk", "attack" and "die", in each of which every bone turns on a track of kCrowdKeys keys.
std::string CrowdModel();

}  // namespace packer
