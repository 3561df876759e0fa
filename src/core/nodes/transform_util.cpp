/*
 * Places, re-parents and searches transforms through the engine's own setters. The SetParent
 * overloads keep the local values on the move and then rewrite the pose, while DoAttach and
 * DoDetach keep the world placement and then reset only parts of it. The searches walk the child
 * and sibling links, and return an empty handle when no name matches.
 */
#include "core/nodes/transform_util.h"

#include <cmath>

#include "engine/math/scalar.h"
#include "engine/scene/node.h"

namespace GameCore {

using engine::Quaternion;
using engine::Vector3;

void TransformUtil::Reset(engine::Transform& transform) {
    transform.SetPosition({});
    transform.SetRotation({});
    // Position and rotation are set in the world but scale is local, so under a parent of scale 2
    // the world scale becomes 2.
    transform.SetLocalScale(Vector3(1));
}

Vector3 TransformUtil::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Quaternion rotation) {
    // With no rotation the point comes back unchanged. A half turn about y takes (2, 0, 0) around
    // (1, 0, 0) to offset (-1, 0, 0), hence to the origin.
    return rotation * (point - pivot) + pivot;
}

void TransformUtil::SetLocalTransform(Ref target, Ref source, bool offset, bool scale, bool rotate) {
    if (target && source) {
        // The source is read in full before the target is written, so both may be the same
        // transform, as in SetParent.
        target->SetLocalPose(offset ? source->LocalPosition() : Vector3(),
                             rotate ? source->LocalRotation() : Quaternion(),
                             scale ? source->LocalScale() : Vector3(1));
    }
}

void TransformUtil::SetParent(Ref source, Ref parent, bool offset, bool scale, bool rotate) {
    if (source) {
        source->SetParent(parent, engine::Placement::KeepLocal);
        // Source and target are the same here: chosen values are written back, the rest become
        // zero, no rotation or scale 1.
        SetLocalTransform(source, source, offset, scale, rotate);
    }
}

void TransformUtil::SetParent(Ref source, Vector3 position, Quaternion rotation, Ref parent) {
    if (source) {
        source->SetParent(parent, engine::Placement::KeepLocal);
        source->SetLocalPose(position, rotation, source->LocalScale());
    }
}

void TransformUtil::DoAttach(Ref source, Ref parent, bool keep_rotation) {
    if (source && parent) {
        source->SetParent(parent);
        // The move keeps the world placement; zeroing the local position afterwards is what brings
        // it to the parent's origin.
        source->SetLocalPosition({});
        if (!keep_rotation) {
            source->SetLocalRotation({});
        }
    }
}

void TransformUtil::DoDetach(Ref source, Ref parent) {
    if (source && parent) {
        source->SetParent(parent);
        source->SetLocalRotation({});
    }
}

TransformUtil::Ref TransformUtil::FindChildByName(const engine::Transform& root, std::string_view name) {
    Ref last;
    for (const engine::Node* child = root.GetNode().FirstChild(); child; child = child->NextSibling()) {
        if (child->Name() == name) {
            // The loop goes on after a match, so a later sibling replaces an earlier one.
            last = child->GetTransform();
        }
    }
    return last;
}

TransformUtil::Ref TransformUtil::FindChildRecursiveByName(const engine::Transform& root,
                                                           std::string_view name) {
    const engine::Node& node = root.GetNode();
    if (node.Name() == name) {
        return node.GetTransform();
    }
    for (const engine::Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (const Ref found = FindChildRecursiveByName(child->GetTransform(), name)) {
            return found;
        }
    }
    return nullptr;
}

float TransformUtil::Axis2Angle(engine::Vector2 direction) {
    // Passing x first measures from +y towards +x: (0, 1) gives 0, (1, 0) gives 90 and (-1, 0)
    // gives -90.
    return std::atan2(direction.x, direction.y) * engine::kRadiansToDegrees;
}

void TransformUtil::DestroyAllChildren(const engine::Transform& transform) {
    // The handles are collected before any child is destroyed, then taken last to first.
    const std::vector<engine::Handle<engine::Node>> children = transform.GetNode().Children();
    std::for_each(children.rbegin(), children.rend(), &engine::Destroy);
}

}  // namespace GameCore
