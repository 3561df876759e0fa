/*
 * Steps through computed paths and finds a way along mesh borders. NavMeshPathEx and APath each
 * keep a cursor over a path, one over mesh corners and one over grid nodes. AvoidObstacleHelper
 * casts straight ahead from the creature's transform; when that fails, it passes the hit on to a
 * second cast along the border. Its result code tells whether to walk on, turn aside or stop.
 */
#include "scene/helpers/nav_mesh_path_ex.h"

#include "engine/base/text/format.h"
#include "engine/base/text/number_format.h"
#include "engine/scene/transform.h"
#include "scene/helpers/physics_util.h"

namespace SceneMap {

// Corner 0 is where the walk starts, so corner 1 is the first to hand out. The count is a
// snapshot: corners put into the path later do not move the end until the next call.
void NavMeshPathEx::ResetPath() {
    m_index = 1;
    cur_index = 0;
    m_totalNum = static_cast<int>(m_path.corners.size());
}

// With three corners, two calls give corners 1 and 2 with false and leave cur_index at 1, then 2.
// The third call gives true and sets cur_index to 3.
bool NavMeshPathEx::MoveToNextNode(engine::Vector3& next) {
    if (m_index < m_totalNum) {
        next = m_path.corners[static_cast<std::size_t>(m_index)];
        ++m_index;
        ++cur_index;
        return false;
    }
    next = engine::Vector3(0);
    cur_index = m_totalNum;
    return true;
}

bool NavMeshPathEx::GetNode(int index, engine::Vector3& position) const {
    // The corners can be replaced after ResetPath, so the stored count alone does not bound the
    // index.
    if (index >= 0 && index < m_totalNum && index < static_cast<int>(m_path.corners.size())) {
        position = m_path.corners[static_cast<std::size_t>(index)];
        return true;
    }
    position = engine::Vector3(0);
    return false;
}

// Stays true after the last corner is handed out, and turns false once MoveToNextNode has reported
// the end.
bool NavMeshPathEx::HasNextNode() const {
    return !m_path.corners.empty() && cur_index < m_totalNum;
}

namespace {

engine::Vector3 Flat(engine::Vector3 vector) {
    return {vector.x, 0, vector.z};
}

/// Along the border, turned to the side that `direction` leans to; none when it meets the border square.
std::optional<engine::Vector3> AlongBorder(engine::Vector3 normal, engine::Vector3 direction) {
    // A normal of (0, 0, 1) gives the tangent (-1, 0, 0). A direction of (1, 0, -1) leans to it by
    // -1, so the answer is turned to (1, 0, 0).
    engine::Vector3 along = engine::Normalized(glm::cross(normal, engine::kUp));
    const float lean = glm::dot(Flat(direction), Flat(along));
    if (lean == 0) {
        return std::nullopt;
    }
    return lean < 0 ? -along : along;
}

}  // namespace

AvoidResult AvoidObstacleHelper::AvoidObstacleOnDirection(engine::Vector3 direction, engine::Vector3& result,
                                                          float& distance) {
    const engine::Vector3 source = m_transform->Position();
    engine::NavMeshHit hit;
    if (Common::PhysicsUtil::StraightLineCast(source, source + direction * kFar, hit, sValidDistance2Edge,
                                              sMinDistance2Edge)) {
        result = hit.position;
        distance = hit.distance;
        return AvoidResult::eOK;
    }
    // The failed cast has still filled the hit, whose border normal decides the slide.
    return AvoidObstacle(hit, source, direction, result, distance);
}

AvoidResult AvoidObstacleHelper::AvoidObstacle(const engine::NavMeshHit& hit, engine::Vector3 source,
                                               engine::Vector3 direction, engine::Vector3& result,
                                               float& distance) {
    // Set first, so that every stop below hands back zeros.
    result = engine::Vector3(0);
    distance = 0;
    if (hit.normal == engine::Vector3(0)) {
        return AvoidResult::eStop;
    }
    const engine::Vector3 away = hit.position + hit.normal * redirectNormalDistance;
    const std::optional<engine::Vector3> along = AlongBorder(hit.normal, direction);
    if (!along) {
        return AvoidResult::eStop;
    }
    engine::NavMeshHit slide;
    if (Common::PhysicsUtil::StraightLineCast(source, away + *along * kFar, slide, sValidDistance2Edge,
                                              sMinDistance2Edge)) {
        result = slide.position;
        distance = slide.distance;
        return AvoidResult::eRedirect;
    }
    return AvoidResult::eStop;
}

// The hit is read and then overwritten: beyond obstacleDistance it stays as it was, otherwise it
// ends as the hit of the cast along the border.
AvoidResult AvoidObstacleHelper::MeetObstacle(engine::Vector3 target, engine::NavMeshHit& hit,
                                              engine::Vector3 joystick_direction) {
    if (hit.distance > obstacleDistance) {
        return AvoidResult::eOK;
    }
    const engine::Vector3 direction = engine::Normalized(target - m_transform->Position());
    const engine::Vector3 start = hit.position + hit.normal;
    const std::optional<engine::Vector3> along = AlongBorder(hit.normal, direction);
    if (!along) {
        return AvoidResult::eStop;
    }
    engine::Navigation::Raycast(start, start + *along * kFar, hit);
    // The tangent was turned towards the target, so the joystick can still point against it.
    return glm::dot(joystick_direction, *along) < 0 ? AvoidResult::eStop : AvoidResult::eRedirect;
}

std::string APathNode::ToString() const {
    return engine::Format("x:{0} z:{1}", x, z);
}

void APath::Clear() {
    resultType = PathResultType::FIND_FAILED;
    nodeList.clear();
    nextNodeIndex = 0;
}

// The pointer reaches into nodeList, so a later AddNode or Clear can invalidate it.
const APathNode* APath::MoveToNextNode() {
    // SetNextNodeIndex takes any number, hence the lower bound too.
    if (nextNodeIndex >= 0 && nextNodeIndex < TotalNun()) {
        return &nodeList[static_cast<std::size_t>(nextNodeIndex++)];
    }
    return nullptr;
}

bool APath::GetNextNode(float& x, float& z) {
    const APathNode* node = MoveToNextNode();
    x = node ? node->x : 0;
    z = node ? node->z : 0;
    return node != nullptr;
}

const APathNode* APath::GetNodeByIndex(int index) const {
    return index >= 0 && index < TotalNun() ? &nodeList[static_cast<std::size_t>(index)] : nullptr;
}

bool APath::GetNode(int index, float& x, float& z) const {
    const APathNode* node = GetNodeByIndex(index);
    x = node ? node->x : 0;
    z = node ? node->z : 0;
    return node != nullptr;
}

// An empty list asks for index -1, which gives zeros and false.
bool APath::GetLastNode(float& x, float& z) const {
    return GetNode(TotalNun() - 1, x, z);
}

}  // namespace SceneMap
