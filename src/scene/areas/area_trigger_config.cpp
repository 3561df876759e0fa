/*
 * Moves area trigger settings between editor components and a raw file. SESceneAreaTrigger::AsData
 * takes a snapshot of the component and its transform, and AreaTriggerConfig writes that and reads
 * it back.
 */
#include "scene/areas/area_trigger_config.h"

#include "core/io/raw_file.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace SceneMap {

// The file carries no field names, so this order must stay the same as in Write; swapping radiu
// and eventID on one side would read a float's bits as an int.
void AreaTriggerConfig::Read(ConfigData::RawFile& file) {
    position.x = file.ReadFloat();
    position.y = file.ReadFloat();
    position.z = file.ReadFloat();
    radiu = file.ReadFloat();
    eventID = file.ReadInt();
    useCount = file.ReadInt();
}

void AreaTriggerConfig::Write(ConfigData::RawFile& file) const {
    file.WriteFloat(position.x);
    file.WriteFloat(position.y);
    file.WriteFloat(position.z);
    file.WriteFloat(radiu);
    file.WriteInt(eventID);
    file.WriteInt(useCount);
}

void SESceneAreaTrigger::Describe(engine::Type<SESceneAreaTrigger>& type) {
    type.Field("eventID", &SESceneAreaTrigger::eventID)
        .Field("radiu", &SESceneAreaTrigger::radiu)
        .Field("useCount", &SESceneAreaTrigger::useCount)
        .Field("showTrigger", &SESceneAreaTrigger::showTrigger);
}

// showTrigger is left out, as it concerns the editor alone.
AreaTriggerConfig SESceneAreaTrigger::AsData() const {
    return {.position = GetTransform().Position(), .radiu = radiu, .eventID = eventID, .useCount = useCount};
}

void SESceneClientTriggerBase::Describe(engine::Type<SESceneClientTriggerBase>& type) {
    type.Field("_eventID", &SESceneClientTriggerBase::_eventID);
}

REGISTER_CLASS(SESceneAreaTrigger, engine::Component);
REGISTER_CLASS(SESceneClientTriggerBase, engine::Component);

}  // namespace SceneMap
