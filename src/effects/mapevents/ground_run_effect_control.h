#pragma once

#include <optional>

#include "effects/mapevents/census.h"
#include "effects/mapevents/ground_rows.h"
#include "effects/mapevents/map_event_controler_base.h"

namespace GameEffects {

class EffectObject;

/// Raises the dust of the ground under the main player at each footstep of its run, with the running sound.
class MapEvent_Ground_RunEffectControl : public MapEventControlerBase,
                                         public Census<MapEvent_Ground_RunEffectControl> {
public:
    /// A row is valid as a whole: one effect id of 0 or less spoils it.
    bool IsEffectVaild(int _id) const override;
    void ResetEffectConfig() override;

    /// At the model's foot, with the player's rotation. `footType` is not used.
    void ShowFootEffect(int footType, int index);
    /// At the player, moved by `z` along its own forward and `x` along its own right.
    void ShowFootEffect(float z, float x, int index);

private:
    void Poll() override;
    /// The footstep's effect, played; none when the ground or the index gives none.
    engine::Handle<EffectObject> PlayFootEffect(int index);

    GroundRows<SceneMap::Ground_RunEffectConfig> effectList{&SceneMap::MapResInfo::_Ground_RunEffectConfig};
};

}  // namespace GameEffects
