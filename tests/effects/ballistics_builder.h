#pragma once

#include <string>
#include <vector>

#include "effects/movement/effect_ballistics_config.h"

namespace GameEffects::testing {

/// A path of three points that rises by 2 over its middle and leans 1 to the right of it.
EffectBallisticsPath ArcPath();

/// The bytes of a curve set, field by field as the authoring tools write them: smoothing 0.3 s, threshold
/// or turning speed 90, trace fraction 0.6. A `curve_count` of -1 gives the paths' own count.
std::string CurveSetBytes(const std::vector<EffectBallisticsPath>& paths, ePathType type = ePathType::Attach,
                          int curve_count = -1);

}  // namespace GameEffects::testing
