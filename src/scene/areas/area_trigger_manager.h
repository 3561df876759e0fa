#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace SceneMap {

class AreaTrigger;

/// Checks the main player against every area trigger of the map, each frame while the map is ready.
class AreaTriggerManager : public engine::Component {
public:
    static constexpr int kEnterEvent = 1;
    static constexpr int kLeaveEvent = 3;

    static void Describe(engine::Type<AreaTriggerManager>& type);

    /// An area event for the scripts: type (1 enter, 3 leave), event id, trigger index. Player control
    /// listens.
    static engine::Event<int, int, int>& AreaEvents();

    void AreaCheck();
    /// Indexes the active triggers on this node and below it.
    void Init();
    /// Puts a root of triggers under this node, and indexes them after the others.
    void AddTrigger(engine::Handle<engine::Node> triggerRoot);
    void ClearTrigger();
    void EnableBehavior(int triggerIndex, int behaviorID);
    void DisableBehavior(int index);
    void DoEnterAction(int index);
    void DoExitAction(int index);
    void OnLeaveScene();
    void SendMessageToScripts(int type, int eventID, int index);
    void RemoveCheckEventState(const AreaTrigger& trigger);

    bool TriggerSystemEnabled() const { return _enableTriggerSys; }
    std::size_t CheckCount() const { return _onAreaCheck.size(); }

private:
    void FrameStep() override;
    void Index(const std::vector<engine::Handle<AreaTrigger>>& triggers, int first);
    engine::Handle<AreaTrigger> TriggerAt(int index) const;

    std::optional<std::map<int, engine::Handle<AreaTrigger>>> _areaTriggerMaps;
    bool _enableTriggerSys = false;
    bool _showTriggers = false;
    std::vector<engine::Handle<AreaTrigger>> _onAreaCheck;
    /// The copy of it that a check walks.
    std::vector<engine::Handle<AreaTrigger>> m_checks;
    std::vector<engine::Handle<engine::Node>> _addtionTriggerNode;
};

}  // namespace SceneMap
