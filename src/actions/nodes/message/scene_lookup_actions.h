#pragma once

#include <cstdint>
#include <string>

#include "actions/runtime/action.h"

namespace ActionSystem {

/// Shows or hides the map's trigger-driven object of that index; an index below 1 names none.
void SetTriggeredObjActive(std::int32_t index, bool active);

/// Shows the map's trigger-driven object of an index above 0.
class ActiveTriggeredObjAction final : public ActionOf<ActionType::ActiveTriggeredObj> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    std::int32_t objIndex = -1;
};

/// Hides the map's trigger-driven object of an index above 0.
class DeactiveTriggeredObjAction final : public ActionOf<ActionType::DeactiveTriggeredObj> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    std::int32_t objIndex = -1;
};

/// Writes into slot 1 the active scene object of the name or slash-separated path in slot 0, or none.
class FindAction final : public ActionOf<ActionType::Find> {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;
};

/// Appends to the list of scene objects in slot 1, which the caller writes, every active object with the tag
/// in slot 0. The list is not emptied first; without one nothing is stored.
class FindGameObjectsWithTagAction final : public ActionOf<ActionType::FindGameObjectsWithTag> {
public:
    void OnStart() override {}
    ActionStatus OnUpdate() override;
};

}  // namespace ActionSystem
