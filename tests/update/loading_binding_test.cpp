/*
 * Checks how a loading window's elements reach the component that shows loading progress.
 * UpdateScriptUtils takes the text, the slider and the value text from fixed places in the
 * widget's child array and hands them to an ILoadingDisplay, here a recorder on the same node. The
 * tests call it directly and through the Lua binding, with full and short arrays.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "ui/core/widget_base.h"
#include "update/update_script_utils.h"

namespace UpdateSystem {

/// Remembers what the loading phase was told to show in.
class RecordingDisplay : public engine::Component, public ILoadingDisplay {
public:
    void SetDisplay(engine::Handle<engine::Text> text, engine::Handle<engine::Slider> slider,
                    engine::Handle<engine::Text> value_text) override {
        // Counted so that a call with empty handles can be told from no call at all.
        calls++;
        m_text = text;
        m_slider = slider;
        m_value = value_text;
    }

    int calls = 0;
    engine::Handle<engine::Text> m_text;
    engine::Handle<engine::Slider> m_slider;
    engine::Handle<engine::Text> m_value;
};

REGISTER_CLASS(RecordingDisplay, engine::Component);

namespace {

class LoadingBinding : public support::ResourceFixture {
protected:
    LoadingBinding() : m_driver(support::Instantiate(R"({"name": "Driver"})")) {
        // Nothing hands the display to the utilities. Sharing the driver node is the only link
        // between the two that the fixture sets up.
        m_utils = m_driver->AddComponent<UpdateScriptUtils>();
        m_display = m_driver->AddComponent<RecordingDisplay>();
    }

    engine::Handle<engine::Node> m_driver;
    engine::Handle<UpdateScriptUtils> m_utils;
    engine::Handle<RecordingDisplay> m_display;
};

TEST_F(LoadingBinding, TakesTheTextSliderAndValueOfTheWindowsElements) {
    // The places in the array carry the meaning: 0 is the text, 1 the slider and 5 the value text.
    // The nulls keep 2 to 4 occupied so that the last one lands on 5.
    const engine::Handle<engine::Node> window = support::Instantiate(R"({
        "components": [{"type": "CSGUIWidgetBase",
                        "ChildTransformArray": ["#text", "#bar", null, null, null, "#value"]}],
        "children": [{"id": "text", "components": [{"type": "Text"}]},
                     {"id": "bar", "components": [{"type": "Slider"}]},
                     {"id": "value", "components": [{"type": "Text"}]}]})");
    m_utils->BindUILoading(window->GetComponent<CSGUI::CSGUIWidgetBase>());
    ASSERT_EQ(m_display->calls, 1);
    EXPECT_EQ(m_display->m_text, window->Child(0)->GetComponent<engine::Text>());
    EXPECT_EQ(m_display->m_slider, window->Child(1)->GetComponent<engine::Slider>());
    // The value text is the window's third child although it has place 5 in the array: the array
    // decides, not the order of the children.
    EXPECT_EQ(m_display->m_value, window->Child(2)->GetComponent<engine::Text>());
}

TEST_F(LoadingBinding, AShortArrayLeavesTheMissingPartsEmpty) {
    const engine::Handle<engine::Node> window = support::Instantiate(R"({
        "components": [{"type": "CSGUIWidgetBase", "ChildTransformArray": ["#text"]}],
        "children": [{"id": "text", "components": [{"type": "Text"}]}]})");
    // Places 1 and 5 lie beyond the end of this array. They must come out as empty handles, and
    // the display is still told once, with the text alone.
    m_utils->BindUILoading(window->GetComponent<CSGUI::CSGUIWidgetBase>());
    ASSERT_EQ(m_display->calls, 1);
    EXPECT_TRUE(m_display->m_text);
    EXPECT_FALSE(m_display->m_slider);
    EXPECT_FALSE(m_display->m_value);
}

// Adds a Lua state to the fixture, so that the same driver and recorder can be reached from a
// script.
class ScriptedLoadingBinding : public LoadingBinding, public support::LuaSandbox {};

TEST_F(ScriptedLoadingBinding, AScriptBindsItsLoadingWindow) {
    const engine::Handle<engine::Node> window = support::Instantiate(R"({
        "components": [{"type": "CSGUIWidgetBase", "ChildTransformArray": ["#text"]}],
        "children": [{"id": "text", "components": [{"type": "Text"}]}]})");
    SetGlobal("window", window->GetComponent<CSGUI::CSGUIWidgetBase>());
    // The script passes only the window, so the binding has to find the utilities component by
    // itself.
    RunLua("ResourceHelper.UpdateScript_BindUILoading(window)");
    ASSERT_EQ(m_display->calls, 1);
    EXPECT_EQ(m_display->m_text, window->Child(0)->GetComponent<engine::Text>());
    // Without the loading phase's driver there is nobody to tell.
    engine::DestroyNow(m_utils);
    // The recorder is still alive, so a call that got through would raise its count to 2. The
    // script must also run to its end without the component.
    RunLua("ResourceHelper.UpdateScript_BindUILoading(window)");
    EXPECT_EQ(m_display->calls, 1);
}

}  // namespace
}  // namespace UpdateSystem
