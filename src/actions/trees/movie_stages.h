#pragma once

#include "engine/base/handle.h"
#include "engine/math/vector.h"

namespace engine {
class Node;
}

namespace ActionSystem {

/// What the tree tasks ask of the movie stages, which lie above the action engine. The camera folder fills it
/// in when it starts; until then there is none.
class IMovieStages {
public:
    virtual ~IMovieStages() = default;

    /// The movie actor on `actor` uses the skill against `target`, with no damage number. Nothing for a node
    /// without one.
    virtual void UseSkill(engine::Node& actor, int animatorID, int skillID, bool moving,
                          engine::Vector3 movePos, engine::Handle<engine::Node> target) = 0;
    /// The fake skill stage on `stage` hands its tree `queue` the next entry. Nothing for a node without one.
    virtual void ProcessQueue(engine::Node& stage, int queue) = 0;

    /// None until it is installed.
    static IMovieStages* Get();
    /// Keeps the pointer, which must live for the process.
    static void Install(IMovieStages* stages);
};

}  // namespace ActionSystem
