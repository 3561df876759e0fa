#pragma once

#include <string>

#include "engine/base/delegate.h"

namespace ConfigData {

/// Loads the main tables in one go, so that none of them stalls a frame of the game.
class GameConfigLoader {
public:
    /// The steps that belong to the systems above, each of which fills in its own.
    struct Steps {
        /// The body, common attachment, zhibaomodelconfig and wingshowconfig tables, which the actor models
        /// fill in.
        engine::Action load_model_tables;
        /// The common and skill behaviour tables, which the action system fills in.
        engine::Action load_behavior_tables;
        /// The effect manager reads its tables.
        engine::Action load_effect_tables;
        /// The device layout fit sets its layout name and factors, then loads its table from the bundle.
        engine::Delegate<void(const std::string& bundle_name, const std::string& layout_name,
                              float landscape_left_factor, float landscape_right_factor)>
            load_device_layout;
    };

    static Steps& UpperSteps();

    /// The first table that fails raises, and the rest stay unloaded.
    static void PreloadGameConfig();
    static void PreloadDeviceLayoutConfig(const std::string& bundle_name,
                                          const std::string& device_generation, float landscape_left_factor,
                                          float landscape_right_factor);
};

}  // namespace ConfigData
