/*
 * Turns a player's attribute record into looks, poses, sounds and events. SetEntityAttr keeps a
 * typed view of the record, InitProperty and InitVisible apply it as a whole, and the change
 * handlers apply single fields afterwards. The model reports loaded parts and mounts through the
 * callbacks set in InitComponents, which apply hidden parts again, set the name board's height and
 * start the wing and mount effects. The awake and swim scene flags are shared by these paths and
 * decide whether halo, rune, wing changes and the record's weapon are shown. Calls into the base
 * class may end this life, so several methods test a weak pointer before going on.
 */
#include "creatures/players/avatar.h"

#include "actor/looks/mount_animation.h"
#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/attachment_slot.h"
#include "config/models/player_avatar_model.h"
#include "config/models/scene_region_model.h"
#include "control/commands/awake_command.h"
#include "control/commands/life_commands.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/numbers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/slot_constants.h"
#include "scene/grid/grid_map.h"
#include "sound/sound_manager.h"

namespace GameLogic {

namespace {

using ActorSystem::eBodyParts;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using NetWorkUnit::actor_def;

// Bounds the loops over the parts and the shifts by part number, so it must not exceed 32, the
// bits of the show info.
constexpr int kBodyPartCount = static_cast<int>(eBodyParts::MAX);
// Swim and boat poses.
constexpr int kNoPose = 0;
constexpr int kLargeBoatPose = 400;
constexpr int kSmallBoatPose = 200;
constexpr int kSwimPose = 500;
// The record counts attack speed in thousandths: 1500 becomes 1.5.
constexpr float kAttackSpeedUnit = 0.001f;
constexpr float kCentimetres = ConfigData::EntityDefines::CMETER_TO_METER;

const std::string& PartName(int part) {
    return ActorSystem::ActorModelBuilder::GetPartName(static_cast<eBodyParts>(part));
}

/// The body part of a part name, or -1.
int PartOfName(const std::string& key) {
    for (int part = 0; part < kBodyPartCount; ++part) {
        if (PartName(part) == key) {
            return part;
        }
    }
    // IsFacadeVisible takes -1 as visible, so an unknown name is not refused by HideBodyPart.
    return -1;
}

}  // namespace

REGISTER_CLASS(Avatar, Creature);

void Avatar::Describe(engine::Type<Avatar>& /*type*/) {}

// Reads.

bool Avatar::IsDead() const {
    // With a maximum of 0 the avatar counts as alive, even at 0 hit points. Otherwise a set
    // mIsDeadCommandRunning makes it dead even while the record shows hit points.
    if (!m_attribute || m_attribute->maxHP() == 0) {
        return false;
    }
    return m_attribute->hp() == 0 || mIsDeadCommandRunning;
}

std::int32_t Avatar::BodyID() const {
    return m_attribute ? m_attribute->body() : 0;
}

float Avatar::AttackSpeed() const {
    return m_attribute ? static_cast<float>(m_attribute->attackSpeed()) * kAttackSpeedUnit : 0;
}

std::uint64_t Avatar::HP() const {
    return m_attribute ? m_attribute->hp() : 0;
}

std::uint64_t Avatar::MAXHP() const {
    return m_attribute ? m_attribute->maxHP() : 0;
}

std::uint32_t Avatar::MP() const {
    return m_attribute ? static_cast<std::uint32_t>(m_attribute->mp()) : 0;
}

void Avatar::Relocate() {
    if (!m_attribute) {
        return;
    }
    // The record's y lies on the ground plane and goes in as world z; position and speed are
    // scaled by the same factor.
    _SetLocationXZ(static_cast<float>(m_attribute->x()) * kCentimetres,
                   static_cast<float>(m_attribute->y()) * kCentimetres);
    SetMoveSpeed(static_cast<float>(m_attribute->moveSpeed()) * kCentimetres);
}

Avatar* Avatar::BeAttackeder() const {
    // The cast gives null for an empty pointer as well as for a creature that is no Avatar, so
    // callers need a single test.
    return dynamic_cast<Avatar*>(mBeAttackeder.Object().Get());
}

bool Avatar::IsBodyLoaded() const {
    return m_hasActor && m_actor && !m_actor->IsLoadingBody();
}

void Avatar::SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    // The base goes first because the cast below reads mEntityAttr, and `record` is moved away
    // here. m_attribute owns nothing: it is a view that is valid as long as mEntityAttr holds the
    // record, and null for a record of another kind.
    Creature::SetEntityAttr(std::move(record));
    m_attribute = dynamic_cast<NetWorkUnit::actor_attr*>(mEntityAttr.get());
}

// Spawn steps.

void Avatar::InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) {
    Creature::InitComponents(behaviorCount, collider2D, collider3D);
    // An actor that is already set is kept; otherwise the node's own is taken or a new one added.
    // The callbacks below are set in both cases.
    if (!m_hasActor || !m_actor) {
        SetActor(GetNode().GetOrAddComponent<ActorSystem::Actor>());
    }
    m_actor->SetBodyLoadCallback({this, &Avatar::OnBodySlotLoaded}, {this, &Avatar::OnPartSlotLoaded});
    m_actor->SetMountLoadCallBack({this, &Avatar::OnMountSlotLoaded});
    m_actor->SetUnMountallBack({this, &Avatar::OnUnMountCallback});
    m_actor->SetMountSwitchCallBack({this, &Avatar::OnMountSwitchCallback});
}

void Avatar::OnBodySlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton) {
    OnBodyPartChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
}

void Avatar::OnPartSlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton) {
    OnAttachmentChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
}

void Avatar::OnMountSlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton) {
    OnMountCallback(static_cast<int>(slot.BodyPartID), changeSkeleton);
}

void Avatar::InitProperty() {
    Creature::InitProperty();
    if (!m_attribute) {
        return;
    }
    // A job without a row keeps the creature's defaults.
    if (const ConfigData::actorinitconfig* defaults =
            ConfigData::PlayerAvatarModel::Instance().GetAvatarDefault(m_attribute->job())) {
        SetDefaultMoveSpeed(defaults->fMoveSpeed);
        SetDefaultAttackSpeed(defaults->fDefaultAttackSpeed);
    }
    ChangeDir(m_attribute->dir(), true);
    // Comes after the defaults, since Relocate sets the current move speed from the record.
    Relocate();
    // The old value 0 stands for nothing hidden, so just the parts with a set bit are touched: a
    // show info of 5 hides parts 0 and 2.
    SetFacadeVisible(m_attribute->showInfo(), 0);
}

void Avatar::ApplyLooks() {
    // The caller must have checked m_attribute. A field of 0 is skipped here, not applied, so this
    // adds or replaces looks but takes none off; the change handlers do pass 0 on for weapon, hair
    // and wing.
    const NetWorkUnit::actor_attr& record = *m_attribute;
    if (record.body() != 0) {
        ChangeBody(record.body());
    }
    if (record.hair() != 0) {
        UpdateHair(record.hair());
    }
    if (record.wing() != 0) {
        ChangeWing(static_cast<std::int32_t>(record.wing()));
    }
    if (record.weapon() != 0) {
        ChangeWeapon(static_cast<std::int32_t>(record.weapon()));
    }
}

void Avatar::ApplyHaloAndRune() {
    // The test is on the record's id, not on the shown one: while awake or in a swim scene an id
    // other than 0 still leads to a call, with 0.
    if (m_attribute->haloModelId() != 0) {
        ChangeHalo(ShownHaloOrRune(m_attribute->haloModelId()));
    }
    if (m_attribute->runeModelId() != 0) {
        ChangeRune(ShownHaloOrRune(m_attribute->runeModelId()));
    }
}

void Avatar::InitVisible() {
    if (!m_attribute) {
        return;
    }
    const CreaturePtr life = ThisWeakPtr();
    ApplyLooks();
    // Comes after ApplyLooks, which has put the record's weapon on: Mount puts it away again while
    // awake or in a swim scene.
    if (m_attribute->mount() != 0) {
        Mount(static_cast<std::int32_t>(m_attribute->mount()));
    } else {
        UnMount(true);
    }
    if (m_attribute->gem() != 0) {
        ChangeFlowObject(FlowType::FaBao, static_cast<int>(m_attribute->gem()), LoaderIndex::eFabao, 0,
                         eOutfitParts::FABAO);
    }
    // A decoration that loads at once may reach a script.
    if (!life.IsVaildSafe() || !m_attribute) {
        return;
    }
    if (m_attribute->state() != 0) {
        ShowFlag(static_cast<std::uint32_t>(m_attribute->state()));
    }
    if (!life.IsVaildSafe() || !m_attribute) {
        return;
    }
    ApplyHaloAndRune();
    SetupHUDDisplay(false);
    AdjustBilBoardMountOrNot(0);
}

void Avatar::RefreshVisible() {
    if (!m_attribute) {
        return;
    }
    const CreaturePtr life = ThisWeakPtr();
    ApplyLooks();
    if (m_attribute->gem() != 0) {
        ChangeFlowObject(FlowType::FaBao, static_cast<int>(m_attribute->gem()), LoaderIndex::eFabao, 0,
                         eOutfitParts::FABAO);
    }
    if (life.IsVaildSafe() && m_attribute) {
        ApplyHaloAndRune();
    }
}

// Attribute changes.

void Avatar::RefreshAllHUDConditions() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return;
    }
    manager->Entities().ForEach([](std::int64_t /*handle*/, const engine::Handle<Creature>& creature) {
        if (creature) {
            creature->RefreshHUDCondition();
        }
    });
}

void Avatar::AddIntReactionSlots(IntSlotSet& slots) const {
    Creature::AddIntReactionSlots(slots);
    // These are the five keys with a case of their own in IntAttrChangeHandler, so the two lists
    // have to change together.
    slots.set(actor_def::P_STATE).set(actor_def::P_SHOW_INFO).set(actor_def::P_PK_VALUE);
    slots.set(actor_def::P_HALO).set(actor_def::P_RUNE);
}

bool Avatar::IntAttrChangeHandler(int key, std::int32_t old_value) {
    if (!m_attribute) {
        return Creature::IntAttrChangeHandler(key, old_value);
    }
    // The record already holds the new value when the handler runs; the old one survives only as
    // the argument.
    const std::int32_t value = m_attribute->GetInt(key);
    switch (key) {
        case actor_def::P_STATE:
            ShowFlag(static_cast<std::uint32_t>(value));
            return Creature::IntAttrChangeHandler(key, old_value);
        case actor_def::P_SHOW_INFO:
            SetFacadeVisible(value, old_value);
            return Creature::IntAttrChangeHandler(key, old_value);
        case actor_def::P_PK_VALUE:
            // Refreshes every registered creature, not just this one, in contrast to P_SOCIAL
            // below.
            RefreshAllHUDConditions();
            return Creature::IntAttrChangeHandler(key, old_value);
        case actor_def::P_HALO:
            // Halo and rune end here with true; the base handler is not asked, unlike in the cases
            // above.
            ChangeHalo(ShownHaloOrRune(value));
            return true;
        case actor_def::P_RUNE:
            ChangeRune(ShownHaloOrRune(value));
            return true;
        default:
            return Creature::IntAttrChangeHandler(key, old_value);
    }
}

bool Avatar::UIntAttrChangeHandler(int key, std::uint32_t old_value) {
    const CreaturePtr life = ThisWeakPtr();
    // For unsigned keys the base runs first, whatever the key, and this life or its record may be
    // gone afterwards. Its answer is kept for the keys that are not settled below.
    const bool handled = Creature::UIntAttrChangeHandler(key, old_value);
    if (!m_attribute || !life.IsVaildSafe()) {
        return handled;
    }
    const std::uint32_t value = m_attribute->GetUInt(key);
    switch (key) {
        case actor_def::P_WEAPON:
            ChangeWeapon(static_cast<std::int32_t>(value));
            return true;
        case actor_def::P_MOUNT:
            if (value != 0) {
                // A swap takes the old mount off without bringing the weapon back, as the next
                // mount follows at once. From 0 to 7 there is just a Mount(7); from 7 to 9 an
                // UnMount(false) and a Mount(9); from 9 to 0 an UnMount(true).
                if (old_value != 0) {
                    UnMount(false);
                }
                Mount(static_cast<std::int32_t>(value));
            } else {
                UnMount(true);
            }
            return true;
        case actor_def::P_HAIR_MODEL:
            UpdateHair(value);
            return true;
        case actor_def::P_WING:
            // The awake form has a wing of its own, given to ChangeAvatar, so a new wing in the
            // record must not replace it. The change still counts as handled.
            if (!mAwakeState) {
                ChangeWing(static_cast<std::int32_t>(value));
            }
            return true;
        case actor_def::P_GEM:
            if (value != 0) {
                ChangeFlowObject(FlowType::FaBao, static_cast<int>(value), LoaderIndex::eFabao, 0,
                                 eOutfitParts::FABAO);
            }
            return true;
        case actor_def::P_SOCIAL:
            RefreshHUDCondition();
            return handled;
        case actor_def::P_ACTOR_STATE:
            return true;
        default:
            return handled;
    }
}

void Avatar::OnLongChange(int key, std::int64_t new_value, std::int64_t old_value) {
    Creature::OnLongChange(key, new_value, old_value);
    // The record keeps the fight value in a 64-bit slot; its listeners hear it as 32 bits.
    if (key == actor_def::P_FIGHT_VALUE) {
        MsgDispatcher::SendMessage(
            GlobalEventType::EVENT_FIGHT_CHANGE,
            {Handle(), static_cast<std::uint32_t>(new_value), static_cast<std::uint32_t>(old_value)});
    }
}

// Hidden outfit parts.

bool Avatar::IsFacadeVisible(int part) const {
    // The range test also keeps the shift below defined, -1 from PartOfName included.
    if (!m_attribute || part < 0 || part >= kBodyPartCount) {
        return true;
    }
    // A set bit means hidden: with a show info of 5, parts 0 and 2 are hidden and part 1 is
    // visible.
    return (static_cast<std::uint32_t>(m_attribute->showInfo()) & (1U << part)) == 0;
}

void Avatar::SetFacadeVisible(std::int32_t newvalue, std::int32_t oldvalue) {
    const auto now = static_cast<std::uint32_t>(newvalue);
    const auto before = static_cast<std::uint32_t>(oldvalue);
    for (int part = 0; part < kBodyPartCount; ++part) {
        const std::uint32_t bit = 1U << part;
        // Just the parts whose bit differs are touched: from 1 to 3 part 1 is hidden and part 0
        // left alone. Showing a part works only if the record already holds the new value, because
        // HideBodyPart asks the record and not `newvalue`.
        if ((now & bit) != (before & bit)) {
            HideBodyPart((now & bit) != 0, PartName(part));
        }
    }
}

void Avatar::UpdateFacadeVisible(int part) {
    if (part < 0 || part >= kBodyPartCount) {
        return;
    }
    HideBodyPart(!IsFacadeVisible(part), PartName(part));
}

void Avatar::HideBodyPart(bool hide, const std::string& key) {
    // Hiding goes through in any case, showing only when the record's bit is clear. A caller may
    // therefore ask to show a part without looking at the show info first.
    if (hide || IsFacadeVisible(PartOfName(key))) {
        Creature::HideBodyPart(hide, key);
    }
}

// Name board.

void Avatar::AdjustBilBoardMountOrNot(int modelId) {
    if (!m_hasActor || !m_actor) {
        return;
    }
    const ConfigData::EntityDefineValues& values = ConfigData::EntityDefines::Values();
    // The node is looked up on each call until it is found and kept from then on; until then the
    // height is left alone.
    if (!mBillBoardNode) {
        if (const engine::Handle<engine::Transform> point =
                m_actor->GetAttachmentPoint(values.HP_TAG_BILLBOARD, false)) {
            mBillBoardNode = &point->GetNode();
        }
    }
    if (!mBillBoardNode) {
        return;
    }
    const int job = m_attribute ? m_attribute->job() : 0;
    const float offset = ConfigData::PlayerAvatarModel::Instance().GetAdBoardOffset(modelId, job);
    engine::Transform& board = mBillBoardNode->GetTransform();
    engine::Vector3 local = board.LocalPosition();
    // The floating text keeps its distance to the board by moving the same way: a board going from
    // 2 to 3.5 lifts the text by 1.5. A second call with the same offset gives 0, so the text does
    // not drift.
    const float rise = offset - local.y;
    local.y = offset;
    board.SetLocalPosition(local);
    if (!mFloatingTextNode) {
        if (const engine::Handle<engine::Transform> point =
                m_actor->GetAttachmentPoint(values.HP_FLOATING_TEXT, false)) {
            mFloatingTextNode = &point->GetNode();
        }
    }
    if (mFloatingTextNode) {
        engine::Transform& text = mFloatingTextNode->GetTransform();
        text.SetLocalPosition(text.LocalPosition() + engine::Vector3(0, rise, 0));
    }
}

// Mount, weapon and the awake form.

void Avatar::Mount(std::int32_t id) {
    Creature::Mount(id);
    if (mAwakeState || isSwimScene) {
        ChangeWeapon(0);
    }
}

void Avatar::UnMount(bool isRestoreWeanpon) {
    // The base gets false whatever the caller asked for; whether the weapon returns is decided
    // below, from the record and the awake and swim scene flags.
    Creature::UnMount(false);
    if (isRestoreWeanpon && !mAwakeState && !isSwimScene && m_attribute) {
        ChangeWeapon(static_cast<std::int32_t>(m_attribute->weapon()));
    }
}

void Avatar::OnMountCallback(int /*slot*/, bool changeSkeleton) {
    // The height changes only with a new skeleton, whereas the appear effect below runs for each
    // loaded mount slot.
    if (changeSkeleton && m_hasActor && m_actor) {
        AdjustBilBoardMountOrNot(m_actor->MountID());
    }
    MountEffect();
}

void Avatar::MountEffect() {
    if (!m_hasActor || !m_actor) {
        return;
    }
    const engine::Handle<ActorSystem::Actor> mount = m_actor->mountActor();
    const engine::Handle<engine::Node> asset = mount ? mount->mainAsset() : nullptr;
    if (!asset) {
        return;
    }
    // An asset that already carries the animation gets no second one. The handle is kept for
    // UnMountEffect and the mount switch.
    _mountAni = asset->GetOrAddComponent<ActorSystem::MountAnimation>();
    _mountAni->MountAppear(ActorSystem::MountAnimation::eAppearType::Fade, *mount, 0);
}

void Avatar::OnUnMountCallback() {
    AdjustBilBoardMountOrNot(0);
    UnMountEffect();
}

void Avatar::UnMountEffect() {
    // With an animation, hiding the mount's root is left to the callback, so that the mount is not
    // gone before it can fade; without one it is hidden at once.
    if (_mountAni) {
        _mountAni->MountDisappear({this, &Avatar::MountRootUnVisible});
    } else {
        MountRootUnVisible();
    }
}

void Avatar::MountRootUnVisible() {
    if (!m_hasActor || !m_actor) {
        return;
    }
    if (const engine::Handle<ActorSystem::Actor> mount = m_actor->mountActor()) {
        mount->SetModelRootUnVisible();
    }
}

void Avatar::OnMountSwitchCallback() {
    if (_mountAni) {
        _mountAni->DissapearEnd(false);
    }
}

void Avatar::PlayAwakeCommand(bool isAwake, int modelId, int wingId, int weaponId, int haloId, int runeId) {
    // Set before the command is built, since CommandAwake hands the member on to it.
    mAwakeState = isAwake;
    CommandAwake(modelId, wingId, weaponId, haloId, runeId);
}

bool Avatar::CommandAwake(int modelId, int wingId, int weaponId, int haloId, int runeId) {
    const engine::Shared<AwakeCommand> command = AwakeCommand::Create();
    command->Init(*this, mAwakeState, modelId, wingId, weaponId, haloId, runeId);
    RunCommand(command);
    return true;
}

void Avatar::ChangeAvatar(int modelId, int wingId, int weaponId, int haloId, int runeId, bool hideWing,
                          bool enableWingAni, bool hideFlow) {
    // The ids are applied as given, 0 included. Halo and rune do not pass through ShownHaloOrRune
    // here, so the awake flag does not blank the ids of the awake form.
    ChangeBody(modelId);
    ChangeWeapon(weaponId);
    ChangeWing(wingId);
    ChangeHalo(haloId);
    ChangeRune(runeId);
    // Follows ChangeWing so that it acts on the new wing. With hideWing false the wing still stays
    // hidden if the record hides it.
    HideBodyPart(hideWing, PartName(static_cast<int>(eBodyParts::HP_WING)));
    if (wingAni) {
        SetWingAnimationEnable(enableWingAni);
    }
    SetFlowEnabled(!hideFlow);
    if (m_attribute) {
        ShowFlag(static_cast<std::uint32_t>(m_attribute->state()));
    }
}

void Avatar::SetWingAnimationEnable(bool enable) {
    if (wingAni) {
        wingAni->SetEnable(enable);
    }
}

void Avatar::OnAttachmentChanged(int slot, bool /*changeSkeleton*/) {
    const CreaturePtr life = ThisWeakPtr();
    // The base may end this life, hence the test after it. It gets false whether or not the part
    // brought a new skeleton.
    Creature::OnAttachmentChanged(slot, false);
    if (!life.IsVaildSafe()) {
        return;
    }
    // A part that has just loaded knows nothing of the show info, so its bit is applied again
    // after each load.
    UpdateFacadeVisible(slot);
    if (slot != static_cast<int>(eBodyParts::HP_WING) || !m_hasActor || !m_actor) {
        return;
    }
    const engine::Handle<ActorSystem::ActorModelBuilder> builder = m_actor->ModelBuilder();
    ActorSystem::AttachmentSlot* wing = builder ? builder->GetAttachment(eBodyParts::HP_WING) : nullptr;
    if (!wing || !wing->IsGameObjectReady() || !wing->gameObject()) {
        return;
    }
    // Dropped before the row is read: a wing without a fade must not leave the previous wing's
    // animation behind, and the users of wingAni all test for null.
    wingAni = nullptr;
    // The wing's effects may arrive after its model: each fades with it once it is in.
    wing->AttachedEffectLoadedCallback = {this, &Avatar::OnWingEffectLoaded};
    const ConfigData::wingshowconfig* row = ActorSystem::ActorModelBuilder::GetWingShowConfig(wing->GetID());
    if (!row || !row->isNeedFade) {
        return;
    }
    // Missing times count as 0: a row with the times 3 and 5 leads to Init(3, 5, 0, 0).
    auto time = [&row](std::size_t i) { return i < row->ShowTime.size() ? row->ShowTime[i] : 0; };
    wingAni = wing->gameObject()->GetOrAddComponent<ActorSystem::WingAnimation>();
    wingAni->Init(time(0), time(1), time(2), time(3));
    wingAni->Play(true);
}

void Avatar::OnWingEffectLoaded(engine::Handle<engine::Node> effect) {
    // The callback is set for wings without a fade too; wingAni is null then and the effect is
    // left as it is.
    if (wingAni && effect) {
        wingAni->UpdateMaterialInfo(*effect);
    }
}

void Avatar::OnBodyPartChanged(int slot, bool changeSkeleton) {
    const CreaturePtr life = ThisWeakPtr();
    Creature::OnBodyPartChanged(slot, changeSkeleton);
    if (!life.IsVaildSafe() || !changeSkeleton || !m_hasActor || !m_actor) {
        return;
    }
    // A mount id counts only while the mount's object is active; otherwise the board takes the
    // height for no mount.
    AdjustBilBoardMountOrNot(m_actor->IsMountGameObjectActive() ? m_actor->MountID() : 0);
    if (m_attribute) {
        // Halo and rune are put on the new skeleton again. Unlike in ApplyHaloAndRune, an id of 0
        // is passed on as well.
        ChangeHalo(ShownHaloOrRune(m_attribute->haloModelId()));
        ChangeRune(ShownHaloOrRune(m_attribute->runeModelId()));
    }
}

// Swim and boat.

void Avatar::ShowSwimState(std::uint32_t bits) {
    // Two independent things are read from the bits: whether the scene is a swim scene, and
    // whether the player is in the water. 0x24 is a swim scene and in the water without a boat,
    // which gives pose 500; 0x34 adds the large boat, which gives pose 400 and mount 24117.
    const bool swim_scene = (bits & kSwimSceneBit) != 0;
    if (!swim_scene && isSwimScene && m_hasActor && m_actor) {
        m_actor->SetAnimationPose(kNoPose, true, false);
    }
    // Set before the boat is mounted below, because Mount, UnMount and ShownHaloOrRune read it.
    isSwimScene = swim_scene;
    if ((bits & kInWaterBit) != 0) {
        ChangeWeapon(0);
        if (const engine::Handle<GameEffects::SoundManager> sounds = GameEffects::SoundManager::Instance()) {
            sounds->PlayEffect(kWaterSound, false, 0);
        }
        int boat = 0;
        // The large boat wins when both boat bits are set. A boat bit without the in-water bit has
        // no effect, as this branch is not entered.
        if ((bits & kLargeBoatBit) != 0) {
            boat = kLargeBoat;
        } else if ((bits & kSmallBoatBit) != 0) {
            boat = kSmallBoat;
        }
        if (boat != 0) {
            if (m_hasActor && m_actor) {
                m_actor->SetAnimationPose(boat == kLargeBoat ? kLargeBoatPose : kSmallBoatPose, true, true);
            }
            Mount(boat);
            isBoat = true;
        } else if (m_hasActor && m_actor) {
            m_actor->SetAnimationPose(kSwimPose, true, true);
        }
        isSwimState = true;
        return;
    }
    // Reached only out of the water. The pose is reset once, on the first call after swimming, and
    // later calls change nothing.
    if (isSwimState) {
        if (m_hasActor && m_actor) {
            m_actor->SetAnimationPose(kNoPose, true, false);
        }
        isSwimState = false;
    }
    if (isBoat) {
        // The weapon returns with this only outside a swim scene, since UnMount tests the flag set
        // above.
        UnMount(true);
        isBoat = false;
    }
}

// Region.

void Avatar::FrameStep() {
    // The base step may end this life, and a region event must not be raised for a creature that
    // is gone.
    const CreaturePtr life = ThisWeakPtr();
    Creature::FrameStep();
    if (life.IsVaildSafe()) {
        CheckRegion();
    }
}

void Avatar::ForgetRegion() {
    lastRegionIdx = -1;
    lastGridX = -1;
    lastGridZ = -1;
}

void Avatar::CheckRegion() {
    const ConfigData::SceneRegionModel& regions = ConfigData::SceneRegionModel::Instance();
    if (!regions.IsAreaRegionInited()) {
        return;
    }
    const engine::Vector3 position = GetPosition3D();
    // World metres become a cell number by division and truncation: with a cell of 0.5, an x of
    // 3.7 falls into cell 7.
    const int x = engine::Truncate<int>(position.x / AStarPathFinder::GridMap::GRIDUNIT);
    const int z = engine::Truncate<int>(position.z / AStarPathFinder::GridMap::GRIDUNIT);
    // Standing in the same cell saves the region lookup. Negative stored cells never match, so the
    // first check after ForgetRegion goes through.
    if (lastGridX >= 0 && lastGridZ >= 0 && lastGridX == x && lastGridZ == z) {
        return;
    }
    lastGridX = x;
    lastGridZ = z;
    const int region = GetRegionIdx();
    // Several cells share a region, so a new cell alone raises no event.
    if (region == lastRegionIdx) {
        return;
    }
    const int previous = lastRegionIdx;
    // Stored before the event goes out, so a listener that reads LastRegionIdx gets the new
    // region, and a nested check does not report it again.
    lastRegionIdx = region;
    OnEntityEvent(eEntityEvent::eRegionChange, previous, region);
}

// The attack relation.

void Avatar::SetAggressor(Avatar& aggressor) {
    // The first aggressor stays until its life ends or the relation is relieved; a second one is
    // ignored, and no message is sent for it.
    if (mAggressor.IsVaildSafe()) {
        return;
    }
    // The link is made on both sides: this avatar remembers the aggressor, and the aggressor
    // remembers this avatar as its counterpart. RelieveAttack can therefore start from either.
    mAggressor = aggressor.ThisWeakPtr();
    aggressor.mAttackMainPlayer = true;
    aggressor.mBeAttackeder = ThisWeakPtr();
    MsgDispatcher::SendMessage(GlobalEventType::MAIN_PLAYER_ATTACKED, {aggressor.StringHandle()});
}

void Avatar::SetAttackeder(Avatar& attacker) {
    // Sets this side only; the argument's own fields stay as they are, and no message is sent.
    mAttackMainPlayer = true;
    mBeAttackeder = attacker.ThisWeakPtr();
}

// Walks along the links in both directions. If player one has player two as aggressor, one clears
// that link, sends the message and calls two; two clears its link back and calls one, which finds
// its aggressor link empty and returns. A link to an ended life is cleared without a message or a
// call.
void Avatar::RelieveAttack() {
    mAttackMainPlayer = false;
    // Cleared before the other side hears of it, so that the walk ends where it began.
    if (const CreaturePtr aggressor = std::exchange(mAggressor, CreaturePtr()); aggressor.IsVaildSafe()) {
        MsgDispatcher::SendMessage(GlobalEventType::ATTACK_RELATION_RELIEVE);
        if (auto* other = dynamic_cast<Avatar*>(aggressor.Object().Get())) {
            other->RelieveAttack();
        }
    }
    if (const CreaturePtr attacked = std::exchange(mBeAttackeder, CreaturePtr()); attacked.IsVaildSafe()) {
        if (auto* other = dynamic_cast<Avatar*>(attacked.Object().Get())) {
            other->RelieveAttack();
        }
    }
}

// Revival.

void Avatar::OnHPChange(std::uint64_t new_value, std::uint64_t old_value) {
    const CreaturePtr life = ThisWeakPtr();
    Creature::OnHPChange(new_value, old_value);
    if (!life.IsVaildSafe()) {
        return;
    }
    // Only the step up from 0 is a revival: 0 to 100 runs the relive command, while 50 to 100 goes
    // straight to the display.
    if (new_value != 0 && old_value == 0) {
        CommandRelive();
        // The command may end this life as well, so the test from above is repeated.
        if (!life.IsVaildSafe()) {
            return;
        }
    }
    SetHUDVisible(true);
}

bool Avatar::CommandRelive() {
    SetShadowVisible(true);
    const engine::Shared<ReliveCommand> command = ReliveCommand::Create();
    command->Init(*this, kReliveBehavior, static_cast<int>(eCommandPriority::eNone));
    RunCommand(command);
    return true;
}

// Recycling and destruction.

void Avatar::OnRecycle() {
    Creature::OnRecycle();
    // The object may serve another player next, so the state of this life is reset field by field;
    // a new field that belongs to a life needs its line here. The relation is dropped without
    // RelieveAttack: the other side notices when its link fails the life test.
    mAwakeState = false;
    isSwimScene = false;
    isSwimState = false;
    isBoat = false;
    ForgetRegion();
    lastPos = {0, 0, 0};
    wingAni = nullptr;
    _mountAni = nullptr;
    mAggressor = CreaturePtr();
    mBeAttackeder = CreaturePtr();
    mAttackMainPlayer = false;
    enableFabao = true;
}

void Avatar::OnDestroy() {
    // The decorations go first, while the creature beneath them is still whole.
    DestroyDecorations();
    Creature::OnDestroy();
    // The record went back to its pool, and may serve another entity now.
    m_attribute = nullptr;
}

}  // namespace GameLogic
