#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace GameLogic {
class Creature;
}

namespace ActorSystem {

/// One point of a formation; scripts read it as a record.
struct FormationUnit : engine::Object {
    /// In the base list relative to the owner (x sideways, z forward); in the run-time list a world position.
    engine::Vector3 mPosition{0, 0, 0};
    /// 0 beside, 1 in front, 2 behind.
    std::int32_t mType = 0;
    std::int32_t mIndex = 0;
    /// In the run-time list: 0 usable, -1 off the walkable ground at the last capture.
    std::int32_t mOwner = 0;
};

/// A fixed pattern of points around the creature on the same node, for its followers: on request it is turned
/// by the creature's facing, moved to a destination and checked against the navigation mesh.
class ActorFormation : public engine::Component {
public:
    static constexpr std::int32_t kUsable = 0;
    static constexpr std::int32_t kBlocked = -1;
    /// How far a point may be moved onto the mesh, in metres.
    static constexpr float kSampleDistance = 1;

    static void Describe(engine::Type<ActorFormation>& type);

    /// A base point at (x, 0, y), and its run-time twin at the origin.
    void AddPoint(float x, float y, std::int32_t type);
    void DoneAddPoint() {}
    /// Empties the base list; the run-time points stay as they are.
    void Clear();
    /// Each run-time point takes its base point turned by the owner's facing and moved to `target`, pulled
    /// onto the mesh; a point with no walkable ground near keeps its last position and is marked blocked.
    void CapturePosition(engine::Vector3 target);

    const std::vector<FormationUnit>& formatioBase() const { return m_base; }
    const std::vector<FormationUnit>& formationRuntime() const { return m_runtime; }

protected:
    void DidWake() override;

private:
    std::vector<FormationUnit> m_base;
    std::vector<FormationUnit> m_runtime;
    std::optional<std::vector<std::vector<FormationUnit>>> formationPoints;
    engine::Handle<GameLogic::Creature> m_owner;
};

}  // namespace ActorSystem
