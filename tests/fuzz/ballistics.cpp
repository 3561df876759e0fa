// A curve set of "ballistics.ab", which arrives with the patches. A set is read whole or refused, whatever
// its counts promise, and every path that was read can be placed between two points.
//
// Input: the file.

#include <cstdint>
#include <cstdlib>

#include "effects/movement/effect_ballistics_config.h"
#include "engine/base/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Bytes bytes(data, data + size);
    GameEffects::EffectBallisticsConfig config;
    engine::Guarded([&] {
        config.Load(bytes);
        if (config.CurveCount != static_cast<int>(config.Paths.size())) {
            std::abort();
        }
        std::vector<engine::Vector3> points;
        engine::Vector3 forward;
        for (const GameEffects::EffectBallisticsPath& path : config.Paths) {
            if (path.Weights.size() != path.Points.size()) {
                std::abort();
            }
            GameEffects::PlaceBallisticsPath(path, {0, 0, 0}, {3, 1, 4}, points, forward);
            if (points.size() != path.Points.size()) {
                std::abort();
            }
        }
    });
    return 0;
}
