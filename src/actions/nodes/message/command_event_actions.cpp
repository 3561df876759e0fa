/*
 * Passes moments of a tree on to game creatures. The hit node reports to the creature that the
 * tree runs on, from its update; the AI manager node reports to the main player, from its start,
 * whichever creature the tree has.
 */
#include "actions/nodes/message/command_event_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actions/runtime/main_player.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_ACTION(OnCommandHitAction);
REGISTER_ACTION(OnAIManagerEventAction);

void OnCommandHitAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    HitEvent = record.ReadBool(true);
    KickEvent = record.ReadBool(false);
}

ActionStatus OnCommandHitAction::OnUpdate() {
    // With both flags set, the hit is reported before the kick, within one update. A creature that
    // is gone is passed over, and the node succeeds all the same.
    if (HitEvent) {
        if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
            creature->OnCommandEvent(GameLogic::eCommandEvent::eHitEvent, 0);
        }
    }
    // The hit may have ended the command and recycled the creature: it is looked up again.
    if (KickEvent) {
        if (const engine::Handle<GameLogic::Creature> creature = mCreature.Object()) {
            creature->OnCommandEvent(GameLogic::eCommandEvent::eKickEvent, 0);
        }
    }
    return ActionStatus::Success;
}

void OnAIManagerEventAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    flag = record.ReadBool();
}

void OnAIManagerEventAction::OnStart() {
    // Without a main player the flag is dropped, and the node still succeeds in its update.
    if (const engine::Handle<GameLogic::Creature> player = ActionMainPlayer::Get()) {
        player->OnAIManagerEvent(flag);
    }
}

}  // namespace ActionSystem
