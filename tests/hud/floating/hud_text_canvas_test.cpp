/*
 * Tests the canvas that shows short floating texts over the map, such as damage numbers.
 * SpawnSpriteText puts a request in a queue, and each frame takes one out, gets a text from the
 * pool of its template and places it under the active root; the text then moves, fades and returns
 * to the pool by itself. The tests cover that path, the ways a request gets lost, and the switch
 * between the main root and a cut scene's. Others drive a loose text without the queue to measure
 * its movement, and PassiveNotices spawns a special kind that shows a skill. Some steps run from
 * Lua.
 */
#include "hud/floating/hud_text_canvas.h"

#include <gmock/gmock.h>

#include "../headover/hud_fixture.h"
#include "engine/base/error.h"
#include "engine/canvas/text/mesh_text.h"
#include "hud/floating/hud_controller.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "ui/images/image_loaders.h"

namespace hud_testing {
namespace {

using CSGUI::CSGUIHUDController;
using CSGUI::CSGUIHUDTextCanvas;
using support::RunFor;
using support::RunFrames;

constexpr int kNumbers = 5;
// This string and the next pair up by position, character by character, so they must stay equally
// long: 0 becomes 零 and 暴 becomes 爆.
constexpr const char* kDigits = "0123456789暴";
constexpr const char* kGlyphs = "零一二三四五六七八九爆";

/// A text canvas whose kind 5 remaps digits and "暴" onto other characters, kind 6 shows text as it is, and
/// kind 7 shares kind 6's template from the second list.
class FloatingTexts : public HudScene {
protected:
    FloatingTexts() {
        const engine::Handle<engine::Node> holder = engine::Node::Create("ui");
        // The node is dormant while its templates and lists are filled. Giving it a parent at the
        // end lets the canvas wake with complete lists.
        const engine::Handle<engine::Node> node = engine::Node::CreateDormant("HUDFlowCanvas(Clone)");
        node->AddComponent<engine::Canvas>();
        canvas = node->AddComponent<CSGUIHUDTextCanvas>();
        const engine::Handle<CSGUIHUDController> numbers = MakeTemplate(*node, "Numbers");
        const engine::Handle<CSGUIHUDController> words = MakeTemplate(*node, "Words");
        canvas->SpriteTextPrefabsData = {
            {.key = kDigits, .controller = numbers, .type = kNumbers, .value = kGlyphs},
            {.controller = words, .type = 6}};
        CSGUI::NewHUDControllerPrefab shared;
        shared.controller = words;
        shared.type = 7;
        CSGUI::NewHUDControllerPrefab twin;
        // This entry claims kind 6 again, with the other template. Kind 6 already stands in the
        // first list, so a lookup must pass this one over.
        twin.controller = numbers;
        twin.type = 6;
        canvas->NewHUDPrefab = {shared, twin};
        node->SetParent(holder);
    }

    static engine::Handle<CSGUIHUDController> MakeTemplate(engine::Node& canvas, const std::string& name) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, &canvas);
        node->SetActive(false);
        node->AddComponent<engine::RectTransform>();
        const engine::Handle<CSGUIHUDController> controller = node->AddComponent<CSGUIHUDController>();
        controller->HUDText = node->AddComponent<engine::Text>();
        // Without a duration there is no scale punch, so a text keeps a scale of 1.
        controller->PunchScaleDuration = 0;
        return controller;
    }

    /// An active loose text born at (0, 2, 0) that a tween throws 2 units off and lets drift for a second.
    engine::Handle<CSGUIHUDController> ThrownText() const {
        const engine::Handle<CSGUIHUDController> text = MakeTemplate(canvas->GetNode(), "loose");
        // Equal least and greatest powers and no random range make the throw exactly 2 units in a
        // direction the test can work out. The fade delay of 5 outlasts the tests.
        text->PunchMinPower = 2;
        text->PunchMaxPower = 2;
        text->RandomRange = 0;
        text->FlowLife = 1;
        text->FlowDelay = 0;
        text->FadeOutDelay = 5;
        text->GetNode().SetActive(true);
        text->SetBornPosition({0, 2, 0});
        return text;
    }

    static engine::Handle<PoolSystem::SpawnPool> Pool() {
        return PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::HUDText);
    }

    // The templates are children of the same canvas, so texts that were not spawned have to be
    // filtered out.
    std::vector<engine::Handle<CSGUIHUDController>> Shown() const {
        std::vector<engine::Handle<CSGUIHUDController>> shown;
        for (const engine::Handle<CSGUIHUDController>& text :
             canvas->GetNode().GetComponentsInChildren<CSGUIHUDController>()) {
            if (text->IsSpawned()) {
                shown.push_back(text);
            }
        }
        return shown;
    }

    /// The text drawn last.
    std::string Newest() const {
        const engine::Node& root = canvas->GetNode();
        return root.Child(root.ChildCount() - 1)->GetComponent<CSGUIHUDController>()->HUDText->GetText();
    }

    // The texts are the numbers from 1 up to count, so what is shown tells which request it came
    // from.
    void Burst(int count) {
        for (int i = 1; i <= count; ++i) {
            canvas->SpawnSpriteText(kNumbers, {0, 2, 0}, std::to_string(i), {1, 0, 0}, 0);
        }
    }

    // Gives what the canvas should show for a number of kind 5, for example 四零 for 40.
    static std::string Glyphs(int number) {
        return CSGUI::Remap(std::to_string(number), CSGUI::MakeRemapping(kDigits, kGlyphs));
    }

    engine::Handle<CSGUIHUDTextCanvas> canvas;
};

TEST_F(FloatingTexts, ABurstKeepsTheNewestAndShowsOneAFrame) {
    Burst(100);
    // Of 100 requests the oldest 39 are dropped, which leaves 40 to 100, 61 in all. They come out
    // oldest first, one in each frame.
    EXPECT_EQ(canvas->QueuedCount(), 61);
    for (int number = 40; number <= 100; ++number) {
        RunFrames(1);
        ASSERT_EQ(Newest(), Glyphs(number)) << number;
    }
    EXPECT_EQ(canvas->QueuedCount(), 0);
    RunFor(0.5);
    EXPECT_THAT(Shown(), testing::Not(testing::IsEmpty()));
    // A text lives for about two seconds, so the last one of the burst is gone by now.
    RunFor(2.1);
    EXPECT_THAT(Shown(), testing::IsEmpty());

    // The total is noted once every text is back in the pool. An equal burst must then manage
    // without making new ones.
    const int made = Pool()->GetPrefabPool("0")->totalCount();
    Burst(100);
    RunFor(5);
    EXPECT_EQ(Pool()->GetPrefabPool("0")->totalCount(), made)
        << "the second burst reuses the first one's texts";
}

TEST_F(FloatingTexts, RemappingGoesByCharacterAndDropsWhatHasNoMapping) {
    // The minus sign has no partner in the key string and vanishes. 暴 takes several bytes in
    // UTF-8, so the mapping has to go by character and not by byte.
    canvas->SpawnSpriteText(kNumbers, {}, "-123", {}, 0);
    canvas->SpawnSpriteText(kNumbers, {}, "暴9", {}, 0);
    canvas->SpawnSpriteText(6, {}, "Miss", {}, 0);
    RunFrames(1);
    EXPECT_EQ(Newest(), "一二三");
    RunFrames(1);
    EXPECT_EQ(Newest(), "爆九");
    RunFrames(1);
    EXPECT_EQ(Newest(), "Miss");
}

TEST_F(FloatingTexts, KindsArePooledByTemplateAndTheFirstListWins) {
    // Three kinds use two templates, so there are two pools, named "0" and "1" in the order the
    // templates were found.
    EXPECT_THAT(Pool()->PrefabPools(), testing::SizeIs(2));
    EXPECT_TRUE(Pool()->GetPrefabPool("0"));
    EXPECT_TRUE(Pool()->GetPrefabPool("1"));
    canvas->SpawnSpriteText(6, {}, "plain", {}, 0);
    canvas->SpawnSpriteText(7, {}, "shared", {}, 0);
    RunFrames(2);
    // Had the second list won, kind 6 would have used the other template and pool "1" would hold
    // one text, not two.
    EXPECT_EQ(Pool()->GetPrefabPool("1")->spawned().size(), 2U)
        << "kind 6 from the first list, kind 7 beside it";
}

TEST_F(FloatingTexts, RequestsWithoutACameraOrARootAreLost) {
    support::LogCapture log;
    mapCamera->SetEnabled(false);
    // Without an enabled map camera a request is dropped on the spot. It does not wait in the
    // queue for the camera to return.
    canvas->SpawnSpriteText(kNumbers, {}, "1", {}, 0);
    canvas->SpawnSpriteText(kNumbers, {}, "2", {}, 1);
    // There are three roots, 0 to 2, so an index of 3 throws even while the camera is off.
    EXPECT_THROW(canvas->SpawnSpriteText(kNumbers, {}, "3", {}, 3), engine::IndexError);
    mapCamera->SetEnabled(true);
    RunFrames(2);
    EXPECT_THAT(Shown(), testing::IsEmpty());

    canvas->SpawnSpriteText(kNumbers, {}, "4", {}, 0);
    canvas->SpawnSpriteText(9, {}, "5", {}, 0);
    // Switching the main root off and on clears the queue, so the good request "4" is lost, and
    // the unknown kind of "5" is never looked up.
    canvas->EnableMainHUD(false);
    canvas->EnableMainHUD(true);
    canvas->SpawnSpriteText(9, {}, "6", {}, 0);
    RunFrames(2);
    EXPECT_THAT(Shown(), testing::IsEmpty());
    // An unknown kind is noticed when its turn comes, not when it is requested, so the one error
    // belongs to "6".
    EXPECT_THAT(log.Errors(), testing::ElementsAre("NewSpriteTextPrefabsLookup unable to find 9"));
    EXPECT_EQ(canvas->SpareCount(), 1);
}

TEST_F(FloatingTexts, PauseAndResumeClearTheTextsAndTheQueue) {
    Burst(3);
    // One text is on screen and two are still queued, so both have something to lose.
    RunFrames(1);
    canvas->Pause();
    EXPECT_FALSE(canvas->GetNode().ActiveSelf());
    canvas->Resume();
    EXPECT_EQ(canvas->QueuedCount(), 0);
    EXPECT_THAT(Shown(), testing::IsEmpty());
    canvas->SpawnSpriteText(kNumbers, {}, "7", {}, 0);
    RunFrames(1);
    EXPECT_EQ(Newest(), Glyphs(7));
}

TEST_F(FloatingTexts, ACutSceneRootTakesOverAndClearsTheTextsOfTheRootBefore) {
    Burst(2);
    RunFrames(2);
    ASSERT_THAT(Shown(), testing::SizeIs(2));
    const engine::Handle<engine::Node> stage = engine::Node::Create("stage canvas", &canvas->GetNode());
    // The stage hangs under the canvas's own node, so the canvas must remain active when the stage
    // is paused.
    canvas->SetHUDParent(2, &stage->GetTransform());
    canvas->EnableMainHUD(false);
    EXPECT_THAT(Shown(), testing::IsEmpty()) << "the main root's texts are gone";
    EXPECT_EQ(canvas->ActiveHUDIndex, 2);
    canvas->SpawnSpriteText(6, {}, "on stage", {}, 2);
    // Root 0 is not the active one now, so this request is refused, and the stage ends up with a
    // single child.
    canvas->SpawnSpriteText(6, {}, "refused", {}, 0);
    RunFrames(1);
    ASSERT_EQ(stage->ChildCount(), 1);
    EXPECT_EQ(stage->Child(0)->GetComponent<CSGUIHUDController>()->HUDText->GetText(), "on stage");
    canvas->Pause();
    EXPECT_FALSE(stage->ActiveSelf()) << "pausing acts on the active root";
    EXPECT_TRUE(canvas->GetNode().ActiveSelf());

    // A null parent empties the slot, after which enabling the main root makes index 0 active
    // again.
    canvas->SetHUDParent(2, nullptr);
    canvas->EnableMainHUD(true);
    EXPECT_EQ(canvas->ActiveHUDIndex, 0);
    EXPECT_FALSE(canvas->Root(2));
}

TEST_F(FloatingTexts, PreloadingParksTextsOfTheKind) {
    canvas->PreloadSpriteText(4, 7, 0);
    // Kind 99 has no template, so the call adds nothing, while a count over the limit is an error.
    canvas->PreloadSpriteText(2, 99, 0);
    EXPECT_THROW(canvas->PreloadSpriteText(CSGUIHUDTextCanvas::kMaxPreload + 1, 7, 0), engine::Error)
        << "a script's wild count";
    // Kind 7 uses the template of pool "1". The four texts wait there as despawned ones, so none
    // shows on the canvas.
    EXPECT_EQ(Pool()->GetPrefabPool("1")->despawned().size(), 4U);
    EXPECT_THAT(Shown(), testing::IsEmpty());
}

class FloatingTextScripts : public FloatingTexts, public support::LuaSandbox {};

TEST_F(FloatingTextScripts, AScriptMovesTheTextsToACutScenesRootAndClearsThem) {
    Burst(2);
    RunFrames(2);
    ASSERT_THAT(Shown(), testing::SizeIs(2));
    const engine::Handle<engine::Node> stage = engine::Node::Create("stage canvas", &canvas->GetNode());
    SetGlobal("canvas", canvas);
    SetGlobal("stage", engine::Handle<engine::Transform>(&stage->GetTransform()));
    RunLua("canvas:SetHUDParent(2, stage)  canvas:EnableMainHUD(false)");
    EXPECT_THAT(Shown(), testing::IsEmpty());
    EXPECT_EQ(canvas->ActiveHUDIndex, 2);
    // SpawnSprite takes no text, just the kind, the two vectors as plain tables and the root
    // index.
    RunLua("canvas:SpawnSprite(6, {x = 0, y = 0, z = 0}, {x = 0, y = 0, z = 0}, 2)");
    RunFrames(1);
    EXPECT_EQ(stage->ChildCount(), 1);
    RunLua("canvas:ClearHUD(2)");
    EXPECT_THAT(Shown(), testing::IsEmpty());
    RunLua("canvas:EnableMainHUD(true)");
    EXPECT_EQ(canvas->ActiveHUDIndex, 0);

    Burst(3);
    RunLua("canvas:ClearBuffer()");
    EXPECT_EQ(canvas->QueuedCount(), 0);
    // This runs after the queue was emptied, so the three parked texts come from the preload
    // itself.
    RunLua("canvas:PreloadSpriteText(3, 7, 0)");
    EXPECT_EQ(Pool()->GetPrefabPool("1")->despawned().size(), 3U);
    // pcall turns the error for an excessive count into false, so that the test can read it as a
    // value.
    EXPECT_FALSE(Eval<bool>("pcall(canvas.PreloadNewSpriteText, canvas, 100000, 7, 0)")) << "a wild count";
}

// A hit direction in the world, with the sign and the drift direction a text should derive from
// it.
struct DirectionCase {
    engine::Vector3 hit;
    float sign;
    engine::Vector3 font_dir;
};

class Directions : public FloatingTexts, public testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, TheHitDirectionAsTheMapCameraSeesItPicksTheDrift) {
    const DirectionCase& c = GetParam();
    const engine::Handle<CSGUIHUDController> text = MakeTemplate(canvas->GetNode(), "loose");
    text->SetDirection(c.hit);
    EXPECT_EQ(text->Sign, c.sign);
    EXPECT_NEAR(text->FontDir.x, c.font_dir.x, 1e-5);
    EXPECT_NEAR(text->FontDir.y, c.font_dir.y, 1e-5);
    EXPECT_EQ(text->WorldPosition, engine::Vector3(0)) << "no birth jump without a punch power";
}

// A hit along x keeps its side, and the sign follows it. A hit along z has no sideways part on
// screen: it becomes a drift upwards, with a sign of 1.
INSTANTIATE_TEST_SUITE_P(HUD, Directions,
                         testing::Values(DirectionCase{{1, 0, 0}, 1, {1, 0, 0}},
                                         DirectionCase{{-1, 0, 0}, -1, {-1, 0, 0}},
                                         DirectionCase{{0, 0, 1}, 1, {0, 1, 0}}));

// A hit direction and the unit vector along which the text should then be thrown.
struct JumpCase {
    engine::Vector3 hit;
    engine::Vector3 side;
};

class Jumps : public FloatingTexts, public testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, ATextJumpsAndDriftsToTheSideOfItsHit) {
    const JumpCase& c = GetParam();
    const engine::Handle<CSGUIHUDController> text = ThrownText();
    text->SetDirection(c.hit);
    // For a hit to the right this is (0, 2, 0) plus 2 units at 45 degrees, about (1.414, 3.414,
    // 0).
    const engine::Vector3 landed = engine::Vector3(0, 2, 0) + c.side * 2.0f;
    EXPECT_NEAR(text->WorldPosition.x, landed.x, 1e-4);
    EXPECT_NEAR(text->WorldPosition.y, landed.y, 1e-4);
    text->StartTween();
    // Shown where it landed from its first frame, before any step has placed it.
    const engine::Vector3 shown = uiCamera->ScreenToWorldPoint(mapCamera->WorldToScreenPoint(landed));
    EXPECT_NEAR(text->GetTransform().Position().x, shown.x, 1e-3);
    EXPECT_NEAR(text->GetTransform().Position().y, shown.y, 1e-3);
    RunFor(0.5);
    // Four units a second with the default speed and gravity, for the text's flow time.
    const engine::Vector3 drifted = landed + c.side * 2.0f;
    // The tolerance of 0.15 allows for movement in whole frames, as one step at four units a
    // second may fall on either side of the half second.
    EXPECT_NEAR(text->WorldPosition.x, drifted.x, 0.15);
    EXPECT_NEAR(text->WorldPosition.y, drifted.y, 0.15);
    EXPECT_NEAR(text->WorldPosition.z, 0, 1e-4);
    // With 1.5 seconds gone, the flow life of 1 is over, so two readings half a second apart must
    // be exactly equal.
    RunFor(1);
    const engine::Vector3 still = text->WorldPosition;
    RunFor(0.5);
    EXPECT_EQ(text->WorldPosition, still) << "the flow time is over";
}

// Sine and cosine of 45 degrees, the slant at which a text is thrown up and to its side.
constexpr float kHalfRoot2 = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(HUD, Jumps,
                         testing::Values(JumpCase{{1, 0, 0}, {kHalfRoot2, kHalfRoot2, 0}},
                                         JumpCase{{-1, 0, 0}, {-kHalfRoot2, kHalfRoot2, 0}}));

TEST_F(FloatingTexts, AFadingTextWithoutFlowStillRisesOnScreen) {
    const engine::Handle<CSGUIHUDController> text = MakeTemplate(canvas->GetNode(), "loose");
    // FadeUp moves the text without any flow, and a delay of 0 starts the fade and the rise at
    // once.
    text->FadeUp = true;
    text->FadeOutDelay = 0;
    text->GetNode().SetActive(true);
    text->SetBornPosition({1, 2, 0});
    text->SetDirection({1, 0, 0});
    text->StartTween();
    // The rise is measured in the map camera's pixels, because it is steady on screen and not in
    // the world.
    const auto on_screen = [&] { return mapCamera->WorldToScreenPoint(text->WorldPosition); };
    const engine::Vector3 before = on_screen();
    RunFor(0.5);
    const engine::Vector3 after = on_screen();
    EXPECT_NEAR(after.x, before.x, 0.01);
    // A UI unit is a pixel: 100 a second.
    EXPECT_NEAR(after.y - before.y, 50, 4);
    EXPECT_NEAR(after.z, before.z, 0.01) << "the text keeps its depth";
    EXPECT_EQ(text->GetTransform().LocalScale(), engine::Vector3(1)) << "no punch";
    // After 1.5 seconds the fade is complete. The text came from no pool, so it stays enabled and
    // is merely transparent.
    RunFor(1);
    EXPECT_TRUE(text->Enabled()) << "a text of no pool is not given back";
    EXPECT_FLOAT_EQ(text->HUDText->GetColor().a, 0);
}

TEST_F(FloatingTexts, ATextStaysASecondThenFadesAndGivesItselfBack) {
    canvas->SpawnSpriteText(6, {0, 2, 0}, "hit", {}, 0);
    RunFrames(1);
    const engine::Handle<CSGUIHUDController> text = Shown().at(0);
    // The samples fall at about 0.9, 1.5 and 2.1 seconds: fully opaque before the first second
    // ends, half faded after it, and given back once two seconds are over.
    RunFor(0.9);
    EXPECT_FLOAT_EQ(text->HUDText->GetColor().a, 1);
    RunFor(0.6);
    EXPECT_GT(text->HUDText->GetColor().a, 0);
    EXPECT_LT(text->HUDText->GetColor().a, 1);
    RunFor(0.6);
    EXPECT_FALSE(text->IsSpawned());
    EXPECT_FALSE(text->Enabled());
}

constexpr int kPassive = 200;

/// A canvas whose kind 200 is a passive-skill notice with an icon and two style labels; skill 7 has style 2
/// and skill 8 none.
class PassiveNotices : public HudScene {
protected:
    PassiveNotices() {
        // textFlow is a style counted from 1, so 2 picks the second label and the icon
        // "skillFlow_2". 0 picks no label at all.
        support::WriteTable("skillconfig", R"([{"id": 7, "name": "Parry", "textFlow": 2},
                                               {"id": 8, "name": "Dodge", "textFlow": 0}])");
        const engine::Handle<engine::Node> holder = engine::Node::Create("ui");
        const engine::Handle<engine::Node> node = engine::Node::CreateDormant("HUDFlowCanvas(Clone)");
        node->AddComponent<engine::Canvas>();
        canvas = node->AddComponent<CSGUIHUDTextCanvas>();
        const engine::Handle<engine::Node> notice = engine::Node::Create("Passive", node);
        notice->SetActive(false);
        notice->AddComponent<engine::RectTransform>();
        const auto group = notice->AddComponent<engine::CanvasGroup>();
        const auto passive = notice->AddComponent<CSGUI::CSGUIHUDPassiveSkill>();
        passive->_canvasGroup = group;
        // This switches off the scale punch shared with ordinary texts; the notice has a pop of
        // its own.
        passive->PunchScaleDuration = 0;
        const engine::Handle<engine::Node> icon = engine::Node::Create("icon", notice);
        passive->_iconImg = icon->AddComponent<engine::Image>();
        icon->AddComponent<CSGUI::CSGUIImage>()->IconImage = passive->_iconImg;
        for (const char* name : {"style1", "style2"}) {
            passive->_meshTextList.push_back(
                engine::Node::Create(name, notice)->AddComponent<engine::UiMeshText>());
        }
        CSGUI::NewHUDControllerPrefab kind;
        kind.controller = passive;
        kind.type = kPassive;
        canvas->NewHUDPrefab = {kind};
        node->SetParent(holder);
    }

    /// The notice spawned for the skill id.
    engine::Handle<CSGUI::CSGUIHUDPassiveSkill> Show(const std::string& skill) {
        canvas->SpawnSpriteText(kPassive, {}, skill, {}, 0);
        RunFrames(1);
        const engine::Node& root = canvas->GetNode();
        return root.Child(root.ChildCount() - 1)->GetComponent<CSGUI::CSGUIHUDPassiveSkill>();
    }

    static std::string IconOf(const CSGUI::CSGUIHUDPassiveSkill& notice) {
        return notice._iconImg->GetNode().GetComponent<CSGUI::CSGUIImage>()->IconName;
    }

    engine::Handle<CSGUIHUDTextCanvas> canvas;
};

TEST_F(PassiveNotices, ANoticeShowsTheLabelAndIconOfItsSkillsStyle) {
    struct Case {
        std::string skill;
        std::string icon;
        bool first_label;
        bool second_label;
    };
    // Text that is no skill id leaves the notice as its template has it, with both labels active
    // and no icon. Skill 8 is found, but its style of 0 hides both labels.
    for (const Case& c : {Case{"7", "skillFlow_2", false, true}, Case{"8", "", false, false},
                          Case{"not a skill", "", true, true}}) {
        const engine::Handle<CSGUI::CSGUIHUDPassiveSkill> notice = Show(c.skill);
        ASSERT_TRUE(notice) << c.skill;
        EXPECT_EQ(IconOf(*notice), c.icon) << c.skill;
        EXPECT_EQ(notice->_meshTextList[0]->GetNode().ActiveSelf(), c.first_label) << c.skill;
        EXPECT_EQ(notice->_meshTextList[1]->GetNode().ActiveSelf(), c.second_label) << c.skill;
    }
    EXPECT_EQ(Show("7")->_meshTextList[1]->GetText(), "Parry");
}

TEST_F(PassiveNotices, ANoticePopsInSlidesAwayFadesAndGivesItselfBack) {
    const engine::Handle<CSGUI::CSGUIHUDPassiveSkill> notice = Show("7");
    const engine::Vector3 born = notice->GetTransform().LocalPosition();
    // The birthplace is scattered by up to 50 units on either axis around the centre (-150, -90),
    // so the test checks a range.
    EXPECT_NEAR(born.x, -150, 50.01);
    EXPECT_NEAR(born.y, -90, 50.01);
    EXPECT_GT(notice->GetTransform().LocalScale().x, 1.5) << "born at two and a half times its size";
    RunFor(0.3);
    EXPECT_NEAR(notice->GetTransform().LocalScale().x, 1, 0.01);
    RunFor(0.7);
    const engine::Vector3 slid = notice->GetTransform().LocalPosition();
    // The slide is random too, 50 to 150 units to the left and 50 to 200 down. It is measured from
    // the actual birthplace, so the scatter does not matter.
    EXPECT_LE(slid.x, born.x - 50);
    EXPECT_GE(slid.x, born.x - 150);
    EXPECT_LE(slid.y, born.y - 50);
    EXPECT_GE(slid.y, born.y - 200);
    EXPECT_TRUE(notice->IsSpawned());
    // Within about 1.2 seconds of its birth the notice has faded out and returned to its pool.
    RunFor(0.2);
    EXPECT_FALSE(notice->IsSpawned());
    EXPECT_FLOAT_EQ(notice->_canvasGroup->Alpha(), 0);

    // A zero vector counts as no position given, so it does not move the notice to the origin.
    notice->SetBornPosition(engine::Vector3(0));
    EXPECT_EQ(notice->_bornCenterPos, engine::Vector3(-150, -90, 0)) << "zero keeps the centre";
}

TEST_F(FloatingTextScripts, AScriptsTrialTweenThrowsATextOffItsBirthplaceAndLetsItDrift) {
    const engine::Handle<CSGUIHUDController> text = ThrownText();
    SetGlobal("text", text);
    RunLua("text:TestTween()");
    const engine::Vector3 thrown = text->WorldPosition;
    // The script gives no hit direction, so the test checks the length of the throw, 2 units, and
    // not where it leads.
    EXPECT_NEAR(glm::length(thrown - engine::Vector3(0, 2, 0)), 2, 1e-3);
    RunFor(0.5);
    // Being more than half a unit from the landing point proves a drift without assuming its speed
    // or direction.
    EXPECT_GT(glm::length(text->WorldPosition - thrown), 0.5f);
}

}  // namespace
}  // namespace hud_testing
