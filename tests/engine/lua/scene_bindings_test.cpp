#include <gmock/gmock.h>

#include "engine/lua/bindings.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

struct Fuse : Component {
    void Light(const Action& burn) {
        burn();
        ash = std::string(100, '.');
    }

    std::string ash;
};

REGISTER_CLASS(Fuse, Component);

LUA_BINDINGS(lua) {
    lua.Class<Fuse, Component>("Fuse").Method("Light", &Fuse::Light);
}

using SceneBindings = support::LuaFixture;

TEST_F(SceneBindings, AScriptBuildsAndSearchesATree) {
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

TEST_F(SceneBindings, ANodeAndItsTransformStandInForEachOther) {
    Run(R"(
        local root = GameObject("root")
        local child = GameObject("child", root.Transform)
        assert(child.Parent == root and root:FindChild("child") == child)
        local fuse = child:AddComponent("Fuse")
        assert(not pcall(GameObject, "wrong", fuse)))");
}

TEST_F(SceneBindings, AComponentSurvivesItsDestructionInsideACallback) {
    Run(R"(
        fuse = GameObject("bomb"):AddComponent("Fuse")
        fuse:Light(function() fuse.GameObject:DestroyNow() end)
        assert(not IsAlive(fuse))
    )");
    RunFrame();
    EXPECT_THAT(ErrorOf("fuse.Enabled = false"), testing::HasSubstr("the Fuse has been destroyed"));
}

}  // namespace
}  // namespace engine
