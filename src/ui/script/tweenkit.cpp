/*
 * Starts, steers and replays tweens for the scripts in two ways. The helper's static functions
 * control tweens by id, by target or all at once, and create single scale and move tweens that
 * start immediately. The builder is a component that turns its lists of rotations, scales and
 * moves into tweens when it wakes, tags them with its node as target and keeps them for replay.
 * Run and Restart then find them through that tag, while rewinding walks the kept list. Waking
 * must come first, since there is nothing to play before it.
 */
#include "ui/script/tweenkit.h"

#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/types/type.h"
#include "ui/slots/slot_prefab_collection.h"

namespace CSGUI {

REGISTER_CLASS(TweenkitBuilder, engine::Component);

namespace {

// The filter matches on the id alone and names no target, even where the caller's parameter is
// called target_or_id.
engine::TweenFilter ById(const std::string& id) {
    return {.id = id};
}

// Growing tweens begin at one hundredth of full size.
constexpr float kGrowFrom = 0.01f;

engine::Shared<TweenkitHelper> Start(engine::Tween tween, bool forward, TweenkitHelper::Callback on_start,
                                     TweenkitHelper::Callback on_complete) {
    auto helper = engine::MakeShared<TweenkitHelper>();
    // The helper keeps its own handle to the tween, so the caller can go on steering it after this
    // returns.
    helper->Tween = tween;
    tween.Restart(true);
    // Leaving forward out skips only this extra call; the tween has been restarted either way and
    // doesn't run in reverse.
    if (forward) {
        tween.PlayForward();
    }
    tween.OnStart(std::move(on_start)).OnComplete(std::move(on_complete));
    return helper;
}

template <class List, class Make>
void Build(const List& list, Make make) {
    // A list that isn't set counts as an empty one, so a builder may have any mix of the three
    // kinds.
    if (list) {
        for (const auto& description : *list) {
            make(description);
        }
    }
}

}  // namespace

void TweenkitHelper::Clear(bool) {
    // The filter names neither id nor target, so this also reaches tweens that were not started
    // through this helper. The argument is ignored: they are killed without being completed.
    engine::Tweens::Control({}, &engine::Tween::Kill, false);
}

void TweenkitHelper::Complete(const std::string& target_or_id, bool with_callbacks) {
    // The flag is handed on to each matching tween and decides whether its callbacks run as it is
    // completed.
    engine::Tweens::Control(ById(target_or_id), &engine::Tween::Complete, with_callbacks);
}

void TweenkitHelper::CompleteAll(bool with_callbacks) {
    engine::Tweens::Control({}, &engine::Tween::Complete, with_callbacks);
}

int TweenkitHelper::Flip(const std::string& target_or_id) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Flip);
}

int TweenkitHelper::SmoothRewind(const std::string& target_or_id) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::SmoothRewind);
}

int TweenkitHelper::Pause(const std::string& target_or_id) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Pause);
}

int TweenkitHelper::Play(const std::string& target_or_id) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Play);
}

int TweenkitHelper::PlayBackwards(const std::string& target_or_id) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::PlayBackwards);
}

int TweenkitHelper::PlayForward(const std::string& target_or_id) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::PlayForward);
}

int TweenkitHelper::FlipAll() {
    return engine::Tweens::Control({}, &engine::Tween::Flip);
}

int TweenkitHelper::SmoothRewindAll() {
    return engine::Tweens::Control({}, &engine::Tween::SmoothRewind);
}

int TweenkitHelper::PauseAll() {
    return engine::Tweens::Control({}, &engine::Tween::Pause);
}

int TweenkitHelper::PlayAll() {
    return engine::Tweens::Control({}, &engine::Tween::Play);
}

int TweenkitHelper::PlayBackwardsAll() {
    return engine::Tweens::Control({}, &engine::Tween::PlayBackwards);
}

int TweenkitHelper::PlayForwardAll() {
    return engine::Tweens::Control({}, &engine::Tween::PlayForward);
}

int TweenkitHelper::Goto(const std::string& target_or_id, float to, bool and_play) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Goto, to, and_play);
}

int TweenkitHelper::GotoAll(float to, bool and_play) {
    return engine::Tweens::Control({}, &engine::Tween::Goto, to, and_play);
}

bool TweenkitHelper::IsTweening(const std::string& target_or_id) {
    // This asks whether a tween with the id can be selected; it makes no check of its own on
    // whether that tween is paused.
    return !engine::Tweens::Select(ById(target_or_id)).empty();
}

int TweenkitHelper::Kill(const std::string& target_or_id, bool complete) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Kill, complete);
}

int TweenkitHelper::KillAll(bool complete) {
    return engine::Tweens::Control({}, &engine::Tween::Kill, complete);
}

int TweenkitHelper::PlayTarget(engine::Handle<engine::Object> target, const std::string& id) {
    // Target and id are both set in the filter, which narrows the choice to tweens of that object
    // with that id.
    return engine::Tweens::Control({.target = target, .id = id}, &engine::Tween::Play);
}

int TweenkitHelper::Restart(const std::string& target_or_id, bool include_delay) {
    // With include_delay the tween waits out its start delay again before it moves.
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Restart, include_delay);
}

int TweenkitHelper::RestartTarget(engine::Handle<engine::Object> target, const std::string& id,
                                  bool include_delay) {
    return engine::Tweens::Control({.target = target, .id = id}, &engine::Tween::Restart, include_delay);
}

int TweenkitHelper::RestartAll(bool include_delay) {
    return engine::Tweens::Control({}, &engine::Tween::Restart, include_delay);
}

int TweenkitHelper::Rewind(const std::string& target_or_id, bool include_delay) {
    return engine::Tweens::Control(ById(target_or_id), &engine::Tween::Rewind, include_delay);
}

int TweenkitHelper::RewindAll(bool include_delay) {
    return engine::Tweens::Control({}, &engine::Tween::Rewind, include_delay);
}

bool TweenkitHelper::SetOnComplete(const std::string& id, Callback callback) {
    // The selection is kept so that the result can tell the caller whether there was a tween to
    // attach to. Each one gets the same callback.
    const std::vector<engine::Tween> tweens = engine::Tweens::Select(ById(id));
    for (const engine::Tween& tween : tweens) {
        tween.OnComplete(callback);
    }
    return !tweens.empty();
}

engine::Shared<TweenkitHelper> TweenkitHelper::DoScale(engine::Handle<engine::Node> go, engine::Vector3 scale,
                                                       float dur, Callback on_start, Callback on_complete) {
    // Without a node no tween is made and neither callback runs, so callers must be ready for an
    // empty result. The two functions below do the same.
    if (!go) {
        return nullptr;
    }
    engine::RectTransform& rect = *AddComponent<engine::RectTransform>(go);
    // The small scale is set before the tween is created, so the node grows from 0.01 to the given
    // scale instead of starting at its current size.
    rect.SetLocalScale(engine::Vector3(kGrowFrom));
    return Start(engine::Tweens::Scale(rect, scale, dur), true, std::move(on_start), std::move(on_complete));
}

engine::Shared<TweenkitHelper> TweenkitHelper::DoScaleback(engine::Handle<engine::Node> go,
                                                           engine::Vector3 scale, float dur,
                                                           Callback on_start, Callback on_complete) {
    if (!go) {
        return nullptr;
    }
    engine::RectTransform& rect = *AddComponent<engine::RectTransform>(go);
    // No start scale is set here, so the node goes from the size it has to the given one.
    return Start(engine::Tweens::Scale(rect, scale, dur), false, std::move(on_start), std::move(on_complete));
}

engine::Shared<TweenkitHelper> TweenkitHelper::DOMove(engine::Handle<engine::Node> go, engine::Vector3 form,
                                                      engine::Vector3 to, float dur, Callback on_start,
                                                      Callback on_complete) {
    if (!go) {
        return nullptr;
    }
    engine::RectTransform& rect = *AddComponent<engine::RectTransform>(go);
    // The start point form is applied at once as an anchored position and its z is not used. The
    // end point is given in local space.
    rect.SetAnchoredPosition({form.x, form.y});
    return Start(engine::Tweens::Move(rect, engine::Space::Local, to, dur), true, std::move(on_start),
                 std::move(on_complete));
}

void TweenkitBuilder::Describe(engine::Type<TweenkitBuilder>& type) {
    const auto read = [](auto member) {
        return [member](const TweenkitBuilder& builder) {
            using List = std::remove_cvref_t<decltype(*(builder.*member))>;
            // Scripts and the loader see an unset list as an empty one.
            return builder.*member ? *(builder.*member) : List();
        };
    };
    const auto write = [](auto member) {
        return [member](TweenkitBuilder& builder, auto list) {
            // A write makes a new list and doesn't change the old one in place. That matters after
            // waking with a shared id, when the builder points at the same lists as the shared
            // set.
            builder.*member = std::make_shared<std::remove_cvref_t<decltype(list)>>(std::move(list));
        };
    };
    type.Property("mTweenkitRotation", read(&TweenkitBuilder::mTweenkitRotation),
                  write(&TweenkitBuilder::mTweenkitRotation))
        .Property("mTweenkitScale", read(&TweenkitBuilder::mTweenkitScale),
                  write(&TweenkitBuilder::mTweenkitScale))
        .Property("mTweenkitMove", read(&TweenkitBuilder::mTweenkitMove),
                  write(&TweenkitBuilder::mTweenkitMove))
        .Field("AutoPlay", &TweenkitBuilder::AutoPlay, engine::Scripted())
        .Field("PlayMode", &TweenkitBuilder::PlayMode)
        .Field("sharedTweenID", &TweenkitBuilder::sharedTweenID)
        .Method("Run", &TweenkitBuilder::Run)
        .Method("Restart", &TweenkitBuilder::Restart)
        .Method("DOAnimation", &TweenkitBuilder::DOAnimation)
        .Method("DORewind", &TweenkitBuilder::DORewind);
}

void TweenkitBuilder::DidWake() {
    // A shared id takes precedence: the set's lists replace all three of the builder's own,
    // including any that the set leaves empty.
    if (sharedTweenID) {
        const engine::Handle<SlotPrefabCollection> collection = SlotPrefabCollection::Instance();
        const TweenkitInfo* set = collection ? collection->GetTweenkitInfo(*sharedTweenID) : nullptr;
        // A set that is not there leaves the builder with nothing to play.
        mTweenkitRotation = set ? set->mTweenkitRotation : nullptr;
        mTweenkitScale = set ? set->mTweenkitScale : nullptr;
        mTweenkitMove = set ? set->mTweenkitMove : nullptr;
    }
    // The kept tweens are built anew in a fixed order, rotations, then scales, then moves, each in
    // list order. DORewind depends on that order.
    PlayingTweener.clear();
    engine::Transform& transform = GetTransform();
    using Common::eTweenkitTransformType;
    Build(mTweenkitRotation, [&](const Common::TweenkitRotation& d) {
        engine::Tween tween;
        // A type outside these four leaves the tween empty, and Keep then drops it. The same holds
        // for scales and moves below.
        switch (d.transformType) {
            case eTweenkitTransformType::eLocal:
                tween = engine::Tweens::Rotate(transform, engine::Space::Local, d.value, d.duration,
                                               d.optionalRotationMode);
                break;
            case eTweenkitTransformType::eWorld:
                tween = engine::Tweens::Rotate(transform, engine::Space::World, d.value, d.duration,
                                               d.optionalRotationMode);
                break;
            case eTweenkitTransformType::eBlendLocal:
                tween = engine::Tweens::BlendRotateBy(transform, engine::Space::Local, d.value, d.duration,
                                                      d.optionalRotationMode);
                break;
            case eTweenkitTransformType::eBlendWorld:
                tween = engine::Tweens::BlendRotateBy(transform, engine::Space::World, d.value, d.duration,
                                                      d.optionalRotationMode);
                break;
        }
        Keep(tween, d.delay, d.easeType, d.speedBased);
    });
    Build(mTweenkitScale, [&](const Common::TweenkitScale& d) {
        engine::Tween tween;
        switch (d.transformType) {
            case eTweenkitTransformType::eLocal:
            // Scale has no separate world form here, so local and world give the same tween, and
            // so do the two blend types.
            case eTweenkitTransformType::eWorld:
                tween = engine::Tweens::Scale(transform, d.value, d.duration);
                break;
            case eTweenkitTransformType::eBlendLocal:
            case eTweenkitTransformType::eBlendWorld:
                tween = engine::Tweens::BlendScaleBy(transform, d.value, d.duration);
                break;
        }
        Keep(tween, d.delay, d.easeType, d.speedBased);
    });
    Build(mTweenkitMove, [&](const Common::TweenkitMove& d) {
        engine::Tween tween;
        switch (d.transformType) {
            case eTweenkitTransformType::eLocal:
                tween = engine::Tweens::Move(transform, engine::Space::Local, d.value, d.duration);
                break;
            case eTweenkitTransformType::eWorld:
                tween = engine::Tweens::Move(transform, engine::Space::World, d.value, d.duration);
                break;
            case eTweenkitTransformType::eBlendLocal:
                tween = engine::Tweens::BlendMoveBy(transform, engine::Space::Local, d.value, d.duration);
                break;
            case eTweenkitTransformType::eBlendWorld:
                tween = engine::Tweens::BlendMoveBy(transform, engine::Space::World, d.value, d.duration);
                break;
        }
        Keep(tween, d.delay, d.easeType, d.speedBased);
    });
}

void TweenkitBuilder::Keep(engine::Tween tween, float delay, engine::Ease ease, bool speed_based) {
    if (!tween) {
        return;
    }
    // Turning auto kill off keeps a finished tween alive, without which a later Restart or rewind
    // would have nothing to act on. The node as target is what Run, Restart and WillDestroy search
    // for.
    tween.SetDelay(delay).SetEase(ease).SetSpeedBased(speed_based).SetTarget(&GetNode()).SetAutoKill(false);
    PlayingTweener.push_back(tween);
}

void TweenkitBuilder::AutoStart() {
    // The flag lets the animation start once per enabled period: further calls do nothing until
    // DidDisable clears it. A builder without AutoPlay waits for a script to call it.
    if (AutoPlay && !IsStarted) {
        IsStarted = true;
        DOAnimation();
    }
}

void TweenkitBuilder::DidDisable() {
    // Without AutoPlay the scripts own the playback, so disabling leaves the tweens where they
    // are.
    if (!AutoPlay) {
        return;
    }
    IsStarted = false;
    for (const engine::Tween& tween : PlayingTweener) {
        // Going back to the start, delay included, lets the next automatic start play from the
        // beginning.
        tween.Rewind(true);
    }
}

void TweenkitBuilder::WillDestroy() {
    // Tweens made directly on the transform are stopped as well, so that none goes on driving a
    // destroyed object. Kept tweens have auto kill off and would not end by themselves.
    engine::Tweens::Kill(&GetTransform());
    // Its own tweens name the node as their target; they go with it.
    engine::Tweens::Kill(&GetNode());
}

void TweenkitBuilder::Run() {
    // The search is by target, so other tweens that name this node are played too, such as those
    // of a second builder on it.
    engine::Tweens::Control({.target = &GetNode()}, &engine::Tween::Play);
}

void TweenkitBuilder::Restart() {
    // Unlike Run, this begins again from the start and waits out each delay.
    engine::Tweens::Control({.target = &GetNode()}, &engine::Tween::Restart, true);
}

void TweenkitBuilder::DOAnimation() {
    // A mode other than these two plays nothing.
    if (PlayMode == eRestart) {
        Restart();
    } else if (PlayMode == eOnce) {
        Run();
    }
}

void TweenkitBuilder::DORewind() {
    // Rewinding runs from the last built tween to the first. Where two of them drive the same
    // value, the start value of the earlier one is set last and stays.
    for (auto tween = PlayingTweener.rbegin(); tween != PlayingTweener.rend(); ++tween) {
        // A kept handle can outlast its tween, for example after KillAll, so dead ones are passed
        // over.
        if (tween->IsAlive()) {
            tween->Rewind(true);
        }
    }
}

}  // namespace CSGUI
