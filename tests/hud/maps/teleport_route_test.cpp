/*
 * Sends teleport routes as global messages to a mini map and an area map side by side and compares
 * what they make of them. An announcement carries the teleport ids and the number already passed;
 * the maps keep the ids and join the legs between teleports into one point list, with the index
 * where each leg begins. DrawPath then dots the live path followed by the points still ahead. An
 * arrival sets the passed count, and the route is dropped once that reaches the number of ids.
 */
#include "core/loop/msg_dispatcher.h"
#include "hud/maps/area_map_container.h"
#include "hud/maps/mini_map_container.h"
#include "map_fixture.h"
#include "support/engine/log_capture.h"
#include "support/engine/nav_builder.h"
#include "support/game/table_builder.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

using engine::Value;
using engine::Values;
using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Teleport 1 leads from (2, 0) to (10, 0), teleport 2 from (10, 10) to (20, 20), on a flat mesh; the player
/// stands at the origin and walks to the first entry.
class TeleportRoute : public MapFixture {
protected:
    TeleportRoute() {
        // The maps are members and already exist here, so they have to look teleports up when a
        // route is announced, not when they wake.
        support::WriteTable("teleportconfig", R"([{"id": 1, "posx": 2, "posy": 0, "toPosx": 10, "toPosy": 0},
            {"id": 2, "posx": 10, "posy": 10, "toPosx": 20, "toPosy": 20}])");
        support::AddNavSurface(support::NavGeometry().Floor({-5, -5}, {30, 30}).Bake());
        WalkAlong({{0, 0, 0}, {2, 0, 0}});
        // Both maps need the final destination, since the last leg runs from the last exit to it.
        mini->LuaCall_WalkPath({25, 25});
        area->LuaCall_WalkPath({25, 25});
    }

    static void Announce(const Values& message) {
        MsgDispatcher::SendMessage(GlobalEventType::EVT_AREAMAP_GET_TRANSFER_LIST, message);
    }
    static void Arrive(const Value& passed) {
        MsgDispatcher::SendMessage(GlobalEventType::EVT_AREAMAP_ARRIVE_NEXT_TRANSFER_POINT, {passed});
    }

    // Declared before the maps, so that it is built first and outlives them.
    support::LogCapture log;
    engine::Handle<UIMiniMapContainer> mini = MakeMap<UIMiniMapContainer>();
    engine::Handle<UIAreaMapContainer> area = MakeMap<UIAreaMapContainer>();
};

TEST_F(TeleportRoute, BothMapsReadEitherOrderAndDotTheLegsBehindTheTeleports) {
    for (const Values& message : {Values{Value(Values{1, 2}), 0}, Values{0, Value(Values{1, 2})}}) {
        Announce(message);
        for (const UIMapContainerBase* map : std::vector<UIMapContainerBase*>{mini.Get(), area.Get()}) {
            ASSERT_TRUE(map->allTransferPointList);
            EXPECT_THAT(*map->allTransferPointList, ElementsAre(1, 2));
            // Each leg on the flat mesh is its two ends: exit 1 to entry 2, and exit 2 to the destination.
            ASSERT_THAT(map->curTransferPointList, SizeIs(4));
            EXPECT_THAT(map->transferIndexlist, ElementsAre(0, 2));
        }
    }
    // 2 to the first entry, 8 on to its exit, 10 and 14.1 to the second exit, 7.1 to the destination.
    mini->DrawPath();
    // The stretches add up to 41.2, which holds eight spacings of 5.
    EXPECT_THAT(Dots(*mini), SizeIs(8));

    Arrive(1);
    mini->DrawPath();
    // The live path still ends at (2, 0), so the length is 2 + 26.9 + 7.1, just under 36, and
    // holds seven spacings.
    EXPECT_THAT(Dots(*mini), SizeIs(7)) << "from the first entry straight to the second exit";
    Arrive(2);
    EXPECT_FALSE(mini->allTransferPointList);
    EXPECT_FALSE(area->allTransferPointList);
    mini->DrawPath();
    EXPECT_THAT(Dots(*mini), IsEmpty()) << "the live path alone is shorter than the spacing";
}

TEST_F(TeleportRoute, OnlyTheMiniMapLogsTheRouteAndOnlyWhileDebugging) {
    Announce({Value(Values{1, 2}), 0});
    // Both maps hear the message, so a count of 1 shows that one of them stays silent.
    EXPECT_EQ(log.Count("<color=red>获得传送点:1   2   </color>"), 1);
    EXPECT_EQ(log.Count("最新传送点:(2,0)   (10,0)   (10,10)   (20,20)   (25,25)   "), 1);
    EXPECT_EQ(log.Count("传送点新进度：0"), 1);
    mini->isDebug = false;
    log.Clear();
    Announce({Value(Values{1, 2}), 0});
    // This text occurs in all three lines counted above, so one check covers them.
    EXPECT_EQ(log.Count("传送点"), 0);
}

TEST_F(TeleportRoute, NoIdsAPassedRouteOrNoArrayLeaveNoRoute) {
    for (const Values& message :
         {Values{Value(Values{}), 0}, Values{2, Value(Values{1, 2})}, Values{}, Values{3, 4}}) {
        // A good route goes first, so that anything left uncleared by the second message would
        // show.
        Announce({Value(Values{1, 2}), 0});
        Announce(message);
        EXPECT_FALSE(mini->allTransferPointList);
        EXPECT_FALSE(area->allTransferPointList);
        EXPECT_THAT(area->curTransferPointList, IsEmpty());
    }
    EXPECT_EQ(area->curTransferIndex, 0);
}

TEST_F(TeleportRoute, AMalformedRouteIsIgnoredByBothMapsAndStopsNoListener) {
    int heard = 0;
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_AREAMAP_GET_TRANSFER_LIST,
                                    [&heard](const Values&) { ++heard; });
    Announce({Value(Values{1, 2}), 0});
    // The text has no integer reading. Each map warns once, and the listener added above is still
    // called.
    Announce({Value(Values{Value("gate")}), 0});
    EXPECT_EQ(heard, 2);
    EXPECT_THAT(*mini->allTransferPointList, ElementsAre(1, 2)) << "the route before stands";
    EXPECT_THAT(*area->allTransferPointList, ElementsAre(1, 2));
    EXPECT_THAT(log.Warnings(), SizeIs(2));
}

TEST_F(TeleportRoute, TheAreaMapRoundsHalvesToEvenWhereTheMiniMapWantsWholeNumbers) {
    // Halves go to the even neighbour, so the area map reads 0.5 as 0 and keeps the route.
    Announce({0.5, Value(Values{1, 2})});
    EXPECT_EQ(area->curTransferIndex, 0);
    EXPECT_FALSE(mini->allTransferPointList) << "0.5 teleports passed is no count";
    Arrive(1.5);
    EXPECT_FALSE(area->allTransferPointList) << "1.5 rounds to 2, the end of the route";
}

TEST_F(TeleportRoute, AFailedLegLeavesNothingToDrawPastTheLivePath) {
    // Moves the entry of teleport 2 off the floor, which ends at 30, while its exit stays on it.
    support::WriteTable("teleportconfig", R"([{"id": 1, "posx": 2, "posy": 0, "toPosx": 10, "toPosy": 0},
        {"id": 2, "posx": 100, "posy": 100, "toPosx": 20, "toPosy": 20}])");
    Announce({Value(Values{1, 2}), 1});
    EXPECT_THAT(mini->transferIndexlist, ElementsAre(0, 2))
        << "the first leg, to an entry off the mesh, fails";
    // Naming teleport 2 twice adds a leg from its exit back to its unreachable entry.
    Announce({Value(Values{1, 2, 2}), 2});
    mini->DrawPath();
    EXPECT_THAT(Dots(*mini), IsEmpty());
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
