#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "ui/script/tweenkit_descriptions.h"

namespace CSGUI {

/// Shortcuts to the tween library's controls, which select tweens by their id, and three ready-made UI
/// tweens. An instance is the handle of the tween that made it; it owns nothing.
class TweenkitHelper : public engine::Object {
public:
    using Callback = engine::Action;

    static void Clear(bool destroy = false);
    static void ClearCachedTweens() {}
    static void Complete(const std::string& target_or_id, bool with_callbacks);
    static void CompleteAll(bool with_callbacks);
    static int Flip(const std::string& target_or_id);
    static int SmoothRewind(const std::string& target_or_id);
    static int Pause(const std::string& target_or_id);
    static int Play(const std::string& target_or_id);
    static int PlayBackwards(const std::string& target_or_id);
    static int PlayForward(const std::string& target_or_id);
    static int FlipAll();
    static int SmoothRewindAll();
    static int PauseAll();
    static int PlayAll();
    static int PlayBackwardsAll();
    static int PlayForwardAll();
    static int Goto(const std::string& target_or_id, float to, bool and_play);
    static int GotoAll(float to, bool and_play);
    /// Paused tweens count, and so do those that ended but are kept.
    static bool IsTweening(const std::string& target_or_id);
    static int Kill(const std::string& target_or_id, bool complete);
    static int KillAll(bool complete);
    static int PlayTarget(engine::Handle<engine::Object> target, const std::string& id);
    static int Restart(const std::string& target_or_id, bool include_delay);
    static int RestartTarget(engine::Handle<engine::Object> target, const std::string& id,
                             bool include_delay);
    static int RestartAll(bool include_delay);
    static int Rewind(const std::string& target_or_id, bool include_delay);
    static int RewindAll(bool include_delay);
    /// Replaces the completion of every tween with this id. False when there is none.
    static bool SetOnComplete(const std::string& id, Callback callback);

    // Each gives none for no node. The node gains a rectangle when it has none.
    /// Grows from (0.01, 0.01, 0.01).
    static engine::Shared<TweenkitHelper> DoScale(engine::Handle<engine::Node> go, engine::Vector3 scale,
                                                  float dur, Callback on_start, Callback on_complete);
    static engine::Shared<TweenkitHelper> DoScaleback(engine::Handle<engine::Node> go, engine::Vector3 scale,
                                                      float dur, Callback on_start, Callback on_complete);
    /// Places the node at (form.x, form.y) and moves it to `to`.
    static engine::Shared<TweenkitHelper> DOMove(engine::Handle<engine::Node> go, engine::Vector3 form,
                                                 engine::Vector3 to, float dur, Callback on_start,
                                                 Callback on_complete);

    /// The node's T, added when it has none.
    template <class T>
    static engine::Handle<T> AddComponent(engine::Handle<engine::Node> go) {
        return go ? go->GetOrAddComponent<T>() : nullptr;
    }

    void SetEase(engine::Ease ease) { Tween.SetEase(ease); }
    void SetLoops(int number, engine::LoopKind loop) { Tween.SetLoops(number, loop); }

    engine::Tween Tween;
};

/// Plays authored tweens of its node, from its own description lists or from a shared named set.
class TweenkitBuilder : public engine::Component {
public:
    enum eTweenkitPlayMode : int { eOnce = 0, eRestart = 1 };

    static void Describe(engine::Type<TweenkitBuilder>& type);

    void Run();
    void Restart();
    void DOAnimation();
    void DORewind();

    std::shared_ptr<std::vector<Common::TweenkitRotation>> mTweenkitRotation;
    std::shared_ptr<std::vector<Common::TweenkitScale>> mTweenkitScale;
    std::shared_ptr<std::vector<Common::TweenkitMove>> mTweenkitMove;
    bool AutoPlay = true;
    bool IsStarted = false;
    eTweenkitPlayMode PlayMode = eOnce;
    std::vector<engine::Tween> PlayingTweener;
    std::optional<std::string> sharedTweenID;

protected:
    void DidWake() override;
    void DidEnable() override { AutoStart(); }
    void DidStart() override { AutoStart(); }
    void DidDisable() override;
    void WillDestroy() override;

private:
    void AutoStart();
    void Keep(engine::Tween tween, float delay, engine::Ease ease, bool speed_based);
};

}  // namespace CSGUI
