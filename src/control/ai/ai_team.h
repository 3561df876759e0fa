#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"

namespace GameLogic {
class Creature;
class PetAIParams;
class SkillUsage;
}  // namespace GameLogic

namespace GameState::AI {

/// The kinds of a pet's talk lines in its AI configuration.
enum class eAITalkType : std::int32_t {
    idle_talk = 0,
    aware_talk = 1,
    skill_talk = 2,
    ask_help_talk = 3,
    rep_help_talk = 4,
    dead_talk = 5,
    relive_talk = 6,
};

/// An entry of a ranked search: ascending rate, equal rates in any order.
struct SortAble {
    engine::Handle<GameLogic::Creature> Object;
    engine::Shared<GameLogic::SkillUsage> Userdata;
    std::int32_t mSortRate = 0;

    /// Negative, zero or positive as this rate is below, equal to or above the other's.
    int CompareTo(const SortAble& other) const;
};

/// The creatures of one team, for questions of their AI about teammates. Only team 1, the player's, is
/// kept: it is made at the first registration and lives on, also when empty.
class AITeam {
public:
    /// Only team id 1; a creature registered twice is listed twice.
    static void Register(std::int32_t teamID, engine::Handle<GameLogic::Creature> creature);
    /// Removes one entry.
    static void UnRegister(std::int32_t teamID, const engine::Handle<GameLogic::Creature>& creature);
    /// Null, with an error logged, for a team that does not exist.
    static AITeam* GetTeam(std::int32_t teamID);
    /// Drops every team, as before the first registration.
    static void ForgetAll() { sAITeams().Clear(); }

    void Add(engine::Handle<GameLogic::Creature> creature) { TeamMembers.push_back(std::move(creature)); }
    /// The first entry of the creature.
    void Remove(const engine::Handle<GameLogic::Creature>& creature);

    /// The living member below `ratio` of its HP that is nearest, weighed by the ratio; the asking creature
    /// counts at the configured distance of its own.
    GameLogic::Creature* FindTeammateByHPRate(const GameLogic::Creature& asker, float ratio);
    /// The nearest creature that another member than `asker` and `except` targets and `asker` may attack
    /// becomes the target of `asker`.
    bool FindEnemyOfTeamMember(GameLogic::Creature& asker, const GameLogic::Creature* except);
    /// The nearest member, `asker` included, with a usable skill of one of `tags`, and that skill.
    bool FindSkillOfTeamMember(const GameLogic::Creature& asker, const std::vector<int>& tags,
                               engine::Handle<GameLogic::Creature>& member,
                               engine::Shared<GameLogic::SkillUsage>& skill);

    /// Every member into `state` of its current machine.
    void StartAI(const std::string& state);
    void StopMove();
    void SetAbnormalCondition(int condition, bool value);
    /// Back to "idle", out of the cut-scene condition.
    void LeaveCutScene();

    /// Seconds between two talk lines of the team's pets.
    static float GossipInterval() { return sGossipInterval; }
    /// Game time of the last talk line, 0 before any.
    static float LastGossipTimeStamp() { return sLastGossipTimeStamp; }
    /// The idle line of the configuration, "[player]" replaced by the main player's name when there is one.
    /// Nothing shows it.
    static std::string SetIdleTalk(const GameLogic::Creature& creature, const GameLogic::PetAIParams& config);

    std::vector<engine::Handle<GameLogic::Creature>> TeamMembers;

private:
    /// Members still there, as they were when the walk began.
    std::vector<engine::Handle<GameLogic::Creature>> LiveMembers() const;
    static engine::OrderedMap<std::int32_t, AITeam>& sAITeams();
    static std::vector<SortAble>& sCreatureSorter();
    static inline float sGossipInterval = 1;
    static inline float sLastGossipTimeStamp = 0;
};

}  // namespace GameState::AI
