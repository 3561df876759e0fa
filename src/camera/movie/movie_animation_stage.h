#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "camera/movie/movie_stage.h"
#include "engine/base/event.h"
#include "engine/lua/reference.h"

namespace GameLogic {

/// A fake-battle stage: it replays a battle whose outcome the scripts already know, as two queues of steps,
/// the player's side and the enemy's, each side waiting for the behaviour time of its last skill before its
/// next step, and ends with the loser's death animation. The scripts hear of every skill played and of the
/// end, and may skip to the end, which reports each side's remaining damage as one total.
class MovieAnimationStage : public MovieStage {
public:
    enum class ePlaybackAction : std::int32_t { eAnimation = 0, eSkill = 1, eDamage = 2 };

    /// One step of the battle, from one array of the scripts.
    struct Playback {
        std::optional<std::string> self;
        std::optional<std::string> target;
        ePlaybackAction action = ePlaybackAction::eAnimation;
        /// An animator state, a skill or a text style, by `action`.
        int eventID = 0;
        float event_param0 = 0;
        float event_param1 = 0;
        float event_param2 = 0;
        /// For a skill, none or its damage description {kind, value}.
        engine::Value event_complex;
        engine::Vector3 move_pos{0};
        int _input_count = 0;
        bool _is_move = false;
    };

    /// A step that the template carries, played by its id.
    struct PreDefineEvent {
        static void Describe(engine::Type<PreDefineEvent>& type);

        std::string id;
        engine::Handle<engine::Node> self;
        engine::Handle<engine::Node> target;
        ePlaybackAction action = ePlaybackAction::eAnimation;
        int eventID = 0;
        float event_param0 = 0;
        float event_param1 = 0;
        float event_param2 = 0;
    };

    struct DamagePlayback {
        std::int32_t type = 0;
        std::int32_t value = 0;
    };

    using VoidDelegate = engine::Event<>;
    using PlaybackDelegate = engine::Event<const Playback&>;

    static constexpr float TOSEC = 0.001f;
    /// The animator state of a step that is the loser's death rather than a turn.
    static constexpr int kDeathAnimation = 1080;
    /// How long a side waits after a step whose id names no skill.
    static constexpr float kUnknownSkillTime = 2;

    static void Describe(engine::Type<MovieAnimationStage>& type);

    /// Steps at even positions of `args` go to the player's side, at odd ones to the enemy's. `isWin` above
    /// 0 makes the player's side the winner. The queues, timers and completion flags are kept.
    void ScheduleInput(const engine::Values& args, int queueCount, int isWin);
    /// Plays the first step of each side.
    void RunBattleAnimation() { RunNextTurn(); }
    /// `function(self, target, kind, value)` for every skill step played, and for each side's total when
    /// skipping. Nil is ignored, here and by BindBattleComplete.
    void BindOnPlayback(engine::lua::Function function);
    void BindBattleComplete(engine::lua::Function function);
    /// Settles the battle at once, reporting what each side had left as one step with the sum of its damage.
    /// The completion callbacks are called once for each ScheduleInput, however often the end is asked for.
    void JumpMovie();
    /// Logs an error for an id that the template does not carry.
    void RunPreDefineAction(const std::string& id);
    /// Walks the named actor 30 % of the way to `pos`, then sets skill behaviour `behaviorId` up on it to end
    /// the move at `pos`.
    void MoveActor(const std::string& name, engine::Vector3 pos, int animationID, float speed,
                   int behaviorId);
    void PlayTargetAniamtor(const std::string& actorName, int animatorID, bool isLevelState, float speed);
    void SetIsRealWorld(bool value);
    void RunNextPlayback(const std::string& /*name*/) {}

    static Playback ParseInput(const engine::Values& step);
    /// The skill's behaviour time in seconds, or kUnknownSkillTime for an id without a row.
    static float GetSkillBehaviorTreeRnuTime(int skillID);

    // Developer test operations.
    void StartTest();

    const std::deque<Playback>& QueueA() const { return mQueueA; }
    const std::deque<Playback>& QueueB() const { return mQueueB; }
    bool IsSettled() const { return isAccount; }
    bool SelfIsComplete() const { return selfIsCompleteAction; }
    bool EnemyIsComplete() const { return enemyIsCompleteAction; }
    const std::optional<Playback>& DeadPlayback() const { return dead_playback; }

    PlaybackDelegate delegatePlayback;
    VoidDelegate delegateBattleComplete;
    std::vector<PreDefineEvent> PreDefineEventList;
    bool IsRealWorld = false;
    float delay = 0;
    float rate = 2;
    float selfNextActionTime = -1;
    float enemyNextActionTime = -1;

protected:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

private:
    void RunNextTurn();
    void DoPlaybackAction(const Playback& step, bool isSelf);
    void PlayAction(const Playback& step);
    void LoopPlayAction();
    /// One side's turn of the frame; false once a callback has taken the stage down.
    bool LoopSide(float& timer, std::deque<Playback>& queue, bool& complete, bool diesHere, bool isSelf);
    void PlayDeadBack();
    void CheckComplete();
    /// Calls the completion callbacks, unless the battle is settled already.
    void Settle();
    /// Empties the queue, reporting its last step with the sum of the queue's damage; false when a callback
    /// took the stage down.
    bool GetAllPlaybackInQueue(std::deque<Playback>& queue);
    void OnPlaybackAction(const Playback& step);
    void OnBattleComplete();
    Creature& CreatureOf(const engine::Node& actor) const;
    /// The named actor on the plate; raises NullError when there is none.
    engine::Node& ActorNamed(const std::optional<std::string>& name) const;

    std::deque<Playback> mQueueA;
    std::deque<Playback> mQueueB;
    std::map<std::string, PreDefineEvent> PreDefineEventDict;
    std::vector<engine::lua::Function> m_lua_func_list;
    bool selfIsCompleteAction = false;
    bool enemyIsCompleteAction = false;
    bool isAccount = false;
    std::optional<Playback> dead_playback;
    int win = 0;
};

}  // namespace GameLogic
