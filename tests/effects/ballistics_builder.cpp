/*
 * Supplies the ballistics tests with a sample path and with the bytes of a curve set. The write
 * order must match what the config's loader reads.
 */
#include "ballistics_builder.h"

#include "core/io/serializer.h"

namespace GameEffects::testing {

EffectBallisticsPath ArcPath() {
    EffectBallisticsPath path;
    // The points are offsets from the flight line, so both ends are zero; the weights place them
    // along it.
    path.Points = {{0, 0, 0}, {1, 2, 0}, {0, 0, 0}};
    path.Weights = {0, 0.5f, 1};
    path.PathType = 1;
    path.EaseFunc = 6;
    path.TraceT = 0.25f;
    path.IsRotated = true;
    path.AnimationID = 7;
    return path;
}

std::string CurveSetBytes(const std::vector<EffectBallisticsPath>& paths, ePathType type, int curve_count) {
    GameCore::Serialzer writer(0);
    // A count that differs from the paths written produces a damaged set.
    writer.WriteInt(curve_count < 0 ? static_cast<int>(paths.size()) : curve_count);
    for (const EffectBallisticsPath& path : paths) {
        path.Save(writer);
    }
    writer.WriteFloat(0.3f);
    writer.WriteFloat(90);
    writer.WriteFloat(0.6f);
    writer.WriteByte(static_cast<std::uint8_t>(type));
    for (int i = 0; i < 4; ++i) {
        writer.WriteInt(0);
    }
    const engine::Bytes& bytes = writer.GetBuffer();
    return {bytes.begin(), bytes.end()};
}

}  // namespace GameEffects::testing
