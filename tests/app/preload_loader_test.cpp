/*
 * Drives the preload loader with lists of bundle rows and checks when it reports being done, what
 * it keeps and where a loaded window ends up in the node tree. A bundle that arrives late holds
 * the list open, so the state before and after completion can be told apart.
 */
#include "app/startup/preload_loader.h"

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/resource_fixture.h"

namespace GameDLL {
namespace {

using AssetBundleBuilder::AssetbundleProp;
using Type = AssetbundleProp::eType;

class Preload : public support::ResourceFixture {
protected:
    engine::Shared<PreloadLoader> Start(const PreloadLoader::Rows& rows) {
        auto loader = engine::MakeShared<PreloadLoader>();
        loader->DoPreloadAction(rows);
        return loader;
    }
};

TEST_F(Preload, AnEmptyListIsDoneAtOnce) {
    EXPECT_TRUE(Start({})->IsDone());
}

TEST_F(Preload, AWindowJoinsItsRootFirstAndShowsOnlyWhenTheWholeListIsIn) {
    const auto gui_root = engine::Node::Create("GUI_ROOT");
    // With a child already there, the window's place at index 0 shows that it is put in front and
    // not appended.
    engine::Node::Create("Earlier", gui_root);
    AddBundle("ui/window.ab", {{"window.template", R"({"name": "Window"})"}});
    AddBundle("ui/late.ab", {{"note.txt", "late"}}, support::Arrival::Late);

    const auto loader = Start({
        {.abname = "ui/window.ab", .bootRoot = "GUI_ROOT", .type = Type::GameObject},
        {.abname = "ui/late.ab", .type = Type::Object},
        // Not there, neither the asset nor the bundle: each counts as done all the same.
        {.abname = "ui/window.ab", .assetName = "missing", .type = Type::Object},
        {.abname = "ui/absent.ab", .bootRoot = "GUI_ROOT", .type = Type::GameObject},
        {.abname = "ui/late.ab", .type = Type::ObjectArray},
    });
    Settle();

    // The window and the earlier node make two: the absent bundle's row adds no child, though it
    // names the same root.
    ASSERT_EQ(gui_root->ChildCount(), 2);
    const engine::Handle<engine::Node> window = gui_root->Child(0);
    EXPECT_EQ(gui_root->Child(1)->Name(), "Earlier");
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FALSE(loader->IsDone());

    Deliver("ui/late.ab");
    ASSERT_TRUE(support::RunUntil([&] { return loader->IsDone(); }));
    EXPECT_TRUE(window->ActiveSelf());
    // Only the window is kept here; the rows of type Object and ObjectArray leave no entry, nor do
    // the failed ones.
    EXPECT_THAT(loader->LoadedObjects(), testing::ElementsAre(window));
}

}  // namespace
}  // namespace GameDLL
