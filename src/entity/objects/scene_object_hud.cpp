/*
 * Decides when an object's name and HP bar appear over its head, and passes the resulting calls to
 * its display. Each of the two parts has its own flag, which falls back to the installed
 * IHeadOverDisplays when it is eDontCare. Configuration, selection and HP changes read these flags
 * and end in SetHUDName, DisplayHPBar, UpdateHPBar or HideHPBar. SetupHUDFlags has to run before a
 * decision that should follow the configuration row. OnHPChange also depends on mIsSelected, kept
 * by OnSelected and OnDeselected, and on the mark mMarkDisplayHP, which it clears.
 */
#include "config/rows/hud_rows.h"
#include "engine/base/immortal.h"
#include "engine/scene/transform.h"
#include "entity/objects/scene_object.h"
#include "net/attributes/entity_attr.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

using Framework::eHUD_DisplayFlag;

namespace {

constexpr int kMPKey = 10;
constexpr int kMaxMPKey = 14;

// Returns a reference to the pointer, so that Install can assign through it and Installed reads
// the same one.
IHeadOverDisplays*& InstalledDisplays() {
    return engine::Immortal<IHeadOverDisplays*>();
}

bool OnSelect(eHUD_DisplayFlag flag) {
    return flag == eHUD_DisplayFlag::eOnSelect || flag == eHUD_DisplayFlag::eOnSelect_OnHarm ||
           flag == eHUD_DisplayFlag::eOnSelect_OnChangeHP;
}

/// hp / maxHP in double precision; none for a record that is no creature's or a maximum of 0.
std::optional<double> HPRatioOf(const engine::Shared<NetWorkUnit::entity_attr>& record, std::uint64_t hp) {
    // A null record ends here too, since dynamic_cast of a null pointer yields null.
    const auto* creature = dynamic_cast<const NetWorkUnit::creature_attr*>(record.get());
    if (!creature || creature->maxHP() == 0) {
        return std::nullopt;
    }
    // Both sides are converted before dividing: 250 of 1000 gives 0.25, where integer division
    // would give 0. Nothing clamps the result, so an hp above the maximum gives more than 1.
    return static_cast<double>(hp) / static_cast<double>(creature->maxHP());
}

}  // namespace

IHeadOverDisplays* IHeadOverDisplays::Installed() {
    return InstalledDisplays();
}

// Keeps the bare pointer and takes no ownership, so the installed object must outlive its use or
// be replaced first. With null installed, the global flags read as eDontCare and SetupHUDFlags
// changes nothing.
void IHeadOverDisplays::Install(IHeadOverDisplays* displays) {
    InstalledDisplays() = displays;
}

// The object's own flag wins over the global one. When neither decides, the answer is eDontCare,
// which matches no case in OnHPChange and is not a selection flag, so events leave the name as it
// is.
eHUD_DisplayFlag SceneObject::EffectiveNameFlag() const {
    if (HUD_Name_DisplayFlag != eHUD_DisplayFlag::eDontCare) {
        return HUD_Name_DisplayFlag;
    }
    const IHeadOverDisplays* displays = IHeadOverDisplays::Installed();
    return displays ? displays->GlobalNameFlag() : eHUD_DisplayFlag::eDontCare;
}

eHUD_DisplayFlag SceneObject::EffectiveHPFlag() const {
    if (HUD_HP_DisplayFlag != eHUD_DisplayFlag::eDontCare) {
        return HUD_HP_DisplayFlag;
    }
    const IHeadOverDisplays* displays = IHeadOverDisplays::Installed();
    return displays ? displays->GlobalHPFlag() : eHUD_DisplayFlag::eDontCare;
}

// Null until a display exists, so callers must check. The pointer leads into the display and must
// not be kept beyond it.
engine::Transform* SceneObject::GetHudTransform() const {
    return _mHasHUD && _mHudHP ? &_mHudHP->DisplayTransform() : nullptr;
}

// "Creates": the display is made first, and the call is dropped when there is still none (no HUD yet).
#define WITH_NEW_DISPLAY(call)                                      \
    CreateHUD();                                                    \
    if (const engine::Handle<IHeadOverDisplay> display = _mHudHP) { \
        display->call;                                              \
    }
// "Needs": nothing without a display.
#define WITH_DISPLAY(call)                                          \
    if (const engine::Handle<IHeadOverDisplay> display = _mHudHP) { \
        display->call;                                              \
    }

void SceneObject::SetHUDName(const engine::OptionalText& name, bool fadeout) {
    // Clearing a name needs no display, so none is created merely to show nothing.
    if (!name && !_mHudHP) {
        return;
    }
    WITH_NEW_DISPLAY(SetName(name, fadeout));
}

void SceneObject::SetOfflineText(bool visible) {
    WITH_DISPLAY(SetOfflineText(visible));
}

void SceneObject::SetTaskIcon(std::int32_t state) {
    WITH_NEW_DISPLAY(SetTaskState(state));
}

void SceneObject::SetGuildName(const std::string& guild, const std::string& position) {
    WITH_NEW_DISPLAY(SetGuildText(guild, position));
}

void SceneObject::SetHUDActive(std::int32_t state) {
    WITH_NEW_DISPLAY(SetHUDActive(state));
}

void SceneObject::SetHUDPrefix(bool is_show, const std::string& text) {
    WITH_NEW_DISPLAY(SetPrefix(is_show, text));
}

void SceneObject::SetCountDown(std::int32_t value) {
    WITH_NEW_DISPLAY(SetCountDown(value));
}

void SceneObject::SetChat(const std::string& text) {
    WITH_NEW_DISPLAY(SetChat(text));
}

void SceneObject::SetChatDialogue(const std::string& text, float time) {
    CreateHUD();
    // The cooldown is reset even when no display could be made, because these two lines stand
    // outside the display check.
    isChatDialogueCool = false;
    chatDialogueCoolTime = 0;
    WITH_DISPLAY(SetChatDialogue(text, time));
}

bool SceneObject::IsChatDialogue() const {
    return _mHudHP && _mHudHP->IsChatDialogue();
}

void SceneObject::StartEmot(const std::string& icon, float duration) {
    WITH_NEW_DISPLAY(StartEmot(icon, duration));
}

void SceneObject::EndEmot(const std::string& icon) {
    WITH_NEW_DISPLAY(EndEmot(icon));
}

void SceneObject::AttachHUDSlot(std::int32_t slot, const std::string& bundle, const std::string& asset) {
    WITH_NEW_DISPLAY(AttachSlot(slot, bundle, asset));
}

void SceneObject::AttachHUDSprite(std::int32_t slot, const std::string& bundle, const std::string& asset) {
    WITH_NEW_DISPLAY(AttachSprite(slot, bundle, asset));
}

void SceneObject::SetTouXian(bool is_show, const std::string& text1, const std::string& text2,
                             const std::string& text3) {
    WITH_NEW_DISPLAY(SetTouXian(is_show, text1, text2, text3));
}

// Without a display the colour is dropped and not stored here, so it has to be set again once a
// display exists.
void SceneObject::SetNameColor(engine::Color color) {
    WITH_DISPLAY(SetNameColor(color));
}

void SceneObject::SetHPBarSprite(const engine::Shared<engine::Sprite>& sprite) {
    WITH_DISPLAY(SetHPBarSprite(sprite));
}

void SceneObject::UpdateHPBar(float ratio) {
    WITH_DISPLAY(UpdateHPBar(ratio));
}

void SceneObject::UpdateMPBar(float ratio) {
    if (OptionInterface::IsEntityTypeSupportMPBar(static_cast<int>(mEntityType))) {
        WITH_DISPLAY(UpdateMPBar(ratio));
    }
}

void SceneObject::SetHUDVisible(bool flag) {
    WITH_NEW_DISPLAY(SetVisible(flag));
}

void SceneObject::SetNameVisible(bool active) {
    WITH_NEW_DISPLAY(SetNameVisible(active));
}

void SceneObject::HideHPBar(bool fadeout) {
    WITH_DISPLAY(HideHP(fadeout));
}

// Shows the HP bar first and then, for kinds and displays that support one, the MP bar. A missing
// record or an unsupported MP bar ends the call early but leaves the HP bar shown.
void SceneObject::DisplayHPBar(float ratio, bool fadeout) {
    WITH_NEW_DISPLAY(ShowHPBar(ratio, fadeout));
    const engine::Handle<IHeadOverDisplay> display = _mHudHP;
    const engine::Shared<NetWorkUnit::entity_attr> record = mEntityAttr;
    if (!display || !record || !OptionInterface::IsEntityTypeSupportMPBar(static_cast<int>(mEntityType)) ||
        !display->HasMPBar()) {
        return;
    }
    // With 30 under key 10 and 120 under key 14 the MP ratio is 0.25. A maximum of 0 skips the
    // call, which avoids the division and leaves the MP bar as it was.
    const std::int32_t max_mp = record->GetInt(kMaxMPKey);
    if (max_mp != 0) {
        display->ShowMPBar(static_cast<float>(record->GetInt(kMPKey)) / static_cast<float>(max_mp), fadeout);
    }
}

#undef WITH_DISPLAY
#undef WITH_NEW_DISPLAY

// Takes the current HP from the record, key 8, for callers that have no new value at hand. A dead
// object or one without a record is skipped, not hidden: a bar already on screen stays.
void SceneObject::ShowHPBar(bool fadeout) {
    if (IsDead() || !mEntityAttr) {
        return;
    }
    if (const std::optional<double> ratio = HPRatioOf(mEntityAttr, mEntityAttr->GetULong(8))) {
        DisplayHPBar(static_cast<float>(*ratio), fadeout);
    }
}

// Copies the flags for this kind of object from its configuration row. Without installed displays
// or a row, both flags keep their earlier values.
void SceneObject::SetupHUDFlags() {
    const IHeadOverDisplays* displays = IHeadOverDisplays::Installed();
    const ConfigData::entity_hud_option* row =
        displays ? displays->GetOption(static_cast<int>(mEntityType)) : nullptr;
    if (!row) {
        return;
    }
    int name_flag = row->name_flag;
    int hp_flag = row->hp_flag;
    // An entry for this entity's id replaces both of the row's flags together, and is looked up
    // only when the row is not overriding. The id and type come from SetEntityAttr, which must
    // therefore have run.
    if (!row->overriding) {
        if (const auto entry = row->entity_dict.find(mEntityID); entry != row->entity_dict.end()) {
            name_flag = entry->second.name_flag;
            hp_flag = entry->second.hp_flag;
        }
    }
    HUD_Name_DisplayFlag = static_cast<eHUD_DisplayFlag>(name_flag);
    HUD_HP_DisplayFlag = static_cast<eHUD_DisplayFlag>(hp_flag);
}

// Only turns on what is eAlways. Hiding what is eNever is left to RefreshHUDDisplay, which suits
// an object that may already show something.
void SceneObject::SetupHUDDisplay(bool fadeout) {
    SetupHUDFlags();
    if (HUD_Name_DisplayFlag == eHUD_DisplayFlag::eAlways) {
        SetHUDName(EntityName(), fadeout);
    }
    if (HUD_HP_DisplayFlag == eHUD_DisplayFlag::eAlways) {
        ShowHPBar(false);
    }
}

void SceneObject::RefreshHUDDisplay(bool fadeout) {
    SetupHUDFlags();
    if (HUD_Name_DisplayFlag == eHUD_DisplayFlag::eNever) {
        SetHUDName(std::nullopt, fadeout);
    } else if (HUD_Name_DisplayFlag == eHUD_DisplayFlag::eAlways) {
        SetHUDName(EntityName(), fadeout);
    }
    if (HUD_HP_DisplayFlag == eHUD_DisplayFlag::eNever) {
        HideHPBar(fadeout);
    } else if (HUD_HP_DisplayFlag == eHUD_DisplayFlag::eAlways) {
        ShowHPBar(fadeout);
    }
}

// Applies the given global flags to the parts whose own flag is eDontCare; a part with its own
// flag ignores them. The arguments are not stored, so later events still ask the installed
// displays.
void SceneObject::RefreshHUDDisplay(eHUD_DisplayFlag name_flag, eHUD_DisplayFlag hp_flag) {
    if (HUD_Name_DisplayFlag == eHUD_DisplayFlag::eDontCare) {
        if (name_flag == eHUD_DisplayFlag::eNever) {
            SetHUDName(std::nullopt, false);
        } else if (name_flag == eHUD_DisplayFlag::eAlways) {
            SetHUDName(EntityName(), false);
        }
    }
    if (HUD_HP_DisplayFlag == eHUD_DisplayFlag::eDontCare) {
        if (hp_flag == eHUD_DisplayFlag::eNever) {
            HideHPBar(false);
        } else if (hp_flag == eHUD_DisplayFlag::eAlways) {
            ShowHPBar(false);
        }
    }
}

void SceneObject::HideHUDDisplay(bool fadeout) {
    SetHUDName(EntityName(), fadeout);
    HideHPBar(fadeout);
}

// Shows the parts with one of the three selection flags, without fading. The selected state is
// also what keeps OnHPChange from replacing that name with a fading one.
void SceneObject::OnSelected() {
    mIsSelected = true;
    if (OnSelect(EffectiveNameFlag())) {
        SetHUDName(EntityName(), false);
    }
    if (OnSelect(EffectiveHPFlag())) {
        ShowHPBar(false);
    }
}

void SceneObject::OnDeselected() {
    mIsSelected = false;
    if (OnSelect(EffectiveNameFlag())) {
        SetHUDName(std::nullopt, false);
    }
    if (OnSelect(EffectiveHPFlag())) {
        HideHPBar(false);
    }
}

// Reached for a new HP value and, through OnUlongChange, for a new maximum, in which case both
// arguments are the current HP. The mark is read once at the start, so the name and the bar decide
// on the same value.
void SceneObject::OnHPChange(std::uint64_t new_value, std::uint64_t /*old_value*/) {
    const bool marked = mMarkDisplayHP;
    switch (EffectiveNameFlag()) {
        case eHUD_DisplayFlag::eOnHarm:
            if (marked) {
                SetHUDName(EntityName(), true);
            }
            break;
        case eHUD_DisplayFlag::eOnChangeHP:
            SetHUDName(EntityName(), true);
            break;
        case eHUD_DisplayFlag::eOnSelect_OnHarm:
            if (marked && !mIsSelected) {
                SetHUDName(EntityName(), true);
            }
            break;
        case eHUD_DisplayFlag::eOnSelect_OnChangeHP:
            if (!mIsSelected) {
                SetHUDName(EntityName(), true);
            }
            break;
        default:
            break;
    }
    // Uses the value passed in and not the record's HP: 300 of a maximum of 1200 gives 0.25. With
    // no ratio the bar is left alone, yet the mark below is still cleared.
    if (const std::optional<double> ratio = HPRatioOf(mEntityAttr, new_value)) {
        const auto r = static_cast<float>(*ratio);
        // A marked change brings the bar up and lets it fade. An unmarked one only moves the bar
        // of an existing display and creates nothing.
        const auto show_or_update = [&] {
            if (marked) {
                DisplayHPBar(r, true);
            } else {
                UpdateHPBar(r);
            }
        };
        switch (EffectiveHPFlag()) {
            case eHUD_DisplayFlag::eAlways:
                DisplayHPBar(r, false);
                break;
            case eHUD_DisplayFlag::eOnHarm:
                show_or_update();
                break;
            case eHUD_DisplayFlag::eOnChangeHP:
                DisplayHPBar(r, true);
                break;
            case eHUD_DisplayFlag::eOnSelect:
                // An unselected object needs no update here, since OnSelected computes the ratio
                // afresh from the record.
                if (mIsSelected) {
                    DisplayHPBar(r, false);
                }
                break;
            case eHUD_DisplayFlag::eOnSelect_OnHarm:
                if (mIsSelected) {
                    DisplayHPBar(r, false);
                } else {
                    show_or_update();
                }
                break;
            case eHUD_DisplayFlag::eOnSelect_OnChangeHP:
                // One call covers both halves of the flag: the bar stays while the object is
                // selected and fades otherwise.
                DisplayHPBar(r, !mIsSelected);
                break;
            default:
                break;
        }
    }
    // Cleared whatever the flags were, so a mark counts for one change and cannot make a later one
    // look like harm.
    mMarkDisplayHP = false;
}

void SceneObject::SetChatDialogueCoolTime(float seconds) {
    isChatDialogueCool = true;
    chatDialogueCoolTime = seconds;
    // The earlier timer must go first, or it would end the new cooldown too soon: with 5 seconds
    // started at 0 and again at 3, it would fire at 5 instead of 8.
    m_coolChatDialogue.Stop();
    m_coolChatDialogue = CallAfter(seconds, {this, &SceneObject::CoolChatDialogue});
}

void SceneObject::CoolChatDialogue() {
    isChatDialogueCool = false;
    chatDialogueCoolTime = 0;
}

}  // namespace GameLogic
