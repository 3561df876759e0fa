#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "camera/movie/movie_stage.h"

namespace GameLogic {

/// A stage whose behaviour trees, not the stage, play scripted skill sequences: the input is split into
/// numbered queues, one tree per queue, and each tree asks for its next entry, which it receives as tree
/// variables of fixed names.
class ActorFakeSkillStage : public MovieStage {
public:
    /// One entry of a queue, from one array of the scripts.
    struct Playback {
        int queue = 0;
        std::optional<std::string> self;
        std::optional<std::string> target;
        int dir = 0;
        /// 0 makes `actionID` a skill.
        int branch0 = 0;
        int actionID = 0;
        /// Seconds; below 0 the skill's behaviour time.
        float actionTime = 0;
        int branch1 = 0;
        int damage_type = 0;
        int damage = 0;
        engine::Vector3 move_pos{0};
        int _input_count = 0;
        bool _is_move = false;
    };

    static constexpr float TOSEC = 0.001f;
    /// "#BRANCH1" of an entry that gives none.
    static constexpr int kNoBranch = -1;

    static void Describe(engine::Type<ActorFakeSkillStage>& type);

    /// Ends every running tree, sets them up with common behaviour `behavior_index` unless it is below 0,
    /// puts the first `queueCount` actors back home and starts one tree per queue. More queues than trees or
    /// actors, and entries naming a queue outside 0 to `queueCount` - 1, raise before anything changes.
    void ScheduleInput(const engine::Values& args, int queueCount, int behavior_index);
    /// Entries of 5, 7, 8, 10 or 11 elements.
    static Playback ParseInput(const engine::Values& sub);
    /// Hands tree `index` the next entry of its queue, or ends the tree when the queue is empty.
    void ProcessQueue(int index);
    /// Calls `action` every `delay` seconds until stopped.
    engine::Routine DoCallback(float delay, engine::Action action);

    /// Entries not yet handed out, by queue.
    const std::vector<std::deque<Playback>>& Queues() const { return mPlaybackQueue; }

    // Developer test operations.
    void Test();
    void TestSkills();

private:
    std::vector<std::deque<Playback>> mPlaybackQueue;
};

}  // namespace GameLogic
