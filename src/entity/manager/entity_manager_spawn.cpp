/*
 * Turns network records into registered creatures. The record's type and owner choose a creature
 * kind, the maker set for that kind supplies the creature, InitWithAttr binds the record,
 * SpawnCreature runs the steps switched on in the type's options, and AddEntity registers the
 * result and tells the interested managers. Makers must be set before the first creature of their
 * kind is asked for, or Make throws. Types listed for queued visibility are shown later, one at a
 * time, by InitVisibleUpdate.
 */
#include <algorithm>
#include <array>
#include <string>

#include "config/models/common_config_model.h"
#include "config/models/player_avatar_model.h"
#include "config/rows/combat/buff_rows.h"
#include "control/ai/ai_team.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/culling/entity_cull_manager.h"
#include "entity/manager/entity_buff_manager.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "script/facades/scene/scene_history.h"
#include "ui/images/debug_battle_statistics.h"

namespace GameLogic {

namespace {

using ConfigData::eEntityType;

// Relies on Player being the last enumerator: a kind placed after it would fall outside the maker
// table, and its access would throw.
constexpr std::size_t kCreatureKinds = static_cast<std::size_t>(eCreatureKind::Player) + 1;

/// The spawn steps by their number in the type's options.
enum class eSpawnStep : std::size_t {
    Components = 0,
    Property = 1,
    Visible = 2,
    AIProperty = 3,
    // Index 4 has no name here, so SpawnCreature never looks at that entry of the options.
    Finish = 5,
};

bool StepOn(const ConfigData::entityscriptoptions& options, eSpawnStep step) {
    const auto index = static_cast<std::size_t>(step);
    // A list that is too short means the missing steps are off: with three entries, steps 0 to 2
    // follow their values, while AIProperty (3) and Finish (5) do not run.
    return index < options.spawnSteps.size() && options.spawnSteps[index];
}

// Throws for a type without options, so a spawn stops before any step has run; the preload path
// looks the options up itself and only logs.
const ConfigData::entityscriptoptions& OptionsOf(std::int32_t entity_type) {
    const ConfigData::entityscriptoptions* options =
        ConfigData::CommonConfigModel::GetEntityscriptoptions(entity_type);
    if (!options) {
        throw engine::KeyError("unknown entity type {0}", entity_type);
    }
    return *options;
}

bool OwnedByMainPlayer(const NetWorkUnit::entity_attr& record) {
    const std::int64_t owner = record.owner();
    // Zero stands for no owner and is ruled out first; otherwise an unowned record would count as
    // the main player's whenever the player handle is 0 as well.
    return owner != 0 && owner == ConfigData::PlayerAvatarModel::Instance().PlayerHandle();
}

}  // namespace

EntityManager::KindMaker& EntityManager::MakerOf(eCreatureKind kind) {
    // Built on first use, so makers can be set even during static initialisation, whatever order
    // the source files are initialised in. The reference returned lets SetKindMaker write into the
    // same table that Make reads.
    static std::array<KindMaker, kCreatureKinds> makers;
    return makers.at(static_cast<std::size_t>(kind));
}

void EntityManager::SetKindMaker(eCreatureKind kind, KindMaker maker) {
    // One maker per kind: a later call replaces the earlier one.
    MakerOf(kind) = std::move(maker);
}

// Pools are numbered by entity type, one number per pooled kind. Another player's pet uses the
// TYPE_PET pool even if its record says TYPE_PLAYER_PET.
int EntityManager::PoolIDOf(eCreatureKind kind) {
    switch (kind) {
        case eCreatureKind::OtherPlayer:
            return static_cast<int>(eEntityType::TYPE_OTHER_PLAYER);
        case eCreatureKind::Monster:
            return static_cast<int>(eEntityType::TYPE_MONSTER);
        case eCreatureKind::OtherPet:
            return static_cast<int>(eEntityType::TYPE_PET);
        case eCreatureKind::SceneTrap:
            return static_cast<int>(eEntityType::TYPE_OBJ);
        case eCreatureKind::DropObject:
            return static_cast<int>(eEntityType::TYPE_DROP_ITEM_CLIENT);
        case eCreatureKind::Summon:
            return static_cast<int>(eEntityType::TYPE_SUMMON);
        default:
            throw engine::Error("creature kind {0} is not pooled", static_cast<int>(kind));
    }
}

engine::Handle<Creature> EntityManager::Make(eCreatureKind kind, const NetWorkUnit::entity_attr& record,
                                             bool name_after_record) {
    // Taken as a copy, so a maker that replaces its own table entry while running does not destroy
    // the callable being executed.
    const KindMaker maker = MakerOf(kind);
    if (!maker) {
        throw engine::Error("no creature kind {0} is known", static_cast<int>(kind));
    }
    const engine::Handle<Creature> creature = maker(record);
    // An empty result is refused here, which lets the code below and the callers use the creature
    // without a null test.
    if (!creature) {
        throw engine::Error("creature kind {0} made nothing", static_cast<int>(kind));
    }
    if (name_after_record) {
        creature->GetNode().SetName(record.name().value_or(std::string()));
    }
    // The object type tells the main player and its pet from the rest, as whose skill requests go out. The
    // rest of the record comes when InitWithAttr binds it.
    creature->OnCreate(record.handle(), record.type());
    return creature;
}

// Type decides first, and ownership splits pets and the default case. With player handle 7, a pet
// owned by 7 becomes PlayerPet and one owned by 9 OtherPet; an unlisted type owned by 7 becomes
// Summon, and with owner 0 Monster.
eCreatureKind EntityManager::NonPlayerKindOf(const NetWorkUnit::entity_attr& record) {
    switch (static_cast<eEntityType>(record.type())) {
        case eEntityType::TYPE_NPC:
        case eEntityType::TYPE_MOVING_NPC:
            return eCreatureKind::NPC;
        case eEntityType::TYPE_PET:
        case eEntityType::TYPE_PLAYER_PET:
            return OwnedByMainPlayer(record) ? eCreatureKind::PlayerPet : eCreatureKind::OtherPet;
        case eEntityType::TYPE_OBJ:
            return eCreatureKind::SceneTrap;
        case eEntityType::TYPE_TELEPORT:
        case eEntityType::TYPE_BUILDING:
        case eEntityType::TYPE_EFFECT:
            return eCreatureKind::MapObject;
        case eEntityType::TYPE_COLLECTABLE:
            return eCreatureKind::CollectableCreature;
        case eEntityType::TYPE_DROP_ITEM_CLIENT:
            return eCreatureKind::DropObject;
        default:
            return OwnedByMainPlayer(record) ? eCreatureKind::Summon : eCreatureKind::Monster;
    }
}

engine::Handle<Creature> EntityManager::CreateNonPlayer(const NetWorkUnit::entity_attr& record) {
    switch (NonPlayerKindOf(record)) {
        case eCreatureKind::NPC:
            return CreateNPC(record);
        case eCreatureKind::PlayerPet:
            return CreatePlayerPet(record);
        case eCreatureKind::OtherPet:
            return CreateOtherPet(record);
        case eCreatureKind::SceneTrap:
            return CreateSceneTrap(record);
        case eCreatureKind::MapObject:
            return CreateMapObject(record);
        case eCreatureKind::CollectableCreature:
            return CreateCollectableCreature(record);
        case eCreatureKind::DropObject:
            return CreateDropObject(record);
        case eCreatureKind::Summon:
            return CreateSummon(record);
        // Takes Monster, the one remaining kind NonPlayerKindOf can return. It never yields
        // HumanMonster, OtherPlayer or Player, so those are created only by calling their own
        // methods.
        default:
            return CreateMonster(record);
    }
}

// New nodes take the record's name; pooled creatures keep theirs, except monsters.
engine::Handle<Creature> EntityManager::CreateNPC(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::NPC, record, true);
}
engine::Handle<Creature> EntityManager::CreateMonster(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::Monster, record, true);
}
engine::Handle<Creature> EntityManager::CreateHumanMonster(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::HumanMonster, record, true);
}
engine::Handle<Creature> EntityManager::CreateCollectableCreature(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::CollectableCreature, record, true);
}
engine::Handle<Creature> EntityManager::CreatePlayerPet(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::PlayerPet, record, true);
}
engine::Handle<Creature> EntityManager::CreateOtherPet(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::OtherPet, record, false);
}
engine::Handle<Creature> EntityManager::CreateSceneTrap(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::SceneTrap, record, false);
}
engine::Handle<Creature> EntityManager::CreateSummon(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::Summon, record, false);
}
engine::Handle<Creature> EntityManager::CreateMapObject(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::MapObject, record, true);
}
engine::Handle<Creature> EntityManager::CreateDropObject(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::DropObject, record, false);
}
engine::Handle<Creature> EntityManager::CreateOtherPlayer(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::OtherPlayer, record, false);
}
engine::Handle<Creature> EntityManager::CreatePlayer(const NetWorkUnit::entity_attr& record) {
    return Make(eCreatureKind::Player, record, true);
}

// Runs the switched-on steps in the order written here, not by their numbers: AIProperty (3) comes
// before Visible (2). Options are looked up first, so an unknown type throws with the creature
// still unchanged.
void EntityManager::SpawnCreature(Creature& creature, std::int32_t entity_type, std::int32_t team_id) {
    const ConfigData::entityscriptoptions& options = OptionsOf(entity_type);
    // The creature receives the address of the configuration row, not a copy made here, so the row
    // has to stay in place while the creature may use it.
    creature.SetEntityScriptOptions(&options);
    if (StepOn(options, eSpawnStep::Components)) {
        creature.InitComponents(options.behaviorCount, options.collider2D, options.collider3D);
    }
    if (StepOn(options, eSpawnStep::Property)) {
        creature.InitProperty();
    }
    if (StepOn(options, eSpawnStep::AIProperty)) {
        creature.InitAIProperty();
        creature.InitCampOfType();
    }
    if (const engine::Handle<EntityCullManager> culling = EntityCullManager::Instance()) {
        culling->ApplyCull(creature);
    }
    if (StepOn(options, eSpawnStep::Visible)) {
        creature.InitShadow(options.shadowType);
        // Types on the filter list get ReSetupVisible now and InitVisible later from the queue,
        // which spreads that work over time; all others are initialised at once.
        if (FilterWantQueueVisible(&creature)) {
            creature.ReSetupVisible();
            AddCreatureToInitVisibleQueue(&creature);
        } else {
            creature.InitVisible();
        }
    }
    if (StepOn(options, eSpawnStep::Finish)) {
        creature.InitFinish();
    }
    // Three cases: 0 or more sets that team and registers, -1 registers under the team the
    // creature already has, and anything lower, such as -2, leaves without registering.
    if (team_id >= 0) {
        creature.SetTeamID(team_id);
    } else if (team_id != -1) {
        return;
    }
    GameState::AI::AITeam::Register(creature.TeamID(), engine::Handle<Creature>(&creature));
}

void EntityManager::SpawnAndAddCreature(engine::Handle<Creature> creature,
                                        engine::Shared<NetWorkUnit::entity_attr> record,
                                        std::int32_t /*entity_option*/, std::int32_t team_id) {
    // Read before the move on the next line, after which the record pointer may be empty.
    const std::int32_t entity_type = record->type();
    creature->InitWithAttr(std::move(record));
    SpawnCreature(*creature, entity_type, team_id);
    // The registry key comes from the creature once its record is bound, not from the caller.
    const std::int64_t handle = creature->Handle();
    AddEntity(handle, creature);
}

void EntityManager::SpawnAndAddCreature(const engine::Shared<NetWorkUnit::monster_attr>& record,
                                        int entity_type) {
    const engine::Handle<Creature> creature = CreateNonPlayer(*record);
    // The type goes into a parameter the callee ignores, since it reads the type from the record
    // again. Team -1 keeps the creature's own team and still registers it.
    SpawnAndAddCreature(creature, record, entity_type, -1);
}

void EntityManager::SpawnPreloadCreature(Creature& creature, std::int32_t entity_type) {
    const ConfigData::entityscriptoptions* options =
        ConfigData::CommonConfigModel::GetEntityscriptoptions(entity_type);
    if (!options) {
        // The creature is still parked, and the preload goes on with the next one.
        engine::LogError("unknown entity type {0}", entity_type);
        return;
    }
    // Only the component step is done ahead of time; property, visibility and finish wait for
    // SpawnCreature, and nothing is registered here.
    if (StepOn(*options, eSpawnStep::Components)) {
        creature.InitComponents(options->behaviorCount, options->collider2D, options->collider3D);
    }
}

void EntityManager::AddEntity(std::int64_t handle, engine::Handle<Creature> creature) {
    if (m_Entities.Contains(handle)) {
        // The new creature takes the handle, so the old one goes without the parking question, and any
        // parked entry of the handle would now stand for the new creature.
        std::erase(m_OutterAOIEntities, handle);
        // Must precede the registration below: RemoveNow drops both the registry entry and the
        // cached record of the handle, and run later it would take out the new creature.
        RemoveNow(handle, 0);
    }
    Creature& added = *creature;
    if (added.EntityType() == eEntityType::TYPE_MONSTER) {
        if (const engine::Handle<CSGUI::CSGUIDebugBattleStatistics> statistics =
                CSGUI::CSGUIDebugBattleStatistics::Instance()) {
            statistics->RecordSpawnMonster();
        }
    }
    m_Entities.Add(handle, creature);
    AddToTeleports(&added);
    // A creature that comes back is no longer one that has gone.
    if (const engine::Handle<SceneHistory> history = SceneHistory::Instance()) {
        history->OnEntityCreated(handle, static_cast<std::int32_t>(added.EntityType()));
    }
    // Cached only when the creature has a record, and under the record's own handle rather than
    // the argument, so the two are expected to agree.
    if (const engine::Shared<NetWorkUnit::entity_attr>& record = added.EntityAttr()) {
        mEntityAttrs.Add(record->handle(), record);
    }
    added.GetNode().SetParent(&m_entityRoot->GetNode(), engine::Placement::KeepLocal);
    added.SetEntityWorld(this);
    // The buff listeners hear last, of a creature wholly registered, cached and placed: one may remove it.
    if (const engine::Handle<EntityBuffManager> hub = EntityBuffManager::Instance()) {
        hub->OnInitBuff(added);
    }
}

// Queued visibility.

void EntityManager::SetQueueVisibleFilterTypes(const std::vector<std::int32_t>& types) {
    // Adds to the types already there; repeated calls accumulate, and a type listed twice does not
    // change the outcome of the lookup.
    queueVisibleFilterTypes.insert(queueVisibleFilterTypes.end(), types.begin(), types.end());
}

void EntityManager::AddCreatureToInitVisibleQueue(const Creature* creature) {
    if (creature) {
        // Queues this life of the creature rather than a plain pointer, so InitVisibleUpdate can
        // tell if it has ended or been recycled in the meantime.
        initVisibleQueue.push_back(creature->ThisWeakPtr());
    }
}

bool EntityManager::FilterWantQueueVisible(const Creature* creature) const {
    // With the switch off nothing is queued, whatever the filter list holds; with it on, an empty
    // list queues nothing either.
    if (!isQueueInitVisible || !creature) {
        return false;
    }
    const auto type = static_cast<std::int32_t>(creature->EntityType());
    return std::ranges::find(queueVisibleFilterTypes, type) != queueVisibleFilterTypes.end();
}

// Shows at most one queued creature per interval and is meant to run once a frame, as it adds the
// frame's delta each call. With an interval of 0.1 and frames of 0.04, the sum goes 0.04, 0.08,
// 0.12, and the third call shows one.
void EntityManager::InitVisibleUpdate() {
    // Time is counted only while something waits, so a long idle spell does not build up credit.
    if (initVisibleQueue.empty()) {
        return;
    }
    minitVisibleInterval += engine::Time::Delta();
    if (minitVisibleInterval < initVisibleInterval) {
        return;
    }
    // Starts again from zero instead of carrying the excess over, so one long frame never leads to
    // several creatures being shown in a row.
    minitVisibleInterval = 0;
    // Ended lives are passed over within the same call, so they cost no interval; the loop stops
    // at the first live one or when the queue is empty.
    while (!initVisibleQueue.empty()) {
        const CreaturePtr next = std::move(initVisibleQueue.front());
        // Popped before InitVisible runs, so anything that call adds to the queue cannot disturb
        // the entry in hand.
        initVisibleQueue.pop_front();
        // A creature recycled since it was queued lives another life now: its handle tells.
        if (next.IsVaildSafe()) {
            next.Object()->InitVisible();
            return;
        }
    }
}

}  // namespace GameLogic
