/*
 * Reads and writes the binary records of flight curves and lays one curve between two points.
 * Loading a set takes a path count, lets each path read its own points and settings, then takes
 * the set's own fields, so the order of the reads is the format itself. Both counts pass through
 * ReadCount before a vector is sized by them. PlaceBallisticsPath turns a loaded path into world
 * points and leaves the path unchanged.
 */
#include "effects/movement/effect_ballistics_config.h"

#include "core/io/serializer.h"
#include "engine/base/error.h"
#include "engine/math/rotation.h"

namespace GameEffects {
namespace {

constexpr int kPathReservedInts = 3;
constexpr int kSetReservedInts = 4;

/// A count read from the data, checked against what is left of it before anything is made that size.
std::size_t ReadCount(GameCore::DeSerialzer& reader, std::size_t bytes_each, std::size_t bytes_after,
                      const char* what) {
    const std::int32_t count = reader.ReadInt();
    if (count < 0) {
        throw engine::IoError("a ballistics {0} count of {1}", what, count);
    }
    const std::size_t left = reader.BytesLeft();
    // The first test keeps the unsigned subtraction from wrapping, and dividing rather than
    // multiplying keeps a huge count from overflowing. With 100 bytes left, 16 for each point and
    // 29 after them, 71 / 16 allows 4 points and refuses 5.
    if (left < bytes_after || static_cast<std::size_t>(count) > (left - bytes_after) / bytes_each) {
        throw engine::IoError("a ballistics {0} count of {1} runs past the {2} bytes left", what, count,
                              left);
    }
    return static_cast<std::size_t>(count);
}

}  // namespace

void EffectBallisticsPath::Load(GameCore::DeSerialzer& reader) {
    // The count has just been read, so its 4 bytes come off the 33 fixed ones.
    const std::size_t count = ReadCount(reader, kPointSize, kFixedSize - sizeof(std::int32_t), "point");
    Points.resize(count);
    Weights.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Points[i].x = reader.ReadFloat();
        Points[i].y = reader.ReadFloat();
        Points[i].z = reader.ReadFloat();
        Weights[i] = reader.ReadFloat();
    }
    PathType = reader.ReadInt();
    EaseFunc = reader.ReadInt();
    TraceT = reader.ReadFloat();
    IsRotated = reader.ReadBool();
    AnimationID = reader.ReadInt();
    // The values are dropped but must be consumed, because the next path's count follows them
    // directly.
    for (int i = 0; i < kPathReservedInts; ++i) {
        reader.ReadInt();
    }
}

void EffectBallisticsPath::Save(GameCore::Serialzer& writer) const {
    writer.WriteInt(static_cast<std::int32_t>(Points.size()));
    for (std::size_t i = 0; i < Points.size(); ++i) {
        writer.WriteFloat(Points[i].x);
        writer.WriteFloat(Points[i].y);
        writer.WriteFloat(Points[i].z);
        // A missing weight is written as 0, the value PlaceBallisticsPath also takes for it.
        writer.WriteFloat(i < Weights.size() ? Weights[i] : 0.0f);
    }
    writer.WriteInt(PathType);
    writer.WriteInt(EaseFunc);
    writer.WriteFloat(TraceT);
    writer.WriteBool(IsRotated);
    writer.WriteInt(AnimationID);
    for (int i = 0; i < kPathReservedInts; ++i) {
        writer.WriteInt(0);
    }
}

void EffectBallisticsConfig::Load(const engine::Bytes& bytes) {
    GameCore::DeSerialzer reader;
    reader.SetData(bytes);
    Load(reader);
}

void EffectBallisticsConfig::Load(GameCore::DeSerialzer& reader) {
    // A path without points still takes 33 bytes, so this bounds the number of paths only; each
    // path checks its own points.
    const std::size_t count =
        ReadCount(reader, EffectBallisticsPath::kFixedSize, kFixedSize - sizeof(std::int32_t), "path");
    CurveCount = static_cast<int>(count);
    Paths.assign(count, {});
    for (EffectBallisticsPath& path : Paths) {
        path.Load(reader);
    }
    ZMaxLength = reader.ReadFloat();
    ZMinLength = reader.ReadFloat();
    TraceT = reader.ReadFloat();
    PathType = static_cast<ePathType>(reader.ReadByte());
    for (int i = 0; i < kSetReservedInts; ++i) {
        reader.ReadInt();
    }
}

void PlaceBallisticsPath(const EffectBallisticsPath& path, engine::Vector3 start, engine::Vector3 end,
                         std::vector<engine::Vector3>& points, engine::Vector3& forward) {
    const engine::Vector3 along = engine::Normalized(end - start);
    forward = engine::Normalized(engine::Vector3(along.x, 0, along.z));
    const engine::Quaternion turn = engine::LookRotation(forward, engine::kUp);
    const std::size_t count = path.Points.size();
    if (points.size() != count) {
        points.resize(count);
    }
    // By now `forward` is set and `points` is empty; going on would index an empty vector.
    if (count == 0) {
        return;
    }
    points[0] = start + turn * path.Points[0];
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const float weight = i < path.Weights.size() ? path.Weights[i] : 0.0f;
        // From (0, 0, 0) to (0, 0, 10), weight 0.3 and offset (0, 2, 0) give (0, 2, 3).
        points[i] = engine::Lerp(start, end, weight) + turn * path.Points[i];
    }
    // For a path of one point this overwrites the first write, so that point is placed from the
    // end.
    points[count - 1] = end + turn * path.Points[count - 1];
}

}  // namespace GameEffects
