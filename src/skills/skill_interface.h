#pragma once

#include <cstdint>
#include <vector>

#include "config/models/skill_usage.h"
#include "engine/base/delegate.h"
#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "engine/scene/frame/routine.h"
#include "entity/creature/creature.h"

namespace GameLogic {

/// How the scripts give creatures their skill lists, press the main player's skill slots, adjust cool-downs
/// and hear of the main player's skill requests; it also keeps the effects of the main player's skills
/// preloaded in the background, one skill a second. Main thread only.
///
/// A skill row is an array of numbers: slot type, skill id, level, remaining cool-down (ms), unused, usable
/// flag, skill type, group, AI priority and, optionally, the full cool-down (ms). A number that does not fit
/// its element's width raises ArithmeticError.
class SkillInterface {
public:
    /// What is to happen to one skill's effects: preloaded when `flag`, their cache mark released otherwise.
    struct SkillEffectFlag {
        int id = 0;
        bool flag = false;
    };

    using PlayerUserSkillRequest = engine::Delegate<void(int)>;
    using PlayerUserSkillResponse = engine::Delegate<void(int, int)>;
    using EntityUserSkillRequest = engine::Delegate<void(std::int64_t, int)>;
    using EntityUserSkillResponse = engine::Delegate<void(std::int64_t, int, std::uint8_t)>;

    /// The four callback slots. The skill-use code calls the first three: after the main player's skill
    /// request was sent, when the server's answer to it arrives, and after a player pet's request was sent.
    /// Nothing calls the last.
    struct CallbackSlots {
        PlayerUserSkillRequest PlayerUserSkillRequestCallback;
        PlayerUserSkillResponse PlayerUserSkillResponseCallback;
        EntityUserSkillRequest EntityUserSkillRequestCallback;
        EntityUserSkillResponse EntityUserSkillResponseCallback;
    };
    static inline CallbackSlots s_callbacks;
    /// The game facade's own four slots, which nothing in this client calls.
    static inline CallbackSlots s_gameInterfaceCallbacks;

    /// The main player's: none without one.
    static void InitWithNetSkillList(const engine::Values& data, SkillInitFlag refresh);
    static void InitWithNetSkillList(Creature& creature, const engine::Values& input, SkillInitFlag refresh);
    static void UpdateWithNetSkillList(const engine::Values& data);
    /// Sets up one usage from a row; none for a slot type outside 1 to 5 or a skill without its row.
    static engine::Shared<SkillUsage> UpdateEntitySkill(Creature& creature, const engine::Values& row);
    /// The main player's, and then its skill module counts its skills anew.
    static engine::Shared<SkillUsage> UpdateSkill(const engine::Values& row);
    static void SetNormalAttack(std::vector<std::int32_t> ids);
    /// 0 when used at once, 1 when handed to the running AI, -1 when not possible.
    static int PlayerUseSkillSlot(int id, bool breakCurrentAI);
    static bool PlayerScheduleUseSkillSlot(int id);
    /// A negative time means now (unscaled seconds).
    static void UpdateCreatureCD(Creature* creature, int id, float time, bool withCommonCD);
    static void UpdatePlayerCD(int id, float time, bool withCommonCD);
    static void PlayerSetSkillUserOrder(std::vector<std::int32_t> order, int orderIndex);
    static void PlayerSetSkillUserOrderIndex(int orderIndex);
    /// Stops the creature's running skill command and makes it idle; `id` is not used.
    static void StopCreatureSkill(Creature* creature, int id);
    static void StopPlayerSkill(int id);
    /// Forgets the main player's skill tables and stops the preloading.
    static void CleanupSkill();

    /// Marks the creature's skills to have their effects released, or preloaded.
    static void UnPreloadSkill(const Creature& creature);
    static void PreloadSkill(const Creature& creature);
    /// The pending entries stay for the next preload.
    static void StopPreload();
    /// Handles the first pending entry; false when there was none.
    static bool PreloadNext();

    /// In insertion order; one entry a skill.
    static std::vector<SkillEffectFlag>& s_SkillEffectPreload();
    /// Runs on the preload host, one pending entry a second of game time, while there are any.
    static inline engine::RoutineHandle sSkillPreloadCoroutine;
    /// The persistent component that the preloading runs on, or none; app/ installs the game-mode
    /// manager. Without a host nothing is preloaded in the background.
    using PreloadHost = engine::Handle<engine::Component> (*)();
    static void InstallPreloadHost(PreloadHost host);

    /// The main player, from the entity manager; none without one.
    static Creature* MainPlayer();

    // The game facade's older twins.
    /// Always builds new modules, and leaves the preloading alone.
    static void GameInitWithNetSkillList(const engine::Values& data);
    static engine::Shared<SkillUsage> GameUpdateSkill(const engine::Values& row);
    /// Slot types 1 to 4 only, and the configured cool-down of the row's level in place of a full one.
    static engine::Shared<SkillUsage> GameUpdateEntitySkill(Creature& creature, const engine::Values& row);
    /// Schedules whenever an AI machine runs and the current one is not to be broken.
    static int GamePlayerUseSkillSlot(int id, bool breakCurrentAI);

private:
    using SetupFromRow = engine::Shared<SkillUsage> (*)(Creature& creature, const engine::Values& row);

    static engine::Shared<SkillUsage> UpdatePlayerSkill(const engine::Values& row, SetupFromRow setup);
    static engine::Routine DOPreloadSkill();
    static void MarkPreload(const Creature& creature, bool flag);
};

}  // namespace GameLogic
