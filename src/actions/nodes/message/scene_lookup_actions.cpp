/*
 * The nodes here act on the loaded scene and finish within one update. The trigger pair takes its
 * index from the record and works in OnStart, while the finders work in OnUpdate on shared slots,
 * so they see what earlier nodes wrote there. A missing map or list is passed over without failing
 * the tree.
 */
#include "actions/nodes/message/scene_lookup_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "engine/scene/node.h"
#include "scene/loading/map_manager.h"

namespace ActionSystem {

REGISTER_ACTION(ActiveTriggeredObjAction);
REGISTER_ACTION(DeactiveTriggeredObjAction);
REGISTER_ACTION(FindAction);
REGISTER_ACTION(FindGameObjectsWithTagAction);

void SetTriggeredObjActive(std::int32_t index, bool active) {
    if (index <= 0) {
        return;
    }
    if (const engine::Handle<SceneMap::MapManager> map = SceneMap::MapManager::Instance()) {
        map->SetTriggerObjActive(index, active);
    }
}

void ActiveTriggeredObjAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    objIndex = record.ReadInt32(-1);
}

void ActiveTriggeredObjAction::OnStart() {
    SetTriggeredObjActive(objIndex, true);
}

void DeactiveTriggeredObjAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    objIndex = record.ReadInt32(-1);
}

void DeactiveTriggeredObjAction::OnStart() {
    SetTriggeredObjActive(objIndex, false);
}

ActionStatus FindAction::OnUpdate() {
    const std::string name = GetSharedVariable<std::string>(0);
    // An empty name skips the search but still overwrites slot 1, so a result from an earlier
    // lookup does not linger.
    SetSharedVariable(1, GameObjectRef(name.empty() ? nullptr : engine::Node::Find(name)));
    return ActionStatus::Success;
}

ActionStatus FindGameObjectsWithTagAction::OnUpdate() {
    if (const GameObjectList list = GetSharedVariable<GameObjectList>(1)) {
        const std::vector<GameObjectRef> tagged =
            engine::Node::FindAllWithTag(GetSharedVariable<std::string>(0));
        // The insert goes through the list that slot 1 holds, so nothing is written back; running
        // the node twice appends the matches twice.
        list->insert(list->end(), tagged.begin(), tagged.end());
    }
    return ActionStatus::Success;
}

}  // namespace ActionSystem
