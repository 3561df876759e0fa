#pragma once

#include <string_view>

#include "engine/scene/transform.h"

namespace GameCore {

/// Placing, re-parenting and finding transforms. What takes handles does nothing for an empty `source`.
class TransformUtil {
public:
    using Ref = engine::Handle<engine::Transform>;

    /// To the world's origin, unrotated, with a local scale of 1.
    static void Reset(engine::Transform& transform);
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                  engine::Quaternion rotation);

    /// Copies the chosen local values, and resets the others.
    static void SetLocalTransform(Ref target, Ref source, bool offset, bool scale, bool rotate);
    /// Keeps the chosen local values, and resets the others.
    static void SetParent(Ref source, Ref parent, bool offset, bool scale, bool rotate);
    /// At a local position and rotation, keeping the local scale.
    static void SetParent(Ref source, engine::Vector3 position, engine::Quaternion rotation, Ref parent);

    // Both keep the size in the world, and do nothing without a parent.
    /// Moves to the parent's origin, and takes its rotation unless told to keep its own.
    static void DoAttach(Ref source, Ref parent, bool keep_rotation);
    /// Stays where it is, and takes the parent's rotation.
    static void DoDetach(Ref source, Ref parent);

    /// The last direct child of that name.
    static Ref FindChildByName(const engine::Transform& root, std::string_view name);
    /// Depth first, the root itself first.
    static Ref FindChildRecursiveByName(const engine::Transform& root, std::string_view name);

    /// The heading in degrees, from -180 to 180: 0 along +z and 90 along +x.
    static float Axis2Angle(engine::Vector3 direction) { return Axis2Angle(engine::Flattened(direction)); }
    static float Axis2Angle(engine::Vector2 direction);

    /// At the end of the frame.
    static void DestroyAllChildren(const engine::Transform& transform);
};

}  // namespace GameCore
