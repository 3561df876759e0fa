/*
 * Keeps a pattern of follower points in two lists: AddPoint fills both, and CapturePosition
 * projects each base point into the world and writes the result to the run-time entry of the same
 * index. The facing comes from the creature found on the same node when the component wakes;
 * without one it is 0.
 */
#include "creatures/players/actor_formation.h"

#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "scene/helpers/map_helper.h"

namespace ActorSystem {

REGISTER_CLASS(ActorFormation, engine::Component);

void ActorFormation::Describe(engine::Type<ActorFormation>& /*type*/) {}

void ActorFormation::DidWake() {
    m_owner = GetNode().GetComponent<GameLogic::Creature>();
}

void ActorFormation::AddPoint(float x, float y, std::int32_t type) {
    FormationUnit point;
    point.mType = type;
    m_runtime.push_back(point);
    point.mPosition = {x, 0, y};
    m_base.push_back(point);
}

void ActorFormation::Clear() {
    m_base.clear();
    formationPoints.reset();
}

void ActorFormation::CapturePosition(engine::Vector3 target) {
    const float facing = m_owner ? m_owner->TargetDir() : 0;
    const engine::Quaternion turn = engine::AngleAxis(facing, {0, 1, 0});
    // The run-time list never shrinks, and Clear leaves it longer than the base list.
    for (std::size_t i = 0; i < m_base.size() && i < m_runtime.size(); ++i) {
        // The turn comes before the move: at facing 0, base point (2, 0, -3) and target (10, 0, 5)
        // give (12, 0, 2).
        engine::Vector3 candidate = turn * m_base[i].mPosition + target;
        FormationUnit& point = m_runtime[i];
        if (Helpers::MapHelper::SampleCanMove(candidate, kSampleDistance)) {
            point.mPosition = candidate;
            point.mOwner = kUsable;
        } else {
            point.mOwner = kBlocked;
        }
    }
}

}  // namespace ActorSystem
