/*
 * Turns buff rows and one-shot requests such as flashes and fades into state objects, and hands
 * each to the slot whose id it names. StartBuff goes through StartLook, which decides by `replace`
 * and by whether the slot runs, and then through EnableState; the buff's handle travels with the
 * state, and EndBuff finds the looks again by it. The slots share one word of step bits, from
 * which OnUpdate picks those to step. OnAwake has to come first: until it has stored the creature,
 * HasActor is false and StartBuff, EndBuff and the one-shot looks do nothing.
 */
#include "effects/states/state_effect_manager.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "effects/materials/material_modifier.h"
#include "effects/states/state_effect_animation.h"
#include "effects/states/state_effect_body.h"
#include "effects/states/state_effect_flash.h"
#include "effects/states/state_effect_host.h"
#include "effects/states/state_effect_looks.h"
#include "effects/states/state_effect_play_effect.h"
#include "effects/states/state_effect_shader.h"

namespace GameEffects {
namespace {

// A transform list holds a body id, a start animation, a behavior and a time in milliseconds; a
// list of another length starts no transform.
constexpr std::size_t kTransformEntries = 4;
constexpr float kMilliseconds = 0.001f;
constexpr float kPercent = 0.01f;
constexpr std::int32_t kMonster = 1;

/// `Count` slots with the ids from `first` on.
template <std::size_t Count>
std::array<StateEffectSlot, Count> SlotsFrom(int first) {
    // The index pack builds each slot in place with its own id, so the slot type needs no default
    // constructor: `first` 1000 and a `Count` of 3 give 1000, 1001 and 1002.
    return [first]<std::size_t... Index>(std::index_sequence<Index...>) {
        return std::array<StateEffectSlot, Count>{StateEffectSlot(first + static_cast<int>(Index))...};
    }(std::make_index_sequence<Count>());
}

const std::string& HangPoint(std::string ConfigData::commonconfig::* tag) {
    // Static, because the function returns a reference and needs a string that outlives the call
    // when there is no common config.
    static const std::string none;
    const ConfigData::commonconfig* common = ConfigData::CommonConfigModel::GetConfig();
    return common ? common->*tag : none;
}

}  // namespace

// The two flash states are made once here and enabled again for each flash; the other looks get a
// new state object each time.
StateEffectManager::StateEffectManager()
    : mFlashColor(std::make_shared<StateEffectFlashColor>()),
      mFlashRim(std::make_shared<StateEffectFlashRim>()),
      mStateEffSlots(SlotsFrom<kSlotCount>(SlotId(StateEffectSlotType::eBegin))) {
    for (std::size_t index = 0; index < mStateEffSlots.size(); ++index) {
        // The slots keep addresses inside this object, which is one reason it must not be copied.
        mStateEffSlots[index].ReportStepsTo(mStepped, static_cast<unsigned>(index), &mOnStepsNeeded);
    }
}

StateEffectManager::~StateEffectManager() = default;

void StateEffectManager::OnAwake(IStateEffectHost& creature, bool /*isEnableHitFlashEffect*/) {
    mCreature = &creature;
}

void StateEffectManager::OnUpdate() {
    // The slots that need a step, in id order. The bits are read again after every step, so that a look
    // which an update starts in a later slot steps in this frame and one it ends there does not, as in a
    // walk over every slot.
    for (unsigned index = 0;;) {
        // The shift drops the slots already passed. With bits 1 and 4 set and `index` 2, only bit
        // 4 is left, so slot 4 steps next and `index` becomes 5. With slots 1000 to 1016 `index`
        // ends at 17 at most, well below the 32 at which the shift would be undefined.
        const std::uint32_t ahead = *mStepped & (~std::uint32_t{0} << index);
        if (ahead == 0) {
            return;
        }
        index = static_cast<unsigned>(std::countr_zero(ahead));
        mStateEffSlots[index].OnUpdate();
        ++index;
    }
}

void StateEffectManager::KeepStepsIn(std::uint32_t& steps, engine::Action on_needed) {
    // The bits collected so far are copied before the pointer moves, so a look that is already
    // running goes on being stepped.
    steps = *mStepped;
    mStepped = &steps;
    mOnStepsNeeded = std::move(on_needed);
    for (std::size_t index = 0; index < mStateEffSlots.size(); ++index) {
        // Each slot was given the address of the old word, so all of them have to be pointed at
        // the new one; otherwise they would go on setting bits that OnUpdate no longer reads.
        mStateEffSlots[index].ReportStepsTo(mStepped, static_cast<unsigned>(index), &mOnStepsNeeded);
    }
    // Bits copied from the old word were set before the owner listened, so it is told of them now.
    if (steps != 0) {
        mOnStepsNeeded.CallIfSet();
    }
}

void StateEffectManager::OnRecycle() {
    for (StateEffectSlot& slot : mStateEffSlots) {
        if (slot.State()) {
            slot.OnRemove();
        } else {
            // The next life starts with no slot masked, also where no look ever came.
            slot.Reset();
        }
    }
}

StateEffectSlot* StateEffectManager::Slot(int id) {
    // Ids are turned into array positions by their distance from eBegin: 1003 is position 3, while
    // 999 gives -1 and so null.
    const int index = id - SlotId(StateEffectSlotType::eBegin);
    return index >= 0 && index < kSlotCount ? &mStateEffSlots[static_cast<std::size_t>(index)] : nullptr;
}

const StateEffectSlot* StateEffectManager::Slot(int id) const {
    // The lookup changes nothing, and the result is const again for the caller, so the cast only
    // saves a second copy of the range check.
    return const_cast<StateEffectManager*>(this)->Slot(id);
}

bool StateEffectManager::HasActor() const {
    return mCreature && mCreature->StateActor() != nullptr;
}

bool StateEffectManager::AllowsAlpha() const {
    return HasActor() && mCreature->SupportAlphaModifier();
}

// Buffs.

void StateEffectManager::StartLook(std::shared_ptr<StateEffectBase> state, std::int64_t handle,
                                   bool replace) {
    // A refused state is simply dropped. Its handle never reaches the slot, so the later EndBuff
    // of that buff leaves the look running there alone.
    if (replace || !IsEffestSlotRunning(state->slotID())) {
        // The handle has to be in place before the state starts, since a look may read it in
        // OnStart, as the mask does.
        state->SetHandle(handle);
        EnableState(std::move(state));
    }
}

void StateEffectManager::StartEffectLook(int slot, int effectID, const std::string& hpname,
                                         std::int64_t handle, bool replace) {
    auto state = std::make_shared<StateEffectPlayEffect>();
    // One class serves several slots, so the id must be set before StartLook asks the state for
    // it.
    state->SetSlotID(slot);
    state->mEffectID = effectID;
    state->mHPName = hpname;
    StartLook(std::move(state), handle, replace);
}

// The columns are handled one by one, so a buff may fill several slots, all under the same handle.
// Without `replace` it may get only some of its looks, where other slots are already running.
void StateEffectManager::StartBuff(std::int64_t handle, const ConfigData::buffconfig* config, bool replace,
                                   int /*slotid*/, int buff_layer, int /*max_buff_layer*/) {
    if (!HasActor() || !config || !mCreature->IsStateVisible() || !config->hasStateEffect) {
        return;
    }
    if (config->scale > 0) {
        auto state = std::make_shared<StateEffectScale>();
        // The row holds a percentage: 150 becomes a scale of 1.5.
        state->scale = static_cast<float>(config->scale) * kPercent;
        StartLook(std::move(state), handle, replace);
    }
    if (config->transform.size() == kTransformEntries) {
        auto state = std::make_shared<StateEffectTransform>();
        state->mTransformBodyID = config->transform[0];
        state->mStartAnimationID = config->transform[1];
        state->mAddBehaviorID = config->transform[2];
        // Milliseconds in the row, seconds in the state: 2500 becomes 2.5.
        state->mStartBehaviorTime = static_cast<float>(config->transform[3]) * kMilliseconds;
        StartLook(std::move(state), handle, replace);
    }
    if (config->headeff > 0) {
        StartEffectLook(SlotId(StateEffectSlotType::eHeadEffect), config->headeff,
                        HangPoint(&ConfigData::commonconfig::HP_TAG_OVERHEAD), handle, replace);
    }
    if (config->footeff > 0) {
        StartEffectLook(SlotId(StateEffectSlotType::eFootEffect), config->footeff,
                        HangPoint(&ConfigData::commonconfig::HP_TAG_FOOT), handle, replace);
    }
    if (config->groundeff > 0) {
        // The empty hang point puts the effect on the creature's own transform instead of a tagged
        // point of the model.
        StartEffectLook(SlotId(StateEffectSlotType::eGroundEffect), config->groundeff, {}, handle, replace);
    }
    if (config->anyeff_id > 0) {
        auto state = std::make_shared<StateEffectPlayEffect>();
        state->SetSlotID(SlotId(StateEffectSlotType::eAnyEffect));
        state->mEffectID = config->anyeff_id;
        state->mHPName = config->anyeff_HP;
        if (!config->effect_ballistics.empty()) {
            state->mBallistics = config->effect_ballistics;
            // The layer is passed on only together with a path; without one the index stays 0,
            // also for the mark made from `set_effect_guid`.
            state->mLayerIndex = buff_layer;
        }
        state->mEffect_guid = config->set_effect_guid;
        StartLook(std::move(state), handle, replace);
    }
    if (config->haloeff > 0) {
        StartEffectLook(SlotId(StateEffectSlotType::eHaloEffect), config->haloeff, {}, handle, replace);
    }
    if (config->runeeff > 0) {
        StartEffectLook(SlotId(StateEffectSlotType::eRuneEffect), config->runeeff,
                        HangPoint(&ConfigData::commonconfig::HP_TAG_RUNE), handle, replace);
    }
    if (config->behavior > 0) {
        auto state = std::make_shared<StateEffectBehavior>();
        state->mBehaviorID = config->behavior;
        StartLook(std::move(state), handle, replace);
    }
    if (!config->shader.empty()) {
        const ConfigData::shaderconfig* row = ConfigData::CommonConfigModel::GetShader(config->shader);
        if (!row) {
            return;
        }
        auto state = std::make_shared<StateEffectShader>();
        state->mShaderConfig = row;
        // The look takes the run-time shader itself as it starts, and gives the earlier one back when it
        // stops, so that a body change after the buff does not bring the buff's shader back.
        state->SetHoldsRuntimeShader(true);
        StartLook(std::move(state), handle, replace);
    }
    if (!config->replaceanim.empty()) {
        auto state = std::make_shared<StateEffectReplaceAnimation>();
        state->args0 = config->replaceanim;
        StartLook(std::move(state), handle, replace);
    }
    if (!config->runanim.empty()) {
        auto state = std::make_shared<StateEffectRunAnimation>();
        state->args0 = config->runanim;
        StartLook(std::move(state), handle, replace);
    }
    if (!config->changeMat.empty()) {
        auto state = std::make_shared<StateEffectSwitchMaterial>();
        state->args0 = config->changeMat;
        StartLook(std::move(state), handle, replace);
    }
    if (config->overheadIcon > 0) {
        auto state = std::make_shared<StateOverHeadIcon>();
        // Zero in the row means no icon, so icons count from 1 there and from 0 in the look: 1
        // becomes index 0.
        state->overHeadIconIndex = config->overheadIcon - 1;
        StartLook(std::move(state), handle, replace);
    }
    // The mask comes after the buff's other looks. By then they have been handed to their slots
    // with this handle, which is what SetMaskState compares when the buff excepts itself.
    if (!config->maskSlots.empty()) {
        auto state = std::make_shared<StateEffectMaskEffect>();
        state->MaskSlots = config->maskSlots;
        state->ExceptSelf = config->maskExceptSelf;
        StartLook(std::move(state), handle, replace);
    }
}

void StateEffectManager::EndBuff(std::int64_t handle) {
    if (!HasActor()) {
        return;
    }
    // The ids are gathered first and disabled afterwards, because a state that stops may call back
    // into this manager, as the mask does, and the handles should be compared before any of that
    // happens.
    std::vector<int> ending;
    for (const StateEffectSlot& slot : mStateEffSlots) {
        if (slot.Handle() == handle) {
            ending.push_back(slot.SlotID());
        }
    }
    for (const int id : ending) {
        DisableState(id, false);
    }
}

void StateEffectManager::StopAllEffect() {
    for (StateEffectSlot& slot : mStateEffSlots) {
        slot.DisableState();
    }
}

void StateEffectManager::RestartEffect(int slotID, bool restartIfNotApplied) {
    if (StateEffectSlot* slot = Slot(slotID)) {
        slot->RestartState(restartIfNotApplied);
    }
}

void StateEffectManager::EnableState(std::shared_ptr<StateEffectBase> state) {
    if (!state) {
        return;
    }
    // The slot id is read before the state is moved into the slot; after the move the pointer here
    // is empty.
    if (StateEffectSlot* slot = Slot(state->slotID())) {
        slot->EnableState(mCreature, std::move(state));
    }
}

void StateEffectManager::DisableState(int slotId, bool /*replace*/) {
    if (StateEffectSlot* slot = Slot(slotId)) {
        slot->DisableState();
    }
}

bool StateEffectManager::IsEffestSlotRunning(int id) const {
    const StateEffectSlot* slot = Slot(id);
    // An unknown id counts as not running, so StartLook passes such a state on and EnableState
    // drops it.
    return slot && slot->IsRunning();
}

// One-shot looks.

void StateEffectManager::EnableHitFlashEffect() {
    if (!HasActor()) {
        return;
    }
    if (mCreature->StateEntityType() == kMonster) {
        EnableRimFlash();
    } else {
        EnableFlashEffect();
    }
}

void StateEffectManager::EnableFlashEffect() {
    // Both flashes test the same slot, so a running rim flash also keeps a colour flash out, and
    // the reverse. The test also keeps the shared state object from being enabled again while it
    // still runs.
    if (HasActor() && !IsEffestSlotRunning(SlotId(StateEffectSlotType::eFlashModifier))) {
        EnableState(mFlashColor);
    }
}

void StateEffectManager::EnableRimFlash() {
    if (HasActor() && !IsEffestSlotRunning(SlotId(StateEffectSlotType::eFlashModifier))) {
        EnableState(mFlashRim);
    }
}

void StateEffectManager::EnableFadeIn(float duration, bool replace) {
    // `replace` lifts only the test for a running slot; a creature that does not allow alpha
    // changes gets no fade either way.
    if (AllowsAlpha() && (replace || !IsEffestSlotRunning(SlotId(StateEffectSlotType::eShader)))) {
        auto modifier = std::make_shared<FadeInMaterialModifier>();
        modifier->SetParams(duration);
        EnableState(std::move(modifier));
    }
}

void StateEffectManager::EnableFadeOut(float duration, bool replace) {
    if (AllowsAlpha() && (replace || !IsEffestSlotRunning(SlotId(StateEffectSlotType::eShader)))) {
        auto modifier = std::make_shared<FadeOutMaterialModifier>();
        modifier->SetParams(duration);
        EnableState(std::move(modifier));
    }
}

void StateEffectManager::EnableDissolve(float duration) {
    if (AllowsAlpha() && !IsEffestSlotRunning(SlotId(StateEffectSlotType::eShader))) {
        auto modifier = std::make_shared<DissolveMaterialModifier>();
        modifier->SetParams(duration);
        EnableState(std::move(modifier));
    }
}

void StateEffectManager::EnableReappear(float duration, engine::Color edgeColor, float edgeWidth) {
    if (AllowsAlpha() && !IsEffestSlotRunning(SlotId(StateEffectSlotType::eShader))) {
        auto modifier = std::make_shared<ReappearShaderlModifier>();
        modifier->SetParams(duration);
        // The edge is set before EnableState, because the move there leaves `modifier` empty.
        modifier->EdgeColor = edgeColor;
        modifier->EdgeWidth = edgeWidth;
        EnableState(std::move(modifier));
    }
}

void StateEffectManager::EnableDissolve_Real(float duration, engine::Color edgeColor, float edgeWidth) {
    if (AllowsAlpha() && !IsEffestSlotRunning(SlotId(StateEffectSlotType::eShader))) {
        auto modifier = std::make_shared<DissolveShaderlModifier>();
        modifier->SetParams(duration);
        modifier->EdgeColor = edgeColor;
        modifier->EdgeWidth = edgeWidth;
        EnableState(std::move(modifier));
    }
}

void StateEffectManager::EnableEffect(int slotID, int ID, const std::string& hpname) {
    if (HasActor()) {
        // Handle 0 belongs to no buff with a positive handle, so EndBuff for such a buff does not
        // end this effect, and a mask cannot except it.
        StartEffectLook(slotID, ID, hpname, 0, true);
    }
}

// Masking.

void StateEffectManager::SetMaskState(const std::vector<int>& maskSlots, std::int64_t exceptHandle) {
    // Each call sets the mask of every slot anew, so a second list takes the place of the first
    // instead of adding to it. With slots 1002 and 1005 listed and `exceptHandle` 7, and the state
    // in 1005 carrying 7, 1002 is masked and 1005 is not.
    for (StateEffectSlot& slot : mStateEffSlots) {
        const bool listed = std::ranges::find(maskSlots, slot.SlotID()) != maskSlots.end();
        const bool excepted = exceptHandle > 0 && exceptHandle == slot.Handle();
        slot.SetIsMask(listed && !excepted);
    }
}

void StateEffectManager::ClearMaskState() {
    for (StateEffectSlot& slot : mStateEffSlots) {
        slot.SetIsMask(false);
    }
}

}  // namespace GameEffects
