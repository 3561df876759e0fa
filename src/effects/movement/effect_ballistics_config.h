#pragma once

#include <vector>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"

namespace GameCore {
class DeSerialzer;
class Serialzer;
}  // namespace GameCore

namespace GameEffects {

/// What a curve set's flight is: it chooses the movement that flies it. Any value that is not listed flies
/// like `Scale`.
enum class ePathType : int {
    Scale = 0,
    Cull = 1,
    Attach = 2,
    Line = 3,
};

/// One path of a curve set: points as offsets from the flight's line, and how the tween runs through them.
struct EffectBallisticsPath {
    /// Bytes of a path record besides its points.
    static constexpr std::size_t kFixedSize = 33;
    /// Bytes of one point: x, y, z and its weight.
    static constexpr std::size_t kPointSize = 16;

    /// Raises IoError when the record runs past the data or gives a negative point count.
    void Load(GameCore::DeSerialzer& reader);
    void Save(GameCore::Serialzer& writer) const;
    std::size_t SavedSize() const { return kFixedSize + kPointSize * Points.size(); }

    std::vector<engine::Vector3> Points;
    /// One for each point: the fraction of the way from start to end at which a middle point is anchored.
    std::vector<float> Weights;
    /// 0 straight segments, 1 a curve through the points.
    int PathType = 0;
    /// Ease code of the path's tween. For a movement that rides on a creature, 0 forbids smoothing.
    int EaseFunc = 0;
    /// Fraction of the straight travel time after which a flight with a target homes in.
    float TraceT = 0;
    int MidPointCount = 0;
    bool IsRotated = false;
    int AnimationID = 0;
};

/// A set of flight shapes, read from one asset of the bundle "ballistics.ab".
struct EffectBallisticsConfig {
    /// Bytes of a set's record besides its paths.
    static constexpr std::size_t kFixedSize = 33;

    /// Raises IoError when the data is cut short or promises more than it holds. Bytes after the set are
    /// ignored.
    void Load(const engine::Bytes& bytes);
    void Load(GameCore::DeSerialzer& reader);

    int CurveCount = 0;
    /// Seconds of position smoothing for a movement that rides on a creature.
    float ZMaxLength = 0;
    /// A flight shorter than this goes straight; for a movement that rides on a creature, its turning speed
    /// in degrees a second.
    float ZMinLength = 0;
    float TraceT = 0;
    ePathType PathType = ePathType::Scale;
    std::vector<EffectBallisticsPath> Paths;
};

/// Places `path` between `start` and `end` into `points`, which keeps its storage when the point count is
/// unchanged. The offsets turn with the horizontal direction of the flight, which goes into `forward`, and
/// keep their length; the middle points are anchored on the line by their weights, the first point on the
/// start and the last on the end.
void PlaceBallisticsPath(const EffectBallisticsPath& path, engine::Vector3 start, engine::Vector3 end,
                         std::vector<engine::Vector3>& points, engine::Vector3& forward);

}  // namespace GameEffects
