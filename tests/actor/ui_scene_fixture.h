#pragma once

#include <string>

#include "actor/uiscene/ui_actor_scene.h"
#include "actor_fixture.h"
#include "effects/game_effect_mgr.h"

namespace ActorSystem {

/// The figures of ActorFixture with what windows show them by: effect 5 (pooled, long-lived), skill 601 whose
/// behaviour runs for 2 s, skill 603 naming action 9 that has no row, buffs 3, 4, 7 and 8, a viewer stage
/// "stage.ab" whose actor root stands 4 m before its camera root, and a second stage "stage2.ab". The
/// showroom is made by MakeShowroom: a camera of 60 degrees at 16/9 on a pitched stage with three
/// backgrounds, the second holding a "3DBackGround".
class UISceneFixture : public ActorFixture {
protected:
    explicit UISceneFixture(support::Arrival arrival = support::Arrival::Warm);

    engine::Handle<UIActorScene> MakeShowroom();
    /// Figures made and not yet given back to "#Attachments".
    int SpawnedFigures() const;

    engine::Handle<GameEffects::GameEffectMgr> m_effects;
};

}  // namespace ActorSystem
