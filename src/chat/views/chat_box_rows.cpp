/*
 * Fills and sizes three kinds of chat row: a bubble whose background grows with its text, a
 * compact row built as one tagged string, and a fixed-size time stamp. Waking comes first because
 * it looks up rects that the layouts use. A message or time string then goes through SetText, and
 * DOLayout runs after that, since the bubble and the compact row measure the text already in the
 * field. The compact rows share one table of channel names, read at the moment a message is set.
 */
#include <algorithm>
#include <cstddef>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/settings/chat_settings.h"
#include "chat/views/chat_boxes.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"
#include "ui/widgets/pointer/clickers.h"

// The plain bubble, the compact row and the time row.

namespace GameLogic {

REGISTER_CLASS(CSGUIChatBoxSys, CSGUIChatBoxBase);
REGISTER_CLASS(CSGUIChatBoxSimple, CSGUIChatBoxBase);
REGISTER_CLASS(ChatTimeScript, CSGUIChatBoxBase);

namespace {

// Padding added to the text's preferred size before the bubble's own gaps are counted.
constexpr float kFieldExtraWidth = 15;
constexpr float kFieldExtraHeight = 20;
constexpr float kSimpleExtraHeight = 2.5f;
constexpr const char* kChannelTagColor = "#00CC66";
constexpr engine::Vector2 kTimeFieldPlace{0, 25};

template <class T>
engine::Handle<engine::RectTransform> RectOf(const engine::Handle<T>& component) {
    // An unassigned component gives an empty handle, so callers test the result before use. The
    // template keyword is needed because the node's type depends on T.
    return component ? component->GetNode().template GetComponent<engine::RectTransform>()
                     : engine::Handle<engine::RectTransform>();
}

}  // namespace

void CSGUIChatBoxSys::Describe(engine::Type<CSGUIChatBoxSys>& type) {
    type.Field("ChatBG", &CSGUIChatBoxSys::ChatBG)
        .Field("ChannelIcon", &CSGUIChatBoxSys::ChannelIcon)
        .Field("HeadIcon", &CSGUIChatBoxSys::HeadIcon)
        .Field("LeftToRight", &CSGUIChatBoxSys::LeftToRight)
        .Field("ChatBG_GapTop", &CSGUIChatBoxSys::ChatBG_GapTop)
        .Field("ChatBG_GapLeft", &CSGUIChatBoxSys::ChatBG_GapLeft)
        .Field("ChatBG_GapBottom", &CSGUIChatBoxSys::ChatBG_GapBottom)
        .Field("ChatBG_GapRight", &CSGUIChatBoxSys::ChatBG_GapRight)
        .Field("Name_VIPIcon_Gap", &CSGUIChatBoxSys::Name_VIPIcon_Gap)
        .Method("OnHeadIconClicked", &CSGUIChatBoxSys::OnHeadIconClicked);
}

// DOLayout grows the row from sizes recorded here, so a row must wake before its first layout.
void CSGUIChatBoxSys::DidWake() {
    CSGUIChatBoxBase::DidWake();
    WakeGrowingBubble(*this);
}

// The base call retains the message for OnHeadIconClicked to pass on later. The data is
// dereferenced at once, so it must not be null.
void CSGUIChatBoxSys::SetMessageData(const engine::Shared<ChatStruct>& data) {
    CSGUIChatBoxBase::SetMessageData(data);
    if (const ChatSettings::Chat_requirement* settings =
            ChatSettings::GetChatSettings().channel_settings.Find(data->channelID)) {
        SetText(data->msg);
        engine::Require(ChatField).SetColor(settings->fullstyle_textcolor);
    }
}

void CSGUIChatBoxSys::DOLayout() {
    engine::Text& field = engine::Require(ChatField);
    engine::RectTransform& field_rect = engine::Require(ChatFieldRectTransform);
    // The field's own width is the upper limit: in a field 200 wide, text preferring 150 gives
    // 165, and text preferring 190 gives 200 rather than 205.
    const float w = std::min(field.PreferredWidth() + kFieldExtraWidth, field_rect.Size().x);
    const float h = field.PreferredHeight() + kFieldExtraHeight;
    // The place is computed from the recorded origin, not from the current position, so repeated
    // layouts of a reused row do not drift.
    if (!LeftToRight) {
        field_rect.SetAnchoredPosition({ChatFieldRectTransformOriginX - w, field_rect.AnchoredPosition().y});
    }
    const float bg_w = w + ChatBG_GapLeft + ChatBG_GapRight;
    const float bg_h = h + ChatBG_GapTop + ChatBG_GapBottom;
    engine::Vector2 row = DefaultChatBoxSize;
    // The row gains exactly what the background gains over its default. With a default background
    // of 40 and a default row of 60, a background of 78 gives 78 - 40 + 60 = 98. Shorter text
    // keeps the default row height, though the background itself still shrinks.
    if (bg_h > DefaultChatBGRectTransformSize.y) {
        row.y = bg_h - DefaultChatBGRectTransformSize.y + DefaultChatBoxSize.y;
    }
    if (ChatBoxRectTransform) {
        ChatBoxRectTransform->SetSize(row);
    }
    if (ChatBGRectTransform) {
        ChatBGRectTransform->SetSize({bg_w, bg_h});
    }
}

void CSGUIChatBoxSys::OnHeadIconClicked() {
    ChatInterface::OnActorClickEvent(MessageData.Get());
}

void CSGUIChatBoxSimple::Describe(engine::Type<CSGUIChatBoxSimple>& type) {
    type.Field("ChannelIcon", &CSGUIChatBoxSimple::ChannelIcon)
        .Field("bestFit", &CSGUIChatBoxSimple::bestFit)
        .Field("ChannelIconSys", &CSGUIChatBoxSimple::ChannelIconSys)
        .Field("ChannelIconTiShi", &CSGUIChatBoxSimple::ChannelIconTiShi);
}

// Rows already filled keep their old tag, because the name is copied into their text when the
// message is set.
void CSGUIChatBoxSimple::SetChannelName(const std::vector<int>& ids, const std::vector<std::string>& names) {
    engine::OrderedMap<int, std::string>& table = Chat().ChannelName;
    table.Clear();
    for (std::size_t i = 0; i < ids.size() && i < names.size(); ++i) {
        table.Set(ids[i], names[i]);
    }
}

void CSGUIChatBoxSimple::DidWake() {
    CSGUIChatBoxBase::DidWake();
    if (ChatFieldRectTransform) {
        m_fieldPosition = ChatFieldRectTransform->AnchoredPosition();
    }
}

// The base version is not called, so MessageData is left as it was and the message survives here
// only as formatted text.
void CSGUIChatBoxSimple::SetMessageData(const engine::Shared<ChatStruct>& data) {
    const std::string msg = SplitVoiceTag(data->msg).text;
    const std::string* short_name = Chat().ChannelName.Find(data->channelID);
    // A channel missing from the table still gets its brackets, with nothing between them.
    const std::string channel_tag =
        std::string("<color=") + kChannelTagColor + ">【" + (short_name ? *short_name : "") + "】</color>";
    const ChatActorInfo* sender = data->actorInfo().get();
    const std::string sender_name = sender ? sender->actorName : std::string();
    std::string server_tag;
    // The server tag appears only for a sender from another server: 7 gives "s7" and a no-break
    // space, which keeps the tag on the same line as the name.
    if (sender && sender->serverID != MainPlayerServerId()) {
        server_tag = "<color=yellow>s" + std::to_string(sender->serverID) + "\u00A0</color>";
    }
    if (const ChatSettings::Chat_requirement* settings =
            ChatSettings::GetChatSettings().channel_settings.Find(data->channelID)) {
        engine::Require(ChatField).SetColor(settings->quickstyle_textcolor);
        SetText(channel_tag + server_tag + "<color=#0099CCFF>" + sender_name + "</color>：" + msg);
    } else {
        // Without channel settings the field keeps its colour, and the name runs into the text
        // with no colour or colon of its own.
        SetText(channel_tag + server_tag + sender_name + msg);
    }
}

void CSGUIChatBoxSimple::DOLayout() {
    engine::Text& field = engine::Require(ChatField);
    engine::RectTransform& row = engine::Require(ChatBoxRectTransform);
    const float height = field.PreferredHeight() + field.LineSpacing() + kSimpleExtraHeight;
    float width = row.Size().x;
    // With bestFit the row ends where the text does: a field at x 40 with text 120 wide gives 160.
    // Otherwise the current width is kept.
    if (bestFit && ChatFieldRectTransform) {
        width = ChatFieldRectTransform->AnchoredPosition().x + field.PreferredWidth();
    }
    row.SetSize({width, height});
}

// This and SetChannelTiShi show one icon and hide the other, so a reused row cannot keep both.
// Either icon may be unassigned.
void CSGUIChatBoxSimple::SetChannelSys() {
    if (ChannelIconSys) {
        ChannelIconSys->SetActive(true);
    }
    if (ChannelIconTiShi) {
        ChannelIconTiShi->SetActive(false);
    }
}

void CSGUIChatBoxSimple::SetChannelTiShi() {
    if (ChannelIconSys) {
        ChannelIconSys->SetActive(false);
    }
    if (ChannelIconTiShi) {
        ChannelIconTiShi->SetActive(true);
    }
}

// The base wake is not called, so the rects this row needs are looked up here.
void ChatTimeScript::DidWake() {
    RectTransform = GetNode().GetComponent<engine::RectTransform>();
    ChatFieldRectTransform = RectOf(ChatField);
    if (ChatFieldRectTransform) {
        ChatFieldRectTransform->SetAnchoredPosition(kTimeFieldPlace);
    }
}

void ChatTimeScript::ChangeText(const std::string& time) {
    SetText("<color=#036ED6>" + time + "</color>");
}

void ChatTimeScript::DOLayout() {
    // The lookup is repeated when waking has not supplied the rect. The size is constant, whatever
    // the length of the time text.
    if (!RectTransform) {
        RectTransform = GetNode().GetComponent<engine::RectTransform>();
    }
    if (RectTransform) {
        RectTransform->SetSize({kWidth, kHeight});
    }
}

}  // namespace GameLogic
