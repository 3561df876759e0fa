/*
 * Answers where the player's feet are and which model its footsteps belong to, both read from the
 * current actor model at each call.
 */
#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "config/models/common_config_model.h"
#include "config/rows/common_rows.h"
#include "creatures/players/player_avatar.h"
#include "engine/scene/transform.h"

namespace GameLogic {

// None when the common configuration, the model or the foot attachment point is missing, so
// callers must test the result before using it.
std::optional<engine::Vector3> PlayerAvatar::FootPosition() const {
    const ConfigData::commonconfig* common = ConfigData::CommonConfigModel::GetConfig();
    const engine::Handle<ActorSystem::Actor> model = actor();
    if (!common || !model) {
        return std::nullopt;
    }
    const engine::Handle<engine::Transform> foot = model->GetAttachmentPoint(common->HP_TAG_FOOT, false);
    return foot ? std::optional(foot->Position()) : std::nullopt;
}

int PlayerAvatar::FootstepModelId() const {
    const engine::Handle<ActorSystem::Actor> model = actor();
    if (!model) {
        return 0;
    }
    // While mounted, the mount's id replaces that of the body part.
    if (IsMounting()) {
        return model->MountID();
    }
    return model->GetAttachmentID(ActorSystem::ActorModelBuilder::GetPartName(ActorSystem::eBodyParts::BODY));
}

}  // namespace GameLogic
