/*
 * Picks up drops automatically for the creature on the same node. Each frame FrameStep runs
 * LootDropObject, which checks the owner, the live drop count and the shared cooldown, lets
 * ClosestDropObject choose a target, and sends the request through DropObjectInterface. The
 * outcome is published in DropObjectInterface::HasDropObjectPickUp. The search filters the
 * registered entities by camp bits, by the kinds enabled in autoPickupSetting and by loot state,
 * and may end in a throttled notice when there is no target.
 */
#include "creatures/drops/drop_object_collector.h"

#include <cmath>

#include "core/logging/player_notices.h"
#include "core/text/language.h"
#include "creatures/drops/drop_object.h"
#include "creatures/drops/drop_object_interface.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"

namespace GameLogic {

REGISTER_CLASS(DropObjectCollector, engine::Component);

void DropObjectCollector::Describe(engine::Type<DropObjectCollector>& type) {
    type.Field("DropObject_AIHook_Radius", &DropObjectCollector::DropObject_AIHook_Radius)
        .Field("IsPickupItem", &DropObjectCollector::IsPickupItem)
        .Field("IsPickupMoney", &DropObjectCollector::IsPickupMoney);
}

// Enables the 15 kinds from UnbindingYuanbao (-3) to Other (11); Max gets no entry.
// SetAutoPickupSetting changes these entries and ignores a key that is not among them.
void DropObjectCollector::DidWake() {
    mOwner = GetNode().GetComponent<Creature>();
    for (int kind = static_cast<int>(eDropObjectType::UnbindingYuanbao);
         kind <= static_cast<int>(eDropObjectType::Other); ++kind) {
        autoPickupSetting[static_cast<eDropObjectType>(kind)] = true;
    }
}

void DropObjectCollector::FrameStep() {
    DropObjectInterface::HasDropObjectPickUp = LootDropObject();
}

bool DropObjectCollector::LootDropObject() {
    // IsCollectCD stands last because a call that finds the cooldown over starts a new one: a dead
    // owner or a ground without drops must not use it up.
    if (!mOwner || mOwner->IsDead() || DropObject::sDropObjectCount < 1 ||
        DropObjectInterface::IsCollectCD()) {
        return false;
    }
    engine::Handle<DropObject> target;
    if (!ClosestDropObject(target, DropObjectInterface::CollectRange) || !target ||
        target->IsCanLoot() <= 0) {
        return false;
    }
    DropObjectInterface::Request_PickupDropObject(*target);
    return true;
}

bool DropObjectCollector::ClosestDropObject(engine::Handle<DropObject>& target, float range) {
    target = nullptr;
    const ConfigData::EntityDefineValues& values = ConfigData::EntityDefines::Values();
    // A drop must carry all bits of the mask. With both switches on no camp value narrows the
    // search; with one on, its camp value is required as well.
    std::uint32_t mask = static_cast<std::uint32_t>(DropObjectFlag);
    if (IsPickupItem && !IsPickupMoney) {
        mask += values.CampDropItemValue;
    } else if (!IsPickupItem && IsPickupMoney) {
        mask += values.CampDropMoneyValue;
    } else if (!IsPickupItem && !IsPickupMoney) {
        return false;
    }
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager || !mOwner) {
        return false;
    }
    const engine::Vector3 origin = mOwner->GetPosition3D();
    // Squared, to compare without a root: a range of 10 gives 100.
    float best = range * range;
    bool bag_full = false;
    bool reserved = false;
    std::int32_t least_left = 0;
    // Nothing below calls out of the walk: the registry's order decides between equal distances.
    manager->Entities().ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        const engine::Handle<DropObject> drop = creature.As<DropObject>();
        if (!drop || drop->EntityType() != ConfigData::eEntityType::TYPE_DROP_ITEM_CLIENT ||
            (drop->Collider2DFlag() & mask) != mask || !drop->config()) {
            return;
        }
        const auto kind = autoPickupSetting.find(static_cast<eDropObjectType>(drop->DropType()));
        if (kind == autoPickupSetting.end() || !kind->second) {
            return;
        }
        const std::int32_t loot = drop->IsCanLoot();
        if (loot == 0) {
            bag_full = true;
        } else if (loot < 0) {
            // A negative result is minus the seconds left, so -8 followed by -3 leaves 3, the
            // shortest wait, for the notice.
            least_left = reserved ? std::min(least_left, -loot) : -loot;
            reserved = true;
        } else {
            const engine::Vector3 apart = drop->GetPosition3D() - origin;
            const float squared = glm::dot(apart, apart);
            // A drop exactly at the range counts, and of two at equal distance the later one wins.
            if (squared <= best) {
                best = squared;
                target = drop;
            }
        }
    });
    if (target) {
        return true;
    }
    const float now = engine::Time::Now();
    // A full bag takes precedence over a reservation when both were met. The stamp moves with a
    // sent notice, which keeps notices more than NotifyMsgCoolDown apart.
    if ((bag_full || reserved) && now - NotifyMsgTime > DropObjectInterface::NotifyMsgCoolDown) {
        NotifyMsgTime = now;
        GameCore::PlayerNotices::SendPlayerNotify(
            bag_full
                ? GameCore::Language::Get(DropObjectInterface::kBagFullText)
                : engine::Format(GameCore::Language::Get(DropObjectInterface::kReservedText), least_left));
    }
    return false;
}

void DropObjectCollector::SetAutoPickupSetting(std::int32_t key, bool value) {
    const auto kind = autoPickupSetting.find(static_cast<eDropObjectType>(key));
    if (kind != autoPickupSetting.end()) {
        kind->second = value;
    }
}

}  // namespace GameLogic
