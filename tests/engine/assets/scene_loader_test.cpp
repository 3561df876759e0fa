/*
 * Drives scene loading frame by frame while a test component and scene events write what happens
 * into one global trace. The fixture fills a temporary folder with settings and scenes, makes it
 * the built-in folder and loads the first scene, so each test begins with Start active and an
 * empty trace. Loads are requested first and carried out when RunFrames runs, which is why the
 * tests look at the trace on both sides of that call.
 */
#include "engine/assets/trees/scene_loader.h"

#include <gmock/gmock.h>

#include "engine/assets/built_in.h"
#include "engine/scene/types/type.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"

namespace engine {
namespace {

using support::RunFrames;
using testing::ElementsAre;
using testing::HasSubstr;

// Outlives the single test, so the fixture clears it after its own first load.
std::vector<std::string> g_trace;

struct Witness : Component {
    static void Describe(Type<Witness>& type) { type.Field("other", &Witness::other); }

    void DidWake() override {
        // Names the active scene, which need not be the one that holds the node: an additive load
        // of 132 is traced as "wake m in Start".
        g_trace.push_back("wake " + GetNode().Name() + " in " + Scene::Active().Name());
    }
    void WillDestroy() override { g_trace.push_back("destroy " + GetNode().Name()); }

    Handle<Node> other;
};

REGISTER_CLASS(Witness, Component);

class SceneLoaderTest : public testing::Test {
protected:
    SceneLoaderTest() {
        // The place in the list is the build index: Start is 0 and Login is 1. Broken is not
        // listed, but can still be asked for by name.
        m_folder.Write("settings.json", R"({"scenes": ["Start", "Login"], "layers": {"Sky": 7}})");
        m_folder.Write("scenes/Start.scene",
                       R"({"nodes": [{"name": "s", "components": [{"type": "Witness"}]}]})");
        m_folder.Write("scenes/Login.scene", R"({"nodes": [
            {"name": "l", "components": [{"type": "Witness", "other": "/sky"}]}, {"name": "sky", "layer": "Sky"}]})");
        m_folder.Write("scenes/Broken.scene", R"({"nodes": [{"name": 1}]})");
        BuiltIn::UseFolder(m_folder.Root());
        Scenes::Load(0);
        // The load has to finish before the trace is cleared, or "wake s" would turn up in the
        // test's own events.
        RunFrames();
        g_trace.clear();
    }

    support::TempFolder m_folder;
};

TEST_F(SceneLoaderTest, ReplacesInTheNextFrame) {
    Scene::Unloaded().Add([](const std::string& name) { g_trace.push_back("unloaded " + name); });
    Scene::Loaded().Add([](Scene& scene, SceneLoadMode) { g_trace.push_back("loaded " + scene.Name()); });
    const auto operation = Scenes::Load("login");
    EXPECT_THAT(g_trace, ElementsAre());

    RunFrames();
    EXPECT_TRUE(operation->IsDone());
    // The old scene is destroyed and reported as unloaded before any node of the new one wakes,
    // and Loaded is sent after the waking. By then the new scene is already the active one.
    EXPECT_THAT(g_trace, ElementsAre("destroy s", "unloaded Start", "wake l in Login", "loaded Login"));
    EXPECT_EQ(Scene::Active().BuildIndex(), 1);
    EXPECT_EQ(Node::Find("l")->GetComponent<Witness>()->other->Layer(), 7);
}

TEST_F(SceneLoaderTest, LoadsOneSceneAgainAndAgain) {
    Scenes::Load("Start");
    Scenes::Load("Start");
    RunFrames();
    // Two requests for one scene are not merged: they run in order within these frames, and the
    // second replaces what the first has loaded.
    EXPECT_THAT(g_trace, ElementsAre("destroy s", "wake s in Start", "destroy s", "wake s in Start"));
    EXPECT_EQ(Scene::All().size(), 1);
}

TEST_F(SceneLoaderTest, AddsAndUnloadsABundledScene) {
    const int before = Asset::LiveCount();
    const auto bundle = support::MakeBundle(
        {{"132.scene", R"({"nodes": [{"name": "m", "components": [{"type": "Witness", "other": "tree"}]}]})"},
         {"tree.template", "{}"}});
    EXPECT_THAT(bundle->SceneNames(), ElementsAre("132"));
    const auto operation = Scenes::LoadAsync("132", SceneLoadMode::Additive);
    RunFrames(2);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_THAT(g_trace, ElementsAre("wake m in Start"));
    // A scene from a bundle has no place in the settings, so its index is -1.
    EXPECT_EQ(Scene::Find("132")->BuildIndex(), -1);

    // The scene keeps the template it refers to alive after its bundle is closed. Only unloading
    // the scene lets go of it, which brings the asset count back to where it began.
    bundle->Close();
    EXPECT_EQ(Node::Find("m")->GetComponent<Witness>()->other->Name(), "tree");
    Scenes::UnloadAsync("132");
    RunFrames();
    EXPECT_FALSE(Scene::Find("132"));
    EXPECT_EQ(Asset::LiveCount(), before);
}

TEST_F(SceneLoaderTest, WaitsForLeaveToActivate) {
    const auto operation = Scenes::LoadAsync("Login");
    operation->SetAllowsActivation(false);
    RunFrames(5);
    // The load waits at 0.9 however many frames pass, and the old scene stays untouched until
    // activation is allowed.
    EXPECT_EQ(operation->Progress(), 0.9f);
    EXPECT_THAT(g_trace, ElementsAre());

    operation->SetAllowsActivation(true);
    RunFrames();
    EXPECT_EQ(operation->Progress(), 1);
    EXPECT_EQ(Scene::Active().Name(), "Login");
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesTheScenesAlone) {
    const support::LogCapture log;
    // An unknown name or index gives null at once; index 2 is one past the two listed scenes. A
    // scene that is found but malformed gives an operation that fails later, and Start survives
    // all three.
    EXPECT_FALSE(Scenes::LoadAsync("Nowhere"));
    EXPECT_FALSE(Scenes::Load(2));
    const auto operation = Scenes::Load("Broken");
    RunFrames();
    EXPECT_TRUE(operation->IsDone() && operation->HasFailed());
    EXPECT_THAT(log.Errors(),
                ElementsAre(HasSubstr("Nowhere"), HasSubstr("index 2"), HasSubstr("nodes[0].name")));
    EXPECT_TRUE(Node::Find("s"));
}

}  // namespace
}  // namespace engine
