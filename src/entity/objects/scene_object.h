#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actor/model/body_parts.h"
#include "core/timing/timer_component.h"
#include "engine/base/handle.h"
#include "engine/base/text/text.h"
#include "engine/lua/reference.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "entity/defines/entity_type.h"
#include "entity/objects/head_over_display.h"
#include "resources/keyed_pools/transform_pool.h"
#include "scene/streaming/i_scene_obj.h"
#include "script/calls/callback_tables.h"

/// The root of the entity chain. Its members live by topic:
///   scene_object.cpp          identity, placement on the ground, distances, selection, camps, timers,
///                             behaviour-tree groups, pooling and the life cycle
///   scene_object_script.cpp   the script callback table, the callback raisers and attribute-change routing
///   scene_object_hud.cpp      the head-over display: its forwarding operations and the display flags

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace ConfigData {
struct entityscriptoptions;
}

namespace NetWorkUnit {
class entity_attr;
}

namespace ActorSystem {
class Actor;
}

namespace GameEffects {
class EffectObject;
}

namespace GameLogic {

class Command;
class EntityRegistry;

/// The events an entity reports to its script table as "OnEntityEvent", with their values.
enum class eEntityEvent : std::int32_t {
    /// Stop reason, AI machine index.
    eAIStopEvent = 0,
    /// x, z in metres.
    eResetPosition = 1,
    eObstacleChange = 2,
    /// Previous region index, new region index.
    eRegionChange = 3,
    eStopCollection = 4,
    /// Teleport configuration id.
    eTeleportDisable = 5,
    eTouchMove = 6,
    eJoystickMove = 7,
    eChooseCantAtkTarget = 8,
    eNoEnemyInAIHook = 9,
};

/// One entity of the world, as a component on its node: its identity (server handle, configuration id, type),
/// its attribute record, its model, selection, camp and team, its place in the entity pool, and its life from
/// spawn to recycling. Its virtual operations are the vocabulary through which the manager, commands, actions
/// and scripts talk to every entity; most answer neutrally here and the creature layers override them.
///
/// A pooled entity is never destroyed between lives. The destroy handler `OnDestroy` is an ordinary virtual
/// that runs on every recycle and when the node is destroyed, and may call scripts. Nearly every operation
/// can reach a script that removes the entity, so a caller that goes on afterwards holds a handle, not a
/// pointer.
class SceneObject : public engine::Component,
                    public HUDComponentTarget,
                    public ISceneObj,
                    public virtual PoolSystem::IPoolableComponent {
public:
    /// Server slots, from 0 to 255, by number.
    using IntSlotSet = std::bitset<256>;

    /// The script callbacks, by slot. Each callback gets the entity's script table first.
    enum class luaTableEvents : std::int32_t {
        OnRemove_i = 0,
        /// Key, new value, old value; answers an integer. Without values for the end of a change list.
        OnAttrChange_i = 1,
        /// Event code (1 add, 0 update, -1 remove, -255 clear), then the buff's values.
        OnBuffEvent_i = 2,
        /// Condition index, on.
        OnAbnormalChange_i = 3,
        OnDestroy_i = 4,
        /// Command type, for the next five.
        OnCommandEnd_i = 5,
        OnCommandStop_i = 6,
        /// Also the current and the target position.
        OnCommandMoveStart_i = 7,
        /// Also the current position.
        OnCommandMoveEnd_i = 8,
        /// Also the next command's type (-1 for none) and the current position.
        OnCommandMoveStop_i = 9,
        /// Command type, skill id, for the next two.
        OnCommandSkillEnd_i = 10,
        OnCommandSkillStop_i = 11,
        /// An eEntityEvent, then zero, one or two values.
        OnEntityEvent_i = 12,
        /// Flag, type, action id.
        OnTeleportEvent_i = 13,
        /// Skill id.
        OnSkillUseSuccess_i = 14,
        /// Flag.
        OnAIManagerEvent_i = 15,
    };
    static constexpr int LuaEventMax = 16;
    /// The script function of each slot.
    static constexpr std::array<std::string_view, LuaEventMax> _luaFunctionNames{
        "OnRemove",         "OnAttrChange",      "OnBuffEvent",       "OnAbnormalChange",
        "OnDestroy",        "OnCommandEnd",      "OnCommandStop",     "OnCommandMoveStart",
        "OnCommandMoveEnd", "OnCommandMoveStop", "OnCommandSkillEnd", "OnCommandSkillStop",
        "OnEntityEvent",    "OnTeleportEvent",   "OnSkillUseSuccess", "OnAIManagerEvent",
    };

    /// The assumed body height, in metres.
    static constexpr float const_boundHeight = 2.5f;

    static constexpr std::int32_t TeamNone = 0;
    static constexpr std::int32_t TeamPlayer = 1;
    static constexpr std::int32_t TeamOthers = 2;

    static void Describe(engine::Type<SceneObject>& type);

    SceneObject();
    ~SceneObject() override;

    // ISceneObj: the scene object itself, and DeleteSelf.
    void SetObjActive(bool active) override;
    bool IsObjActive() override;
    void DestroyObj() override;

    // The entity pool's contract. The pool key is the entity type; -1 means the entity came from no pool.
    int poolGroup() const override { return m_poolGroup; }
    void SetPoolGroup(int group) override { m_poolGroup = group; }
    int poolID() const override { return _mPoolID; }
    void SetPoolID(int key) override { _mPoolID = key; }
    /// Tells the model, stops the timers, runs the destroy handler and forgets the display.
    void OnRecycle() override;
    /// Starts a new life: not killed, removal not signalled, transform re-cached, capsule on, model told,
    /// selectable again.
    void OnRespawn() override;
    /// Back to the pool at once, or destroyed when it comes from none. Nothing when the node is gone.
    void DeleteSelf() override;
    /// The same later: a creature as soon as its main command is over or the unscaled seconds have passed,
    /// anything else after scaled seconds.
    void DeleteSelf(float delay) override;

    // Overridable vocabulary, in the order the creature layers fill it in.
    virtual std::int64_t CurrentTargetHandle() const { return 0; }
    /// Whether the entity moves, as its model's owner answers it (the scripts ask it too).
    virtual bool StateIsMoving() const { return false; }
    virtual engine::Transform& ModelRoot() const;
    /// Null here.
    virtual engine::Transform* BodyTransform() const { return nullptr; }
    virtual bool IsDead() const { return false; }
    virtual bool IsKickable() const { return false; }
    virtual void SetIsKickable(bool /*value*/) {}
    virtual bool IsRestats() const { return false; }
    virtual void SetIsRestats(bool /*value*/) {}
    virtual bool IsInteractable() const { return false; }
    virtual void SetIsInteractable(bool /*value*/) {}
    virtual bool IsSelectable() const { return mIsSelectable; }
    /// Cancels a pending restore of `TemporaryDisableSelection` first.
    virtual void SetIsSelectable(bool value);
    virtual bool IsNetworkStateKickable() const { return false; }
    virtual bool IsNetworkStateHitReact() const { return false; }
    virtual bool IsNetworkStateDead() const { return false; }
    virtual bool IsNetworkStateBattle() const { return false; }
    /// The main command while it is not ready for the next one; null here. The command belongs to its layer:
    /// do not keep it across a call.
    virtual Command* RunningMainCommand() const { return nullptr; }
    virtual engine::Collider* ThisCollider() const { return nullptr; }
    virtual const std::string& EntityName() const { return mEntityName; }
    virtual void SetEntityName(std::string name) { mEntityName = std::move(name); }
    engine::Vector3 BillBoardPosition() const override { return GetBoundTop(); }
    virtual engine::Vector3 FloatingTextPosition() const { return GetBoundTop(); }
    /// The detail level of effects started on this entity.
    virtual std::uint8_t EffectLODLevel() const { return 0; }
    /// Once a life; the creature layer makes it.
    virtual void CreateHUD() = 0;
    /// No text hides the name; no text without a display does nothing.
    virtual void SetHUDName(const engine::OptionalText& name, bool fadeout);
    virtual void SetOfflineText(bool visible);
    /// `postMessage` tells the scripts of the selection, where a kind does so.
    virtual void SetCurrentTarget(std::int64_t /*handle*/, bool /*postMessage*/) {}
    virtual engine::Vector3 GetHitMassCenter() const { return GetPosition3D(); }
    bool InHitMassRadius(float radius) const { return radius < mHitMassRaduis; }
    /// Moves to the record's position, where a kind does so.
    virtual void Relocate() {}
    virtual void ReSetupVisible() {}
    /// Once a life: marks the entity killed, then despawns it.
    void KillSelf(float delay);
    void KillSelfImmediate();
    /// Back to the pool, or destroyed, after scaled seconds.
    virtual void DespawnSelf(float delay) = 0;
    virtual void DespawnSelfImmediate() = 0;
    virtual void ChangeBody(std::int32_t /*bodyID*/) {}
    virtual void ChangeBodyPart(ActorSystem::eBodyParts /*part*/, std::int32_t /*partID*/) {}
    virtual void Fadein() {}
    virtual void Fadeout() {}
    /// Degrees of yaw. Here it turns at once, whatever `now` says.
    virtual void ChangeDir(std::int32_t dir, bool now);
    void ResetDir(bool now, float delay);
    void ClearDirInvoke() {}
    /// Puts the entity on the ground grid's height while it follows the ground. False, and unmoved, when it
    /// does not or the grid has no height there.
    virtual bool DetectGround();
    /// The ground height at (x, z) into `y`: the current height when the entity does not follow the ground
    /// (then true) or the grid has none there (then false).
    bool DetectGround(float x, float z, float& y) const;
    /// The ground grid's height at (x, z) into `y`, as GridMap::DetectGround answers; `y` keeps its value
    /// where the grid has none. A movable object keeps its last answer.
    virtual bool GridHeight(float x, float z, float& y) const;
    engine::Vector3 GetBoundBottom() const { return GetPosition3D(); }
    virtual float GetBoundWidth() const { return 1; }
    virtual engine::Vector3 GetBoundTop() const;
    virtual engine::Vector3 GetCameraFocusPosition() const { return GetPosition3D(); }
    /// Where along `forward` the entity can go, into (x, z). False here.
    virtual bool RayCastForward(engine::Vector3 forward, float maxDistance, float& x, float& z);
    /// By the camp tables, this entity's camp first.
    virtual bool IsEnemy(const SceneObject& other) const;
    virtual bool IsFriendly(const SceneObject& other) const;
    /// Binds the record and its change events; a record bound before loses this entity's listeners.
    virtual void SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record);
    /// The `state` word changed.
    virtual void OnStateChange(std::uint32_t /*new_value*/, std::uint32_t /*old_value*/) {}
    virtual void OnRecvDamage(std::int32_t damage);
    virtual void OnHPChange(std::uint64_t new_value, std::uint64_t old_value);
    /// In centimetres per second.
    virtual void OnMoveSpeedChange(std::int32_t /*new_value*/, std::int32_t /*old_value*/) {}
    virtual void InitWithAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
        SetEntityAttr(std::move(record));
    }

    // The spawn steps, in the order the entity manager runs them.
    virtual void InitComponents(std::int32_t /*behaviorCount*/, bool /*collider2D*/, bool /*collider3D*/) {}
    virtual void SetupHUDFlags();
    /// Puts the node on the actor layer, and takes the display template and the name from the record.
    virtual void InitProperty();
    virtual void InitVisible() {}
    /// The neutral camp.
    virtual void InitAIProperty();
    /// Raises: every kind that is given a camp overrides it.
    virtual void SetCampValue(std::uint32_t value);
    virtual void InitShadow(std::int32_t shadowType) { mShadowType = shadowType; }
    virtual void InitFinish() {}

    virtual void RefreshHUDDisplay(bool fadeout);
    virtual void HideHUDDisplay(bool fadeout);
    /// False for one that is unselectable, dead or spawning; otherwise whether it is an enemy.
    bool IsAttackable(const SceneObject& target) const;

    // Attribute-change routing. Without a script table nothing hears a change, not even the built-in
    // reactions. A listed key goes to "OnAttrChange" first.
    /// Answers whether it reacted. The record already holds the new value. A change of a server slot reaches
    /// it only when AddIntReactionSlots lists the slot; a change of a client key always does.
    virtual bool IntAttrChangeHandler(int key, std::int32_t old_value);
    /// The server slots whose int changes IntAttrChangeHandler reacts to. A kind that reacts to more adds
    /// them to its base's.
    virtual void AddIntReactionSlots(IntSlotSet& slots) const;
    virtual void OnIntChange(int key, std::int32_t new_value, std::int32_t old_value);
    virtual bool UIntAttrChangeHandler(int key, std::uint32_t old_value);
    virtual void OnUIntChange(int key, std::uint32_t new_value, std::uint32_t old_value);
    virtual void OnLongChange(int key, std::int64_t new_value, std::int64_t old_value);
    /// `hp` and `maxHP` reach OnHPChange whatever the script answered.
    virtual void OnUlongChange(int key, std::uint64_t new_value, std::uint64_t old_value);
    void OnStringChange(int key, const engine::OptionalText& old_value,
                        const engine::OptionalText& new_value);
    /// The end of a change list: "OnAttrChange" without values.
    void OnDoneChange();

    // Callback raisers. Each does nothing without a script table or with its slot unbound.
    /// Marks the removal signalled first.
    virtual void OnRemoveEvent();
    /// Raises "OnDestroy", then disposes the callback table.
    void OnDestroyLua();
    void OnAbnormalEvent(std::int32_t index, bool flag);
    void OnCommandEnd(std::int32_t type);
    void OnCommandStop(std::int32_t type);
    virtual void OnMoveCommandStart(std::int32_t type, engine::Vector3 target);
    virtual void OnMoveCommandEnd(std::int32_t type);
    /// `next_type` -1 for a stop without successor.
    virtual void OnMoveCommandStop(std::int32_t type, std::int32_t next_type);
    void OnSkillCommandEnd(std::int32_t type, std::int32_t skill_id);
    void OnSkillCommandStop(std::int32_t type, std::int32_t skill_id);
    void OnSkillUseSuccess(std::int32_t skill_id);
    void OnTeleportEvent(bool flag, std::uint8_t type, std::uint16_t action_id);
    void OnAIManagerEvent(bool flag);
    void OnEntityEvent(eEntityEvent id);
    /// The values go to the script as they are: integers, floats or objects.
    template <class... Values>
        requires(sizeof...(Values) <= 2)
    void OnEntityEvent(eEntityEvent id, const Values&... values);
    /// "OnBuffEvent" with the event code and the buff's values, as they are.
    template <class... Values>
    void OnBuffEvent(std::int32_t event, const Values&... values);
    /// Raises a not-implemented error.
    void OnAIStopped(int aimanager_index, int state);

    /// Disposes an earlier callback table, then binds the slots that the type's options list.
    void SetLuaTable(lua::Table table);
    /// Null without one.
    const lua::Table* GetLuaTable() const;
    Lua::LuaMethodTable* GetLuaMethodTable() const { return _luaMethodTable.get(); }
    const ConfigData::entityscriptoptions* EntityScriptOptions() const { return entityScriptOptions; }
    /// The spawn pipeline fetches the options before any script table exists.
    void SetEntityScriptOptions(const ConfigData::entityscriptoptions* options) {
        entityScriptOptions = options;
    }

    // Head-over display. "Creates" operations make the display first; the others do nothing without one.
    void PreCreateHUD() { CreateHUD(); }
    void SetHUDPrefabIndex(int index) { mHUDPrefabIndex = index; }
    engine::Handle<IHeadOverDisplay> GetHudNode() const { return _mHudHP; }
    /// Null without a display.
    engine::Transform* GetHudTransform() const;
    void SetTaskIcon(std::int32_t state);
    void SetGuildName(const std::string& guild, const std::string& position);
    void SetHUDActive(std::int32_t state);
    void SetHUDPrefix(bool is_show, const std::string& text);
    void SetCountDown(std::int32_t value);
    void SetChat(const std::string& text);
    /// Ends the dialogue cool-down first.
    void SetChatDialogue(const std::string& text, float time);
    bool IsChatDialogue() const;
    void StartEmot(const std::string& icon, float duration);
    void EndEmot(const std::string& icon);
    void AttachHUDSlot(std::int32_t slot, const std::string& bundle, const std::string& asset);
    void AttachHUDSprite(std::int32_t slot, const std::string& bundle, const std::string& asset);
    void SetTouXian(bool is_show, const std::string& text1, const std::string& text2,
                    const std::string& text3);
    void SetNameColor(engine::Color color);
    void SetHPBarSprite(const engine::Shared<engine::Sprite>& sprite);
    void UpdateHPBar(float ratio);
    /// Only for a type that supports an MP bar.
    void UpdateMPBar(float ratio);
    void SetHUDVisible(bool flag);
    void SetNameVisible(bool active);
    void HideHPBar(bool fadeout);
    /// With the MP bar when the type supports one and `maxMP` is not 0.
    void DisplayHPBar(float ratio, bool fadeout);
    void SetDebug(const std::string& /*text*/) {}
    /// Nothing for a dead one, one without a creature record, or a `maxHP` of 0.
    void ShowHPBar(bool fadeout);
    void SetupHUDDisplay(bool fadeout);
    /// Only an entity whose own flag is eDontCare follows the given one.
    void RefreshHUDDisplay(Framework::eHUD_DisplayFlag name_flag, Framework::eHUD_DisplayFlag hp_flag);
    void OnSelected();
    void OnDeselected();
    void MarkDisplayHP() { mMarkDisplayHP = true; }
    /// Seconds; a second call starts the cool-down over.
    void SetChatDialogueCoolTime(float seconds);
    bool IsChatDialogueCool() const { return isChatDialogueCool; }
    /// Own flags, or the global ones where the own are eDontCare.
    Framework::eHUD_DisplayFlag EffectiveNameFlag() const;
    Framework::eHUD_DisplayFlag EffectiveHPFlag() const;

    // Identity.
    std::int64_t Handle() const { return mHandle; }
    const std::string& StringHandle() const { return mStringHandle; }
    /// The handle and its decimal text together; the creature layer sets them when the entity is created.
    void SetHandle(std::int64_t handle);
    /// Null until a record is bound.
    const engine::Shared<NetWorkUnit::entity_attr>& EntityAttr() const { return mEntityAttr; }
    std::int32_t EntityID() const { return mEntityID; }
    /// From the record, whose type a peer chose: test it with IsEntityType before indexing by it.
    ConfigData::eEntityType EntityType() const { return mEntityType; }
    std::int32_t ObjectType() const { return mObjectType; }
    void SetObjectType(std::int32_t type) { mObjectType = type; }
    std::uint32_t CampValue() const { return _mCampValue; }
    std::uint32_t Collider2DFlag() const { return _mCollider2DFlag; }
    void SetCollider2DFlag(std::uint32_t flag);
    std::int32_t TeamID() const { return _mTeamID; }
    void SetTeamID(std::int32_t team) { _mTeamID = team; }
    bool hasActor() const { return m_hasActor; }
    engine::Handle<ActorSystem::Actor> actor() const { return m_actor; }
    void SetActor(engine::Handle<ActorSystem::Actor> actor);
    float HitMassRaduis() const { return mHitMassRaduis; }
    /// 0 or less makes the entity a point in skill hit tests.
    float RadiusForSkillCollision() const { return mRadiusForSkillCollision; }
    void SetRadiusForSkillCollision(float radius);
    /// 1 without a capsule; the capsule radius when it stands upright, else its mean extent.
    float CollisionRadius() const;
    bool IsKilled() const { return _mIsKilled; }
    float DefaultAttackSpeed() const { return _mDefaultAttackSpeed; }
    void SetDefaultAttackSpeed(float value) { _mDefaultAttackSpeed = value; }
    std::int32_t SelectEffectType() const { return mSelectEffectType; }
    bool IsSelected() const { return mIsSelected; }

    // Facing, in degrees of yaw.
    float Dir() const;
    /// The world rotation, pitch and roll 0.
    void SetDir(float value);
    float TargetDir() const { return _mDir; }
    /// A negative value gains 360; 360 and above are kept.
    void SetTargetDir(float value);

    // Position. Every one uses the transform cached at wake and respawn: the node's own, which lives as long
    // as the component and is read without a look-up of its id.
    engine::Transform& ThisTransform() const {
        if (!mThisTransform || (mForeignTransform != engine::ObjectId{} && !mForeignTransform.IsAlive()))
            [[unlikely]] {
            ThrowWithoutTransform();
        }
        return *mThisTransform;
    }
    /// Scripts may point the cache elsewhere, to a transform whose end it then checks at each use; the next
    /// wake or respawn caches the own transform again.
    void SetThisTransform(engine::Handle<engine::Transform> transform);
    /// Whether the transform that the object uses tells it of every turn: the node's own, outside a block
    /// of bones.
    bool HearsOwnTurns() const {
        return mThisTransform && mForeignTransform == engine::ObjectId{} && !mThisTransform->InBlock();
    }
    engine::Vector2 GetPosition2D() const;
    /// Read as by a reader that keeps nothing of it: the node's components do not hear of the next move for
    /// its sake. What keeps the position, as the registry's probe does, reads the transform itself.
    engine::Vector3 GetPosition3D() const { return ThisTransform().PeekPosition(); }
    void GetPositionXZ(float& x, float& z) const;
    /// At (x, 0, z), then onto the ground through DetectGround.
    void _SetLocationXZ(float x, float z);
    /// Whether DetectGround puts the entity at the ground grid's height, as here. A kind whose DetectGround
    /// grounds it otherwise says no when it is made.
    bool GroundsOnGrid() const { return m_groundsOnGrid; }

    // Distances on the ground plane, height ignored.
    float Distance2D(const SceneObject& other) const;
    float Distance2D(engine::Vector3 point) const;
    float Distance2D(float x, float z) const;
    float Distance2DSqr(const SceneObject& other) const;
    float Distance2DSqr(engine::Vector3 point) const {
        const engine::Vector3 position = GetPosition3D();
        const float dx = position.x - point.x;
        const float dz = position.z - point.z;
        return dx * dx + dz * dz;
    }
    bool Position2DEquals(engine::Vector3 point) const;
    /// Where `mover` must go to come within `range` (0 or less: both skill radii) into `point`; answers the
    /// distance still to go, or -1 with the mover's own position when it is within range already.
    float GetNearestPosition(const SceneObject& mover, float range, engine::Vector3& point) const;

    /// Asks the first attached effect with that effect handle to sleep, detaching it.
    void RemoveEffect(std::uint32_t handle);
    /// Re-applies the current camp through SetCampValue for a record type below CampTypeMax.
    void InitCampOfType();
    /// Unselectable for scaled seconds, then back to what it was at the first call of a run of calls. 0 or
    /// less: until something sets IsSelectable. On an inactive node the value comes back at once.
    void TemporaryDisableSelection(float delay);
    /// Enables or disables the node's drop collector, when it has one.
    void Enable_DropObjectCollector(bool flag);

    // Timers on a TimerComponent that the first StartTimer adds; the others do nothing without it.
    std::uint32_t StartTimer(float interval, std::uint32_t count,
                             GameCore::TimerComponent::TimeDelegate callback);
    void StopTimer(std::uint32_t id);
    void StopAllTimers();
    engine::Handle<GameCore::TimerComponent> TimerObject() const { return mTimerObject; }
    void SetTimerObject(engine::Handle<GameCore::TimerComponent> timer) { mTimerObject = timer; }

    // The behaviour trees on the same node, by group.
    void StartBehaviorTree(int groupID);
    void DisableBehaviorTree(int groupID, bool paused);
    void RestartBehaviorTree(int groupID);

    /// The AI module's default attack habit {13, 2, 1}; once, at start-up. Written with the entity modules.
    static void InitDefaultSkillUseUseHabit();

    // The fields that a stop, an attribute change and the late step read of every entity come first, in
    // the two cache lines after the component's own, whatever their access. Only plain values, handles and
    // pointers are here, besides the script table, whose release depends on none of the members below.

private:
    // What a hit query reads of every entity first, side by side. The registry keeps a copy of them, so
    // they change only through members that tell it.
    std::uint32_t _mCollider2DFlag = 0;
    /// Metres.
    float mRadiusForSkillCollision = 0.5f;

protected:
    ConfigData::eEntityType mEntityType = ConfigData::eEntityType::TYPE_OTHER_PLAYER;
    /// The wanted facing, degrees of yaw.
    float _mDir = 0;

private:
    engine::Transform* mThisTransform = nullptr;
    /// Empty while mThisTransform is the node's own; the id of the one a script set in its place otherwise.
    engine::ObjectId mForeignTransform;
    /// The registry that keeps the entity's probe, and the probe's place there; set and cleared by it.
    const EntityRegistry* m_probeRegistry = nullptr;
    std::size_t m_probeSlot = 0;

public:
    /// The height follows the ground grid.
    bool mIsOnGround = true;

protected:
    bool m_hasActor = false;
    /// What GroundsOnGrid answers: every placement asks, so it is a flag rather than a virtual.
    bool m_groundsOnGrid = true;
    /// Set by a movable object while it keeps a move tween, which may have died since; clear while it keeps
    /// none. Here, beside the ground flags that a stop reads anyway, so that the stop of an object that keeps
    /// no tween reads no tween.
    bool m_keepsMoveTween = false;

private:
    const ConfigData::entityscriptoptions* entityScriptOptions = nullptr;
    /// Replaced and disposed by SetLuaTable, disposed by the destroy handler. Shared so that a raiser keeps
    /// the table it calls alive while the script replaces it.
    std::shared_ptr<Lua::LuaMethodTable> _luaMethodTable;
    /// AddIntReactionSlots as the record was bound; all of them before, as for a caller that tells the
    /// object of a change without a record.
    IntSlotSet m_int_reaction_slots = IntSlotSet().set();

public:
    /// Effects attached to the entity; none until an owner supplies the list.
    engine::Shared<std::vector<engine::Handle<GameEffects::EffectObject>>> AttachedEffects;
    /// Set by damage; the next HP change shows the bar.
    bool mMarkDisplayHP = false;
    /// Metres; effect motion aims within it.
    float mHitMassRaduis = 0.25f;
    /// Captured at wake and respawn.
    engine::Vector3 BaseLocalScale{1, 1, 1};
    /// Which selection marker the player control shows: 1 enemy, 2 friend, 3 other.
    std::int32_t mSelectEffectType = 3;
    // Authored on entity templates and kept with them; nothing reads them.
    float GroundEffectScale = 1;
    float SelectEffectScale = 1;
    bool IsHighlightable = false;
    /// Negative for no blob shadow.
    std::int32_t mShadowType = -1;
    float mShadowScale = 1;
    Framework::eHUD_DisplayFlag HUD_Name_DisplayFlag = Framework::eHUD_DisplayFlag::eNever;
    Framework::eHUD_DisplayFlag HUD_HP_DisplayFlag = Framework::eHUD_DisplayFlag::eNever;
    std::int32_t mHUDPrefabIndex = 0;
    engine::Color mEntityNameColor{1, 1, 1, 1};

protected:
    void DidWake() override;
    void DidMove() override;
    /// Wakes a movable object's late step, which turns it back toward the wanted facing.
    void DidTurn() override { WakeFor(engine::Pass::Late); }
    /// The node's transform may have been replaced by one of another kind: the cache follows it.
    void DidChangeParent() override;
    /// Runs the destroy handler for a node that is destroyed without being recycled.
    void WillDestroy() override;
    /// The destroy handler: signals the removal when that was not done, tears down the script binding,
    /// gives back the display and the record. Runs on every recycle, and when the node is destroyed.
    virtual void OnDestroy();
    /// Caches the transform and the scale.
    void CacheTransform();
    [[noreturn]] void ThrowWithoutTransform() const;

    void CoolChatDialogue();

    /// The capsule, assigned by the creature layer.
    engine::Handle<engine::CapsuleCollider> _mCharacterController;
    engine::Handle<ActorSystem::Actor> m_actor;
    engine::Handle<IHeadOverDisplay> _mHudHP;
    bool _mHasHUD = false;
    std::int64_t mHandle = 0;
    std::string mStringHandle;
    engine::Shared<NetWorkUnit::entity_attr> mEntityAttr;
    std::int32_t mEntityID = 0;
    std::int32_t mObjectType = 0;
    std::string mEntityName;
    bool mIsSelected = false;
    bool mIsSelectable = true;
    std::uint32_t _mCampValue = 0;
    std::int32_t _mTeamID = TeamOthers;
    bool mIsRemoveCalled = false;

private:
    friend class EntityRegistry;

    /// Whether the position is that of the entity's own node.
    bool IsPlacedByOwnTransform() const;
    /// Tells the registry that keeps the probe of the entity that it holds what the entity has no more.
    void ProbeChanged() const;
    void BindAttrListeners(NetWorkUnit::entity_attr& record);
    void UnbindAttrListeners(NetWorkUnit::entity_attr& record);
    /// Unbinds the record and gives it back to its pool, unless another holder still has it.
    void ReleaseEntityAttr();
    engine::Routine DelayRestoreIsSelectable(float delay, bool value);

    int _mPoolID = PoolSystem::PoolDefines::PoolID_None;
    int m_poolGroup = 0;
    bool _mIsKilled = false;
    float _mDefaultAttackSpeed = 1;
    engine::RoutineHandle _mIsSelectableCoroutine;
    /// The selectability that the pending restore brings back.
    bool m_restoreSelectable = true;
    float chatDialogueCoolTime = 0;
    bool isChatDialogueCool = false;
    engine::RoutineHandle m_coolChatDialogue;
    engine::Handle<GameCore::TimerComponent> mTimerObject;
};

template <class... Values>
    requires(sizeof...(Values) <= 2)
void SceneObject::OnEntityEvent(eEntityEvent id, const Values&... values) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(luaTableEvents::OnEntityEvent_i, static_cast<std::int32_t>(id), values...);
    }
}

template <class... Values>
void SceneObject::OnBuffEvent(std::int32_t event, const Values&... values) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(luaTableEvents::OnBuffEvent_i, event, values...);
    }
}

}  // namespace GameLogic
