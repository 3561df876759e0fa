#pragma once

#include <optional>
#include <string>
#include <vector>

#include "actor/devtools/actor_clone_manager_face.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// The developer panel's pages that act on clones, effects, the HUD and the scene. A label that a page
// colours is red while what it names is hidden, and white while it shows.

namespace ActorSystem {

/// Makes a number of clones of one vocation, each with a lifetime in seconds or none.
class CreateActorCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<CreateActorCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    /// Nothing when the count is no whole number; a lifetime that is no number gives none.
    void OnCreate();

    engine::Handle<engine::Dropdown> typeDropdown;
    engine::Handle<engine::InputField> countInput;
    engine::Handle<engine::InputField> timeCount;
    engine::Handle<engine::Button> createBtn;
};

/// Hides or shows the clones' models, mounts, pets or follow objects, and the player's with them on demand.
class ActorShieldCanvas : public AbstractActorCanvas {
public:
    enum Target { kModels = 0, kMounts = 1, kPets = 2, kFollowObjects = 3 };

    static void Describe(engine::Type<ActorShieldCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnHide() { Apply(false); }
    /// Leaves the mounts as they are: hiding took them away.
    void OnShow() { Apply(true); }

    engine::Handle<engine::Dropdown> modelDropdown;
    /// 1 acts on the player too.
    engine::Handle<engine::Dropdown> shieldDropdown;
    engine::Handle<engine::Button> hideBtn;
    engine::Handle<engine::Button> showBtn;

private:
    void Apply(bool isShow) const;
};

/// Takes every effect, or the effects of listed ids, out of the effect table and puts them back.
class EffectShieldCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<EffectShieldCanvas>& type);

    /// The ids of a text such as "10101,10201": pieces that are no 32-bit number are skipped; none for the
    /// empty text.
    static std::optional<std::vector<int>> ParseIds(const std::string& text);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnHide();
    /// Only after a hide.
    void OnShow();

    engine::Handle<engine::Text> shieldAllEffectText;
    engine::Handle<engine::Toggle> shieldAllEffectToggle;
    engine::Handle<engine::Text> shieldIdEffectText;
    engine::Handle<engine::InputField> idInputField;
    engine::Handle<engine::Button> hideBtn;
    engine::Handle<engine::Button> showBtn;
    bool isDoAction = false;
    bool isHideAllEffect = false;

private:
    std::optional<std::vector<int>> Ids() const;
};

/// Hides and shows the HUD and the notices, or all the UI, and says which in its label.
class UIShieldCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<UIShieldCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnHide();
    void OnShow();
    void OnHideAll();
    void OnShowAll();

    engine::Handle<engine::Text> shieldText;
    engine::Handle<engine::Button> hideBtn;
    engine::Handle<engine::Button> showBtn;
    engine::Handle<engine::Button> hideAllBtn;
    engine::Handle<engine::Button> showAllBtn;

private:
    /// Labels only a call that succeeded.
    void Report(bool done, const char* text, bool hidden) const;
};

/// Hides and shows the map's own scenery, the UI and every entity.
class RenderCanvas : public AbstractActorCanvas {
public:
    static void Describe(engine::Type<RenderCanvas>& type);

    void Init(engine::Handle<ActorCloneUIManager> mgr) override;
    void OnHideScene();
    void OnShowScene();
    void OnHideUI() { ShowUI(false); }
    void OnShowUI() { ShowUI(true); }
    void OnHideRole() { ShowRoles(false); }
    void OnShowRole() { ShowRoles(true); }

    engine::Handle<engine::Button> hideSceneBtn;
    engine::Handle<engine::Button> showSceneBtn;
    engine::Handle<engine::Button> hideUIBtn;
    engine::Handle<engine::Button> showUIBtn;
    engine::Handle<engine::Button> hideRoleBtn;
    engine::Handle<engine::Button> showRoleBtn;
    /// The scenery that the last hide found.
    engine::Handle<engine::Node> mScene;

private:
    static void ShowUI(bool isShow);
    static void ShowRoles(bool isShow);
};

}  // namespace ActorSystem
