#pragma once

#include <cstdint>
#include <string>

#include "engine/base/handle.h"
#include "engine/base/text/text.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

/// The seam to the HUD: the HUD folder implements both interfaces and installs the second when it starts;
/// the installer lives in scene_object_hud.cpp, beside the entity's display hooks.

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace ConfigData {
struct entity_hud_option;
}

namespace Framework {

/// When an entity's name or HP bar shows. The same values serve both.
enum class eHUD_DisplayFlag : std::int32_t {
    /// As the HUD settings' global flag says.
    eDontCare = 0,
    eNever = 1,
    eAlways = 2,
    eOnHarm = 3,
    eOnChangeHP = 4,
    eOnSelect = 5,
    eOnSelect_OnHarm = 6,
    eOnSelect_OnChangeHP = 7,
};

}  // namespace Framework

namespace GameLogic {

class SceneObject;

/// Where something floats over an entity: its name plate, its combat text.
class HUDComponentTarget {
public:
    virtual ~HUDComponentTarget() = default;

    virtual engine::Vector3 BillBoardPosition() const = 0;
};

/// An entity's head-over display as the entity drives it: name, guild and title lines, bars, chat and icons.
/// The HUD implements it on a component; the entity holds it by handle.
class IHeadOverDisplay {
public:
    virtual ~IHeadOverDisplay() = default;

    /// No text hides the name line; with `fadeout` a shown name fades after a while.
    virtual void SetName(const engine::OptionalText& name, bool fadeout) = 0;
    virtual void SetNameColor(engine::Color color) = 0;
    virtual void SetNameVisible(bool active) = 0;
    virtual void SetTaskState(std::int32_t state) = 0;
    virtual void SetGuildText(const std::string& guild, const std::string& position) = 0;
    virtual void SetHUDActive(std::int32_t state) = 0;
    virtual void SetPrefix(bool is_show, const std::string& text) = 0;
    virtual void SetCountDown(std::int32_t value) = 0;
    virtual void SetChat(const std::string& text) = 0;
    /// Seconds.
    virtual void SetChatDialogue(const std::string& text, float time) = 0;
    virtual bool IsChatDialogue() const = 0;
    virtual void StartEmot(const std::string& icon, float duration) = 0;
    virtual void EndEmot(const std::string& icon) = 0;
    virtual void AttachSlot(std::int32_t slot, const std::string& bundle, const std::string& asset) = 0;
    virtual void AttachSprite(std::int32_t slot, const std::string& bundle, const std::string& asset) = 0;
    /// The three title lines.
    virtual void SetTouXian(bool is_show, const std::string& text1, const std::string& text2,
                            const std::string& text3) = 0;
    virtual void SetHPBarSprite(const engine::Shared<engine::Sprite>& sprite) = 0;
    /// Ratios in [0, 1].
    virtual void ShowHPBar(float ratio, bool fadeout) = 0;
    virtual void UpdateHPBar(float ratio) = 0;
    virtual void HideHP(bool fadeout) = 0;
    /// Whether the display has an MP bar at all.
    virtual bool HasMPBar() const = 0;
    virtual void ShowMPBar(float ratio, bool fadeout) = 0;
    virtual void UpdateMPBar(float ratio) = 0;
    virtual void SetOfflineText(bool visible) = 0;
    virtual void SetVisible(bool visible) = 0;
    /// The countdown of a monster's appearance, in seconds.
    virtual void SetMonDelayTime(float seconds) = 0;
    virtual engine::Transform& DisplayTransform() const = 0;
};

/// The HUD's side of head-over displays, installed by the HUD when it starts. Entities ask it for their
/// display and give it back.
class IHeadOverDisplays {
public:
    virtual ~IHeadOverDisplays() = default;

    /// None installed until the HUD starts; entities then make no display.
    static IHeadOverDisplays* Installed();
    static void Install(IHeadOverDisplays* displays);

    /// A display of the template `prefab_index` on the HUD canvas, following `target`.
    virtual engine::Handle<IHeadOverDisplay> Link(SceneObject& target, int prefab_index) = 0;
    /// Takes the display off the canvas and back to its pool.
    virtual void Unlink(engine::Handle<IHeadOverDisplay> display) = 0;
    /// Re-evaluates the canvas conditions that decide whether the entity's display shows.
    virtual void RefreshCondition(SceneObject& target) = 0;
    /// The settings' flag for entities whose own flag is eDontCare.
    virtual Framework::eHUD_DisplayFlag GlobalNameFlag() const = 0;
    virtual Framework::eHUD_DisplayFlag GlobalHPFlag() const = 0;
    /// The display options of an entity type; null when it has none.
    virtual const ConfigData::entity_hud_option* GetOption(int entity_type) const = 0;
};

}  // namespace GameLogic
