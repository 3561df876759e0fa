#include "engine/scene/transform.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/matrix.h"
#include "engine/math/rotation.h"
#include "engine/scene/bone_block.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

bool SameBits(Quaternion a, Quaternion b) {
    const auto bits = [](Quaternion q) {
        return std::array{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    return bits(a) == bits(b);
}

Handle<Transform> TransformOf(Handle<Node> node) {
    return node ? &node->GetTransform() : nullptr;
}

/// Equal to the identity as floats compare, every entry tested: compared side by side rather than one entry
/// and one branch at a time.
bool IsIdentity(const Matrix4& matrix) {
    bool identity = true;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            identity &= matrix[column][row] == (column == row ? 1.0f : 0.0f);
        }
    }
    return identity;
}

/// Where the parent's matrix `above` places a local point, in the very sums of the whole product; with no
/// parent, the point itself.
Vector4 PlaceBy(const Matrix4* above, Vector3 position) {
    if (!above) {
        return Vector4(position, 1);
    }
    return (*above)[0] * position.x + (*above)[1] * position.y + (*above)[2] * position.z + (*above)[3];
}

/// Where the parent's matrix places a local point, kept in `place`.
Vector3 PlaceUnder(const Transform* parent, Vector3 position, Vector4& place) {
    place = PlaceBy(parent ? &parent->LocalToWorld() : nullptr, position);
    return place;
}

Vector3 PlaceOfMatrix(const Transform& transform) {
    return transform.LocalToWorld()[3];
}

}  // namespace

REGISTER_CLASS(Transform, Component);

Transform::~Transform() {
    // The fields that a plain transform's moves and reads touch lie in one line: from the matrix's last
    // column, where the position is placed, to the local rotation. What marking a moved tree reads besides
    // the flags lies in the next, with the scale that a refresh reads.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t kPlacedAt =
        offsetof(Transform, m_own_world) + offsetof(TransformWorld, local_to_world) + 3 * sizeof(Vector4);
    constexpr std::size_t kRotationEnd =
        offsetof(Transform, m_own_pose) + offsetof(TransformPose, rotation) + sizeof(Quaternion);
    constexpr std::size_t kScaleLine =
        (offsetof(Transform, m_own_pose) + offsetof(TransformPose, scale)) / kCacheLine;
    constexpr std::size_t kLinksLine = offsetof(Transform, m_first_child) / kCacheLine;
    constexpr std::size_t kLinksEnd = offsetof(Transform, m_move_listeners) + sizeof(int);
#pragma clang diagnostic pop
    static_assert(kPlacedAt % kCacheLine == 0 && kRotationEnd - kPlacedAt <= kCacheLine);
    static_assert(kLinksLine == kScaleLine && (kLinksEnd - 1) / kCacheLine == kScaleLine);
    LeaveBlock();
}

void Transform::Describe(Type<Transform>& type) {
    type.Property("position", &Transform::LocalPosition, &Transform::SetLocalPosition,
                  Scripted("LocalPosition"))
        .Property("rotation", &Transform::LocalRotation, &Transform::SetLocalRotation,
                  Scripted("LocalRotation"))
        .Property("scale", &Transform::LocalScale, &Transform::SetLocalScale, Scripted("LocalScale"));
}

Vector3 Transform::LocalEulerAngles() const {
    // Reading angles back is dear, and a rotation is read far more often than it is written. Compared bit
    // for bit, so that only the very same rotation reuses them.
    const Quaternion rotation = m_pose->rotation;
    if (!SameBits(m_euler_of, rotation)) {
        m_euler = ToEuler(rotation);
        m_euler_of = rotation;
    }
    return m_euler;
}

void Transform::SetLocalPosition(Vector3 position) {
    StoreLocalPosition(position);
    DidSetLocalPosition();
}

void Transform::StoreLocalPosition(Vector3 position) {
    if (position != m_pose->position) {
        m_pose->position = position;
        MarkMoved();
    }
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation != m_pose->rotation) {
        m_pose->rotation = glm::normalize(rotation);
        MarkMoved();
        TellTurn();
    }
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    SetLocalRotation(FromEuler(degrees));
}

void Transform::SetLocalScale(Vector3 scale) {
    if (scale != m_pose->scale) {
        m_pose->scale = scale;
        MarkMoved();
    }
}

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
    m_pose->position = position;
    m_pose->rotation = glm::normalize(rotation);
    m_pose->scale = scale;
    MarkMoved();
    TellTurn();
    DidSetLocalPosition();
}

void Transform::TellTurn() {
    if (m_move_listeners == 1) {
        m_mover->DidTurn();
    } else if (m_move_listeners > 1) {
        GetNode().TellTurnToAll();
    }
}

Vector3 Transform::PlacedPosition() const {
    if (m_block) {
        return PlaceOfMatrix(*this);
    }
    // An object that was moved is read back far more often than it is drawn: the parent's matrix places
    // the point alone, and this matrix waits for a read that needs it. The point goes where the matrix keeps
    // it, so that later reads take it as it is: a read marks the move heard, and until the next move marks
    // it again the matrix's last column is current, stale or not.
    // The matrices are what the pose makes of the transform, kept: written by const reads, as through
    // m_world.
    Vector4& place = const_cast<TransformWorld&>(m_own_world).local_to_world[3];
    if (m_stale && std::exchange(m_move_heard, false)) {
        return PlaceUnder(ParentTransform(), m_own_pose.position, place);
    }
    return place;
}

Quaternion Transform::Rotation() const {
    if (m_block) [[unlikely]] {
        m_block->Refresh();
        return m_world->world_rotation;
    }
    Refresh();
    return m_own_world.world_rotation;
}

Vector3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}

Vector3 Transform::WorldScale() const {
    const glm::mat3 unrotated = glm::mat3_cast(glm::conjugate(Rotation())) * glm::mat3(LocalToWorld());
    return {unrotated[0].x, unrotated[1].y, unrotated[2].z};
}

inline bool Transform::PlacesAsGiven() const {
    const Transform* parent = ParentTransform();
    // Only a current matrix that is exactly the identity places a point as it is.
    return !parent || (!parent->m_block && !parent->m_stale && parent->WorldIsIdentity());
}

inline bool Transform::WorldIsIdentity() const {
    // Tested once after each refresh: the folders that moving objects are kept in are seldom moved.
    if (m_identity == Identity::Unknown) {
        m_identity = IsIdentity(m_world->local_to_world) ? Identity::Yes : Identity::No;
    }
    return m_identity == Identity::Yes;
}

void Transform::SetPosition(Vector3 position) {
    // Most moving objects are kept under folders that stand where the scene's origin is: there the position
    // is its own local one, with no walk up the tree. Any other parent takes the walk, whose rounding bones
    // and plain transforms share.
    if (!PlacesAsGiven()) {
        SetLocalPosition(ParentTransform()->InverseTransformPoint(position));
        return;
    }
    if (m_block || position == m_own_pose.position) {
        SetLocalPosition(position);
        return;
    }
    // A moved object is mostly read back at once: the point is placed now, as a read would place it. Out
    // of a block, the pose and the matrices are the transform's own, the parent's too.
    m_own_pose.position = position;
    const Transform* parent = ParentTransform();
    m_own_world.local_to_world[3] = PlaceBy(parent ? &parent->m_own_world.local_to_world : nullptr, position);
    MarkMoved(true);
    DidSetLocalPosition();
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetRotation(FromEuler(degrees));
}

void Transform::SetWorldPose(const WorldPose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);

    const Vector3 old_scale = m_pose->scale;
    SetLocalScale(Vector3(1));
    const Vector3 inherited = WorldScale();
    // Under a parent that is hidden by scale 0 no local scale gives the wanted one, and 0 would lose it for
    // good.
    SetLocalScale(glm::mix(SafeDivide(pose.scale, inherited), old_scale, glm::equal(inherited, Vector3(0))));
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    const Vector3 direction = Normalized(point - Position());
    if (direction != Vector3(0)) {
        SetRotation(LookRotation(direction, up));
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

const Matrix4& Transform::LocalToWorld() const {
    // Outside a block the matrices are the transform's own, which a read reaches without the line of the
    // pointer to them: culling and the canvases read thousands of transforms a frame, each mostly cold.
    if (m_block) [[unlikely]] {
        m_block->Refresh();
        return m_world->local_to_world;
    }
    Refresh();
    return m_own_world.local_to_world;
}

Matrix4 Transform::WorldToLocal() const {
    // Undone factor by factor, since inverting the whole matrix fails for a scale of 0.
    const TransformPose& state = *m_pose;
    const Matrix4 from_parent = glm::scale(Matrix4(1), SafeDivide(Vector3(1), state.scale)) *
                                glm::mat4_cast(glm::conjugate(state.rotation)) *
                                glm::translate(Matrix4(1), -state.position);
    const Transform* parent = ParentTransform();
    return parent ? from_parent * parent->WorldToLocal() : from_parent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    const Transform* parent = ParentTransform();
    const Vector3 in_parent = parent ? parent->InverseTransformPoint(point) : point;
    // Most levels above a moving object, such as the folders it is kept in, neither turn nor scale.
    const TransformPose& state = *m_pose;
    if (state.rotation == Quaternion() && state.scale == Vector3(1)) {
        return in_parent - state.position;
    }
    return SafeDivide(glm::conjugate(state.rotation) * (in_parent - state.position), state.scale);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::conjugate(Rotation()) * direction;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return LocalToWorld() * Vector4(point, 1);
}

Handle<Transform> Transform::Parent() const {
    return ParentTransform();
}

void Transform::SetParent(Handle<Transform> parent, Placement placement) {
    GetNode().SetParent(parent ? &parent->GetNode() : nullptr, placement);
}

int Transform::ChildCount() const {
    return GetNode().ChildCount();
}

Handle<Transform> Transform::Child(int index) const {
    return TransformOf(GetNode().Child(index));
}

Handle<Transform> Transform::FindChild(std::string_view path) const {
    return TransformOf(GetNode().FindChild(path));
}

void Transform::MarkMoved(bool placed) {
    if (m_block) {
        m_block->MarkMoved();
        return;
    }
    m_stale = true;
    // Set before the move is told: a listener that moves the tree again unsays it.
    m_placed = placed;
    if (std::exchange(m_move_heard, true)) {
        return;
    }
    for (Transform* child = m_first_child; child; child = child->m_next_sibling) {
        child->MarkMoved();
    }
    // Most nodes that hear moves have one listener, kept at hand.
    if (m_move_listeners == 1) {
        m_mover->DidMove();
    } else if (m_move_listeners > 1) {
        GetNode().TellMoveToAll();
    }
}

void Transform::Refresh() const {
    if (m_block) {
        m_block->Refresh();
        return;
    }
    if (!m_stale) {
        return;
    }
    // Out of a block the pose and the matrices are the transform's own, as in LocalToWorld.
    const TransformPose& pose = m_own_pose;
    TransformWorld& world = const_cast<TransformWorld&>(m_own_world);
    world.local_to_world = ComposeMatrix(pose.position, pose.rotation, pose.scale);
    world.world_rotation = pose.rotation;
    if (const Transform* parent = ParentTransform()) {
        world.local_to_world = Multiply(parent->LocalToWorld(), world.local_to_world);
        const Quaternion above =
            parent->m_block ? parent->m_world->world_rotation : parent->m_own_world.world_rotation;
        world.world_rotation = above * pose.rotation;
    }
    m_stale = false;
    m_move_heard = false;
    m_identity = Identity::Unknown;
}

void Transform::LeaveBlock() {
    if (m_block) {
        m_block->Dissolve();
    }
}

}  // namespace engine
