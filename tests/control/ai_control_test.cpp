/*
 * Checks how AI states sent by the server travel from raw packet bodies to the creatures they
 * name. Enter and Leave build the bodies, Receive feeds one in and runs frames, and the creature
 * is found by the handle under which the fixture registered it. The monster notes the calls and
 * passes state changes on to AIControl, so tests can compare what it heard with the bits in its
 * attribute record. The last test uses the pet group singleton directly, without packets.
 */
#include "control/ai/ai_control.h"

#include <string>

#include <gmock/gmock.h>

#include "control/ai/pet_control.h"
#include "engine/base/bytes.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/received_packet.h"

namespace GameState {
namespace {

using namespace std::string_literals;
using ConfigData::eEntityType;

/// A non-player kind, as the kinds keep the server's states; it notes what the server asked of it.
class ServerDrivenCreature : public GameLogic::Creature {
public:
    // The note leaves out the target, and extra0 goes nowhere but into the note, so tests read the
    // target through CurrentTargetHandle and extra0 from heard.
    void EnterServerAIState(int AIType, std::int64_t target, int extra0) override {
        heard.push_back("enter " + std::to_string(AIType) + " " + std::to_string(extra0));
        AIControl::EnterNonPlayerState(*this, AIType, target);
    }
    void LeaveServerAIState(int AIType) override {
        heard.push_back("leave " + std::to_string(AIType));
        AIControl::LeaveNonPlayerState(*this, AIType);
    }
    // Runs no state machine: it notes the exact name and index passed on and reports success.
    bool StartAI(const engine::OptionalText& name, int index) override {
        heard.push_back("start " + name.value_or("") + " " + std::to_string(index));
        return true;
    }

    std::vector<std::string> heard;
};

REGISTER_CLASS(ServerDrivenCreature, GameLogic::Creature);

/// A command that runs until it is stopped.
class EndlessCommand : public GameLogic::Command {
public:
    EndlessCommand(GameLogic::eCommandType type, GameLogic::Creature& creature) : Command(type) {
        mCreature = creature;
    }
    // Never reports completion, so when no main command is left running, something outside the
    // command has ended it.
    GameLogic::eCommandState OnUpdate() override { return GameLogic::eCommandState::eRunning; }
};

// Lowest byte first: Bytes(0x0102, 2) gives 02 01. The count must not exceed 8, because a ninth
// byte would shift a 64-bit value by 64, which is undefined.
std::string Bytes(std::int64_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A full body has 23 bytes: 2 fixed ones, 8 for the handle, 1 for the type, 8 for the target and 4
// for extra0. The type is cut to one byte, so 255 is the largest that fits.
std::string Enter(std::int64_t handle, int type, std::int64_t target = 0, std::int32_t extra0 = 0) {
    return "\x1A\x5C"s + Bytes(handle, 8) + static_cast<char>(type) + Bytes(target, 8) + Bytes(extra0, 4);
}

std::string Leave(std::int64_t handle, int type) {
    return "\x1A\x5D"s + Bytes(handle, 8) + static_cast<char>(type);
}

class ServerAIRelay : public support::GameFixture {
protected:
    ServerAIRelay() {
        NetWorkUnit::CreateLooperForTest();
        engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::CommandPool>();
        AIControl::Instance().StartupApplication();
        manager = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
        ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kMonsterCamp);
        player = Add<GameLogic::Creature>(1, eEntityType::TYPE_MAIN_PLAYER, kPlayerCamp);
        monster = Add<ServerDrivenCreature>(2, eEntityType::TYPE_MONSTER, kMonsterCamp);
    }

    template <class Kind>
    engine::Handle<Kind> Add(std::int64_t handle, eEntityType type, std::uint32_t camp) {
        const engine::Handle<Kind> creature = engine::Node::Create("creature")->AddComponent<Kind>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        // The handle is kept in the record, on the creature and as the manager's key. Packets
        // carry only this number, so the three have to agree.
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        creature->SetCampValue(camp);
        manager->AddEntity(handle, creature);
        return creature;
    }

    static void Receive(const std::string& body) {
        support::Receive(body);
        support::RunFrames(2);
    }

    std::int32_t StateWord() const { return monster->EntityAttr()->entity_ai_state(); }

    static constexpr std::uint32_t kPlayerCamp = 0x80000000u;
    static constexpr std::uint32_t kMonsterCamp = 0x10000000u;

    engine::Handle<GameLogic::EntityManager> manager;
    engine::Handle<GameLogic::Creature> player;
    engine::Handle<ServerDrivenCreature> monster;
};

TEST_F(ServerAIRelay, AChaseSetsItsBitAndTheTargetAndLeavingItRestoresTheWord) {
    Receive(Enter(2, 3, 1, 0));
    EXPECT_EQ(StateWord(), 1 << 3);
    EXPECT_EQ(monster->CurrentTargetHandle(), 1);
    Receive(Enter(2, 9, 0, 90));
    EXPECT_THAT(monster->heard, testing::ElementsAre("enter 3 0", "enter 9 90"));
    Receive(Leave(2, 9));
    Receive(Leave(2, 3));
    EXPECT_EQ(StateWord(), 0);
}

TEST_F(ServerAIRelay, StatesOfUnknownHandlesAreDroppedAndPlayersIgnoreThem) {
    support::LogCapture log;
    Receive(Enter(77, 3, 1));
    Receive(Enter(1, 8));
    const std::string whole = Enter(2, 3, 1);
    // Cuts two of the four bytes of extra0. The read runs out, one error is logged, and the
    // monster hears nothing of the half-read state.
    Receive(whole.substr(0, whole.size() - 2));
    EXPECT_EQ(log.Count("read excess"), 1);
    EXPECT_EQ(player->EntityAttr()->entity_ai_state(), 0);
    EXPECT_TRUE(monster->heard.empty());
}

TEST_F(ServerAIRelay, AStateNumberBeyondTheWordWrapsRoundItsBits) {
    Receive(Enter(2, 35));
    EXPECT_EQ(StateWord(), 1 << 3);
    // 35 mod 32 is 3 and 255 mod 32 is 31. State 35 is never left, so both bits stay set; bit 31
    // is the sign bit, hence the unsigned arithmetic before the cast.
    Receive(Enter(2, 255));
    EXPECT_EQ(StateWord(), static_cast<std::int32_t>((1u << 3) | (1u << 31)));
}

TEST_F(ServerAIRelay, ASpawningMonsterCannotBeAttackedAndTheEndOfSpawningStopsItsBirth) {
    EXPECT_TRUE(player->IsAttackable(*monster));
    Receive(Enter(2, 8));
    EXPECT_FALSE(player->IsAttackable(*monster));

    monster->InitialBehaviorTree(2);
    monster->RunCommand(engine::MakeShared<EndlessCommand>(GameLogic::eCommandType::eBornCommand, *monster));
    ASSERT_EQ(monster->RunningMainCommandType(), static_cast<int>(GameLogic::eCommandType::eBornCommand));
    Receive(Leave(2, 8));
    EXPECT_TRUE(player->IsAttackable(*monster));
    // -1 stands for no main command: leaving state 8 has ended the birth command, which would
    // otherwise run on.
    EXPECT_EQ(monster->RunningMainCommandType(), -1);

    // Any other main command outlives the end of spawning.
    monster->RunCommand(engine::MakeShared<EndlessCommand>(GameLogic::eCommandType::eAnyCommand, *monster));
    Receive(Leave(2, 8));
    EXPECT_EQ(monster->RunningMainCommandType(), static_cast<int>(GameLogic::eCommandType::eAnyCommand));
}

TEST(PetGroup, StartsEveryPetInBattleAndWarnsOfAnEmptyEntry) {
    support::LogCapture log;
    PetControl& pets = PetControl::Instance();
    pets.StartupApplication();
    EXPECT_EQ(pets.mBattlePetOfAttackType.size(), 3);
    const engine::Handle<ServerDrivenCreature> pet =
        engine::Node::Create("pet")->AddComponent<ServerDrivenCreature>();
    // The null at index 0 produces the warning that ends in 0, and the pet behind it is still
    // started, so an empty entry must not end the loop.
    pets.mBattlePlayerPet = {nullptr, pet};
    pets.StartAI("follow");
    EXPECT_TRUE(pets.IsStartAIAsGroup);
    EXPECT_THAT(pet->heard, testing::ElementsAre("start follow -1"));
    EXPECT_THAT(log.Warnings(), testing::ElementsAre("PlayerPet = null StartAI 0"));
    pets.LeaveSceneMap(false);
    EXPECT_FALSE(pets.IsStartAIAsGroup);
    pets.LeaveGameState();
    EXPECT_TRUE(pets.mBattlePlayerPet.empty());
}

}  // namespace
}  // namespace GameState
