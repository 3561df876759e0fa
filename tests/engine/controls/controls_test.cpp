/*
 * Exercises the canvas controls through simulated clicks, keys and touches, through Lua scripts
 * and through direct calls. Controls are built in code or loaded from JSON, where "#id" refers to
 * another node. Listeners made by Note write into the fixture's record, and Heard returns and
 * clears it, so the expected strings fix both the arguments and the order of events. The last test
 * draws several controls in one frame and checks pixels, then finishes the gestures it had left
 * open.
 */
#include "controls_fixture.h"
#include "engine/canvas/controls/book.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/preset_tween.h"
#include "engine/canvas/text/text.h"
#include "engine/input/input.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

using namespace support;
using Controls = ControlsFixture;

// The label fills the field and is found through its id, so the field and its text come from one
// piece of JSON.
constexpr std::string_view kField = R"({"transform": {"sizeDelta": [200, 40]},
    "components": [{"type": "Image"}, {"type": "InputField", "label": "#label"}],
    "children": [{"id": "label", "transform": {"anchor": "Fill"},
        "components": [{"type": "Text", "color": "black", "fontSize": 24, "alignment": "MiddleLeft"}]}]})";

TEST_F(Controls, ClonesOfAWiredButtonCallTheirOwnComponents) {
    const auto first = Load<Button>(R"({"id": "self", "components": [{"type": "Image"}, {"type": "Button",
        "onClick": [{"target": "#self@Button", "method": "SetInteractable", "argument": false}]}]})");
    const auto second = Clone(*first, m_canvas->GetNode());
    // Clear removes listeners added in code but leaves the call wired in JSON, which is why the
    // click still disables the clone. "#self" has to lead to the clone's own button, or the first
    // one would be switched off instead.
    second->Clicked().Clear();
    Click(second);
    EXPECT_TRUE(first->Interactable());
    EXPECT_FALSE(second->Interactable());
}

TEST_F(Controls, AGroupKeepsOneToggleOn) {
    const auto group = m_canvas->GetNode().AddComponent<ToggleGroup>();
    const auto a = AddControl<Toggle>({0, 0, 50, 50});
    const auto b = AddControl<Toggle>({50, 0, 50, 50});
    a->SetGroup(group);
    b->SetGroup(group);
    a->ValueChanged().Add(Note("a{0}"));
    b->ValueChanged().Add(Note("b{0}"));
    a->SetOn(true);
    Click(b);
    Click(b);
    // Clicking b turns a off before b reports being on. The second click on b is silent, because
    // the group does not let its last toggle go off by default.
    EXPECT_EQ(Heard(), "aTrue aFalse bTrue ");
}

TEST_F(Controls, ScriptsHearASliderRoundAndClamp) {
    LuaSandbox lua;
    lua.SetGlobal("slider", AddControl<Slider>({0, 0, 100, 20}));
    lua.RunLua(R"(heard = ""; slider.MaxValue = 10; slider.WholeNumbers = true
        slider.ValueChanged:Add(function(value) heard = heard .. value .. " " end))");
    // At 32 of 100 on a range of 0 to 10 the value is 3.2, which rounds to 3, and the arrow key
    // steps it to 4. Setting 99 clamps to 10; setting 11 clamps to 10 again, and as the value has
    // not changed, nothing is raised.
    Click({32, 10});
    PressKey(Key::Right);
    lua.RunLua("slider.Value = 99; slider.Value = 11");
    EXPECT_EQ(lua.Eval<std::string>("heard"), "3 4 10 ");
}

// A script wires and sets the controls; each click, value and text is checked where the control keeps it.
TEST_F(Controls, ScriptsWireAndSetEachControl) {
    const auto button = AddControl<Button>({0, 0, 50, 50});
    const auto image = Add({}, button);
    const auto group = m_canvas->GetNode().AddComponent<ToggleGroup>();
    const auto a = AddControl<Toggle>({100, 0, 50, 50});
    const auto b = AddControl<Toggle>({200, 0, 50, 50});
    const auto slider = AddControl<Slider>({0, 100, 100, 20});
    const auto dropdown = Load<Dropdown>(R"({"components": [{"type": "Image"},
        {"type": "Dropdown", "options": ["Low"], "caption": "#caption"}],
        "children": [{"id": "caption", "components": [{"type": "Text"}]}]})");
    const auto field = Load<InputField>(R"({"transform": {"sizeDelta": [200, 40]},
        "components": [{"type": "Image"}, {"type": "InputField", "label": "#label", "placeholder": "#hint"}],
        "children": [{"id": "label", "components": [{"type": "Text"}]},
                     {"id": "hint", "components": [{"type": "Text"}]}]})");
    LuaSandbox lua;
    for (const auto& [name, control] :
         std::initializer_list<std::pair<const char*, Handle<Component>>>{{"button", button},
                                                                          {"image", image},
                                                                          {"group", group},
                                                                          {"a", a},
                                                                          {"b", b},
                                                                          {"slider", slider},
                                                                          {"dropdown", dropdown},
                                                                          {"field", field}}) {
        lua.SetGlobal(name, control);
    }
    // The order of the script matters. first_on is taken before b takes over from a, and the
    // slider's range is set before its normalized value, so 0.5 on 2 to 12 gives 7. The field gets
    // its limit and content type before its text, so "1x2345" loses the x and is cut to "123".
    lua.RunLua(R"(
        clicks, ended = 0, ""
        button.Clicked:Add(function() clicks = clicks + 1 end)
        button.TargetGraphic = image
        a.Group, b.Group = group, group
        a.IsOn = true
        first_on = group.ActiveToggle == a
        b.IsOn = true
        group.AllowsSwitchOff = true
        slider.MinValue, slider.MaxValue = 2, 12
        slider.NormalizedValue = 0.5
        dropdown:AddOption("High")
        dropdown.Value = 1
        caption = dropdown.Caption.Text
        field.CharacterLimit, field.ContentType = 3, 1
        field.Text = "1x2345"
        field.EditEnded:Add(function(text) ended = ended .. text end)
        field:Focus()
        field:SetSelection(0, 2)
        field.CaretPosition = 1)");
    Click(button);
    EXPECT_EQ(lua.Eval<int>("clicks"), 1);
    EXPECT_EQ(button->TargetGraphic(), image);
    lua.RunLua("button.Interactable = false");
    EXPECT_FALSE(button->Interactable());
    // A second click on the disabled button must leave the count at 1.
    Click(button);
    EXPECT_EQ(lua.Eval<int>("clicks"), 1);
    EXPECT_TRUE(lua.Eval<bool>("first_on and group.ActiveToggle == b and not a.IsOn and b.Group == group"));
    EXPECT_TRUE(group->AllowsSwitchOff());
    // With switching off allowed earlier in the script, the group may end up with no toggle on.
    lua.RunLua("group:SetAllOff()");
    EXPECT_FALSE(a->IsOn() || b->IsOn());
    EXPECT_FLOAT_EQ(slider->GetValue(), 7);
    EXPECT_TRUE(lua.Eval<bool>("slider.MinValue == 2 and slider.NormalizedValue == 0.5"));
    // One option came from the JSON and one from AddOption, so value 1 picks "High" and the
    // caption shows it.
    EXPECT_EQ(dropdown->Options().size(), 2u);
    EXPECT_EQ(lua.Eval<std::string>("caption"), "High");
    EXPECT_EQ(field->GetText(), "123");
    EXPECT_EQ(field->GetContentType(), ContentType::Integer);
    EXPECT_EQ(field->CaretPosition(), 1);
    EXPECT_TRUE(
        lua.Eval<bool>("field.CharacterLimit == 3 and field.ContentType == 1 and field.CaretPosition == 1"));
    lua.RunLua("field.Placeholder.Text = 'type here'");
    // The hint is the field's second child, so a text set through Placeholder has to turn up
    // there.
    EXPECT_EQ(field->GetNode().Child(1)->GetComponent<Text>()->GetText(), "type here");
    // Losing focus ends the edit, and the listener gets the final text once.
    lua.RunLua("field:Unfocus()");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(lua.Eval<std::string>("ended"), "123");
}

// A script raises each kind of control event, and the native listeners hear its argument.
TEST_F(Controls, ScriptsRaiseEachKindOfControlEvent) {
    const auto button = AddControl<Button>({0, 0, 50, 50});
    const auto toggle = AddControl<Toggle>({100, 0, 50, 50});
    const auto slider = AddControl<Slider>({0, 100, 100, 20});
    const auto dropdown = AddControl<Dropdown>({0, 200, 100, 20});
    const auto field = Load<InputField>(kField);
    const auto scroll = AddControl<ScrollRect>({300, 0, 100, 100});
    button->Clicked().Add(Note("click"));
    toggle->ValueChanged().Add(Note("on:{0}"));
    slider->ValueChanged().Add(Note("slid:{0}"));
    dropdown->ValueChanged().Add(Note("chose:{0}"));
    field->ValueChanged().Add(Note("typed:{0}"));
    // The scroll event carries a vector, which is split here so that the record shows both
    // numbers.
    scroll->ValueChanged().Add([this](Vector2 at) { Note("at:{0},{1}")(at.x, at.y); });
    LuaSandbox lua;
    for (const auto& [name, control] :
         std::initializer_list<std::pair<const char*, Handle<Component>>>{{"button", button},
                                                                          {"toggle", toggle},
                                                                          {"slider", slider},
                                                                          {"dropdown", dropdown},
                                                                          {"field", field},
                                                                          {"scroll", scroll}}) {
        lua.SetGlobal(name, control);
    }
    lua.RunLua(R"(
        button.Clicked:Raise()
        toggle.ValueChanged:Raise(true)
        slider.ValueChanged:Raise(0.25)
        dropdown.ValueChanged:Raise(2)
        field.ValueChanged:Raise("hi")
        scroll.ValueChanged:Raise({x = 0.5, y = 1}))");
    EXPECT_EQ(Heard(), "click on:True slid:0.25 chose:2 typed:hi at:0.5,1 ");
    // Raise runs the listeners with the given argument and does not go through the control's
    // value, so the toggle is still off after reporting True.
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(Controls, InputFieldEditsAndComposes) {
    const auto field = Load<InputField>(kField);
    field->ValueChanged().Add(Note("{0}"));
    field->EditEnded().Add(Note("end:{0}"));
    Click(field);
    TypeText("ab😀");
    // One backspace removes the whole emoji, though it takes two UTF-16 units, and Left then puts
    // the caret between a and b.
    PressKey(Key::Backspace);
    PressKey(Key::Left);
    Input::Feed(CompositionEvent{"ni"});
    RunFrames();
    // Text being composed is shown at the caret but is not yet part of the value, so no change is
    // reported for "ni".
    EXPECT_EQ(field->Label()->GetText(), "anib");
    // This backspace goes to the composition: the a before the caret survives, and the record has
    // no entry for it. The typed character then lands between a and b.
    PressKey(Key::Backspace);
    TypeText("你");
    PressKey(Key::Enter);
    EXPECT_EQ(Heard(), "a ab ab😀 ab a你b end:a你b ");
    // Enter ends the edit and also releases the keyboard, so no field takes text input afterwards.
    EXPECT_FALSE(Input::TextInputField());
}

TEST_F(Controls, InputFieldKeepsToItsRules) {
    const auto field = Load<InputField>(kField);
    field->SetCharacterLimit(6);
    // A minus sign counts only in front and a second decimal point is dropped. The standard field
    // drops the newline, and also the emoji: after five letters one place is left, and the emoji
    // needs more than one. "secrets" has seven letters, cut to six and shown as asterisks.
    const std::tuple<ContentType, const char*, const char*> cases[] = {
        {ContentType::Integer, "-1-2.x3", "-123"},
        {ContentType::Decimal, "1.2.3", "1.23"},
        {ContentType::Standard, "abc\nde😀", "abcde"},
        {ContentType::Password, "secrets", "******"},
    };
    for (const auto& [content, given, shown] : cases) {
        field->SetContentType(content);
        field->SetText(given);
        EXPECT_EQ(field->Label()->GetText(), shown);
    }
    // The last case leaves the field in password mode, which this check relies on: copying from
    // such a field must not reveal its text.
    field->Focus();
    PressKey(Key::C, Key::LeftControl);
    EXPECT_EQ(Input::ClipboardText(), "");
}

TEST_F(Controls, PresetTweenPlaysAgainFromItsStart) {
    const auto preset = Load<PresetTween>(R"({"components": [{"type": "PresetTween", "end": [8, 0, 0]}]})");
    preset->Completed().Add(Note("done"));
    RunFor(1.1);
    preset->Restart();
    // The position is back at the start as soon as Restart returns, before another frame runs.
    // Completed is then raised a second time.
    EXPECT_EQ(preset->GetTransform().LocalPosition().x, 0);
    RunFor(1.1);
    EXPECT_EQ(Heard(), "done done ");
}

TEST_F(Controls, BookDropdownAndFieldDrawTheirStates) {
    const auto book = AddControl<Book>({40, 40, 400, 300});
    book->LeftNext = Add({0, 0, 200, 300}, book);
    book->RightNext = Add({200, 0, 200, 300}, book);
    book->Left = Add({}, book);
    book->Right = Add({}, book);
    book->ShadowLTR = Add({0, 0, 12, 0}, book);
    book->LeftNext->SetColor({1, 0, 0, 1});
    book->Left->SetColor({0, 1, 0, 1});
    book->Right->SetColor({0, 0, 1, 1});
    book->ShadowLTR->SetColor({0, 0, 0, 0.3f});
    // Page 2 leaves the book a spread to turn back to, which the drag from its left side does.
    book->currentPage = 2;

    const auto field = Load<InputField>(kField);
    field->SetText("A line too long, 你好 world");
    // The finger goes down near the book's left edge and stays down, so the frame below is drawn
    // with the page half turned.
    support::Touch(1, TouchPhase::Began, {50, 50});
    support::Touch(1, TouchPhase::Moved, {260, 110});
    const auto dropdown = AddControl<Dropdown>({900, 500, 160, 30});
    dropdown->SetOptions({"Low", "Medium", "High"});
    dropdown->Open();
    field->Focus();
    // The Chinese characters begin at index 17 and the text ends at 25, so the selection covers
    // "你好 world".
    field->SetSelection(17, 25);

    const Picture picture = DrawFrame();
    SavePicture(picture, "controls");
    EXPECT_THAT(picture.At(60, 60), IsColor(Color{1, 0, 0, 1}));
    EXPECT_THAT(picture.At(200, 110), IsColor(Color{0, 1, 0, 1}));
    EXPECT_THAT(picture.At(232, 335), IsColor(Color{0, 0, 1, 1}));

    // Lifting the finger lets the page finish turning, which takes time, so half a second is run
    // before the page is read. One turn moves two pages, from 2 to 0.
    support::Touch(1, TouchPhase::Ended, {260, 110});
    RunFor(0.5);
    EXPECT_EQ(book->currentPage, 0);
    // The open list hangs below the dropdown, and this point, 75 under its lower edge, falls on
    // the third option, index 2. Choosing it also closes the list.
    Click({950, 425});
    EXPECT_EQ(dropdown->GetValue(), 2);
    EXPECT_FALSE(dropdown->IsOpen());
}

}  // namespace
}  // namespace engine
