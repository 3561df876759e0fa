#pragma once

#include <string>
#include <vector>

#include "camera/movie/movie_actor.h"
#include "camera/movie/movie_stage.h"
#include "entity/creature/creature.h"
#include "support/engine/log_capture.h"
#include "support/game/resource_fixture.h"

namespace stage_testing {

/// A staged creature without a model that notes what is asked of its looks and its animator, with the
/// scaled time of each animation.
class StagedFigure : public GameLogic::Creature {
public:
    void RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) override;
    void ChangeBody(std::int32_t bodyID) override;
    void ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) override;
    void ChangeWeapon(std::int32_t new_value) override;

    /// "body 1001", "part 3 1001", "weapon 5", "play 1080 leave 1 speed 1".
    std::vector<std::string> calls;
    /// When each animation began, in scaled seconds.
    std::vector<std::pair<int, float>> animations;
};

/// Stages of two actors "A" at (-1, 1, 0) and "B" at (1, 1, 0) on a plate 1 above the stage, each a
/// StagedFigure with its MovieActor and action manager. Skills: 501 and 502 with behaviour times of 1500 and
/// 2000 ms and no behaviour; 601 whose behaviour "wave" runs 2 s, with a main action 11 of result `kind` and
/// delays of 0.2 and 0.5 s; 602 like it with a main action 12 that uses a skill (result 5) after 0.5 s; 603
/// like it with no main action and one extra action 13 after 0.3 s; 800 with a behaviour time of 800 ms.
/// Skill behaviour 1 is "wave".
class StageFixture : public support::ResourceFixture {
protected:
    StageFixture();

    /// A stage of that class on a new node; `extra` adds members to the stage's component.
    template <class Stage>
    static engine::Handle<Stage> MakeStage(const std::string& type, const std::string& extra = {}) {
        return MakeStageOf(type, extra).template As<Stage>();
    }
    static engine::Handle<GameLogic::MovieStage> MakeStageOf(const std::string& type,
                                                             const std::string& extra);
    static StagedFigure& Figure(const GameLogic::MovieStage& stage, int index);
    /// Writes skill 601's main action with that result type.
    static void SetDamageResult(int resultType);

    support::LogCapture m_log;
};

}  // namespace stage_testing
