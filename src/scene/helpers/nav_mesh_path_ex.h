#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/math/vector.h"
#include "engine/nav/navigation.h"

namespace engine {
class Transform;
}

namespace SceneMap {

/// A navigation-mesh path with a cursor over its corners; corner 0 is the start. One per walking creature.
class NavMeshPathEx : public engine::Object {
public:
    engine::NavMeshPath& Path() { return m_path; }
    void SetPath(engine::NavMeshPath path) { m_path = std::move(path); }
    int pathID() const { return m_pathid; }
    engine::NavMeshPathStatus Status() const { return m_path.status; }
    bool HasPath() const { return !m_path.corners.empty(); }
    int PathLength() const { return m_totalNum; }
    int CurIndex() const { return cur_index; }

    /// After every query into Path.
    void ResetPath();
    /// True, with the zero vector, once the path is used up; otherwise the next corner and false.
    bool MoveToNextNode(engine::Vector3& next);
    bool GetNode(int index, engine::Vector3& position) const;
    bool HasNextNode() const;

private:
    engine::NavMeshPath m_path;
    std::vector<engine::NavMeshPath> m_allpath;
    int m_pathid = 0;
    int m_index = 1;
    int cur_index = 0;
    int m_totalNum = 0;
};

enum class AvoidResult { eOK = 0, eRedirect = 1, eStop = 2 };

/// Slides a blocked joystick walk along the border of the mesh. Keeps the creature's transform.
class AvoidObstacleHelper {
public:
    static constexpr float obstacleDistance = 2.0f;
    static constexpr float redirectNormalDistance = 1.5f;
    static constexpr float sMinDistance2Edge = 0.05f;
    static constexpr float sValidDistance2Edge = 0.5f;
    /// How far the casts reach.
    static constexpr float kFar = 65535;

    explicit AvoidObstacleHelper(engine::Handle<engine::Transform> transform)
        : m_transform(std::move(transform)) {}

    /// `direction` need not be normalised.
    AvoidResult AvoidObstacleOnDirection(engine::Vector3 direction, engine::Vector3& result, float& distance);
    AvoidResult AvoidObstacle(const engine::NavMeshHit& hit, engine::Vector3 source,
                              engine::Vector3 direction, engine::Vector3& result, float& distance);
    /// The joystick's move direction is the caller's.
    AvoidResult MeetObstacle(engine::Vector3 target, engine::NavMeshHit& hit,
                             engine::Vector3 joystick_direction);

private:
    engine::Handle<engine::Transform> m_transform;
};

struct APathNode {
    float x = 0;
    float z = 0;

    std::string ToString() const;
};

enum class PathResultType {
    FIND_BY_BRESENHAMLINE = 0,
    FIND_BY_BRESENHAMLINE_STOP = 1,
    FIND_BY_FIXSTARTPOINT = 2,
    FIND_BY_ASTAR = 3,
    FIND_FAILED = 4,
};

/// Grid path nodes with a cursor, which the walking tasks of behaviour trees read.
class APath {
public:
    void Clear();
    void Init(engine::Vector3 start) { startPosition = start; }
    void AddNode(APathNode node) { nodeList.push_back(node); }
    int TotalNun() const { return static_cast<int>(nodeList.size()); }
    int NextNodeIndex() const { return nextNodeIndex; }
    void SetNextNodeIndex(int index) { nextNodeIndex = index; }
    /// None once the cursor has passed the last.
    const APathNode* MoveToNextNode();
    bool GetNextNode(float& x, float& z);
    /// None outside the list.
    const APathNode* GetNodeByIndex(int index) const;
    bool GetNode(int index, float& x, float& z) const;
    bool GetLastNode(float& x, float& z) const;
    bool IsLastNode() const { return TotalNun() == nextNodeIndex + 1; }

    PathResultType resultType = PathResultType::FIND_FAILED;
    engine::Vector3 startPosition{0};

private:
    std::vector<APathNode> nodeList;
    int nextNodeIndex = 0;
};

}  // namespace SceneMap
