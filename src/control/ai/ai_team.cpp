/*
 * Keeps the player's team of creatures and answers its members' AI questions: which hurt member is
 * near, which teammate's enemy to attack, whose skill fits, and what to say when idle. Creatures
 * join through Register and leave through UnRegister, while the searches and group commands walk a
 * snapshot of the members that still exist. Two searches rank candidates in one static scratch
 * list, lowest rate first, so they must not run inside each other.
 */
#include "control/ai/ai_team.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "config/models/pet_model.h"
#include "control/player/player_avatar_control.h"
#include "creatures/pets/pet_ai_params.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"

namespace GameState::AI {

using GameLogic::Creature;

namespace {

/// The one team that is kept: the player's.
constexpr std::int32_t kPlayerTeam = 1;

bool ByRate(const SortAble& a, const SortAble& b) {
    return a.CompareTo(b) < 0;
}

/// The whole metres (or square metres) a rate counts, cut toward minus infinity.
std::int32_t RateOf(float value) {
    // 7.9 gives 7 and -0.2 gives -1. Candidates at 7.2 and 7.9 therefore tie, and the sort leaves
    // ties in no fixed order.
    return engine::Truncate<std::int32_t>(std::floor(value));
}

/// Empties the scratch list on the way out, also when a call inside raises.
class SorterScope {
public:
    // Clearing also lets go of the skill usages the entries share, so a result has to be copied
    // out while the scope lives.
    explicit SorterScope(std::vector<SortAble>& list) : m_list(list) { m_list.clear(); }
    ~SorterScope() { m_list.clear(); }
    SorterScope(const SorterScope&) = delete;
    SorterScope& operator=(const SorterScope&) = delete;

private:
    std::vector<SortAble>& m_list;
};

}  // namespace

// Rates 3 and 5 give 0 - 1 = -1. Rates 2000000000 and -2000000000 give 1, although their
// difference does not fit in 32 bits.
int SortAble::CompareTo(const SortAble& other) const {
    // Compared, not subtracted: rates are whole metres, but a difference of two of them may not fit.
    return (mSortRate > other.mSortRate) - (mSortRate < other.mSortRate);
}

engine::OrderedMap<std::int32_t, AITeam>& AITeam::sAITeams() {
    static engine::OrderedMap<std::int32_t, AITeam> teams;
    return teams;
}

std::vector<SortAble>& AITeam::sCreatureSorter() {
    static std::vector<SortAble> sorter;
    return sorter;
}

void AITeam::Register(std::int32_t teamID, engine::Handle<Creature> creature) {
    if (teamID != kPlayerTeam || !creature) {
        return;
    }
    engine::OrderedMap<std::int32_t, AITeam>& teams = sAITeams();
    if (!teams.Contains(teamID)) {
        const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig();
        if (common) {
            // Milliseconds to seconds: 15000 gives 15. This is read only when the team is first
            // made, and without a configuration the earlier value stands.
            sGossipInterval = static_cast<float>(common->gossip_interval) * 0.001f;
        }
        teams.Add(teamID, AITeam());
    }
    teams.At(teamID).Add(std::move(creature));
}

void AITeam::UnRegister(std::int32_t teamID, const engine::Handle<Creature>& creature) {
    if (teamID != kPlayerTeam) {
        return;
    }
    if (AITeam* team = sAITeams().Find(teamID)) {
        // An emptied team stays in the map, so a later Register reuses it and does not read the
        // gossip interval again.
        team->Remove(creature);
    }
}

AITeam* AITeam::GetTeam(std::int32_t teamID) {
    AITeam* team = sAITeams().Find(teamID);
    if (!team) {
        engine::LogError("AITeam:GetTeam Error{0}", teamID);
    }
    return team;
}

void AITeam::Remove(const engine::Handle<Creature>& creature) {
    const auto found = std::ranges::find(TeamMembers, creature);
    if (found != TeamMembers.end()) {
        TeamMembers.erase(found);
    }
}

// The copy lets members join or leave while a caller loops over it. It filters out recycled
// creatures, not dead ones, and a handle in it can still go empty during the loop.
std::vector<engine::Handle<Creature>> AITeam::LiveMembers() const {
    std::vector<engine::Handle<Creature>> members;
    for (const engine::Handle<Creature>& member : TeamMembers) {
        if (member) {
            members.push_back(member);
        }
    }
    return members;
}

Creature* AITeam::FindTeammateByHPRate(const Creature& asker, float ratio) {
    const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig();
    // The asker competes as if it stood this far away. A configured 500 gives 5: at ratio 0.5 the
    // asker rates 2, a teammate at 3 rates 1 and goes first, and one at 8 rates 4.
    const float own_distance = static_cast<float>(common ? common->heal_hp_self_dst_base : 0) * 0.01f;
    std::vector<SortAble>& sorter = sCreatureSorter();
    const SorterScope scope(sorter);
    for (const engine::Handle<Creature>& member : LiveMembers()) {
        if (member->IsDead() || !(member->HPRatio() < ratio)) {
            continue;
        }
        const float distance = member.Get() == &asker ? own_distance : asker.Distance2D(*member);
        // The ratio is the same threshold for every candidate, so the order follows distance and
        // not missing health.
        sorter.push_back({.Object = member, .mSortRate = RateOf(distance * ratio)});
    }
    if (sorter.empty()) {
        return nullptr;
    }
    std::ranges::sort(sorter, ByRate);
    return sorter.front().Object.Get();
}

bool AITeam::FindEnemyOfTeamMember(Creature& asker, const Creature* except) {
    engine::Handle<Creature> kept;
    float kept_distance = 0;
    for (const engine::Handle<Creature>& member : LiveMembers()) {
        if (member.Get() == &asker || member.Get() == except) {
            continue;
        }
        Creature* target = member->CurrentTarget();
        if (!target || !asker.IsAttackable(*target)) {
            continue;
        }
        // Measured from the asker to the enemy, not to the teammate. At equal distance the target
        // found first is kept.
        const float distance = asker.Distance2D(*target);
        if (!kept || distance < kept_distance) {
            kept = engine::Handle<Creature>(target);
            kept_distance = distance;
        }
    }
    if (!kept) {
        return false;
    }
    asker.SetCurrentTarget(kept, true);
    return true;
}

bool AITeam::FindSkillOfTeamMember(const Creature& asker, const std::vector<int>& tags,
                                   engine::Handle<Creature>& member,
                                   engine::Shared<GameLogic::SkillUsage>& skill) {
    // Cleared first, so that a false return leaves both empty whatever the caller passed in.
    member = nullptr;
    skill = nullptr;
    std::vector<SortAble>& sorter = sCreatureSorter();
    const SorterScope scope(sorter);
    for (const engine::Handle<Creature>& each : LiveMembers()) {
        engine::Shared<GameLogic::SkillUsage> usage = each->GetUsableSkillByTags(tags, false, true);
        if (usage) {
            // Squares keep near members apart: distances 3 and 3.2 rate 9 and 10, where whole
            // metres would tie. An asker that is itself a member rates 0, the lowest.
            sorter.push_back({.Object = each,
                              .Userdata = std::move(usage),
                              .mSortRate = RateOf(asker.Distance2DSqr(*each))});
        }
    }
    if (sorter.empty()) {
        return false;
    }
    std::ranges::sort(sorter, ByRate);
    member = sorter.front().Object;
    skill = sorter.front().Userdata;
    return true;
}

void AITeam::StartAI(const std::string& state) {
    for (const engine::Handle<Creature>& member : LiveMembers()) {
        // Tested again, since starting one member may run a script that recycles a later one.
        if (member) {
            member->StartAI(state, -1);
        }
    }
}

void AITeam::StopMove() {
    for (const engine::Handle<Creature>& member : LiveMembers()) {
        if (member) {
            member->StopMove(true, true);
        }
    }
}

void AITeam::SetAbnormalCondition(int condition, bool value) {
    for (const engine::Handle<Creature>& member : LiveMembers()) {
        if (member) {
            member->SetAbnormalCondition(condition, value, true);
        }
    }
}

void AITeam::LeaveCutScene() {
    StartAI("idle");
    SetAbnormalCondition(static_cast<int>(GameLogic::eAbnormalConditions::eCutScene), false);
}

std::string AITeam::SetIdleTalk(const GameLogic::Creature& /*creature*/,
                                const GameLogic::PetAIParams& config) {
    std::string line = config.Get_talk(static_cast<std::int32_t>(eAITalkType::idle_talk));
    if (PlayerAvatarControl::HasPlayer()) {
        static constexpr std::string_view kPlayer = "[player]";
        const std::string& name = PlayerAvatarControl::PlayerAvatar()->EntityName();
        // The search resumes after the inserted name, so a name that itself contains the
        // placeholder is not expanded again and the loop ends. In "Hi [player]!" with the name
        // Ann, the match at 3 is replaced and the search goes on from 6.
        for (std::size_t at = line.find(kPlayer); at != std::string::npos;
             at = line.find(kPlayer, at + name.size())) {
            line.replace(at, kPlayer.size(), name);
        }
    }
    // Stamped whatever the line holds, even when it is empty.
    sLastGossipTimeStamp = engine::Time::Now();
    return line;
}

}  // namespace GameState::AI
