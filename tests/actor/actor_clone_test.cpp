/*
 * Drives the developer tools that surround the main player with copies of it: placing clones on
 * rings, giving them pets, hiding and showing their parts, and repeating the player's skills and
 * steps. The base fixture spawns a player through the entity manager and adds the clone manager;
 * tests then call that manager or press buttons on a page, let frames run and look the creatures
 * up by handle. The second fixture adds two checkers to the clone manager's node, which watch the
 * player from frame to frame and pass on what it does.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "actor/actor_fixture.h"
#include "actor/devtools/actor_canvases.h"
#include "actor/devtools/actor_clone_manager.h"
#include "actor/devtools/actor_clone_manager_face.h"
#include "actor/devtools/actor_clone_shields.h"
#include "actor/devtools/player_state_checkers.h"
#include "actor/looks/flow_objects.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "actor/model/body_parts.h"
#include "control/commands/any_command_move.h"
#include "control/player/player_avatar_control.h"
#include "creatures/kinds_fixture.h"
#include "creatures/pets/pet.h"
#include "creatures/players/avatar.h"
#include "creatures/players/player_avatar.h"
#include "engine/assets/trees/template.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/entity_pool.h"
#include "skills/commands/cast_skill_command.h"
#include "support/engine/frames.h"
#include "support/game/action_trees.h"
#include "support/game/entity_pools.h"
#include "support/game/table_builder.h"

namespace ActorSystem {
namespace {

using GameLogic::Creature;
using GameLogic::EntityManager;
using GameLogic::testing_kinds::ActorRecord;
using GameLogic::testing_kinds::MonsterRecord;

constexpr int kBody = 100;
// Small handles cannot meet those of the clones and their pets, which count up from 7 << 48.
constexpr std::int64_t kPlayerHandle = 1;
constexpr std::int64_t kPetHandle = 2;

/// The main player, standing on the fixture's figure at (10, 0, 20) with a pet, the entity manager and a
/// clone registry whose three vocations wear that figure.
class ActorClones : public ActorFixture {
protected:
    // The order counts. Tables and the command pool are there before anything is spawned, the
    // player is spawned before it becomes the avatar, and its record and the pet's are filled
    // before a clone copies them.
    ActorClones() {
        support::WriteTable("actorinitconfig", R"([{"id": 0, "fMoveSpeed": 3}])");
        support::WriteTable("pet_common_config", "[]");
        support::WriteTable("petaiconfig", R"([{"id": -1, "awareRange": 800, "autoSelectRange": 600,
                                               "autoDeSelectRange": 1200}])");
        // The ids are those the records below are made with: 20 for the player and 21 for the pet.
        support::WriteTable("entityscriptoptions", R"([
            {"id": 20, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 2, "collider3D": true},
            {"id": 21, "spawnSteps": [true, true, false, true, false, true], "behaviorCount": 2}])");
        engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::CommandPool>();

        auto record = ActorRecord(20);
        record->set_handle(kPlayerHandle);
        record->set_body(kBody);
        record->set_name(std::string("Hero"));
        record->set_anger(7);
        manager->SpawnAndAddCreature(EntityManager::CreatePlayer(*record), record, 20, -1);
        // Fills `player` through its reference parameter; the lines that follow and the tests
        // dereference it.
        manager->FindEntity(kPlayerHandle, player);
        GameState::PlayerAvatarControl::SetPlayerAvatar(player);
        player->ThisTransform().SetPosition({10, 0, 20});

        auto pet = MonsterRecord(21);
        pet->set_handle(kPetHandle);
        pet->set_name(std::string("Pet"));
        GameLogic::PlayerAvatar::petAttr() = pet;

        clones = engine::Node::Create("Panel")->AddComponent<ActorCloneManager>();
        // Indexed by vocation, 0 to 2. A vocation of 3 has no entry, and ClonePlayer throws for
        // it.
        clones->vocationToBody = {kBody, kBody, kBody};
        clones->vocationToWeapon = {0, 0, 0};
    }

    // The pet record is static and would outlast the fixture, so it is reset here to keep this pet
    // out of the next test.
    ~ActorClones() override { GameLogic::PlayerAvatar::petAttr() = nullptr; }

    engine::Handle<Creature> Clone(std::int64_t handle) const { return clones->FindClone(handle); }

    // This and the pool are member initializers, so both exist before the constructor body spawns
    // the player.
    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<PoolSystem::EntityPool> entities = support::KeptEntityPool();
    engine::Handle<Creature> player;
    engine::Handle<ActorCloneManager> clones;
};

/// On the ground plane around the player, in degrees from -20 as the ring turns them into radians.
struct Polar {
    float radius;
    float degrees;
};
// atan2 gives angles from -180 to 180 degrees. Those below -20 are raised by a full turn, so a
// point at -90 comes out as about 270 and the places of a ring follow one another without a break.
// Turning back with 3.14 instead of pi undoes the ring's own rounding.
Polar Around(engine::Vector3 center, engine::Vector3 point) {
    const float dx = point.x - center.x;
    const float dz = point.z - center.z;
    float radians = std::atan2(dz, dx);
    if (radians < -20 * 3.14f / 180) {
        radians += 2 * std::numbers::pi_v<float>;
    }
    return {std::hypot(dx, dz), radians * 180 / 3.14f};
}

TEST_F(ActorClones, TheCreatePageMakesClonesOnRingsEachWithACopyOfThePet) {
    // The page as a developer's template lays it out: four clones at a time, none with a lifetime.
    const auto page = engine::Node::Create("CreatePage")->AddComponent<CreateActorCanvas>();
    // The controls are assigned by hand before Init, which writes the starting count and lifetime
    // into the two inputs.
    page->typeDropdown = engine::Node::Create("Type", &page->GetNode())->AddComponent<engine::Dropdown>();
    page->typeDropdown->SetOptions({"0", "1", "2"});
    page->countInput = engine::Node::Create("Count", &page->GetNode())->AddComponent<engine::InputField>();
    page->timeCount = engine::Node::Create("Time", &page->GetNode())->AddComponent<engine::InputField>();
    page->createBtn = engine::Node::Create("Create", &page->GetNode())->AddComponent<engine::Button>();
    page->Init({});
    EXPECT_EQ(page->countInput->GetText(), "4");
    EXPECT_EQ(page->timeCount->GetText(), "-1");
    // The first press makes four clones of vocation 2, the second eleven of vocation 0 and the
    // third none. Fifteen are listed in that order, so indices 0 to 3 are the ones of vocation 2.
    page->typeDropdown->SetValue(2);
    page->createBtn->Clicked().Raise();
    page->countInput->SetText("11");
    page->typeDropdown->SetValue(0);
    page->createBtn->Clicked().Raise();
    page->countInput->SetText("four");
    page->createBtn->Clicked().Raise();
    Settle();

    ASSERT_EQ(clones->HandleList().size(), 15u) << "a count that is no number makes none";
    const engine::Vector3 center = player->GetPosition3D();
    for (std::size_t i = 0; i < 15; ++i) {
        const std::int64_t handle = clones->HandleList()[i];
        // Each clone's pet takes a number too.
        const std::int64_t count = static_cast<std::int64_t>(2 * i + 1);
        // A clone and its pet take numbers in turn: clone i gets 2i + 1 and its pet 2i + 2. For i
        // = 2 that is 5 and 6, each added to 7 << 48.
        EXPECT_EQ(handle, (std::int64_t{7} << 48) + count);
        const engine::Handle<Creature> clone = Clone(handle);
        ASSERT_TRUE(clone) << i;
        EXPECT_EQ(clone->EntityAttr()->name(), "克隆_" + std::to_string(count));
        EXPECT_EQ(clone->EntityAttr()->type(), 23);
        EXPECT_EQ(clone->EntityAttr()->GetUInt(75), 7u) << "the player's anger";
        EXPECT_EQ(clones->HandleToVocation().at(handle), i < 4 ? 2 : 0);
        // Jobs count from 1 and vocations from 0, so vocation 2 is job 3.
        EXPECT_EQ(dynamic_cast<NetWorkUnit::actor_attr&>(*clone->EntityAttr()).job(), i < 4 ? 3 : 1);
        const Polar polar = Around(center, clone->GetPosition3D());
        // The first ring holds fourteen clones, 24 degrees apart, each somewhere in the middle
        // part of its place. Clone 3 starts from 72 and lies between 76.8 and 91.2 degrees, 2 to 4
        // units out. The extra 0.01 takes up rounding.
        if (i < 14) {
            EXPECT_THAT(polar.radius, testing::AllOf(testing::Ge(2.f), testing::Le(4.f))) << i;
            EXPECT_THAT(polar.degrees, testing::AllOf(testing::Ge(i * 24 + 4.8f - 0.01f),
                                                      testing::Le(i * 24 + 19.2f + 0.01f)))
                << i;
        } else {
            EXPECT_THAT(polar.radius, testing::AllOf(testing::Ge(4.f), testing::Le(6.f)))
                << "the fifteenth opens the second ring";
            // One place before zero: -24 + 4.8 = -19.2 up to -24 + 19.2 = -4.8. This is why Around
            // leaves angles above -20 negative.
            EXPECT_THAT(polar.degrees, testing::AllOf(testing::Ge(-19.21f), testing::Le(-4.79f)));
        }

        // Inactive objects are searched too, so the lookup does not depend on the pet being shown.
        const engine::Handle<Creature> pet =
            clone->GetNode().GetComponentInChildren<GameLogic::PlayerPet>(engine::Inactive::Include);
        ASSERT_TRUE(pet) << i;
        EXPECT_EQ(pet->EntityAttr()->name(), "克隆_" + std::to_string(count) + "_灵宠");
        EXPECT_EQ(pet->Handle(), (std::int64_t{7} << 48) + count + 1);
        engine::Handle<Creature> registered;
        // Being a child in the scene is not enough: the entity manager must return this very pet
        // for its handle, or nothing could address it by that handle.
        EXPECT_TRUE(manager->FindEntity(pet->Handle(), registered) && registered == pet);
        const float apart = std::hypot(pet->GetPosition3D().x - clone->GetPosition3D().x,
                                       pet->GetPosition3D().z - clone->GetPosition3D().z);
        // A pet stands 1 to 2 units from its clone on the ground plane, with 0.01 to spare on both
        // sides for rounding.
        EXPECT_THAT(apart, testing::AllOf(testing::Ge(0.99f), testing::Le(2.01f)));
    }
    EXPECT_EQ(GameLogic::PlayerAvatar::petAttr()->name(), "Pet") << "the player's own pet record is left";
    EXPECT_THROW(clones->ClonePlayer(3, -1), engine::Error);

    // A lifetime in seconds makes clones that go when it is over.
    page->countInput->SetText("2");
    page->timeCount->SetText("5");
    page->createBtn->Clicked().Raise();
    ASSERT_EQ(clones->HandleList().size(), 17u);
    // A little more than the five seconds, so the two newest have gone while the fifteen made with
    // -1 remain.
    support::RunFor(5.2f);
    EXPECT_EQ(clones->HandleList().size(), 15u);
}

TEST_F(ActorClones, ACloneWithALifetimeGoesWhenItEnds) {
    const std::int64_t kept = clones->ClonePlayer(1, -1);
    const std::int64_t brief = clones->ClonePlayer(1, 5);
    // Held as a handle because a handle turns false once its node is destroyed, which a plain
    // pointer could not show.
    const engine::Handle<engine::Node> node = &Clone(brief)->GetNode();
    support::RunFor(4.8f);
    EXPECT_TRUE(Clone(brief));
    support::RunFor(0.4f);
    EXPECT_THAT(clones->HandleList(), testing::ElementsAre(kept));
    // The clone leaves the list first and its node goes a frame later, so the check on the node
    // needs this extra frame.
    support::RunFrames(1);
    EXPECT_FALSE(node) << "its object is destroyed";
    EXPECT_TRUE(Clone(kept));
    clones->DestoryCloneActor(brief);
    EXPECT_THAT(clones->HandleList(), testing::ElementsAre(kept)) << "a handle no longer listed is left";
}

// Hiding clears the displayed name as well as switching the node off, while the record keeps its
// name. Showing has to write the name back from that record.
TEST_F(ActorClones, HidingAndShowingAllBringsEveryCloneBackWithItsName) {
    const std::vector<std::int64_t> made = {clones->ClonePlayer(0, -1), clones->ClonePlayer(2, -1)};
    Settle();
    clones->HideAllCloneActor();
    for (const std::int64_t handle : made) {
        const engine::Handle<Creature> clone = Clone(handle);
        ASSERT_TRUE(clone);
        EXPECT_FALSE(clone->GetNode().ActiveSelf());
        EXPECT_EQ(clone->EntityName(), "");
        const auto pet =
            clone->GetNode().GetComponentInChildren<GameLogic::PlayerPet>(engine::Inactive::Include);
        // The pet sits below its clone's node and goes dark with it, so what counts is its state
        // in the hierarchy and not its own switch.
        EXPECT_FALSE(pet->GetNode().ActiveInHierarchy());
        EXPECT_EQ(pet->EntityName(), "");
    }
    clones->ShowAllCloneActor();
    for (const std::int64_t handle : made) {
        const engine::Handle<Creature> clone = Clone(handle);
        EXPECT_TRUE(clone->GetNode().ActiveInHierarchy());
        EXPECT_EQ(clone->EntityName(), clone->EntityAttr()->name());
        // This search leaves inactive objects out, so finding the pet already proves that it is
        // shown again.
        const auto pet = clone->GetNode().GetComponentInChildren<GameLogic::PlayerPet>();
        ASSERT_TRUE(pet) << "the pet comes back with its clone";
        EXPECT_EQ(pet->EntityName(), pet->EntityAttr()->name());
    }
}

TEST_F(ActorClones, ModelsAndMountsFollowThePanel) {
    const engine::Handle<Creature> clone = Clone(clones->ClonePlayer(0, -1));
    // An attached part gives the test a node of the model to watch, which is there once Settle has
    // let it load.
    clone->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
    Settle();
    const auto hair =
        clone->GetNode().GetComponentInChildren<AttachmentSkinBehavior>(engine::Inactive::Include);
    ASSERT_TRUE(hair);
    clones->ShowOrHideAllCloneModel(false);
    EXPECT_FALSE(hair->GetNode().ActiveSelf());
    clones->ShowOrHideAllCloneModel(true);
    EXPECT_TRUE(hair->GetNode().ActiveSelf());

    auto& record = dynamic_cast<NetWorkUnit::actor_attr&>(*player->EntityAttr());
    // The clones have no mount of their own: they copy the number in the player's record, so it
    // has to be set before the call.
    record.set_mount(200);
    clones->AllCloneActorUseMount(true);
    Settle();
    EXPECT_EQ(dynamic_cast<NetWorkUnit::actor_attr&>(*clone->EntityAttr()).mount(), 200u);
    EXPECT_EQ(clone->actor()->MountID(), 200) << "the clone rides the player's mount";
    clones->AllCloneActorUseMount(false);
    // The player's mount has its own call, and this is the one that sets the player's record back
    // to 0.
    clones->PlayerUseMount(false);
    Settle();
    EXPECT_EQ(clone->actor()->MountID(), 0);
    EXPECT_EQ(record.mount(), 0u);
}

TEST_F(ActorClones, PetsHideAndComeBackOnlyAsTheyWereHidden) {
    const engine::Handle<Creature> clone = Clone(clones->ClonePlayer(0, -1));
    const auto pet = clone->GetNode().GetComponentInChildren<GameLogic::PlayerPet>(engine::Inactive::Include);
    clones->ShowOrHideClonePet(false);
    EXPECT_FALSE(pet->GetNode().ActiveSelf());
    EXPECT_EQ(pet->EntityName(), "");
    // Hiding twice and showing once brings the pets back, so hides are not counted against shows.
    clones->ShowOrHideClonePet(false);
    clones->ShowOrHideClonePet(true);
    EXPECT_TRUE(pet->GetNode().ActiveSelf());
    EXPECT_EQ(pet->EntityName(), pet->EntityAttr()->name());

    // The player's pet is not with the entity manager yet, so there is nothing to hide, and the
    // call must get by without it.
    clones->ShowOrHidePlayerPet(false);
    const auto own =
        GameLogic::testing_kinds::MakeKind<GameLogic::PlayerPet>(GameLogic::PlayerAvatar::petAttr());
    // Registered under the handle that the player's pet record carries, so that the next calls
    // have a pet to work on.
    manager->AddEntity(kPetHandle, own);
    clones->ShowOrHidePlayerPet(false);
    EXPECT_FALSE(own->GetNode().ActiveSelf());
    EXPECT_EQ(own->EntityName(), "");
    clones->ShowOrHidePlayerPet(true);
    EXPECT_TRUE(own->GetNode().ActiveSelf());
    EXPECT_EQ(own->EntityName(), "Pet");
    EXPECT_TRUE(pet->GetNode().ActiveSelf()) << "the clones' pets are left";
}

/// A gem that follows its wearer (treasure row 31), worn by the player and by a clone.
TEST_F(ActorClones, TheShieldPageHidesWhatItsListNamesOnTheClonesAndOnDemandOnThePlayer) {
    // The row is written and then loaded into the builder before follow object 31 is handed to a
    // creature.
    support::WriteTable("zhibaomodelconfig", R"([{"id": 31, "ModelNum": 0}])");
    ActorModelBuilder::LoadZhiBaoConfig();
    const engine::Handle<engine::Node> gem_root = engine::Node::CreateDormant("gem");
    const engine::Shared<engine::Template> gem = engine::Template::Create(*gem_root);
    const engine::Handle<Creature> clone = Clone(clones->ClonePlayer(0, -1));
    // Clone and player get the same hair, weapon and gem. A difference after a button press then
    // comes from the page's choice and not from what they wear.
    for (const engine::Handle<Creature>& each : {clone, player}) {
        each->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
        each->ChangeBodyPart(eBodyParts::HP_RH, 7);
        each.As<GameLogic::Avatar>()->OnFlowObjectLoaded(GameLogic::Avatar::FlowType::FaBao, 31, gem, 0);
    }
    Settle();
    // Looks the part up anew at each check and among inactive objects too, as hidden hair would
    // otherwise not be found and the handle would be empty.
    const auto hair = [](const engine::Handle<Creature>& each) {
        return each->GetNode().GetComponentInChildren<AttachmentSkinBehavior>(engine::Inactive::Include);
    };
    // The weapon is judged by the state of its slot, which changes to eHide and back to eActive,
    // and not by a node's switch.
    const auto sword = [](const engine::Handle<Creature>& each) {
        return each->actor()->ModelBuilder()->FindSlot(ActorModelBuilder::GetPartName(eBodyParts::HP_RH));
    };
    const auto follower = [](const engine::Handle<Creature>& each) {
        return each.As<GameLogic::Avatar>()->follow();
    };
    ASSERT_TRUE(hair(clone) && hair(player) && sword(clone) && follower(clone) && follower(player));
    ASSERT_EQ(sword(clone)->State(), AttachmentState::eActive);

    const auto page = engine::Node::Create("ShieldPage")->AddComponent<ActorShieldCanvas>();
    page->modelDropdown = engine::Node::Create("What", &page->GetNode())->AddComponent<engine::Dropdown>();
    // The position of an option is its meaning: the order has to agree with kModels, kMounts and
    // kFollowObjects, which the test sets as dropdown values.
    page->modelDropdown->SetOptions({"models", "mounts", "pets", "follow objects"});
    page->shieldDropdown = engine::Node::Create("Who", &page->GetNode())->AddComponent<engine::Dropdown>();
    // Option 0 limits a press to the clones, and option 1 takes the player in as well.
    page->shieldDropdown->SetOptions({"clones", "the player too"});
    page->hideBtn = engine::Node::Create("Hide", &page->GetNode())->AddComponent<engine::Button>();
    page->showBtn = engine::Node::Create("Show", &page->GetNode())->AddComponent<engine::Button>();
    page->Init({});

    page->modelDropdown->SetValue(ActorShieldCanvas::kModels);
    page->hideBtn->Clicked().Raise();
    EXPECT_FALSE(hair(clone)->GetNode().ActiveSelf());
    EXPECT_EQ(sword(clone)->State(), AttachmentState::eHide) << "the weapon goes with the model";
    EXPECT_TRUE(hair(player)->GetNode().ActiveSelf()) << "the player only on demand";
    page->shieldDropdown->SetValue(1);
    page->hideBtn->Clicked().Raise();
    EXPECT_FALSE(hair(player)->GetNode().ActiveSelf());
    page->showBtn->Clicked().Raise();
    EXPECT_TRUE(hair(clone)->GetNode().ActiveSelf());
    EXPECT_EQ(sword(clone)->State(), AttachmentState::eActive);
    EXPECT_TRUE(hair(player)->GetNode().ActiveSelf());

    // The second dropdown still stands at 1 from the steps above, yet the player's object is not
    // hidden. For follow objects that choice has no effect on the player.
    page->modelDropdown->SetValue(ActorShieldCanvas::kFollowObjects);
    page->hideBtn->Clicked().Raise();
    EXPECT_FALSE(follower(clone)->GetNode().ActiveSelf());
    EXPECT_TRUE(follower(player)->GetNode().ActiveSelf()) << "the player's own follow object stays";
    page->showBtn->Clicked().Raise();
    EXPECT_TRUE(follower(clone)->GetNode().ActiveSelf());

    auto& record = dynamic_cast<NetWorkUnit::actor_attr&>(*player->EntityAttr());
    record.set_mount(200);
    clones->AllCloneActorUseMount(true);
    Settle();
    ASSERT_EQ(clone->actor()->MountID(), 200);
    page->modelDropdown->SetValue(ActorShieldCanvas::kMounts);
    page->shieldDropdown->SetValue(0);
    // Hide and show follow each other before Settle, so the 0 found afterwards means that showing
    // did not undo the hiding.
    page->hideBtn->Clicked().Raise();
    page->showBtn->Clicked().Raise();
    Settle();
    EXPECT_EQ(clone->actor()->MountID(), 0) << "showing brings no mount back";
    EXPECT_EQ(record.mount(), 200u) << "the player keeps its mount unless asked";
}

/// The skill copies need trees to run: every skill holds its caster's main layer for 9 s. Skill 3 is in
/// row 0 of the skill map, 99 in none, 5 is charged; 16, the second vocation's for 7, cannot be cast on the
/// move.
class MirroredClones : public ActorClones {
protected:
    // The trees and tables have to be there before a cast, and the checkers before the clones, so
    // that both watch from the start. The bundle of actions is built in memory and needs no file.
    MirroredClones() {
        ActionSystem::ActionGroupPool::Instance().AddActionDataSource(
            ActionSystem::ActionDataSource::FromBytes(
                support::ActionTreeFile(
                    R"({"root": {"kind": "Wait", "data": [{"bool": true}, {"float": 9}, {"float": 9}]}})"),
                "long"));
        support::WriteTable("skill_behavior_config", R"([{"id": 1, "behavior": "long"}])");
        // Of all the rows this one has spell steps, and its skill is the one that turns out
        // charged. The loop's ids carry moveCast; 16 is left without it, so a clone has to stand
        // to cast it.
        std::string rows =
            R"({"id": 5, "name": "Charge", "behaviorid": 1, "spellTime": [1000], "spellSkill": [99]})";
        for (const int id : {3, 4, 7, 12, 13, 22, 23, 26, 99}) {
            rows += R"(, {"id": )" + std::to_string(id) + R"(, "name": "S", "behaviorid": 1, "moveCast": 1})";
        }
        rows += R"(, {"id": 16, "name": "Rooted", "behaviorid": 1})";
        support::WriteTable("skillconfig", "[" + rows + "]");
        checkers = &clones->GetNode();
        skills = checkers->AddComponent<CheckPlayerAIStateManager>();
        moves = checkers->AddComponent<CheckPlayerMoveStateManager>();
        // Gives the checkers a frame in which the player has no command and does not move, before
        // there is a clone to pass anything on to.
        support::RunFrames(1);
        for (const int vocation : {0, 1, 2}) {
            // made[i] is the clone of vocation i. The expected lists in the tests rely on this
            // order.
            made.push_back(Clone(clones->ClonePlayer(vocation, -1)));
        }
        Settle();
    }

    void PlayerCasts(int skill) const {
        // Held by the base type because the factory chooses the kind of command by the skill: 3
        // gives a plain one, 5 a charged one. The level 2 passed to Init is what a test later
        // looks for in a clone's copy.
        const engine::Shared<GameLogic::CastSkillBase> command =
            GameLogic::CastSkillCommand::CreatePlayerSkillCommad(skill, true);
        command->Init(*player, skill, 2, 0, 0, 0, 0);
        player->RunCommand(command);
    }

    /// The skill of each clone's main command, -1 for none.
    std::vector<int> CloneSkills() const {
        std::vector<int> ids;
        for (const engine::Handle<Creature>& clone : made) {
            // A clone without a main command gives null here, and dynamic_cast hands null on, so
            // it ends as -1. The command type is compared as well because a charged skill shares
            // this base and must not count as a copy.
            const auto* cast = dynamic_cast<const GameLogic::CastSkillBase*>(clone->CurrentMainCommand());
            ids.push_back(cast && cast->CommandType() == GameLogic::eCommandType::ePlayerSkillCommand
                              ? cast->SkillID()
                              : -1);
        }
        return ids;
    }

    engine::Handle<engine::Node> checkers;
    engine::Handle<CheckPlayerAIStateManager> skills;
    engine::Handle<CheckPlayerMoveStateManager> moves;
    std::vector<engine::Handle<Creature>> made;
};

TEST_F(MirroredClones, EachCloneCastsThePlayersSkillAsItsVocationHasItOncePerCommand) {
    // Skill 3 belongs to the first vocation and becomes 12 for the second and 22 for the third, so
    // the list also shows that the clones do not simply repeat the player's number.
    PlayerCasts(3);
    support::RunFrames(1);
    EXPECT_THAT(CloneSkills(), testing::ElementsAre(3, 12, 22));
    const auto* cast = dynamic_cast<const GameLogic::CastSkillBase*>(made[1]->CurrentMainCommand());
    EXPECT_EQ(cast->SkillLevel(), 2);

    PlayerCasts(4);
    support::RunFrames(1);
    EXPECT_THAT(CloneSkills(), testing::ElementsAre(3, 12, 22))
        << "a skill that follows with no frame between without a command is not copied";

    // A frame in which the player has no command is what makes the next skill count as new.
    // Stopping without running that frame would leave 99 uncopied, just as 4 was.
    player->StopMainCommand();
    support::RunFrames(1);
    PlayerCasts(99);
    support::RunFrames(1);
    EXPECT_THAT(CloneSkills(), testing::ElementsAre(99, 99, 99)) << "a skill in no row is cast as it is";

    player->StopMainCommand();
    // The clones would still be held by 99, which lasts 9 s. Without stopping them, the -1 below
    // could not show that skill 5 was left out.
    for (const engine::Handle<Creature>& clone : made) {
        clone->StopMainCommand();
    }
    support::RunFrames(1);
    PlayerCasts(5);
    support::RunFrames(1);
    EXPECT_EQ(player->CurrentMainCommand()->CommandType(), GameLogic::eCommandType::ePlayerSkillCharged);
    EXPECT_THAT(CloneSkills(), testing::ElementsAre(-1, -1, -1)) << "a charged skill is not copied";
}

TEST_F(MirroredClones, ACloneWhoseCopyCannotBeCastOnTheMoveStopsWalking) {
    for (const engine::Handle<Creature>& clone : made) {
        const engine::Shared<GameLogic::AnyCommandMove> walk = GameLogic::AnyCommandMove::Create();
        // The goal is 100 units away, too far to reach in the two frames that run, so a walk found
        // ended was ended by the cast.
        walk->Init(*clone, 0, 0, clone->GetPosition3D() + engine::Vector3{100, 0, 0}, 0, -1);
        clone->RunCommand(walk);
    }
    support::RunFrames(1);
    // Makes sure that all three are really walking first; otherwise the missing walk of the second
    // clone below would prove nothing.
    for (const engine::Handle<Creature>& clone : made) {
        ASSERT_TRUE(clone->RunningMoveCommand());
    }
    PlayerCasts(7);
    support::RunFrames(1);
    EXPECT_THAT(CloneSkills(), testing::ElementsAre(7, 16, 26));
    EXPECT_TRUE(made[0]->RunningMoveCommand());
    EXPECT_FALSE(made[1]->RunningMoveCommand()) << "16 is cast standing";
    EXPECT_TRUE(made[2]->RunningMoveCommand());
}

TEST_F(MirroredClones, ClonesStepAsThePlayerStepsAndRunOnlyWhileItMoves) {
    std::vector<engine::Vector3> before;
    for (const engine::Handle<Creature>& clone : made) {
        before.push_back(clone->GetPosition3D());
        ASSERT_EQ(clone->actor()->CurrentAnimationID(), 0);
    }
    // From (10, 0, 20) this is a step of +1 in x and -0.5 in z. The clones take that difference
    // from where they stand and do not move towards the player.
    player->ThisTransform().SetPosition({11, 0, 19.5f});
    player->ThisTransform().SetEulerAngles({0, 135, 0});
    support::RunFrames(1);
    // The player turns towards its own facing during the frame; the clones take the turn it has reached.
    const float yaw = player->ThisTransform().EulerAngles().y;
    // With a yaw of 0 the comparisons below would hold even if no clone had turned.
    ASSERT_NE(yaw, 0);
    for (std::size_t i = 0; i < made.size(); ++i) {
        const engine::Vector3 now = made[i]->GetPosition3D();
        EXPECT_NEAR(now.x - before[i].x, 1, 1e-4f) << i;
        EXPECT_NEAR(now.z - before[i].z, -0.5f, 1e-4f) << i;
        EXPECT_NEAR(made[i]->ThisTransform().EulerAngles().y, yaw, 1e-3f);
        EXPECT_NEAR(made[i]->TargetDir(), yaw, 1e-3f);
        EXPECT_EQ(made[i]->actor()->CurrentAnimationID(), 1) << "the first moving frame runs";
    }

    // A different animation is put on so that a second start of the run would show. The run begins
    // with the first moving frame, and a later one leaves 2001 in place.
    made[0]->RunAnimator(2001, false, 1);
    player->ThisTransform().SetPosition({12, 0, 19.5f});
    support::RunFrames(1);
    // Measured from the first position, so the two steps add up: 10 to 11 to 12 makes 2.
    EXPECT_NEAR(made[0]->GetPosition3D().x - before[0].x, 2, 1e-4f);
    EXPECT_EQ(made[0]->actor()->CurrentAnimationID(), 2001) << "moving on only moves";

    // No new position is set, so the player counts as standing. The clones go back to animation 0,
    // even the one that was playing 2001.
    support::RunFrames(1);
    for (const engine::Handle<Creature>& clone : made) {
        EXPECT_EQ(clone->actor()->CurrentAnimationID(), 0) << "the frame it stands still again";
    }
    // Takes the first clone away while `made` still holds its handle, so the checks that follow
    // use index 1. The frame after it lets the object go before the player steps again, from 12 to
    // 13, which makes 3 in all.
    clones->DestoryCloneActor(clones->HandleList()[0]);
    support::RunFrames(1);
    player->ThisTransform().SetPosition({13, 0, 19.5f});
    support::RunFrames(1);
    EXPECT_NEAR(made[1]->GetPosition3D().x - before[1].x, 3, 1e-4f) << "a clone that went is skipped";
}

}  // namespace
}  // namespace ActorSystem
