/*
 * Builds the developer panel at run time and turns its test methods into calls on the clone
 * registry and the effect shield. DidStart adds those components to the root's own node and keeps
 * them in handles; the test methods go through these handles, so they need DidStart to have run.
 * The page switcher then gets the root, listens to its toggle and drop-down, and gives itself to
 * each page. A page reaches the root back through that switcher, but the clone registry through
 * its singleton instance.
 */
#include "actor/devtools/actor_clone_manager_face.h"

#include "actor/devtools/actor_clone_manager.h"
#include "actor/devtools/actor_clone_shields.h"
#include "actor/devtools/player_state_checkers.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {
namespace {

// Hiding and showing share this one list, because the shield puts a row back only for an id that
// it took out earlier.
const std::vector<int> kTestEffects = {10101, 10201, 10301};

}  // namespace

REGISTER_CLASS(ActorCloneManagerFace, engine::Component);
REGISTER_CLASS(ActorCloneUIManager, engine::Component);
REGISTER_CLASS(AbstractActorCanvas, engine::Component);

void ActorCloneManagerFace::Describe(engine::Type<ActorCloneManagerFace>& type) {
    // A template's buttons refer to these names, so a string changed here no longer matches a
    // button wired to the old one.
    type.Method("TestCreateMonster", &ActorCloneManagerFace::TestCreateMonster)
        .Method("TestAllClonePlayerUseSkill", &ActorCloneManagerFace::TestAllClonePlayerUseSkill)
        .Method("TestAllClonePlayerUseMount", &ActorCloneManagerFace::TestAllClonePlayerUseMount)
        .Method("TestShieldClonePlayer", &ActorCloneManagerFace::TestShieldClonePlayer)
        .Method("TestShowAllClonePlayer", &ActorCloneManagerFace::TestShowAllClonePlayer)
        .Method("TestHidePlayerModel", &ActorCloneManagerFace::TestHidePlayerModel)
        .Method("TestShowPlayerModel", &ActorCloneManagerFace::TestShowPlayerModel)
        .Method("TestHideAllCloneModel", &ActorCloneManagerFace::TestHideAllCloneModel)
        .Method("TestShowAllCloneModel", &ActorCloneManagerFace::TestShowAllCloneModel)
        .Method("TestHideAllEffect", &ActorCloneManagerFace::TestHideAllEffect)
        .Method("TestShowAllEffect", &ActorCloneManagerFace::TestShowAllEffect)
        .Method("TestHideTargetEffect", &ActorCloneManagerFace::TestHideTargetEffect)
        .Method("TestShowTargetEffect", &ActorCloneManagerFace::TestShowTargetEffect);
}

void ActorCloneManagerFace::DidStart() {
    engine::Node& node = GetNode();
    // The components added below sit on this same node, so the registry with its list of clones
    // outlives a scene change too.
    node.KeepAcrossScenes();
    actorCloneManager = node.AddComponent<ActorCloneManager>();
    actorCloneEffectManager = node.AddComponent<ActorCloneEffectManager>();
    checkPlayerAIStateManager = node.AddComponent<CheckPlayerAIStateManager>();
    checkPlayerMoveStateManager = node.AddComponent<CheckPlayerMoveStateManager>();
    uiShieldManager = node.AddComponent<UIShieldManager>();
    // The switcher may sit on an inactive node, so those are searched as well. It is set up last,
    // when the handles that pages can reach through the root are filled.
    actorCloneUIManager = node.GetComponentInChildren<ActorCloneUIManager>(engine::Inactive::Include);
    if (actorCloneUIManager) {
        actorCloneUIManager->Init(this);
    }
}

void ActorCloneManagerFace::TestCreateMonster() {
    // Vocation 1, and a life of -1, which is not above 0, so no countdown ends this clone.
    actorCloneManager->ClonePlayer(1, -1);
}
void ActorCloneManagerFace::TestAllClonePlayerUseMount() {
    actorCloneManager->AllCloneActorUseMount(true);
}
void ActorCloneManagerFace::TestShieldClonePlayer() {
    actorCloneManager->HideAllCloneActor();
}
void ActorCloneManagerFace::TestShowAllClonePlayer() {
    actorCloneManager->ShowAllCloneActor();
}
void ActorCloneManagerFace::TestHidePlayerModel() {
    actorCloneManager->ShowOrHidePlayerModel(false);
}
void ActorCloneManagerFace::TestShowPlayerModel() {
    actorCloneManager->ShowOrHidePlayerModel(true);
}
void ActorCloneManagerFace::TestHideAllCloneModel() {
    actorCloneManager->ShowOrHideAllCloneModel(false);
}
void ActorCloneManagerFace::TestShowAllCloneModel() {
    actorCloneManager->ShowOrHideAllCloneModel(true);
}
void ActorCloneManagerFace::TestHideAllEffect() {
    actorCloneEffectManager->ShowOrHideAllEffect(false);
}
void ActorCloneManagerFace::TestShowAllEffect() {
    actorCloneEffectManager->ShowOrHideAllEffect(true);
}
void ActorCloneManagerFace::TestHideTargetEffect() {
    actorCloneEffectManager->ShowOrHideTargetEffect(false, kTestEffects);
}
void ActorCloneManagerFace::TestShowTargetEffect() {
    actorCloneEffectManager->ShowOrHideTargetEffect(true, kTestEffects);
}

void ActorCloneUIManager::Describe(engine::Type<ActorCloneUIManager>& type) {
    type.Field("isShowManager", &ActorCloneUIManager::isShowManager)
        .Field("managerToggle", &ActorCloneUIManager::managerToggle)
        .Field("contain", &ActorCloneUIManager::contain)
        .Field("dropdown", &ActorCloneUIManager::dropdown)
        .Field("pageList", &ActorCloneUIManager::pageList)
        .Field("managerFace", &ActorCloneUIManager::managerFace);
}

void ActorCloneUIManager::Init(engine::Handle<ActorCloneManagerFace> face) {
    managerFace = std::move(face);
    if (managerToggle) {
        managerToggle->ValueChanged().Add({this, &ActorCloneUIManager::ShowPages});
    }
    if (dropdown) {
        dropdown->ValueChanged().Add({this, &ActorCloneUIManager::SelectPage});
    }
    // Loops over a copy of the list, since a page's Init is virtual and could change pageList
    // under the iterators.
    for (const engine::Handle<engine::Node>& page : std::vector(pageList)) {
        const engine::Handle<AbstractActorCanvas> canvas =
            page ? page->GetComponent<AbstractActorCanvas>() : nullptr;
        if (canvas) {
            canvas->Init(this);
        }
    }
    // Sets the start state by hand: page 0 is the active one, inside an area that stays hidden
    // until the toggle reports true.
    SelectPage(0);
    ShowPages(false);
}

void ActorCloneUIManager::SelectPage(int val) {
    for (std::size_t i = 0; i < pageList.size(); ++i) {
        if (const engine::Handle<engine::Node> page = pageList[i]) {
            // With three pages, a val of 1 leaves only the middle one active, while -1 or 3
            // matches no index and hides them all.
            page->SetActive(std::cmp_equal(i, val));
        }
    }
}

void ActorCloneUIManager::ShowPages(bool isShow) {
    isShowManager = isShow;
    if (contain) {
        contain->SetActive(isShow);
    }
}

void AbstractActorCanvas::Describe(engine::Type<AbstractActorCanvas>& type) {
    type.Field("uiManager", &AbstractActorCanvas::uiManager);
}

engine::Handle<ActorCloneManagerFace> AbstractActorCanvas::Face() const {
    return uiManager ? uiManager->managerFace : nullptr;
}

engine::Handle<ActorCloneManager> AbstractActorCanvas::Clones() {
    return ActorCloneManager::Instance();
}

}  // namespace ActorSystem
