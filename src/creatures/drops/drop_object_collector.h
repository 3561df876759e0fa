#pragma once

#include <cstdint>
#include <map>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace GameLogic {

class Creature;
class DropObject;

/// The kinds of drop, which are the ids of their looks rows.
enum class eDropObjectType : std::int32_t {
    UnbindingYuanbao = -3,
    BindingYuanbao = -2,
    UnbindingMoney = -1,
    BindingMoney = 0,
    Equipment = 1,
    Item = 2,
    WhiteEquipment = 3,
    GreenEquipment = 4,
    BlueEquipment = 5,
    PurpleEquipment = 6,
    OrangeEquipment = 7,
    RedEquipment = 8,
    Drug = 9,
    Consumables = 10,
    Other = 11,
    Max = 12,
};

/// Sits on the main player: each frame it asks the server for the nearest drop that may be picked up
/// automatically, and tells the player, at most every few seconds, why a drop cannot be taken.
class DropObjectCollector : public engine::Component {
public:
    static void Describe(engine::Type<DropObjectCollector>& type);

    /// Whether a pickup was asked for.
    bool LootDropObject();
    /// The nearest drop of the enabled kinds within `range` metres that may be looted now. Without one it
    /// may show why the drops around cannot be taken.
    bool ClosestDropObject(engine::Handle<DropObject>& target, float range);
    /// Only for a kind that is in the map.
    void SetAutoPickupSetting(std::int32_t key, bool value);

    engine::Handle<Creature> Owner() const { return mOwner; }

    std::int32_t DropObjectFlag = 0x400000;
    float DropObject_AIHook_Radius = 10;
    bool IsPickupItem = true;
    bool IsPickupMoney = true;
    std::map<eDropObjectType, bool> autoPickupSetting;
    /// Seconds of game time.
    float NotifyMsgTime = 0;

protected:
    void DidWake() override;
    void FrameStep() override;

private:
    engine::Handle<Creature> mOwner;
};

}  // namespace GameLogic
