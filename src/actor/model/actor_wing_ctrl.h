#pragma once

#include "actor/model/actor_model_builder.h"
#include "engine/scene/component.h"

namespace GameCore {
class Scheduler;
}

namespace ActorSystem {

/// Blinks a wing attachment on the times of its wing display row: shown, then hidden, for ever.
class ActorWingCtrl : public engine::Component {
public:
    /// Does nothing while running, or without a row with two times.
    void SetWing(int wingId, ActorModelBuilder& builder);
    /// Shows the wing first; while disabled the cycle goes on but leaves the wing shown.
    void SetEnable(bool active);

private:
    void ShowWing();
    void HideWing();
    void SetVisible(bool show);

    float showTime = 0;
    float hideTime = 0;
    bool isRuning = false;
    engine::Handle<ActorModelBuilder> _modelBuilder;
    engine::Handle<GameCore::Scheduler> scheduler;
    bool valid = true;
};

}  // namespace ActorSystem
