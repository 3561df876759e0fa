/*
 * Turns clicks on the developer panel's pages into calls on the clone manager, the effect manager,
 * the UI shields and scene nodes. A page's Init passes the manager to the base class and then
 * binds the buttons, and the rest runs from clicks. A click handler reads the dropdowns and text
 * fields it needs at that moment, fetches its manager anew and skips the call when there is none.
 * Two pages remember something between clicks: the effect page keeps what its last hide did and
 * the scenery page keeps the node it hid, so their show handlers depend on an earlier hide.
 */
#include "actor/devtools/actor_canvases.h"

#include <cstdint>

#include "actor/devtools/actor_clone_manager.h"
#include "actor/devtools/actor_clone_shields.h"
#include "actor/devtools/panel_controls.h"
#include "engine/base/numbers.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/dropdown.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
#include "ui/core/gui_manager.h"

namespace ActorSystem {
namespace {

constexpr engine::Color kShownColor = engine::kWhite;
const char* const kSceneryName = "ThisMapOnly";

/// Red for hidden, white for shown; nothing without a label.
void Mark(const engine::Handle<engine::Text>& label, bool hidden) {
    if (label) {
        label->SetColor(hidden ? kHiddenColor : kShownColor);
    }
}

// Without a dropdown the value is 0, which the callers take as vocation 0, as kModels, or as
// leaving the player out.
int ValueOf(const engine::Handle<engine::Dropdown>& dropdown) {
    return dropdown ? dropdown->GetValue() : 0;
}

}  // namespace

REGISTER_CLASS(CreateActorCanvas, AbstractActorCanvas);
REGISTER_CLASS(ActorShieldCanvas, AbstractActorCanvas);
REGISTER_CLASS(EffectShieldCanvas, AbstractActorCanvas);
REGISTER_CLASS(UIShieldCanvas, AbstractActorCanvas);
REGISTER_CLASS(RenderCanvas, AbstractActorCanvas);

void CreateActorCanvas::Describe(engine::Type<CreateActorCanvas>& type) {
    type.Field("typeDropdown", &CreateActorCanvas::typeDropdown)
        .Field("countInput", &CreateActorCanvas::countInput)
        .Field("timeCount", &CreateActorCanvas::timeCount)
        .Field("createBtn", &CreateActorCanvas::createBtn);
}

void CreateActorCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    // The handle is moved into the base call, so nothing after this line may use mgr.
    AbstractActorCanvas::Init(std::move(mgr));
    if (countInput) {
        countInput->SetText("4");
    }
    // The preset -1 means no lifetime, because ClonePlayer attaches its timer only for a life
    // above 0.
    if (timeCount) {
        timeCount->SetText("-1");
    }
    BindClick(createBtn, this, &CreateActorCanvas::OnCreate);
}

void CreateActorCanvas::OnCreate() {
    // A missing field and a text that does not parse both leave the count empty, so one test
    // covers them.
    const std::optional<int> count = countInput ? engine::TryParse<int>(countInput->GetText()) : std::nullopt;
    const engine::Handle<ActorCloneManager> clones = Clones();
    if (!count || !clones) {
        return;
    }
    const float life = timeCount ? engine::TryParse<float>(timeCount->GetText()).value_or(0) : 0;
    const int vocation = ValueOf(typeDropdown);
    // A count of 0 or less makes no clone. With the preset texts and dropdown value 1 this calls
    // ClonePlayer(1, -1) four times. The dropdown must offer only 0 to 2: ClonePlayer throws on
    // other vocations, which would end the loop.
    for (int i = 0; i < *count; ++i) {
        clones->ClonePlayer(vocation, life);
    }
}

void ActorShieldCanvas::Describe(engine::Type<ActorShieldCanvas>& type) {
    type.Field("modelDropdown", &ActorShieldCanvas::modelDropdown)
        .Field("shieldDropdown", &ActorShieldCanvas::shieldDropdown)
        .Field("hideBtn", &ActorShieldCanvas::hideBtn)
        .Field("showBtn", &ActorShieldCanvas::showBtn);
}

void ActorShieldCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(hideBtn, this, &ActorShieldCanvas::OnHide);
    BindClick(showBtn, this, &ActorShieldCanvas::OnShow);
}

// Maps the two dropdowns to calls on the clone manager, clones first and then the player. Values 2
// and 1 on a hide, for example, run ShowOrHideClonePet(false) and then ShowOrHidePlayerPet(false).
// A target outside the enum does nothing.
void ActorShieldCanvas::Apply(bool isShow) const {
    const engine::Handle<ActorCloneManager> clones = Clones();
    if (!clones) {
        return;
    }
    const int target = ValueOf(modelDropdown);
    const bool with_player = ValueOf(shieldDropdown) == 1;
    switch (target) {
        case kModels:
            clones->ShowOrHideAllCloneModel(isShow);
            if (with_player) {
                clones->ShowOrHidePlayerModel(isShow);
            }
            break;
        // Taking a mount away writes 0 over the mount in the creature's record instead of hiding
        // an object, so no old value is left for a show to bring back.
        case kMounts:
            if (!isShow) {
                clones->AllCloneActorUseMount(false);
                if (with_player) {
                    clones->PlayerUseMount(false);
                }
            }
            break;
        case kPets:
            clones->ShowOrHideClonePet(isShow);
            if (with_player) {
                clones->ShowOrHidePlayerPet(isShow);
            }
            break;
        case kFollowObjects:
            // The player's own follow object stays: the second call acts on the clones again.
            clones->ShowOrHideAllCloneTreasure(isShow);
            if (with_player) {
                clones->ShowOrHideAllCloneTreasure(isShow);
            }
            break;
        default:
            break;
    }
}

void EffectShieldCanvas::Describe(engine::Type<EffectShieldCanvas>& type) {
    type.Field("shieldAllEffectText", &EffectShieldCanvas::shieldAllEffectText)
        .Field("shieldAllEffectToggle", &EffectShieldCanvas::shieldAllEffectToggle)
        .Field("shieldIdEffectText", &EffectShieldCanvas::shieldIdEffectText)
        .Field("idInputField", &EffectShieldCanvas::idInputField)
        .Field("hideBtn", &EffectShieldCanvas::hideBtn)
        .Field("showBtn", &EffectShieldCanvas::showBtn)
        .Field("isDoAction", &EffectShieldCanvas::isDoAction)
        .Field("isHideAllEffect", &EffectShieldCanvas::isHideAllEffect);
}

void EffectShieldCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(hideBtn, this, &EffectShieldCanvas::OnHide);
    BindClick(showBtn, this, &EffectShieldCanvas::OnShow);
}

// Cuts the text at its commas and parses the pieces one by one. "10101,x,10201" gives 10101 and
// 10201. A text with no usable piece, such as "x", gives an empty list, which callers must tell
// apart from no list at all.
std::optional<std::vector<int>> EffectShieldCanvas::ParseIds(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<int> ids;
    std::size_t start = 0;
    // The test is <= so that a text ending in a comma still gets a last, empty piece, which is
    // then skipped.
    while (start <= text.size()) {
        // For the last piece find returns npos, and the minimum turns that into the text's length.
        // Without it, comma + 1 would wrap round to 0 and the loop would start over for ever. In
        // "10101,10201" the ends are 5 and 11, so start becomes 6 and then 12, which is past the
        // length of 11.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (const std::optional<std::int32_t> id =
                engine::TryParse<std::int32_t>(std::string_view(text).substr(start, comma - start))) {
            ids.push_back(*id);
        }
        start = comma + 1;
    }
    return ids;
}

// A missing field counts as an empty text: no list, so the handlers leave the effects alone.
std::optional<std::vector<int>> EffectShieldCanvas::Ids() const {
    return idInputField ? ParseIds(idInputField->GetText()) : std::nullopt;
}

void EffectShieldCanvas::OnHide() {
    const engine::Handle<ActorCloneEffectManager> effects = ActorCloneEffectManager::Instance();
    // The toggle wins over the id field: while it is on, the ids are not even read.
    if (shieldAllEffectToggle && shieldAllEffectToggle->IsOn()) {
        if (effects) {
            effects->ShowOrHideAllEffect(false);
        }
        Mark(shieldAllEffectText, true);
        // Tells OnShow which of the two kinds of hide to undo, whatever the toggle says by then.
        isHideAllEffect = true;
    } else if (const std::optional<std::vector<int>> ids = Ids()) {
        if (effects) {
            effects->ShowOrHideTargetEffect(false, ids);
        }
        isHideAllEffect = false;
        Mark(shieldIdEffectText, true);
    }
    isDoAction = true;
}

void EffectShieldCanvas::OnShow() {
    if (!isDoAction) {
        return;
    }
    const engine::Handle<ActorCloneEffectManager> effects = ActorCloneEffectManager::Instance();
    // Follows the kind of the last hide. After a hide by id the field is read again, so the ids it
    // holds now are the ones put back.
    if (isHideAllEffect) {
        if (effects) {
            effects->ShowOrHideAllEffect(true);
        }
        Mark(shieldAllEffectText, false);
        isDoAction = false;
    } else if (const std::optional<std::vector<int>> ids = Ids()) {
        if (effects) {
            effects->ShowOrHideTargetEffect(true, ids);
        }
        // Cleared only once something was shown. With an empty id field the flag stays set, and
        // another click can still undo the hide.
        isDoAction = false;
        Mark(shieldIdEffectText, false);
    }
}

void UIShieldCanvas::Describe(engine::Type<UIShieldCanvas>& type) {
    type.Field("shieldText", &UIShieldCanvas::shieldText)
        .Field("hideBtn", &UIShieldCanvas::hideBtn)
        .Field("showBtn", &UIShieldCanvas::showBtn)
        .Field("hideAllBtn", &UIShieldCanvas::hideAllBtn)
        .Field("showAllBtn", &UIShieldCanvas::showAllBtn);
}

void UIShieldCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(hideBtn, this, &UIShieldCanvas::OnHide);
    BindClick(showBtn, this, &UIShieldCanvas::OnShow);
    BindClick(hideAllBtn, this, &UIShieldCanvas::OnHideAll);
    BindClick(showAllBtn, this, &UIShieldCanvas::OnShowAll);
}

// A failed call leaves the old text and colour in place, so the label keeps telling the last state
// that was reached.
void UIShieldCanvas::Report(bool done, const char* text, bool hidden) const {
    if (done && shieldText) {
        shieldText->SetText(text);
        Mark(shieldText, hidden);
    }
}

void UIShieldCanvas::OnHide() {
    const engine::Handle<ActorCloneManagerFace> face = Face();
    // The chain stops at the first missing handle and then counts as not done. The text says that
    // the UI has been blocked.
    Report(face && face->uiShieldManager && face->uiShieldManager->SetVisibleState(false), "UI已被屏蔽",
           true);
}

void UIShieldCanvas::OnShow() {
    const engine::Handle<ActorCloneManagerFace> face = Face();
    Report(face && face->uiShieldManager && face->uiShieldManager->SetVisibleState(true), "UI正常显示",
           false);
}

void UIShieldCanvas::OnHideAll() {
    // The call for all the UI is static, so it works without a Face, unlike the two handlers
    // above.
    Report(UIShieldManager::SetAllVisibleState(false), " 全部UI已被屏蔽", true);
}

void UIShieldCanvas::OnShowAll() {
    Report(UIShieldManager::SetAllVisibleState(true), "UI正常显示", false);
}

void RenderCanvas::Describe(engine::Type<RenderCanvas>& type) {
    type.Field("hideSceneBtn", &RenderCanvas::hideSceneBtn)
        .Field("showSceneBtn", &RenderCanvas::showSceneBtn)
        .Field("hideUIBtn", &RenderCanvas::hideUIBtn)
        .Field("showUIBtn", &RenderCanvas::showUIBtn)
        .Field("hideRoleBtn", &RenderCanvas::hideRoleBtn)
        .Field("showRoleBtn", &RenderCanvas::showRoleBtn)
        .Field("mScene", &RenderCanvas::mScene);
}

void RenderCanvas::Init(engine::Handle<ActorCloneUIManager> mgr) {
    AbstractActorCanvas::Init(std::move(mgr));
    BindClick(hideSceneBtn, this, &RenderCanvas::OnHideScene);
    BindClick(showSceneBtn, this, &RenderCanvas::OnShowScene);
    BindClick(hideUIBtn, this, &RenderCanvas::OnHideUI);
    BindClick(showUIBtn, this, &RenderCanvas::OnShowUI);
    BindClick(hideRoleBtn, this, &RenderCanvas::OnHideRole);
    BindClick(showRoleBtn, this, &RenderCanvas::OnShowRole);
}

void RenderCanvas::OnHideScene() {
    if (const engine::Handle<engine::Node> scenery = engine::Node::Find(kSceneryName)) {
        // OnShowScene does no search of its own and relies on this handle. It is replaced only
        // when a node was found, so hiding again with no such node keeps the earlier one.
        mScene = scenery;
        scenery->SetActive(false);
    }
}

void RenderCanvas::OnShowScene() {
    // Empty until a hide has found the scenery, and then there is nothing to show.
    if (mScene) {
        mScene->SetActive(true);
    }
}

// Switches the GUI manager's whole node, where UIShieldCanvas goes through the shield managers and
// reports in a label.
void RenderCanvas::ShowUI(bool isShow) {
    if (const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::Instance()) {
        ui->GetNode().SetActive(isShow);
    }
}

// Works on the entity manager's node and not on single creatures, so what the clone manager hid
// one by one keeps its own state.
void RenderCanvas::ShowRoles(bool isShow) {
    if (const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance()) {
        entities->GetNode().SetActive(isShow);
    }
}

}  // namespace ActorSystem
