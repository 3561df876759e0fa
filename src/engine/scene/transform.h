#pragma once

#include <cstdint>
#include <limits>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class BoneBlock;

/// What a transform's matrices are made of: kept in the transform itself or, for a bone, side by side with
/// the other bones of its skeleton. Apart from the matrices, so that posing a skeleton touches these alone.
struct TransformPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};
};

/// What the poses up to the root make of a transform, kept where its pose is.
struct TransformWorld {
    Quaternion world_rotation;
    Matrix4 local_to_world;
};

enum class Placement {
    /// The node stays where it is in the world.
    KeepWorld,
    /// The node keeps its local position, rotation and scale.
    KeepLocal,
};

/// Where a node is. Every node has exactly one, as its first component. Reads are always current.
class alignas(kCacheLine) Transform : public Component {
public:
    static void Describe(Type<Transform>& type);

    Transform() = default;
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Outside a block of bones the pose is the transform's own, which a read reaches without the pointer:
    // a branch rather than a choice of two addresses, which would load the pointer's line too.
    Vector3 LocalPosition() const {
        if (m_block) [[unlikely]] {
            return m_pose->position;
        }
        return m_own_pose.position;
    }
    Quaternion LocalRotation() const {
        if (m_block) [[unlikely]] {
            return m_pose->rotation;
        }
        return m_own_pose.rotation;
    }
    Vector3 LocalEulerAngles() const;
    Vector3 LocalScale() const { return m_pose->scale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalScale(Vector3 scale);
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 Position() const {
        // A point already placed is read where the matrix keeps it; placing one is out of line.
        if (IsPlaced()) {
            m_move_heard = false;
            return m_own_world.local_to_world[3];
        }
        return PlacedPosition();
    }
    /// The position, for a reader that keeps nothing of it: unlike Position, it does not ask that the
    /// components hear of the next move. A component that caches what it reads must read with Position.
    Vector3 PeekPosition() const {
        if (IsPlaced()) {
            return m_own_world.local_to_world[3];
        }
        return PlacedPosition();
    }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// The product of the scales up the tree, which is exact unless a rotation shears them.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees);

    Vector3 Forward() const { return Rotation() * kForward; }
    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    /// Does nothing when the point is the transform's own position.
    void LookAt(Vector3 point, Vector3 up = kUp);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);

    const Matrix4& LocalToWorld() const;
    /// An axis of scale 0 maps to 0, here and in the two below.
    Matrix4 WorldToLocal() const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }

    // The node's tree, seen from its transforms.
    Handle<Transform> Parent() const;
    void SetParent(Handle<Transform> parent, Placement placement = Placement::KeepWorld);
    int ChildCount() const;
    /// Raises IndexError.
    Handle<Transform> Child(int index) const;
    Handle<Transform> FindChild(std::string_view path) const;
    /// Whether the transform is a bone in a block, whose poses its animation writes without telling anyone.
    bool InBlock() const { return m_block != nullptr; }

protected:
    /// For a derived transform that keeps a second view of the local position.
    virtual void DidSetLocalPosition() {}
    /// Called after the node got a new parent and, for KeepWorld, its new local values.
    virtual void DidReparent(Placement /*placement*/) {}
    /// SetLocalPosition without DidSetLocalPosition.
    void StoreLocalPosition(Vector3 position);
    /// The parent node's transform, read without the node.
    Transform* ParentTransform() const { return m_parent; }

private:
    friend class BoneBlock;
    friend class Node;

    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    /// Whether the matrix's last column holds the world position. Only a plain transform's can: its world
    /// block is its own, which a read reaches without the pointer to it.
    bool IsPlaced() const { return !m_block && (!(m_stale && m_move_heard) || m_placed); }
    /// Position for a bone, or for a transform moved since its position was last read.
    Vector3 PlacedPosition() const;
    WorldPose GetWorldPose() const { return {Position(), Rotation(), WorldScale()}; }
    void SetWorldPose(const WorldPose& pose);
    /// With `placed`, the matrix's last column holds the new world position already.
    void MarkMoved(bool placed = false);
    /// Gives the components that hear moves the notice that the local rotation was set.
    void TellTurn();
    void Refresh() const;
    /// Whether a world position set now is its local one: with no parent, or under a current parent
    /// matrix that is exactly the identity.
    bool PlacesAsGiven() const;
    /// Whether the current world matrix is exactly the identity; for a plain transform that is not stale.
    bool WorldIsIdentity() const;
    /// Dissolves the block of bones that the transform is in, if any: its bones go on as plain transforms.
    void LeaveBlock();

    // A plain transform's moves and reads touch one line: the matrix's last column, where the position is
    // placed, and what follows it up to the local rotation. The rest lies before and after it.
    /// m_own_pose, or the bone's place in its block.
    TransformPose* m_pose = &m_own_pose;
    /// The rotation that the local angles were last read back from: none yet.
    mutable Quaternion m_euler_of{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    TransformWorld m_own_world;
    /// While the transform is a bone in a block, the block keeps its staleness and m_stale means nothing.
    BoneBlock* m_block = nullptr;
    /// The parent node's transform, which the node keeps up to date.
    Transform* m_parent = nullptr;
    /// When a transform is stale, so are all below it.
    mutable bool m_stale = true;
    /// Whether the components and children have heard of a move since the transform was last read. They
    /// hear of the first move after each read, a read of the position alone too, which leaves it stale;
    /// PeekPosition is no such read.
    mutable bool m_move_heard = true;
    /// Whether the matrix's last column holds the world position while the transform is stale: a move that
    /// placed the point at once says so, and any other move unsays it.
    bool m_placed = false;
    /// Whether the world matrix is exactly the identity, known from its first test after the last refresh.
    enum class Identity : std::uint8_t { Unknown, Yes, No };
    mutable Identity m_identity = Identity::Unknown;
    TransformPose m_own_pose;
    /// The local angles last read back from m_euler_of.
    mutable Vector3 m_euler;
    /// m_own_world, or the bone's place in its block.
    TransformWorld* m_world = &m_own_world;
    // The node's links and move listeners, copied here by the node, so that marking a moved tree reads the
    // transforms alone: each transform's line with its flags and this one, which a refresh reads too.
    /// The transforms of the node's first child and of its next sibling.
    Transform* m_first_child = nullptr;
    Transform* m_next_sibling = nullptr;
    /// The first of the node's components after the transform whose class hears moves, and their count.
    Component* m_mover = nullptr;
    int m_move_listeners = 0;
};

}  // namespace engine
