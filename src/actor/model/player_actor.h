#pragma once

#include <map>

#include "actor/model/actor.h"

namespace ActorSystem {

/// Keeps a model builder for every body it has worn and switches between them by hiding and showing, so that
/// going back to a body costs no loading.
class PlayerActor : public Actor {
public:
    void LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad) override;
    using Actor::LoadMainAsset;
    bool CheckIsContainBuilder(int id) const;
    void InActiveCurrentBuilder();

private:
    void DidWake() override;
    void WillDestroy() override;

    std::map<int, engine::Handle<ActorModelBuilder>> actorModelBuilderDic;
};

}  // namespace ActorSystem
