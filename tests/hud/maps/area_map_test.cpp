/*
 * Drives the area map through its public calls, simulated clicks and frames, and checks signs,
 * markers and requested walks. Items are built from Lua tables; AddMapItem reads such a table and
 * creates a separate sign under the map container, which the tests reach through the item. Walks
 * are read back as text through Walks(). The map's rate turns world units into map units, so
 * marker positions are scaled while walk targets are not.
 */
#include "engine/nav/navigation.h"
#include "hud/maps/area_map_container.h"
#include "map_fixture.h"
#include "scene/loading/load_scene.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/nav_builder.h"
#include "support/engine/pointer.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

using testing::SizeIs;

class AreaMap : public MapFixture {
protected:
    engine::Handle<UIAreaMapContainer> map = MakeMap<UIAreaMapContainer>([](UIAreaMapContainer& area) {
        area.flyBtn_tran = engine::RectTransform::Of(*Rect("fly", &area.GetNode(), {10, 10}));
        area.NoMove_tran = engine::RectTransform::Of(*Rect("no move", &area.GetNode(), {10, 10}));
        area.player_pos_Txt = Rect("position", &area.GetNode(), {40, 10})->AddComponent<engine::Text>();
    });

    // The sign is a node apart from the item's own list entry, and there is one to follow only
    // after AddMapItem.
    engine::Node& Sign(const engine::Handle<UIAreaMapItem>& item) const {
        return item->SignTrans()->GetNode();
    }
    // Returns a fixed word for an inactive label, so a hidden label cannot be mistaken for one
    // that shows an empty text.
    static std::string Label(const engine::Node& sign) {
        const engine::Handle<engine::Node> label = sign.FindChild("Text");
        return label->ActiveSelf() ? label->GetComponent<engine::Text>()->GetText() : "hidden";
    }
};

TEST_F(AreaMap, EachKindOfItemGetsItsSignAndLabel) {
    const auto npc = Item(R"({_item_type = 1, _task_type = 3, _icon_type = 1, _name = "Smith", _lv = "12",
        pos = nil})");
    // For a monster the label comes from name_color, and only when name_show is set. The next item
    // has neither, so its label stays hidden.
    const auto monster = Item(R"({_item_type = 2, _icon_type = 0, name_show = true, name_color = "Wolves"})");
    const auto quiet = Item(R"({_item_type = 2, _icon_type = 5})");
    const auto gate = Item(R"({_item_type = 3, _name = "North gate"})");
    const auto chest = Item(R"({_item_type = 4})");
    for (const auto& item : {npc, monster, quiet, gate, chest}) {
        map->AddMapItem(&item->GetNode());
    }
    map->AddMapItem(&npc->GetNode());
    EXPECT_THAT(map->Items(), SizeIs(5)) << "an item added twice has one sign";
    // The children are counted as well as the items, since a second add could leave a stray sign
    // without adding an item.
    EXPECT_EQ(map->mapContainer->GetNode().ChildCount(), 5);

    EXPECT_EQ(SignSprite(Sign(npc)), "icon7");
    EXPECT_LT(Sign(npc).GetComponent<engine::Image>()->GetColor().r, 1) << "an NPC with a task under way";
    EXPECT_EQ(npc->nameTxt->GetText(), "Smith");
    EXPECT_EQ(npc->LvTxt->GetText(), "12");
    EXPECT_EQ(SignSprite(Sign(monster)), "icon0");
    EXPECT_EQ(Label(Sign(monster)), "Wolves");
    EXPECT_EQ(SignSprite(Sign(quiet)), "icon1");
    EXPECT_EQ(Label(Sign(quiet)), "hidden");
    EXPECT_EQ(SignSprite(Sign(gate)), "icon9");
    EXPECT_EQ(Label(Sign(gate)), "North gate");
    EXPECT_EQ(SignSprite(Sign(chest)), "icon10");
    EXPECT_FALSE(chest->GetNode().ActiveSelf()) << "a treasure's own list entry hides";
    EXPECT_TRUE(Sign(chest).ActiveSelf()) << "its sign stays";

    // Works by item type: both monsters are of type 2 and vanish, while the gate, of type 3, is
    // untouched.
    map->ShowOrHideSignByType(2, false);
    EXPECT_FALSE(Sign(monster).ActiveSelf());
    EXPECT_FALSE(Sign(quiet).ActiveSelf());
    EXPECT_TRUE(Sign(gate).ActiveSelf());
}

TEST_F(AreaMap, GoodAndEvilAreasAreSizedByIdAndRecolouredByColourId) {
    // The area id alone decides the size here: 1240007 gives 60 x 60 and 7 gives 40 x 40. Both
    // start with the same sprite.
    const auto large = Item(R"({_item_type = 5, _area_id = 1240007, pos = nil})");
    const auto small = Item(R"({_item_type = 5, _area_id = 7})");
    map->AddMapItem(&large->GetNode());
    map->AddMapItem(&small->GetNode());
    EXPECT_EQ(engine::RectTransform::Of(Sign(large))->Size(), engine::Vector2(60, 60));
    EXPECT_EQ(engine::RectTransform::Of(Sign(small))->Size(), engine::Vector2(40, 40));
    EXPECT_EQ(SignSprite(Sign(small)), "icon11");

    // Colour 4 comes last on purpose: signs start out as icon11, so trying it first would not show
    // that the call changed anything.
    const std::vector<std::pair<int, std::string>> colours = {
        {1, "icon13"}, {3, "icon13"}, {2, "icon12"}, {4, "icon11"}};
    for (const auto& [colour, sprite] : colours) {
        map->GodevilChange(7, colour);
        EXPECT_EQ(SignSprite(Sign(small)), sprite) << "colour " << colour;
        EXPECT_EQ(engine::RectTransform::Of(Sign(small))->Size(), engine::Vector2(40, 40));
    }
    // Only the sign whose area id matches is recoloured; the large area keeps its first sprite
    // through all the calls.
    EXPECT_EQ(SignSprite(Sign(large)), "icon11");
}

TEST_F(AreaMap, ATransferSignStartsHiddenAndShowsByTeleportId) {
    // Lua hands over 55.0 as a floating-point number, but the sign must be named "55", without a
    // fraction. The two items differ in item type, so it is the transfer type that puts both in
    // the list.
    const auto gate = Item(R"({_item_type = 1, _transfer_type = 3, _transfer_id = 55.0})");
    const auto other = Item(R"({_item_type = 3, _transfer_type = 3, _transfer_id = 56})");
    map->AddMapItem(&gate->GetNode());
    map->AddMapItem(&other->GetNode());
    EXPECT_THAT(map->transfer_ActiveList, SizeIs(2));
    EXPECT_EQ(Sign(gate).Name(), "55");
    EXPECT_FALSE(Sign(gate).ActiveSelf());
    map->ShowOneActiveTransfer(55);
    EXPECT_TRUE(Sign(gate).ActiveSelf());
    EXPECT_FALSE(Sign(other).ActiveSelf());
    map->ShowAllActiveTransfer();
    // Hiding one straight after showing all proves that the id picks a single sign and leaves the
    // other visible.
    map->HideOneActiveTransfer(56);
    EXPECT_TRUE(Sign(gate).ActiveSelf());
    EXPECT_FALSE(Sign(other).ActiveSelf());
    map->HideAllActiveTransfer();
    EXPECT_FALSE(Sign(gate).ActiveSelf());
}

// Cut towards zero, not rounded down: -3.7 becomes -3 where a floor would give -4. The second
// number is the world z, as the map lies flat.
TEST_F(AreaMap, ThePlayersCoordinatesAreShownTruncated) {
    player->GetTransform().SetPosition({-3.7f, 0, 12.9f});
    support::RunFrames();
    EXPECT_EQ(map->player_pos_Txt->GetText(), "(-3,12)");
}

TEST_F(AreaMap, AClickOffTheGridWalksToTheNearestMeshPointOfTheCurrentSceneOnly) {
    support::AddNavSurface(support::NavGeometry().Floor({-10, -10}, {5, 5}).Bake());
    // A small target on the map at (20, 0), well off the baked floor, gives the click an exact
    // point to land on.
    const engine::Handle<engine::Node> beyond = Rect("beyond", &map->mapContainer->GetNode(), {2, 2});
    engine::RectTransform::Of(*beyond)->SetAnchoredPosition({20, 0});
    map->flagSign->GetNode().SetActive(false);

    // A map id other than the loaded scene's turns the mesh search off, because the mesh at hand
    // belongs to a different scene.
    map->mapId = SceneMap::LoadScene::sceneID + 1;
    support::Click(*beyond);
    EXPECT_EQ(Walks(), "20.00,0.00,0.00") << "another map: the point as it is";

    map->mapId = SceneMap::LoadScene::sceneID;
    support::Click(*beyond);
    engine::NavMeshHit nearest;
    // The expected point is sampled from the same mesh and not written as a number, since its
    // exact edge depends on the bake.
    ASSERT_TRUE(engine::Navigation::SamplePosition({20, 0, 0}, nearest, 100));
    EXPECT_EQ(Walks(), engine::Format("{0:F2},{1:F2},0.00", nearest.position.x, nearest.position.z));
    // The markers stay at the clicked point (20, 0), even though the walk goes to the nearest
    // point on the mesh.
    for (const auto& marker : {map->flagSign, map->flyBtn_tran, map->NoMove_tran}) {
        EXPECT_THAT(marker->AnchoredPosition(), Near2(20, 0));
    }
    EXPECT_FALSE(map->flagSign->GetNode().ActiveSelf()) << "the scripts decide whether it shows";
    EXPECT_EQ(map->findMode, FindMode::ClickFind);

    WalkAlong({{0, 0, 0}, {12, 0, 0}});
    support::RunFor(0.7);
    EXPECT_TRUE(map->isFindingPath);
    EXPECT_FALSE(map->flagSign->GetNode().ActiveSelf()) << "nor does the walk the click started show it";
}

TEST_F(AreaMap, AClickThatCannotReachTheMapsPlaneOnlyForgetsHowTheWalkBegan) {
    // Gives the player's sign a graphic that the pointer can hit.
    map->myPlayerSign->GetNode().AddComponent<engine::Image>();
    // A scale of zero along x flattens the container, so a screen point can no longer be turned
    // into a point on the map.
    map->mapContainer->SetLocalScale({0, 1, 1});
    map->findMode = FindMode::ClickFind;
    map->flagSign->GetNode().SetActive(true);
    // An arbitrary position away from the origin, so that any move of the flag by the failed click
    // would show.
    map->flagSign->SetAnchoredPosition({5, 6});
    support::Click(map->myPlayerSign);
    EXPECT_EQ(map->findMode, FindMode::NoFind);
    EXPECT_TRUE(map->flagSign->GetNode().ActiveSelf()) << "the scripts decide whether it shows";
    EXPECT_THAT(map->flagSign->AnchoredPosition(), Near2(5, 6));
    EXPECT_EQ(Walks(), "");
}

TEST_F(AreaMap, InTestModeSignsArePlacedAgainFromTheirItemsEveryFrame) {
    const auto chest = Item(R"({_item_type = 4})");
    map->AddMapItem(&chest->GetNode());
    SetGlobal("four_five", engine::Vector2(4, 5));
    // The position arrives after the sign was made. In normal mode the sign therefore stays at (0,
    // 0); in test mode the next frame reads the item again and places it at (4, 5) * 2 = (8, 10).
    RunLua("item_data = {pos = four_five}");
    chest->SetItemData(Eval<engine::lua::Table>("item_data"));
    map->rate = {2, 2};
    support::RunFrames();
    EXPECT_THAT(engine::RectTransform::Of(Sign(chest))->AnchoredPosition(), Near2(0, 0));
    map->Test = true;
    support::RunFrames();
    EXPECT_THAT(engine::RectTransform::Of(Sign(chest))->AnchoredPosition(), Near2(8, 10));
}

TEST_F(AreaMap, AWalkTheScriptsAskForMovesOnlyTheFlyButton) {
    support::LogCapture log;
    map->rate = {2, 2};
    // The walk keeps the world point (3, 4), while the fly button goes to that point times the
    // rate, (6, 8). The flag stays at the origin because no click was made.
    map->LuaCall_WalkPath({3, 4});
    EXPECT_EQ(Walks(), "3.00,4.00,0.00");
    EXPECT_EQ(log.Count("开始寻路！！！！！！！！！"), 1);
    EXPECT_THAT(map->flyBtn_tran->AnchoredPosition(), Near2(6, 8));
    EXPECT_THAT(map->flagSign->AnchoredPosition(), Near2(0, 0));
    EXPECT_EQ(map->findMode, FindMode::ToggleFind);
}

TEST_F(AreaMap, TheMapIsTurnedWithItsMarkersUpright) {
    // The rotation must be set before InitMapView, which applies it. The markers are turned by -30
    // degrees, read back as 330, to cancel the map's own turn.
    map->mapRot = 30;
    map->InitMapView(4, "Vale", std::nullopt);
    EXPECT_EQ(map->mapId, 4);
    EXPECT_FLOAT_EQ(map->GetTransform().LocalEulerAngles().z, 30);
    for (const auto& marker : {map->flagSign, map->flyBtn_tran, map->NoMove_tran}) {
        EXPECT_FLOAT_EQ(marker->LocalEulerAngles().z, 330);
    }
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
