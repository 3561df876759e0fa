/*
 * Builds an effect's movement from a parameter list, from a skill row or from a curve set given by
 * name. Each way attaches a movement to the effect object and then feeds it what its kind needs,
 * with any curve set last, because a path is placed between positions that must already be known.
 * What cannot be built comes back as none. A curve set is looked up before anything is attached,
 * so a failed lookup leaves the effect object as it was.
 */
#include "effects/movement/effect_move_creator.h"

#include "config/rows/combat/skill_rows.h"
#include "effects/effect_object_base.h"
#include "effects/movement/effect_ballistics_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace GameEffects {
namespace {

// Logs a missing set with its name, so callers need only pass the none on.
std::shared_ptr<const EffectBallisticsConfig> FindSet(const std::string& name) {
    auto config = EffectBallisticsManager::Instance().Find(name);
    if (!config) {
        engine::LogError("unable to find EffectBallisticsConfig {0}", name);
    }
    return config;
}

}  // namespace

engine::Handle<EffectMoveBase> EffectMoveCreator::Create(EffectObjectBase& obj, const std::vector<int>& param,
                                                         engine::Vector3 srcPos, engine::Vector3 endPos,
                                                         const EffectMoveTarget& Target, int groupIndex,
                                                         int groupCount, float speed) {
    if (param.empty()) {
        return nullptr;
    }
    auto type = static_cast<EffectMoveType>(param[0]);
    // Only an empty pointer switches the kind; a target whose life has ended keeps the homing
    // kind.
    if (!Target) {
        if (type == EffectMoveType::eEffectMove3PointsPathTrace) {
            type = EffectMoveType::eEffectMove3PointsPath;
        } else if (type == EffectMoveType::eEffectMove2PointsPathTrace) {
            type = EffectMoveType::eEffectMove2PointsPath;
        }
    }
    const engine::Handle<EffectMoveBase> movement = obj.AddAttachMovement(type);
    if (!movement) {
        return nullptr;
    }
    movement->SetParams(param);
    movement->SetPositions(srcPos, endPos);
    // Comes after SetParams so that this speed wins. Zero or less leaves the movement's speed
    // alone.
    if (speed > 0) {
        movement->SetSpeed(speed);
    }
    if (groupCount > 1) {
        movement->AcceptGroup(groupIndex, groupCount);
    }
    if (movement->IsTracing() && Target) {
        movement->SetTracing(Target);
    }
    return movement;
}

engine::Handle<EffectMoveBase> EffectMoveCreator::Create(EffectObjectBase& obj,
                                                         const ConfigData::skillaction& action,
                                                         engine::Vector3 srcPos, engine::Vector3 endPos,
                                                         const EffectMoveTarget& SrcPtr,
                                                         const EffectMoveTarget& TargetPtr, int groupIndex,
                                                         int /*groupCount*/, float speed) {
    if (action.ballistics.empty()) {
        return nullptr;
    }
    // The pick is used as an index without a further check, so it relies on Range leaving out its
    // upper bound: three names must give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(action.ballistics.size()));
    const auto config = FindSet(action.ballistics[static_cast<std::size_t>(pick)]);
    if (!config) {
        return nullptr;
    }
    engine::Handle<EffectMoveBase> movement;
    switch (config->PathType) {
        case ePathType::Line:
            movement = obj.AddAttachMovement(EffectMoveType::eEffectMoveLineRenderer);
            if (movement) {
                movement->SetPositions(srcPos, endPos);
                // The line kind takes its two ends, target first, and returns before Accept: here
                // the curve set only chose the kind.
                movement->SetParing(TargetPtr, SrcPtr);
            }
            return movement;
        case ePathType::Attach:
            movement = obj.AddAttachMovement(EffectMoveType::eEffectMovePathAttach);
            if (!movement) {
                return nullptr;
            }
            // No positions or speed are passed, because this kind takes its place from the
            // creature in each step.
            movement->SetTracing(TargetPtr);
            break;
        default:
            movement = obj.AddAttachMovement(EffectMoveType::eEffectMovePath);
            if (!movement) {
                return nullptr;
            }
            movement->SetTracing(TargetPtr);
            movement->SetPositions(srcPos, endPos);
            // Only exactly 0 falls back to the row. With a ballistics_speed of 12, a speed of 0
            // sets 12 and a speed of 8 sets 8.
            movement->SetSpeed(speed == 0 ? action.ballistics_speed : speed);
            break;
    }
    // The group index doubles as the path index: in a set of three paths, members 0, 1 and 2 each
    // get their own, while member 3 gets one at random.
    movement->Accept(config, groupIndex);
    return movement;
}

engine::Handle<EffectMoveBase> EffectMoveCreator::CreateAttach(EffectObjectBase& obj,
                                                               const EffectMoveTarget& creature,
                                                               const std::string& name, int index) {
    const auto config = FindSet(name);
    if (!config) {
        return nullptr;
    }
    const engine::Handle<EffectMoveBase> movement =
        obj.AddAttachMovement(EffectMoveType::eEffectMovePathAttach);
    if (!movement) {
        return nullptr;
    }
    movement->SetTracing(creature);
    movement->Accept(config, index);
    return movement;
}

}  // namespace GameEffects
