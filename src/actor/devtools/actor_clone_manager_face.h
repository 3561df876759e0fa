#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Dropdown;
class Toggle;
}  // namespace engine

namespace ActorSystem {

class ActorCloneEffectManager;
class ActorCloneManager;
class ActorCloneUIManager;
class CheckPlayerAIStateManager;
class CheckPlayerMoveStateManager;
class UIShieldManager;

/// The root of the developer panel for load tests with many characters. Nothing in the system makes it:
/// it exists where a scene or template carries it. When it starts it keeps its object across scenes, adds
/// the clone registry, the shields and the state checkers to it, and sets up the pages below it.
class ActorCloneManagerFace : public engine::Component {
public:
    static void Describe(engine::Type<ActorCloneManagerFace>& type);

    engine::Handle<ActorCloneManager> actorCloneManager;
    engine::Handle<ActorCloneEffectManager> actorCloneEffectManager;
    engine::Handle<CheckPlayerAIStateManager> checkPlayerAIStateManager;
    engine::Handle<CheckPlayerMoveStateManager> checkPlayerMoveStateManager;
    engine::Handle<ActorCloneUIManager> actorCloneUIManager;
    engine::Handle<UIShieldManager> uiShieldManager;

protected:
    void DidStart() override;

private:
    // Wired to buttons of a developer's own template; nothing in the running system calls them.
    void TestCreateMonster();
    void TestAllClonePlayerUseSkill() {}
    void TestAllClonePlayerUseMount();
    void TestShieldClonePlayer();
    void TestShowAllClonePlayer();
    void TestHidePlayerModel();
    void TestShowPlayerModel();
    void TestHideAllCloneModel();
    void TestShowAllCloneModel();
    void TestHideAllEffect();
    void TestShowAllEffect();
    void TestHideTargetEffect();
    void TestShowTargetEffect();
};

/// Shows the page area on its toggle and one page at a time on its drop-down.
class ActorCloneUIManager : public engine::Component {
public:
    static void Describe(engine::Type<ActorCloneUIManager>& type);

    void Init(engine::Handle<ActorCloneManagerFace> face);
    /// Activates the page of that index and deactivates the others.
    void SelectPage(int val);
    void ShowPages(bool isShow);

    bool isShowManager = false;
    engine::Handle<engine::Toggle> managerToggle;
    engine::Handle<engine::Node> contain;
    engine::Handle<engine::Dropdown> dropdown;
    /// One object a page, in the drop-down's order.
    std::vector<engine::Handle<engine::Node>> pageList;
    engine::Handle<ActorCloneManagerFace> managerFace;
};

/// The base of the panel's pages.
class AbstractActorCanvas : public engine::Component {
public:
    static void Describe(engine::Type<AbstractActorCanvas>& type);

    /// Pages call this first, then bind their controls.
    virtual void Init(engine::Handle<ActorCloneUIManager> mgr) { uiManager = std::move(mgr); }

    engine::Handle<ActorCloneUIManager> uiManager;

protected:
    /// The panel's root, or none when the page is not set up.
    engine::Handle<ActorCloneManagerFace> Face() const;
    /// The clone registry, or none.
    static engine::Handle<ActorCloneManager> Clones();
};

}  // namespace ActorSystem
