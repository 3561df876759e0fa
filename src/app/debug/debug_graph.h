#pragma once

#include <deque>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {
class Texture;
}

namespace GameLogic {

/// A bar graph at the top left of the screen, whose bars move left as they age.
class DebugGraphBase : public engine::Component {
public:
    struct Sample {
        /// In unscaled time.
        float timestamp = 0;
        float value = 0;
        engine::Color color;
    };

    static void Describe(engine::Type<DebugGraphBase>& type);

    /// In pixels from the top left. Its x is negative once the sample has expired.
    engine::Rect BarOf(const Sample& sample) const;

    /// Oldest first.
    std::deque<Sample> Samples;

protected:
    float SampleTime = 0.03f;
    engine::Color color{0, 1, 0, 1};

private:
    void LateStep() override;

    /// The seconds that are shown.
    float TimeLength = 5;
    /// Units of value to a pixel of height.
    float ValueRate = 8;
    /// Pixels to a second.
    float ValueWidth = 32;
    engine::Shared<engine::Texture> lineTex;
};

/// Shows the bytes received in white and those sent in yellow.
class DebugNetworkGraph : public DebugGraphBase {
private:
    void DidStart() override { StartRoutine(TakeSamples()); }
    engine::Routine TakeSamples();

    // The transport's running byte counts at the last sample.
    int LAST_S_UPLOADED = 0;
    int LAST_S_DOWNLOADED = 0;
};

}  // namespace GameLogic
