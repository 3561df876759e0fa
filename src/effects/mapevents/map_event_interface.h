#pragma once

#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/scene/node.h"

namespace GameEffects {

class MapEventControlerBase;

/// Knows the ground controllers, so that a new map can hand them its settings.
class MapEventInterface : public GameCore::Singleton<MapEventInterface> {
public:
    // Each adds its controller to the node and registers it, unless the node has one of that kind.

    static void Create_Ground_RunEffectControl(engine::Node& node);
    static void Create_Ground_FogEffectControl(engine::Node& node);
    static void Create_Ground_CameraEffectControl(engine::Node& node);
    static void Create_Ground_EnvirSoundControl(engine::Node& node);

    /// A controller added again moves to the end; none adds nothing.
    void Add(engine::Handle<MapEventControlerBase> ctrl);
    void Remove(const engine::Handle<MapEventControlerBase>& ctrl);
    /// Unregisters the node's controllers, which stay and go on working.
    void RemovePlayerEffect(engine::Node& node);
    /// Has every registered controller take the current map's settings, in the order of registration.
    void ResetAllEffectConfig();

    const std::vector<engine::Handle<MapEventControlerBase>>& Registered() const { return list; }

private:
    template <class Control>
    static void Create(engine::Node& node);

    std::vector<engine::Handle<MapEventControlerBase>> list;
};

}  // namespace GameEffects
