/*
 * Gives the action trees one process-wide entry to the movie stages. Each call looks up the stage
 * component on the node it receives and forwards to it, and does nothing when the node has no such
 * component.
 */
#include "actions/trees/movie_stages.h"
#include "camera/movie/actor_fake_skill_stage.h"
#include "camera/movie/movie_actor.h"
#include "engine/scene/node.h"

namespace GameLogic {
namespace {

/// The stages as the tree tasks see them.
class MovieStagesHost final : public ActionSystem::IMovieStages {
public:
    void UseSkill(engine::Node& actor, int animatorID, int skillID, bool moving, engine::Vector3 movePos,
                  engine::Handle<engine::Node> target) override {
        if (const engine::Handle<MovieActor> staged = actor.GetComponent<MovieActor>()) {
            // The interface has no counterpart for the last argument, so an empty value is passed.
            staged->UseSkill(animatorID, skillID, moving, movePos, target, engine::Value());
        }
    }

    void ProcessQueue(engine::Node& stage, int queue) override {
        if (const engine::Handle<ActorFakeSkillStage> skills = stage.GetComponent<ActorFakeSkillStage>()) {
            skills->ProcessQueue(queue);
        }
    }
};

// Evaluated for its side effect during static initialisation. The host is a function-local static,
// so the installed pointer outlives this lambda.
[[maybe_unused]] const bool kInstalled = [] {
    static MovieStagesHost host;
    ActionSystem::IMovieStages::Install(&host);
    return true;
}();

}  // namespace
}  // namespace GameLogic
