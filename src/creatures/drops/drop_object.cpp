/*
 * Runs a server drop from its appearance to its pickup. InitVisible picks the looks row and either
 * shows the drop at once or, when the monster that left it is found, hands it to
 * DropObjectInterface to be thrown later; DOMonsterDrop then moves it from the monster to its
 * landing place. DOInitVisible builds the body and bounds, and starts two delayed routines for the
 * glow and the name. Those run on the entity manager, so OnRecycle must stop them before the
 * object is reused. The drop time set in InitVisible is the base for the loot reservation.
 */
#include "creatures/drops/drop_object.h"

#include <cmath>

#include "chat/settings/color_settings.h"
#include "config/models/common_config_model.h"
#include "config/models/monster_model.h"
#include "config/rows/creature_rows.h"
#include "config/rows/item_rows.h"
#include "creatures/drops/client_drop_object.h"
#include "creatures/drops/drop_object_interface.h"
#include "effects/effect_move_base.h"
#include "effects/effect_object.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "scene/grid/grid_map.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

using ConfigData::CommonConfigModel;
using ConfigData::EntityDefines;

constexpr float kCentimetres = EntityDefines::CMETER_TO_METER;
constexpr float kMilliseconds = EntityDefines::MSEC_TO_SEC;
/// How far a throw strays where the walk grid has no ground at its target.
constexpr float kStray = 0.45f;
constexpr int kFullCircle = 360;
constexpr const char* kColouredName = "<color={0}>{1}</color>";

engine::Handle<EntityManager> Manager() {
    return EntityManager::Instance();
}

}  // namespace

REGISTER_CLASS(DropObject, Creature);

void DropObject::Describe(engine::Type<DropObject>& type) {
    type.Field("InteractableDelay", &DropObject::InteractableDelay);
}

// A drop without a record counts as money too, which lets Item() read the record without a test of
// its own.
bool DropObject::IsMoney() const {
    return !mEntityAttr || mEntityAttr->drop_item_id() <= 0;
}

const ConfigData::itemlookup* DropObject::Item() const {
    return IsMoney() ? nullptr : CommonConfigModel::GetItemLookup(mEntityAttr->drop_item_id());
}

// Money rows have negative ids, so the result is below 0 for money, above 0 for an item row with a
// positive id, and 0 before a row is chosen.
std::int32_t DropObject::DropType() const {
    return mConfig ? mConfig->id : 0;
}

namespace {

/// The seconds still reserved, rounded up; 0 or less once the reservation is over.
std::int32_t ReservedSeconds(const NetWorkUnit::entity_attr* record, float drop_time) {
    if (!record || record->drop_timeout() <= 0) {
        return 0;
    }
    // Computed in double, so that the subtraction loses no precision to the integer timeout. With
    // a timeout of 30 and 12.4 seconds gone, 17.6 are left, which is rounded up to 18.
    const double left = static_cast<double>(record->drop_timeout()) - (engine::Time::Now() - drop_time);
    return static_cast<std::int32_t>(std::ceil(left));
}

}  // namespace

// The answer has three ranges: negative is the number of seconds still reserved (-18 means wait 18
// seconds), 0 means that the bag stands in the way, and 1 means that the drop can be taken.
std::int32_t DropObject::IsCanLoot() const {
    const std::int32_t left = ReservedSeconds(mEntityAttr.get(), _mDropTime);
    if (left > 0) {
        return -left;
    }
    // Money is tested before the bag, so a full bag does not hold it back.
    if (IsMoney()) {
        return 1;
    }
    // Both flags must be set to refuse the item; either one alone still gives 1.
    return DropObjectInterface::BagIsMax && DropObjectInterface::IsOutSideLoot ? 0 : 1;
}

std::int32_t DropObject::GetRemainingTime() const {
    // Clamped at 0, because the time left goes on falling below it after the reservation ends.
    return std::max(0, ReservedSeconds(mEntityAttr.get(), _mDropTime));
}

void DropObject::DidWake() {
    Creature::DidWake();
    ++sDropObjectCount;
}

void DropObject::OnRespawn() {
    Creature::OnRespawn();
    // The shared count rises here and in DidWake and falls in OnRemoveEvent, so a change to one of
    // the three has to be weighed against the others.
    ++sDropObjectCount;
}

void DropObject::StopRoutine(engine::RoutineHandle& routine) {
    if (routine) {
        routine.Stop();
    }
    // The handle is cleared even when nothing was running, so calling this twice does no harm.
    routine = {};
}

void DropObject::OnRecycle() {
    // They run on the entity manager, and would dress the next life with this one's glow and name.
    StopRoutine(_DelayQualityCoroutine);
    StopRoutine(_DelayShowNameCoroutine);
    mSOBody.Forget();
    mQualityBody.Forget();
    // From here on the fields return to the values of a new drop, so the next life does not
    // inherit the looks, the drop time or the saved collision flag. The base class recycles last.
    mConfig = nullptr;
    _mDropTime = 0;
    _mInteractableDelayFlag = 0;
    InteractableDelay = 2;
    Creature::OnRecycle();
}

void DropObject::SetHUDName(const engine::OptionalText& name, bool fadeout) {
    // With the name "Gold" and a count of 25 the label reads "Goldx25". Items keep their name as
    // it is, and a missing name is passed on unchanged.
    if (mEntityAttr && mEntityAttr->drop_item_id() == 0 && name) {
        Creature::SetHUDName(engine::Format("{0}x{1}", *name, mEntityAttr->drop_count()), fadeout);
        return;
    }
    Creature::SetHUDName(name, fadeout);
}

void DropObject::Relocate() {
    if (!mEntityAttr) {
        return;
    }
    // The record holds centimetres on a flat map, and its y is the world's z: a record at x 1250,
    // y 300 lies at x 12.5, z 3 before the scatter.
    float x = static_cast<float>(mEntityAttr->x()) * kCentimetres;
    float z = static_cast<float>(mEntityAttr->y()) * kCentimetres;
    ScatterDrop(OptionInterface::DropObject_random_range, x, z);
    _SetLocationXZ(x, z);
}

void DropObject::DestroyBodies() {
    mSOBody.Destroy();
    mQualityBody.Destroy();
}

void DropObject::DespawnSelf(float delay) {
    // The bodies are destroyed at once even when the drop itself is deleted after a delay, so it
    // is invisible while it waits.
    DestroyBodies();
    DeleteSelf(delay);
}

void DropObject::DespawnSelfImmediate() {
    DestroyBodies();
    DeleteSelf();
}

bool DropObject::DetectGround() {
    // A drop that is not meant to be on the ground is left alone, and false tells the caller that
    // nothing was placed.
    if (!mIsOnGround) {
        return false;
    }
    const engine::Vector3 at = GetPosition3D();
    const std::optional<engine::RaycastHit> hit =
        AStarPathFinder::GridMap::Instance().DetectGroundRaycastHit(at.x, at.z);
    if (!hit) {
        return false;
    }
    engine::Transform& transform = ThisTransform();
    transform.SetPosition({at.x, hit->point.y, at.z});
    // The shortest turn from the current up direction to the ground normal is applied on top of
    // the present rotation, so the random turn from InitProperty is kept and a drop already lying
    // flat does not move.
    transform.SetRotation(engine::FromToRotation(transform.Up(), hit->normal) * transform.Rotation());
    return true;
}

void DropObject::InitProperty() {
    Creature::InitProperty();
    ThisTransform().SetLocalRotation(
        engine::AngleAxis(static_cast<float>(engine::Random::Range(0, kFullCircle)), engine::kUp));
}

void DropObject::InitVisible() {
    if (!mEntityAttr) {
        return;
    }
    // Money and items take their rows from different lookups, but either way the row ends up in
    // mConfig, and its id later tells the two apart.
    mConfig = IsMoney() ? ClientDropObject::MoneyOutfit(mEntityAttr->drop_money_id())
                        : CommonConfigModel::GetDropOutfitConfig(mEntityAttr->drop_item_id());
    if (!mConfig) {
        return;
    }
    // displayTime is in milliseconds: 1500 gives a delay of 1.5 seconds. This has to be set before
    // either path below, since both use InteractableDelay.
    InteractableDelay = static_cast<float>(mConfig->displayTime) * kMilliseconds;

    const std::int32_t monster_id = mEntityAttr->drop_monster_id();
    const ConfigData::monsterconfig* monster =
        monster_id >= 1 ? ConfigData::MonsterModel::Instance().GetMonster(monster_id) : nullptr;
    const engine::Handle<EntityManager> manager = Manager();
    // A throw needs a known monster with a positive dropDelay; otherwise the drop is shown
    // straight away.
    if (monster && monster->dropDelay > 0 && manager) {
        for (const std::int32_t type : DropObjectInterface::MonsterEntityTypes) {
            const std::vector<engine::Handle<Creature>> found =
                manager->GetEntitiesByID(static_cast<std::uint32_t>(monster_id), type);
            // The entity types are tried in their listed order, and the first that yields a
            // creature supplies the thrower. If none does, the drop falls through to the immediate
            // path.
            if (found.empty() || !found.front()) {
                continue;
            }
            const Creature& thrower = *found.front();
            // The flag is saved before selection is switched off, and DOMonsterDrop puts it back
            // when the throw begins.
            _mInteractableDelayFlag = Collider2DFlag();
            SetIsSelectable(false);
            _mDropTime = engine::Time::Now();
            // The third argument is half of (2 * volume - 1): a volume of 1 gives 0.5 and a volume
            // of 2 gives 1.5. The drop is passed by its handle, and the return leaves it unshown
            // for now.
            DropObjectInterface::AddDropObjectGroup(thrower.Handle(), thrower.GetPosition3D(),
                                                    (2 * static_cast<float>(monster->volume) - 1) * 0.5f,
                                                    static_cast<float>(monster->dropDelay) * kMilliseconds,
                                                    Handle());
            return;
        }
    }
    TemporaryDisableSelection(InteractableDelay);
    DOInitVisible(false);
    _mDropTime = engine::Time::Now();
}

void DropObject::DOInitVisible(bool IsDelayed) {
    if (!mConfig || !mEntityAttr) {
        return;
    }
    int body = 0;
    int glow = 0;
    const ConfigData::itemlookup* item = nullptr;
    // A negative id marks a money row. Money takes its second effect once the amount reaches the
    // row's count, and item stays null, so it gets neither a glow nor a delayed name.
    if (mConfig->id < 0) {
        const bool pile = mEntityAttr->drop_count() >= mConfig->count;
        body = engine::At(mConfig->effectID, pile ? 1 : 0);
    } else {
        item = Item();
        // The item's colour is the index into the glow list: colour 2 takes the third entry. A
        // colour outside the list leaves glow at 0, which means none.
        if (item && item->color >= 0 && item->color < static_cast<int>(mConfig->quality_effect.size())) {
            glow = mConfig->quality_effect[static_cast<std::size_t>(item->color)];
        }
        body = engine::At(mConfig->effectID, 0);
    }
    mSOBody.Play(body, EffectLODLevel(), GetNode().Layer(), ThisTransform());

    const engine::Handle<EntityManager> manager = Manager();
    if (item && glow > 0 && manager) {
        _DelayQualityCoroutine = manager->StartRoutine(DelayQuality(glow, kDelayedSetup));
    }
    if (item && item->color >= OptionInterface::DropObject_ShowNameAboveQuality && manager) {
        _DelayShowNameCoroutine = manager->StartRoutine(DelayShowName(kDelayedSetup));
    }
    if (_mCharacterController) {
        // Five numbers are needed: the centre's x, y and z, then the radius and the height. The
        // size is tested before the reads below.
        if (mConfig->Bounds.size() < 5) {
            engine::LogError("unable to find dropobject Bounds config {0}", mConfig->id);
            return;
        }
        _mCharacterController->SetCenter({mConfig->Bounds[0], mConfig->Bounds[1], mConfig->Bounds[2]});
        _mCharacterController->SetRadius(mConfig->Bounds[3]);
        _mCharacterController->SetHeight(mConfig->Bounds[4]);
    }
    // A delayed drop is not placed here, because DOMonsterDrop sets its start point and moves it
    // to its target.
    if (!IsDelayed) {
        Relocate();
    }
}

// Both run on the entity manager, holding the drop by its life: a recycle stops them, but a drop may also
// have been destroyed outright.
engine::Routine DropObject::DelayQuality(int quality_effect_id, float sec) {
    // Taken before the wait and kept in the coroutine, because the object itself may be gone when
    // the routine resumes. After the wait, members are reached through drop and not through this.
    const CreaturePtr life = ThisWeakPtr();
    co_await engine::Seconds(sec);
    const engine::Handle<Creature> self = life.Object();
    if (!life.IsVaild() || !self) {
        co_return;
    }
    auto& drop = static_cast<DropObject&>(*self);
    drop.mQualityBody.Play(quality_effect_id, drop.EffectLODLevel(), drop.GetNode().Layer(),
                           drop.ThisTransform());
    // The routine is about to end, so its handle is cleared and a later recycle has nothing to
    // stop.
    drop._DelayQualityCoroutine = {};
}

engine::Routine DropObject::DelayShowName(float sec) {
    const CreaturePtr life = ThisWeakPtr();
    co_await engine::Seconds(sec);
    const engine::Handle<Creature> self = life.Object();
    if (!life.IsVaild() || !self) {
        co_return;
    }
    auto& drop = static_cast<DropObject&>(*self);
    // The item is looked up again after the wait, so the name follows the record as it is now.
    // Money gives null here and keeps its name.
    if (const ConfigData::itemlookup* item = drop.Item()) {
        const std::string colour = ColorSettings::Instance().GetColorCode(std::to_string(item->color));
        drop.SetHUDName(engine::Format(kColouredName, colour, item->name), false);
    }
    drop._DelayShowNameCoroutine = {};
}

void DropObject::DOMonsterDrop(engine::Vector3 position, engine::Vector3 offset) {
    // Undoes what InitVisible did for the wait before the throw. The drop is then blocked once
    // more for InteractableDelay, counted from the throw and not from its creation.
    SetCollider2DFlag(_mInteractableDelayFlag);
    SetIsSelectable(true);
    TemporaryDisableSelection(InteractableDelay);
    engine::Vector3 target = position + offset;
    float height = target.y;
    // If the walk grid has no ground at the chosen offset, a point within 0.45 metres of the
    // thrower on x and z is used instead, so the drop does not land in a place that cannot be
    // reached.
    if (!AStarPathFinder::GridMap::Instance().DetectGround(target.x, target.z, height)) {
        target = position + engine::Vector3{engine::Random::Range(-kStray, kStray), 0,
                                            engine::Random::Range(-kStray, kStray)};
        AStarPathFinder::GridMap::Instance().DetectGround(target.x, target.z, height);
    }
    target.y = height;
    // The drop is put at the thrower's position first, because the tween starts from wherever the
    // drop stands.
    _SetLocationXZ(position.x, position.z);
    const engine::Handle<DropObjectInterface> drops = DropObjectInterface::Instance();
    // Ease 6 and speed 5 stand in when the interface has no instance, so the throw still takes
    // place.
    const std::int32_t ease = drops ? drops->MonsterDropGroupEase : 6;
    const float speed = drops ? drops->MonsterDropGroupMoveSpeed : 5;
    StartMoveTween(target, GameEffects::EaseOf(ease), speed, true);
}

// None of the arguments matter to a drop. Its bodies are put to sleep under the entity root, and
// the drop then lets go of them, so they no longer depend on its own node.
bool DropObject::CommandDead(float /*kick*/, bool /*dispear*/, std::int64_t /*killer*/) {
    if (const engine::Handle<EntityManager> manager = Manager()) {
        if (const engine::Handle<engine::Transform> root = manager->entityRoot()) {
            mSOBody.Sleep(*root);
            mQualityBody.Sleep(*root);
        }
    }
    mSOBody.Forget();
    mQualityBody.Forget();
    return true;
}

void DropObject::Project(const CreaturePtr& player, const std::vector<std::int32_t>& EffectMovement) {
    if (!mConfig) {
        return;
    }
    if (!mConfig->trace_effect.empty()) {
        // The tracer takes its start point from the drop's transform, so it is sent before
        // CommandDead puts the bodies away.
        ClientDropObject::ProjectTracer(player, ThisTransform(), EffectMovement, mConfig->trace_effect[0],
                                        mConfig->hit_effect.empty() ? 0 : mConfig->hit_effect[0]);
    }
    CommandDead(0, false, 0);
}

void DropObject::InitAIProperty() {
    const ConfigData::EntityDefineValues& values = EntityDefines::Values();
    // The spawn steps then turn the camp into the collision flags, with the drop type's bit.
    _mCampValue =
        values.CampNeutralValue + (IsMoney() ? values.CampDropMoneyValue : values.CampDropItemValue);
}

void DropObject::InitFinish() {
    Creature::InitFinish();
    // Switched off after the base class has finished, so the drop is initialised in full before it
    // goes idle.
    SetEnabled(false);
}

void DropObject::OnRemoveEvent() {
    --sDropObjectCount;
    Creature::OnRemoveEvent();
}

}  // namespace GameLogic
