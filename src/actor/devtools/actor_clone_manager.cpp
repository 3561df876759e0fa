/*
 * Builds client-side copies of the player, places them in widening rings and hides, shows or
 * destroys them and their pets. ClonePlayer copies the player's record, changes what must differ,
 * spawns and registers the creature and lists its handle. The other methods start from that list
 * and look the creature up anew, so a clone that was destroyed elsewhere is passed over. Pets are
 * not listed: they hang below their clone's node and are found through it. A clone with a lifetime
 * carries a small timer component that calls back into the manager to destroy it.
 */
#include "actor/devtools/actor_clone_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "actor/looks/flow_objects.h"
#include "actor/model/attachment_behavior.h"
#include "control/player/player_avatar_control.h"
#include "creatures/pets/pet.h"
#include "creatures/players/avatar.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_type.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"

namespace ActorSystem {
namespace {

using ConfigData::eEntityType;
using GameLogic::Creature;
using GameLogic::EntityManager;

// Must match the number of models that DidWake adds, since a vocation that passes this check is
// used as an index into both lists.
constexpr int kVocationCount = 3;
constexpr int kMountSlot = 52;
// The tag of a client handle sits above this many bits and the running number below.
constexpr int kLowBits = 48;
// Share of a slot left free at each side, so that neighbours in a ring keep apart: the draw covers
// the middle 60 percent.
constexpr float kSlotMargin = 0.2f;
// The ring's angles have always been turned into radians with this value, so the slots lie where they do.
constexpr float kRingPi = 3.14f;
constexpr float kPetNearest = 1;
constexpr float kPetFarthest = 2;
const char* const kWingPart = "HP_WING";

/// Every value of `from` into `to` as it is, without telling anybody, sharing its table of value types.
void CopyValues(const NetWorkUnit::NetAttributeBase& from, NetWorkUnit::NetAttributeBase& to) {
    for (const auto& [index, stored] : from.Data()) {
        std::visit(
            [&to, index](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    to.SetInt(index, value, false);
                } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                    to.SetUInt(index, value, false);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    to.SetLong(index, value, false);
                } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                    to.SetULong(index, value, false);
                } else if constexpr (std::is_same_v<T, float>) {
                    to.SetFloat(index, value, false);
                } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                    to.SetByte(index, value, false);
                } else {
                    to.SetString(index, value, false);
                }
            },
            stored);
    }
    to.SetTypeLookup(from.GetTypeLookup());
}

// Null when the creature has no record or one of another kind. The creature keeps the ownership,
// so the pointer is for use at once and not for keeping.
NetWorkUnit::actor_attr* PlayerRecord(const Creature& player) {
    return dynamic_cast<NetWorkUnit::actor_attr*>(player.EntityAttr().get());
}

/// The record's name, or the empty text.
std::string RecordName(const Creature& creature) {
    const auto& record = creature.EntityAttr();
    return record ? record->name().value_or("") : "";
}

/// The live creature that the entity registry has under the handle; a destroyed one stays registered.
engine::Handle<Creature> Registered(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    engine::Handle<Creature> creature;
    // Finding the entry is not enough: the handle may still come back empty for a destroyed
    // creature, so callers test the result.
    if (!manager || !manager->FindEntity(handle, creature)) {
        return {};
    }
    return creature;
}

// Switches the node, so everything below it, a clone's pet included, goes with it.
void SetShown(Creature& creature, bool shown) {
    creature.GetNode().SetActive(shown);
}

}  // namespace

REGISTER_CLASS(ActorCloneManager, engine::Component);
REGISTER_CLASS(UpdateCheckCloneAvatarLife, engine::Component);

void ActorCloneManager::Describe(engine::Type<ActorCloneManager>& type) {
    type.Field("vocationToBody", &ActorCloneManager::vocationToBody)
        .Field("vocationToWeapon", &ActorCloneManager::vocationToWeapon);
}

// Clones and pets draw from the same counter, so their handles cannot collide. From a count of 0,
// a clone gets the tag with 1, its pet the tag with 2 and the next clone the tag with 3.
std::int64_t ActorCloneManager::NextClientHandle() {
    ++mHandleCount;
    return (kClientHandleTag << kLowBits) + mHandleCount;
}

void ActorCloneManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    allCloneCount = 0;
    // Degrees for one slot of the ring; 12 clones to a round would give 30.
    unitOffsetAngle = 360 / oneRoundCount;
    // The position in the list is the vocation: with empty lists, 0 gets 11000, 1 gets 12000 and 2
    // gets 13000, for body and weapon alike.
    for (const int model : {11000, 12000, 13000}) {
        vocationToBody.push_back(model);
        vocationToWeapon.push_back(model);
    }
}

// Accepts only handles made by ClonePlayer and not yet destroyed, so the player or another entity
// cannot be hidden or destroyed through the clone methods.
engine::Handle<Creature> ActorCloneManager::FindClone(std::int64_t handle) const {
    if (std::find(handleList.begin(), handleList.end(), handle) == handleList.end()) {
        return {};
    }
    return Registered(handle);
}

// Leaves out clones whose creature is gone; their handles stay in the list.
std::vector<engine::Handle<Creature>> ActorCloneManager::FoundClones() const {
    std::vector<engine::Handle<Creature>> clones;
    for (const std::int64_t handle : handleList) {
        if (engine::Handle<Creature> clone = Registered(handle)) {
            clones.push_back(std::move(clone));
        }
    }
    return clones;
}

// Returns the new handle, or 0 when there is no player record, no entity manager or no creature. A
// lifetime of 0 or less means that the clone stays until it is destroyed by a call.
std::int64_t ActorCloneManager::ClonePlayer(int vocation, float life) {
    if (vocation < 0 || vocation >= kVocationCount) {
        throw engine::Error("ClonePlayer: vocation {0} is none of 0, 1 and 2", vocation);
    }
    // Raised before RingPosition reads it, so the first clone gets slot 1.
    allCloneCount += 1;
    const engine::Handle<Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    const NetWorkUnit::actor_attr* source = player ? PlayerRecord(*player) : nullptr;
    if (!source || !manager) {
        return 0;
    }
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    // Must come before the setters below, or the player's own type, body, handle and name would
    // overwrite the clone's.
    CopyValues(*source, *record);
    record->set_actorState(source->actorState());
    record->set_anger(source->anger());
    record->set_attack(source->attack());
    record->set_attackSpeed(source->attackSpeed());
    record->set_bagVolumn(source->bagVolumn());
    record->set_showInfo(source->showInfo());
    record->set_holyDefRate(source->holyDefRate());
    record->set_bind_coin(source->bind_coin());
    record->set_bind_yb(source->bind_yb());
    record->SetGuid(source->guid());
    record->LastMoveStartTime = source->LastMoveStartTime;
    record->set_type(static_cast<int>(eEntityType::TYPE_CLIENTNPC));
    // Vocation 2, for example, gives body and weapon 13000 and job 3, as jobs count from 1.
    record->set_body(engine::At(vocationToBody, vocation));
    record->set_weapon(static_cast<std::uint32_t>(engine::At(vocationToWeapon, vocation)));
    record->set_job(vocation + 1);
    const std::int64_t handle = NextClientHandle();
    record->set_handle(handle);
    // Uses the number just drawn for the handle. ClonePet draws another one, so names may skip:
    // 克隆_1 can be followed by 克隆_3.
    record->set_name("克隆_" + std::to_string(mHandleCount));

    const engine::Handle<Creature> clone = EntityManager::CreateOtherPlayer(*record);
    if (!clone) {
        return 0;
    }
    // The creature gets its record before it is spawned and registered, so both steps meet one
    // that is filled in.
    clone->InitWithAttr(record);
    manager->SpawnCreature(*clone, static_cast<int>(eEntityType::TYPE_MAIN_PLAYER), -1);
    manager->AddEntity(handle, clone);
    // From here on FindClone accepts the handle, which the timer needs to destroy the clone later.
    handleList.push_back(handle);
    // A script called by the spawn steps may have taken the player or the clone away.
    if (clone && player) {
        clone->ThisTransform().SetPosition(RingPosition(player->GetPosition3D()));
        ClonePet(*clone);
    }
    if (clone && life > 0) {
        clone->GetNode().AddComponent<UpdateCheckCloneAvatarLife>()->Init(life, handle);
    }
    handleToVocation[handle] = vocation;
    return handle;
}

// Picks a random point in the clone's slot of the ring, at the height of the centre. If a round
// holds 12, slots are 30 degrees and margins 6, so the first clone lands between 6 and 24 degrees.
// Destroying clones does not lower the count, so freed slots are not filled again.
engine::Vector3 ActorCloneManager::RingPosition(engine::Vector3 center) {
    const float slot = std::fmod(allCloneCount, oneRoundCount);
    // The clone that completes a round gets slot 0 and widens the ring before its own radius is
    // drawn. Its angles come out negative, -24 to -6 with 12 to a round, which is the one gap that
    // slots 1 to 11 leave.
    if (slot == 0) {
        raduisOrg += raduisOffset;
    }
    const float margin = kSlotMargin * unitOffsetAngle;
    const float degrees =
        engine::Random::Range((slot - 1) * unitOffsetAngle + margin, slot * unitOffsetAngle - margin);
    const float radius = engine::Random::Range(raduisOrg, raduisOrg + raduisOffset);
    const float radians = degrees * kRingPi / 180;
    return {center.x + radius * std::cos(radians), center.y, center.z + radius * std::sin(radians)};
}

// Copies the player's pet in the same way; without a pet record the clone simply has none. The
// pet's handle goes to the entity manager but not into handleList, so the clone methods reach the
// pet only through its owner's node.
void ActorCloneManager::ClonePet(Creature& clone) {
    const engine::Shared<NetWorkUnit::monster_attr>& source = GameLogic::PlayerAvatar::petAttr();
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!source || !manager) {
        return;
    }
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    CopyValues(*source, *record);
    const std::string name = RecordName(clone) + "_灵宠";
    record->set_name(name);
    record->set_handle(NextClientHandle());

    const engine::Handle<Creature> pet = engine::Node::Create(name)->AddComponent<GameLogic::PlayerPet>();
    pet->OnCreate(record->handle(), record->type());
    pet->InitWithAttr(record);
    manager->SpawnCreature(*pet, static_cast<int>(eEntityType::TYPE_PLAYER_PET), -1);
    manager->AddEntity(record->handle(), pet);
    const engine::Handle<Creature> owner(&clone);
    if (!pet || !owner) {
        return;
    }
    // The parent comes first and the world position after it: keeping the local values under a new
    // parent moves the pet, which would undo a position set earlier.
    pet->GetNode().SetParent(&owner->GetNode(), engine::Placement::KeepLocal);
    const engine::Transform& placed = owner->ThisTransform();
    // Behind the owner by 1 to 2 units. An owner at (10, 0, 5) facing along z with a draw of 1.5
    // puts the pet at (10, 0, 3.5).
    pet->ThisTransform().SetPosition(placed.Position() -
                                     placed.Forward() * engine::Random::Range(kPetNearest, kPetFarthest));
}

// With active_only, a pet that is switched off is treated as if there were none; ShowCloneActor
// and ShowOrHideClonePet rely on that.
engine::Handle<Creature> ActorCloneManager::PetOf(const Creature& clone, bool active_only) {
    return clone.GetNode().GetComponentInChildren<GameLogic::PlayerPet>(
        active_only ? engine::Inactive::Skip : engine::Inactive::Include);
}

void ActorCloneManager::HideCloneActor(std::int64_t handle) {
    const engine::Handle<Creature> clone = FindClone(handle);
    if (!clone) {
        return;
    }
    SetShown(*clone, false);
    // The pet goes with the clone's object, and keeps its own active so that showing the clone finds it.
    for (const engine::Handle<Creature>& each : {clone, PetOf(*clone, false)}) {
        if (each) {
            each->SetEntityName("");
            each->HideHUDDisplay(false);
        }
    }
}

void ActorCloneManager::ShowCloneActor(std::int64_t handle) {
    const engine::Handle<Creature> clone = FindClone(handle);
    if (!clone) {
        return;
    }
    // Comes before the search for the pet, which skips inactive nodes. A pet that
    // ShowOrHideClonePet switched off is not found and stays hidden and nameless.
    SetShown(*clone, true);
    // Hiding blanked only the displayed name; the record still has the real one.
    clone->SetEntityName(RecordName(*clone));
    clone->HideHUDDisplay(false);
    if (const engine::Handle<Creature> pet = PetOf(*clone, true)) {
        pet->SetEntityName(RecordName(*pet));
        pet->HideHUDDisplay(false);
    }
}

void ActorCloneManager::HideAllCloneActor() {
    // Runs over a copy, so a handle that is added or erased during the calls cannot break the
    // loop. The other loops over the list do the same.
    for (const std::int64_t handle : std::vector(handleList)) {
        HideCloneActor(handle);
    }
}

void ActorCloneManager::ShowAllCloneActor() {
    for (const std::int64_t handle : std::vector(handleList)) {
        ShowCloneActor(handle);
    }
}

void ActorCloneManager::DestoryCloneActor(std::int64_t handle) {
    const auto listed = std::find(handleList.begin(), handleList.end(), handle);
    if (listed == handleList.end()) {
        return;
    }
    // Hiding and finding both need the handle in the list, so it is erased last.
    HideCloneActor(handle);
    if (const engine::Handle<Creature> clone = FindClone(handle)) {
        engine::Destroy(&clone->GetNode());
    }
    // Erases by value, since the position found above may be stale after the calls. The handle
    // goes even when its creature was already gone.
    std::erase(handleList, handle);
}

// Hides the looks only: the creature's own node stays active, and so do its pet and scripts.
// Inactive nodes are searched too, or a hidden skin could not be found to show it again.
void ActorCloneManager::ShowOrHideActorModel(Creature& creature, bool isShow) {
    if (const engine::Handle<AttachmentSkinBehavior> skin =
            creature.GetNode().GetComponentInChildren<AttachmentSkinBehavior>(engine::Inactive::Include)) {
        skin->GetNode().SetActive(isShow);
    }
    // The two hide calls take the opposite sense, hence the negation.
    creature.HideWeapon(!isShow);
    creature.HideBodyPart(!isShow, kWingPart);
}

void ActorCloneManager::ShowOrHidePlayerModel(bool isShow) {
    if (const engine::Handle<Creature> player = GameState::PlayerAvatarControl::PlayerAvatar()) {
        ShowOrHideActorModel(*player, isShow);
    }
}

void ActorCloneManager::ShowOrHideAllCloneModel(bool isShow) {
    for (const std::int64_t handle : std::vector(handleList)) {
        if (const engine::Handle<Creature> clone = FindClone(handle)) {
            ShowOrHideActorModel(*clone, isShow);
        }
    }
}

// Needs a live pet, which the callers check. It is tested again before the node is switched, in
// case the calls in between took it away.
void ActorCloneManager::ShowOrHidePet(const engine::Handle<Creature>& pet, bool isShow) {
    pet->SetEntityName(isShow ? RecordName(*pet) : "");
    pet->HideHUDDisplay(false);
    if (pet) {
        SetShown(*pet, isShow);
    }
}

void ActorCloneManager::ShowOrHidePlayerPet(bool isShow) {
    const engine::Shared<NetWorkUnit::monster_attr>& record = GameLogic::PlayerAvatar::petAttr();
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    engine::Handle<Creature> pet;
    // The player's pet is looked up by its record's handle, as it belongs to no clone.
    if (record && manager && manager->FindEntity(record->handle(), pet) && pet) {
        ShowOrHidePet(pet, isShow);
    }
}

// Hiding collects the pets it switched off, and showing restores just those and empties the list.
// Pets already off are not found, so hiding twice adds no duplicates.
void ActorCloneManager::ShowOrHideClonePet(bool isShow) {
    if (isShow) {
        for (const engine::Handle<Creature>& pet : std::vector(hidePetList)) {
            // A pet may have been destroyed with its clone since it was hidden.
            if (pet) {
                ShowOrHidePet(pet, true);
            }
        }
        hidePetList.clear();
        return;
    }
    for (const std::int64_t handle : std::vector(handleList)) {
        const engine::Handle<Creature> clone = FindClone(handle);
        const engine::Handle<Creature> pet = clone ? PetOf(*clone, true) : nullptr;
        if (pet) {
            ShowOrHidePet(pet, false);
            hidePetList.push_back(pet);
        }
    }
}

void ActorCloneManager::ShowOrHideAllCloneTreasure(bool isShow) {
    for (const std::int64_t handle : std::vector(handleList)) {
        // A missing clone, or one that is no Avatar, gives an empty handle and is skipped.
        const engine::Handle<GameLogic::Avatar> avatar = FindClone(handle).As<GameLogic::Avatar>();
        if (const engine::Handle<FollowObject> follow = avatar ? avatar->follow() : nullptr) {
            follow->GetNode().SetActive(isShow);
        }
    }
}

void ActorCloneManager::UseMount(Creature& creature, std::uint32_t mount) {
    auto* record = PlayerRecord(creature);
    if (!record) {
        return;
    }
    // Read before the write, because the change handler is told the old value and finds the new
    // one in the record.
    const std::uint32_t previous = record->mount();
    record->set_mount(mount);
    creature.UIntAttrChangeHandler(kMountSlot, previous);
}

void ActorCloneManager::PlayerUseMount(bool isUse) {
    const engine::Handle<Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    const NetWorkUnit::actor_attr* record = player ? PlayerRecord(*player) : nullptr;
    if (record) {
        UseMount(*player, isUse ? record->mount() : 0);
    }
}

void ActorCloneManager::AllCloneActorUseMount(bool isUse) {
    const engine::Handle<Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    const NetWorkUnit::actor_attr* record = player ? PlayerRecord(*player) : nullptr;
    // The clones get the mount that the player's record holds now, or 0 when they should have none
    // or there is no record.
    const std::uint32_t mount = isUse && record ? record->mount() : 0;
    for (const std::int64_t handle : std::vector(handleList)) {
        if (const engine::Handle<Creature> clone = FindClone(handle)) {
            UseMount(*clone, mount);
        }
    }
}

void UpdateCheckCloneAvatarLife::Describe(engine::Type<UpdateCheckCloneAvatarLife>& type) {
    type.Field("isCheck", &UpdateCheckCloneAvatarLife::isCheck)
        .Field("lifeVal", &UpdateCheckCloneAvatarLife::lifeVal)
        .Field("handle", &UpdateCheckCloneAvatarLife::handle);
}

// A life of 0 or less leaves the check off, and the clone is then never destroyed by this
// component.
void UpdateCheckCloneAvatarLife::Init(float life, std::int64_t clone) {
    lifeVal = life;
    handle = clone;
    isCheck = life > 0;
}

void UpdateCheckCloneAvatarLife::FrameStep() {
    if (!isCheck) {
        return;
    }
    // Counts down by frame time, so a clone lives slightly longer than asked: a life of 0.05 at
    // 0.02 a frame leaves 0.03, 0.01 and then -0.01, and it ends in the third frame.
    lifeVal -= engine::Time::Delta();
    if (lifeVal > 0) {
        return;
    }
    // Switched off before the call, so the destroy request is made once even if this component
    // gets another frame.
    isCheck = false;
    if (const engine::Handle<ActorCloneManager> manager = ActorCloneManager::Instance()) {
        manager->DestoryCloneActor(handle);
    }
}

}  // namespace ActorSystem
