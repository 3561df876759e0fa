/*
 * Lays chains of points and joining lines through a widget, as scripts do, and checks their
 * geometry, sprites, effects and script callbacks. A layout call takes the points and a count of
 * reached ones; a highlight call changes that count alone. Elements are kept and reused between
 * layouts, so what one call leaves behind, such as a size or an effect, can show in the next. The
 * window's Lua functions append to a list that the tests read and empty between steps.
 */
#include "hud/maps/point_line_map.h"

#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/text/format.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "map_fixture.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "script/calls/callback_tables.h"
#include "support/engine/bundle_builder.h"
#include "support/game/table_builder.h"
#include "ui/script/window_lua.h"

namespace CSGUI::UIMapSystem::testing_maps {
namespace {

using testing::ElementsAre;

/// A chain on a widget's first listed child, reached as the scripts reach it, whose window notes what it
/// hears; effect 3750 marks reached points and 3751 reached lines.
class PointLineMap : public MapFixture {
protected:
    // The tables, the bundle and the pools are put in place before the effect manager loads its
    // configuration and starts. The widget, the chain, its templates and the Lua window are then
    // wired by hand.
    PointLineMap() {
        support::WriteTable("alarmconfig", "[]");
        support::WriteTable("effectconfig",
                            R"([{"id": 3750, "assetbundleName": "mark.ab", "lifetime": 100000},
            {"id": 3751, "assetbundleName": "mark.ab", "lifetime": 100000}])");
        AddBundle("mark.ab",
                  {{"mark.template", R"({"components": [{"type": "ParticleSystemLoopController"}]})"}},
                  support::Arrival::Warm);
        support::Instantiate(
            R"({"name": "Pools", "id": "pools", "components": [{"type": "TransformIntKeyPool"},
            {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
        effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
        effects->LoadConfigs();
        effects->InitConfig();
        effects->StartupApplication();

        const engine::Handle<engine::Node> window = Rect("window", &Layer(0), {400, 400});
        widget = window->AddComponent<CSGUIWidgetBase>();
        const engine::Handle<engine::Node> holder = Rect("chain", window, {400, 400});
        // The holder's place in this array, 0, is the first argument of the widget's script calls.
        widget->ChildTransformArray.push_back(&holder->GetTransform());
        chain = holder->AddComponent<CSGUIPointLineMap>();
        // Points and lines are created under this node, so its child count tells whether elements
        // were reused or destroyed.
        chain->Context = &Rect("context", holder, {400, 400})->GetTransform();
        chain->Point = Rect("point", m_templates, {10, 10});
        chain->Point->AddComponent<engine::Image>();
        // The width of 4 is what a line keeps while its height is stretched to the distance.
        chain->Line = Rect("line", m_templates, {4, 10});
        chain->Line->AddComponent<engine::Image>();
        // The names carry the state, + for reached and - for not reached, so Looks can return them
        // as they are.
        chain->ActivePointSprite = MakeSprite("P+", 4);
        chain->DeactivePointSprite = MakeSprite("P-", 4);
        chain->ActiveLineSprite = MakeSprite("L+", 4);
        chain->DeactiveLineSprite = MakeSprite("L-", 4);

        chain->winlua = window->AddComponent<CSGUIWindowLua>();
        RunLua(R"lua(heard = {}
            win = {MapPointCall = function(self, go, index, active) heard[#heard + 1] = "p" .. index .. tostring(active) end,
                MapLineCall = function(self, go, index, active) heard[#heard + 1] = "l" .. index .. tostring(active) end})lua");
        chain->winlua->SetScriptObject(Lua::LuaStringMethodTable(Eval<engine::lua::Table>("win")));
        SetGlobal("widget", widget);
    }

    /// Lays out the chain through the widget, as the scripts do.
    void Lay(const std::string& points, int reached) {
        // The points are pasted in as Lua source, so a test can leave coordinates out or write one
        // as 30.0.
        RunLua("widget:SetPointLineMap(0, " + points + ", " + std::to_string(reached) + ")");
    }

    std::string Heard() {
        const std::string text = Eval<std::string>("table.concat(heard, ' ')");
        // Emptied after reading, so that the next call returns just what came since.
        RunLua("heard = {}");
        return text;
    }

    /// The override sprite of each element shown, points first.
    std::vector<std::string> Looks(int count, bool points) const {
        std::vector<std::string> looks;
        for (int i = 0; i < count; ++i) {
            const engine::Handle<engine::Node> element = chain->GetElement(i, points);
            const auto& sprite = element->GetComponent<engine::Image>()->OverrideSprite();
            // Elements beyond the current layout still exist but are inactive, and whatever sprite
            // they last wore is ignored.
            looks.push_back(element->ActiveSelf() ? sprite->Name() : "hidden");
        }
        return looks;
    }

    engine::Handle<GameEffects::EffectObjectBase> EffectOn(int index, bool point) const {
        // Inactive objects are included because an effect on an element no longer reached is
        // hidden, not removed.
        return chain->GetElement(index, point)
            ->GetComponentInChildren<GameEffects::EffectObjectBase>(engine::Inactive::Include);
    }

    engine::Handle<GameEffects::GameEffectMgr> effects;
    engine::Handle<CSGUIWidgetBase> widget;
    engine::Handle<CSGUIPointLineMap> chain;
};

TEST_F(PointLineMap, ALineSitsBetweenItsPointsTurnedAndStretchedToTheirDistance) {
    struct Case {
        const char* points;
        engine::Vector2 middle;
        float turn;
        engine::Vector2 size;
    };
    // The turn is counted counterclockwise from straight up, so a line to the right reads 270 and
    // one to the left 90. A missing coordinate counts as 0: the fifth case runs from (0, 10) to
    // (10, 0), with its middle at (5, 5), a length of sqrt(200) = 14.1421 and a turn of 225.
    const Case cases[] = {
        {"{{0, 0}, {0, 100}}", {0, 50}, 0, {4, 100}},
        {"{{0, 0}, {100, 0}}", {50, 0}, 270, {4, 100}},
        {"{{100, 0}, {0, 0}}", {50, 0}, 90, {4, 100}},
        {"{{}, {[2] = 100}}", {0, 50}, 0, {4, 100}},
        {"{{[2] = 10}, {[1] = 10}}", {5, 5}, 225, {4, 14.1421f}},
        {"{{0, 0}, {30.0, 40}}", {15, 20}, 360 - 36.8699f, {4, 50}},
    };
    for (const Case& each : cases) {
        Lay(each.points, 0);
        const engine::RectTransform& line = *engine::RectTransform::Of(*chain->GetElement(0, false));
        EXPECT_THAT(line.AnchoredPosition(), Near2(each.middle.x, each.middle.y)) << each.points;
        EXPECT_NEAR(line.LocalEulerAngles().z, each.turn, 0.01) << each.points;
        EXPECT_THAT(line.Size(), Near2(each.size.x, each.size.y)) << each.points;
    }
    // With isWidth the distance goes into the width, here 100 + 6 = 106. The height of 50 is left
    // from the last case above, so changing that case's length changes this check too.
    chain->isWidth = true;
    chain->LengthOffset = 6;
    Lay("{{0, 0}, {0, 100}}", 0);
    EXPECT_THAT(engine::RectTransform::Of(*chain->GetElement(0, false))->Size(), Near2(106, 50))
        << "the height as the last layout left it";
    // The length offset stretches the line but must not move the points.
    EXPECT_THAT(engine::RectTransform::Of(*chain->GetElement(1, true))->AnchoredPosition(), Near2(0, 100));
}

TEST_F(PointLineMap, PointsUpToTheCountAndLinesBetweenThemAreReachedAndEveryElementIsReported) {
    Lay("{{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}}", 3);
    EXPECT_THAT(Looks(5, true), ElementsAre("P+", "P+", "P+", "P-", "P-"));
    EXPECT_THAT(Looks(4, false), ElementsAre("L+", "L+", "L-", "L-"));
    EXPECT_EQ(Heard(), "l1true p1true l2true p2true l3false p3true l4false p4false p5false");

    Lay("{{0, 0}, {0, 10}, {0, 20}}", 3);
    EXPECT_THAT(Looks(5, true), ElementsAre("P+", "P+", "P+", "hidden", "hidden"));
    EXPECT_THAT(Looks(4, false), ElementsAre("L+", "L+", "hidden", "hidden"));
    // The second layout needs 3 points and 2 lines, yet the 5 + 4 elements of the first are all
    // still there.
    EXPECT_EQ(widget->GetTransform().Child(0)->Child(0)->ChildCount(), 9) << "nothing destroyed";
    // Indexes start at 0 here, unlike in the reports, so 4 is the fifth point, found although it
    // is hidden. An index past the end gives an empty handle.
    EXPECT_EQ(Eval<engine::Handle<engine::Node>>("widget:GetMapElement(0, 4, true)"),
              chain->GetElement(4, true));
    EXPECT_FALSE(Eval<engine::Handle<engine::Node>>("widget:GetMapElement(0, 9, true)"));
}

TEST_F(PointLineMap, RaisingTheCountReportsOnlyThePointJustReachedAndTheLineToIt) {
    Lay("{{0, 0}, {0, 10}, {0, 20}, {0, 30}, {0, 40}}", 3);
    // Throws away the reports of the layout, so that the next read holds those of SetMapHL alone.
    Heard();
    RunLua("widget:SetMapHL(0, 4)");
    EXPECT_EQ(Heard(), "l3true p4true");
    EXPECT_THAT(Looks(5, true), ElementsAre("P+", "P+", "P+", "P+", "P-"));
    EXPECT_THAT(Looks(4, false), ElementsAre("L+", "L+", "L+", "L-"));
}

TEST_F(PointLineMap, AnElementWithAWindowOfItsOwnIsHandedOverAsThatWindowUnderTheNamesSet) {
    // Added to the template before the layout, so the points made from it have a window. The line
    // template has none, and its elements are handed over as plain nodes.
    chain->Point->AddComponent<CSGUIWindowLua>();
    // Replaces the name of the point function; the one for lines keeps its default, MapLineCall.
    chain->PointCallfun = "OnPoint";
    RunLua(R"lua(handed = {}
        own = {OnPoint = function(self, go, index) handed[#handed + 1] = "p" .. index .. " " .. tostring(go) end,
            MapLineCall = function(self, go, index) handed[#handed + 1] = "l" .. index .. " " .. tostring(go) end})lua");
    chain->winlua->SetScriptObject(Lua::LuaStringMethodTable(Eval<engine::lua::Table>("own")));
    Lay("{{0, 0}, {0, 10}}", 2);
    EXPECT_EQ(Eval<std::string>("table.concat(handed, ' | ')"),
              engine::Format("l1 {0} | p1 {1} | p2 {2}", chain->GetElement(0, false)->ToString(),
                             chain->GetElement(0, true)->GetComponent<CSGUIWindowLua>()->ToString(),
                             chain->GetElement(1, true)->GetComponent<CSGUIWindowLua>()->ToString()));
}

TEST_F(PointLineMap, ReachedElementsWearAnEffectScaledToTheLineAndKeptWhileItLasts) {
    Lay("{{0, 0}, {0, 100}}", 2);
    const auto line_effect = EffectOn(0, false);
    ASSERT_TRUE(line_effect);
    EXPECT_THAT(line_effect->GetTransform().LocalScale(), testing::Eq(engine::Vector3(1, 2.5f, 1)));
    ASSERT_TRUE(EffectOn(0, true));

    // Lowering the count hides the effect and raising it shows the same object, which the handle
    // comparison below tells apart from a new one.
    RunLua("widget:SetMapHL(0, 0)");
    EXPECT_FALSE(line_effect->GetNode().ActiveSelf());
    RunLua("widget:SetMapHL(0, 2)");
    EXPECT_TRUE(line_effect->GetNode().ActiveSelf());
    EXPECT_EQ(line_effect->GetTransform().LocalScale(), engine::Vector3(1, 2.5f, 1));
    EXPECT_EQ(EffectOn(0, false), line_effect) << "shown again, not played again";

    // An effect that has ended counts as none: the next reach plays a new one.
    effects->StopEffect(line_effect->Handle());
    EXPECT_FALSE(line_effect);
    RunLua("widget:SetMapHL(0, 0)");
    RunLua("widget:SetMapHL(0, 2)");
    const auto replayed = EffectOn(0, false);
    ASSERT_TRUE(replayed);
    // The new effect has to be scaled as well, since the scale was set on the object that ended.
    EXPECT_EQ(replayed->GetTransform().LocalScale(), engine::Vector3(1, 2.5f, 1));
}

TEST_F(PointLineMap, AnEffectThatCannotPlayLeavesTheElementWithoutOne) {
    // Neither 4000 nor 0 has a row in effectconfig. The ids are set before the layout because that
    // is when the effects are first played.
    chain->lineEffectId = 4000;
    chain->pointEffectId = 0;
    Lay("{{0, 0}, {0, 100}}", 2);
    EXPECT_FALSE(EffectOn(0, false));
    EXPECT_FALSE(EffectOn(0, true));
    RunLua("widget:SetMapHL(0, 0)");
    RunLua("widget:SetMapHL(0, 2)");
    EXPECT_FALSE(EffectOn(0, false));
    // A missing effect must not hold back the reached sprite.
    EXPECT_THAT(Looks(1, false), ElementsAre("L+"));
}

TEST_F(PointLineMap, WithoutItsTemplatesTheChainLaysNothingAndACoordinateMustBeAnInteger) {
    // A fraction is refused, whereas 30.0 passed in the geometry cases because its value is whole.
    EXPECT_THROW(Lay("{{0, 0}, {1.5, 0}}", 0), std::exception);
    EXPECT_FALSE(chain->GetElement(0, true)) << "a bad coordinate raises before anything is laid";
    // One missing template stops the whole layout: not even the points are made or reported,
    // though Point is still set.
    chain->Line = nullptr;
    Lay("{{0, 0}, {0, 10}}", 1);
    EXPECT_FALSE(chain->GetElement(0, true));
    EXPECT_EQ(Heard(), "");
}

}  // namespace
}  // namespace CSGUI::UIMapSystem::testing_maps
