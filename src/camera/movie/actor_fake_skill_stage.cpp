/*
 * Feeds scripted entries to behaviour trees, one queue per tree. ScheduleInput parses the input,
 * ends the trees, replaces the queues and starts a tree for each; ProcessQueue then takes one
 * entry at a time off a tree's queue and writes it into that tree's variables. The number of
 * elements in an entry decides which fields it has, and both the parser and ProcessQueue go by
 * that count.
 */
#include "camera/movie/actor_fake_skill_stage.h"

#include <algorithm>

#include "actions/trees/behavior_tree_proxy.h"
#include "camera/movie/movie_actor.h"
#include "config/models/skill_model.h"
#include "engine/base/error.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "script/calls/data_prop.h"

namespace GameLogic {

REGISTER_CLASS(ActorFakeSkillStage, MovieStage);

namespace {

using Playback = ActorFakeSkillStage::Playback;

// Element counts, each form being the one before with fields added at the end. A count in between
// is read as the next longer form, so 6 or 9 elements raise at the first missing one, and more
// than 10 are read as the move form.
constexpr int kBasicEntry = 5;
constexpr int kTimedEntry = 7;
constexpr int kBranchedEntry = 8;
constexpr int kDamageEntry = 10;

int IntAt(const engine::Values& sub, std::size_t index) {
    return Lua::DataProp::ToInt32(engine::At(sub, index));
}

float FloatAt(const engine::Values& sub, std::size_t index) {
    return Lua::DataProp::ToSingle(engine::At(sub, index));
}

// Anything but a string becomes nullopt, which ProcessQueue treats like an empty name.
std::optional<std::string> TextAt(const engine::Values& sub, std::size_t index) {
    const engine::Value& value = engine::At(sub, index);
    return value.Is<std::string>() ? std::optional(value.As<std::string>()) : std::nullopt;
}

}  // namespace

void ActorFakeSkillStage::Describe(engine::Type<ActorFakeSkillStage>& /*type*/) {}

Playback ActorFakeSkillStage::ParseInput(const engine::Values& sub) {
    Playback entry;
    entry._input_count = static_cast<int>(sub.size());
    entry.queue = IntAt(sub, 0);
    entry.self = TextAt(sub, 1);
    entry.target = TextAt(sub, 2);
    entry.dir = IntAt(sub, 3);
    entry.branch0 = IntAt(sub, 4);
    if (sub.size() == kBasicEntry) {
        return entry;
    }
    entry.actionID = IntAt(sub, 5);
    entry.actionTime = FloatAt(sub, 6);
    if (sub.size() == kTimedEntry) {
        return entry;
    }
    entry.branch1 = IntAt(sub, 7);
    if (sub.size() == kBranchedEntry) {
        return entry;
    }
    entry.damage_type = IntAt(sub, 8);
    entry.damage = IntAt(sub, 9);
    entry._is_move = false;
    if (sub.size() == kDamageEntry) {
        return entry;
    }
    entry._is_move = true;
    const engine::Values& point = engine::At(sub, 10).As<engine::Values>();
    entry.move_pos = {FloatAt(point, 0), FloatAt(point, 1), FloatAt(point, 2)};
    return entry;
}

void ActorFakeSkillStage::ScheduleInput(const engine::Values& args, int queueCount, int behavior_index) {
    // Queue i needs tree i, actor i and home i, so the shortest list sets the limit: 3 trees with
    // 2 actors and 2 homes play at most 2 queues.
    const std::size_t playable = std::min({Behaviors.size(), Actors.size(), ActorDefaultPosition.size()});
    if (queueCount < 0 || static_cast<std::size_t>(queueCount) > playable) {
        throw engine::Error("a stage of {0} trees and {1} actors cannot play {2} queues", Behaviors.size(),
                            Actors.size(), queueCount);
    }
    // Parsed in full first, so that a bad entry leaves the trees and the queues as they were.
    std::vector<std::deque<Playback>> queues(static_cast<std::size_t>(queueCount));
    for (const engine::Value& sub : args) {
        Playback entry = ParseInput(sub.As<engine::Values>());
        engine::At(queues, entry.queue).push_back(std::move(entry));
    }
    // This covers the trees beyond queueCount too, since one left running could ask for a queue
    // that the new list does not have.
    for (int i = 0; i < static_cast<int>(Behaviors.size()); ++i) {
        DisableBehavior(i, false);
    }
    if (behavior_index >= 0) {
        for (int i = 0; i < static_cast<int>(Behaviors.size()); ++i) {
            SetupBehavior(i, behavior_index);
        }
    }
    mPlaybackQueue = std::move(queues);
    for (int i = 0; i < queueCount; ++i) {
        ActorAt(i).GetTransform().SetPosition(engine::At(ActorDefaultPosition, i));
    }
    // Variables are set after SetupBehavior, which binds the row's own values, and before the tree
    // starts, when its queue is already in place.
    for (int i = 0; i < queueCount; ++i) {
        SetBehaviorValueInt(i, "#QID", i);
        SetBehaviorValueInt(i, "#COUNT",
                            static_cast<int>(mPlaybackQueue[static_cast<std::size_t>(i)].size()));
        EnableBehavior(i);
    }
}

void ActorFakeSkillStage::ProcessQueue(int index) {
    std::deque<Playback>& queue = engine::At(mPlaybackQueue, index);
    if (queue.empty()) {
        DisableBehavior(index, false);
        return;
    }
    // Moved out before the pop, which destroys the slot in the queue.
    const Playback entry = std::move(queue.front());
    queue.pop_front();
    ActionSystem::BehaviorTreeProxy& tree = Behavior(index);
    // Without a name the variable is not written and keeps what it held.
    if (!entry.self.value_or("").empty()) {
        tree.SetBehaviorValueGameObject("#SELF", FindActor(*entry.self));
    }
    if (!entry.target.value_or("").empty()) {
        tree.SetBehaviorValueGameObject("#TARGET", FindActor(*entry.target));
    }
    tree.SetBehaviorValueInt("#DIR", entry.dir);
    tree.SetBehaviorValueInt("#BRANCH0", entry.branch0);
    // The shorter forms write -1 so that a branch from an earlier entry does not linger; the other
    // variables they lack are left as they were.
    if (entry._input_count == kBasicEntry) {
        tree.SetBehaviorValueInt("#BRANCH1", kNoBranch);
        return;
    }
    tree.SetBehaviorValueInt("#ACTIONID", entry.actionID);
    float action_time = entry.actionTime;
    // For a skill, a negative time is replaced by the configured one, scaled by 0.001: 1500 gives
    // 1.5, and an unknown skill gives 0. With any other branch0 the negative time is passed on
    // unchanged.
    if (entry.branch0 == 0 && action_time < 0) {
        const ConfigData::skillconfig* skill = ConfigData::SkillModel::Instance().GetSkill(entry.actionID);
        action_time = skill ? static_cast<float>(skill->behaviorTime) * TOSEC : 0;
    }
    tree.SetBehaviorValueFloat("#ACTION_TIME", action_time);
    if (entry._input_count == kTimedEntry) {
        tree.SetBehaviorValueInt("#BRANCH1", kNoBranch);
        return;
    }
    tree.SetBehaviorValueInt("#BRANCH1", entry.branch1);
    if (entry._input_count == kBranchedEntry) {
        return;
    }
    tree.SetBehaviorValueInt("#DMGTYPE", entry.damage_type);
    tree.SetBehaviorValueInt("#DMG", entry.damage);
    if (entry._input_count == kDamageEntry) {
        return;
    }
    tree.SetBehaviorValueBool("#ISMOVE", entry._is_move);
    if (entry._is_move) {
        tree.SetBehaviorValueVector3("#MOVETO", entry.move_pos.x, entry.move_pos.y, entry.move_pos.z);
    }
}

// The wait comes first, so the first call is one delay after the start; the loop has no end of its
// own.
engine::Routine ActorFakeSkillStage::DoCallback(float delay, engine::Action action) {
    while (true) {
        co_await engine::Seconds(delay);
        action.CallIfSet();
    }
}

void ActorFakeSkillStage::Test() {
    constexpr int kTestBody = 1001;
    CreateModel(0, "a", -1, kTestBody, 0, 0, std::nullopt);
    CreateModel(1, "b", -1, kTestBody, 0, 0, std::nullopt);
    CreatureAt(0).SetDir(-90);
    CreatureAt(1).SetDir(90);
}

// Each queue gets one five-element entry, and -1 leaves the trees' behaviours as they are. The
// stage must already have two trees, actors and homes, or ScheduleInput raises; the names match
// those Test passes to CreateModel.
void ActorFakeSkillStage::TestSkills() {
    ScheduleInput({engine::Values{0, "a", "b", 90, 1}, engine::Values{1, "b", "a", -90, 1}}, 2, -1);
}

}  // namespace GameLogic
