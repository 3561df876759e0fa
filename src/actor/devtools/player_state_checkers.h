#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Has every clone of the developer panel cast each skill command that the main player starts, mapped to
/// the clone's vocation through the skill map.
class CheckPlayerAIStateManager : public engine::Component {
public:
    static void Describe(engine::Type<CheckPlayerAIStateManager>& type);

    /// Starts the normal-attack AI of each clone that is a main-player avatar.
    static void AllClonePlayerUseSkill();

    /// Row v lists the skills of vocation v.
    std::vector<std::vector<int>> skillList;

protected:
    void DidWake() override;
    void FrameStep() override;

private:
    void CloneSkill(int skill, int level) const;

    /// The current command of the player has been copied.
    bool isExcudeCommane = false;
};

/// Moves and turns every clone of the developer panel as the main player moved in this frame, and has them
/// run or stand as the player starts or stops.
class CheckPlayerMoveStateManager : public engine::Component {
public:
    static void Describe(engine::Type<CheckPlayerMoveStateManager>& type);

protected:
    void LateStep() override;

private:
    engine::Vector3 oldPos{0, 0, 0};
    bool isMove = false;
};

}  // namespace ActorSystem
