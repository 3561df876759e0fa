/*
 * Exercises the smaller UI components: click masks, chat links, sliders, switches, polygon
 * buttons, sprite and material toggles, screen fitting and tweens. Pointer tests place overlapping
 * objects through the input fixture, let listeners write notes and compare the notes after each
 * click, so both the receivers and their order are checked. Timed tests run frames for a set span
 * and look at the state before and after the expected moment. The sprite collection and the chat
 * handler are reached through a current instance, so their tests also cover what happens when that
 * instance appears, is replaced or goes away.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "input_fixture.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/pointer.h"
#include "support/engine/rect_child.h"
#include "ui/images/image_variants.h"
#include "ui/script/tweenkit.h"
#include "ui/slots/slot_prefab_collection.h"
#include "ui/widgets/pointer/pass_through.h"
#include "ui/widgets/pointer/pointer_listeners.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/switches.h"
#include "ui/widgets/text/chat_links.h"
#include "ui/widgets/text/link_image_text.h"
#include "ui/widgets/text/text_components.h"
#include "ui/widgets/window_widgets.h"

namespace CSGUI {
namespace {

using testing::ElementsAre;

// Note gives a listener that writes its word and a space. Heard empties the notes as it returns
// them, so each expectation covers just the clicks since the one before.
class SmallComponents : public InputFixture {};

TEST_F(SmallComponents, MaskPassesAClickDownToTheFilterPanel) {
    // Later siblings lie on top, so from the bottom up the order is back, filter, front, mask.
    const auto back = Add<engine::Button>({0, 0, 100, 100});
    back->GetNode().AddComponent<engine::Image>();
    const auto filter = Add<engine::Image>({0, 0, 100, 100});
    const auto front = Add<engine::Button>({0, 0, 100, 100});
    front->GetNode().AddComponent<engine::Image>();
    const auto mask = Add<ImageMask>({0, 0, 100, 100});
    back->Clicked().Add(Note("back"));
    front->Clicked().Add(Note("front"));
    mask->OnClickMaskCall = Note("mask");
    mask->filterPanel = filter;

    support::Click({50, 50});
    // The click handed down stops at the filter panel: the button above it hears it, the one below
    // does not, and the mask's own call is not made either.
    EXPECT_EQ(Heard(), "front ");
    mask->filterPanel = nullptr;
    support::Click({50, 50});
    // With no filter panel the click reaches everything below from the top down, and the mask's
    // own call comes last.
    EXPECT_EQ(Heard(), "front back mask ");
}

TEST_F(SmallComponents, OverlappingMasksDoNotHandAClickToEachOtherForEver) {
    const auto button = Add<engine::Button>({0, 0, 100, 100});
    button->GetNode().AddComponent<engine::Image>();
    button->Clicked().Add(Note("button"));
    const auto lower = Add<ImageMask>({0, 0, 100, 100});
    const auto upper = Add<ImageMask>({0, 0, 100, 100});
    lower->OnClickMaskCall = Note("lower");
    upper->OnClickMaskCall = Note("upper");

    support::Click({50, 50});
    // The lower mask neither reports nor sends the click on a second time, so the button hears it
    // once.
    EXPECT_EQ(Heard(), "button upper ");
}

TEST_F(SmallComponents, AMaskOverAPassThroughHandsTheClickDownOnce) {
    const auto button = Add<engine::Button>({0, 0, 100, 100});
    button->GetNode().AddComponent<engine::Image>();
    button->Clicked().Add(Note("button"));
    // This object lies between the mask and the button and passes clicks on as well, so the button
    // could be reached twice, once through each of them.
    Add<engine::Image>({0, 0, 100, 100})->GetNode().AddComponent<TrriggerNoBlock>();
    Add<ImageMask>({0, 0, 100, 100})->OnClickMaskCall = Note("mask");

    support::Click({50, 50});
    EXPECT_EQ(Heard(), "button mask ");
}

TEST_F(SmallComponents, TheTouchMaskFreesTheScreenAfterItsTimeAndAnEmptyImageStillTakesClicks) {
    const auto mask = Add<ImageEmpty>({0, 0, 100, 100})->GetNode().AddComponent<WndTouchMask>();
    const auto behind = Add<engine::Button>({0, 0, 100, 100});
    behind->GetNode().AddComponent<ImageEmpty>();
    behind->Clicked().Add(Note("behind"));
    // Added last, the button would lie over the mask. As first sibling it goes underneath, where
    // the mask can take its clicks.
    behind->GetNode().SetSiblingIndex(0);
    support::RunFrames(1);
    // The empty image draws nothing, yet the last click of this part still reaches the button
    // through it.
    EXPECT_EQ(behind->GetNode().GetComponent<ImageEmpty>()->GetMesh().VertexCount(), 0);
    support::Click({50, 50});
    EXPECT_EQ(Heard(), "") << "the mask takes the click";
    support::RunFor(1.1);
    EXPECT_FALSE(mask->GetNode().ActiveSelf());
    support::Click({50, 50});
    EXPECT_EQ(Heard(), "behind ");

    // Shown again, it counts from then.
    mask->GetNode().SetActive(true);
    // The mask lasts about one second from each showing: it is still there at 0.8 and gone by 1.2.
    // A count carried over from the first showing would hide it too early.
    support::RunFor(0.8);
    EXPECT_TRUE(mask->GetNode().ActiveSelf());
    support::RunFor(0.4);
    EXPECT_FALSE(mask->GetNode().ActiveSelf());
}

TEST_F(SmallComponents, PopInKeepsItsSizeWhenShownAgainMidway) {
    const auto rect = Add<engine::Image>({0, 0, 100, 40})->GetComponent<engine::RectTransform>();
    // The node is hidden while the widget is added, so that the duration is set before the widget
    // is first enabled and starts to play.
    rect->GetNode().SetActive(false);
    const auto widget = rect->GetNode().AddComponent<UITweenWidget>();
    widget->duration = 0.5f;
    rect->GetNode().SetActive(true);
    // The pop starts at one and a half times the size, 100 by 40 becoming 150 by 60, and shrinks
    // back from there.
    EXPECT_EQ(rect->SizeDelta(), engine::Vector2(150, 60));
    support::RunFor(0.2);
    rect->GetNode().SetActive(false);
    rect->GetNode().SetActive(true);
    // At 0.2 of 0.5 seconds the rect is still too large. Were that size taken as the start size on
    // the second showing, the rect would settle at it and grow with every interruption.
    EXPECT_EQ(widget->StartSize, engine::Vector3(100, 40, 0));
    support::RunFor(1);
    EXPECT_EQ(rect->SizeDelta(), engine::Vector2(100, 40));
}

/// Notes what the chat is asked to do.
class HeardLinks final : public IChatLinks {
public:
    // Registers itself as the current chat handler for as long as it lives. The destructor clears
    // it again, so nothing is left pointing at a dead object once the test ends.
    HeardLinks() { SetCurrent(this); }
    ~HeardLinks() override { SetCurrent(nullptr); }

    std::string LinkColorCode(const std::string& colour) override { return colour; }
    void OnHRefClick(const std::string& which, float, float, const std::string& name,
                     const std::string& value, const engine::Handle<engine::Node>&) override {
        // The position and the node are dropped. Empty parts still leave their bars, so a bare
        // command reads "link ||join_7".
        heard.push_back("link " + which + "|" + name + "|" + value);
    }
    void OpenChatWindow() override { heard.emplace_back("open"); }
    void HoldChatRows() override { heard.emplace_back("hold"); }
    void ReleaseChatRows() override { heard.emplace_back("release"); }

    std::vector<std::string> heard;
};

TEST_F(SmallComponents, AChatLinkClickRunsItsCommandsOrOpensTheChatFromTheSimpleChat) {
    HeardLinks links;
    // The clicked object's seventh ancestor is the chat box, and the label sits two above the object.
    const auto chain = [](const std::string& box_name, int depth) {
        engine::Handle<engine::Node> node = engine::Node::Create(box_name);
        // Above the clicked node come its row, the five levels and then the box, which makes the
        // box the seventh. With four levels the box is the sixth and there is no seventh.
        for (int i = 0; i < depth; ++i) {
            node = engine::Node::Create("Level", node);
        }
        return node;
    };
    const auto click = [](engine::Handle<engine::Node> holder, const std::string& text) {
        holder->AddComponent<engine::RectTransform>();
        holder->AddComponent<LinkImageText>()->SetText(text);
        const engine::Handle<engine::Node> clicked =
            engine::Node::Create("Link", engine::Node::Create("Row", holder));
        const engine::Handle<LinkImageText2> handler = clicked->AddComponent<LinkImageText2>();
        // The handler is called directly with the clicked node, so no canvas or pointer is needed.
        handler->OnBtnClick(clicked);
        return handler;
    };

    click(chain("SimpleChatBox", 5), "<quad size=20 opera=join_7 x=1/> and <quad size=20 opera=leave/>");
    // Each command goes out in the order of the text, and the chat is not opened as well. A value
    // ends at a space or at the closing of the tag.
    EXPECT_THAT(links.heard, ElementsAre("link ||join_7", "link ||leave"));

    links.heard.clear();
    const auto in_chat = click(chain("SimpleChatBox", 5), "hello");
    // Text without commands opens the chat, provided that the seventh ancestor has the simple
    // chat's name.
    EXPECT_THAT(links.heard, ElementsAre("open"));
    EXPECT_EQ(in_chat->superParentName, "SimpleChatBox");

    links.heard.clear();
    const auto elsewhere = click(chain("FullChatBox", 5), "hello");
    EXPECT_EQ(elsewhere->superParentName, "FullChatBox");
    const auto shallow = click(chain("SimpleChatBox", 4), "hello");
    // A chain that is too short gives "-1" as the name, which matches no box, so a second click on
    // the same handler opens nothing either.
    EXPECT_EQ(shallow->superParentName, "-1");
    shallow->OnBtnClick(shallow->GetNode());
    EXPECT_TRUE(links.heard.empty());
}

TEST_F(SmallComponents, DraggingTheChatAwayFromItsNewestRowHoldsNewRowsBackUntilItReturns) {
    HeardLinks links;
    const auto view = Add<engine::Image>({0, 0, 200, 200});
    const auto scroll = view->GetNode().AddComponent<UIScrollRect2>();
    // The content is taller than the view, which leaves room to scroll away from the newest row.
    const auto content = support::AddRectChild(&view->GetNode(), {0, -600, 200, 800});
    scroll->SetContent(content);
    scroll->SetViewport(view->GetComponent<engine::RectTransform>());
    scroll->SetScrollsHorizontally(false);
    scroll->SetInertia(false);
    scroll->SetMovement(engine::ScrollMovement::Clamped);
    // Position zero is the end where the newest row stands, so the drag below starts from there.
    scroll->SetVerticalPosition(0);
    support::RunFrames(1);

    support::Drag({100, 150}, {100, 50});
    EXPECT_EQ(links.heard.back(), "hold");
    // This drag goes back 140 units where the first went 100, and the clamped movement stops the
    // content at its end. Only the last call is compared, so repeated holds or releases do not
    // matter.
    support::Drag({100, 50}, {100, 190});
    EXPECT_EQ(links.heard.back(), "release");
}

TEST_F(SmallComponents, OnlyPictureTagsGiveCommandValues) {
    // The first command stands outside a tag and is ignored. The value in the tag ends before the
    // next attribute.
    EXPECT_THAT(LinkImageText2::OperaValues("hi opera=drop_all <quad size=20 opera=join_7 x=1/> b"),
                ElementsAre("join_7"));
    // Other attributes may stand before the command, and the values keep the order of their tags.
    EXPECT_THAT(LinkImageText2::OperaValues("<quad size=2 opera=a/> <quad size=2 ani=f opera=b/>"),
                ElementsAre("a", "b"));
    EXPECT_TRUE(LinkImageText2::OperaValues("opera=x").empty());
}

TEST_F(SmallComponents, SliderTextRoundsHalvesAwayFromZeroWithSeparators) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Slider");
    const engine::Handle<SliderWithText> shown = node->AddComponent<SliderWithText>();
    shown->_slider = node->AddComponent<engine::Slider>();
    shown->_numText = node->AddComponent<engine::Text>();
    // The value 2.5 is the telling case: rounding halves to even would give 2, while 3.5 gives 4
    // under either rule. The last row lies beyond the range of 0 to 10000 and shows as the
    // maximum.
    const struct {
        float value;
        bool with_max;
        const char* text;
    } cases[] = {{2.5f, false, "3"},        {3.5f, false, "4"}, {1234.4f, false, "1,234"},
                 {1234.6f, false, "1,235"}, {7, true, "7"},     {15000, false, "10,000"}};
    for (const auto& c : cases) {
        shown->showMaxNum = c.with_max;
        shown->_format = c.with_max ? "{0:N0}/{1:N0}" : "{0:N0}";
        shown->Init(c.value, 0, 10000);
        // With the maximum shown, the row for 7 must read "7/10,000".
        EXPECT_EQ(shown->_numText->GetText(), c.with_max ? std::string(c.text) + "/10,000" : c.text)
            << c.value;
    }
    EXPECT_EQ(shown->GetCurrentValue(), 10000) << "the slider keeps to its range";
}

TEST_F(SmallComponents, SwitchSlidesAtItsSpeedAndShowsTheStateOnArrival) {
    const auto knob = Add<engine::Button>({0, 0, 20, 20});
    knob->GetNode().AddComponent<engine::Image>();
    const auto toggle = knob->GetNode().AddComponent<TroggleButton>();
    toggle->_button = knob;
    toggle->_moveDistance = {40, 0};
    toggle->_title = engine::Node::Create("Title")->AddComponent<engine::Text>();
    // One frame lets the switch start up and show the caption for off before anything is compared.
    support::RunFrames(1);
    EXPECT_EQ(toggle->_title->GetText(), "关");
    const float start_x = knob->GetTransform().LocalPosition().x;

    toggle->Troggle();
    // The 40 units take longer than 0.3 seconds but no more than 0.8, so this first look falls in
    // the middle of the slide. Small steps keep the arrival close to its true time.
    support::RunFor(0.3, 0.02);
    EXPECT_TRUE(toggle->IsMoving());
    EXPECT_EQ(toggle->_title->GetText(), "关") << "the caption changes on arrival";
    support::RunFor(0.5, 0.02);
    EXPECT_FALSE(toggle->IsMoving());
    EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, start_x + 40);
    EXPECT_EQ(toggle->_title->GetText(), "开");

    toggle->SetSelect(false);
    // Setting the state directly does not move the knob, which still stands 40 units from its
    // start.
    EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, start_x + 40);
}

TEST_F(SmallComponents, SwitchTurnsBackFromWhereItIsAndTakesClicksUntilDestroyed) {
    const auto knob = Add<engine::Button>({0, 0, 20, 20});
    const auto picture = knob->GetNode().AddComponent<engine::Image>();
    const auto toggle = knob->GetNode().AddComponent<TroggleButton>();
    toggle->_button = knob;
    toggle->_moveDistance = {40, 0};
    // Each call makes a new sprite. The two look the same, but they are compared by identity, so
    // the checks can tell them apart.
    const auto sprite = [] {
        return engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})));
    };
    toggle->_selectSprite = sprite();
    toggle->_unSelectSprite = sprite();
    support::RunFrames(1);
    EXPECT_EQ(picture->OverrideSprite(), toggle->_unSelectSprite);
    const float start_x = knob->GetTransform().LocalPosition().x;

    support::Click({10, 10});
    ASSERT_TRUE(toggle->IsSelect());
    support::RunFor(0.3, 0.02);
    EXPECT_EQ(picture->OverrideSprite(), toggle->_unSelectSprite) << "the picture changes on arrival";
    // Back from where the knob stands, in the time its own distance takes.
    toggle->Troggle();
    // The way back is the distance covered so far over the speed. A switch that first finished its
    // slide, or that took the time of the full 40 units, would arrive later than this.
    const float back = (knob->GetTransform().LocalPosition().x - start_x) / toggle->_moveSpeed;
    // Guards the timing below: the two looks come about 0.06 seconds before the arrival and 0.04
    // after it, which needs a return that is clearly longer than that.
    ASSERT_GT(back, 0.2f);
    support::RunFor(back - 0.06, 0.02);
    EXPECT_TRUE(toggle->IsMoving());
    support::RunFor(0.1, 0.02);
    EXPECT_FALSE(toggle->IsMoving());
    EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, start_x);
    EXPECT_EQ(picture->OverrideSprite(), toggle->_unSelectSprite);

    // Told it is on, the switch stays where it is, and the next click turns it off.
    toggle->SetSelect(true);
    support::RunFrames(2);
    EXPECT_FLOAT_EQ(knob->GetTransform().LocalPosition().x, start_x);
    EXPECT_EQ(picture->OverrideSprite(), toggle->_unSelectSprite);
    support::Click({10, 10});
    EXPECT_FALSE(toggle->IsSelect());

    toggle->Destroy();
    // The switch was off before this click, so a listener still attached to the button would turn
    // it on.
    support::Click({10, 10});
    EXPECT_FALSE(toggle->IsSelect());
}

TEST_F(SmallComponents, PolygonButtonClicksOnceForEachPolygonUnderThePointer) {
    const auto button = Add<UIPolygonButton>({0, 0, 200, 200});
    button->Clicked().Add(Note("click"));
    // Two squares from the button's corner, given in their own space, which begins there.
    const auto square = [&](engine::Rect area) {
        const auto polygon =
            support::AddRectChild(&button->GetNode(), area, "Polygon")->GetNode().AddComponent<UIPolygon>();
        const engine::Vector2 size = area.Size();
        // The corners run round the square from its own origin, so the same code serves both
        // sizes.
        polygon->points = {{0, 0}, {size.x, 0}, size, {0, size.y}};
        button->polygon.push_back(polygon);
    };
    // The point 50, 50 lies in both squares, 150, 150 only in the larger one and 300, 300 in
    // neither, which gives two clicks, one and none.
    square({0, 0, 100, 100});
    square({0, 0, 200, 200});
    support::Click({50, 50});
    EXPECT_EQ(Heard(), "click click ");
    support::Click({150, 150});
    EXPECT_EQ(Heard(), "click ");
    support::Click({300, 300});
    EXPECT_EQ(Heard(), "");

    // The capture begins after the earlier clicks, so the single warning expected below belongs to
    // the click made with no polygons.
    const support::LogCapture log;
    button->polygon.clear();
    support::Click({150, 150});
    EXPECT_EQ(Heard(), "");
    EXPECT_THAT(log.Warnings(), ElementsAre("polygon not have reference"));

    button->GetNode().AddComponent<UIpolygonButtonText>()->TextUIpolygonButton();
    EXPECT_EQ(log.Count("TextUIpolygonButton success-----------------------------"), 1);
}

TEST_F(SmallComponents, ToggledSpriteShowsOneOfTwoObjects) {
    const auto toggle = Add<CSGUIToggleActiveSprite>({0, 0, 10, 10});
    toggle->m_ActiveObj = engine::Node::Create("On");
    toggle->m_NoActiveObj = engine::Node::Create("Off");
    toggle->CallFuncActive = "OnShown";
    toggle->SetActiveImage(false);
    EXPECT_FALSE(toggle->m_ActiveObj->ActiveSelf());
    EXPECT_TRUE(toggle->m_NoActiveObj->ActiveSelf());
    // Either object may be missing; the one that remains is still switched.
    toggle->m_NoActiveObj = nullptr;
    toggle->SetActiveImage(true);
    EXPECT_TRUE(toggle->m_ActiveObj->ActiveSelf());
}

TEST_F(SmallComponents, GreyModeAlwaysReturnsToTheDefaultMaterial) {
    // Two copies of the default material, so that custom, grey and default are three objects that
    // can be told apart.
    const auto custom = engine::MakeShared<engine::Material>(*engine::Graphic::DefaultMaterial());
    const auto grey = engine::MakeShared<engine::Material>(*engine::Graphic::DefaultMaterial());
    const auto text = Add<TextEx>({0, 0, 10, 10});
    const auto image = Add<ImageEx>({0, 0, 10, 10});
    text->SetMaterial(custom);
    image->SetMaterial(custom);
    text->_grayMat = grey;
    image->_grayMat = grey;
    // Before the start too.
    text->SetGray(true);
    EXPECT_EQ(text->GetMaterial(), grey);
    text->SetGray(false);
    // Turning grey off gives the default material and not the custom one set earlier, so a custom
    // material has to be set again by whoever wants it.
    EXPECT_EQ(text->GetMaterial(), engine::Graphic::DefaultMaterial());
    // Here the field is set instead of calling SetGray. The component takes it up when it starts,
    // so a frame has to run before the material changes.
    image->_gray = true;
    support::RunFrames(1);
    EXPECT_EQ(image->GetMaterial(), grey);
    image->SetGray(false);
    EXPECT_EQ(image->GetMaterial(), engine::Graphic::DefaultMaterial());
}

TEST_F(SmallComponents, WrittenEscapesBecomeControlCharactersOnceAtTheStart) {
    const auto text = Add<engine::Text>({0, 0, 10, 10});
    // In a raw string the backslash and the letter stay two characters, as they would in text
    // typed into a label.
    text->SetText(R"(one\ntwo\tthree\r)");
    text->GetNode().AddComponent<TextESCSupport>();
    support::RunFrames(1);
    EXPECT_EQ(text->GetText(), "one\ntwo\tthree\r");
    // The conversion is done once, at the start. Text set afterwards keeps its written escapes.
    text->SetText(R"(later\n)");
    support::RunFrames(1);
    EXPECT_EQ(text->GetText(), R"(later\n)");
}

TEST_F(SmallComponents, ScreenFitsScaleAndPlaceByTheScreen) {
    engine::Screen::SetSize(800, 480);
    const auto node = engine::Node::Create("Fit");
    // The node stays inactive until the flag and the position are set, so both components start
    // with their final input.
    node->SetActive(false);
    node->AddComponent<UIAdaption>()->isCaculateMin = true;
    node->GetTransform().SetLocalPosition({100, -50, 3});
    node->AddComponent<UILocation>();
    node->SetActive(true);
    support::RunFrames(1);
    // The results fit a layout of 1280 by 720: 800/1280 is 0.625 and 480/720 is two thirds. With
    // isCaculateMin the smaller ratio scales both axes, and z becomes 0.
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(0.625f, 0.625f, 0));
    const engine::Vector3 position = node->GetTransform().LocalPosition();
    // The place is scaled by each axis's own ratio: 100 times 0.625 is 62.5, and -50 times two
    // thirds is -100/3. The depth of 3 is dropped.
    EXPECT_FLOAT_EQ(position.x, 62.5f);
    EXPECT_FLOAT_EQ(position.y, -100.0f / 3);
    EXPECT_EQ(position.z, 0);
}

// The rotation ends at 0.75 seconds, its delay of 0.25 plus 0.5, so a run of one second completes
// both tweens.
constexpr const char* kBuilder = R"({
    "name": "Tweened", "components": [{"type": "TweenkitBuilder", "PlayMode": "eRestart",
        "mTweenkitScale": [{"duration": 0.5, "value": [2, 2, 2], "transformType": "eWorld"}],
        "mTweenkitRotation": [{"delay": 0.25, "duration": 0.5, "value": [0, 0, 90]}]}]})";

TEST_F(SmallComponents, BuilderPlaysItsTweensFromTheStartEachTimeItIsEnabled) {
    const engine::Handle<engine::Node> node = support::Instantiate(kBuilder);
    const auto builder = node->GetComponent<TweenkitBuilder>();
    // Both tweens exist as soon as the node is instantiated, before a frame has run.
    EXPECT_EQ(builder->PlayingTweener.size(), 2u);
    support::RunFor(1);
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(2));

    node->SetActive(false);
    // Disabling rewinds at once, so the next showing starts from the scale of 1 and not from the
    // end state.
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(1));
    node->SetActive(true);
    support::RunFor(0.1);
    EXPECT_LT(node->GetTransform().LocalScale().x, 2);
    EXPECT_NEAR(node->GetTransform().LocalEulerAngles().z, 0, 0.01f) << "the rotation waits for its delay";
    support::RunFor(1);
    EXPECT_NEAR(node->GetTransform().LocalEulerAngles().z, 90, 0.01f);
}

TEST_F(SmallComponents, BuildersTakeTheFirstSharedSetOfTheirName) {
    EXPECT_FALSE(SlotPrefabCollection::GetQualitySprite(0));
    // The two sets share a name but differ in length, one tween against two, so a count of 2 would
    // give away that the second was taken.
    support::Instantiate(R"({"name": "Collection", "components": [{"type": "SlotPrefabCollection",
        "SlotQualitySprite": [],
        "mTweenkitInfo": [{"name": "pop", "mTweenkitScale": [{"value": [2, 2, 2]}]},
                          {"name": "pop", "mTweenkitScale": [{"value": [3, 3, 3]}, {"value": [4, 4, 4]}]}]}]})");
    // An index beyond an array that was given throws, whereas asking with no collection at all
    // gives an empty sprite.
    EXPECT_THROW(SlotPrefabCollection::GetQualitySprite(0), std::exception);
    // The id is pasted in as JSON, so a caller passes either a quoted name or a bare null. The
    // builder also has one move tween of its own.
    const auto built = [](const char* id) {
        const engine::Handle<engine::Node> node = support::Instantiate(
            std::string(
                R"({"name": "Shared", "components": [{"type": "TweenkitBuilder", "sharedTweenID": )") +
            id + R"(, "mTweenkitMove": [{"value": [1, 0, 0]}]}]})");
        return node->GetComponent<TweenkitBuilder>()->PlayingTweener.size();
    };
    EXPECT_EQ(built(R"("pop")"), 1u);
    EXPECT_EQ(built(R"("")"), 0u);
    // Names are matched by case. A name that fits no set plays nothing and does not fall back to
    // the builder's own tween.
    EXPECT_EQ(built(R"("Pop")"), 0u);
    // A null id means that no set is asked for, so the builder plays its own move.
    EXPECT_EQ(built("null"), 1u);
}

TEST_F(SmallComponents, TheLastCollectionToWakeAnswersAndAMissingArrayHasNoFrames) {
    const auto sprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(2, 2, {255, 255, 255, 255})));
    const engine::Handle<SlotPrefabCollection> first =
        engine::Node::Create("First")->AddComponent<SlotPrefabCollection>();
    first->SlotQualitySprite = {{sprite}};
    EXPECT_EQ(SlotPrefabCollection::GetQualitySprite(0), sprite);
    // An array that was not given yields an empty sprite for an index of 5 and does not throw.
    EXPECT_FALSE(SlotPrefabCollection::GetStoneQualitySprite(5)) << "no such array";

    const engine::Handle<SlotPrefabCollection> second =
        engine::Node::Create("Second")->AddComponent<SlotPrefabCollection>();
    // The second collection has taken over. It has no quality array, and the lookup does not go
    // back to the first one, which still holds the sprite.
    EXPECT_FALSE(SlotPrefabCollection::GetQualitySprite(0));
    engine::DestroyNow(first);
    EXPECT_EQ(SlotPrefabCollection::Instance().Get(), second.Get()) << "an earlier one leaves it alone";
    engine::DestroyNow(second);
    // Destroying the current collection clears the instance, so lookups are empty again.
    EXPECT_FALSE(SlotPrefabCollection::GetQualitySprite(0));
}

TEST_F(SmallComponents, HelperMovesFromAPlaceAndCompletesById) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Moved");
    int completed = 0;
    const auto helper =
        TweenkitHelper::DOMove(node, {10, 20, 99}, {50, 0, 0}, 0.5f, {}, [&] { ++completed; });
    ASSERT_TRUE(helper);
    // The start place is applied during the call, before any frame, and its depth of 99 plays no
    // part in the anchored position.
    EXPECT_EQ(node->GetComponent<engine::RectTransform>()->AnchoredPosition(), engine::Vector2(10, 20));
    EXPECT_EQ(TweenkitHelper::DoScale(nullptr, {1, 1, 1}, 1, {}, {}), nullptr);
    // A paused tween is still there to be played on.
    helper->Tween.SetId("move");
    // Pause and Play return how many tweens they reached under the id, which is one here.
    EXPECT_EQ(TweenkitHelper::Pause("move"), 1);
    EXPECT_TRUE(TweenkitHelper::IsTweening("move"));
    EXPECT_EQ(TweenkitHelper::Play("move"), 1);
    support::RunFor(1);
    // The half second is over, so the finished tween is no longer found by its id.
    EXPECT_FALSE(TweenkitHelper::IsTweening("move"));
    EXPECT_EQ(node->GetTransform().LocalPosition(), engine::Vector3(50, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(TweenkitHelper::SetOnComplete("nobody", {}));
}

// Adds a Lua state to the input fixture. SetGlobal hands engine objects to the scripts, so that
// C++ and Lua act on the same ones.
class ScriptedBuilders : public InputFixture, public support::LuaSandbox {};

// A script that turns a builder's automatic play off keeps its end state when the node is hidden, and then
// rewinds and plays it itself.
TEST_F(ScriptedBuilders, AScriptRewindsAndPlaysABuilderThatNoLongerPlaysOnItsOwn) {
    const engine::Handle<engine::Node> node = support::Instantiate(kBuilder);
    SetGlobal("builder", node->GetComponent<TweenkitBuilder>());
    support::RunFor(1);
    RunLua("assert(builder.IsStarted and builder.AutoPlay)  builder.AutoPlay = false");
    EXPECT_FALSE(node->GetComponent<TweenkitBuilder>()->AutoPlay);
    node->SetActive(false);
    node->SetActive(true);
    // With automatic play off, hiding did not rewind and showing did not restart. Otherwise the
    // scale would be back at 1, or just leaving it.
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(2));
    RunLua("builder:DORewind()");
    // Checked before playing, so that the scale of 2 found at the end must come from the new run.
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(1));
    RunLua("builder:DOAnimation()");
    support::RunFor(1);
    EXPECT_EQ(node->GetTransform().LocalScale(), engine::Vector3(2));
    EXPECT_NEAR(node->GetTransform().LocalEulerAngles().z, 90, 0.01f);
}

// The gem frames come from the scene's collection, each from its own array, and none without one.
TEST_F(ScriptedBuilders, AScriptTakesTheGemFramesFromTheCollection) {
    EXPECT_TRUE(Eval<bool>("SlotPrefabCollection.GetStoneQualitySprite(0) == nil"));
    const auto sprite = [] {
        return engine::MakeShared<engine::Sprite>(
            engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(2, 2, {255, 255, 255, 255})));
    };
    const engine::Handle<SlotPrefabCollection> collection =
        engine::Node::Create("Collection")->AddComponent<SlotPrefabCollection>();
    // Four separate sprites, so that a frame taken from the wrong array or index is noticed. The
    // collection counts from 0 and Lua tables from 1, so stones[1] here is stones[2] in the
    // script.
    const engine::Shared<engine::Sprite> stones[] = {sprite(), sprite(), sprite(), sprite()};
    collection->StoneQualitySprite = {{stones[0], stones[1]}};
    collection->StoneSmallQualitySprite = {{stones[2]}};
    collection->StoneSmallSprite = {{stones[0], stones[3]}};
    SetGlobal("stones", std::vector<engine::Shared<engine::Sprite>>(std::begin(stones), std::end(stones)));
    RunLua(R"(
        assert(SlotPrefabCollection.GetStoneQualitySprite(1) == stones[2])
        assert(SlotPrefabCollection.GetSmallStoneQualitySprite(0) == stones[3])
        assert(SlotPrefabCollection.GetStoneSmallSprite(1) == stones[4]))");
    // The array has one frame, so index 1 is past its end. The failure reaches Lua as an error,
    // which pcall turns into false.
    EXPECT_FALSE(Eval<bool>("pcall(SlotPrefabCollection.GetSmallStoneQualitySprite, 1)"));
}

}  // namespace
}  // namespace CSGUI
