/*
 * Checks a range of small UI parts: sprite animation, text areas, glyph outlines, rich text input,
 * the accelerator, label filling, icon names, the battle counters and the log overlay. The tests
 * mostly build nodes from JSON templates, in which "#id@Type" points to a component on another
 * node, then drive them with simulated frames or time. The results are read from components after
 * the frames have run, so the amount of time passed is part of what is checked.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/mesh_builder.h"
#include "engine/canvas/text/mesh_text.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/log_capture.h"
#include "ui/images/debug_battle_statistics.h"
#include "ui/images/sprite_animation.h"
#include "ui/script/accelerator.h"
#include "ui/script/game_lib.h"
#include "ui/widgets/text/rich_text_input.h"
#include "ui/widgets/text/text_area.h"
#include "ui_fixture.h"

namespace CSGUI {
namespace {

// The picture is the same for each sprite, so the name is what lets a test tell which frame is
// showing.
engine::Shared<engine::Sprite> MakeSprite(std::string name) {
    auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(8, 8, {255, 255, 255, 255})));
    sprite->SetName(std::move(name));
    return sprite;
}

class SmallWidgets : public UiFixture {
protected:
    /// A rich input over an input field in which `typed` was typed.
    engine::Handle<CSGUIRichTextInput> RichInput(std::string_view typed) {
        // The component refers to the input field on its own node, which needs an id for that
        // reference. The text is set afterwards, on the finished instance.
        const auto node = support::Instantiate(R"({"components": [{"type": "InputField"},
        {"type": "CSGUIRichTextInput", "InputField": "#self@InputField"}], "id": "self"})",
                                               &Layer(1));
        node->GetComponent<engine::InputField>()->SetText(std::string(typed));
        return node->GetComponent<CSGUIRichTextInput>();
    }
};

TEST_F(SmallWidgets, AnAnimationStepsOncePerFrameTimeAndHidesAtItsEnd) {
    const auto node = support::Instantiate(R"({"id": "self", "transform": {"type": "RectTransform"},
        "components": [{"type": "Image"}, {"type": "SpriteAnimationPlayer", "visualize": "#self@Image"}]})",
                                           &Layer(1));
    const auto player = node->GetComponent<SpriteAnimationPlayer>();
    const auto image = node->GetComponent<engine::Image>();
    const auto animation = engine::MakeShared<SpriteAnimation>();
    for (const char* name : {"a", "b", "c"}) {
        // Three frames of 0.11 s make a run of 0.33 s. The duration is no whole number of test
        // frames, which keeps the switch away from a frame boundary.
        animation->spriteFrames.push_back({.deltaTime = 0.11f, .sprite = MakeSprite(name)});
    }
    int completions = 0;
    player->SetSpriteAniCompleteCallback([&] { ++completions; });
    player->PlayAnimation(animation);
    // The first sprite shows at once, before any frame has run.
    EXPECT_EQ(image->OverrideSprite()->Name(), "a");
    // Three test frames still fall within the 0.11 s of "a", and the fourth goes past it.
    support::RunFrames(3);
    EXPECT_EQ(image->OverrideSprite()->Name(), "a");
    support::RunFrames(1);
    EXPECT_EQ(image->OverrideSprite()->Name(), "b");
    // Brings the total to twelve test frames, enough for the whole animation. The index is reset,
    // the image is disabled and the listener has run once.
    support::RunFrames(8);
    EXPECT_EQ(player->CurrentFrameIndex, SpriteAnimationPlayer::ANIMATION_NONE);
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(completions, 1);

    // A loop that a listener stops at its wrap stays stopped and empty.
    animation->loop = true;
    player->SetSpriteAniCompleteCallback({});
    // The listener stops the player from inside the player's own completion call. Whatever the
    // player does after that call must not set the index or sprite again.
    player->SetSpriteAniCompleteCallback([&] { player->StopAnimation(); });
    player->ReplayAnimation();
    // One frame more than the run above needed, so the wrap has surely happened and a restarted
    // loop would show.
    support::RunFrames(13);
    // A stopped player has its own marker, different from the one left when an animation runs out
    // by itself.
    EXPECT_EQ(player->CurrentFrameIndex, SpriteAnimationPlayer::ANIMATION_STOP);
    // Holds when there is no override at all or when the getter hands back the image's own sprite;
    // a leftover animation frame would fail.
    EXPECT_FALSE(image->OverrideSprite() && image->OverrideSprite() != image->GetSprite());
}

TEST_F(SmallWidgets, ATextAreaFitsItsBackgroundOnlyWhenTheTextChanges) {
    const auto node = support::Instantiate(R"({"transform": {"type": "RectTransform", "sizeDelta": [50, 30]},
        "components": [{"type": "CSGUITextAreaContainer", "mTextComp": "#label@Text",
                        "mBackgroundRect": "#background", "SizeOffset": [10, 10]}],
        "children": [{"name": "Background", "id": "background", "transform": {"type": "RectTransform"}},
                     {"name": "Label", "id": "label", "transform": {"type": "RectTransform", "sizeDelta": [300, 40]},
                      "components": [{"type": "Text", "fontSize": 20}]}]})",
                                           &Layer(1));
    const auto area = node->GetComponent<CSGUITextArea>();
    const auto label = node->FindChild("Label")->GetComponent<engine::Text>();
    // A short text decides the size itself: the preferred width and height plus 1 each. The node
    // then adds the SizeOffset of 10 on both axes, replacing the 50 by 30 it was laid out with.
    area->SetText("short");
    const engine::Vector2 fitted(label->PreferredWidth() + 1, label->PreferredHeight() + 1);
    EXPECT_EQ(area->GetContentSize(), fitted);
    EXPECT_EQ(engine::RectTransform::Of(*node)->Size(), fitted + engine::Vector2(10));

    // Forty wide letters don't fit, so the width comes from the label's laid-out 300, plus 25, and
    // not from the text.
    area->SetText(std::string(40, 'w'));
    EXPECT_EQ(area->GetContentSize().x, 300 + 25);
    // An area with no label wired and no text set reports no content instead of failing.
    EXPECT_FALSE(CSGUITextArea().Content());
}

TEST_F(SmallWidgets, AnOutlineHandsEachGlyphItsOwnTextureRectangle) {
    engine::MeshBuilder mesh;
    // The last rectangle of each quad is its place in the texture, given as corner and size. Two
    // different ones are needed to see that a glyph gets its own and not its neighbour's.
    mesh.AddQuad(engine::Rect{0, 0, 10, 10}, {255, 255, 255, 255}, engine::Rect{0, 0, 0.5f, 0.5f});
    mesh.AddQuad(engine::Rect{10, 0, 10, 10}, {255, 255, 255, 255}, engine::Rect{0.5f, 0.25f, 0.25f, 0.5f});
    // Keeps the vertices as they were, since the outline changes the mesh in place.
    std::vector<engine::Vertex> before;
    mesh.ReadTriangleStream(before);
    const auto outline = engine::Node::Create("Label", &Layer(1))->AddComponent<TextMeshOutline>();
    outline->m_glowColor = {0.25f, 0.5f, 1, 0.5f};
    outline->ModifyMesh(mesh);

    std::vector<engine::Vertex> after;
    mesh.ReadTriangleStream(after);
    // Two quads of two triangles each give twelve vertices, so the first six belong to the first
    // glyph.
    ASSERT_EQ(after.size(), 12u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The rectangle is passed on as two corners, not as corner and size: 0.5, 0.25 with size
        // 0.25, 0.5 becomes 0.5, 0.25, 0.75, 0.75.
        const engine::Vector4 glyph =
            i < 6 ? engine::Vector4(0, 0, 0.5f, 0.5f) : engine::Vector4(0.5f, 0.25f, 0.75f, 0.75f);
        EXPECT_EQ(after[i].tangent, glyph) << i;
        EXPECT_EQ(after[i].uv1, engine::Vector2(3, 3));
        // The red, green and blue of the glow colour travel in the normal; the alpha of 0.5 has no
        // place in its three components.
        EXPECT_EQ(after[i].normal, engine::Vector3(0.25f, 0.5f, 1));
        // Position and main texture coordinates have to come through untouched, or the glyphs
        // themselves would move or change.
        EXPECT_EQ(after[i].position, before[i].position);
        EXPECT_EQ(after[i].uv0, before[i].uv0);
    }
}

TEST_F(SmallWidgets, TypedAngleBracketsShowAsTyped) {
    const auto input = RichInput("<b>hi</b>");
    input->DOSend();
    // Each bracket is replaced by a three-byte UTF-8 character, so the text no longer holds
    // markup. The literal is split before "b" because a hex escape takes in every hex digit after
    // it, and b is one.
    EXPECT_EQ(input->DisplayContent,
              "\xEF\xBC\x9C"
              "b\xEF\xBC\x9Ehi\xEF\xBC\x9C/b\xEF\xBC\x9E");
}

// A script reads what the field sent, and keeps its own copies of what was typed and shown.
TEST_F(SmallWidgets, AScriptReadsTheSentTextAndKeepsItsCopies) {
    const auto input = RichInput("a<b");
    SetGlobal("input", input);
    // Typing alone leaves DisplayContent empty; DOSend fills it. The script saves the sent text in
    // a global before it overwrites the field, so both can be checked.
    RunLua(R"(
        assert(input.DisplayContent == "")
        input:DOSend()
        sent = input.DisplayContent
        input.InputContent = "typed"
        input.DisplayContent = "shown")");
    EXPECT_EQ(Eval<std::string>("sent"),
              "a\xEF\xBC\x9C"
              "b");
    EXPECT_EQ(input->InputContent, "typed");
    EXPECT_EQ(input->DisplayContent, "shown");
    EXPECT_EQ(Eval<std::string>("input.InputContent"), "typed");
}

TEST_F(SmallWidgets, AnAcceleratorFiresFasterUpToItsLimit) {
    const auto node = support::Instantiate(R"({"components": [{"type": "Accelerator", "StartVelocity": 2,
        "Acc": 5, "Fastest": 20}]})",
                                           &Layer(1));
    const auto accelerator = node->GetComponent<Accelerator>();
    int fired = 0;
    accelerator->action.Add([&] { ++fired; });
    // The velocity is in calls per second, so a start at 2 puts the first call at 0.5 s: none
    // after 0.45 s and one after 0.55 s.
    accelerator->OnStart();
    support::RunFor(0.45);
    EXPECT_EQ(fired, 0);
    support::RunFor(0.1);
    EXPECT_EQ(fired, 1);
    // While switched off it fires nothing, however long it waits, and switching it on again needs
    // no new OnStart.
    accelerator->isOn = false;
    support::RunFor(2);
    EXPECT_EQ(fired, 1);
    accelerator->isOn = true;
    support::RunFor(3);
    // At the starting rate, 3 s would bring about six more calls, seven in total. More than eight
    // shows that the rate really rises.
    EXPECT_GT(fired, 8);
}

TEST_F(SmallWidgets, AnAcceleratorWithItsDefaultsIsHeldToItsSlowestRateAndStartsOverEachTime) {
    const auto accelerator = support::Instantiate(R"({"components": [{"type": "Accelerator"}]})", &Layer(1))
                                 ->GetComponent<Accelerator>();
    int fired = 0;
    accelerator->action.Add([&] { ++fired; });
    support::RunFor(2);
    EXPECT_EQ(fired, 0) << "idle until started";
    // The first call comes after one second, hence none at 0.95 s and one at 1.05 s.
    accelerator->OnStart();
    support::RunFor(0.95);
    EXPECT_EQ(fired, 0);
    support::RunFor(0.1);
    EXPECT_EQ(fired, 1);
    // Held to 0.1 a second, below the rate it started at.
    support::RunFor(9.8);
    // At 0.1 calls a second the next one is due ten seconds after the first, at about 11 s. This
    // point is 10.85 s, and the 0.3 s below passes the mark.
    EXPECT_EQ(fired, 1);
    support::RunFor(0.3);
    EXPECT_EQ(fired, 2);
    accelerator->OnStop();
    support::RunFor(12);
    EXPECT_EQ(fired, 2);
    accelerator->OnStart();
    // A new start waits one second again, not ten, so the slowed rate isn't carried over from the
    // last run.
    support::RunFor(1.05);
    EXPECT_EQ(fired, 3);
}

TEST_F(SmallWidgets, ButtonListenersAddUpAndAChildLandsAtItsParentsOrigin) {
    const auto node = support::Instantiate(
        R"({"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]})", &Layer(1));
    std::vector<engine::Handle<engine::Node>> heard;
    const auto on_click = [&](engine::Handle<engine::Node> clicked) { heard.push_back(clicked); };
    auto& button = *node->GetComponent<engine::Button>();
    GameLib::AddBtnListener(button, on_click);
    GameLib::AddBtnListener(button, on_click);
    // A listener may be left out. The button must still work, and only the two real callbacks are
    // heard.
    GameLib::AddBtnListener(button);
    button.Clicked().Raise();
    ASSERT_EQ(heard.size(), 2u);
    // The callback receives the node that carries the button, not the button itself.
    EXPECT_EQ(heard[1].Get(), node.Get());

    const auto parent = engine::Node::Create("Parent", &Layer(2));
    // Scale and offset differ from the defaults, so a child that kept its place in the world would
    // end up with other local values than the ones checked below.
    parent->GetTransform().SetLocalScale(engine::Vector3(2));
    parent->GetTransform().SetLocalPosition({50, 60, 0});
    const auto child = engine::Node::Create("Child", &Layer(1));
    child->GetTransform().SetLocalPosition({5, 5, 5});
    // Hidden beforehand to show that AddParent also activates the child.
    child->SetActive(false);
    GameLib::AddParent(parent, *child);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(child->Parent().Get(), parent.Get());
    EXPECT_EQ(child->GetTransform().LocalScale(), engine::Vector3(1));
    EXPECT_EQ(child->GetTransform().LocalPosition(), engine::Vector3(0));
}

TEST_F(SmallWidgets, FixedTextsReachTheirLabelsWhenTheyWake) {
    // Each case supplies only the component's fields; the three labels stay the same, so the cases
    // differ in nothing but what is wired.
    const auto labels = [](const char* texts) {
        return std::string(R"({"components": [{"type": "UILocale", )") + texts + R"(}],
            "children": [{"name": "A", "id": "a", "components": [{"type": "Text"}]},
                         {"name": "B", "id": "b", "components": [{"type": "Text"}]},
                         {"name": "M", "id": "m", "components": [{"type": "UiMeshText"}]}]})";
    };
    const auto text = [](const engine::Handle<engine::Node>& node, const char* name) {
        return node->FindChild(name)->GetComponent<engine::Text>()->GetText();
    };
    const auto mesh = [](const engine::Handle<engine::Node>& node) {
        return node->FindChild("M")->GetComponent<engine::UiMeshText>()->GetText();
    };
    // Labels and strings are matched by position: A gets "Bag" and B gets "Shop". Mesh labels have
    // a separate pair of lists.
    const auto both = support::Instantiate(labels(R"("textArray": ["#a@Text", "#b@Text"],
        "textStringArray": ["Bag", "Shop"], "meshTextArray": ["#m@UiMeshText"], "meshTextStringArray": ["Gold"])"),
                                           &Layer(1));
    EXPECT_EQ(text(both, "A"), "Bag");
    EXPECT_EQ(text(both, "B"), "Shop");
    EXPECT_EQ(mesh(both), "Gold");

    const auto mesh_only = support::Instantiate(
        labels(R"("meshTextArray": ["#m@UiMeshText"], "meshTextStringArray": ["Gold"])"), &Layer(1));
    EXPECT_EQ(mesh(mesh_only), "Gold") << "without text labels the mesh labels are still filled";
}

TEST_F(SmallWidgets, IconNamesAndColoursFollowTheirTables) {
    // Skill and title icons put a prefix before the id, while an item icon's name is the bare id.
    EXPECT_EQ(IconUtil::GetSkillIcon(1001), "icon_skill_1001");
    EXPECT_EQ(IconUtil::GetItemIcon(1001), "1001");
    EXPECT_EQ(IconUtil::GetRoleTitleIcon(5), "icon_title_5");
    EXPECT_EQ(GameLib::GetColorByQualityIndex(6), engine::ToColor(GameConfig::WHITE));
    EXPECT_EQ(GameLib::GetColorByQualityType(GameConfig::QualityType::Red), engine::ToColor(GameConfig::RED));
    EXPECT_EQ(GameLib::GetNameColor(0), engine::ToColor(GameConfig::WHITE));
    EXPECT_EQ(GameLib::GetNameColor(7), engine::ToColor(GameConfig::GRAY));
}

TEST_F(SmallWidgets, TheBattlePanelCountsOnlyOnceStarted) {
    // Three text areas sit on one node and are told apart by their position, so index 0 is left, 1
    // is right and 2 is middle, also in the text helper below.
    const auto node = support::Instantiate(R"({"components": [
        {"type": "CSGUITextArea", "mTextComp": "#left@Text"}, {"type": "CSGUITextArea", "mTextComp": "#right@Text"},
        {"type": "CSGUITextArea", "mTextComp": "#middle@Text"},
        {"type": "CSGUIDebugBattleStatistics", "leftText": "#self@CSGUITextArea[0]",
         "rightText": "#self@CSGUITextArea[1]", "middleText": "#self@CSGUITextArea[2]"}], "id": "self",
        "children": [{"id": "left", "components": [{"type": "Text"}]}, {"id": "right", "components": [{"type": "Text"}]},
                     {"id": "middle", "components": [{"type": "Text"}]}]})",
                                           &Layer(1));
    const auto panel = CSGUIDebugBattleStatistics::Instance();
    ASSERT_EQ(panel.Get(), node->GetComponent<CSGUIDebugBattleStatistics>().Get());
    // Recorded before the start button, so skill 5 must not appear in any of the texts.
    panel->RecordSkillCastInfo(5, true);
    panel->OnBtnStartClicked();
    // Given out of order on purpose: the panel lists the ids by number as 10, 30, 1001. Sorting
    // them as text would put 1001 before 30.
    for (const int id : {30, 10, 1001}) {
        panel->RecordSkillCastInfo(id, true);
    }
    panel->RecordSkillCastInfo(1001, true);
    // True counts as sent and false as received, so skill 1001 ends with two sent and one
    // received. The failed cast below goes to the middle text and changes neither number.
    panel->RecordSkillCastInfo(1001, false);
    panel->RecordSkillCastFailed(1001, "eCoolDown");
    panel->RecordSpawnMonster();
    // The texts are read only after a frame has run, giving the panel a chance to write them.
    support::RunFrames();
    const auto text = [&](int index) {
        return node->GetComponents<CSGUITextArea>()
            .at(static_cast<std::size_t>(index))
            ->Content()
            .value_or("");
    };
    EXPECT_EQ(
        text(0),
        "刷新怪物数量：1\n技能释放数量统计：\n\t技能id：10\tsend:1\trecv：0\n\t技能id：30\tsend:1\trecv：0\n"
        "\t技能id：1001\tsend:2\trecv：1\n");
    // The times depend on the clock, so only their shape is checked: three skills, each with at
    // least one stamp of twelve digits, colons or dots.
    EXPECT_THAT(text(1),
                testing::MatchesRegex("技能释放时间统计：\n(\t技能id：[0-9]+\n(\t\t[0-9:.]{12}\n)+){3}"));
    EXPECT_THAT(text(2), testing::StartsWith("技能释放失败统计：\n\t技能id：1001\n\t\teCoolDown\t"));
}

TEST_F(SmallWidgets, TheLogOverlayFillsFromTheBottomAndStartsOverWhenFull) {
    const auto overlay_template = support::MakeTemplate(R"({"name": "Overlay", "children": [
        {"name": "debugLog", "active": false, "components": [{"type": "Text"}]}]})");
    // The overlay is placed under this node, so it has to exist before a console is initialised.
    engine::Node::Create("SystemTipContain", m_root);
    const auto make = [&] {
        const auto console = engine::Node::Create("Console")->AddComponent<CSGUIDebugConsoleTest>();
        console->logPrefab = &overlay_template->Root();
        console->Init();
        return console;
    };
    make();
    EXPECT_EQ(engine::Node::Find("GUI_ROOT/SystemTipContain")->ChildCount(), 0) << "off unless configured";

    // The setting has to be in place before Init, so a second console is made after it.
    SetAppConfig("show_gui_log:true");
    make();
    const engine::Handle<engine::Node> overlay = engine::Node::Find("GUI_ROOT/SystemTipContain")->Child(0);
    // Finds the visible row at an exact height. Inactive children are passed over, which keeps the
    // hidden template out of the search.
    const auto text_at = [&](float y) -> engine::Handle<engine::Text> {
        for (const engine::Handle<engine::Node>& child : overlay->Children()) {
            if (child->ActiveSelf() && child->GetTransform().LocalPosition().y == y) {
                return child->GetComponent<engine::Text>();
            }
        }
        return nullptr;
    };
    // A question mark means that no row is there, which keeps a missing row apart from one that
    // was emptied.
    const auto line = [&](float y) { return text_at(y) ? text_at(y)->GetText() : "?"; };
    support::LogCapture log;
    for (int i = 1; i <= 30; ++i) {
        engine::Log("line {0}", i);
    }
    EXPECT_EQ(line(-200), "line 1");
    EXPECT_EQ(line(380), "line 30");
    // With the overlay full, the next message empties the rows and isn't shown itself. The rows
    // stay in place with empty text, and the message after it starts at the bottom again.
    engine::LogError("the 31st");
    EXPECT_EQ(line(-200), "");
    EXPECT_EQ(line(380), "");
    engine::LogError("the 32nd");
    EXPECT_EQ(line(-200), "the 32nd");
    // The row that first held a plain line now holds an error, so its colour must be set anew for
    // each message.
    EXPECT_EQ(text_at(-200)->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(line(-180), "");
    engine::LogWarning("careful");
    EXPECT_EQ(line(-180), "careful");
    EXPECT_NE(text_at(-180)->GetColor(), engine::Color(1, 0, 0, 1));
    log.Clear();
}

}  // namespace
}  // namespace CSGUI
