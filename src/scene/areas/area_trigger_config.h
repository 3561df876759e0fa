#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace ConfigData {
class RawFile;
}  // namespace ConfigData

namespace SceneMap {

/// An area trigger as the scene editor exports it: 24 bytes of position, radius, event id and use count.
struct AreaTriggerConfig {
    engine::Vector3 position{};
    float radiu = 0;
    int eventID = 0;
    int useCount = 0;

    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

/// Marks an area trigger in the scene editor.
class SESceneAreaTrigger : public engine::Component {
public:
    static void Describe(engine::Type<SESceneAreaTrigger>& type);

    /// At the node's position.
    AreaTriggerConfig AsData() const;

    int eventID = 0;
    float radiu = 1;
    int useCount = 1;
    /// Whether the editor draws the trigger.
    bool showTrigger = false;
};

/// The base of the client triggers that the scene editor places; it exports nothing.
class SESceneClientTriggerBase : public engine::Component {
public:
    static void Describe(engine::Type<SESceneClientTriggerBase>& type);

    void AsData() const {}

    int _eventID = 0;
};

}  // namespace SceneMap
