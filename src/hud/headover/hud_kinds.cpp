/*
 * Implements what the head-over kinds add to HUDComponent: guild lines and title images, a quest
 * icon, a respawn countdown, timed pet dialogue and a default name colour. The setters write
 * straight into the linked UI parts, and most of them tolerate a part that is not linked. Since
 * elements are reused, the Despawn overrides run the base step first and then undo what the last
 * owner left visible. The countdown advances in FrameStep, while the dialogue is ended by a
 * delayed call.
 */
#include "hud/headover/hud_kinds.h"

#include <cmath>

#include "core/text/language.h"
#include "core/timing/time_helper.h"
#include "engine/base/time.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"
#include "ui/images/image_variants.h"

REGISTER_CLASS(HUDPlayer, HUDComponent);
REGISTER_CLASS(HUDNPC, HUDComponent);
REGISTER_CLASS(HUDMonster, HUDComponent);
REGISTER_CLASS(HUDHomePet, HUDComponent);
REGISTER_CLASS(HUDName, HUDComponent);
REGISTER_CLASS(HUDTeleport, HUDName);
REGISTER_CLASS(HUDHPBar, HUDComponent);
REGISTER_CLASS(HUDDropItem, HUDComponent);
REGISTER_CLASS(HUDTIME, HUDComponent);

namespace {

// Used as the key for Language::Get; the text that comes back is put after the remaining time.
constexpr const char* kRespawnSuffix = "后刷新";
constexpr float kPetDialogueSeconds = 3;

void SetIconOf(const engine::Handle<CSGUI::CSGUIImage>& image, const std::string& icon) {
    if (image) {
        image->SetIcon(icon);
    }
}

void ActivateIfInactive(engine::Node& node) {
    if (!node.ActiveSelf()) {
        node.SetActive(true);
    }
}

}  // namespace

void HUDPlayer::HUDInfo::Describe(engine::Type<HUDInfo>& type) {
    type.Field("id", &HUDInfo::id).Field("go", &HUDInfo::go);
}

void HUDPlayer::Describe(engine::Type<HUDPlayer>& type) {
    type.Field("HUDList", &HUDPlayer::HUDList)
        .Field("TouXian", &HUDPlayer::TouXian)
        .Field("TouXianNum", &HUDPlayer::TouXianNum)
        .Field("TouXianFont", &HUDPlayer::TouXianFont)
        .Field("TouXianNode", &HUDPlayer::TouXianNode)
        .Field("GuildNode", &HUDPlayer::GuildNode)
        .Field("GuildNameText", &HUDPlayer::GuildNameText)
        .Field("GuildPosText", &HUDPlayer::GuildPosText)
        .Field("prefix", &HUDPlayer::prefix);
}

// An empty guild name hides the whole node. Both texts are written even then, so no earlier
// guild's lines remain in them.
void HUDPlayer::SetGuildText(const std::string& GuildName, const std::string& GuildPos) {
    if (GuildNode) {
        GuildNode->SetActive(!GuildName.empty());
    }
    if (GuildNameText) {
        GuildNameText->SetText(GuildName);
    }
    if (GuildPosText) {
        GuildPosText->SetText(GuildPos);
    }
}

// Without TouXianNode not even the icons are set. Hiding switches the node alone and leaves the
// three icons as they were.
void HUDPlayer::SetTouXian(bool isShow, const std::string& str1, const std::string& str2,
                           const std::string& str3) {
    if (!TouXianNode) {
        return;
    }
    if (TouXianNode->ActiveSelf() != isShow) {
        TouXianNode->SetActive(isShow);
    }
    if (isShow) {
        SetIconOf(TouXian, str1);
        SetIconOf(TouXianNum, str2);
        SetIconOf(TouXianFont, str3);
    }
}

void HUDPlayer::SetPrefix(bool isShow, const std::string& str) {
    SetIconOf(prefix, isShow ? str : std::string());
}

void HUDPlayer::SetHUDActive(std::int32_t mask) {
    for (const HUDInfo& info : HUDList) {
        if (info.go) {
            // Every bit of the id must be set: mask 5 shows id 4 or 5 but not id 6, because 5 & 6
            // gives 4. An id of 0 matches any mask.
            info.go->SetActive((mask & info.id) == info.id);
        }
    }
}

void HUDPlayer::Despawn() {
    HUDComponent::Despawn();
    // The next player to get this element must not inherit a coloured name or a guild line. The
    // guild texts stay as they are until SetGuildText writes them again.
    SetNameColor(engine::kWhite);
    if (GuildNode) {
        GuildNode->SetActive(false);
    }
}

void HUDNPC::Describe(engine::Type<HUDNPC>& type) {
    type.Field("StateTask", &HUDNPC::StateTask).Field("TaskStateSprite", &HUDNPC::TaskStateSprite);
}

void HUDNPC::SetTaskState(std::int32_t taskState) {
    // The root is switched on for any state, even one that hides the icon or when there is no icon
    // at all.
    if (TopRoot) {
        ActivateIfInactive(TopRoot->GetNode());
    }
    if (!StateTask) {
        return;
    }
    if (taskState != 0 && taskState != 1) {
        StateTask->SetEnabled(false);
        return;
    }
    // With no sprite to show, the icon keeps whatever state it had.
    if (TaskStateSprite.empty() || !TaskStateSprite.front()) {
        return;
    }
    StateTask->SetEnabled(true);
    // Both visible states share the first sprite and differ only in the grey switch below. The
    // native size is taken after the sprite is set, because it depends on that sprite.
    StateTask->SetOverrideSprite(TaskStateSprite.front());
    StateTask->SetNativeSize();
    StateTask->SetGray(taskState == 1);
}

void HUDNPC::Despawn() {
    HUDComponent::Despawn();
    if (StateTask) {
        StateTask->SetEnabled(false);
    }
}

void HUDMonster::Describe(engine::Type<HUDMonster>& type) {
    type.Field("_offlineText", &HUDMonster::_offlineText).Field("_delayText", &HUDMonster::_delayText);
}

void HUDMonster::SetOfflineText(bool visible) {
    if (_offlineText) {
        _offlineText->SetEnabled(visible);
    }
}

// The text is cleared at once and filled by the next FrameStep. Zero or a negative number stops a
// running countdown, which is how Despawn uses it.
void HUDMonster::SetDelayTime(int sec) {
    if (_delayText) {
        _delayText->SetText("");
    }
    delayTime = static_cast<float>(sec);
    isShow = sec > 0;
}

void HUDMonster::FrameStep() {
    if (!isShow || !_delayText) {
        return;
    }
    delayTime -= engine::Time::Delta();
    // Rounding up keeps the last second visible: with 2.3 seconds left it shows 3, and with 0.4
    // left it shows 1.
    _delayText->SetText(Common::TimeHelper::GetHMS(engine::CeilToInt(delayTime)) +
                        GameCore::Language::Get(kRespawnSuffix));
    // The text written just above is cleared in the same step, so a finished countdown leaves no
    // zero behind.
    if (delayTime <= 0) {
        isShow = false;
        _delayText->SetText("");
    }
}

void HUDMonster::Despawn() {
    HUDComponent::Despawn();
    SetOfflineText(false);
    SetDelayTime(0);
}

void HUDHomePet::Describe(engine::Type<HUDHomePet>& type) {
    type.Field("mPetDialogue", &HUDHomePet::mPetDialogue)
        .Method("SetDialogue", &HUDHomePet::SetDialogue)
        .Method("HideHuD", &HUDHomePet::HideHuD);
}

void HUDHomePet::SetDialogue(const std::string& text) {
    // HideHuD switches off this whole node, so a new line has to switch it on again first.
    ActivateIfInactive(GetNode());
    if (TopRoot) {
        ActivateIfInactive(TopRoot->GetNode());
    }
    if (mPetDialogue) {
        if (!_text) {
            // The lookup is done once and kept. Inactive children are included, since the dialogue
            // may still be hidden when its first line arrives.
            _text = mPetDialogue->GetComponentInChildren<engine::Text>(engine::Inactive::Include);
        }
        if (_text) {
            _text->SetText(text);
        }
    }
    CallAfter(kPetDialogueSeconds, {this, &HUDHomePet::HideHuD});
}

void HUDHomePet::HideHuD() {
    GetNode().SetActive(false);
}

// Goes back to the teleport blue, where HUDPlayer goes back to white.
void HUDTeleport::Despawn() {
    HUDComponent::Despawn();
    SetNameColor(sDefaultColor);
}
