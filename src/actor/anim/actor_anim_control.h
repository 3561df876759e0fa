#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actor/anim/actor_state_machine_controller.h"
#include "engine/base/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/types/field_codec.h"
#include "engine/scene/types/type.h"
#include "resources/holders/asset_ref_loader.h"

namespace GameEffects {
class MapEvent_Ground_EnvirSoundControler;
class MapEvent_Ground_RunEffectControl;
}  // namespace GameEffects

namespace ActorAnimator {

/// A group of clips in a bundle of its own, merged into the part's controller on first use.
class ExtendAnimationLoader {
public:
    using Callback =
        engine::Delegate<void(const engine::Values& args, const engine::Shared<engine::OverrideController>&)>;

    std::string assetbundleName;
    std::string assetName;
    int groupID = -1;

    ExtendAnimationLoader();
    bool isLoaded() const { return m_state->load_state == kLoaded; }
    /// Only the first call loads. The callback may come inside the call.
    void Load(Callback callback);
    void Release();

private:
    static constexpr std::uint8_t kLoading = 1;
    static constexpr std::uint8_t kLoaded = 2;

    /// Shared with the load under way, since the loaders live in a list that may move.
    struct LoadState {
        std::uint8_t load_state = 0;
        Loaders::AssetRefLoaderGeneric<engine::OverrideController> loader;
        Callback callback;
    };

    std::shared_ptr<LoadState> m_state;
};

/// Wraps a model part's animator, and turns the game's integer requests into the parameters that all its
/// controllers share. "Idle" is action 0 or -1.
class ActorAnimControl : public engine::Component, public IAnimationStateEvents {
public:
    using OnEndOfAnimationDelegate = engine::Delegate<void(int id)>;
    /// The extended group of a pose and an action, or -1.
    using GroupLookup = engine::Delegate<int(int poseID, int actionID)>;

    static void Describe(engine::Type<ActorAnimControl>& type);

    /// The entity templates install their animation group table here when they wake.
    static void SetGroupLookup(GroupLookup lookup);

    int AnimationID() const { return m_animationID; }
    void SetAnimationID(int id) { m_animationID = id; }
    bool LeaveState() const { return m_leaveState; }
    float CurrentSpeed() const { return m_curSpeed; }
    int RealAnimationID() const { return m_realAnimationID; }
    const engine::Handle<engine::Animator>& ThisAnimator() const { return m_animator; }

    void SetAnimationState(int iState, bool bLeaveState, float speed, bool forceChange);
    void SetAnimationPose(int iPose);
    void SetIdle(float idle);
    void SetTrigger();
    void SetLeave(bool flag);
    void SetInteger(int iState);
    void SetSpeed(float speed);
    /// Leaves the remembered speed alone.
    void SetAnimatorSpeed(float value);
    bool AnimationLeaves() const { return true; }
    void OnEndOfAnimation(int id) override;
    /// Plays entry `index` of the override list, keeping the state when it has the same base.
    void SetAnimatorOverrideController(int index);
    void SetRuntimeAnimatorController(int index);
    void ResetAnimation();
    void StopAnimator();
    void ReplaceAnimationID(int keyID, int valueID) { mPlacingAnimation[keyID] = valueID; }
    void RemoveAnimationID(int keyID) { mPlacingAnimation.erase(keyID); }
    void SetAnimationCullMode(engine::CullingMode mode);
    void RestoreAnimationCullMode();
    void PreloadExtendAnimations();
    void SetEndOfAnimationDelegate(OnEndOfAnimationDelegate callback) {
        mOnEndOfAnimationDelegate = std::move(callback);
    }
    bool SupportIdle() const { return m_supportIdle; }

    // Called by name from the clips' events.
    void Foot_Ground_FrameEventBack(int footType);
    void Foot_Ground_FrameEventBack_Index_1(int footType);
    void Foot_Ground_FrameEventBackEx(std::string s);
    void Foot_Ground_SoundEventBack();

    /// The controllers that extended groups are merged into: entry 0 is played once a group has arrived.
    std::vector<engine::Shared<engine::OverrideController>> AnimatorOverrideControllerList;
    /// Switchable; entry 0 is the base of the extended groups.
    std::vector<engine::Shared<engine::AnimatorController>> runtimeAnimatorController;
    std::vector<ExtendAnimationLoader> m_extend_animation_loader;

private:
    void DidWake() override;
    void WillDestroy() override;
    /// A request that waits for its group starts the group's load. `keep_waiting` leaves a waiting action as
    /// it is, for checks that are not about an action.
    bool IsAnimationReady(int iState, bool keep_waiting = false);
    void OnExtendAnimationsLoad(const engine::Values& args,
                                const engine::Shared<engine::OverrideController>& controller);
    ExtendAnimationLoader::Callback MergeCallback();
    /// The nearest in the ancestors, kept once found. A creature without one yet is asked again at its next
    /// step, since the scripts may add the control after the figure has begun to walk.
    GameEffects::MapEvent_Ground_RunEffectControl* RunEffectCtrl();
    GameEffects::MapEvent_Ground_EnvirSoundControler* EnvirSoundCtrl();

    engine::Handle<engine::Animator> m_animator;
    int m_animationID = 0;
    int m_realAnimationID = 0;
    bool m_leaveState = false;
    int m_currentRuntimAnimator = 0;
    engine::CullingMode m_defaultAnimatorCullingMode = engine::CullingMode::AlwaysAnimate;
    bool m_hasAnimator = false;
    OnEndOfAnimationDelegate mOnEndOfAnimationDelegate;
    float m_curSpeed = 1;
    bool m_supportPose = true;
    bool m_supportIdle = false;
    std::map<int, int> mPlacingAnimation;
    int m_poseID = 0;
    bool m_resetAnimationAfterLoad = false;
    bool m_isAnimationAllReady = false;
    bool m_hasBaseAnimatorCtrlOverrided = false;
    engine::Handle<GameEffects::MapEvent_Ground_RunEffectControl> runEffectCtrl;
    engine::Handle<GameEffects::MapEvent_Ground_EnvirSoundControler> envirSoundCtrl;
};

}  // namespace ActorAnimator

namespace engine {

template <>
struct FieldCodec<ActorAnimator::ExtendAnimationLoader> {
    static void Read(ActorAnimator::ExtendAnimationLoader& field, const Authored& value);
    static void Copy(ActorAnimator::ExtendAnimationLoader& to,
                     const ActorAnimator::ExtendAnimationLoader& from, const CloneMap& map);
};

}  // namespace engine
