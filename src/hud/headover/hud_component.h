#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"
#include "entity/objects/head_over_display.h"
#include "resources/pools/pooled_asset.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Sprite;
class Template;
class Text;
}  // namespace engine

namespace CSGUI {
class CSGUIProgressbar;
class CSGUIProgressbarBase;
class CSGUITextArea;
}  // namespace CSGUI

namespace Loaders {
class AssetMultiGameObjectRefLoader;
class AssetMultiSpriteRefLoader;
}  // namespace Loaders

/// The display over one target's head: name, HP and MP bars, a chat bubble and numbered slots of objects,
/// sprites and bars. A mask records which parts show; while it is not 0 the component is enabled and places
/// itself over its target in the late step, and when the last part goes it disables itself and costs nothing.
/// Pooled: hidden by scale, never by deactivation.
class HUDComponent : public PoolSystem::HUDPooledAsset, public GameLogic::IHeadOverDisplay {
    // Side by side and first: a frame's placement of a plate reads these and nothing else of it, unless it
    // moves.
    bool mHasTarget = false;
    /// Its place among the enabled plates, in the order of enabling and so of their late steps.
    std::uint32_t m_stepPlace = 0;
    engine::Handle<GameLogic::HUDComponentTarget> mTarget;
    /// The UI point of the last placement.
    std::optional<engine::Vector3> m_placedAt;

public:
    using Target = GameLogic::HUDComponentTarget;

    static void Describe(engine::Type<HUDComponent>& type);

    HUDComponent();
    ~HUDComponent() override;

    static constexpr int m_component_bit_base = 0;
    static constexpr int m_hp_progress_bit = 0;
    static constexpr int m_mp_progress_bit = 1;
    static constexpr int m_name_text_bit = 2;
    static constexpr int m_name_desc_text_bit = 3;
    static constexpr int m_chat_bubble_bit = 4;
    static constexpr int m_attach_slot_bit = 10;
    static constexpr int m_parent_slot_bit = 20;

    // The timings that every head-over uses, in seconds; the condition configuration sets them.
    static float hp_display_delay();
    static float name_display_delay();
    static float fadout_delay();

    /// Empty once the target is gone.
    void SetTarget(engine::Handle<Target> target);
    bool HasTarget() const { return mHasTarget; }
    engine::Handle<Target> GetTarget() const { return mTarget; }
    int ComponentFlag() const { return m_component_flag; }
    /// Sets or clears one bit of the mask: setting enables the component, and clearing the last disables it.
    void SetComponentVisibleFlag(int bit, bool flag);

    // Fractions run from 0 to 1 of a bar's maximum.
    void ShowHPBar(float f, bool fadeout) override;
    void UpdateHPBar(float f) override;
    void ShowMPBar(float f, bool fadeout) override;
    void UpdateMPBar(float f) override;
    void HideHP(bool fadeout) override;
    void HideMP(bool fadeout);
    bool HasMPBar() const override;
    void SetHPBarSprite(const engine::Shared<engine::Sprite>& sprite) override;

    void SetName(const engine::OptionalText& txt, bool fadeout) override;
    void SetNameVisible(bool active) override;
    void SetNameColor(engine::Color color) override;
    void SetOfflineText(bool /*visible*/) override {}

    void SetChat(const std::string& text) override;
    /// A time of 0 or less keeps the bubble until the next one.
    void SetChatDialogue(const std::string& text, float time) override;
    bool IsChatDialogue() const override;

    /// An empty bundle clears the slot. Slot numbers outside the template's slots raise IndexError.
    void AttachHUDSlot(int slotindex, const std::string& assetbundle, const std::string& assetname);
    void AttachHUDSprite(int slotindex, const std::string& assetbundle, const std::string& assetname);
    /// A fraction below 0 hides the slot's bar.
    void ShowSlotBar(int slotindex, float f, bool fadeout);
    void AttachSlot(std::int32_t slot, const std::string& bundle, const std::string& asset) override {
        AttachHUDSlot(slot, bundle, asset);
    }
    void AttachSprite(std::int32_t slot, const std::string& bundle, const std::string& asset) override {
        AttachHUDSprite(slot, bundle, asset);
    }

    void SetVisible(bool visible) override { HUDPooledAsset::SetVisible(visible); }
    void Respawn() override;
    void Despawn() override;

    void StartEmot(const std::string& /*icon*/, float /*duration*/) override {}
    void EndEmot(const std::string& /*icon*/) override {}
    void KillEmotTweens() {}
    void SetDebug(const std::string& /*text*/) {}

    // What the kinds add. On the plain head-over they do nothing, or raise where the caller relies on them.
    virtual void SetTime(int time);
    void SetTaskState(std::int32_t task_state) override;
    virtual void FollowNameEnabled(bool /*enabled*/) {}
    void SetCountDown(std::int32_t /*value*/) override {}
    void SetGuildText(const std::string& /*guild*/, const std::string& /*position*/) override {}
    void SetTouXian(bool /*is_show*/, const std::string& /*text1*/, const std::string& /*text2*/,
                    const std::string& /*text3*/) override {}
    void SetHUDActive(std::int32_t /*mask*/) override {}
    virtual void SetDelayTime(int /*sec*/) {}
    void SetPrefix(bool /*is_show*/, const std::string& /*text*/) override {}
    void SetMonDelayTime(float seconds) override;
    engine::Transform& DisplayTransform() const override { return GetTransform(); }

    engine::Handle<CSGUI::CSGUIProgressbar> hpProgress;
    engine::Handle<CSGUI::CSGUIProgressbar> MP_Progress;
    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Transform> ChatBubblePrefab;
    engine::Handle<engine::Transform> ChatBubbleRoot;
    float ChatBubbleY = 50;
    float ChatBubbleDelay = 3;
    engine::Handle<engine::RectTransform> TopRoot;
    std::vector<engine::Handle<engine::Transform>> SlotParents;
    std::vector<engine::Handle<engine::Node>> AttachedSlot;

    /// Empty until the first bubble.
    engine::Handle<CSGUI::CSGUITextArea> ChatBubble() const { return chatBubble; }

protected:
    void DidWake() override;
    void DidEnable() override;
    void DidDisable() override;
    void WillDestroy() override;
    void LateStep() override;

    /// The world point under the head-over, from the map camera through the UI camera; none while either
    /// camera is missing.
    static std::optional<engine::Vector3> UIPointOf(engine::Vector3 world);

private:
    static int BitOf(int bit) { return engine::Bit(bit); }
    void SetBit(int bit);
    void ClearBit(int bit);
    static int TargetValue(const CSGUI::CSGUIProgressbarBase& bar, float f);
    /// Asks for the fields and the targets of the plates that step a few places after this one.
    void PrefetchLaterPlates() const;

    void OnHPFadeEnd();
    void OnMPFadeEnd();
    void EndOFNameTextTweener();
    void ShowChatDialogue(float delay);
    void ResetShowChatDialogue();
    void CloseChatDialogue();
    void OnSlotLoaded(int slot, const engine::Shared<engine::Template>& asset);
    engine::Transform& SlotParent(int slot) const;

    engine::Tween NameTextTweener;
    engine::Handle<CSGUI::CSGUITextArea> chatBubble;
    engine::Handle<engine::CanvasGroup> chatBubbleCanvasGroup;
    bool chatBubbleShowAnimating = false;
    engine::Tween m_chatScaleTween;
    engine::Tween m_chatFadeTween;
    std::unique_ptr<Loaders::AssetMultiSpriteRefLoader> m_slotSpriteLoader;
    std::unique_ptr<Loaders::AssetMultiGameObjectRefLoader> m_slotGOLoader;
    bool firstSetHP = true;
    bool firstSetMP = true;
    int m_component_flag = 0;
};
