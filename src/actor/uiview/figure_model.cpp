/*
 * Splits showing a model by id in two: StepToFigureModel settles hiding and showing again, and
 * LoadFigureModel follows for ToLoad.
 */
#include "actor/uiview/figure_model.h"

#include "actor/model/actor.h"
#include "engine/scene/node.h"

namespace ActorSystem {

FigureModelStep StepToFigureModel(Actor* actor, int shownModelID, int modelID) {
    if (modelID == -1) {
        if (actor) {
            actor->SetModelRootUnVisible();
        }
        return FigureModelStep::Hidden;
    }
    if (modelID == shownModelID && actor) {
        actor->GetModelRoot()->GetNode().SetActive(true);
        return FigureModelStep::ShownAgain;
    }
    return FigureModelStep::ToLoad;
}

void LoadFigureModel(engine::Handle<Actor>& actor, int& shownModelID, bool& bodyLoadFinish, int modelID,
                     const std::function<void()>& make) {
    bodyLoadFinish = false;
    if (!actor) {
        make();
    } else {
        actor->ResetModelRootRotation();
    }
    // Recorded before the load starts, so asking for the same id meanwhile gives ShownAgain
    // instead of a second load.
    shownModelID = modelID;
    actor->LoadMainAsset(modelID, false);
}

}  // namespace ActorSystem
