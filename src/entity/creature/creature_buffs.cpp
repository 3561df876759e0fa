/*
 * Keeps a creature's buffs and all that follows from them: abnormal conditions, selectability,
 * looks, body changes and reports to the hub and the scripts. The list in mEntityAttr is the
 * source; UpdateBuffer derives the conditions from it afresh rather than adjusting them buff by
 * buff. Scripts that hear of a change may recycle the creature, so the longer methods note its
 * weak pointer first and test IsSameLife between steps. While mIsStealthEffectActive is set,
 * AddBuffer and RemoveBuffer touch the list alone. The mount, train and stealth methods at the end
 * work on mMountID and the abnormal conditions.
 */
#include <algorithm>
#include <string>

#include "actor/model/actor.h"
#include "config/models/skill_tables.h"
#include "config/rows/combat/buff_rows.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/shadow_node.h"
#include "entity/manager/entity_buff_manager.h"
#include "entity/modules/state_effect_module.h"
#include "net/attributes/entity_attr.h"
#include "skills/buffer_control.h"

namespace GameLogic {

namespace {

using enum eAbnormalConditions;
using Buff = NetWorkUnit::otherPlayerbufferStruct;
using BuffList = std::vector<engine::Shared<Buff>>;

/// The buff hub hears of a change before the scripts do.
void TellHub(void (EntityBuffManager::*event)(const Creature&, const Buff&), const Creature& creature,
             const Buff& buff) {
    if (const engine::Handle<EntityBuffManager> hub = EntityBuffManager::Instance()) {
        (hub.Get()->*event)(creature, buff);
    }
}

// The buff events the scripts hear.
constexpr std::int32_t BUFF_EVT_LUA_ADD = 1;
// Sent when a record with a known handle replaces the earlier one.
constexpr std::int32_t BUFF_EVT_LUA_UPDATE = 0;
constexpr std::int32_t BUFF_EVT_LUA_REMOVE = -1;
// Stands for the whole list at once, and carries the flag of RemoveAllBuffer instead of a handle
// and an ID.
constexpr std::int32_t BUFF_EVT_LUA_CLEAR = -255;

/// The effect code that makes its bearer unselectable, with or without an AI machine.
constexpr int kUnselectableEffect = 81;

/// The conditions that buffs own, cleared in this order before each recomputation.
constexpr std::array kBuffConditions{eSlient,    eDizzy,       eFear,         eForbidMove,    eForbidJump,
                                     eSkillNoCD, eUnableSkill, eFrozenMotion, eForbidTurnDir, eForbidAwake};

/// The conditions that an effect code sets on a creature with an AI machine; none for other codes.
std::span<const eAbnormalConditions> ConditionsOfEffect(int type) {
    // Static storage is needed here: the returned span points into these arrays and would dangle
    // if they were plain locals.
    static constexpr std::array kSilent{eSlient};
    static constexpr std::array kForbidMove{eForbidMove};
    static constexpr std::array kDizzy{eDizzy};
    static constexpr std::array kFear{eFear};
    static constexpr std::array kSkillNoCD{eSkillNoCD};
    static constexpr std::array kUnableSkill{eUnableSkill};
    static constexpr std::array kForbidJump{eForbidJump};
    // Code 114 sets five conditions together. Some of them also have a code of their own, so a
    // creature may get eForbidMove from 77 and 114 at once.
    static constexpr std::array kFrozen{eForbidMove, eUnableSkill, eFrozenMotion, eForbidTurnDir,
                                        eForbidAwake};
    switch (type) {
        case 76:
            return kSilent;
        case 77:
            return kForbidMove;
        case 78:
            return kDizzy;
        case 79:
            return kFear;
        case 89:
            return kSkillNoCD;
        case 91:
            return kUnableSkill;
        case 97:
            return kForbidJump;
        case 114:
            return kFrozen;
        default:
            // An empty span lets the caller's loop run zero times, so an unlisted code needs no
            // special case.
            return {};
    }
}

const ConfigData::buffconfig* RowOf(const Buff& buff) {
    return ConfigData::SkillTables::Instance().buffConfig.Get(buff.id);
}

void LogMissingRow(const Buff& buff) {
    engine::LogWarning("无法找Buffer配置 {0}", buff.id);
}

std::vector<int> EffectTypesOf(const Buff& buff) {
    std::vector<int> types;
    types.reserve(buff.effects.size());
    for (const NetWorkUnit::otherPlayerbufferStruct_Effect& effect : buff.effects) {
        types.push_back(effect.type);
    }
    return types;
}

auto SameHandle(std::int64_t handle) {
    // The null test lets a search step over empty entries in the list.
    return [handle](const engine::Shared<Buff>& buff) { return buff && buff->buff_handle == handle; };
}

}  // namespace

// One list shared by all creatures and by both buff queries, each of which clears it first. What
// it holds belongs to the latest query.
std::vector<std::int32_t>& Creature::s_bufferRetForScript() {
    static std::vector<std::int32_t> list;
    return list;
}

// Answers 1 when a record was merely stored or replaced, and 0 when the buff went through the full
// add, even if the creature's life ended halfway. Both the buff and mEntityAttr are required.
int Creature::AddBuffer(engine::Shared<Buff> buff) {
    engine::Require(buff);
    BuffList& buffs = engine::Require(mEntityAttr).buffs;
    const auto same = std::ranges::find_if(buffs, SameHandle(buff->buff_handle));
    if (mIsStealthEffectActive) {
        // A second record of one handle would outlive the removal of the first.
        if (same != buffs.end()) {
            *same = std::move(buff);
        } else {
            buffs.push_back(std::move(buff));
        }
        return 1;
    }
    // A known handle gets its new data and is reported as an update; the conditions and looks are
    // not worked out again.
    if (same != buffs.end()) {
        *same = buff;
        TellHub(&EntityBuffManager::OnUpdateBuff, *this, *buff);
        ReportBuff(BUFF_EVT_LUA_UPDATE, *buff);
        return 1;
    }
    buffs.push_back(buff);
    // Noted before UpdateBuffer, because the same object may come back from it serving another
    // creature.
    const CreaturePtr life = _mWeakPtr;
    UpdateBuffer();
    if (!IsSameLife(life)) {
        return 0;
    }
    if (RowOf(*buff)) {
        TellHub(&EntityBuffManager::OnAddBuff, *this, *buff);
        ReportBuff(BUFF_EVT_LUA_ADD, *buff);
        if (!IsSameLife(life)) {
            return 0;
        }
        ChangeBodyOnUpdateBuffer(*buff);
        // A hidden creature starts no look here; RebuildEffectState can start it later from the
        // list.
        if (IsVisible() && IsSameLife(life)) {
            if (const ConfigData::buffconfig* row = RowOf(*buff)) {
                StartBuffLooks(buff->buff_handle, *row);
            }
        }
    } else {
        LogMissingRow(*buff);
    }
    return 0;
}

void Creature::RemoveBuffer(std::int64_t handle) {
    BuffList& buffs = engine::Require(mEntityAttr).buffs;
    const auto found = std::ranges::find_if(buffs, SameHandle(handle));
    if (mIsStealthEffectActive) {
        if (found != buffs.end()) {
            buffs.erase(found);
        }
        return;
    }
    // An unknown handle still leads to a recomputation, which brings conditions and selectability
    // back in line with the list.
    if (found == buffs.end()) {
        UpdateBuffer();
        return;
    }
    // This share keeps the buff alive past the erase, since the steps that follow still read it.
    const engine::Shared<Buff> buff = *found;
    buffs.erase(found);
    RemoveAndReport(buff);
}

// Expects the buff to be out of the list already; otherwise UpdateBuffer would set its conditions
// again. The looks end first, then conditions and body change, and the scripts hear last, when the
// creature is in its new state.
void Creature::RemoveAndReport(const engine::Shared<Buff>& buff) {
    const CreaturePtr life = _mWeakPtr;
    EndBuff(*buff);
    UpdateBuffer();
    if (!IsSameLife(life)) {
        return;
    }
    ChangeBodyOnRemoveBuffer(*buff);
    if (!IsSameLife(life)) {
        return;
    }
    TellHub(&EntityBuffManager::OnRemoveBuff, *this, *buff);
    if (!IsSameLife(life)) {
        return;
    }
    ReportBuff(BUFF_EVT_LUA_REMOVE, *buff);
}

void Creature::StartBuffLooks(std::int64_t handle, const ConfigData::buffconfig& row) {
    // The looks hang on the body: on the one that is loading, not the one it replaces or none.
    if (IsLoadingBody()) {
        // EndBuff takes the entry out again if the buff ends before the body has come.
        queueLoadModule().AddQueueBuffer(handle, row, true);
        return;
    }
    // Made on first use: the first buff of a creature that has shown no look yet shows its own.
    stateEffect().StartBuff(handle, &row, true, -1, 0, 0);
}

void Creature::EndBuff(const Buff& buff) {
    // Done before the row is checked, so that even a buff without a row leaves the queue and is
    // not shown by the body that arrives.
    if (mQueueLoadModule) {
        mQueueLoadModule->RemoveQueueBuffer(buff.buff_handle);
    }
    if (!RowOf(buff)) {
        LogMissingRow(buff);
        return;
    }
    // The module is tested, not created: without one there is no look to end.
    if (IsVisible() && mStateEffect) {
        mStateEffect->Manager().EndBuff(buff.buff_handle);
    }
}

void Creature::ReportBuff(std::int32_t event, const Buff& buff) {
    if (!GetLuaTable() || !EntityScriptOptions()) {
        return;
    }
    // Scripts hear just of buffs whose ID or effect types this check lets through, which spares a
    // call into Lua for the others.
    if (!EntityScriptOptions()->CheckLuaKit(buff.id, EffectTypesOf(buff))) {
        return;
    }
    // As text the 64-bit handle keeps every digit, whereas a double is exact only up to 2 to the
    // power 53.
    const std::string handle = std::to_string(buff.buff_handle);
    if (event == BUFF_EVT_LUA_REMOVE) {
        OnBuffEvent(event, handle, buff.id);
    } else {
        OnBuffEvent(event, handle, buff.id, static_cast<std::int32_t>(buff.effects.size()), buff.reset_time);
    }
}

// The list is walked from its end, as the server's removal by type expects. Each buff is ended and reported
// as a single removal would be: dropping it from the list alone would leave its conditions' looks, body
// change and icon behind.
void Creature::RemoveOneTypeBuffer(int bufferType) {
    if (!mEntityAttr) {
        return;
    }
    const CreaturePtr life = _mWeakPtr;
    // RemoveBuffer erases from the live list, which would invalidate iterators into it; the copy
    // also keeps each buff alive.
    const BuffList snapshot = mEntityAttr->buffs;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const engine::Shared<Buff>& buff = *it;
        const ConfigData::buffconfig* row = buff ? RowOf(*buff) : nullptr;
        if (!row || row->buffType != bufferType) {
            continue;
        }
        if (!IsSameLife(life) || !mEntityAttr) {
            return;
        }
        // If a script has removed this buff in the meantime, the handle is not found and the call
        // merely recomputes the conditions.
        RemoveBuffer(buff->buff_handle);
    }
}

void Creature::RemoveAllBuffer(bool flag) {
    if (!mEntityAttr || mEntityAttr->buffs.empty()) {
        return;
    }
    // Emptied in one step before anything is called: code reached from the loop no longer sees
    // these buffs, and a buff it adds lands in the live list and survives.
    const BuffList removed = std::exchange(mEntityAttr->buffs, {});
    const CreaturePtr life = _mWeakPtr;
    for (const engine::Shared<Buff>& buff : removed) {
        if (!IsSameLife(life)) {
            return;
        }
        if (buff) {
            EndBuff(*buff);
            ChangeBodyOnRemoveBuffer(*buff);
        }
    }
    if (!IsSameLife(life)) {
        return;
    }
    // One recomputation after the loop serves the whole batch.
    UpdateBuffer();
    if (!IsSameLife(life)) {
        return;
    }
    if (GetLuaTable()) {
        OnBuffEvent(BUFF_EVT_LUA_CLEAR, flag);
    }
}

// Starts from selectable and unconditioned, then lets the listed buffs set everything again. No
// counts are needed this way: if two buffs carry code 78 and one is removed, the other sets eDizzy
// once more.
void Creature::UpdateBuffer() {
    SetIsSelectable(true);
    if (!mEntityAttr) {
        return;
    }
    // Every condition change reaches the script, which may change the list or recycle this creature: walk a
    // copy, and stop when this life is over.
    const BuffList snapshot = mEntityAttr->buffs;
    const CreaturePtr life = _mWeakPtr;
    const auto still_alive = [&] { return IsSameLife(life); };
    // Without an AI machine the conditions are left untouched, and the unselectable effect alone
    // is looked for.
    if (!mHasAIState) {
        for (const engine::Shared<Buff>& buff : snapshot) {
            for (const NetWorkUnit::otherPlayerbufferStruct_Effect& effect : engine::Require(buff).effects) {
                if (effect.type == kUnselectableEffect) {
                    BecomeUnselectableByBuff();
                }
            }
        }
        return;
    }
    // Read before the clearing below, which would make a frozen creature look thawed.
    const bool was_frozen = IsFrozenMotion();
    for (const eAbnormalConditions cond : kBuffConditions) {
        SetAbnormalCondition(cond, false, true);
        if (!still_alive()) {
            return;
        }
    }
    for (const engine::Shared<Buff>& buff : snapshot) {
        for (const NetWorkUnit::otherPlayerbufferStruct_Effect& effect : engine::Require(buff).effects) {
            if (effect.type == kUnselectableEffect) {
                BecomeUnselectableByBuff();
            }
            for (const eAbnormalConditions cond : ConditionsOfEffect(effect.type)) {
                SetAbnormalCondition(cond, true, true);
                if (!still_alive()) {
                    return;
                }
            }
        }
    }
    // Called after the set is complete, so that it acts on the final conditions and not on the
    // cleared ones in between.
    OnAbnormalConditionChanged();
    if (!still_alive()) {
        return;
    }
    const bool frozen = IsFrozenMotion();
    // Acts on a change only: a creature that stays frozen across the recomputation keeps its pose,
    // and one that thaws gets its speed back before it goes to idle.
    if (frozen != was_frozen) {
        PauseAnimator(frozen);
        if (!frozen) {
            RunAnimatorIdle();
        }
    }
}

void Creature::BecomeUnselectableByBuff() {
    SetIsSelectable(false);
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    // An unselectable creature must not remain the player's target; other targets are left alone.
    if (player && player->CurrentTarget() == this) {
        player->SetCurrentTarget(std::int64_t{0}, true);
    }
}

void Creature::RebuildEffectState(bool replace) {
    // The body that is loading shows them all when it comes.
    if (!mEntityAttr || mEntityAttr->buffs.empty() || IsLoadingBody()) {
        return;
    }
    // A copy: starting a look may reach a script that changes the buffs.
    const BuffList buffs = mEntityAttr->buffs;
    const CreaturePtr life = _mWeakPtr;
    // Walked from the last buff to the first, the reverse of the order in which AddBuffer appended
    // them.
    for (auto each = buffs.rbegin(); each != buffs.rend(); ++each) {
        if (!IsSameLife(life)) {
            return;
        }
        // Made on first use: a creature announced with its buffs has shown no look before.
        stateEffect().StartBuff((*each)->buff_handle, RowOf(**each), replace, -1, 0, 0);
    }
}

void Creature::StopAllBufferEffect() {
    if (mStateEffect) {
        mStateEffect->Manager().StopAllEffect();
    }
}

void Creature::RevisitBuffer() {
    RevisitBuffer_Impl(false);
}

// A call from birth rebuilds the looks and leaves conditions and selectability as they are.
void Creature::RevisitBuffer_Impl(bool IsCallFromBorn) {
    RebuildEffectState(false);
    if (!IsCallFromBorn) {
        UpdateBuffer();
    }
}

// Takes the same path as any other buff, with a handle generated on the client. The caller needs
// the returned handle to remove the buff again.
std::int64_t Creature::AddClientBuff(int BuffID) {
    auto buff = engine::MakeShared<Buff>();
    buff->buff_handle = BufferControl::GeneraterClientBufferHandle();
    buff->id = BuffID;
    // Read now, because the move below leaves the pointer empty.
    const std::int64_t handle = buff->buff_handle;
    AddBuffer(std::move(buff));
    return handle;
}

// Gives flat pairs of layer and reset time, one for each match. Two buffs with layers 3 and 1 and
// times 500 and 900 give 3, 500, 1, 900; no match gives an empty list.
std::vector<std::int32_t> Creature::GetAllBuffInfo(int id) {
    std::vector<std::int32_t>& list = s_bufferRetForScript();
    list.clear();
    if (mEntityAttr) {
        for (const engine::Shared<Buff>& buff : mEntityAttr->buffs) {
            if (buff && buff->id == id) {
                list.push_back(buff->layer);
                list.push_back(buff->reset_time);
            }
        }
    }
    return list;
}

// Reports the first match in list order. Without one it answers -1 and sets the layer to 0.
std::int32_t Creature::GetBuffInfo(int id, int& layer) {
    std::vector<std::int32_t>& list = s_bufferRetForScript();
    list.clear();
    layer = 0;
    if (!mEntityAttr) {
        return -1;
    }
    const auto found = std::ranges::find_if(
        mEntityAttr->buffs, [id](const engine::Shared<Buff>& buff) { return buff && buff->id == id; });
    if (found == mEntityAttr->buffs.end()) {
        return -1;
    }
    layer = (*found)->layer;
    return (*found)->reset_time;
}

// Mount, train and stealth.

void Creature::Mount(std::int32_t id) {
    // Recorded even without an actor, so that ShowMount can put the mount on later.
    mMountID = id;
    if (!m_hasActor || !m_actor) {
        return;
    }
    if (IsVisible()) {
        // On a train the mount is just remembered; EnableTrain(false) puts it on through
        // ShowMount.
        if (!GetAbnormalCondition(eOnTrain)) {
            m_actor->Mount(id, false);
        }
    } else if (id != 0) {
        // Put on when the creature shows again.
        m_actor->UnMount(true);
    }
}

void Creature::UnMount(bool /*isRestoreWeanpon*/) {
    mMountID = 0;
    // ShowMount(false) took the mount off the actor when the train was boarded. Clearing the ID
    // suffices, as ShowMount then finds nothing to restore.
    if (GetAbnormalCondition(eOnTrain)) {
        return;
    }
    if (mShadowNode) {
        mShadowNode->withRotation = false;
        mShadowNode->GetTransform().SetLocalScale(engine::Vector3(mShadowScale));
    }
    if (m_hasActor && m_actor) {
        m_actor->UnMount(false);
    }
}

void Creature::ShowMount(bool show) {
    if (!m_hasActor || !m_actor) {
        return;
    }
    // Hiding leaves mMountID alone, which is what lets a later call show the same mount.
    if (!show) {
        m_actor->UnMount(true);
    } else if (mMountID != 0) {
        m_actor->Mount(mMountID, !IsVisible());
    }
}

bool Creature::CanLogicallyMount() const {
    return !IsMounting() && RunningMainCommand() == nullptr;
}

// While eOnTrain is set, Mount and UnMount record the ID without putting a mount on or off. Mount,
// followers and HUD go when the ride starts and return when it ends.
void Creature::EnableTrain(bool train) {
    SetAbnormalCondition(eOnTrain, train, true);
    ShowMount(!train);
    EnableAllFollow(!train);
    SetHUDVisible(!train);
}

void Creature::PauseAnimator(bool value) {
    if (m_hasActor && m_actor) {
        m_actor->SetAnimatorSpeed(value ? 0.0f : 1.0f);
    }
}

void Creature::SetStealth(bool flag, bool /*isSelf*/) {
    SetVisible(!flag, true, true, true);
}

void Creature::OnStealthChange(bool newValue, bool /*oldValue*/) {
    SetAbnormalCondition(eStealth, newValue, true);
}

}  // namespace GameLogic
