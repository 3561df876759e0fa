/*
 * Fills chat bubbles from message records and sizes them to their text. DidWake stores the
 * template's sizes and positions, SetMessageData writes the name, text, icons and badges, and
 * DOLayout then measures the text and places the parts, so they have to run in that order. Rows
 * are reused for later messages, which is why layout starts from the stored places and default
 * sizes. SplitVoiceTag separates a voice clip's length and id from the text; they feed the voice
 * label, DOLayout and PlayVoice.
 */
#include <algorithm>
#include <cstddef>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/settings/chat_settings.h"
#include "chat/views/chat_boxes.h"
#include "chat/views/chat_window.h"
#include "chat/voice/voice_tag.h"
#include "engine/base/text/format.h"
#include "engine/base/text/regex.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"
#include "ui/script/window_lua.h"
#include "ui/widgets/pointer/clickers.h"

namespace GameLogic {

REGISTER_CLASS(CSGUIChatBoxBase, engine::Component);
REGISTER_CLASS(CSGUIChatBox, CSGUIChatBoxBase);

namespace {

constexpr float kFieldExtraWidth = 15;
constexpr float kFieldExtraHeight = 20;
constexpr float kVoiceBubbleMinWidth = 250;
constexpr float kVoiceGap = 5;
constexpr float kRightVoiceInset = 20;
constexpr float kRightVoiceFieldShift = 82;
constexpr const char* kBroadcastIcon = "emot_imge_7";

engine::Handle<engine::RectTransform> RectOf(const engine::Handle<engine::Node>& node) {
    return node ? node->GetComponent<engine::RectTransform>() : engine::Handle<engine::RectTransform>();
}

// A null component gives a null handle, so the callers test the result once instead of testing
// both the part and its transform.
template <class T>
engine::Handle<engine::RectTransform> RectOf(const engine::Handle<T>& component) {
    return component ? component->GetNode().template GetComponent<engine::RectTransform>()
                     : engine::Handle<engine::RectTransform>();
}

void SetLabel(const engine::Handle<engine::Node>& node, const std::string& text) {
    if (node) {
        if (const engine::Handle<engine::Text> label = node->GetComponentInChildren<engine::Text>()) {
            label->SetText(text);
        }
    }
}

template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
    if (part) {
        part->GetNode().SetActive(shown);
    }
}

// An index past the end gives no sprite instead of reading outside the list. A negative id cast to
// size_t becomes huge and ends up here as well.
engine::Shared<engine::Sprite> SpriteAt(const std::vector<engine::Shared<engine::Sprite>>& sprites,
                                        std::size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}

std::uint8_t ByteAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    return index < bytes.size() ? bytes[index] : 0;
}

/// Which of the three VIP kind sprites the active-kinds byte shows; none for no kind.
std::optional<std::size_t> VipKindSprite(std::uint8_t kinds) {
    // The highest bit set wins: 5 (binary 101) gives sprite 2, 3 gives sprite 1 and 1 gives sprite
    // 0. Bits above the third also lead to sprite 2.
    if ((kinds >> 2) != 0) {
        return 2;
    }
    if ((kinds >> 1) != 0) {
        return 1;
    }
    if (kinds != 0) {
        return 0;
    }
    return std::nullopt;
}

}  // namespace

VoiceTag SplitVoiceTag(const std::string& message) {
    VoiceTag tag{.text = message, .length = std::nullopt, .id = {}};
    const std::optional<engine::RegexMatch> match = VoiceTagPattern().Find(message);
    if (!match) {
        return tag;
    }
    // The length is set even when the group is empty, since its presence is what tells
    // SetMessageData that the message has a voice clip.
    tag.length = std::string(match->groups.size() > 1 ? match->groups[1] : std::string_view());
    tag.id = std::string(match->groups.size() > 2 ? match->groups[2] : std::string_view());
    // Removes each exact copy of the matched tag. A second tag with another length or id differs
    // in its text and stays in the message.
    tag.text = engine::ReplaceAll(message, match->Text(), "");
    return tag;
}

void CSGUIChatBoxBase::Describe(engine::Type<CSGUIChatBoxBase>& type) {
    type.Field("LvText", &CSGUIChatBoxBase::LvText)
        .Field("NameText", &CSGUIChatBoxBase::NameText)
        .Field("ChatField", &CSGUIChatBoxBase::ChatField)
        .Field("ChatFixedHeight", &CSGUIChatBoxBase::ChatFixedHeight)
        .Field("ChatBoxHeightOffset", &CSGUIChatBoxBase::ChatBoxHeightOffset)
        .Field("PrefabIndex", &CSGUIChatBoxBase::PrefabIndex);
}

// The size has to be taken before the first DOLayout, which overwrites it. A row taken back from
// the pool keeps this first value.
void CSGUIChatBoxBase::DidWake() {
    ChatBoxRectTransform = GetNode().GetComponent<engine::RectTransform>();
    ChatFieldRectTransform = RectOf(ChatField);
    if (ChatBoxRectTransform) {
        DefaultChatBoxSize = ChatBoxRectTransform->Size();
    }
}

// Reading tolerates a row without a text field and gives an empty text; SetText requires the
// field.
std::string CSGUIChatBoxBase::text() const {
    return ChatField ? ChatField->GetText() : std::string();
}

void CSGUIChatBoxBase::SetText(const std::string& value) {
    engine::Require(ChatField).SetText(value);
}

void CSGUIChatBoxBase::SetMessageData(const engine::Shared<ChatStruct>& data) {
    MessageData.Set(data);
}

void CSGUIChatBox::Describe(engine::Type<CSGUIChatBox>& type) {
    type.Field("PublicSprite", &CSGUIChatBox::PublicSprite)
        .Field("serverName", &CSGUIChatBox::serverName)
        .Field("ChatBG", &CSGUIChatBox::ChatBG, engine::Scripted())
        .Field("ChannelIcon", &CSGUIChatBox::ChannelIcon)
        .Field("HeadIcon", &CSGUIChatBox::HeadIcon)
        .Field("FlagIcons", &CSGUIChatBox::FlagIcons)
        .Field("FlagIconRoot", &CSGUIChatBox::FlagIconRoot)
        .Field("LeftToRight", &CSGUIChatBox::LeftToRight)
        .Field("Voice", &CSGUIChatBox::Voice)
        .Field("VoiceLength", &CSGUIChatBox::VoiceLength)
        .Field("VipIcons", &CSGUIChatBox::VipIcons)
        .Field("VIP", &CSGUIChatBox::VIP)
        .Field("VipLevel", &CSGUIChatBox::VipLevel)
        .Field("VipZhuanShi", &CSGUIChatBox::VipZhuanShi)
        .Field("ChatBG_GapTop", &CSGUIChatBox::ChatBG_GapTop)
        .Field("ChatBG_GapLeft", &CSGUIChatBox::ChatBG_GapLeft)
        .Field("ChatBG_GapBottom", &CSGUIChatBox::ChatBG_GapBottom)
        .Field("ChatBG_GapRight", &CSGUIChatBox::ChatBG_GapRight)
        .Field("Name_VIPIcon_Gap", &CSGUIChatBox::Name_VIPIcon_Gap, engine::Scripted())
        .Field("ZongShiImage", &CSGUIChatBox::ZongShiImage, engine::Scripted())
        .Field("ActorIdText", &CSGUIChatBox::ActorIdText, engine::Scripted())
        .Method("OnHeadIconClicked", &CSGUIChatBox::OnHeadIconClicked)
        .Method("OnOpenClick", &CSGUIChatBox::OnOpenClick)
        .Method("PlayVoice", &CSGUIChatBox::PlayVoice);
}

// Shared wake-up of the two bubble classes. It needs ChatFieldRectTransform, so
// CSGUIChatBoxBase::DidWake has to run first. When there is a background, its height replaces the
// ChatFixedHeight set on the template.
template <class Bubble>
void CSGUIChatBoxBase::WakeGrowingBubble(Bubble& bubble) {
    bubble.ChatBGRectTransform = RectOf(bubble.ChatBG);
    if (bubble.ChatBGRectTransform) {
        bubble.DefaultChatBGRectTransformSize = bubble.ChatBGRectTransform->Size();
        bubble.ChatFixedHeight = bubble.DefaultChatBGRectTransformSize.y;
    }
    bubble.NameTextRectTransform = RectOf(bubble.NameText);
    // Keeps the field's right edge for bubbles on the right, so that DOLayout can move the left
    // edge as the width changes. A field at x = -400 with a width of 300 has its edge at -100; a
    // text 120 wide then starts at -220.
    if (!bubble.LeftToRight && bubble.ChatFieldRectTransform) {
        bubble.ChatFieldRectTransformOriginX =
            bubble.ChatFieldRectTransform->AnchoredPosition().x + bubble.ChatFieldRectTransform->Size().x;
    }
    if (bubble.HeadIcon) {
        if (const auto clicks =
                bubble.HeadIcon->GetNode().template GetComponent<CSGUI::CSGUIClickHandler>()) {
            clicks->OnClickEvent.Add({engine::Handle<Bubble>(&bubble), &Bubble::OnHeadIconClicked});
        }
    }
}

// The template's body is in this source file, so both versions are instantiated here for other
// source files to link against.
template void CSGUIChatBoxBase::WakeGrowingBubble(CSGUIChatBox& bubble);
template void CSGUIChatBoxBase::WakeGrowingBubble(CSGUIChatBoxSys& bubble);

void CSGUIChatBox::DidWake() {
    CSGUIChatBoxBase::DidWake();
    WakeGrowingBubble(*this);
    _voiceT = RectOf(Voice);
    // DOLayout moves the field, for a voice clip even downwards. Starting again from this place
    // keeps repeated layouts from adding up.
    if (ChatFieldRectTransform) {
        _chatFieldCtp = ChatFieldRectTransform->AnchoredPosition();
    }
    // Templates that leave the label unset may still have it as a child under this path.
    if (!serverName) {
        if (const engine::Handle<engine::Node> label = GetNode().FindChild("top/serverName")) {
            serverName = label->GetComponent<engine::Text>();
        }
    }
}

// The record must not be null: it is read at once, and CSGUIChatBoxList::AppendChat checks it
// before taking a row.
void CSGUIChatBox::SetMessageData(const engine::Shared<ChatStruct>& data) {
    VoiceTag voice = SplitVoiceTag(data->msg);
    std::string msg = std::move(voice.text);
    // Set anew for each message, so a reused row does not lay out the voice part of the message
    // before.
    _hasVoice = voice.length.has_value();
    if (_hasVoice) {
        _voiceLength = *voice.length;
        _voiceId = voice.id;
        SetLabel(VoiceLength, _voiceLength + "''");
    }
    _data = data;
    CSGUIChatBoxBase::SetMessageData(data);

    const ChatActorInfo* sender = data->actorInfo().get();
    const std::string sender_name = sender ? sender->actorName : std::string();
    const ChatSettings::Chat_requirement* settings =
        ChatSettings::GetChatSettings().channel_settings.Find(data->channelID);
    // Without channel rules or a sender there is nothing to style by: the row shows the name,
    // empty for a missing sender, joined to the message.
    if (!settings || !sender) {
        SetText(sender_name + msg);
        return;
    }
    if (NameText) {
        NameText->SetText(sender_name);
        NameText->SetColor(settings->fullstyle_namecolor);
    }
    if (serverName) {
        serverName->SetText("<color=yellow>s" + std::to_string(sender->serverID) + "</color>");
        // The server label is shown for senders from another server than the player's own.
        serverName->GetNode().SetActive(sender->serverID != MainPlayerServerId());
    }
    if (LvText) {
        LvText->SetText(std::to_string(sender->actorlevel));
    }
    engine::Require(ChatField).SetColor(settings->fullstyle_textcolor);
    if (HeadIcon) {
        // An icon of 0 means that none is chosen, and the job picks the picture: icon 0 with job 3
        // gives "icon_role_3".
        HeadIcon->SetIcon("icon_role_" + std::to_string(sender->icon != 0 ? sender->icon : sender->Job()));
    }
    std::string icon_name = settings->icon;
    // Both changes have to precede SetText and SetIcon below, which use the altered text and icon
    // name.
    if (sender->IsGuangBo()) {
        msg = "<color=#f00f19>" + msg + "</color>";
        icon_name = kBroadcastIcon;
    }
    SetText(msg);
    if (data->channelID != static_cast<int>(eChatChannel::ePrivate) && ChannelIcon) {
        ChannelIcon->SetIcon(icon_name);
    }
    SetLabel(ActorIdText, sender_name);
    // Runs after the plain level was written to LvText, because ShowVip may replace that text with
    // the level counted from a badge.
    if (VIP) {
        ShowVip(*sender);
    }
    HideCountedFlagIcons(*sender);
    // Places the flags beside the name, measured after the new name is set. With the name at x =
    // 80, a width of 100 and a gap of 5, the root goes to 185 on a left bubble and to -25 on a
    // right one. Starting from the name's place keeps reuse from shifting the flags further.
    if (FlagIconRoot && NameTextRectTransform && NameText) {
        const float shift = Name_VIPIcon_Gap + NameText->PreferredWidth();
        const float name_x = NameTextRectTransform->AnchoredPosition().x;
        const engine::Vector2 place = FlagIconRoot->AnchoredPosition();
        FlagIconRoot->SetAnchoredPosition({LeftToRight ? name_x + shift : name_x - shift, place.y});
    }
    // Hidden for now; DOLayout switches it on again when the message has a voice clip.
    if (Voice) {
        Voice->SetActive(false);
    }
}

// The caller has checked VIP, which is used here without a test. VipLevel, VipZhuanShi,
// ZongShiImage and LvText may each be absent.
void CSGUIChatBox::ShowVip(const ChatActorInfo& sender) {
    // A record from an older server may carry fewer bytes: what is missing counts as 0.
    const std::uint8_t kinds = ByteAt(sender.vipinfo, 0);
    const std::uint8_t level = ByteAt(sender.vipinfo, 1);
    VIP->SetActive(level != 0);
    if (level != 0 && VipLevel) {
        VipLevel->SetText(std::to_string(level));
    }
    if (VipZhuanShi) {
        const std::optional<std::size_t> kind = VipKindSprite(kinds);
        VipZhuanShi->GetNode().SetActive(kind.has_value());
        if (kind) {
            VipZhuanShi->SetSprite(SpriteAt(VipIcons, *kind));
        }
    }
    const std::optional<ZongShiImageModel> badge = GetZongShiImg(sender.actorlevel);
    Show(ZongShiImage, badge.has_value());
    if (badge) {
        if (ZongShiImage) {
            ZongShiImage->SetSprite(SpriteAt(PublicSprite, static_cast<std::size_t>(badge->SpriteID)));
        }
        if (LvText) {
            // The level is shown relative to the badge: level 130 with a SubNum of 100 reads 30.
            LvText->SetText(std::to_string(static_cast<int>(sender.actorlevel) - badge->SubNum));
        }
    }
}

// Disables the icons beyond the count and leaves the counted ones as they are. The bytes are read
// in pairs, and a pair counts when its second byte is not 0: {1, 5, 2, 0, 4, 3} counts two, so of
// four icons the last two are disabled. An odd byte at the end is ignored.
void CSGUIChatBox::HideCountedFlagIcons(const ChatActorInfo& sender) {
    std::size_t counted = 0;
    for (std::size_t i = 0; i + 1 < sender.vipinfo.size() && counted < FlagIcons.size(); i += 2) {
        if (sender.vipinfo[i + 1] != 0) {
            ++counted;
        }
    }
    for (std::size_t i = counted; i < FlagIcons.size(); ++i) {
        if (FlagIcons[i]) {
            if (const auto image = FlagIcons[i]->GetNode().GetComponent<engine::Image>()) {
                image->SetEnabled(false);
            }
        }
    }
}

std::optional<ZongShiImageModel> CSGUIChatBox::GetZongShiImg(int level) {
    std::optional<ZongShiImageModel> found;
    // The last entry in table order whose threshold is reached wins, so thresholds have to ascend
    // for the highest to be found. With 100 and 200, level 150 gets the badge of 100, level 250
    // that of 200, and level 50 none.
    for (const auto& [threshold, badge] : Chat().ZongShiImage) {
        if (threshold <= level) {
            found = badge;
        }
    }
    return found;
}

void CSGUIChatBox::DOLayout() {
    engine::Text& field = engine::Require(ChatField);
    engine::RectTransform& field_rect = engine::Require(ChatFieldRectTransform);
    // The field's own width is the cap and is not changed here: in a field 300 wide, a text of 100
    // gives 115 and one of 400 gives 300.
    const float w = std::min(field.PreferredWidth() + kFieldExtraWidth, field_rect.Size().x);
    const float h = field.PreferredHeight() + kFieldExtraHeight;
    engine::Vector2 field_place = _chatFieldCtp;
    if (!LeftToRight) {
        field_place.x = ChatFieldRectTransformOriginX - w;
    }
    field_rect.SetAnchoredPosition(field_place);
    float bg_w = w + ChatBG_GapLeft + ChatBG_GapRight;
    float bg_h = h + ChatBG_GapTop + ChatBG_GapBottom;
    engine::Vector2 row = DefaultChatBoxSize;
    // The row grows by what the background needs beyond its default height. With a default
    // background of 60 in a row of 90, a background of 90 makes the row 120; a smaller one leaves
    // the row at its default.
    if (bg_h > DefaultChatBGRectTransformSize.y) {
        row.y = bg_h - DefaultChatBGRectTransformSize.y + DefaultChatBoxSize.y;
    }
    if (_hasVoice && Voice) {
        Voice->SetActive(true);
        // Widened before anything is placed, because the positions on the right side are worked
        // out from this width.
        bg_w = std::max(bg_w, kVoiceBubbleMinWidth);
        // The clip's height plus the gap is what the text moves down and what row and background
        // gain: a clip 30 high adds 35.
        const float extra = (_voiceT ? _voiceT->Size().y : 0) + kVoiceGap;
        if (LeftToRight) {
            field_rect.SetAnchoredPosition({field_place.x, field_place.y - extra});
        } else {
            // Right bubbles count leftwards, hence the negative x. At the minimum width of 250 the
            // clip goes to -230 and the text to -332.
            if (_voiceT) {
                const engine::Vector3 voice_place = _voiceT->LocalPosition();
                _voiceT->SetLocalPosition({-(bg_w - kRightVoiceInset), voice_place.y, voice_place.z});
            }
            field_rect.SetAnchoredPosition({-(bg_w + kRightVoiceFieldShift), field_place.y - extra});
        }
        row.y += extra;
        bg_h += extra;
    }
    // CSGUIChatBoxList::Reposition stacks the rows by this height, so it has to be set before that
    // pass.
    if (ChatBoxRectTransform) {
        ChatBoxRectTransform->SetSize(row);
    }
    if (ChatBGRectTransform) {
        ChatBGRectTransform->SetSize({bg_w, bg_h});
    }
}

void CSGUIChatBox::OnHeadIconClicked() {
    ChatInterface::OnActorClickEvent(MessageData.Get());
}

void CSGUIChatBox::OnOpenClick() {
    const engine::Handle<ChatWindow> window = ChatWindow::Instance();
    const ChatActorInfo* sender = _data ? _data->actorInfo().get() : nullptr;
    if (!window || !window->winlua || !sender) {
        return;
    }
    // The script gets the sender as one text of id, name, job and level joined by "-", such as
    // "42-Name-3-120", then the row's position and the server id.
    window->winlua->Call("ExtenOpen2",
                         std::to_string(sender->actorID) + "-" + sender->actorName + "-" +
                             std::to_string(sender->Job()) + "-" + std::to_string(sender->actorlevel),
                         GetNode().GetTransform().Position(), sender->serverID);
}

void CSGUIChatBox::PlayVoice() {
    // Does nothing while there is no chat service. The id is the one SetMessageData took from the
    // voice tag.
    if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
        service->PlayVoice(_voiceId, static_cast<int>(MainPlayerId()));
    }
}

}  // namespace GameLogic
