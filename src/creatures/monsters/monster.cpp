/*
 * Turns a monster's config rows and network record into its name, camp, speeds, hit reactions,
 * birth, death and foot effect. InitProperty looks up the monster row and its type row; the other
 * methods read these two pointers and check them, since either may be null. A body that arrives
 * with a new skeleton starts the birth command, and a running death command shuts out further
 * commands. OnRecycle drops the rows and birth flags before the object is used again. HumanMonster
 * and Summon build on this with their own visuals or camp rules.
 */
#include "creatures/monsters/monster.h"

#include "actor/model/actor.h"
#include "config/models/common_config_model.h"
#include "config/models/monster_model.h"
#include "config/models/skill_tables.h"
#include "config/rows/hud_rows.h"
#include "control/commands/dead_command.h"
#include "control/commands/life_commands.h"
#include "core/text/language.h"
#include "creatures/creature_effects.h"
#include "creatures/players/player_avatar.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/math/color.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/objects/head_over_display.h"
#include "net/attributes/entity_attr.h"
#include "net/attributes/slot_constants.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

using ConfigData::eEntityType;
using ConfigData::EntityDefines;
using ConfigData::EntityDefineValues;

constexpr std::uint32_t kOfflineBit = 1U << 7;
// Config times are in milliseconds and timers in seconds, so a row value of 1500 becomes 1.5.
constexpr float kMilliseconds = EntityDefines::MSEC_TO_SEC;
constexpr float kCentimetres = EntityDefines::CMETER_TO_METER;

// These two kinds are neutral whatever their stand point or type row says; the camp methods test
// this first.
bool IsNeutralType(const SceneObject& creature) {
    return creature.EntityType() == eEntityType::TYPE_COLLECTABLE ||
           creature.EntityType() == eEntityType::TYPE_DISPLAY_MONSTER;
}

// A creature without a record counts as having stand point 0, the same as one that has none set.
std::int32_t StandPointOf(const SceneObject& creature) {
    const auto& record = creature.EntityAttr();
    return record ? record->GetInt(NetWorkUnit::enPropCreature::P_STAND_POINT) : 0;
}

}  // namespace

REGISTER_CLASS(Monster, NPCBase);
REGISTER_CLASS(HumanMonster, Monster);
REGISTER_CLASS(Summon, Monster);

void Monster::Describe(engine::Type<Monster>& /*type*/) {}
void HumanMonster::Describe(engine::Type<HumanMonster>& /*type*/) {}
void Summon::Describe(engine::Type<Summon>& /*type*/) {}

// Without a record the monster counts as not spawning, so InitProperty shows its foot effect
// straight away.
bool Monster::IsSpawning() const {
    return mEntityAttr && EntityDefines::IsMonsterSpawning(*mEntityAttr);
}

void Monster::OnRecycle() {
    // Both flags gate CommandBorn. If mIsSpawnBehaviorCalled stayed raised, the next life would
    // skip its birth; if mHasBodyLoaded did, birth could start before the new body is there.
    mHasBodyLoaded = false;
    mIsSpawnBehaviorCalled = false;
    // What hangs on the monster would follow it into its next life.
    StopFootEffect();
    mMonsterConfig = nullptr;
    mMonsterTypeConfig = nullptr;
    _mHitMass = nullptr;
    mDespawnTime = 0;
    NPCBase::OnRecycle();
}

// The type row can only veto: with its selectable off, a request for true is passed on as false.
// Until that row is known the value goes through unchanged.
void Monster::SetIsSelectable(bool value) {
    if (mMonsterTypeConfig && !mMonsterTypeConfig->selectable) {
        value = false;
    }
    NPCBase::SetIsSelectable(value);
}

// The level is added only to a name that is present and not empty, and only when the row's
// showlevel is above 0; otherwise the name is passed on as given.
void Monster::SetHUDName(const engine::OptionalText& name, bool fadeout) {
    engine::OptionalText shown = name;
    if (name && !name->empty() && mMonsterConfig && mMonsterConfig->showlevel > 0) {
        const std::int32_t level =
            mEntityAttr ? mEntityAttr->GetInt(NetWorkUnit::enPropCreature::P_LEVEL) : 0;
        shown = engine::Format(GameCore::Language::Get(NAME_FORMAT), *name, level);
    }
    if (mMonsterTypeConfig) {
        // Set before the base shows the name. A colour text that does not parse leaves the current
        // colour in place.
        if (const std::optional<engine::Color> color = engine::ParseColor(mMonsterTypeConfig->color)) {
            mEntityNameColor = *color;
        }
    }
    NPCBase::SetHUDName(shown, fadeout);
}

engine::Vector3 Monster::GetHitMassCenter() const {
    return _mHitMass ? _mHitMass->Position() : NPCBase::GetHitMassCenter();
}

void Monster::DespawnSelf(float delay) {
    // For a dead monster a delay of 0 means the time that DoNormalCommandDead worked out: with
    // mDespawnTime at 2, DespawnSelf(0) waits 2 seconds. An explicit delay wins, and a living
    // monster keeps its 0.
    if (delay == 0 && IsDead()) {
        delay = mDespawnTime;
    }
    StopAllBufferEffect();
    if (mEntityAttr) {
        mEntityAttr->buffs.clear();
    }
    StopFootEffect();
    NPCBase::DespawnSelf(delay);
}

void Monster::OnStateChange(std::uint32_t new_value, std::uint32_t old_value) {
    NPCBase::OnStateChange(new_value, old_value);
    // Taken from the new value on each change, so the text goes away again once the bit is
    // cleared.
    SetOfflineText((new_value & kOfflineBit) != 0);
}

void Monster::OnRecvDamage(std::int32_t /*damage*/) {
    MarkDisplayHP();
    // This branch returns before the cooldown below, so such a monster reacts to each hit and
    // leaves the timestamp alone.
    if (IsRestats()) {
        CommandHitReact(false);
        return;
    }
    // The plain animation is left out while the monster moves, and a hitreact_delay below 1 turns
    // it off for the whole type.
    if (IsMoving() || !mMonsterTypeConfig || mMonsterTypeConfig->hitreact_delay < 1) {
        return;
    }
    const float now = engine::Time::Unscaled();
    if (now <= mHitReactTimestamp) {
        return;
    }
    // Unscaled time keeps the gap the same when the game's time scale changes. With a delay of
    // 800, a hit at 10.0 blocks the animation up to and including 10.8; hits in between only mark
    // the HP display.
    mHitReactTimestamp = now + static_cast<float>(mMonsterTypeConfig->hitreact_delay) * kMilliseconds;
    RunAnimator(kHitReactAnimation, false, 1);
}

void Monster::SetupHUDFlags() {
    const IHeadOverDisplays* displays = IHeadOverDisplays::Installed();
    const ConfigData::entity_hud_option* row =
        displays ? displays->GetOption(static_cast<int>(mEntityType)) : nullptr;
    // Without installed displays or a row for this entity type, both flags keep the values they
    // had.
    if (!row) {
        return;
    }
    std::optional<int> monster_type;
    if (mMonsterTypeConfig) {
        monster_type = mMonsterTypeConfig->type;
    }
    const ConfigData::HudFlags flags = row->FlagsFor(mEntityID, monster_type);
    HUD_Name_DisplayFlag = static_cast<Framework::eHUD_DisplayFlag>(flags.name_flag);
    HUD_HP_DisplayFlag = static_cast<Framework::eHUD_DisplayFlag>(flags.hp_flag);
}

void Monster::InitProperty() {
    NPCBase::InitProperty();
    const ConfigData::MonsterModel& monsters = ConfigData::MonsterModel::Instance();
    mMonsterConfig = monsters.GetMonster(mEntityID, OptionInterface::Monster_Default_Config_ID);
    // An unknown id ends the setup here, so radius, speeds, shader and camp row are not taken from
    // config; the null row then makes birth, death and foot effect do nothing.
    if (!mMonsterConfig) {
        engine::LogError("unable to find monster config id {0}", mEntityID);
        return;
    }
    const ConfigData::monsterconfig& row = *mMonsterConfig;
    mMonsterTypeConfig = monsters.GetMonsterTypeConfig(row.monsterType);
    if (mEntityAttr) {
        mEntityAttr->set_monster_type(row.monsterType);
    }
    // A volume of n gives a radius of n minus one half: 1 gives 0.5, 3 gives 2.5, and anything
    // below 1 gives 0.
    SetRadiusForSkillCollision(row.volume < 1 ? 0 : (2.0f * static_cast<float>(row.volume) - 1) * 0.5f);
    BodySpeedWeight = static_cast<float>(row.bodySpeedWeight);
    mDeadBehavior = row.deadBehavior;
    mDisappearBehavior = row.disappear;
    if (mMonsterTypeConfig) {
        SetIsSelectable(mMonsterTypeConfig->selectable);
    }
    SetDefaultMoveSpeed(static_cast<float>(row.moveSpeed) * kCentimetres);
    // The row holds the milliseconds of a full turn: 500 gives 360 / 0.5 = 720 degrees per second.
    // Values below 1 take the default, which also avoids dividing by 0.
    SetTurnSpeed(row.turnSpeed >= 1 ? 360.0f / (static_cast<float>(row.turnSpeed) * kMilliseconds)
                                    : EntityDefines::Values().DEFAULT_TURNSPEED);
    // A spawning monster has to wait: CommandBorn shows the effect if the row has no birth
    // behaviour.
    if (!IsSpawning()) {
        ShowFootEffect(false);
    }
    const ConfigData::shaderconfig* shader = nullptr;
    // The type's shader takes precedence, and the monster's own is looked up only when the type
    // names none. With neither, null is passed on.
    if (mMonsterTypeConfig && !mMonsterTypeConfig->shader.empty()) {
        shader = ConfigData::CommonConfigModel::GetShader(mMonsterTypeConfig->shader);
    } else if (!row.shader.empty()) {
        shader = ConfigData::CommonConfigModel::GetShader(row.shader);
    }
    visiblityModule().InitRuntimeShader(shader);
}

void Monster::InitVisible() {
    NPCBase::InitVisible();
    mSupportTweenPunch = true;
}

// Returns false and leaves `camp` untouched when there is no player or both stand points are 0;
// callers then fall back to the type row. Otherwise equal points are neutral and different ones
// hostile: 2 against 2 is neutral, 2 against 0 hostile.
bool Monster::CampByStandPoint(const Creature& monster, std::uint32_t& camp) {
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    if (!player) {
        return false;
    }
    const std::int32_t own = StandPointOf(monster);
    const std::int32_t players = StandPointOf(*player);
    if (own == 0 && players == 0) {
        return false;
    }
    const EntityDefineValues& values = EntityDefines::Values();
    camp = own == players ? values.CampNeutralValue : values.CampHostileValue;
    return true;
}

std::uint32_t Monster::CampBit(int camp) {
    // The row's number is data: shift unsigned, modulo the word, so that camp 31 is the top bit.
    return static_cast<std::uint32_t>(engine::Bit(camp));
}

void Monster::InitAIProperty() {
    const EntityDefineValues& values = EntityDefines::Values();
    // Neutral kinds leave before SetTeamID, so their team is not changed here.
    if (IsNeutralType(*this)) {
        _mCampValue = values.CampNeutralValue;
        return;
    }
    std::uint32_t camp = 0;
    _mCampValue = CampByStandPoint(*this, camp) ? camp : GetCampValueByMonsterType();
    SetTeamID(TeamOthers);
}

// Makes the same choice as InitAIProperty for ordinary monsters, but returns it without storing
// it.
std::uint32_t Monster::StandPointCamp() const {
    std::uint32_t camp = 0;
    return CampByStandPoint(*this, camp) ? camp : GetCampValueByMonsterType();
}

// A missing type row or a camp below 1 means hostile here, whereas HumanMonster's version falls
// back to neutral.
std::uint32_t Monster::GetCampValueByMonsterType() const {
    const int camp = mMonsterTypeConfig ? mMonsterTypeConfig->camp : 0;
    return camp < 1 ? EntityDefines::Values().CampHostileValue : CampBit(camp);
}

// Judges a target against the current player by stand point alone and never consults the type row.
// The player's point must be set for a match, so two zeros give hostile, unlike in
// CampByStandPoint.
std::uint32_t Monster::GetCampType(const Creature& target) {
    const EntityDefineValues& values = EntityDefines::Values();
    if (IsNeutralType(target)) {
        return values.CampNeutralValue;
    }
    const engine::Handle<PlayerAvatar> player = PlayerAvatar::Current();
    const std::int32_t players = player ? StandPointOf(*player) : 0;
    if (players != 0 && players == StandPointOf(target)) {
        return values.CampNeutralValue;
    }
    return values.CampHostileValue;
}

// A negative argument changes nothing. Otherwise the monster row decides and the argument serves
// only when there is no row.
void Monster::InitShadow(std::int32_t shadowType) {
    if (shadowType < 0) {
        return;
    }
    mShadowType = mMonsterConfig ? mMonsterConfig->shadowType : shadowType;
}

void Monster::AddIntReactionSlots(IntSlotSet& slots) const {
    NPCBase::AddIntReactionSlots(slots);
    slots.set(NetWorkUnit::enPropCreature::P_STAND_POINT);
}

bool Monster::IntAttrChangeHandler(int key, std::int32_t old_value) {
    // Only the stand point needs to know whether the base's reaction ended this life.
    if (key != NetWorkUnit::enPropCreature::P_STAND_POINT) {
        return NPCBase::IntAttrChangeHandler(key, old_value);
    }
    // The base's reaction may end this life, so the life is noted beforehand and members are
    // touched afterwards only if it still holds.
    const CreaturePtr life = ThisWeakPtr();
    const bool handled = NPCBase::IntAttrChangeHandler(key, old_value);
    // The value is read again from the record, so a stand point equal to the old one leaves camp
    // and HUD alone.
    if (!life.IsVaildSafe() || !mEntityAttr || mEntityAttr->GetInt(key) == old_value) {
        return handled;
    }
    SetCampValue(GetCampType(*this));
    RefreshHUDCondition();
    return handled;
}

void Monster::OnBodyPartChanged(int slot, bool changeSkeleton) {
    const CreaturePtr life = ThisWeakPtr();
    NPCBase::OnBodyPartChanged(slot, changeSkeleton);
    if (!life.IsVaildSafe()) {
        return;
    }
    // Must be raised before CommandBorn below, which refuses to run without it. It is raised for a
    // mere part change as well.
    mHasBodyLoaded = true;
    if (!changeSkeleton) {
        return;
    }
    if (IsSpawning()) {
        CommandBorn();
        // Starting the birth command may end this life too, hence the second check before the
        // actor is used.
        if (!life.IsVaildSafe()) {
            return;
        }
    }
    // Looked up again because a new skeleton brings its own attachment points. While this is null,
    // GetHitMassCenter uses the base's answer.
    _mHitMass = m_hasActor && m_actor ? m_actor->GetAttachmentPoint(EntityDefines::Values().HP_HITMASS, false)
                                      : nullptr;
}

// Commands that arrive while the death command runs are dropped silently; the caller gets no sign
// of it.
void Monster::RunCommand(engine::Shared<Command> command) {
    if (mIsDeadCommandRunning) {
        return;
    }
    NPCBase::RunCommand(std::move(command));
}

eWalkCommandResult Monster::CommandWalk(engine::Vector3 /*pos*/, int /*animatorID*/) {
    throw engine::Error("Monster.CommandWalk is not implemented");
}

// The unnamed parameters are ignored: the row supplies the removal delay and the isBaiShi flag
// instead.
void Monster::DoNormalCommandDead(float kick, bool dispear, bool /*isBaiShi*/, float /*delayRemove*/,
                                  std::int64_t killer) {
    if (!mMonsterConfig) {
        return;
    }
    const ConfigData::monsterconfig& row = *mMonsterConfig;
    mDespawnTime = static_cast<float>(dispear ? row.disappear_time : row.delayRemove) * kMilliseconds;
    // A time of 0 or less means no death command at all, on either path below.
    if (mDespawnTime <= 0) {
        return;
    }
    const SkillRecord* last = LastSkillUseOnMe();
    const ConfigData::skillaction* action =
        last ? ConfigData::SkillTables::Instance().skillAction.Get(last->actionID) : nullptr;
    // The skill's own death is played only if the monster is not just disappearing, the last
    // skill's action is known and lists a death, and the type can be kicked out. Any other case
    // goes to the base.
    if (!dispear && action && mMonsterTypeConfig && mMonsterTypeConfig->cankickout == 1 &&
        !action->deadBehavior.empty()) {
        // Entry 0 is present because the list was checked as not empty; entries 1 and 2 are
        // optional. With {5, 300, 1}, a kick of 1 gives distance 300 and type 1, a kick of 0 gives
        // distance 0 and type 1; {5} gives 0 for both.
        const std::vector<int>& death = action->deadBehavior;
        const int kick_distance = kick >= 1 && death.size() >= 2 ? death[1] : 0;
        const int kick_type = death.size() >= 3 ? death[2] : 0;
        const engine::Shared<DeadCommand> command = DeadCommand::Create();
        // The row keeps the removal delay in milliseconds; the command waits in seconds.
        command->Init(*this, mDeadBehavior, kDeadPriority, last->actionID, death[0], kick_distance, kick_type,
                      row.isBaiShi, static_cast<float>(row.delayRemove) * kMilliseconds, killer);
        RunCommand(command);
        // Raised only after RunCommand: set any earlier, it would make RunCommand drop the death
        // command itself.
        mIsDeadCommandRunning = true;
        return;
    }
    // The caller's kick and killer are not passed on here, and mIsDeadCommandRunning stays down,
    // so this path does not block later commands.
    NPCBase::DoNormalCommandDead(0, dispear, row.isBaiShi, mDespawnTime, 0);
    if (m_hasActor && m_actor) {
        m_actor->DisableShadow();
    }
}

// Runs at most once per life, and only after a body has loaded. True means that a birth command
// was issued; false covers both a refusal and a row without birth behaviour.
bool Monster::CommandBorn() {
    if (!mHasBodyLoaded || !mMonsterConfig || mIsSpawnBehaviorCalled) {
        return false;
    }
    // Raised before the behaviour is checked, so a monster without one is also finished after the
    // first call.
    mIsSpawnBehaviorCalled = true;
    if (mMonsterConfig->bornBehavior <= 0) {
        ShowFootEffect(false);
        return false;
    }
    const engine::Shared<BornCommand> command = BornCommand::Create();
    command->Init(*this, mMonsterConfig->bornBehavior, kBornPriority,
                  static_cast<float>(mMonsterConfig->playTime) * kMilliseconds, 0);
    RunCommand(command);
    return true;
}

int Monster::GetSwitchPriority() const {
    return mMonsterTypeConfig ? mMonsterTypeConfig->priority_switch : 0;
}

void Monster::ShowFootEffect(bool ispooded) {
    if (!mMonsterConfig || mMonsterConfig->footEffect <= 0) {
        return;
    }
    // Ends the previous effect first, so that its handle is not overwritten while it still plays.
    StopFootEffect();
    const int handle = CreatureEffects::PlayAttached(mMonsterConfig->footEffect, ThisTransform(), ispooded);
    // Any result that is not positive is stored as 0, the value that StopFootEffect takes as
    // nothing to stop.
    mFootEffectHandle = handle > 0 ? handle : 0;
}

void Monster::StopFootEffect() {
    if (mFootEffectHandle > 0) {
        CreatureEffects::Stop(mFootEffectHandle);
    }
    mFootEffectHandle = 0;
}

// Reads the monster row's camp, not the type row's camp from which _mCampValue may be derived.
bool Monster::GetIsFriendMonster() const {
    return mMonsterConfig && mMonsterConfig->camp == 1;
}

// HumanMonster.

void HumanMonster::InitVisible() {
    // A value of 0 in the record means that the part is not set, and the body, hair, wing or
    // weapon is then left as it is. Without a record all four are skipped, but dust and HUD are
    // still set up.
    if (const NetWorkUnit::monster_attr* record = attribute()) {
        if (record->body() != 0) {
            ChangeBody(record->body());
        }
        if (record->human_monster_hair() != 0) {
            UpdateHair(static_cast<std::uint32_t>(record->human_monster_hair()));
        }
        if (record->human_monster_wing() != 0) {
            ChangeWing(record->human_monster_wing());
        }
        if (record->human_monster_weapon() != 0) {
            ChangeWeapon(record->human_monster_weapon());
        }
    }
    if (OptionInterface::HumanMonster_Enable_Dust) {
        stateEffect().EnableEffect(kDustSlot, kDustEffect, "");
    }
    SetupHUDDisplay(false);
}

// Has no exception for neutral kinds, so the team is set in every case.
void HumanMonster::InitAIProperty() {
    std::uint32_t camp = 0;
    _mCampValue = CampByStandPoint(*this, camp) ? camp : GetCampValueByMonsterType();
    SetTeamID(TeamOthers);
}

std::uint32_t HumanMonster::GetCampValueByMonsterType() const {
    const int camp = typeconfig() ? typeconfig()->camp : 0;
    return camp < 1 ? EntityDefines::Values().CampNeutralValue : CampBit(camp);
}

// Summon.

void Summon::InitAIProperty() {
    // A summon is neutral from the start: neither stand points nor the type row are asked.
    _mCampValue = EntityDefines::Values().CampNeutralValue;
    SetTeamID(TeamNone);
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    engine::Handle<Creature> owner;
    // The owner may be unknown or not present; the summon then keeps its own direction instead of
    // turning to the owner's.
    if (mEntityAttr && manager && manager->FindEntity(mEntityAttr->owner(), owner)) {
        TurnTo(owner->Dir(), EntityDefines::Values().DEFAULT_TURNSPEED);
    }
}

}  // namespace GameLogic
