/*
 * Changes what an actor wears, using the part names and attachment rows of ActorModelBuilder.
 */
#include "actor/uiview/figure_wear.h"

#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"

namespace ActorSystem {

void WearWeapon(Actor& actor, int id) {
    // The row is looked up under HP_LH, but the weapon goes on the point that the row names.
    if (const ConfigData::attachmentInfo* row =
            ActorModelBuilder::GetAttachmentConfig(ActorModelBuilder::GetPartName(eBodyParts::HP_LH), id)) {
        actor.LoadAttachment(ActorModelBuilder::GetPartEnum(row->GetHPName().value_or("")), id, false);
    }
}

void WearAttachment(Actor& actor, eBodyParts part, int id) {
    if (id == 0) {
        actor.RemoveAttachment(ActorModelBuilder::GetPartName(part));
    } else {
        actor.LoadAttachment(part, id, false);
    }
}

}  // namespace ActorSystem
