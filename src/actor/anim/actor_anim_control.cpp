/*
 * Turns requests for an action, pose and speed into animator parameters, and loads the clip groups
 * that those requests need. An action passes through the substitute table, then through
 * IsAnimationReady, which starts the load of a group that has not arrived. The arriving group is
 * merged into entry 0 of the override list, and the remembered pose and action are sent again.
 * Requests are therefore stored in members before the animator is touched. DidWake has to run
 * first, since it finds the animator that the other methods check for. Footstep events from the
 * clips go to controls found among the ancestors.
 */
#include "actor/anim/actor_anim_control.h"

#include "effects/mapevents/ground_envir_sound_control.h"
#include "effects/mapevents/ground_run_effect_control.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorAnimator {

REGISTER_CLASS(ActorAnimControl, engine::Component);

namespace {

using Base = ActorStateMachineControllerBase;

// One table for every control in the process, built on first use, so that it can be installed at
// any time.
ActorAnimControl::GroupLookup& Groups() {
    static ActorAnimControl::GroupLookup lookup;
    return lookup;
}

}  // namespace

ExtendAnimationLoader::ExtendAnimationLoader() : m_state(std::make_shared<LoadState>()) {}

void ExtendAnimationLoader::Load(Callback callback) {
    // A loader goes from 0 to kLoading to kLoaded and never back. A second call returns here and
    // its callback is dropped; the first one still serves.
    if (m_state->load_state != 0) {
        return;
    }
    // Set before LoadAsset, because the asset may arrive inside that call and set kLoaded, which a
    // later kLoading would overwrite.
    m_state->load_state = kLoading;
    m_state->callback = std::move(callback);
    // The state owns the asset loader, so a strong pointer in its callback could keep both alive
    // for good. With a weak one, an asset that arrives after the owner is gone is ignored.
    const auto arrived = [state = std::weak_ptr<LoadState>(m_state)](
                             const engine::Values& args,
                             const engine::Shared<engine::OverrideController>& controller) {
        if (const std::shared_ptr<LoadState> alive = state.lock()) {
            // kLoaded comes after the callback, so isLoaded() turns true only once the merge has
            // run.
            alive->callback.CallIfSet(args, controller);
            alive->load_state = kLoaded;
        }
    };
    m_state->loader.LoadAsset(assetbundleName, assetName, arrived, {}, true,
                              Loaders::eABLoadPriority::eImportant);
}

void ExtendAnimationLoader::Release() {
    m_state->loader.Clear();
}

// The quoted names are those used in authored data and clip events, and some differ from the
// members, such as "SupportPose" for m_supportPose. Renaming a member is harmless; renaming a
// string cuts the link.
void ActorAnimControl::Describe(engine::Type<ActorAnimControl>& type) {
    type.Field("AnimatorOverrideControllerList", &ActorAnimControl::AnimatorOverrideControllerList)
        .Field("runtimeAnimatorController", &ActorAnimControl::runtimeAnimatorController)
        .Field("m_extendAnimationLoader", &ActorAnimControl::m_extend_animation_loader)
        .Field("SupportPose", &ActorAnimControl::m_supportPose)
        .Field("SupportIdle", &ActorAnimControl::m_supportIdle)
        .Method<int>("Foot_Ground_FrameEventBack", &ActorAnimControl::Foot_Ground_FrameEventBack)
        .Method<int>("Foot_Ground_FrameEventBack_Index_1",
                     &ActorAnimControl::Foot_Ground_FrameEventBack_Index_1)
        .Method<std::string>("Foot_Ground_FrameEventBackEx", &ActorAnimControl::Foot_Ground_FrameEventBackEx)
        .Method("Foot_Ground_SoundEventBack", &ActorAnimControl::Foot_Ground_SoundEventBack);
}

void ActorAnimControl::SetGroupLookup(GroupLookup lookup) {
    Groups() = std::move(lookup);
}

void ActorAnimControl::DidWake() {
    m_animator = GetComponent<engine::Animator>();
    m_hasAnimator = static_cast<bool>(m_animator);
    if (m_animator) {
        m_defaultAnimatorCullingMode = m_animator->GetCullingMode();
    }
    // Without extended groups there is nothing to wait for, and IsAnimationReady answers true from
    // the start.
    m_isAnimationAllReady = m_extend_animation_loader.empty();
    // Only a part with extended groups begins on override entry 0, the one they are merged into.
    // Any other part keeps the controller its animator came with.
    if (m_animator && !m_extend_animation_loader.empty() && !AnimatorOverrideControllerList.empty() &&
        AnimatorOverrideControllerList[0]) {
        m_animator->SetController(AnimatorOverrideControllerList[0]);
    }
}

void ActorAnimControl::WillDestroy() {
    for (ExtendAnimationLoader& loader : m_extend_animation_loader) {
        loader.Release();
    }
}

void ActorAnimControl::SetAnimationState(int iState, bool bLeaveState, float speed, bool forceChange) {
    // Compares the action asked for, not its substitute. A repeat is dropped whole, so a new speed
    // or leave flag for the same action needs forceChange, and so does a substitute added while
    // the action plays.
    if (iState == m_animationID && !forceChange) {
        return;
    }
    m_animationID = iState;
    // After ReplaceAnimationID(1, 7), a request for 1 leaves m_animationID at 1 but stores and
    // sends 7.
    const auto substitute = mPlacingAnimation.find(iState);
    const int sent = substitute != mPlacingAnimation.end() ? substitute->second : iState;
    m_realAnimationID = sent;
    m_leaveState = bLeaveState;
    // If the group is missing, nothing is sent now; OnExtendAnimationsLoad sends m_realAnimationID
    // and m_leaveState later. Both have to be set before this check, since a cached group replays
    // them inside it.
    if (m_animator && IsAnimationReady(sent)) {
        Base::SetState(*m_animator, sent, bLeaveState);
    }
    SetSpeed(speed);
}

void ActorAnimControl::SetAnimationPose(int iPose) {
    // Kept even when the part has no poses, because the pose also helps choose the clip group of
    // later actions.
    m_poseID = iPose;
    // Asks about action 0 merely to fetch the group of the new pose. The true argument keeps an
    // action that is still waiting for its own group marked for replay.
    if (m_supportPose && m_animator && IsAnimationReady(0, true)) {
        Base::SetPose(*m_animator, iPose);
    }
}

void ActorAnimControl::SetIdle(float idle) {
    if (m_supportIdle && m_animator) {
        Base::SetIdleID(*m_animator, idle);
    }
}

void ActorAnimControl::SetTrigger() {
    if (m_animator) {
        Base::SetTrigger(*m_animator);
    }
}

void ActorAnimControl::SetLeave(bool flag) {
    if (m_animator) {
        Base::SetLeave(*m_animator, flag);
    }
}

void ActorAnimControl::SetInteger(int iState) {
    // Sends at once, without asking for a group, and leaves m_realAnimationID and m_leaveState as
    // they were.
    m_animationID = iState;
    const auto substitute = mPlacingAnimation.find(iState);
    if (m_animator) {
        Base::SetInteger(*m_animator, substitute != mPlacingAnimation.end() ? substitute->second : iState);
    }
}

void ActorAnimControl::SetSpeed(float speed) {
    m_curSpeed = speed;
    if (m_animator) {
        m_animator->SetSpeed(speed);
    }
}

void ActorAnimControl::SetAnimatorSpeed(float value) {
    if (m_animator) {
        m_animator->SetSpeed(value);
    }
}

void ActorAnimControl::OnEndOfAnimation(int id) {
    // The finished id becomes the current one before the delegate runs, so a new action requested
    // by the delegate is not overwritten.
    m_animationID = id;
    mOnEndOfAnimationDelegate.CallIfSet(id);
}

void ActorAnimControl::SetAnimatorOverrideController(int index) {
    if (!m_animator) {
        return;
    }
    // The range is tested before the entry is read, and an empty entry counts as missing: the
    // current controller stays and a warning is logged.
    if (index < 0 || index >= static_cast<int>(AnimatorOverrideControllerList.size()) ||
        !AnimatorOverrideControllerList[index]) {
        engine::LogWarning("SwitchOverrideController: index is null {0} {1}", GetNode().Name(), index);
        return;
    }
    m_animator->SetController(AnimatorOverrideControllerList[index]);
}

void ActorAnimControl::SetRuntimeAnimatorController(int index) {
    // The index starts at 0, so entry 0 counts as already playing until another one has been
    // chosen.
    if (!m_animator || index == m_currentRuntimAnimator) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(runtimeAnimatorController.size()) ||
        !runtimeAnimatorController[index]) {
        engine::LogWarning("SwitchRuntimeController: index is null {0} {1}", GetNode().Name(), index);
        return;
    }
    m_currentRuntimAnimator = index;
    m_animator->SetController(runtimeAnimatorController[index]);
    // The new controller has to be told the current action. The change is forced because the id is
    // the same, and it also resets the remembered leave flag to false and the speed to 1.
    SetAnimationState(m_animationID, false, 1, true);
}

void ActorAnimControl::ResetAnimation() {
    // Looks the substitute up again, so this also applies a ReplaceAnimationID or
    // RemoveAnimationID made since the action began.
    SetAnimationState(m_animationID, m_leaveState, m_curSpeed, true);
}

void ActorAnimControl::StopAnimator() {
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

void ActorAnimControl::SetAnimationCullMode(engine::CullingMode mode) {
    if (m_animator) {
        m_animator->SetCullingMode(mode);
    }
}

void ActorAnimControl::RestoreAnimationCullMode() {
    if (m_animator) {
        m_animator->SetCullingMode(m_defaultAnimatorCullingMode);
    }
}

bool ActorAnimControl::IsAnimationReady(int iState, bool keep_waiting) {
    if (m_isAnimationAllReady) {
        return true;
    }
    // Assumed true until the loop meets a group that is not loaded. Once all are loaded, the
    // answer stays true and later calls skip the loop.
    m_isAnimationAllReady = true;
    const int group = Groups() ? Groups()(m_poseID, iState) : -1;
    for (ExtendAnimationLoader& loader : m_extend_animation_loader) {
        if (loader.isLoaded()) {
            continue;
        }
        m_isAnimationAllReady = false;
        // Only the wanted group holds the request back. If group 2 is wanted and loaded while
        // group 1 is not, the loop ends and the answer is true.
        if (loader.groupID == group) {
            // Set before the load starts: a cached group arrives inside the call and replays at once.
            m_resetAnimationAfterLoad = true;
            loader.Load(MergeCallback());
            // Also false when the group arrived inside Load, as the replay has then already sent
            // the action.
            return false;
        }
    }
    // An action that can play now replaces one that was waiting, so the older group must not
    // trigger a replay when it arrives.
    if (!keep_waiting) {
        m_resetAnimationAfterLoad = false;
    }
    return true;
}

ExtendAnimationLoader::Callback ActorAnimControl::MergeCallback() {
    return {this, &ActorAnimControl::OnExtendAnimationsLoad};
}

// Does not ask for a replay, so a group loaded ahead of need is merged without sending the action
// again, unless a request is waiting. Groups already loading are left alone by Load.
void ActorAnimControl::PreloadExtendAnimations() {
    for (ExtendAnimationLoader& loader : m_extend_animation_loader) {
        if (!loader.isLoaded()) {
            loader.Load(MergeCallback());
        }
    }
}

void ActorAnimControl::OnExtendAnimationsLoad(const engine::Values& /*args*/,
                                              const engine::Shared<engine::OverrideController>& controller) {
    if (AnimatorOverrideControllerList.empty() || !AnimatorOverrideControllerList[0] || !controller) {
        return;
    }
    if (!m_hasBaseAnimatorCtrlOverrided) {
        m_hasBaseAnimatorCtrlOverrided = true;
        // A copy of its own, so that the shared asset stays as it is.
        const engine::Shared<engine::OverrideController> shared = AnimatorOverrideControllerList[0];
        AnimatorOverrideControllerList[0] = engine::MakeShared<engine::OverrideController>(*shared);
        // The original goes to the end so that the other indices hold: a list of A, B becomes the
        // copy of A, then B, then A. This happens once, and later groups are merged into the same
        // copy.
        AnimatorOverrideControllerList.push_back(shared);
    }
    const engine::Shared<engine::OverrideController>& target = AnimatorOverrideControllerList[0];
    for (const engine::ClipPair& pair : controller->Pairs()) {
        // A pair that maps a clip to itself replaces nothing; copying it would undo what an
        // earlier group put there.
        if (pair.replacement != pair.original) {
            target->Replace(pair.original, pair.replacement);
        }
    }
    if (!m_animator) {
        return;
    }
    m_animator->SetController(target);
    // The flag is not cleared here, so a further group that arrives replays again, until an action
    // that is ready at once clears it.
    if (m_resetAnimationAfterLoad) {
        if (m_supportPose) {
            Base::SetPose(*m_animator, m_poseID);
        }
        Base::SetState(*m_animator, m_realAnimationID, m_leaveState);
    }
}

GameEffects::MapEvent_Ground_RunEffectControl* ActorAnimControl::RunEffectCtrl() {
    // Most bodies have no control above them, and while none exists anywhere the search can find none.
    if (!runEffectCtrl && GameEffects::MapEvent_Ground_RunEffectControl::Count() > 0) {
        runEffectCtrl = GetNode().GetComponentInParents<GameEffects::MapEvent_Ground_RunEffectControl>();
    }
    return runEffectCtrl.Get();
}

GameEffects::MapEvent_Ground_EnvirSoundControler* ActorAnimControl::EnvirSoundCtrl() {
    if (!envirSoundCtrl && GameEffects::MapEvent_Ground_EnvirSoundControler::Count() > 0) {
        envirSoundCtrl = GetNode().GetComponentInParents<GameEffects::MapEvent_Ground_EnvirSoundControler>();
    }
    return envirSoundCtrl.Get();
}

void ActorAnimControl::Foot_Ground_FrameEventBack(int footType) {
    if (const auto dust = RunEffectCtrl()) {
        dust->ShowFootEffect(footType, 0);
    }
}

void ActorAnimControl::Foot_Ground_FrameEventBack_Index_1(int footType) {
    if (const auto dust = RunEffectCtrl()) {
        dust->ShowFootEffect(footType, 1);
    }
}

void ActorAnimControl::Foot_Ground_FrameEventBackEx(std::string s) {
    // The text is x, z and an optional scale. "0.5,2,2" calls ShowFootEffect(4, 1, 0): z times
    // scale comes first, then x times scale. Fewer than two fields are ignored without a warning.
    const std::vector<std::string> fields = engine::Split(s, ",");
    if (fields.size() < 2) {
        return;
    }
    const std::optional<float> x = engine::TryParse<float>(fields[0]);
    const std::optional<float> z = engine::TryParse<float>(fields[1]);
    // A missing scale counts as 1, while one that cannot be read stops the effect and is logged.
    const std::optional<float> scale = fields.size() > 2 ? engine::TryParse<float>(fields[2]) : 1.0f;
    if (!x || !z || !scale) {
        engine::LogWarning("Foot_Ground_FrameEventBackEx: not x, z and a scale: {0}", s);
        return;
    }
    if (const auto dust = RunEffectCtrl()) {
        dust->ShowFootEffect(*z * *scale, *x * *scale, 0);
    }
}

void ActorAnimControl::Foot_Ground_SoundEventBack() {
    if (const auto sound = EnvirSoundCtrl()) {
        sound->PlayGroundSound();
    }
}

}  // namespace ActorAnimator

namespace engine {

void FieldCodec<ActorAnimator::ExtendAnimationLoader>::Read(ActorAnimator::ExtendAnimationLoader& field,
                                                            const Authored& value) {
    field.assetbundleName = ReadAs<std::string>(value["assetbundleName"]);
    // The asset name may be left out of the data and is then empty.
    field.assetName = value.Find("assetName") ? ReadAs<std::string>(value["assetName"]) : std::string();
    field.groupID = ReadAs<int>(value["groupID"]);
}

void FieldCodec<ActorAnimator::ExtendAnimationLoader>::Copy(ActorAnimator::ExtendAnimationLoader& to,
                                                            const ActorAnimator::ExtendAnimationLoader& from,
                                                            const CloneMap& /*map*/) {
    // Only the authored fields are copied. The clone keeps its own load state; sharing it would
    // make the clone's Load return at once, and the group would never be merged into the clone's
    // controller.
    to.assetbundleName = from.assetbundleName;
    to.assetName = from.assetName;
    to.groupID = from.groupID;
}

}  // namespace engine
