/*
 * Tests what the individual kinds of head-over add to the common component, and the layered HP bar
 * with its script access. Kinds puts one component on a bare node with a top root and a pin to
 * follow, and each test attaches only the parts that it needs. LayeredBar wires a bar whose two
 * halves take turns as layers are used up, then wakes it. Many results appear over time, so tests
 * run the clock for a while before they read a value.
 */
#include "hud/headover/hud_kinds.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "hud/headover/multi_progressbar.h"
#include "hud_fixture.h"
#include "support/engine/lua_fields.h"
#include "ui/images/image_variants.h"

namespace hud_testing {
namespace {

using support::RunFor;

class Kinds : public HudScene {
protected:
    /// A kind on a node of its own, following a pin.
    template <class Kind>
    engine::Handle<Kind> Make() {
        const engine::Handle<engine::Node> node = engine::Node::Create("kind");
        const engine::Handle<Kind> kind = node->AddComponent<Kind>();
        kind->TopRoot = engine::Node::Create("top", node)->AddComponent<engine::RectTransform>();
        kind->SetTarget(engine::Node::Create("pin")->AddComponent<Pin>());
        return kind;
    }

    // Each call makes a new object, so comparing sprites by identity tells which one an image was
    // given.
    static engine::Shared<engine::Sprite> Sprite() {
        return engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})),
            engine::SpriteLayout{});
    }
};

TEST_F(Kinds, APlayersExtraObjectsShowWhenAllTheirBitsAreInTheMask) {
    const engine::Handle<HUDPlayer> player = Make<HUDPlayer>();
    for (const int id : {1, 4, 6}) {
        player->HUDList.push_back({id, engine::Node::Create("extra" + std::to_string(id))});
    }
    // An object shows when (id & mask) == id. With mask 5 (binary 101), ids 1 and 4 are fully
    // covered, but 6 (binary 110) has a bit that the mask lacks, so it stays hidden although one
    // bit matches.
    player->SetHUDActive(5);
    EXPECT_TRUE(player->HUDList[0].go->ActiveSelf());
    EXPECT_TRUE(player->HUDList[1].go->ActiveSelf());
    EXPECT_FALSE(player->HUDList[2].go->ActiveSelf());
}

TEST_F(Kinds, AnNPCsStateIconIsGreyForOneColouredForZeroAndHiddenOtherwise) {
    const engine::Handle<HUDNPC> npc = Make<HUDNPC>();
    npc->StateTask = engine::Node::Create("state", npc->GetNode())->AddComponent<CSGUI::ImageEx>();
    // The icon is disabled and the top root hidden beforehand, so whatever is on afterwards was
    // switched on by SetTaskState.
    npc->StateTask->SetEnabled(false);
    npc->TopRoot->GetNode().SetActive(false);
    npc->SetTaskState(1);
    EXPECT_TRUE(npc->TopRoot->GetNode().ActiveSelf());
    EXPECT_FALSE(npc->StateTask->Enabled()) << "no sprites: only the top root comes back";

    npc->TaskStateSprite.push_back(Sprite());
    npc->SetTaskState(0);
    EXPECT_TRUE(npc->StateTask->Enabled());
    EXPECT_EQ(npc->StateTask->OverrideSprite(), npc->TaskStateSprite[0]);
    for (const int hidden : {2, -1}) {
        // State 1 first brings the icon back. Without it the second round would start from a
        // hidden icon and prove nothing.
        npc->SetTaskState(1);
        npc->SetTaskState(hidden);
        EXPECT_FALSE(npc->StateTask->Enabled()) << hidden;
    }
}

TEST_F(Kinds, AMonstersCountdownReadsHoursMinutesSecondsAndEndsEmpty) {
    const engine::Handle<HUDMonster> monster = Make<HUDMonster>();
    monster->_delayText = engine::Node::Create("delay", monster->GetNode())->AddComponent<engine::Text>();
    monster->ShowHPBar(1, false);
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, hence 01:02:05.
    monster->SetDelayTime(3725);
    support::RunFrames(1);
    EXPECT_EQ(monster->_delayText->GetText(), "01:02:05后刷新");
    monster->SetDelayTime(2);
    // After 1.5 of 2 seconds half a second is left and still reads as 1, not 0. The next 0.6
    // seconds pass the end, where the text becomes empty instead of showing zeros.
    RunFor(1.5);
    EXPECT_EQ(monster->_delayText->GetText(), "00:00:01后刷新");
    RunFor(0.6);
    EXPECT_EQ(monster->_delayText->GetText(), "");
}

// Despawning must undo what was set on the plate, or the next user of it would inherit the colour
// and guild line. A teleport goes back to a default colour of its own, not to white.
TEST_F(Kinds, EachKindPutsBackWhatItAddsWhenDespawned) {
    const engine::Handle<HUDPlayer> player = Make<HUDPlayer>();
    player->NameText = engine::Node::Create("name", player->GetNode())->AddComponent<engine::Text>();
    player->GuildNode = engine::Node::Create("guild", player->GetNode());
    player->SetNameColor({1, 0, 0, 1});
    player->SetGuildText("Ravens", "Elder");
    EXPECT_TRUE(player->GuildNode->ActiveSelf());
    player->Despawn();
    EXPECT_EQ(player->NameText->GetColor(), engine::kWhite);
    EXPECT_FALSE(player->GuildNode->ActiveSelf());

    const engine::Handle<HUDTeleport> teleport = Make<HUDTeleport>();
    teleport->NameText = engine::Node::Create("name", teleport->GetNode())->AddComponent<engine::Text>();
    teleport->Despawn();
    EXPECT_EQ(teleport->NameText->GetColor(), HUDTeleport::sDefaultColor);
}

/// A layered bar whose layer bars have a maximum of 100.
class LayeredBar : public HudScene {
protected:
    LayeredBar() {
        const engine::Handle<engine::Node> holder = engine::Node::Create("window");
        // Both halves and their layer bars are assigned while the node is dormant; SetParent then
        // wakes a fully wired bar.
        const engine::Handle<engine::Node> node = engine::Node::CreateDormant("layers");
        bar = node->AddComponent<CSGUIMultiProgressbar>();
        bar->backBar = engine::Node::Create("back", node);
        bar->hpBar1 = engine::Node::Create("bar1", node);
        bar->hpBar2 = engine::Node::Create("bar2", node);
        bar->hpLayerBar1 = Layer(*bar->hpBar1);
        bar->hpLayerBar2 = Layer(*bar->hpBar2);
        node->SetParent(holder);
    }

    // A multi-layer bar also needs a second bar that trails behind it, which sits on a child node
    // here.
    static engine::Handle<CSGUI::CSGUIProgressbarMultiLayer> Layer(engine::Node& node) {
        const auto layer = node.AddComponent<CSGUI::CSGUIProgressbarMultiLayer>();
        layer->SubLayerCSGUIProgressbar =
            engine::Node::Create("trail", &node)->AddComponent<CSGUI::CSGUIProgressbar>();
        return layer;
    }

    engine::Handle<CSGUIMultiProgressbar> bar;
};

TEST_F(LayeredBar, HPFillsTheLayerItIsIn) {
    struct Case {
        std::uint64_t hp;
        int value;
    };
    // The last two numbers are the total and the size of one layer. 2500 leaves 500 of 1000, so
    // the bar reads 50. 2000 and 3000 leave no remainder, which counts as a full layer and not an
    // empty one.
    for (const Case c : {Case{2000, 100}, Case{2500, 50}, Case{3000, 100}}) {
        bar->Animate(1, 3, c.hp, std::uint64_t{3000}, std::uint64_t{1000}, true);
        // Long enough for the animation to finish, so the final value is read and not one on the
        // way.
        RunFor(2);
        EXPECT_EQ(bar->hpLayerBar1->Value(), c.value) << c.hp;
        EXPECT_TRUE(bar->hpBar1->ActiveSelf());
        EXPECT_FALSE(bar->hpBar2->ActiveSelf());
    }
    // A layer size of zero raises an error instead of giving some arbitrary share.
    EXPECT_THROW(bar->Animate(2, 3, std::uint64_t{10}, std::uint64_t{30}, std::uint64_t{0}, true),
                 engine::ArithmeticError);
}

TEST_F(LayeredBar, ALowerShareIsSetAtOnceAndKeepsTheHighest) {
    // 2900 is 900 into a layer of 1000, a share of 0.9. Layer 2 is drawn by the second half, which
    // is why hpLayerBar2 is read below.
    bar->Animate(2, 3, std::uint64_t{2900}, std::uint64_t{3000}, std::uint64_t{1000}, false);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(bar->OldValue(), 0.9f);
    // The share falls to 0.5. After only 0.1 seconds the bar already stands at 50, although
    // animation was asked for, while OldValue stays at 0.9. Only a higher share, such as the 0.95
    // below, moves it.
    bar->Animate(2, 3, std::uint64_t{2500}, std::uint64_t{3000}, std::uint64_t{1000}, true);
    RunFor(0.1);
    EXPECT_EQ(bar->hpLayerBar2->Value(), 50);
    EXPECT_FLOAT_EQ(bar->OldValue(), 0.9f);
    bar->Animate(2, 3, std::uint64_t{2950}, std::uint64_t{3000}, std::uint64_t{1000}, true);
    EXPECT_FLOAT_EQ(bar->OldValue(), 0.95f);
}

TEST_F(LayeredBar, AnEmptyLastLayerHidesTheBarBehind) {
    // This overload takes the share directly. Layer 3 of 3 is the last, so nothing may show behind
    // it. It is drawn by the first half, which leaves the second one idle.
    bar->Animate(3, 3, 0.0f, true);
    EXPECT_FALSE(bar->backBar->ActiveSelf());
    EXPECT_EQ(bar->hpLayerBar2->Value(), 100) << "the idle layer is refilled";
    RunFor(2);
    EXPECT_EQ(bar->hpLayerBar1->Value(), 0);
}

class LayeredBarScripts : public LayeredBar, public support::LuaSandbox {};

TEST_F(LayeredBarScripts, ScriptsFindTheBarAndSetItsParts) {
    CSGUIMultiProgressbar& layered = *bar;
    // The new parts hang under a node of their own and not under the bar. Each differs from what
    // the fixture assigned, so a field that the script failed to set would still hold its old
    // part.
    const engine::Handle<engine::Node> parts = engine::Node::Create("parts");
    const auto node = [&](const char* name) { return engine::Node::Create(name, parts); };
    const auto image = [&](const char* name) { return node(name)->AddComponent<engine::Image>(); };
    const std::vector<support::FieldCase> fields = {
        support::Field("hpBar1", layered, &CSGUIMultiProgressbar::hpBar1, node("first")),
        support::Field("hpBar2", layered, &CSGUIMultiProgressbar::hpBar2, node("second")),
        support::Field("backBar", layered, &CSGUIMultiProgressbar::backBar, node("behind")),
        support::Field("backBarImage", layered, &CSGUIMultiProgressbar::backBarImage, image("behind image")),
        support::Field("hpLayerBar1", layered, &CSGUIMultiProgressbar::hpLayerBar1, Layer(*node("layer 1"))),
        support::Field("hpLayerBar2", layered, &CSGUIMultiProgressbar::hpLayerBar2, Layer(*node("layer 2"))),
        support::Field("hpBar1_image", layered, &CSGUIMultiProgressbar::hpBar1_image, image("first image")),
        support::Field("hpBar2_image", layered, &CSGUIMultiProgressbar::hpBar2_image, image("second image")),
    };
    SetGlobal("window", bar->GetNode().Parent());
    SetGlobal("layers", &bar->GetNode());
    SetGlobal("bar", bar);
    // Find searches below the given node by name, whereas Get looks only at the node itself. That
    // is why Get on the window gives nil although its child carries the bar. Neither raises an
    // error when nothing is found.
    EXPECT_TRUE(Eval<bool>("UIHelper.FindCSGUIMultiProgressbar(window, 'layers') == bar"));
    EXPECT_TRUE(Eval<bool>("UIHelper.FindCSGUIMultiProgressbar(window, 'nowhere') == nil"));
    EXPECT_TRUE(Eval<bool>("UIHelper.GetCSGUIMultiProgressbar(layers) == bar"));
    EXPECT_TRUE(Eval<bool>("UIHelper.GetCSGUIMultiProgressbar(window) == nil"));
    SetGlobal("subject", bar);
    support::ExpectFieldsSetFromLua(*this, fields);
}

TEST_F(LayeredBarScripts, AScriptHidesAHomePetsHeadOver) {
    const auto pet = engine::Node::Create("pet")->AddComponent<HUDHomePet>();
    SetGlobal("pet", pet);
    RunLua("pet:HideHuD()");
    EXPECT_FALSE(pet->GetNode().ActiveSelf());
    // A line to say shows it again for a while.
    RunLua("pet:SetDialogue('hello')");
    EXPECT_TRUE(pet->GetNode().ActiveSelf());
    // Longer than the line stays up, so the head-over must have hidden itself again without
    // another script call.
    RunFor(10);
    EXPECT_FALSE(pet->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace hud_testing
