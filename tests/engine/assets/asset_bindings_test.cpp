/*
 * Loads a raw text and a template from one bundle into Lua globals and checks that a script gets
 * the text's bytes whole and the template as its root node.
 */
#include "engine/assets/kinds/text_asset.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using AssetBindings = support::LuaFixture;

TEST_F(AssetBindings, ScriptsReadTextsAndPassTemplatesAsNodes) {
    // The explicit length keeps the bytes from the embedded zero on; a plain literal would end at
    // "x".
    const auto bundle = support::MakeBundle({{"a.bytes", std::string("x\0y", 3)}, {"door.template", "{}"}});
    SetGlobal("text", bundle->Load("a"));
    SetGlobal("door", bundle->Load("door"));
    RunLua(R"(assert(text.name == "a" and text.bytes == "x\0y"))");
    EXPECT_EQ(Eval<Handle<Node>>("door").Get(), &bundle->Load<Template>("door")->Root());

    bundle->Close(LoadedAssets::Discard);
    EXPECT_NE(ErrorOf("return door.name"), "");
}

}  // namespace
}  // namespace engine
