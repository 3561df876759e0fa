/*
 * Registers three drop types with Lua: a single drop, the record of a monster's drop group, and
 * the drop service. A drop and a group are reached as objects, while most of the service is static
 * and needs no instance. Lists behind a getter and setter pair cross by value in both directions,
 * so a script changes one by assigning a whole new list, not by editing the one it read. The
 * settings bound as static fields are the very variables that the C++ side uses.
 */
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/drops/drop_object_interface.h"
#include "engine/lua/bindings.h"

namespace GameLogic {

// An empty handle from the script becomes an empty CreaturePtr here, so the player is dereferenced
// only when there is one.
LUA_BINDINGS(lua) {
    lua.Class<DropObject, SceneObject>("DropObject")
        .Method("InitFinish", &DropObject::InitFinish)
        .Method("CommandDead", &DropObject::CommandDead)
        .Method(
            "Project",
            [](DropObject& self, const engine::Handle<Creature>& player, std::vector<std::int32_t> movement) {
                self.Project(player ? player->ThisWeakPtr() : CreaturePtr{}, movement);
            })
        .Method("DOMonsterDrop", &DropObject::DOMonsterDrop)
        .Property("DropType", &DropObject::DropType)
        .StaticField("sDropObjectCount", &DropObject::sDropObjectCount);

    lua.Class<MonsterDropGroup>("MonsterDropGroup")
        .Field("handle", &MonsterDropGroup::handle)
        .Field("position", &MonsterDropGroup::position)
        .Property(
            "drops",
            [](const MonsterDropGroup& self) {
                // The queue is a deque, so the script receives a vector made from it; adding to
                // that vector leaves the group unchanged until it is assigned back.
                return std::vector<std::int64_t>(self.drops.begin(), self.drops.end());
            },
            [](MonsterDropGroup& self, const std::vector<std::int64_t>& drops) {
                // Replaces the whole queue and nothing else: dropIndex, dropCount and the two
                // times keep their values.
                self.drops.assign(drops.begin(), drops.end());
            })
        .Field("duetime", &MonsterDropGroup::duetime)
        .Field("timepassed", &MonsterDropGroup::timepassed)
        .Field("dropIndex", &MonsterDropGroup::dropIndex)
        .Field("dropCount", &MonsterDropGroup::dropCount)
        .Field("dropRadius", &MonsterDropGroup::dropRadius)
        .Field("temPosList", &MonsterDropGroup::temPosList);

    lua.Class<DropObjectInterface, engine::Component>("DropObjectInterface")
        .DescribedFields()
        .DelegateType<void(std::uint8_t, std::int64_t)>("OnRecvDropObjectPickup")
        .Static("Recv_UpdateDropTimeOut", &DropObjectInterface::Recv_UpdateDropTimeOut)
        .Static("Recv_ClientDropObjec_Carges", &DropObjectInterface::Recv_ClientDropObjec_Carges)
        .Static("Req_PickupDropObject", &DropObjectInterface::Req_PickupDropObject)
        .Static("Create_DropObjectCollector", &DropObjectInterface::Create_DropObjectCollector)
        .Static("Enable_DropObjectCollector", &DropObjectInterface::Enable_DropObjectCollector)
        .Static("SetOnRecvDropObjectPickup", &DropObjectInterface::SetOnRecvDropObjectPickup)
        .Static("SetMonsterDropAnimation", &DropObjectInterface::SetMonsterDropAnimation)
        .Static("IsCollectCD", &DropObjectInterface::IsCollectCD)
        .StaticProperty(
            "EffectMovement", [] { return DropObjectInterface::EffectMovement(); },
            [](std::vector<std::int32_t> movement) {
                // EffectMovement() returns a reference, so this assignment replaces the stored
                // list. The getter's lambda deduces a plain vector as its return type and
                // therefore hands out a copy.
                DropObjectInterface::EffectMovement() = std::move(movement);
            })
        .StaticField("LastPickupResult", &DropObjectInterface::LastPickupResult)
        .StaticField("NotifyLuaWhenDropObjectCreated", &DropObjectInterface::NotifyLuaWhenDropObjectCreated)
        .StaticField("MonsterDropGroupDelay", &DropObjectInterface::MonsterDropGroupDelay)
        // Copies: a group changes every frame while it lets its drops go.
        .StaticProperty(
            "mMonsterDropGroup", [] { return DropObjectInterface::mMonsterDropGroup; },
            [](std::vector<MonsterDropGroup> groups) {
                // Swaps out every group, including those still releasing. A list that was read,
                // edited and written back later puts each group's queue and counters back to what
                // they were at the time of reading.
                DropObjectInterface::mMonsterDropGroup = std::move(groups);
            })
        .StaticField("BagIsMax", &DropObjectInterface::BagIsMax)
        .StaticField("CollectCD", &DropObjectInterface::CollectCD)
        .StaticField("CollectRange", &DropObjectInterface::CollectRange)
        .StaticField("CollectAITimeout", &DropObjectInterface::CollectAITimeout)
        .StaticField("NotifyMsgCoolDown", &DropObjectInterface::NotifyMsgCoolDown)
        .StaticField("HasDropObjectPickUp", &DropObjectInterface::HasDropObjectPickUp)
        .StaticField("IsOutSideLoot", &DropObjectInterface::IsOutSideLoot)
        .StaticProperty("Instance", [] { return DropObjectInterface::Instance(); })
        .Property("DropObjectCount", &DropObjectInterface::DropObjectCount);
}

}  // namespace GameLogic
