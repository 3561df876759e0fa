#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "effects/effect_defines.h"

namespace ActorSystem {

/// Takes rows out of the effect manager's live table, all of them or by id, so that those effects stop
/// being found, and puts them back.
class ActorCloneEffectManager : public GameCore::SharedSingletonBehaviour<ActorCloneEffectManager> {
public:
    static void Describe(engine::Type<ActorCloneEffectManager>& type);

    /// Hiding empties the table; showing reads the ground-warning and effect tables from their files again.
    void ShowOrHideAllEffect(bool isShow);
    /// Nothing for no list. A row shown again stays remembered.
    void ShowOrHideTargetEffect(bool isShow, const std::optional<std::vector<int>>& idList);

    /// The rows taken out by id, as they were.
    const std::map<int, GameEffects::EffectInfo>& RemovedEffectInfo() const { return removedEffectInfo; }

private:
    std::map<int, GameEffects::EffectInfo> removedEffectInfo;
};

/// Hides and shows the HUD's canvases and the notice window, or every window through the mask manager.
class UIShieldManager : public engine::Component {
public:
    static void Describe(engine::Type<UIShieldManager>& type);

    /// False, changing nothing, unless the floating texts, the head-overs and the notice window are all
    /// under the UI manager.
    bool SetVisibleState(bool isVisible);
    /// False without a mask manager.
    static bool SetAllVisibleState(bool isVisible);
};

}  // namespace ActorSystem
