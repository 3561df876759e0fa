/*
 * Builds node trees from Lua and checks that scripts and C++ agree on nodes, components,
 * transforms, the clock and the application settings. Scripts add Fuse and LongFuse by class name;
 * only Fuse has a Lua binding here, so LongFuse also shows how a class that is merely registered
 * behaves. Results come back through asserts inside the script, through globals read with Eval, or
 * through nodes found by name. Where a change is checked after a delay, the test runs frames
 * first.
 */
#include <gmock/gmock.h>

#include "engine/base/time.h"
#include "engine/lua/bindings.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

struct Fuse : Component {
    // Touches its own member after the callback returns, so a callback that destroys this
    // component shows whether the object is kept alive until the call is over.
    void Light(const Action& burn) {
        burn();
        // A hundred characters do not fit the in-place buffer of the common string
        // implementations, so the assignment has to allocate and really uses the member.
        ash = std::string(100, '.');
    }

    std::string ash;
};

REGISTER_CLASS(Fuse, Component);

struct LongFuse : Fuse {};

REGISTER_CLASS(LongFuse, Fuse);

LUA_BINDINGS(lua) {
    lua.Class<Fuse, Component>("Fuse").Method("Light", &Fuse::Light);
}

using SceneBindings = support::LuaFixture;

TEST_F(SceneBindings, AScriptBuildsAndSearchesATree) {
    // The child has no offset of its own, so it reads y = 2 once the root has moved there. Being
    // inactive, it is skipped by the search unless the second argument is true. The clone must
    // carry a Fuse of its own, and "Node" is refused as a component name. The last line detaches
    // the child, which leaves the root with no children.
    Run(R"(
        local root = GameObject("root")
        local child = GameObject("child", root)
        local fuse = child:AddComponent("Fuse")
        root.Transform.Position = {x = 1, y = 2, z = 3}
        child:SetActive(false)

        assert(root:FindChild("child") == child and fuse.GameObject == child and fuse.Transform.Position.y == 2)
        assert(root:GetComponentInChildren("Fuse") == nil and root:GetComponentInChildren("Fuse", true) == fuse)
        assert(GameObject.Clone(root):Child(0):GetComponent("Fuse") ~= fuse)
        assert(not pcall(root.AddComponent, root, "Node"))
        child:SetParent(nil, false)
    )");
    EXPECT_EQ(Node::Find("root")->ChildCount(), 0);
}

// By name, a search finds the class and those derived from it, depth first and self first.
TEST_F(SceneBindings, AScriptFindsAClassByNameInATree) {
    // The fuses are added in the order long, plain, own, but must be found as own, long, plain,
    // which is the order of the tree. A search for LongFuse does not return plain Fuses, and an
    // unknown class name gives an empty list or nil, not an error.
    Run(R"(
        local root = GameObject("root")
        local first = GameObject("first", root)
        local deep = GameObject("deep", first)
        local second = GameObject("second", root)
        local long = deep:AddComponent("LongFuse")
        local plain = second:AddComponent("Fuse")
        local own = root:AddComponent("Fuse")

        local found = root:GetComponentsInChildren("Fuse")
        assert(#found == 3 and found[1] == own and found[2] == long and found[3] == plain)
        assert(root:GetComponentInChildren("Fuse") == own and first:GetComponentInChildren("Fuse") == long)
        local longs = root:GetComponentsInChildren("LongFuse")
        assert(#longs == 1 and longs[1] == long and second:GetComponentInChildren("LongFuse") == nil)
        assert(#root:GetComponentsInChildren("Nothing") == 0 and root:GetComponentInChildren("Nothing") == nil)
    )");
}

TEST_F(SceneBindings, ANodeAndItsTransformStandInForEachOther) {
    // A transform is accepted as the parent and stands for its node, while another component, such
    // as the fuse, is refused.
    Run(R"(
        local root = GameObject("root")
        local child = GameObject("child", root.Transform)
        assert(child.Parent == root and root:FindChild("child") == child)
        local fuse = child:AddComponent("Fuse")
        assert(not pcall(GameObject, "wrong", fuse)))");
}

TEST_F(SceneBindings, AComponentSurvivesItsDestructionInsideACallback) {
    // The node is destroyed while Light is still running on its fuse. The Lua value outlives the
    // component: IsAlive turns false, and using it later raises an error that names the class.
    Run(R"(
        fuse = GameObject("bomb"):AddComponent("Fuse")
        fuse:Light(function() fuse.GameObject:DestroyNow() end)
        assert(not IsAlive(fuse))
    )");
    RunFrame();
    EXPECT_THAT(ErrorOf("fuse.Enabled = false"), testing::HasSubstr("the Fuse has been destroyed"));
}

// What a script asks of a transform is what the native side answers, in both directions.
TEST_F(SceneBindings, AScriptMovesTurnsAndMeasuresATransform) {
    // The root's rotation is a quarter turn about y and its scale is 2. The point (1, 0, 0) is
    // scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3), which gives (1, 2, 1).
    // Directions ignore the scale, so (0, 0, 1) becomes (1, 0, 0). The child's world scale is 2
    // times (3, 1, 1), or (6, 2, 2).
    Run(R"(
        root = GameObject("root").Transform
        child = GameObject("child", root).Transform
        root.Position, root.LocalScale = {x = 1, y = 2, z = 3}, {x = 2, y = 2, z = 2}
        root.Rotation = {x = 0, y = 0.70710678, z = 0, w = 0.70710678}
        child.LocalRotation = {x = 0, y = 0, z = 0.70710678, w = 0.70710678}
        child.LocalScale = {x = 3, y = 1, z = 1}
        point = root:TransformPoint({x = 1, y = 0, z = 0})
        home = root:InverseTransformPoint(point)
        direction = root:TransformDirection({x = 0, y = 0, z = 1})
        undone = root:InverseTransformDirection(direction)
        scale = child.WorldScale)");
    const Transform& root = Node::Find("root")->GetTransform();
    const Transform& child = root.Child(0)->GetTransform();
    // Reads a vector by the name of a Lua global, one component at a time, and allows for
    // rounding.
    const auto near = [&](std::string_view name, Vector3 expected) {
        const std::string v(name);
        return glm::distance(Vector3(Eval<float>(v + ".x"), Eval<float>(v + ".y"), Eval<float>(v + ".z")),
                             expected) < 1e-4f;
    };
    EXPECT_TRUE(near("point", root.TransformPoint({1, 0, 0})));
    EXPECT_TRUE(near("point", {1, 2, 1}));
    EXPECT_TRUE(near("home", {1, 0, 0}));
    EXPECT_TRUE(near("direction", {1, 0, 0}));
    EXPECT_TRUE(near("undone", {0, 0, 1}));
    EXPECT_TRUE(near("scale", child.WorldScale()));
    EXPECT_TRUE(near("scale", {6, 2, 2}));
    EXPECT_NEAR(child.LocalRotation().z, 0.70710678f, 1e-5f);
    EXPECT_TRUE(
        Eval<bool>("math.abs(root.Rotation.y - 0.70710678) < 1e-5 and "
                   "math.abs(child.LocalRotation.w - 0.70710678) < 1e-5"));

    // The root stands at (1, 2, 3), so the target at z = 10 lies straight ahead along z.
    Run(R"(
        root.Rotation = {x = 0, y = 0, z = 0, w = 1}
        root:LookAt({x = 1, y = 2, z = 10}))");
    EXPECT_NEAR(root.Forward().z, 1, 1e-5f);
    // Measured from the pivot, the root sits at (1, 0, 0); half a turn about y takes it to (-1, 0,
    // 0), so x goes from 1 to -1 and the forward direction flips.
    Run("root:RotateAround({x = 0, y = 2, z = 3}, {x = 0, y = 1, z = 0}, 180)");
    EXPECT_LT(glm::distance(root.Position(), Vector3(-1, 2, 3)), 1e-4f);
    EXPECT_NEAR(root.Forward().z, -1, 1e-5f);
}

// A script sorts, tags and layers nodes, finds them again and removes a component.
TEST_F(SceneBindings, AScriptSortsTagsAndLayersNodes) {
    // Order matters in this script. Index 0 moves second in front of first, the call for the whole
    // tree overwrites layer 4 with 7, and root_fuse is read before the fuse is destroyed. The
    // child's new fuse is added after its node was switched off, so it does not count as active.
    Run(R"(
        root = GameObject("root")
        first, second = GameObject("first", root), GameObject("second", root)
        fuse = root:AddComponent("Fuse")
        second.SiblingIndex = 0
        root.Layer = 4
        root:SetLayerOfTree(7)
        second.Tag = "Player"
        tagged = GameObject.FindWithTag("Player")
        up = first:GetComponentInParents("Fuse")
        id = root.InstanceId
        first:SetActive(false)
        alive_child = first:AddComponent("Fuse").IsActiveAndEnabled
        root_fuse = fuse.IsActiveAndEnabled
        fuse:DestroyComponent())");
    const Handle<Node> root = Node::Find("root");
    EXPECT_EQ(root->Child(0)->Name(), "second");
    EXPECT_EQ(Eval<int>("first.SiblingIndex"), 1);
    EXPECT_EQ(root->Layer(), 7);
    EXPECT_EQ(root->Child(1)->Layer(), 7);
    EXPECT_TRUE(Eval<bool>("tagged == second and up == fuse and root.Layer == 7"));
    EXPECT_EQ(Eval<int>("id"), root->InstanceId());
    EXPECT_FALSE(Eval<bool>("alive_child"));
    EXPECT_TRUE(Eval<bool>("root_fuse"));
    // The destroyed component is looked for only after frames have run.
    support::RunFrames();
    EXPECT_FALSE(root->GetComponent<Fuse>());
}

TEST_F(SceneBindings, AScriptReadsTheClockAndSetsTheApplication) {
    // Compared as a difference, since the counter need not start at zero.
    const int frames = Eval<int>("Time.FrameCount");
    support::RunFrames(3);
    EXPECT_EQ(Eval<int>("Time.FrameCount"), frames + 3);
    // Exact equality holds because no frame runs between the two readings.
    EXPECT_EQ(Eval<float>("Time.Unscaled"), Time::Unscaled());
    EXPECT_EQ(Eval<float>("Time.UnscaledDelta"), Time::UnscaledDelta());
    EXPECT_GT(Time::UnscaledDelta(), 0);
    Run("Application.TargetFrameRate = 24  Application.RunsInBackground = false");
    EXPECT_EQ(Application::TargetFrameRate(), 24);
    EXPECT_FALSE(Application::RunsInBackground());
    EXPECT_TRUE(Eval<bool>("Application.TargetFrameRate == 24 and not Application.RunsInBackground"));
    EXPECT_EQ(Eval<bool>("Application.IsPaused"), Application::IsPaused());
    Run("Application.RunsInBackground = true");
    EXPECT_TRUE(Application::RunsInBackground());
}

}  // namespace
}  // namespace engine
