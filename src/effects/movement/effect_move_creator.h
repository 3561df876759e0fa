#pragma once

#include <string>
#include <vector>

#include "effects/effect_move_base.h"
#include "effects/movement/effect_move_target.h"

namespace ConfigData {
struct skillaction;
}

namespace GameEffects {

class EffectObjectBase;

/// Makes the movement an effect flies by, set up but not run: the caller sets its callbacks and runs it.
/// Each answers none when the effect is given no movement, which then does not move.
struct EffectMoveCreator {
    /// From a parameter list whose entry 0 is the kind. Without a target the homing kinds fly their path
    /// without homing. A positive `speed` replaces the list's.
    static engine::Handle<EffectMoveBase> Create(EffectObjectBase& obj, const std::vector<int>& param,
                                                 engine::Vector3 srcPos, engine::Vector3 endPos,
                                                 const EffectMoveTarget& Target, int groupIndex,
                                                 int groupCount, float speed);
    /// Along a curve set picked at random from the row's `ballistics`; the set's path type chooses the kind.
    /// A `speed` of 0 takes the row's `ballistics_speed`.
    static engine::Handle<EffectMoveBase> Create(EffectObjectBase& obj, const ConfigData::skillaction& action,
                                                 engine::Vector3 srcPos, engine::Vector3 endPos,
                                                 const EffectMoveTarget& SrcPtr,
                                                 const EffectMoveTarget& TargetPtr, int groupIndex,
                                                 int groupCount, float speed);
    /// Rides on `creature` by path `index` of the set `name`.
    static engine::Handle<EffectMoveBase> CreateAttach(EffectObjectBase& obj,
                                                       const EffectMoveTarget& creature,
                                                       const std::string& name, int index);
};

}  // namespace GameEffects
