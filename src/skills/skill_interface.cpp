/*
 * Sits between the scripts and the creatures: it finds the main player, turns rows of numbers into
 * SkillUsage settings and passes slot presses on to skill control or to the player's running AI.
 * Two facades share this code and differ in the slot types they accept, where the full cool-down
 * comes from and when a press is handed over. Replacing or updating the player's skill list also
 * marks skills in one shared pending list, which a background routine works off entry by entry.
 * Calls for the main player do nothing, or return null, -1 or false, while there is no such
 * player.
 */
#include "skills/skill_interface.h"

#include <algorithm>

#include "config/models/skill_model.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "entity/manager/entity_manager.h"
#include "entity/modules/combat_modules.h"
#include "skills/skill_control.h"

namespace GameLogic {
namespace {

constexpr float kMillisecond = 0.001f;
// A row of nine elements is valid and simply has no full cool-down; the tenth, at index 9, is read
// only when the row is at least this long.
constexpr std::size_t kRowWithFullCD = 10;
/// Game seconds between two skills whose effects are preloaded.
constexpr float kPreloadInterval = 1;

/// The machines of the main player's AI that a press is handed to instead of breaking them.
constexpr int kSkillUseMachine = 0;
constexpr int kHookMachine = 2;

// Asked anew whenever preloading has to start, so no component is held here between runs.
SkillInterface::PreloadHost g_preloadHost = nullptr;

/// One skill row, read element by element.
struct SkillRow {
    explicit SkillRow(const engine::Values& row)
        : slot_type(Element<std::int16_t>(row, 0)),
          id(Element<std::uint16_t>(row, 1)),
          level(Element<std::uint8_t>(row, 2)),
          remaining_ms(Element<std::int32_t>(row, 3)),
          usable(Element<std::int32_t>(row, 5) != 0),
          type(Element<std::int32_t>(row, 6)),
          group(Element<std::int32_t>(row, 7)),
          priority(Element<std::int32_t>(row, 8)),
          full_ms(row.size() >= kRowWithFullCD ? Element<std::int32_t>(row, 9) : 0) {
        // The value is dropped, but reading it puts this element under the same width check as the
        // others.
        Element<std::int32_t>(row, 4);
    }

    template <std::integral T>
    static T Element(const engine::Values& row, std::size_t index) {
        // Row numbers arrive as doubles; the member's own type sets the range, so a level of 256
        // does not fit the 8 bits and is refused instead of wrapping to 0.
        return engine::RoundChecked<T>(engine::At(row, index).ToDouble());
    }

    std::int16_t slot_type;
    std::uint16_t id;
    std::uint8_t level;
    std::int32_t remaining_ms;
    bool usable;
    std::int32_t type;
    std::int32_t group;
    std::int32_t priority;
    std::int32_t full_ms;
};

/// Group, type and priority, which both facades take from the row alike.
void TakeRowRest(SkillUsage& usage, const SkillRow& row) {
    // Values below 1 mean the row has nothing to say, and the usage keeps the type or priority it
    // already has.
    if (row.type >= 1) {
        usage.type = row.type;
    }
    if (row.priority >= 1) {
        usage.priority = row.priority;
    }
}

/// The skill facade hands a press to the skill-use and the hook machines; the game facade to any.
int UseSkillSlot(int id, bool breakCurrentAI, bool schedule_in_any_machine) {
    Creature* player = SkillInterface::MainPlayer();
    const engine::Shared<SkillUsage> usage = player ? player->FindUsableSkill(id) : nullptr;
    if (!usage) {
        return -1;
    }
    const int ai = player->HasAIModuleRunning();
    // A negative number means that no machine runs, so there is nothing to hand over to. With
    // machine 1 running and no break asked for, the skill facade uses the skill at once, while the
    // game facade schedules it.
    const bool hand_over = schedule_in_any_machine ? ai >= 0 : (ai == kSkillUseMachine || ai == kHookMachine);
    if (!breakCurrentAI && hand_over) {
        return SkillInterface::PlayerScheduleUseSkillSlot(id) ? 1 : -1;
    }
    return GameState::SkillControl::PlayerUseSkillSlot(*usage, *player) ? 0 : -1;
}

}  // namespace

Creature* SkillInterface::MainPlayer() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const std::optional<std::int64_t> handle = manager->MainPlayerHandle();
    return handle ? manager->Entities().Find(*handle) : nullptr;
}

// Built on first use and returned by reference, so marking and working off change the same list.
std::vector<SkillInterface::SkillEffectFlag>& SkillInterface::s_SkillEffectPreload() {
    static std::vector<SkillEffectFlag> list;
    return list;
}

void SkillInterface::InitWithNetSkillList(const engine::Values& data, SkillInitFlag refresh) {
    Creature* player = MainPlayer();
    if (!player) {
        return;
    }
    // The order matters: the old skills are marked for release before the list changes, the new
    // ones for preloading after it. With old skills 1 and 2 and new skills 2 and 3, the marks end
    // as 1 released, 2 and 3 preloaded; skill 2 is not released in between because its entry is
    // merely flipped back.
    UnPreloadSkill(*player);
    player->InitWithNetSkillList(data, refresh);
    PreloadSkill(*player);
}

void SkillInterface::InitWithNetSkillList(Creature& creature, const engine::Values& input,
                                          SkillInitFlag refresh) {
    creature.InitWithNetSkillList(input, refresh);
}

void SkillInterface::UpdateWithNetSkillList(const engine::Values& data) {
    Creature* player = MainPlayer();
    if (!player) {
        return;
    }
    UnPreloadSkill(*player);
    player->UpdateWithNetSkillList(data);
    PreloadSkill(*player);
}

engine::Shared<SkillUsage> SkillInterface::UpdateEntitySkill(Creature& creature,
                                                             const engine::Values& values) {
    const SkillRow row(values);
    // Checked before the creature is touched, so a refused row leaves its skills as they were.
    if (row.slot_type < SkillUsage::eAttack || row.slot_type > SkillUsage::eAwakeEnter) {
        return nullptr;
    }
    const engine::Shared<SkillUsage> usage =
        creature.SetupSkillUsage(row.id, row.level, row.full_ms, row.usable, row.slot_type);
    if (!usage) {
        return nullptr;
    }
    // Unlike type and priority, the group is taken even when it is zero or negative.
    usage->group = row.group;
    if (row.remaining_ms >= 1) {
        // Without a full cool-down in the row the usage's own stands for it, so that no more than the
        // remaining time is left.
        const float full = row.full_ms != 0 ? static_cast<float>(row.full_ms) * kMillisecond : usage->CDTime;
        // Expressed as a moment of last use: with 8000 ms in full and 3000 ms remaining, the skill
        // counts as used 5 seconds ago, which leaves 3. With nothing remaining the last use time
        // is not touched.
        usage->SetLastUseTime(engine::Time::Unscaled() -
                              (full - static_cast<float>(row.remaining_ms) * kMillisecond));
    }
    TakeRowRest(*usage, row);
    return usage;
}

engine::Shared<SkillUsage> SkillInterface::GameUpdateEntitySkill(Creature& creature,
                                                                 const engine::Values& values) {
    const SkillRow row(values);
    if (row.slot_type < SkillUsage::eAttack || row.slot_type > SkillUsage::eTeleport) {
        return nullptr;
    }
    // Passes 0 as the full cool-down even if the row carries one; this facade relies on the
    // configuration instead.
    const engine::Shared<SkillUsage> usage =
        creature.SetupSkillUsage(row.id, row.level, 0, row.usable, row.slot_type);
    if (!usage) {
        return nullptr;
    }
    usage->group = row.group;
    if (row.remaining_ms >= 1) {
        // The cool-down of the level that set up the usage, so that the remaining time is what is left of it.
        const float full = engine::Require(usage->config).GetCDTimeWithLatency(std::max(row.level - 1, 0));
        usage->SetLastUseTime(engine::Time::Unscaled() -
                              (full - static_cast<float>(row.remaining_ms) * kMillisecond));
    }
    TakeRowRest(*usage, row);
    return usage;
}

void SkillInterface::GameInitWithNetSkillList(const engine::Values& data) {
    if (Creature* player = MainPlayer()) {
        player->InitWithNetSkillList(data, SkillInitFlag::eInital);
    }
}

engine::Shared<SkillUsage> SkillInterface::UpdateSkill(const engine::Values& row) {
    return UpdatePlayerSkill(row, &UpdateEntitySkill);
}

engine::Shared<SkillUsage> SkillInterface::GameUpdateSkill(const engine::Values& row) {
    return UpdatePlayerSkill(row, &GameUpdateEntitySkill);
}

engine::Shared<SkillUsage> SkillInterface::UpdatePlayerSkill(const engine::Values& row, SetupFromRow setup) {
    Creature* player = MainPlayer();
    if (!player) {
        return nullptr;
    }
    engine::Shared<SkillUsage> usage = setup(*player, row);
    // Only a row that was accepted makes the skill module initialize again.
    if (usage && player->SkillModuleOf()) {
        player->SkillModuleOf()->Initialize();
    }
    return usage;
}

void SkillInterface::SetNormalAttack(std::vector<std::int32_t> ids) {
    if (Creature* player = MainPlayer()) {
        player->InitNormalAttack(std::move(ids));
    }
}

int SkillInterface::PlayerUseSkillSlot(int id, bool breakCurrentAI) {
    return UseSkillSlot(id, breakCurrentAI, false);
}

int SkillInterface::GamePlayerUseSkillSlot(int id, bool breakCurrentAI) {
    return UseSkillSlot(id, breakCurrentAI, true);
}

bool SkillInterface::PlayerScheduleUseSkillSlot(int id) {
    Creature* player = MainPlayer();
    if (!player || !player->FindUsableSkill(id)) {
        return false;
    }
    // Only a PlayerAvatar can hold a scheduled skill; for another kind of creature nothing is
    // stored, yet the answer is still true.
    if (auto* avatar = dynamic_cast<PlayerAvatar*>(player)) {
        avatar->SetScheduledSkill(player->FindUsableSkill(id));
    }
    return true;
}

// Accepts null, which lets UpdatePlayerCD pass on the main player without a check. A time of 0 is
// taken as given; only negative ones are replaced by the present.
void SkillInterface::UpdateCreatureCD(Creature* creature, int id, float time, bool withCommonCD) {
    if (!creature) {
        return;
    }
    creature->OnSkillUse_END(id, time < 0 ? engine::Time::Unscaled() : time, withCommonCD);
}

void SkillInterface::UpdatePlayerCD(int id, float time, bool withCommonCD) {
    UpdateCreatureCD(MainPlayer(), id, time, withCommonCD);
}

void SkillInterface::PlayerSetSkillUserOrder(std::vector<std::int32_t> order, int orderIndex) {
    if (Creature* player = MainPlayer()) {
        player->SetUseSkillInOrder(std::move(order), orderIndex);
    }
}

void SkillInterface::PlayerSetSkillUserOrderIndex(int orderIndex) {
    if (Creature* player = MainPlayer()) {
        player->SetUseSkillInOrderIndex(orderIndex);
    }
}

void SkillInterface::StopCreatureSkill(Creature* creature, int /*id*/) {
    // Without a running skill command the creature is left alone, so whatever else it is doing is
    // not cut short.
    if (!creature || !creature->RunningSkillCommand()) {
        return;
    }
    creature->StopMainCommand();
    creature->CommandIdle();
}

void SkillInterface::StopPlayerSkill(int id) {
    StopCreatureSkill(MainPlayer(), id);
}

void SkillInterface::CleanupSkill() {
    GameState::SkillControl::Instance().LeaveGameState();
}

// The latest mark wins. A skill already pending keeps its place and only changes its flag, which
// keeps the list at one entry per id; a new one goes to the end.
void SkillInterface::MarkPreload(const Creature& creature, bool flag) {
    const EntityModule::SkillModule* skills = creature.SkillModuleOf();
    if (!skills) {
        return;
    }
    std::vector<SkillEffectFlag>& pending = s_SkillEffectPreload();
    for (const auto& [id, usage] : skills->SkillUseInfo) {
        const auto entry = std::ranges::find(pending, id, &SkillEffectFlag::id);
        if (entry != pending.end()) {
            entry->flag = flag;
        } else {
            pending.push_back({id, flag});
        }
    }
}

void SkillInterface::UnPreloadSkill(const Creature& creature) {
    MarkPreload(creature, false);
}

void SkillInterface::PreloadSkill(const Creature& creature) {
    // Marks come first, so they stay pending even if no host is there to start the routine. A
    // routine that is already running finds them by itself, and a second one would double the
    // pace.
    MarkPreload(creature, true);
    if (sSkillPreloadCoroutine.IsRunning()) {
        return;
    }
    if (!g_preloadHost) {
        return;
    }
    if (const engine::Handle<engine::Component> host = g_preloadHost()) {
        sSkillPreloadCoroutine = host->StartRoutine(DOPreloadSkill());
    }
}

void SkillInterface::InstallPreloadHost(PreloadHost host) {
    g_preloadHost = host;
}

void SkillInterface::StopPreload() {
    if (sSkillPreloadCoroutine.IsRunning()) {
        sSkillPreloadCoroutine.Stop();
    }
    sSkillPreloadCoroutine = {};
}

// The list is looked at again after each wait, so marks added meanwhile are still handled. Three
// entries take three steps a second apart, and a fourth look finds nothing and ends the loop.
engine::Routine SkillInterface::DOPreloadSkill() {
    while (PreloadNext()) {
        co_await engine::Seconds(kPreloadInterval);
    }
    // Clears the handle at the end, so that the next PreloadSkill can start a new run.
    sSkillPreloadCoroutine = {};
}

bool SkillInterface::PreloadNext() {
    std::vector<SkillEffectFlag>& pending = s_SkillEffectPreload();
    if (pending.empty()) {
        return false;
    }
    // Copied, since erasing the first element shifts the others and a reference would then name a
    // different entry. It is also off the list before skill control is called.
    const SkillEffectFlag next = pending.front();
    pending.erase(pending.begin());
    if (next.flag) {
        GameState::SkillControl::PreLoadSkillEffects(next.id);
    } else {
        GameState::SkillControl::SetSkillEffectCache(next.id, false);
    }
    return true;
}

}  // namespace GameLogic
