/*
 * Runs one head-over plate: its bars, name, chat bubble and slots, and its place on the screen.
 * Each visible part holds a bit in m_component_flag; setting one enables the component, and
 * clearing the last disables it, so a plate with nothing to show takes no late steps. While
 * enabled, LateStep projects the target's billboard position from the map camera onto the UI
 * camera and moves the plate if the point changed. Fades and tweens call back to clear their bits.
 * Despawn wipes what one user left behind before the pool hands the plate to the next.
 */
#include "hud/headover/hud_component.h"

#include "core/loop/game_frame.h"
#include "core/step_order.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/camera_projection.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "hud/headover/destroy_event.h"
#include "hud/headover/hud_context.h"
#include "resources/holders/asset_multi_game_object_ref_loader.h"
#include "resources/holders/asset_multi_sprite_ref_loader.h"
#include "ui/widgets/bars/progressbars.h"
#include "ui/widgets/text/text_area.h"

REGISTER_CLASS(HUDComponent, PoolSystem::HUDPooledAsset);
REGISTER_CLASS(DestroyEvent, engine::Component);

namespace {

using Bar = CSGUI::CSGUIProgressbarBase;

constexpr float kBubblePopSeconds = 0.2f;

/// The conversions of the map camera and the UI camera, worked out once a frame for all plates: in the late
/// pass the camera rig has placed the cameras before the plates, and no plate moves them.
struct PlateCameras {
    int frame = -1;
    engine::Handle<engine::Camera> map;
    engine::Handle<engine::Camera> ui;
    std::optional<engine::CameraProjection> from_world;
    std::optional<engine::CameraProjection> onto_ui;
};

PlateCameras& CamerasOfThisFrame(const engine::Handle<engine::Camera>& map,
                                 const engine::Handle<engine::Camera>& ui) {
    static PlateCameras cameras;
    const int frame = engine::Time::FrameCount();
    // The cameras are part of the key, so a camera swapped within a frame also causes a rebuild.
    // Both handles are dereferenced here, and UIPointOf has checked them beforehand.
    if (cameras.frame != frame || cameras.map != map || cameras.ui != ui) {
        cameras = {.frame = frame,
                   .map = map,
                   .ui = ui,
                   .from_world = engine::CameraProjection(*map),
                   .onto_ui = engine::CameraProjection(*ui)};
    }
    return cameras;
}

/// The enabled plates in the order of enabling, which is that of their late steps.
std::vector<HUDComponent*>& EnabledPlates() {
    // Plain pointers, which rely on DidDisable taking each plate out of the list.
    static std::vector<HUDComponent*> plates;
    return plates;
}

/// How many places ahead a plate asks for the fields of a later plate, and for a later plate's target.
constexpr std::size_t kPlateAhead = 8;
// Keep this below kPlateAhead: a plate's fields must have been asked for some steps before its
// target handle is read.
constexpr std::size_t kTargetAhead = 4;

void SetScale(engine::Transform& transform, float scale) {
    transform.SetLocalScale(engine::Vector3(scale));
}

}  // namespace

void DestroyEvent::Describe(engine::Type<DestroyEvent>& type) {
    type.Field("onDestroyEvent", &DestroyEvent::onDestroyEvent);
}

void HUDComponent::Describe(engine::Type<HUDComponent>& type) {
    // This order puts the plates after the camera rig in the late pass, which the shared
    // conversions of CamerasOfThisFrame depend on.
    type.Order(GameCore::StepOrder::kNamePlates)
        .Field("hpProgress", &HUDComponent::hpProgress)
        .Field("MP_Progress", &HUDComponent::MP_Progress)
        .Field("NameText", &HUDComponent::NameText)
        .Field("ChatBubblePrefab", &HUDComponent::ChatBubblePrefab)
        .Field("ChatBubbleRoot", &HUDComponent::ChatBubbleRoot)
        .Field("ChatBubbleY", &HUDComponent::ChatBubbleY)
        .Field("ChatBubbleDelay", &HUDComponent::ChatBubbleDelay)
        .Field("TopRoot", &HUDComponent::TopRoot)
        .Field("SlotParents", &HUDComponent::SlotParents)
        .Field("AttachedSlot", &HUDComponent::AttachedSlot);
}

HUDComponent::HUDComponent() = default;
HUDComponent::~HUDComponent() = default;

float HUDComponent::hp_display_delay() {
    // Read from the context at every call, so changed timings count from the next fade onwards.
    return HUDContext::Current().timings.hp_display_delay;
}

float HUDComponent::name_display_delay() {
    return HUDContext::Current().timings.name_display_delay;
}

float HUDComponent::fadout_delay() {
    return HUDContext::Current().timings.fadout_delay;
}

void HUDComponent::SetTarget(engine::Handle<Target> target) {
    // The flag records that a target was given, while the handle can go empty by itself when the
    // target dies. LateStep treats either one as having no target.
    mHasTarget = static_cast<bool>(target);
    mTarget = target;
}

void HUDComponent::SetComponentVisibleFlag(int bit, bool flag) {
    if (flag) {
        SetBit(bit);
    } else {
        ClearBit(bit);
    }
}

void HUDComponent::SetBit(int bit) {
    // Enabling runs DidEnable, which puts the plate at the end of the late-step list.
    SetEnabled(true);
    m_component_flag |= BitOf(bit);
}

void HUDComponent::ClearBit(int bit) {
    m_component_flag &= ~BitOf(bit);
    // With the name and HP bits set, clearing the name keeps the plate enabled, and clearing HP
    // after it turns the plate off.
    if (m_component_flag == 0) {
        SetEnabled(false);
    }
}

int HUDComponent::TargetValue(const Bar& bar, float f) {
    // The fraction is cut off: a Max of 150 at 0.25 gives 37, and a Max of 100 at 0.005 gives 0,
    // so a small remainder can show as an empty bar.
    return engine::Truncate<int>(static_cast<float>(bar.Max) * f);
}

// Shows the HP bar at the fraction f, either to stay or to fade out again. The first value after a
// respawn is set directly and later ones are animated.
void HUDComponent::ShowHPBar(float f, bool fadeout) {
    SetBit(m_hp_progress_bit);
    if (!hpProgress) {
        return;
    }
    Bar& bar = *hpProgress;
    if (fadeout) {
        bar.ShowSelf();
        // An empty bar passes 0 in place of the display delay, so it does not linger before
        // fading.
        bar.Fade(Bar::eOut, fadout_delay(), f <= 0 ? 0 : hp_display_delay(), 0);
    } else if (f <= 0) {
        // Returns before the value is set, so firstSetHP keeps its state for the next showing.
        bar.HideSelf();
        return;
    } else {
        bar.ShowSelf();
        // A fade begun by an earlier call would otherwise go on and hide a bar that is meant to
        // stay.
        bar.CancelFadeout();
    }
    const int target = TargetValue(bar, f);
    // A pooled bar still holds the value of its former user; animating the first value would make
    // it slide from there.
    if (!firstSetHP) {
        bar.Animate(target, -1);
        return;
    }
    bar.SetValue(target);
    // This handler gives up the HP bit when a fade ends, which lets the plate switch off.
    bar.OnFadeoutFinish = {this, &HUDComponent::OnHPFadeEnd};
    firstSetHP = false;
}

void HUDComponent::OnHPFadeEnd() {
    ClearBit(m_hp_progress_bit);
}

// Follows a change in HP without bringing up a hidden bar. The new value is animated only while
// the bar is active.
void HUDComponent::UpdateHPBar(float f) {
    if (!hpProgress) {
        return;
    }
    const int target = TargetValue(*hpProgress, f);
    // The flag is left set on purpose of the next ShowHPBar, which attaches the fade handler under
    // it.
    if (firstSetHP) {
        hpProgress->SetValue(target);
    }
    if (hpProgress->isActive) {
        SetBit(m_hp_progress_bit);
        hpProgress->Animate(target, -1);
    }
}

bool HUDComponent::HasMPBar() const {
    return static_cast<bool>(MP_Progress);
}

// Works like ShowHPBar, with two differences: no bit is taken when the bar is missing, and an
// empty bar is scaled to 0 instead of being hidden with HideSelf.
void HUDComponent::ShowMPBar(float f, bool fadeout) {
    if (!MP_Progress) {
        return;
    }
    SetBit(m_mp_progress_bit);
    Bar& bar = *MP_Progress;
    if (fadeout) {
        SetScale(bar.GetTransform(), 1);
        bar.Fade(Bar::eOut, fadout_delay(), f <= 0 ? 0 : hp_display_delay(), 0);
    } else if (f <= 0) {
        // Scaling leaves the node's active state alone, and that state is what UpdateMPBar and
        // HideMP ask about.
        SetScale(bar.GetTransform(), 0);
        return;
    } else {
        SetScale(bar.GetTransform(), 1);
        bar.CancelFadeout();
    }
    const int target = TargetValue(bar, f);
    if (!firstSetMP) {
        bar.Animate(target, -1);
        return;
    }
    bar.SetValue(target);
    bar.OnFadeoutFinish = {this, &HUDComponent::OnMPFadeEnd};
    firstSetMP = false;
}

void HUDComponent::OnMPFadeEnd() {
    ClearBit(m_mp_progress_bit);
}

void HUDComponent::UpdateMPBar(float f) {
    if (MP_Progress && MP_Progress->GetNode().ActiveSelf()) {
        MP_Progress->Animate(TargetValue(*MP_Progress, f), -1);
    }
}

// Hides both bars, as HideMP runs even when there is no HP bar or it is inactive already.
void HUDComponent::HideHP(bool fadeout) {
    if (hpProgress && hpProgress->GetNode().ActiveSelf()) {
        if (fadeout) {
            // The bit stays until OnHPFadeEnd. Clearing it now could disable the plate, which
            // would stop following its target while the bar is still fading.
            hpProgress->Fade(Bar::eOut, fadout_delay(), 0, 0);
        } else {
            ClearBit(m_hp_progress_bit);
            hpProgress->HideSelf();
        }
    }
    HideMP(fadeout);
}

void HUDComponent::HideMP(bool fadeout) {
    if (!MP_Progress || !MP_Progress->GetNode().ActiveSelf()) {
        return;
    }
    if (fadeout) {
        MP_Progress->Fade(Bar::eOut, fadout_delay(), 0, 0);
    } else {
        ClearBit(m_mp_progress_bit);
        MP_Progress->HideSelf();
    }
}

void HUDComponent::SetHPBarSprite(const engine::Shared<engine::Sprite>& sprite) {
    if (hpProgress) {
        hpProgress->SetProgressImage(sprite);
    }
}

// A missing text removes the name and gives up its bit. An empty text counts as a name: it takes
// the bit and turns on name following.
void HUDComponent::SetName(const engine::OptionalText& txt, bool fadeout) {
    if (!txt) {
        ClearBit(m_name_text_bit);
        if (NameText) {
            NameText->SetText("");
        }
        FollowNameEnabled(false);
        return;
    }
    SetBit(m_name_text_bit);
    FollowNameEnabled(true);
    if (!NameText) {
        return;
    }
    NameText->SetText(*txt);
    // The old fade has to go before the alpha is restored, or it would keep lowering it and its
    // completion would erase the new name.
    NameTextTweener.Kill();
    NameTextTweener = {};
    NameText->SetAlpha(1);
    if (fadeout) {
        // The bit is held for the whole delay and fade, and EndOFNameTextTweener clears it
        // together with the text.
        NameTextTweener = engine::Tweens::Fade(*NameText, 0, fadout_delay())
                              .SetDelay(name_display_delay())
                              .OnComplete({this, &HUDComponent::EndOFNameTextTweener});
    }
}

void HUDComponent::EndOFNameTextTweener() {
    ClearBit(m_name_text_bit);
    NameTextTweener = {};
    if (NameText) {
        NameText->SetText("");
    }
    FollowNameEnabled(false);
}

void HUDComponent::SetNameVisible(bool active) {
    if (NameText) {
        // Only the scale changes, so the text, the name bit and a running fade carry on while the
        // name is out of sight.
        SetScale(NameText->GetTransform(), active ? 1 : 0);
    }
}

void HUDComponent::SetNameColor(engine::Color color) {
    if (NameText) {
        NameText->SetColor(color);
    }
}

void HUDComponent::SetChat(const std::string& text) {
    SetChatDialogue(text, ChatBubbleDelay);
}

// Shows text in the chat bubble, which is cloned at the first call and reused afterwards. A time
// above zero pops the bubble up and closes it later; zero or less leaves it standing.
void HUDComponent::SetChatDialogue(const std::string& text, float time) {
    if (!chatBubble) {
        if (!ChatBubblePrefab) {
            return;
        }
        engine::Handle<engine::Node> bubble;
        if (ChatBubbleRoot) {
            bubble = engine::Clone(ChatBubblePrefab->GetNode(), &ChatBubbleRoot->GetNode());
            if (const auto rect = bubble->GetComponent<engine::RectTransform>()) {
                // Under its own root the bubble sits exactly on the root's anchor.
                rect->SetAnchoredPosition({0, 0});
            }
        } else {
            engine::Node& parent = TopRoot ? TopRoot->GetNode() : GetNode();
            bubble = engine::Clone(ChatBubblePrefab->GetNode(), &parent);
            engine::Transform& placement = bubble->GetTransform();
            const engine::Vector3 local = placement.LocalPosition();
            // Without a root only the height is replaced, and the template's x and z are kept.
            placement.SetLocalPosition({local.x, ChatBubbleY, local.z});
        }
        // Inactive children are searched too, because the bubble is activated only further down.
        chatBubble = engine::Require(
            bubble->GetComponentInChildren<CSGUI::CSGUITextArea>(engine::Inactive::Include), *bubble);
        chatBubbleCanvasGroup = bubble->GetOrAddComponent<engine::CanvasGroup>();
        bubble->SetActive(true);
    } else {
        chatBubbleCanvasGroup->GetNode().SetActive(true);
    }
    chatBubble->SetText(text);
    // A bubble closed by its fade was left at alpha 0 and would stay invisible when reused.
    chatBubbleCanvasGroup->SetAlpha(1);
    engine::Transform& bubble = chatBubbleCanvasGroup->GetTransform();
    if (time > 0) {
        SetBit(m_chat_bubble_bit);
        // Starts from nothing so that the scale tween has something to grow.
        SetScale(bubble, 0);
        ShowChatDialogue(time);
    } else {
        SetScale(bubble, 1);
        // A fade from an earlier timed message would otherwise close this lasting one.
        ResetShowChatDialogue();
    }
}

void HUDComponent::ShowChatDialogue(float delay) {
    // The handles below are overwritten, so earlier tweens must be killed while they can still be
    // reached.
    ResetShowChatDialogue();
    m_chatScaleTween =
        engine::Tweens::Scale(chatBubbleCanvasGroup->GetTransform(), engine::Vector3(1), kBubblePopSeconds)
            .SetEase(engine::Ease::OutBack);
    // Both tweens start together: with a delay of 3, the bubble is full size after 0.2 seconds,
    // starts to fade at 3 and closes at about 3.2.
    m_chatFadeTween = engine::Tweens::Fade(*chatBubbleCanvasGroup, 0, kBubblePopSeconds)
                          .SetDelay(delay)
                          .OnComplete({this, &HUDComponent::CloseChatDialogue});
    chatBubbleShowAnimating = true;
}

void HUDComponent::ResetShowChatDialogue() {
    if (!chatBubbleShowAnimating) {
        return;
    }
    chatBubbleShowAnimating = false;
    m_chatScaleTween.Kill();
    m_chatFadeTween.Kill();
}

void HUDComponent::CloseChatDialogue() {
    ClearBit(m_chat_bubble_bit);
    chatBubbleShowAnimating = false;
    if (chatBubbleCanvasGroup) {
        // The node is only deactivated, so SetChatDialogue can reuse the bubble without cloning.
        chatBubbleCanvasGroup->GetNode().SetActive(false);
    }
}

bool HUDComponent::IsChatDialogue() const {
    return chatBubble && chatBubbleCanvasGroup && chatBubbleCanvasGroup->GetNode().ActiveSelf();
}

engine::Transform& HUDComponent::SlotParent(int slot) const {
    // An index out of range or an empty entry is no error: the object goes under TopRoot or,
    // without that, under the plate itself.
    if (slot >= 0 && static_cast<std::size_t>(slot) < SlotParents.size() && SlotParents[slot]) {
        return *SlotParents[slot];
    }
    return TopRoot ? static_cast<engine::Transform&>(*TopRoot) : GetTransform();
}

void HUDComponent::AttachHUDSlot(int slotindex, const std::string& assetbundle,
                                 const std::string& assetname) {
    engine::Handle<engine::Node>& attached = engine::At(AttachedSlot, slotindex);
    // Slots are numbered upwards from the base bit, so each slot holds the plate enabled
    // independently of the others.
    const int bit = m_attach_slot_bit + slotindex;
    // An empty bundle name clears the slot. The attached object is not destroyed here; listeners
    // of the DestroyEvent, if the plate has one, are told to tidy it.
    if (assetbundle.empty()) {
        ClearBit(bit);
        if (attached) {
            if (const auto event = GetComponent<DestroyEvent>()) {
                event->onDestroyEvent.Raise();
            }
        }
        return;
    }
    SetBit(bit);
    // Made at the first attachment and dropped by Despawn, so plates without slot objects carry no
    // loader.
    if (!m_slotGOLoader) {
        m_slotGOLoader = std::make_unique<Loaders::AssetMultiGameObjectRefLoader>();
    }
    m_slotGOLoader->LoadGameObject(assetbundle, assetname, slotindex, {this, &HUDComponent::OnSlotLoaded},
                                   true, Loaders::eABLoadPriority::eMid);
}

void HUDComponent::OnSlotLoaded(int slot, const engine::Shared<engine::Template>& asset) {
    // A failed load leaves the object already in the slot as it was.
    if (!asset) {
        return;
    }
    engine::Handle<engine::Node>& attached = engine::At(AttachedSlot, slot);
    if (attached) {
        // The former object goes only once its successor has arrived, so the slot is not empty
        // during the load.
        engine::DestroyNow(attached);
    }
    engine::Transform& parent = SlotParent(slot);
    attached = engine::Clone(asset->Root(), &parent.GetNode());
    parent.GetNode().SetActive(true);
}

void HUDComponent::AttachHUDSprite(int slotindex, const std::string& assetbundle,
                                   const std::string& assetname) {
    // Unlike SlotParent, there is no fallback here: the sprite needs the slot's own parent, which
    // must carry an image.
    engine::Transform& parent = engine::Require(engine::At(SlotParents, slotindex), GetNode());
    const int bit = m_parent_slot_bit + slotindex;
    if (assetbundle.empty()) {
        ClearBit(bit);
        // Hidden by scale, so the parent stays active and its image can be used again.
        SetScale(parent, 0);
        return;
    }
    SetBit(bit);
    SetScale(parent, 1);
    if (!m_slotSpriteLoader) {
        m_slotSpriteLoader = std::make_unique<Loaders::AssetMultiSpriteRefLoader>();
    }
    engine::Image& image = engine::Require(parent.GetNode().GetComponent<engine::Image>(), parent.GetNode());
    m_slotSpriteLoader->LoadSpriteAsset(image, assetbundle, assetname, false, true);
}

// Shows a bar that sits on a slot parent. Below zero the bar is removed and its bit cleared, at
// zero it fades or vanishes, and above zero it shows. It uses the same bits as AttachHUDSprite, so
// a slot should serve as one or the other.
void HUDComponent::ShowSlotBar(int slotindex, float f, bool fadeout) {
    engine::Transform& parent = engine::Require(engine::At(SlotParents, slotindex), GetNode());
    Bar& bar = engine::Require(parent.GetNode().GetComponent<Bar>(), parent.GetNode());
    const int bit = m_parent_slot_bit + slotindex;
    if (f < 0) {
        bar.HideSelf();
        ClearBit(bit);
        return;
    }
    SetBit(bit);
    if (fadeout) {
        SetScale(bar.GetTransform(), 1);
        // Captures a handle and not the bare pointer, so a callback that outlives the plate does
        // nothing. The bit is captured because each slot has its own.
        bar.OnFadeoutFinish = [self = engine::Handle<HUDComponent>(this), bit] {
            if (self) {
                self->ClearBit(bit);
            }
        };
        bar.Fade(Bar::eOut, fadout_delay(), f == 0 ? 0 : hp_display_delay(), 0);
    } else if (f == 0) {
        SetScale(bar.GetTransform(), 0);
        return;
    } else {
        SetScale(bar.GetTransform(), 1);
        bar.CancelFadeout();
    }
    // The value is set directly in every case; slot bars have no animated change.
    bar.SetValue(TargetValue(bar, f));
}

void HUDComponent::Respawn() {
    HUDPooledAsset::Respawn();
    // Despawn left the component disabled, and no bit is set yet; enabling it lets late steps run
    // from the start.
    SetEnabled(true);
}

void HUDComponent::Despawn() {
    for (const engine::Handle<engine::Node>& attached : AttachedSlot) {
        if (attached) {
            // Slot objects are put out of sight but kept; OnSlotLoaded destroys one when a new
            // object takes its slot.
            attached->SetActive(false);
        }
    }
    // Makes the next user's first HP and MP values jump into place instead of sliding from this
    // user's.
    firstSetHP = true;
    firstSetMP = true;
    if (NameText) {
        NameText->SetText("");
    }
    // A fade still running would clear the name of the head-over's next user.
    NameTextTweener.Kill();
    NameTextTweener = {};
    // The bubble is kept for the next user, but not its words.
    ResetShowChatDialogue();
    if (chatBubbleCanvasGroup) {
        chatBubbleCanvasGroup->GetNode().SetActive(false);
    }
    if (hpProgress) {
        hpProgress->HideSelf();
    }
    // Takes the plate off the late-step list through DidDisable.
    SetEnabled(false);
    m_slotGOLoader.reset();
    m_slotSpriteLoader.reset();
    // Zeroed in one go, since the component is already disabled and ClearBit has nothing left to
    // do.
    m_component_flag = 0;
    mHasTarget = false;
    mTarget = nullptr;
    // Without this, a next target at the very same point would be taken for an unchanged plate and
    // not be placed.
    m_placedAt.reset();
    // Comes last, so the plate is reset before the base hands it back.
    HUDPooledAsset::Despawn();
}

void HUDComponent::SetTime(int /*time*/) {
    throw engine::Error("HUDComponent.SetTime is not implemented");
}

void HUDComponent::SetTaskState(std::int32_t /*task_state*/) {
    throw engine::Error("{0}.SetTaskState is not implemented", Description().Name());
}

void HUDComponent::SetMonDelayTime(float seconds) {
    // The fraction is dropped, so 9.9 seconds are passed on as 9.
    SetDelayTime(engine::Truncate<int>(seconds));
}

void HUDComponent::DidWake() {
    FollowNameEnabled(false);
}

void HUDComponent::DidEnable() {
    HUDPooledAsset::DidEnable();
    // Each plate remembers its index, which lets DidDisable remove it and PrefetchLaterPlates look
    // ahead without a search.
    m_stepPlace = static_cast<std::uint32_t>(EnabledPlates().size());
    EnabledPlates().push_back(this);
}

void HUDComponent::DidDisable() {
    std::vector<HUDComponent*>& plates = EnabledPlates();
    // Erasing keeps the order, which must match that of the late steps; swapping in the last plate
    // would break it. When B leaves A, B, C, D, the places of C and D become 1 and 2.
    plates.erase(plates.begin() + static_cast<std::ptrdiff_t>(m_stepPlace));
    for (std::uint32_t place = m_stepPlace; place < plates.size(); ++place) {
        plates[place]->m_stepPlace = place;
    }
    HUDPooledAsset::DidDisable();
}

void HUDComponent::PrefetchLaterPlates() const {
    // Each step's first waits are on its plate's fields and its target, which lie all over the heap: asked
    // for a few steps ahead, those waits overlap. The target's plate was asked for earlier still, so reading
    // its handle here waits for little. A prefetch never faults, even on a target that has died since.
    const std::vector<HUDComponent*>& plates = EnabledPlates();
    // The distance is added on the left because size() is unsigned, and subtracting 8 from a
    // shorter list would wrap round.
    if (m_stepPlace + kPlateAhead < plates.size()) {
        __builtin_prefetch(&plates[m_stepPlace + kPlateAhead]->mHasTarget);
    }
    if (m_stepPlace + kTargetAhead < plates.size()) {
        if (const Target* target = plates[m_stepPlace + kTargetAhead]->mTarget.Get()) {
            __builtin_prefetch(target);
        }
    }
}

void HUDComponent::WillDestroy() {
    m_slotGOLoader.reset();
    HUDPooledAsset::WillDestroy();
}

// Goes from the world to the map camera's screen, and from that screen point to the UI camera's
// world. Gives none while either camera is absent.
std::optional<engine::Vector3> HUDComponent::UIPointOf(engine::Vector3 world) {
    if (!GameCore::GameFrame::hasMapCamera() || !GameCore::GameFrame::hasUICamera()) {
        return std::nullopt;
    }
    const engine::Handle<engine::Camera> map = GameCore::GameFrame::mainMapCamera();
    const engine::Handle<engine::Camera> ui = GameCore::GameFrame::UICamera();
    if (!map || !ui) {
        return std::nullopt;
    }
    const PlateCameras& cameras = CamerasOfThisFrame(map, ui);
    return cameras.onto_ui->ScreenToWorldPoint(cameras.from_world->WorldToScreenPoint(world));
}

void HUDComponent::LateStep() {
    // Runs before the early returns, so the later plates gain from it even when this one has
    // nothing to do.
    PrefetchLaterPlates();
    if (!mHasTarget || !mTarget) {
        // Despawn disables this plate and clears its target, so nothing below may run afterwards.
        Despawn();
        return;
    }
    const std::optional<engine::Vector3> point = UIPointOf(mTarget->BillBoardPosition());
    // Without cameras the plate stays where it is and tries again at its next step.
    if (!point) {
        return;
    }
    // An unchanged plate leaves its canvas's meshes alone.
    if (m_placedAt == point) {
        return;
    }
    m_placedAt = point;
    // On the canvas's plane, in one move: each move walks the plate's tree and tells its graphics.
    engine::Transform& placement = GetTransform();
    const engine::Handle<engine::Transform> parent = placement.Parent();
    // Without a parent, local and world positions are the same, so the point is used as it is.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(*point) : *point;
    placement.SetLocalPosition({local.x, local.y, 0});
}
