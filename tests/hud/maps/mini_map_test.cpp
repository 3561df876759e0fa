/*
 * Runs a live mini map against a scripted player, path and pointer, then reads back sign
 * positions, dots, the flag and the walks asked for. Settings are written straight to the map's
 * fields or passed in as a script table, and the map uses them to turn world x and z into its own
 * x and y. Some steps are driven by a direct call such as DrawPath, others by letting frames or
 * the refresh period pass, so a check made too early would read old state.
 */
#include "core/loop/msg_dispatcher.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/nav/navigation.h"
#include "hud/maps/mini_map_container.h"
#include "map_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/nav_builder.h"
#include "support/engine/pointer.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using testing::ElementsAre;
using testing::IsEmpty;

class MiniMap : public MapFixture {
protected:
    engine::Handle<UIMiniMapContainer> map = MakeMap<UIMiniMapContainer>();
};

TEST_F(MiniMap, WorldPointsAreDrawnByRateAndOffsetAndClicksReadBack) {
    engine::Handle<engine::RectTransform> sign = map->myPlayerSign;
    map->CalculationSignPosition(*sign, {12.5f, -4});
    EXPECT_THAT(sign->AnchoredPosition(), Near2(12.5f, -4));
    map->rate = {2, 0.5f};
    map->offset = {10, 20};
    // With these settings x is 12.5 * 2 + 10 = 35 and y is -4 * 0.5 + 20 = 18. LocalPosToMapPos
    // has to undo the steps in reverse, taking off the offset before dividing by the rate.
    map->CalculationSignPosition(*sign, {12.5f, -4});
    EXPECT_THAT(sign->AnchoredPosition(), Near2(35, 18));
    EXPECT_THAT(map->LocalPosToMapPos({35, 18}), Near2(12.5f, -4));
}

TEST_F(MiniMap, DotsFallEveryRoadPointLenAlongThePathAndANonPositiveSpacingPlacesNone) {
    struct Case {
        const char* what;
        std::vector<engine::Vector3> path;
        float spacing;
        std::vector<engine::Vector2> dots;
    };
    // Distance is measured on the ground plane: the first path climbs 7 but counts as 4.9, so it
    // earns no dot. What is left of a spacing carries over a corner: with stretches of 4, 3 and 6,
    // the dot at 5 is 1 past the first turn, and the dot at 10 is 3 past the second.
    const std::vector<Case> cases = {
        {"4.9 in all", {{0, 0, 0}, {4.9f, 7, 0}}, 5, {}},
        {"a straight 12", {{0, 0, 0}, {12, 0, 0}}, 5, {{5, 0}, {10, 0}}},
        {"stretches of 3 and 4", {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}, 5, {{3, 2}}},
        {"a turn inside the spacing", {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {10, 0, 3}}, 5, {{4, 1}, {7, 3}}},
        {"no spacing", {{0, 0, 0}, {12, 0, 0}}, 0, {}},
        {"a negative spacing", {{0, 0, 0}, {12, 0, 0}}, -1, {}},
        {"a spacing too fine for the coordinates", {{1e6f, 0, 0}, {1e6f + 2, 0, 0}}, 1e-9f, {{1e6f, 0}}},
    };
    // In the last case a step of 1e-9 vanishes when added to a float near 1e6, where neighbours
    // lie 0.0625 apart, so the layout has to end after one dot instead of looping without
    // progress.
    for (const Case& each : cases) {
        map->roadPointLen = each.spacing;
        WalkAlong(each.path);
        map->DrawPath();
        const std::vector<engine::Vector2> dots = Dots(*map);
        // Stops the test on a differing count, since the loop below indexes both lists by i.
        ASSERT_EQ(dots.size(), each.dots.size()) << each.what;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_THAT(dots[i], Near2(each.dots[i].x, each.dots[i].y)) << each.what;
        }
    }
    // The dots are pooled: the longest layout made two, and none were made since.
    EXPECT_EQ(map->roadPointParent->ChildCount(), 2);
}

TEST_F(MiniMap, ADotOnTheTurnedMapIsWhereAClickOnItWalksTo) {
    LayGrid();
    map->rate = {2, 0.5f};
    map->offset = {10, 20};
    map->mapRot = 90;
    map->InitMapView();
    // The walk turns after 3, so the dot at distance 5 lies at ground point (3, 2) and is drawn at
    // 3 * 2 + 10 = 16 and 2 * 0.5 + 20 = 21.
    WalkAlong({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}});
    map->DrawPath();
    ASSERT_THAT(Dots(*map), ElementsAre(Near2(16, 21)));

    // The click has to be taken back through the rotation, the offset and the rate to give (3, 2)
    // again.
    support::Click(map->roadPointParent->Child(0)->GetNode());
    EXPECT_EQ(Walks(), "3.00,2.00,0.00");
    EXPECT_EQ(map->findMode, FindMode::ClickFind);
    EXPECT_TRUE(map->flagSign->GetNode().ActiveSelf());
    EXPECT_THAT(map->flagSign->AnchoredPosition(), Near2(16, 21));
    // The map's 90 and the flag's own 270 add up to a full turn.
    EXPECT_FLOAT_EQ(map->flagSign->LocalEulerAngles().z, 270) << "upright on the turned map";
}

TEST_F(MiniMap, OffTheGridAClickWalksOnlyAsFarAsTheMeshLetsAStraightLineFromThePlayer) {
    support::AddNavSurface(support::NavGeometry().Floor({-10, -10}, {5, 5}).Bake());
    // The line from the player to this point meets no edge of the mesh, so there is no border
    // point to walk to and the click is dropped.
    support::Click(map->mapContainer->GetNode());
    EXPECT_EQ(Walks(), "") << "nothing stands between the player and the point";
    EXPECT_EQ(map->findMode, FindMode::NoFind);

    const engine::Handle<engine::Node> beyond = Rect("beyond", &map->mapContainer->GetNode(), {2, 2});
    engine::RectTransform::Of(*beyond)->SetAnchoredPosition({20, 0});
    support::Click(*beyond);
    engine::NavMeshHit border;
    // A second ray supplies the expected end, because the baked edge need not fall at exactly 5.
    // The bound on x below keeps the comparison from accepting a point past the floor.
    ASSERT_TRUE(engine::Navigation::Raycast({0, 0, 0}, {20, 0, 0}, border));
    EXPECT_EQ(Walks(), engine::Format("{0:F2},{1:F2},0.00", border.position.x, border.position.z));
    EXPECT_LT(border.position.x, 5.01f);
    EXPECT_THAT(map->flagSign->AnchoredPosition(), Near2(20, 0)) << "the flag stands where the click was";
}

TEST_F(MiniMap, TheRefreshDrawsTheWalkEveryPeriodAndClearsItOnceWhenThePlayerStops) {
    // Hidden first, so that a flag seen later must have been shown by the refresh.
    map->flagSign->GetNode().SetActive(false);
    WalkAlong({{0, 0, 0}, {12, 0, 0}});
    support::RunFor(0.7);
    EXPECT_TRUE(map->isFindingPath);
    EXPECT_THAT(Dots(*map), ElementsAre(Near2(5, 0), Near2(10, 0)));
    EXPECT_FALSE(map->flagSign->GetNode().ActiveSelf()) << "only a walk started by a click shows the flag";
    EXPECT_THAT(map->myPlayerSign->AnchoredPosition(), Near2(0, 0));
    map->findMode = FindMode::ClickFind;
    support::RunFor(0.7);
    EXPECT_TRUE(map->flagSign->GetNode().ActiveSelf());

    // The path itself is left alone: the player no longer moving is enough for the next refresh to
    // drop the dots and the flag.
    player->SetIsMoving(false);
    support::RunFor(0.7);
    EXPECT_FALSE(map->isFindingPath);
    EXPECT_THAT(Dots(*map), IsEmpty());
    EXPECT_FALSE(map->flagSign->GetNode().ActiveSelf());
}

TEST_F(MiniMap, AMapWokenWithoutAPlayerHidesTheMarkerAndTakesNoPlayerLater) {
    // The fixture's own map has already woken with the player, so it serves as the control at the
    // end.
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
    const engine::Handle<UIMiniMapContainer> lonely = MakeMap<UIMiniMapContainer>();
    EXPECT_FALSE(lonely->myPlayerSign->GetNode().ActiveSelf());

    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    player->GetTransform().SetPosition({7, 0, 3});
    // This walk is 12 long, enough for two dots, so an empty result on the second map means it was
    // not followed.
    WalkAlong({{7, 0, 3}, {19, 0, 3}});
    support::RunFor(0.7);
    EXPECT_THAT(lonely->myPlayerSign->AnchoredPosition(), Near2(0, 0));
    EXPECT_FALSE(lonely->isFindingPath);
    EXPECT_THAT(Dots(*lonely), IsEmpty());
    EXPECT_TRUE(map->isFindingPath) << "the map woken with the player follows it";
}

TEST_F(MiniMap, AClickThatCannotReachTheMapsPlaneCancelsTheFlag) {
    map->myPlayerSign->GetNode().AddComponent<engine::Image>();
    // A zero x scale squashes the container flat, so a screen point no longer has one matching
    // local point.
    map->mapContainer->SetLocalScale({0, 1, 1});
    // The mode and the flag are set beforehand, so that cancelling them shows.
    map->findMode = FindMode::ClickFind;
    map->flagSign->GetNode().SetActive(true);
    support::Click(map->myPlayerSign);
    EXPECT_EQ(map->findMode, FindMode::NoFind);
    EXPECT_FALSE(map->flagSign->GetNode().ActiveSelf());
    EXPECT_EQ(Walks(), "");
}

TEST_F(MiniMap, TheMarkerTurnsAgainstTheHeading) {
    map->rotOffset = 10;
    map->mapRot = 30;
    player->GetTransform().SetEulerAngles({0, 90, 0});
    player->GetTransform().SetPosition({7, 0, 3});
    // Frames alone move the marker, without waiting out the refresh period.
    support::RunFrames();
    EXPECT_THAT(map->myPlayerSign->AnchoredPosition(), Near2(7, 3));
    // The offset and the map's rotation are added and the heading taken away: 10 + 30 - 90 = -50,
    // which reads as 310.
    EXPECT_NEAR(map->myPlayerSign->EulerAngles().z, 310, 0.01);
}

TEST_F(MiniMap, SignsTakeTheSpriteOfTheirKindAndNpcsUnderWayAreGrey) {
    // Within type 1 the second argument picks the sprite: 0, 1 and 7 give icon4, icon5 and icon8.
    // Type 9 has no sprite of its own, so its image stays without one and is noted as "template".
    map->AddMapItem(1, 0, {1, 2, 0});
    map->AddMapItem(1, 1, {0, 0, 0});
    map->AddMapItem(1, 7, {0, 0, 0});
    map->AddMapItem(2, 0, {0, 0, 0});
    map->AddMapItem(3, 0, {0, 0, 0});
    map->AddMapItem(4, 0, {0, 0, 0});
    map->AddMapItem(9, 0, {0, 0, 0});
    std::vector<std::string> looks;
    for (const UIMiniMapSignData& sign : map->Signs()) {
        const engine::Image& image = *sign.mRTrans->GetNode().GetComponent<engine::Image>();
        const bool grey = image.GetColor().r < 1;
        looks.push_back((image.GetSprite() ? image.GetSprite()->Name() : "template") + (grey ? " grey" : ""));
    }
    EXPECT_THAT(looks, ElementsAre("icon4", "icon5 grey", "icon8", "icon1", "icon9", "icon10", "template"));
    EXPECT_THAT(map->Signs()[0].mRTrans->AnchoredPosition(), Near2(1, 2));
    EXPECT_EQ(map->Signs()[0].mRTrans->Size(), engine::Vector2(12, 12)) << "the sprite's own size";
    EXPECT_EQ(map->Signs().back().mRTrans->GetNode().SiblingIndex(), 0) << "beneath the signs before it";

    // Signs keep the order they were added in, so index 2 is the last of type 1 and index 3 is the
    // one of type 2.
    map->ShowOrHideSignByType(1, false);
    EXPECT_FALSE(map->Signs()[2].mRTrans->GetNode().ActiveSelf());
    EXPECT_TRUE(map->Signs()[3].mRTrans->GetNode().ActiveSelf());
}

TEST_F(MiniMap, SignsArePlacedOnceUnlessTheMapIsBeingTuned) {
    map->AddMapItem(2, 0, {4, 5, 0});
    // The rate changes after the sign is placed. Frames leave it at (4, 5) until Test is set, and
    // then place it again at 4 * 2 and 5 * 2.
    map->rate = {2, 2};
    support::RunFrames();
    EXPECT_THAT(map->Signs()[0].mRTrans->AnchoredPosition(), Near2(4, 5));
    map->Test = true;
    support::RunFrames();
    EXPECT_THAT(map->Signs()[0].mRTrans->AnchoredPosition(), Near2(8, 10));
}

TEST_F(MiniMap, SettingsComeFromAScriptTableWhoseNumbersReadAsPrinted) {
    SetGlobal("two_three", engine::Vector2(2, 3));
    SetGlobal("four_five", engine::Vector2(4, 5));
    SetGlobal("one_one", engine::Vector2(1, 1));
    // 12.0 is accepted as a whole number and "1.5" as text for a float, while the unknown key
    // "other" is passed over.
    RunLua(R"lua(settings = {mapId = 12.0, mapName = "Vale", map_rate = two_three, map_offset = four_five,
        rotOffset = "1.5", mapRot = 45, other = 1})lua");
    map->SetMapData(Eval<engine::lua::Table>("settings"));
    EXPECT_EQ(map->mapId, 12);
    EXPECT_EQ(map->mapName, "Vale");
    EXPECT_EQ(map->rate, engine::Vector2(2, 3));
    EXPECT_EQ(map->offset, engine::Vector2(4, 5));
    EXPECT_FLOAT_EQ(map->rotOffset, 1.5f);
    EXPECT_FLOAT_EQ(map->GetTransform().LocalEulerAngles().z, 45);

    // The position goes through the settings just read: 1 * 2 + 4 = 6 and 1 * 3 + 5 = 8.
    RunLua(R"lua(sign = {icon_type = 4, icon_pos = one_one})lua");
    map->SetSignData(Eval<engine::lua::Table>("sign"));
    EXPECT_EQ(map->Signs().back().mType, 4);
    EXPECT_THAT(map->Signs().back().mRTrans->AnchoredPosition(), Near2(6, 8));

    // 2.5 has no integer reading, and the exception must leave the earlier id in place.
    RunLua(R"lua(bad = {mapId = 2.5})lua");
    EXPECT_THROW(map->SetMapData(Eval<engine::lua::Table>("bad")), engine::FormatError);
    EXPECT_EQ(map->mapId, 12);
}

TEST_F(MiniMap, ThePictureArrivesInTheMapImageKeepingItsSize) {
    AddSpriteBundle("vale");
    // The size differs from the sprite's on purpose to be checked at the end: signs take their
    // sprite's size, the map picture does not.
    map->mapImg = Rect("picture", &map->GetNode(), {300, 300})->AddComponent<engine::Image>();
    RunLua(R"lua(settings = {map_image_name = "vale"})lua");
    map->SetMapData(Eval<engine::lua::Table>("settings"));
    Settle();
    ASSERT_TRUE(map->mapImg->OverrideSprite());
    EXPECT_EQ(map->mapImg->OverrideSprite()->Name(), "vale");
    EXPECT_EQ(engine::RectTransform::Of(map->mapImg->GetNode())->Size(), engine::Vector2(300, 300));
}

TEST_F(MiniMap, ADestroyedMapNoLongerHearsTheRouteEvents) {
    engine::DestroyNow(map);
    support::RunFrames();
    // Both events are sent after the destruction, so a listener left behind would be called for a
    // map that is gone.
    MsgDispatcher::SendMessage(GlobalEventType::EVT_AREAMAP_GET_TRANSFER_LIST, {engine::Values{1}, 0});
    MsgDispatcher::SendMessage(GlobalEventType::EVT_AREAMAP_ARRIVE_NEXT_TRANSFER_POINT, {1});
    // Passes when the type has no entry and also when its entry has no listeners left. The &&
    // keeps at() from being reached, and throwing, in the first case.
    EXPECT_FALSE(MsgDispatcher::Instance().Events().contains(26) &&
                 !MsgDispatcher::Instance().Events().at(26).IsEmpty());
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
