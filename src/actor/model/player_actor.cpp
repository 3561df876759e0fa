/*
 * Switches an actor between bodies by keeping one builder component per body ID on the shared
 * model root. A request finds or makes the builder, hides the one in use, shows the chosen one and
 * passes the load on to it.
 */
#include "actor/model/player_actor.h"

#include "actor/model/forwarding.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(PlayerActor, Actor);

void PlayerActor::DidWake() {
    // No builder until the first body.
    MakeModelRoot();
}

void PlayerActor::WillDestroy() {
    for (const auto& [id, builder] : actorModelBuilderDic) {
        if (builder) {
            // The callbacks are emptied before the base class tears down, so a builder cannot call
            // into an actor that is going away.
            builder->SetCallbacks({}, {});
        }
    }
    actorModelBuilderDic.clear();
    Actor::WillDestroy();
}

bool PlayerActor::CheckIsContainBuilder(int id) const {
    const auto found = actorModelBuilderDic.find(id);
    // An entry whose builder has been destroyed counts as absent, so the next load replaces it.
    return found != actorModelBuilderDic.end() && found->second;
}

void PlayerActor::InActiveCurrentBuilder() {
    ForwardTo(_modelBuilder, &ActorModelBuilder::HideAllAttachmentAndMainAttachment, true);
}

void PlayerActor::LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad) {
    const int id = config.GetID();
    if (!CheckIsContainBuilder(id)) {
        const engine::Handle<ActorModelBuilder> builder =
            _modelRoot->GetNode().AddComponent<ActorModelBuilder>();
        HookBuilder(*builder);
        actorModelBuilderDic[id] = builder;
    }
    // Does nothing on the first load, when no builder is current. For the body already worn, the
    // same builder is hidden here and shown again below.
    InActiveCurrentBuilder();
    _modelBuilder = actorModelBuilderDic[id];
    // Shown before the request, which would otherwise remove the hidden parts.
    _modelBuilder->HideAllAttachmentAndMainAttachment(false);
    _modelBuilder->LoadMainAsset(config, queueLoad);
}

}  // namespace ActorSystem
