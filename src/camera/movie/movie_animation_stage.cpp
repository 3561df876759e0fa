/*
 * Replays a scripted battle as two queues of steps, one for each side, and reports its progress to
 * Lua. ScheduleInput fills the queues and sets the death step aside, RunNextTurn starts both
 * sides, and LoopPlayAction then counts down each side's timer every frame and plays its next
 * step. A side with no steps left is marked complete; once both are, CheckComplete plays a pending
 * death and Settle raises the completion event. JumpMovie takes the same ending early. Lua
 * callbacks may destroy the stage, so code that goes on after raising one tests IsDestroyed first.
 */
#include "camera/movie/movie_animation_stage.h"

#include <algorithm>
#include <string>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "camera/movie/movie_actor.h"
#include "config/models/skill_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "hud/floating/hud_helpers.h"
#include "script/calls/data_prop.h"

namespace GameLogic {

REGISTER_CLASS(MovieAnimationStage, MovieStage);

namespace {

/// The part of the way to its point that an actor walks before its behaviour takes over.
constexpr float kWalkedPart = 0.3f;
/// The floating-text root of the UI manager's canvas that the stage names.
constexpr int kCanvasTextRoot = 1;

using Playback = MovieAnimationStage::Playback;

std::optional<std::string> TextOf(const engine::Value& value) {
    return value.Is<std::string>() ? std::optional(value.As<std::string>()) : std::nullopt;
}

engine::Vector3 PointOf(const engine::Value& value) {
    const engine::Values& xyz = value.As<engine::Values>();
    return {Lua::DataProp::ToSingle(engine::At(xyz, 0)), Lua::DataProp::ToSingle(engine::At(xyz, 1)),
            Lua::DataProp::ToSingle(engine::At(xyz, 2))};
}

/// Element `index` of a damage description, none when it has no such element.
engine::Value DamageElement(const engine::Value& damage, std::size_t index) {
    // A damage that is not an array, or is too short, reads as none, so callers need no size check
    // of their own.
    if (!damage.Is<engine::Values>()) {
        return {};
    }
    const engine::Values& elements = damage.As<engine::Values>();
    return index < elements.size() ? elements[index] : engine::Value();
}

/// The step's damage as its decimal text reads; 0 for a step without one.
double DamageOf(const Playback& step) {
    // Going through text lets a number and a numeric string count alike: 120 and "120" both give
    // 120.
    const engine::Value value = DamageElement(step.event_complex, 1);
    return value.IsNone() ? 0 : engine::Parse<double>(value.ToString());
}

}  // namespace

void MovieAnimationStage::PreDefineEvent::Describe(engine::Type<PreDefineEvent>& type) {
    type.Field("id", &PreDefineEvent::id)
        .Field("self", &PreDefineEvent::self)
        .Field("target", &PreDefineEvent::target)
        .Field("action", &PreDefineEvent::action)
        .Field("eventID", &PreDefineEvent::eventID)
        .Field("event_param0", &PreDefineEvent::event_param0)
        .Field("event_param1", &PreDefineEvent::event_param1)
        .Field("event_param2", &PreDefineEvent::event_param2);
}

void MovieAnimationStage::Describe(engine::Type<MovieAnimationStage>& type) {
    type.Field("PreDefineEventList", &MovieAnimationStage::PreDefineEventList)
        .Field("IsRealWorld", &MovieAnimationStage::IsRealWorld, engine::Scripted())
        .Field("delay", &MovieAnimationStage::delay, engine::Scripted())
        .Field("rate", &MovieAnimationStage::rate, engine::Scripted());
}

void MovieAnimationStage::DidWake() {
    MovieStage::DidWake();
    // Later entries replace earlier ones with the same id. The dictionary holds copies, so changes
    // to the list after waking have no effect on it.
    for (const PreDefineEvent& event : PreDefineEventList) {
        PreDefineEventDict.insert_or_assign(event.id, event);
    }
}

void MovieAnimationStage::WillDestroy() {
    // The bound Lua functions are released before the base class takes the stage down.
    delegatePlayback.Clear();
    delegateBattleComplete.Clear();
    m_lua_func_list.clear();
    MovieStage::WillDestroy();
}

void MovieAnimationStage::FrameStep() {
    MovieStage::FrameStep();
    // Comes last because a callback raised in here may destroy the stage.
    LoopPlayAction();
}

Playback MovieAnimationStage::ParseInput(const engine::Values& step) {
    Playback parsed;
    parsed._input_count = static_cast<int>(step.size());
    parsed.self = TextOf(engine::At(step, 0));
    parsed.target = TextOf(engine::At(step, 1));
    // The number is not checked against the enumeration. PlayAction does nothing for an unknown
    // one, but the side still waits out the step's time.
    parsed.action = static_cast<ePlaybackAction>(Lua::DataProp::ToInt32(engine::At(step, 2)));
    parsed.eventID = Lua::DataProp::ToInt32(engine::At(step, 3));
    parsed.event_param0 = Lua::DataProp::ToSingle(engine::At(step, 4));
    parsed.event_param1 = Lua::DataProp::ToSingle(engine::At(step, 5));
    parsed.event_param2 = Lua::DataProp::ToSingle(engine::At(step, 6));
    // Elements 7 and 8 are optional and told by the array's length; the presence of element 8 is
    // what turns the step into a moving one.
    if (step.size() >= 8) {
        parsed.event_complex = step[7];
    }
    if (step.size() >= 9) {
        parsed._is_move = true;
        parsed.move_pos = PointOf(step[8]);
    }
    return parsed;
}

void MovieAnimationStage::ScheduleInput(const engine::Values& args, int /*queueCount*/, int isWin) {
    // Parsed in full first, so that a bad step leaves the battle as it was.
    std::vector<Playback> steps;
    steps.reserve(args.size());
    for (const engine::Value& step : args) {
        steps.push_back(ParseInput(step.As<engine::Values>()));
    }
    win = isWin;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Playback& step = steps[i];
        // The death step joins neither queue but still takes up a position. With five steps and
        // the death third, positions 0 and 4 go to queue A and 1 and 3 to queue B. If there are
        // several death steps, the last one is kept.
        if (step.action == ePlaybackAction::eAnimation && step.eventID == kDeathAnimation) {
            dead_playback = std::move(step);
        } else {
            (i % 2 == 0 ? mQueueA : mQueueB).push_back(std::move(step));
        }
    }
    // Arms the battle again: the frame loop runs and Settle may raise the completion event once
    // more.
    isAccount = false;
}

void MovieAnimationStage::BindOnPlayback(engine::lua::Function function) {
    if (!function) {
        return;
    }
    m_lua_func_list.push_back(function);
    // The event holds its own copy of the function. A step without damage passes none for both
    // kind and value.
    delegatePlayback.Add([function](const Playback& step) {
        function.Call(step.self, step.target, DamageElement(step.event_complex, 0),
                      DamageElement(step.event_complex, 1));
    });
}

void MovieAnimationStage::BindBattleComplete(engine::lua::Function function) {
    if (!function) {
        return;
    }
    m_lua_func_list.push_back(function);
    delegateBattleComplete.Add([function] { function.Call(); });
}

void MovieAnimationStage::OnPlaybackAction(const Playback& step) {
    delegatePlayback.Raise(step);
}

void MovieAnimationStage::OnBattleComplete() {
    delegateBattleComplete.Raise();
}

void MovieAnimationStage::Settle() {
    // Once per settling: a completion callback that asks for the end again is not called again.
    if (!std::exchange(isAccount, true)) {
        // The flag is already set when the callbacks run, so a callback that schedules a new
        // battle clears it for good.
        OnBattleComplete();
    }
}

void MovieAnimationStage::RunNextTurn() {
    if (mQueueA.empty() && mQueueB.empty()) {
        Settle();
        return;
    }
    // A side that starts empty gets no timer, and LoopSide skips a negative one. Its flag
    // therefore has to be set here, or CheckComplete would never see both sides done.
    selfIsCompleteAction = selfIsCompleteAction || mQueueA.empty();
    enemyIsCompleteAction = enemyIsCompleteAction || mQueueB.empty();
    if (!mQueueA.empty()) {
        // The step is moved out and popped before it is played, so a callback that skips or
        // schedules finds only the steps still to come and cannot invalidate this one.
        const Playback step = std::move(mQueueA.front());
        mQueueA.pop_front();
        DoPlaybackAction(step, true);
        if (IsDestroyed()) {
            return;
        }
    }
    if (!mQueueB.empty()) {
        const Playback step = std::move(mQueueB.front());
        mQueueB.pop_front();
        DoPlaybackAction(step, false);
    }
}

// The row holds milliseconds: a behaviour time of 1500 gives 1.5 seconds.
float MovieAnimationStage::GetSkillBehaviorTreeRnuTime(int skillID) {
    const ConfigData::skillconfig* skill = ConfigData::SkillModel::Instance().GetSkill(skillID);
    return skill ? static_cast<float>(skill->behaviorTime) * TOSEC : kUnknownSkillTime;
}

// Sets the side's wait from the step's eventID, whatever its action, then plays the step. An
// animation or damage step whose id names no skill thus waits kUnknownSkillTime. Negative times
// are raised to 0, since LoopSide takes a timer below 0 for a side that is not running.
void MovieAnimationStage::DoPlaybackAction(const Playback& step, bool isSelf) {
    (isSelf ? selfNextActionTime : enemyNextActionTime) =
        std::max(0.0f, GetSkillBehaviorTreeRnuTime(step.eventID));
    PlayAction(step);
}

// A step without a name is looked up as the empty string, so it fails here in the same way as an
// unknown name.
engine::Node& MovieAnimationStage::ActorNamed(const std::optional<std::string>& name) const {
    const engine::Handle<engine::Node> actor = FindActor(name.value_or(""));
    if (!actor) {
        throw engine::NullError("the stage has no actor {0}", name.value_or(""));
    }
    return *actor;
}

Creature& MovieAnimationStage::CreatureOf(const engine::Node& actor) const {
    return engine::Require(actor.GetComponent<Creature>(), actor);
}

// Acts out one step without touching queues or timers. The step must not refer into a queue or
// dead_playback, because a playback callback may change them; callers pass a local one.
void MovieAnimationStage::PlayAction(const Playback& step) {
    switch (step.action) {
        case ePlaybackAction::eAnimation:
            CreatureOf(ActorNamed(step.self))
                .RunAnimator(step.eventID, step.event_param0 == 0, step.event_param1);
            break;
        case ePlaybackAction::eDamage:
            // The target only decides whether a number appears; the number itself stands over the
            // step's own actor. A value of 37.9 shows as 37.
            if (!step.target.value_or("").empty()) {
                Helpers::HUDHelpers::SimpleFloatTextEntity(
                    step.eventID, CreatureOf(ActorNamed(step.self)),
                    std::to_string(engine::Truncate(step.event_param0)), engine::Vector3(0),
                    MovieActor::kStageTextRoot);
            }
            break;
        case ePlaybackAction::eSkill: {
            engine::Node& self = ActorNamed(step.self);
            // Unlike the caster, the target may be missing: UseSkill then plays the behaviour
            // without actions.
            const engine::Handle<engine::Node> target = FindActor(step.target.value_or(""));
            engine::Require(self.GetComponent<MovieActor>(), self)
                .UseSkill(0, step.eventID, step._is_move, step.move_pos, target, step.event_complex);
            OnPlaybackAction(step);
            break;
        }
    }
}

void MovieAnimationStage::LoopPlayAction() {
    if (isAccount) {
        return;
    }
    // The player's side goes first, and false means the stage is gone, so the enemy's side must
    // not be touched. A win below 1 makes the player's side the one that dies, above 0 the
    // enemy's, so exactly one side does.
    if (!LoopSide(selfNextActionTime, mQueueA, selfIsCompleteAction, win < 1, true)) {
        return;
    }
    LoopSide(enemyNextActionTime, mQueueB, enemyIsCompleteAction, win > 0, false);
}

bool MovieAnimationStage::LoopSide(float& timer, std::deque<Playback>& queue, bool& complete, bool diesHere,
                                   bool isSelf) {
    // The settled flag is tested again because the first side may have ended the battle in this
    // same frame. A timer below 0 belongs to a side not yet started or already finished.
    if (isAccount || timer < 0) {
        return true;
    }
    // With 0.5 seconds to wait and frames of 0.2, the timer reads 0.3, 0.1 and -0.1, so the next
    // step plays in the third frame. The overshoot is dropped, as the new step sets the timer
    // afresh.
    timer -= engine::Time::Delta();
    if (timer > 0) {
        return true;
    }
    if (!queue.empty()) {
        const Playback step = std::move(queue.front());
        queue.pop_front();
        DoPlaybackAction(step, isSelf);
        return !IsDestroyed();
    }
    // Reached one full wait after the side's last step. The timer normally ends below 0, which
    // keeps later frames from coming back here.
    complete = true;
    // The loser falls as soon as its own steps are over, even while the winner still has some to
    // play.
    if (diesHere) {
        PlayDeadBack();
    }
    CheckComplete();
    return !IsDestroyed();
}

void MovieAnimationStage::PlayDeadBack() {
    if (!dead_playback) {
        return;
    }
    // Emptied before playing, so the death is shown once however many paths ask for it. It is an
    // animation step, so the playback callbacks do not hear of it.
    const Playback step = *std::exchange(dead_playback, std::nullopt);
    PlayAction(step);
    engine::Node& actor = ActorNamed(step.self);
    if (const engine::Handle<ActionSystem::ActionManager> actions =
            actor.GetComponent<ActionSystem::ActionManager>()) {
        // Stops the actor's behaviour, so that nothing it still runs can act on the dead actor.
        actions->DisableAction();
        engine::Destroy(actions);
    }
}

void MovieAnimationStage::CheckComplete() {
    if (!selfIsCompleteAction || !enemyIsCompleteAction) {
        return;
    }
    // Needed when the loser had no steps at all: its timer never ran, so LoopSide did not play the
    // death.
    PlayDeadBack();
    Settle();
}

bool MovieAnimationStage::GetAllPlaybackInQueue(std::deque<Playback>& queue) {
    if (queue.empty()) {
        return true;
    }
    // Summed before the queue goes, so that a damage that does not read as a number leaves it.
    double sum = 0;
    // Steps of all kinds count if they carry a damage; the others add 0.
    for (const Playback& step : queue) {
        sum += DamageOf(step);
    }
    Playback last = std::move(queue.back());
    // Cleared before the callbacks run, so one that skips again finds nothing left to report for
    // this side.
    queue.clear();
    engine::Values damage =
        last.event_complex.Is<engine::Values>() ? last.event_complex.As<engine::Values>() : engine::Values();
    // The last step keeps its names and kind and gets the total as its value: damages 10, 20 and
    // {1, 5} are reported as {1, 35}. If it had no damage, the kind stays none.
    damage.resize(std::max<std::size_t>(damage.size(), 2));
    damage[1] = static_cast<float>(sum);
    last.event_complex = std::move(damage);
    OnPlaybackAction(last);
    return !IsDestroyed();
}

void MovieAnimationStage::JumpMovie() {
    // The remaining steps are reported but not acted out, the player's side first. An empty side
    // reports nothing.
    if (!GetAllPlaybackInQueue(mQueueA) || !GetAllPlaybackInQueue(mQueueB)) {
        return;
    }
    PlayDeadBack();
    // Setting both flags lets CheckComplete settle at once. The timers keep their values, but the
    // frame loop stops because the battle is then settled.
    selfIsCompleteAction = true;
    enemyIsCompleteAction = true;
    CheckComplete();
}

// Plays a template step straight away, apart from the battle: it uses no queue or timer, raises no
// playback event, and takes its actors from handles instead of names.
void MovieAnimationStage::RunPreDefineAction(const std::string& id) {
    const auto found = PreDefineEventDict.find(id);
    if (found == PreDefineEventDict.end()) {
        engine::LogError("RunPreDefineAction unable to find id {0}", id);
        return;
    }
    const PreDefineEvent& event = found->second;
    engine::Node& self = engine::Require(event.self, GetNode());
    switch (event.action) {
        case ePlaybackAction::eAnimation:
            CreatureOf(self).RunAnimator(event.eventID, event.event_param1 == 0, event.event_param0);
            break;
        case ePlaybackAction::eDamage:
            Helpers::HUDHelpers::SimpleFloatTextEntity(event.eventID, CreatureOf(self),
                                                       std::to_string(engine::Truncate(event.event_param0)),
                                                       engine::Vector3(0), kCanvasTextRoot);
            break;
        case ePlaybackAction::eSkill:
            // Passes no damage, so the skill plays without a floating number.
            engine::Require(self.GetComponent<MovieActor>(), self)
                .UseSkill(0, event.eventID, false, engine::Vector3(0), event.target, engine::Value());
            break;
    }
}

void MovieAnimationStage::MoveActor(const std::string& name, engine::Vector3 pos, int animationID,
                                    float speed, int behaviorId) {
    engine::Node& node = ActorNamed(name);
    MovieActor& actor = engine::Require(node.GetComponent<MovieActor>(), node);
    // Held as a handle because the manager may be destroyed during the walk, as PlayDeadBack does;
    // the arrival callback then does nothing. That callback does not capture the stage either, so
    // it can outlive it.
    const engine::Handle<ActionSystem::ActionManager> actions = &actor.ActionManagerOf();
    const engine::Vector3 from = node.GetTransform().Position();
    // From (0, 0, 0) to (10, 0, 0) the actor walks to (3, 0, 0).
    actor.Move(from + kWalkedPart * (pos - from), animationID, speed, [actions, pos, behaviorId] {
        if (!actions || !ActionSystem::ActionSystemConfig::Instance().SetupSkill(*actions, 0, behaviorId)) {
            return;
        }
        // The behaviour gets the full destination, not the point where the walk ended, and has to
        // have it before it is enabled.
        actions->SetSharedVariable(static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::V_MOVETO),
                                   pos);
        actions->SetSharedVariable(
            static_cast<std::int32_t>(ActionSystem::ActionSharedVariables::B_ISDETECTGROUND), false);
        actions->EnableAction();
    });
}

void MovieAnimationStage::PlayTargetAniamtor(const std::string& actorName, int animatorID, bool isLevelState,
                                             float speed) {
    CreatureOf(ActorNamed(actorName)).RunAnimator(animatorID, isLevelState, speed);
}

void MovieAnimationStage::SetIsRealWorld(bool value) {
    IsRealWorld = value;
    // Passes the value to the actors in the list at this moment, so that they agree with the
    // stage.
    for (const engine::Handle<MovieActor>& actor : Actors) {
        engine::Require(actor, GetNode()).IsRealWorld = value;
    }
}

void MovieAnimationStage::StartTest() {
    Init();
    constexpr int kTestBody = 1001;
    // Gives the first two creatures the same body and opposite headings.
    for (const auto& [index, dir] : {std::pair(0, -90.0f), std::pair(1, 90.0f)}) {
        Creature& creature = CreatureAt(index);
        creature.ChangeBody(kTestBody);
        creature.SetDir(dir);
    }
}

}  // namespace GameLogic
