/*
 * Checks components that are created or configured from data: a loader that adds a component by
 * class name, property holders read from a bundle, and a node that hides itself by a configuration
 * switch. Nodes are built from JSON text, so the fields go through the same loading as real
 * assets, and the results are read from the live node.
 */
#include <gmock/gmock.h>

#include "app/startup/game_dll_loader.h"
#include "app/startup/game_dll_property.h"
#include "core/nodes/small_components.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "ui/images/sprite_animation.h"

namespace GameLogic {
namespace {

using Components = support::GameFixture;

TEST_F(Components, AComponentNamedForEnablingIsAddedTheFirstTimeOnly) {
    // The loader starts disabled, so nothing is added while the node is built. The first
    // SetEnabled(true) adds the tracker; the second finds it loaded and adds no other.
    const auto node = support::Instantiate(R"({"components": [{"type": "GameDLLComponent", "enabled": false,
        "m_loadFlag": "WhenEnabled", "m_loadClassName": "GameCore.MonoEnableTracker"}]})");
    const auto loader = node->GetComponent<GameDLLComponent>();
    EXPECT_FALSE(node->GetComponent<GameCore::MonoEnableTracker>());

    loader->SetEnabled(true);
    loader->SetEnabled(false);
    loader->SetEnabled(true);

    EXPECT_EQ(node->GetComponents<GameCore::MonoEnableTracker>().size(), 1u);
    EXPECT_EQ(loader->LoadedComponent(), node->GetComponent<GameCore::MonoEnableTracker>());
}

TEST_F(Components, AnUnknownClassAddsNothing) {
    const support::LogCapture log;
    EXPECT_EQ(GameDLLLoader::GetType("GameDLL.Nowhere"), nullptr);
    // A known namespace is not enough: this name yields null and an error of its own, just like
    // the invented one.
    EXPECT_EQ(GameDLLLoader::GetType("GameCore.PropertiesReader"), nullptr);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("GetType GameDLL.Nowhere not found",
                                                   "GetType GameCore.PropertiesReader not found"));
}

TEST_F(Components, PropertiesForAddedComponentsLoadFromABundle) {
    // The data asset names the other two without their extensions, so "note" finds note.txt and
    // "wink" finds wink.asset. The vector list keeps a fourth number, which is read back as w.
    const auto bundle = support::MakeBundle(
        {{"data.asset", R"({"type": "GameDLLGUIProperty", "m_editor_type": 3, "m_string_data": ["a", "b"],
                           "m_vector3_data": [[1, 2, 3, 4]], "m_color_data": ["red"], "m_textAsset_data": ["note"],
                           "m_sprite_animation_data": ["wink"]})"},
         {"note.txt", "hello"},
         {"wink.asset", R"({"type": "SpriteAnimation", "loop": true})"}});
    const auto data = bundle->Load<GameDLLGUIProperty>("data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->m_editor_type, 3);
    EXPECT_THAT(data->m_string_data, testing::ElementsAre("a", "b"));
    EXPECT_EQ(data->m_vector3_data.at(0).w, 4);
    EXPECT_EQ(data->m_textAsset_data.at(0)->Text(), "hello");
    EXPECT_TRUE(data->m_sprite_animation_data.at(0)->loop);
}

// An empty config means that the key is absent and the default decides. A key that is present wins
// over the default, so "shown:false" hides the node even with a default of true.
struct Switch {
    const char* config;
    bool default_value;
    bool stays_active;
};

class ActiveIf : public support::GameFixture, public testing::WithParamInterface<Switch> {};

TEST_P(ActiveIf, HidesItsNodeWhenTheSwitchIsOff) {
    SetAppConfig(GetParam().config);
    const std::string fallback = GetParam().default_value ? "true" : "false";
    const auto node = support::Instantiate(
        R"({"components": [{"type": "ActiveIfAppConfig", "key": "shown", "defaultValue": )" + fallback +
        "}]}");
    // The component acts once frames run, not while the node is being built.
    support::RunFrames();
    EXPECT_EQ(node->ActiveSelf(), GetParam().stays_active);
}

INSTANTIATE_TEST_SUITE_P(Switches, ActiveIf,
                         testing::Values(Switch{"", false, false}, Switch{"", true, true},
                                         Switch{"shown:true", false, true},
                                         Switch{"shown:false", true, false}));

}  // namespace
}  // namespace GameLogic
