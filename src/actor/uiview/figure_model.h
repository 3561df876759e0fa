#pragma once

#include <functional>

#include "engine/base/handle.h"

namespace ActorSystem {

class Actor;

/// What a figure that is asked to show a model by id does first.
enum class FigureModelStep {
    /// The id was -1: the figure's model, if any, is hidden, and nothing more happens.
    Hidden,
    /// The figure shows that model already, and its model root is shown again.
    ShownAgain,
    /// Another model, which LoadFigureModel loads.
    ToLoad,
};

/// The first step of showing model `modelID` on a figure that has `actor` and shows `shownModelID`.
FigureModelStep StepToFigureModel(Actor* actor, int shownModelID, int modelID);

/// Loads model `modelID` in place of the figure's own: on the actor that `make` sets in `actor` when there is
/// none, or on the figure's actor with its model root turned back. The body then counts as not loaded.
void LoadFigureModel(engine::Handle<Actor>& actor, int& shownModelID, bool& bodyLoadFinish, int modelID,
                     const std::function<void()>& make);

}  // namespace ActorSystem
