/*
 * Tests the developer's panel for actors: its byte formatter and id parser, its pages one at a
 * time, and the whole panel built from a template. Page tests make a page on a bare node, hand it
 * the controls they need, call Init and then raise clicks or call its handlers, checking the
 * labels and the objects that should change. The EffectShield tests share an effect manager whose
 * table the shield empties and refills, so Has looks rows up afresh. The template tests run one
 * frame first, because the panel adds its managers and sets up its pages when it starts.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "actor/devtools/actor_canvases.h"
#include "actor/devtools/actor_clone_manager.h"
#include "actor/devtools/actor_clone_manager_face.h"
#include "actor/devtools/actor_clone_shields.h"
#include "actor/devtools/player_state_checkers.h"
#include "actor/devtools/resource_canvases.h"
#include "effects/effect_fixture.h"
#include "effects/game_effect_mgr.h"
#include "effects/holders/game_effect_pool_state_checker.h"
#include "engine/assets/built_in.h"
#include "engine/assets/trees/template.h"
#include "engine/base/profiler.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/text/text.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "entity/manager/entity_manager.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/headover/hud_canvas.h"
#include "hud/notices/system_msg_tip.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"

namespace ActorSystem {
namespace {

using testing::ElementsAre;

constexpr engine::Color kRed{1, 0, 0, 1};

// Puts a component on a node of its own under parent and returns the component. An empty parent
// makes a node that stands by itself, as the page nodes below do.
template <class T>
engine::Handle<T> Part(engine::Handle<engine::Node> parent, std::string name) {
    return engine::Node::Create(std::move(name), parent)->AddComponent<T>();
}

TEST(ActorCloneManagerTools, FormatsBytesToOneDecimalInItsShortestForm) {
    // The unit changes at 1024, so 1023 is still bytes. The pair around 1075 fixes the rounding to
    // tenths: 1075 / 1024 is 1.0498 and gives "1 K", 1076 / 1024 is 1.0508 and gives "1.1 K". A
    // tenth of zero is left out, a negative size stays in bytes, and G is the largest unit used: 5
    // << 40 is 5 * 1024 G.
    const struct {
        std::int64_t size;
        const char* text;
    } cases[] = {{0, "0 B"},
                 {500, "500 B"},
                 {1023, "1023 B"},
                 {1024, "1 K"},
                 {1536, "1.5 K"},
                 {1048576, "1 M"},
                 {2097152, "2 M"},
                 {1610612736, "1.5 G"},
                 {-5, "-5 B"},
                 {1024 + 51, "1 K"},
                 {1024 + 52, "1.1 K"},
                 {5LL << 40, "5120 G"},
                 // 1.25 K and 1.75 K round their halves to the even tenth.
                 {1280, "1.2 K"},
                 {1792, "1.8 K"}};
    for (const auto& each : cases) {
        EXPECT_EQ(ActorCloneManagerTools::FormatBytes(each.size), each.text) << each.size;
    }
}

TEST(EffectShieldCanvas, TakesTheIdsThatAreNumbersInOrder) {
    EXPECT_EQ(EffectShieldCanvas::ParseIds(""), std::nullopt);
    EXPECT_THAT(*EffectShieldCanvas::ParseIds("10101,abc,10201"), ElementsAre(10101, 10201));
    // Blanks around a number, empty places between commas and a trailing comma are passed over, a
    // minus sign is read, and 99999999999 is dropped because it exceeds the 2147483647 of a 32-bit
    // int.
    EXPECT_THAT(*EffectShieldCanvas::ParseIds(" 7 ,,-3,99999999999,"), ElementsAre(7, -3));
    // The result is optional, and a text without a number gives a list with nothing in it rather
    // than no list.
    EXPECT_THAT(*EffectShieldCanvas::ParseIds("abc"), testing::IsEmpty());
}

/// The effect manager with the effect fixture's rows, the effect shield and its page.
class EffectShield : public GameEffects::testing::EffectFixture {
protected:
    // The shield is made by its member initialiser and so exists before this body runs. Init gets
    // an empty handle, which means the page finds the shield without being told of it. The
    // controls are in place before Init, as the page may take hold of them there.
    EffectShield() {
        page = Part<EffectShieldCanvas>({}, "EffectPage");
        page->shieldAllEffectText = Part<engine::Text>(&page->GetNode(), "All");
        page->shieldIdEffectText = Part<engine::Text>(&page->GetNode(), "ById");
        page->shieldAllEffectToggle = Part<engine::Toggle>(&page->GetNode(), "AllToggle");
        page->idInputField = Part<engine::InputField>(&page->GetNode(), "Ids");
        page->hideBtn = Part<engine::Button>(&page->GetNode(), "Hide");
        page->showBtn = Part<engine::Button>(&page->GetNode(), "Show");
        page->Init({});
    }

    bool Has(int id) const { return manager->EffectInfoDict().Get(id) != nullptr; }

    engine::Handle<ActorCloneEffectManager> shield =
        engine::Node::Create("Panel")->AddComponent<ActorCloneEffectManager>();
    engine::Handle<EffectShieldCanvas> page;
};

TEST_F(EffectShield, HidingIdsTakesTheirRowsOutAndShowingPutsThemBack) {
    // Counted before anything is hidden, so that the count at the end can show that the rows came
    // back without loss or doubles.
    const std::size_t rows = manager->EffectInfoDict().Data().Size();
    page->showBtn->Clicked().Raise();
    EXPECT_FALSE(page->isDoAction) << "nothing to show before a hide";
    // Of the three entries "abc" is skipped, which leaves the ids 1 and 2; row 3 stays and shows
    // that the hide is limited to the list.
    page->idInputField->SetText("1,abc,2");
    page->hideBtn->Clicked().Raise();
    EXPECT_FALSE(Has(1));
    EXPECT_FALSE(Has(2));
    EXPECT_TRUE(Has(3));
    EXPECT_FALSE(Play(kLooping)) << "a hidden effect plays no more";
    EXPECT_EQ(page->shieldIdEffectText->GetColor(), kRed);
    // The shield keeps the two rows it took out, which is what the show button has to put back.
    EXPECT_EQ(shield->RemovedEffectInfo().size(), 2u);

    page->showBtn->Clicked().Raise();
    EXPECT_TRUE(Has(1));
    EXPECT_TRUE(Has(2));
    EXPECT_EQ(page->shieldIdEffectText->GetColor(), engine::kWhite);
    EXPECT_FALSE(page->isDoAction);
    EXPECT_TRUE(Play(kLooping));
    EXPECT_EQ(manager->EffectInfoDict().Data().Size(), rows) << "each row once";

    shield->ShowOrHideTargetEffect(false, std::nullopt);
    EXPECT_TRUE(Has(1)) << "no list does nothing";
}

TEST_F(EffectShield, HidingAllEmptiesTheTableUntilItIsReadAgain) {
    // With the toggle on, the hide button works on the whole table and needs no ids in the input
    // field.
    page->shieldAllEffectToggle->SetOn(true);
    page->hideBtn->Clicked().Raise();
    EXPECT_EQ(manager->EffectInfoDict().Data().Size(), 0u);
    EXPECT_FALSE(Play(kLooping));
    EXPECT_EQ(page->shieldAllEffectText->GetColor(), kRed);
    page->showBtn->Clicked().Raise();
    // Rows 1 and 13 are samples of the refilled table; the playing effect shows that the rows are
    // usable again and not merely present.
    EXPECT_TRUE(Has(1));
    EXPECT_TRUE(Has(13));
    EXPECT_TRUE(Play(kLooping));
    EXPECT_EQ(page->shieldAllEffectText->GetColor(), engine::kWhite);
}

TEST_F(EffectShield, AnEffectOnItsWayOutlivesTheTableThatItWasStartedFrom) {
    // This first round leaves the manager with rows that were read again, so the effect starts
    // from a table that the second round then replaces.
    shield->ShowOrHideAllEffect(false);
    shield->ShowOrHideAllEffect(true);
    // Play returns a handle although the bundle late.ab has not come yet; the effect waits for its
    // template while the table under it is emptied and filled again. An effect that went on using
    // its old row would then be reading a row that is gone.
    const engine::Handle<GameEffects::EffectObject> effect = Play(kLateLooping);
    ASSERT_TRUE(effect);
    shield->ShowOrHideAllEffect(false);
    shield->ShowOrHideAllEffect(true);
    Deliver("late.ab");
    support::RunFrames(3);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->GetNode().FirstChild()) << "its template came";
}

TEST_F(EffectShield, TheSpawnPoolPagePretendsABattleAndItsEnd) {
    const auto checker =
        engine::Node::Create("checker")->AddComponent<GameEffects::GameEffectPoolStateChecker>();
    // A value unlike the 180 of the long setting, so the end of the pretended battle can be seen
    // to restore the checker's own time. It is set before the frame in which the checker can
    // start.
    checker->nomalCullTime = 45;
    support::RunFrames(1);
    const auto pool_page = Part<SpawnPoolCanvas>({}, "PoolPage");
    pool_page->shieldText = Part<engine::Text>(&pool_page->GetNode(), "Label");
    pool_page->hideBtn = Part<engine::Button>(&pool_page->GetNode(), "Hide");
    pool_page->showBtn = Part<engine::Button>(&pool_page->GetNode(), "Show");
    pool_page->Init({});
    const auto delay = [] {
        return PoolSystem::PoolKeeper::GetSpawnPool(PoolSystem::PreDefinedSpawnPools::Effects)
            ->CullDelayTimeForPrefabPool();
    };
    // Here the hide button stands for the battle: the cull delay rises to 180, and the label says
    // in Chinese that the pool recycles after a long time. The show button ends it and goes back
    // to the normal 45.
    pool_page->hideBtn->Clicked().Raise();
    EXPECT_EQ(delay(), 180);
    EXPECT_EQ(pool_page->shieldText->GetText(), "当前池是长时间回收");
    EXPECT_EQ(pool_page->shieldText->GetColor(), kRed);
    pool_page->showBtn->Clicked().Raise();
    EXPECT_EQ(delay(), 45);
    EXPECT_EQ(pool_page->shieldText->GetText(), "当前池是正常时间回收");
}

/// Two particle systems in the scene: hiding and prewarm follow the page.
TEST_F(EffectShield, TheSceneAssetsPageSwitchesParticleSystemsAndTheirPrewarm) {
    const auto page_node = engine::Node::Create("ScenePage");
    const auto scene_page = page_node->AddComponent<SceneAssetManagerCanvas>();
    scene_page->hideBtn = Part<engine::Button>(page_node, "Hide");
    scene_page->showBtn = Part<engine::Button>(page_node, "Show");
    scene_page->movePreBtn = Part<engine::Button>(page_node, "NoPrewarm");
    scene_page->addPreBtn = Part<engine::Button>(page_node, "Prewarm");
    scene_page->Init({});
    scene_page->showBtn->Clicked().Raise();
    scene_page->addPreBtn->Clicked().Raise();
    // The systems are made after Init, so the page has to look for them when a button is clicked.
    const std::vector<engine::Handle<engine::ParticleSystem>> systems = {
        Part<engine::ParticleSystem>({}, "Smoke"), Part<engine::ParticleSystem>({}, "Fire")};
    for (const auto& system : systems) {
        system->Main().prewarm = true;
    }
    scene_page->movePreBtn->Clicked().Raise();
    scene_page->hideBtn->Clicked().Raise();
    for (const auto& system : systems) {
        EXPECT_FALSE(system->Main().prewarm);
        EXPECT_FALSE(system->GetNode().ActiveSelf());
    }
    // Prewarm is given back while both nodes are still inactive, so the page has to reach systems
    // that a search for active objects would miss.
    scene_page->addPreBtn->Clicked().Raise();
    scene_page->showBtn->Clicked().Raise();
    for (const auto& system : systems) {
        EXPECT_TRUE(system->Main().prewarm);
        EXPECT_TRUE(system->GetNode().ActiveSelf());
    }
}

class PanelPages : public support::GameFixture {};

TEST_F(PanelPages, TheUIShieldLabelsOnlyWhatItCouldDo) {
    const auto page = Part<UIShieldCanvas>({}, "UIPage");
    page->shieldText = Part<engine::Text>(&page->GetNode(), "Label");
    page->shieldText->SetText("before");
    for (const char* name : {"Hide", "Show", "HideAll", "ShowAll"}) {
        Part<engine::Button>(&page->GetNode(), name);
    }
    const auto button = [&](const char* name) {
        return page->GetNode().FindChild(name)->GetComponent<engine::Button>();
    };
    page->hideBtn = button("Hide");
    page->showBtn = button("Show");
    page->hideAllBtn = button("HideAll");
    page->showAllBtn = button("ShowAll");
    // The page gets to the shield through ui_manager and its managerFace, so this chain is built
    // by hand here; in the whole panel the face adds the shield itself.
    const auto face = Part<ActorCloneManagerFace>({}, "Face");
    face->uiShieldManager = face->GetNode().AddComponent<UIShieldManager>();
    const auto ui_manager = engine::Node::Create("UI")->AddComponent<ActorCloneUIManager>();
    ui_manager->managerFace = face;
    page->Init(ui_manager);

    page->hideBtn->Clicked().Raise();
    page->hideAllBtn->Clicked().Raise();
    EXPECT_EQ(page->shieldText->GetText(), "before") << "no UI manager and no mask manager";

    // The game's UI now exists with two of the three windows that the shield hides. It works on
    // the three together or not at all: without the notice window the texts stay active and the
    // label is left alone.
    const auto gui = engine::Node::Create("GUIRoot")->AddComponent<CSGUI::CSGUIManager>();
    const auto texts = Part<CSGUI::CSGUIHUDTextCanvas>(&gui->GetNode(), "Texts");
    const auto heads = Part<HUDCanvas>(&gui->GetNode(), "Heads");
    page->hideBtn->Clicked().Raise();
    EXPECT_EQ(page->shieldText->GetText(), "before") << "the notice window is missing";
    EXPECT_TRUE(texts->GetNode().ActiveSelf());
    const auto notices = Part<CSGUI::SystemMsgTip>(&gui->GetNode(), "Notices");
    // The show button later turns this window on although it was off before the hide; the earlier
    // state is not restored.
    notices->GetNode().SetActive(false);
    page->hideBtn->Clicked().Raise();
    EXPECT_EQ(page->shieldText->GetText(), "UI已被屏蔽");
    EXPECT_EQ(page->shieldText->GetColor(), kRed);
    EXPECT_FALSE(texts->GetNode().ActiveSelf());
    EXPECT_FALSE(heads->GetNode().ActiveSelf());
    page->showBtn->Clicked().Raise();
    EXPECT_EQ(page->shieldText->GetText(), "UI正常显示");
    EXPECT_TRUE(texts->GetNode().ActiveSelf());
    EXPECT_TRUE(notices->GetNode().ActiveSelf()) << "an inactive one is found too";

    const auto masks = engine::Node::Create("Masks")->AddComponent<CSGUI::CSGUIMaskManager>();
    // Hiding the whole UI is seen in the mask manager and not in the windows. The mask -1 has
    // every bit set, and 0 has none. The expected label begins with a space, which the exact
    // comparison needs.
    page->hideAllBtn->Clicked().Raise();
    EXPECT_EQ(page->shieldText->GetText(), " 全部UI已被屏蔽");
    EXPECT_EQ(masks->CurrentMask(), -1);
    page->showAllBtn->Clicked().Raise();
    EXPECT_EQ(page->shieldText->GetText(), "UI正常显示");
    EXPECT_EQ(masks->CurrentMask(), 0);
}

TEST_F(PanelPages, TheRenderPageHidesTheSceneryTheUIAndTheEntities) {
    const auto page = Part<RenderCanvas>({}, "RenderPage");
    page->Init({});
    page->OnShowScene();
    page->OnHideScene();
    EXPECT_FALSE(page->mScene) << "no scenery to hide";
    // The page is not handed this node; it finds the scenery by the name "ThisMapOnly", so the
    // name has to stay as it is.
    const auto scenery = engine::Node::Create("ThisMapOnly");
    const auto gui = engine::Node::Create("GUIRoot")->AddComponent<CSGUI::CSGUIManager>();
    const auto entities = engine::Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    // The handlers are called directly, since this page was given no buttons, and Init has to cope
    // with that.
    page->OnHideScene();
    page->OnHideUI();
    page->OnHideRole();
    EXPECT_FALSE(scenery->ActiveSelf());
    EXPECT_FALSE(gui->GetNode().ActiveSelf());
    EXPECT_FALSE(entities->GetNode().ActiveSelf());
    // The three nodes are inactive now, and the page has to reach them all the same.
    page->OnShowScene();
    page->OnShowUI();
    page->OnShowRole();
    EXPECT_TRUE(scenery->ActiveSelf());
    EXPECT_TRUE(gui->GetNode().ActiveSelf());
    EXPECT_TRUE(entities->GetNode().ActiveSelf());
}

TEST_F(PanelPages, TheCollectPageSaysWhatItHasDone) {
    const auto page = Part<CollectResourceCanvas>({}, "CollectPage");
    page->tipText = Part<engine::Text>(&page->GetNode(), "Tip");
    page->unusedAssetsButton = Part<engine::Button>(&page->GetNode(), "Unused");
    page->gcButton = Part<engine::Button>(&page->GetNode(), "GC");
    page->unloadAssetButton = Part<engine::Button>(&page->GetNode(), "Unload");
    page->Init({});
    page->unusedAssetsButton->Clicked().Raise();
    EXPECT_EQ(page->tipText->GetText(), "回收不用资源完成.");
    page->gcButton->Clicked().Raise();
    EXPECT_EQ(page->tipText->GetText(), "GC完成.") << "without a script runtime too";
    // Unloading writes no message, so the tip still shows the text of the collection before it.
    page->unloadAssetButton->Clicked().Raise();
    EXPECT_EQ(page->tipText->GetText(), "GC完成.");
}

/// The count before " / " in a label.
int CountOf(const engine::Handle<engine::Text>& label) {
    // With "12 / 3.5 K" the find gives 2 and the count is 12. A label without the separator is
    // read from its start, and std::stoi throws if no number stands there.
    return std::stoi(label->GetText().substr(0, label->GetText().find(" / ")));
}

TEST_F(PanelPages, ASnapshotKeepsThePreviousOneBesideIt) {
    const auto page = Part<ResourceSnapshotCanvas>({}, "SnapshotPage");
    page->tipText = Part<engine::Text>(&page->GetNode(), "Tip");
    page->takeSnapshotButton = Part<engine::Button>(&page->GetNode(), "Take");
    // The labels ending in _2 hold the newest figures and those in _1 the previous ones. The
    // labels left unset here, such as usedHeapVal_2, must not trouble the page.
    page->textureVal_1 = Part<engine::Text>(&page->GetNode(), "Textures1");
    page->textureVal_2 = Part<engine::Text>(&page->GetNode(), "Textures2");
    page->sceneObjectVal_1 = Part<engine::Text>(&page->GetNode(), "Nodes1");
    page->sceneObjectVal_2 = Part<engine::Text>(&page->GetNode(), "Nodes2");
    page->monoHeapVal_2 = Part<engine::Text>(&page->GetNode(), "ScriptHeap2");
    page->allocatedVal_1 = Part<engine::Text>(&page->GetNode(), "Allocated1");
    page->allocatedVal_2 = Part<engine::Text>(&page->GetNode(), "Allocated2");
    page->Init({});

    page->takeSnapshotButton->Clicked().Raise();
    EXPECT_EQ(page->tipText->GetText(), "信息获取完成");
    const std::string first_textures = page->textureVal_2->GetText();
    const std::string first_nodes = page->sceneObjectVal_2->GetText();
    const std::string first_allocated = page->allocatedVal_2->GetText();
    EXPECT_EQ(page->monoHeapVal_2->GetText(), "not reported here");

    // Held in a local variable, so it is alive when the second snapshot counts textures. Its
    // picture takes 64 * 64 * 4 = 16384 bytes, the least that the memory check below accepts.
    const auto texture =
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(64, 64, {1, 2, 3, 4}));
    engine::Node::CreateDormant("Parked");
    engine::Node::Create("Hidden")->SetActive(false);
    page->takeSnapshotButton->Clicked().Raise();
    EXPECT_EQ(page->textureVal_1->GetText(), first_textures);
    EXPECT_EQ(page->sceneObjectVal_1->GetText(), first_nodes);
    EXPECT_EQ(page->allocatedVal_1->GetText(), first_allocated);
    // The differences are exact, so nothing else may make a texture or a node between the two
    // clicks: one texture adds 1, the parked and the hidden node add 2.
    EXPECT_EQ(CountOf(page->textureVal_2), CountOf(page->textureVal_1) + 1);
    EXPECT_EQ(CountOf(page->sceneObjectVal_2), CountOf(page->sceneObjectVal_1) + 2)
        << "inactive and parked objects count";
    EXPECT_GE(texture->RuntimeMemorySize(), 64u * 64u * 4u);
}

/// A developer's panel: the root, the page switcher with its toggle, drop-down and two pages.
constexpr std::string_view kPanel = R"({"name": "DevPanel", "id": "root",
    "components": [{"type": "ActorCloneManagerFace"}],
    "children": [{"name": "Switcher", "components": [{"type": "ActorCloneUIManager",
            "managerToggle": "#toggle@Toggle", "dropdown": "#pages@Dropdown", "contain": "#contain",
            "pageList": ["#create", "#render"]}],
        "children": [
            {"name": "Toggle", "id": "toggle", "components": [{"type": "Toggle"}]},
            {"name": "Pages", "id": "pages", "components": [{"type": "Dropdown", "options": ["Create", "Render"]}]},
            {"name": "Contain", "id": "contain", "children": [
                {"name": "Create", "id": "create", "components": [{"type": "CreateActorCanvas",
                    "countInput": "#count@InputField"}],
                 "children": [{"name": "Count", "id": "count", "components": [{"type": "InputField"}]}]},
                {"name": "Render", "id": "render", "components": [{"type": "RenderCanvas"}]}]}]}]})";

TEST_F(PanelPages, ThePanelSetsItselfUpWhenItStarts) {
    const engine::Handle<engine::Node> root = support::Instantiate(kPanel);
    support::RunFrames(1);
    const auto face = root->GetComponent<ActorCloneManagerFace>();
    // The template lists the face alone on the root, so these five were added by the panel itself.
    ASSERT_TRUE(face->actorCloneManager && face->actorCloneEffectManager && face->checkPlayerAIStateManager &&
                face->checkPlayerMoveStateManager && face->uiShieldManager);
    EXPECT_EQ(ActorCloneManager::Instance(), face->actorCloneManager);
    // The root has moved to the persistent scene and therefore outlives a change of scene.
    EXPECT_EQ(&root->GetScene(), &engine::Scene::Persistent());
    const auto switcher = face->actorCloneUIManager;
    ASSERT_TRUE(switcher);
    EXPECT_EQ(switcher->managerFace, face);
    // Closed at first: the pages' parent is inactive until the toggle is switched on, while the
    // first page below it is already active in itself.
    EXPECT_FALSE(switcher->contain->ActiveSelf());
    EXPECT_FALSE(switcher->isShowManager);
    const auto create = switcher->pageList[0]->GetComponent<CreateActorCanvas>();
    EXPECT_EQ(create->countInput->GetText(), "4") << "each page was set up";
    EXPECT_EQ(create->uiManager, switcher);
    EXPECT_TRUE(switcher->pageList[0]->ActiveSelf());
    EXPECT_FALSE(switcher->pageList[1]->ActiveSelf());

    switcher->managerToggle->SetOn(true);
    EXPECT_TRUE(switcher->contain->ActiveSelf());
    // The drop-down's value is the index into pageList, and the page shown before is switched off
    // as the new one comes on.
    switcher->dropdown->SetValue(1);
    EXPECT_FALSE(switcher->pageList[0]->ActiveSelf());
    EXPECT_TRUE(switcher->pageList[1]->ActiveSelf());
    EXPECT_TRUE(face->actorCloneManager->vocationToBody == std::vector<int>({11000, 12000, 13000}));
}

/// The panel that a developer's build puts in a scene, with all nine pages.
class BuiltInPanel : public support::GameFixture {
protected:
    // The switcher is read after the frame, once the face has linked it. The tests work on the
    // clone, not on the loaded template.
    BuiltInPanel() {
        const auto panel = engine::BuiltIn::Load<engine::Template>("ui/devtools/actor_clone_panel");
        root = engine::Clone(panel->Root());
        support::RunFrames(1);
        switcher = root->GetComponent<ActorCloneManagerFace>()->actorCloneUIManager;
    }

    // Takes the index in the drop-down's order, such as 2 for the effect page. An index beyond the
    // list makes at() throw std::out_of_range, and so does a negative one, which the cast turns
    // into a huge number.
    template <class Page>
    engine::Handle<Page> PageOf(int index) const {
        return switcher->pageList.at(static_cast<std::size_t>(index))->GetComponent<Page>();
    }

    engine::Handle<engine::Node> root;
    engine::Handle<ActorCloneUIManager> switcher;
};

TEST_F(BuiltInPanel, EveryPageHasItsControls) {
    ASSERT_TRUE(switcher);
    ASSERT_EQ(switcher->pageList.size(), 9u);
    // One option for each page, since the drop-down's value picks the page by index.
    EXPECT_EQ(switcher->dropdown->Options().size(), 9u);
    const auto create = PageOf<CreateActorCanvas>(0);
    EXPECT_TRUE(create->typeDropdown && create->countInput && create->timeCount && create->createBtn);
    EXPECT_EQ(create->countInput->GetText(), "4");
    const auto models = PageOf<ActorShieldCanvas>(1);
    EXPECT_TRUE(models->modelDropdown && models->shieldDropdown && models->hideBtn && models->showBtn);
    const auto effects = PageOf<EffectShieldCanvas>(2);
    EXPECT_TRUE(effects->shieldAllEffectText && effects->shieldAllEffectToggle &&
                effects->shieldIdEffectText && effects->idInputField && effects->hideBtn && effects->showBtn);
    const auto ui = PageOf<UIShieldCanvas>(3);
    EXPECT_TRUE(ui->shieldText && ui->hideBtn && ui->showBtn && ui->hideAllBtn && ui->showAllBtn);
    const auto render = PageOf<RenderCanvas>(4);
    EXPECT_TRUE(render->hideSceneBtn && render->showSceneBtn && render->hideUIBtn && render->showUIBtn &&
                render->hideRoleBtn && render->showRoleBtn);
    const auto collect = PageOf<CollectResourceCanvas>(5);
    EXPECT_TRUE(collect->tipText && collect->unusedAssetsButton && collect->gcButton &&
                collect->unloadAssetButton);
    const auto snapshot = PageOf<ResourceSnapshotCanvas>(6);
    EXPECT_TRUE(snapshot->tipText && snapshot->takeSnapshotButton && snapshot->textureVal_1 &&
                snapshot->usedHeapVal_2 && snapshot->monoHeapVal_1);
    const auto scene = PageOf<SceneAssetManagerCanvas>(7);
    EXPECT_TRUE(scene->hideBtn && scene->showBtn && scene->movePreBtn && scene->addPreBtn);
    const auto pool = PageOf<SpawnPoolCanvas>(8);
    EXPECT_TRUE(pool->shieldText && pool->hideBtn && pool->showBtn);
}

TEST_F(BuiltInPanel, TheCollectAndSnapshotPagesMarkTheirWorkForTheProfiler) {
    engine::Profiler::SetEnabled(true);
    // The samples gathered between the two BeginFrame calls form the last frame once the second
    // has closed it, so the clicks have to lie between them.
    engine::Profiler::BeginFrame();
    PageOf<CollectResourceCanvas>(5)->gcButton->Clicked().Raise();
    PageOf<ResourceSnapshotCanvas>(6)->takeSnapshotButton->Clicked().Raise();
    engine::Profiler::BeginFrame();
    // Each entry pairs a sample with the one around it, and the order counts: the group GC_GC
    // comes first and CollectResourceCanvas_GC follows inside it, then the same for
    // FindObjects_FindObjects.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const engine::Profiler::Sample& sample : engine::Profiler::LastFrame()) {
        seen.emplace_back(sample.name, sample.parent);
    }
    // The switch is static and would otherwise stay on after this test; the samples are already
    // copied.
    engine::Profiler::SetEnabled(false);
    EXPECT_THAT(seen,
                testing::ElementsAre(std::pair{"GC_GC", ""}, std::pair{"CollectResourceCanvas_GC", "GC_GC"},
                                     std::pair{"FindObjects_FindObjects", ""},
                                     std::pair{"ResourceSnapshotCanvas_Find", "FindObjects_FindObjects"}));
    EXPECT_EQ(PageOf<CollectResourceCanvas>(5)->tipText->GetText(), "GC完成.");
}

TEST_F(BuiltInPanel, TheSnapshotPageDrawsItsFigures) {
    switcher->managerToggle->SetOn(true);
    switcher->dropdown->SetValue(6);
    // The second click moves the first figures to the previous column, so both columns have
    // something to draw.
    PageOf<ResourceSnapshotCanvas>(6)->takeSnapshotButton->Clicked().Raise();
    PageOf<ResourceSnapshotCanvas>(6)->takeSnapshotButton->Clicked().Raise();
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "actor_clone_panel_snapshot");
    // The window's own colour beside its title, and the pages' below it; rows count from the bottom.
    EXPECT_THAT(picture.At(30, picture.height - 70), support::IsColor(engine::Color{0.08f, 0.11f, 0.15f, 1}));
    EXPECT_THAT(picture.At(30, picture.height - 680),
                support::IsColor(engine::Color{0.14f, 0.19f, 0.26f, 1}));
    EXPECT_NE(PageOf<ResourceSnapshotCanvas>(6)->textureVal_1->GetText(), "");
    // The second picture is saved for looking at; no check is made on it.
    switcher->dropdown->SetValue(2);
    PageOf<EffectShieldCanvas>(2)->idInputField->SetText("10101,abc,10201");
    support::SavePicture(support::DrawFrame(), "actor_clone_panel_effects");
}

}  // namespace
}  // namespace ActorSystem
