#pragma once

#include <optional>

#include "config/rows/scene_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "effects/mapevents/census.h"
#include "effects/mapevents/ground_rows.h"
#include "effects/mapevents/map_event_controler_base.h"

namespace GameEffects {

/// Plays the footstep sound of the ground under the main player for its model or mount, at each footstep
/// sound of its animation.
class MapEvent_Ground_EnvirSoundControler : public MapEventControlerBase,
                                            public Census<MapEvent_Ground_EnvirSoundControler> {
public:
    bool IsEffectVaild(int _id) const override;
    void ResetEffectConfig() override;

    void PlayGroundSound();
    void TestPlay() { PlayGroundSound(); }
    int GetOwnerModelId() const;
    /// The sound of the model on the scene-sound row `index`; -1 for none.
    int GetSoundIndex(int index, int modelId) const;

private:
    void DidWake() override;
    void Poll() override;

    /// Shared by every controller of its kind.
    static inline GroundRows<SceneMap::Ground_EnvirSoundEffectConfig> envirSoundList{
        &SceneMap::MapResInfo::_Ground_EnvirSoundEffectConfig};
    std::optional<ConfigData::RawDataIntDictionary<ConfigData::scenesoundindexconfig>> scenesoundindexConfig;
};

}  // namespace GameEffects
