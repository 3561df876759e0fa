/*
 * Puts riders on and off trains bought at a station and watches the rider's position, the fog, the
 * ride camera, the global events and the turns that reach the test server. The tests begin with
 * inactive template trains in a station's list; buying a ticket copies one, and the ride then runs
 * on the copy from GetOn to GetOff. Fog is shared through the current environment, so the tests
 * that check it set it before boarding. Messages arrive over a connection, so the server's side is
 * read after some frames have run.
 */
#include "creatures/trains/train.h"

#include <gmock/gmock.h>

#include "../net/net_fixture.h"
#include "control/commands/movement_command_kinds.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/players/other_player.h"
#include "creatures/players/player_avatar.h"
#include "engine/math/rotation.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/manager/entity_manager.h"
#include "kinds_fixture.h"
#include "net/messages/move_messages.h"
#include "support/engine/log_capture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

/// A station whose trains are told apart by their effect field, and a server that hears the turns.
class Trains : public NetWorkUnit::NetFixture {
protected:
    Trains() {
        // The ids match the numbers the tests give to ActorRecord: 20 for the main player and 0
        // for the other player.
        support::WriteTable("entityscriptoptions", R"([{"id": 0}, {"id": 20}])");
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
        MovementCommandKinds::Install();
        Connect();
    }

    /// A template in a station: an inactive node with a carriage 3 m up.
    engine::Handle<Train> Template(int id, int mark) {
        const engine::Handle<engine::Node> node = engine::Node::Create("train");
        // The node is switched off before any component is added, so the Train is never added to
        // an active node.
        node->SetActive(false);
        const auto train = node->AddComponent<Train>();
        train->TrainID = id;
        train->effectID = mark;
        const engine::Handle<engine::Node> carriage = engine::Node::Create("carriage", node);
        // The height shows whether a rider follows the carriage or the train's own node, which
        // stays at height 0.
        carriage->GetTransform().SetLocalPosition({0, 3, 0});
        train->Carriage = &carriage->GetTransform();
        const engine::Handle<engine::Node> view = engine::Node::Create("view", node);
        // The camera starts disabled, so finding it enabled later proves that boarding switched it
        // on.
        view->AddComponent<engine::Camera>()->SetEnabled(false);
        train->View = &view->GetTransform();
        return train;
    }

    /// A ride with no boarding effect.
    engine::Handle<Train> Ride() {
        const auto station = engine::Node::Create("station")->AddComponent<TrainStation>();
        // With one template in the list, the ticket for id 1 has a single candidate and the ride
        // is the same in each run.
        station->TrainList = {Template(1, 0)};
        return station->BuyTicket(1);
    }

    /// The turns the server has heard by now.
    std::vector<int> Turns() {
        // The frames give the game time to send what it has queued before the server's side is
        // read.
        support::RunFrames(5);
        std::vector<int> turns;
        // Reading ends once 50 ms pass without input. The messages read are used up, so a second
        // call would report later turns only.
        while (m_peer->HasInput(std::chrono::milliseconds(50))) {
            server::Request request = m_peer->Receive();
            if (request.system == 1 && request.message == Messages::Turn::kMessage) {
                turns.push_back(request.fields.Get<Messages::Turn>().direction);
            }
        }
        return turns;
    }
};

// A template with the wanted id goes before the one whose id is -1, and among several with the
// same id the choice is random. An id without either kind of template gives an empty handle.
TEST_F(Trains, ATicketIsACopyOfATrainOfTheIdElseOfOneForAnyId) {
    const auto station = engine::Node::Create("station")->AddComponent<TrainStation>();
    // Marks 1 and 3 share id 5, and mark 2 stands for any id. A ticket for 5 must therefore show 1
    // or 3, while a ticket for 7 can only show 2.
    station->TrainList = {Template(5, 1), Template(-1, 2), Template(5, 3)};
    int first = 0;
    constexpr int kTickets = 200;
    for (int i = 0; i < kTickets; ++i) {
        const engine::Handle<Train> ticket = station->BuyTicket(5);
        ASSERT_TRUE(ticket);
        ASSERT_NE(ticket->effectID, 2);
        EXPECT_FALSE(ticket->IsRunning());
        first += ticket->effectID == 1 ? 1 : 0;
        // Each copy is destroyed at once, so 200 trains do not pile up in the scene.
        engine::DestroyNow(engine::Handle<engine::Node>(ticket->GetNode()));
    }
    // An even choice gives about 100 of 200 with a standard deviation near 7. The bounds of 50 and
    // 150 lie about seven deviations away, so chance hardly ever fails the test.
    EXPECT_GT(first, kTickets / 4);
    EXPECT_LT(first, kTickets * 3 / 4);
    EXPECT_EQ(station->BuyTicket(7)->effectID, 2);
    // Index 1 is the template for any id. Only the two for id 5 remain, so 7 has nothing to fall
    // back on.
    station->TrainList.erase(station->TrainList.begin() + 1);
    EXPECT_FALSE(station->BuyTicket(7));

    const auto centre = engine::Node::Create("centre")->AddComponent<TrainsServerCenter>();
    station->TrainStationID = 12;
    centre->_trainsStations = {station};
    EXPECT_EQ(centre->FindTrainStation(12), station);
    EXPECT_FALSE(centre->FindTrainStation(13));
}

TEST_F(Trains, TheMainPlayerRidesOnTheCarriageAndGetsOffFacingAWholeDegreeThatTheServerHears) {
    std::vector<int> events;
    for (const auto event :
         {GameCore::GlobalEventType::GAMELOGIC_TRAIN_START, GameCore::GlobalEventType::GAMELOGIC_TRAIN_END}) {
        GameCore::MsgDispatcher::AddEventListener(
            event, [&events, event](const engine::Values&) { events.push_back(static_cast<int>(event)); });
    }
    // Boarding turns the fog on and getting off restores what was there before, so it must start
    // off for both changes to show.
    engine::Environment::Current().fog.enabled = false;
    const auto player = MakeKind<PlayerAvatar>(ActorRecord(20));
    const auto train = Ride();
    train->GetOn(player);
    EXPECT_TRUE(train->IsRunning());
    EXPECT_FALSE(player->SupportDIR);
    EXPECT_TRUE(engine::Environment::Current().fog.enabled);
    // The train moves after boarding, so the rider has to follow during the next frame: (4, 0, 2)
    // plus the carriage's height of 3 gives (4, 3, 2).
    train->GetTransform().SetPosition({4, 0, 2});
    support::RunFrames(1);
    EXPECT_EQ(player->GetPosition3D(), (engine::Vector3{4, 3, 2})) << "glued to the carriage";

    // The fraction is cut off, so 359.7 is sent as 359. Rounding would give 360, which is outside
    // the range 0 to 359.
    player->ThisTransform().SetRotation(engine::AngleAxis(359.7f, engine::kUp));
    train->GetOff();
    EXPECT_FALSE(train->IsRunning());
    EXPECT_TRUE(player->SupportDIR);
    EXPECT_FALSE(engine::Environment::Current().fog.enabled) << "fog that was off goes off again";
    EXPECT_THAT(Turns(), testing::ElementsAre(359));
    // These are the numeric values of the start and end events. The exact list also proves that
    // each was sent once and in that order.
    EXPECT_THAT(events, testing::ElementsAre(65, 66));
}

// The fog is on before boarding, so getting off must leave it on. This is the counterpart of the
// main player's ride, where it goes off again.
TEST_F(Trains, AnotherPlayersRideTellsTheServerNothingAndKeepsFogThatWasOn) {
    engine::Environment::Current().fog.enabled = true;
    const auto rider = MakeKind<OtherPlayer>(ActorRecord(0));
    const auto train = Ride();
    train->GetOn(rider);
    train->GetOff();
    EXPECT_TRUE(engine::Environment::Current().fog.enabled);
    EXPECT_THAT(Turns(), testing::IsEmpty());
}

TEST_F(Trains, OnlyTheMainPlayersRideTakesTheRideCameraUntilItGetsOff) {
    const engine::Handle<Creature> riders[] = {MakeKind<PlayerAvatar>(ActorRecord(20)),
                                               MakeKind<OtherPlayer>(ActorRecord(0))};
    for (const engine::Handle<Creature>& rider : riders) {
        const auto train = Ride();
        const auto camera = train->View->GetNode().GetComponent<engine::Camera>();
        // The same steps run for both riders, and this flag is the expected camera state during
        // the ride: on for the main player, unchanged for the other one.
        const bool main = rider->EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER;
        train->GetOn(rider);
        EXPECT_EQ(camera->Enabled(), main) << main;
        train->GetOff();
        EXPECT_FALSE(camera->Enabled()) << main;
    }
}

TEST_F(Trains, ARideStartedWithoutAPassengerSwitchesItselfOffAndSaysSo) {
    const support::LogCapture log;
    const auto train = Ride();
    // Enabling the component directly skips GetOn, which is what gives the ride its passenger.
    train->SetEnabled(true);
    support::RunFrames(2);
    EXPECT_FALSE(train->Enabled());
    // Two frames have run, so a count of one also shows that the message is not repeated every
    // frame.
    EXPECT_EQ(log.Count("train 1 with no passager"), 1);
}

TEST_F(Trains, ARideWhosePassengerVanishesEndsOnTheNextFrame) {
    const auto player = MakeKind<PlayerAvatar>(ActorRecord(20));
    const auto train = Ride();
    train->GetOn(player);
    // The node goes at once, without GetOff. The train has to notice the loss in its own update,
    // hence the frames that follow.
    engine::DestroyNow(engine::Handle<engine::Node>(player->GetNode()));
    support::RunFrames(2);
    EXPECT_FALSE(train->IsRunning());
    EXPECT_FALSE(train->Enabled());
}

}  // namespace
}  // namespace GameLogic::testing_kinds
