#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace packer {

/// Where the hair's cap sits from the bone "Head" that it is skinned to.
inline constexpr engine::Vector3 kHairOffset{0, 0.34f, 0};

/// A small jointed figure and its parts, as ".glb" files: the body with the clips "idle", "run", "attack" and
/// "look" and the hard points "HP_HEAD", "HP_LH", "HP_RH" and "HP_Billboard"; hair skinned to a bone "Head";
/// a sword; a mount with a saddle "HP_Mount" and the clips "idle" and "run". Pairs of file name and content.
std::vector<std::pair<std::string, std::string>> FigureModels();

}  // namespace packer
