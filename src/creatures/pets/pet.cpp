/*
 * Sets up pets from their records and reacts when those records change. Pet handles what both
 * kinds share, namely weapon, name colour and relive; PlayerPet adds AI machines that run on the
 * client, and OtherPet replaces the AI setup with a neutral camp. Several methods call their base
 * first, which may end the pet's life. They therefore take a weak pointer beforehand and touch
 * members afterwards only while it is still valid.
 */
#include "creatures/pets/pet.h"

#include <memory>
#include <string>

#include "chat/settings/color_settings.h"
#include "config/models/pet_model.h"
#include "config/models/player_avatar_model.h"
#include "control/ai/ai_defines.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/ai/pet/ai_pet_state_manager.h"
#include "creatures/pets/pet_ai_params.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/commands/any_command.h"
#include "entity/defines/entity_defines.h"
#include "entity/modules/combat_modules.h"
#include "net/attributes/entity_attr.h"
#include "net/attributes/slot_constants.h"

namespace GameLogic {

namespace {

using ConfigData::EntityDefines;

constexpr int kMonsterWeaponKey = 54;
constexpr int kPetColorKey = NetWorkUnit::enPropMonster::P_PET_COLOR;
// A recorded attack speed of 1500 becomes 1.5.
constexpr float kAttackSpeedUnit = 0.001f;
/// The profession whose defaults give every pet its move speed.
constexpr int kPetSpeedProfession = 1;
// The position of the battle machine in the order in which InitAIState adds them, so it has to
// change when that order does.
constexpr int kBattleManager = 1;

}  // namespace

REGISTER_CLASS(Pet, NPCBase);
REGISTER_CLASS(PlayerPet, Pet);
REGISTER_CLASS(OtherPet, Pet);

void Pet::Describe(engine::Type<Pet>& /*type*/) {}
void PlayerPet::Describe(engine::Type<PlayerPet>& /*type*/) {}
void OtherPet::Describe(engine::Type<OtherPet>& /*type*/) {}

// Pet.

void Pet::SetHUDName(const engine::OptionalText& name, bool fadeout) {
    const CreaturePtr life = ThisWeakPtr();
    NPCBase::SetHUDName(name, fadeout);
    // The life test comes first because attribute() already reads a member of the pet.
    if (!life.IsVaildSafe() || !attribute()) {
        return;
    }
    NetWorkUnit::monster_attr& record = *attribute();
    // The name colour overwrites the pet type in the record itself, so later readers of pet_type()
    // get that value too.
    record.set_pet_type(record.namecolor());
    ApplyNameColor(record.pet_type());
}

void Pet::ApplyNameColor(std::uint32_t value) {
    const std::string alias = std::to_string(value);
    mEntityNameColor = GameLogic::ColorSettings::Instance().GetColor(alias);
}

void Pet::InitProperty() {
    NPCBase::InitProperty();
    if (mEntityAttr) {
        mMonsterID = mEntityAttr->id();
    }
}

// The weapon comes last because LoadPetWeapon gives up when the actor is not there yet.
void Pet::InitVisible() {
    const CreaturePtr life = ThisWeakPtr();
    NPCBase::InitVisible();
    if (life.IsVaildSafe()) {
        LoadPetWeapon();
    }
}

// PlayerPet and OtherPet replace this without calling it, so a change here does not reach them.
void Pet::InitAIProperty() {
    if (mEntityAttr) {
        mPetGUID = static_cast<std::int32_t>(mEntityAttr->npc_func());
    }
    if (const ConfigData::actorinitconfig* defaults =
            ConfigData::PlayerAvatarModel::Instance().GetAvatarDefault(kPetSpeedProfession)) {
        SetDefaultMoveSpeed(defaults->fMoveSpeed);
    }
}

void Pet::AddIntReactionSlots(IntSlotSet& slots) const {
    NPCBase::AddIntReactionSlots(slots);
    // Adds to the slots of the base. The key has to be the one that IntAttrChangeHandler tests.
    slots.set(kMonsterWeaponKey);
}

bool Pet::IntAttrChangeHandler(int key, std::int32_t old_value) {
    if (key != kMonsterWeaponKey) {
        return NPCBase::IntAttrChangeHandler(key, old_value);
    }
    const CreaturePtr life = ThisWeakPtr();
    // The base still sees the change, but its answer is dropped: this key always counts as
    // handled.
    NPCBase::IntAttrChangeHandler(key, old_value);
    // Read as the record keeps it: an unsigned read of a negative id would raise, and the bits are the same.
    if (life.IsVaildSafe() && mEntityAttr) {
        const std::int32_t weapon = mEntityAttr->GetInt(key);
        // A value sent again unchanged does not load the weapon anew. Going from 12 to 0 does call
        // ChangeWeapon(0), unlike LoadPetWeapon, which ignores 0.
        if (weapon != old_value) {
            ChangeWeapon(weapon);
        }
    }
    return true;
}

bool Pet::UIntAttrChangeHandler(int key, std::uint32_t old_value) {
    if (key != kPetColorKey) {
        return NPCBase::UIntAttrChangeHandler(key, old_value);
    }
    const CreaturePtr life = ThisWeakPtr();
    NPCBase::UIntAttrChangeHandler(key, old_value);
    if (life.IsVaildSafe() && mEntityAttr) {
        // Applied without a comparison with the old value. The colour is read from the changed
        // slot, and the record is not written as in SetHUDName.
        ApplyNameColor(mEntityAttr->GetUInt(key));
    }
    return true;
}

// Only builds the command, so that a caller can still attach a completion callback before running
// it.
engine::Shared<AnyCommand> Pet::DoneSetupCommandRelive() {
    const engine::Shared<AnyCommand> command = AnyCommand::Create();
    command->Init(*this, kReliveBehavior, static_cast<int>(eCommandPriority::eNone), 0);
    return command;
}

bool Pet::CommandRelive() {
    RunCommand(DoneSetupCommandRelive());
    return true;
}

void Pet::LoadPetWeapon() {
    // Without a monster record there is no weapon to read, and without an actor nothing to hold
    // it.
    if (!attribute() || !m_hasActor || !m_actor) {
        return;
    }
    if (const std::int32_t weapon = attribute()->monster_weapon(); weapon > 0) {
        ChangeWeapon(weapon);
    }
}

// A recycled pet can be used again, and its next life must not start with the old formation place
// or id.
void Pet::OnRecycle() {
    NPCBase::OnRecycle();
    FormationID = 0;
    mPetGUID = 0;
}

// The main player's pet.

void PlayerPet::DidWake() {
    Pet::DidWake();
    SetTeamID(TeamPlayer);
}

float PlayerPet::AttackSpeed() const {
    // Gives 0 when the record is missing or of another kind.
    return attribute() ? static_cast<float>(attribute()->attackSpeed()) * kAttackSpeedUnit : 0;
}

// The argument is ignored, so a camp sent for this pet cannot make it hostile.
void PlayerPet::SetCampValue(std::uint32_t /*value*/) {
    const ConfigData::EntityDefineValues& values = EntityDefines::Values();
    _mCampValue = values.CampPlayerFriendlyValue + values.CampPlayerOwnFlag;
    SetCollider2DFlag(0);
}

void PlayerPet::InitAIProperty() {
    _mCampValue = EntityDefines::Values().CampPlayerFriendlyValue;
    SetTeamID(TeamPlayer);
    // Has to come before InitAIState, which reads the aware range from the module made here.
    SetupAIParams();
    InitAIState();
}

void PlayerPet::SetupAIParams() {
    AIConfigID = mEntityAttr ? static_cast<std::int32_t>(mEntityAttr->npc_func()) : 0;
    const ConfigData::petaiconfig* row = ConfigData::PetModel::Instance().GetAIConfig(AIConfigID, 0);
    // Each call replaces the module and destroys the previous one, so pointers into it must not be
    // kept across a new setup.
    mAIModule = std::make_unique<EntityModule::AIModule>(row);
}

void PlayerPet::InitAIState() {
    const float aware_range = mAIModule ? mAIModule->mAIConfig->Get_awareRange() : 0;
    // Only the aware range is refreshed on this way out. InitAI and ChangeManager do not run
    // again, so the machine selected at the moment stays selected.
    if (mHasAIState && mAIState) {
        // Set up again in the same life, as when the main player is bound anew: the machines stay, and
        // registering their states a second time would fail.
        for (const engine::Shared<GameState::AI::AIStateManager>& machine : mAIState->AIStateManagerList) {
            machine->AverageAwareRange = aware_range;
        }
        return;
    }
    engine::Node& node = GetNode();
    mAIState = node.GetOrAddComponent<GameState::AI::AIStateManagerBehavior>();
    // The order matters: the follow machine gets index 0 and the battle machine index 1, which
    // kBattleManager selects below.
    const engine::Shared<GameState::AI::AIStateManager> machines[] = {
        engine::MakeShared<GameState::AI::AIPetFollowStateManager>(),
        engine::MakeShared<GameState::AI::AIPetStateManager>(),
    };
    for (const engine::Shared<GameState::AI::AIStateManager>& machine : machines) {
        machine->AverageAwareRange = aware_range;
        mAIState->AddManager(machine);
    }
    mAIState->InitAI(engine::Handle<Creature>(this));
    mAIState->ChangeManager(kBattleManager, true);
    // Set last, once the machines are in place, because the flag sends later calls down the short
    // way above.
    mHasAIState = true;
}

bool PlayerPet::CommandTeleport(float x, float y, int extraid, int bid, int dir, bool isTeleportPoint) {
    // The pause comes first: if the teleport completed within the base call, a pause made
    // afterwards would undo the ResumeAI of the completion and leave the AI standing still.
    PauseAI();
    return Pet::CommandTeleport(x, y, extraid, bid, dir, isTeleportPoint);
}

void PlayerPet::OnCommandTeleportComplete() {
    const CreaturePtr life = ThisWeakPtr();
    Pet::OnCommandTeleportComplete();
    if (life.IsVaildSafe()) {
        ResumeAI();
    }
}

bool PlayerPet::CommandSkill(int skillID, int skillLevel, bool isChainSkill, std::int64_t targetHandle,
                             float targetX, float targetZ) {
    return CommandClientSkill(skillID, skillLevel, isChainSkill, targetHandle, targetX, targetZ, 0);
}

bool PlayerPet::CommandRelive() {
    const CreaturePtr life = ThisWeakPtr();
    // The base runs a relive command without a callback. The one built below has the same settings
    // and carries the callback that starts the AI.
    Pet::CommandRelive();
    if (!life.IsVaildSafe()) {
        return true;
    }
    const engine::Shared<AnyCommand> command = DoneSetupCommandRelive();
    // Attached before the command runs, so that a relive that completes at once still reaches
    // DoneRelive.
    command->SetCompleteCallback({this, &PlayerPet::DoneRelive});
    RunCommand(command);
    return true;
}

void PlayerPet::DoneRelive() {
    StartAI(GameState::AI::AIDefines::state_idle, -1);
}

// Anybody else's pet.

void OtherPet::InitAIProperty() {
    // No AI state is set up here, unlike in PlayerPet, so this step gives the pet no machines to
    // decide with.
    _mCampValue = EntityDefines::Values().CampNeutralValue;
    SetTeamID(TeamOthers);
}

void OtherPet::SetCampValue(std::uint32_t /*value*/) {
    _mCampValue = EntityDefines::Values().CampNeutralValue;
    SetCollider2DFlag(0);
}

}  // namespace GameLogic
