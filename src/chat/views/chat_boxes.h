#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chat/records/chat_records.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "ui/widgets/text/chat_links.h"

namespace engine {
class Image;
class Node;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {
class CSGUIImage;
}

namespace GameLogic {

struct ZongShiImageModel;

/// One row of a chat list. The list creates or reuses it, hands it a text or a message, lays it out at the
/// end of the frame and stacks it by its height; the row never places itself.
class CSGUIChatBoxBase : public engine::Component, public CSGUI::IChatBox {
public:
    static void Describe(engine::Type<CSGUIChatBoxBase>& type);

    /// What the message field holds.
    virtual std::string text() const;
    virtual void SetText(const std::string& value);
    /// Keeps the message and takes one count on it.
    virtual void SetMessageData(const engine::Shared<ChatStruct>& data);
    /// Drops the count on the message and forgets it.
    void Cleanup() { MessageData.Reset(); }
    virtual void DOLayout() {}

    const engine::Shared<ChatStruct>& GetMessageData() const { return MessageData.Get(); }

    engine::Handle<engine::Text> LvText;
    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Text> ChatField;
    float ChatFixedHeight = 32;
    float ChatBoxHeightOffset = 32;
    int PrefabIndex = 0;
    engine::Handle<engine::RectTransform> ChatBoxRectTransform;
    engine::Handle<engine::RectTransform> ChatFieldRectTransform;
    engine::Vector2 DefaultChatBoxSize{};

protected:
    void DidWake() override;
    void WillDestroy() override { MessageData.Reset(); }
    /// The wake of a bubble whose background grows with its text: its authored sizes, where a field anchored
    /// on the right ends, and the head icon's click. For the speech bubble and the plain one.
    template <class Bubble>
    static void WakeGrowingBubble(Bubble& bubble);

    Retained<ChatStruct> MessageData;
};

/// A player's speech bubble: name, level, badges, head icon, server and voice tag, in a background that
/// grows with the text.
class CSGUIChatBox : public CSGUIChatBoxBase {
public:
    static void Describe(engine::Type<CSGUIChatBox>& type);

    void SetMessageData(const engine::Shared<ChatStruct>& data) override;
    void DOLayout() override;
    virtual void OnHeadIconClicked();
    void OnOpenClick();
    void PlayVoice();
    /// The badge of the highest level threshold reached, in the table's order; none below every threshold.
    static std::optional<ZongShiImageModel> GetZongShiImg(int level);

    bool HasVoice() const { return _hasVoice; }

    std::vector<engine::Shared<engine::Sprite>> PublicSprite;
    engine::Handle<engine::Text> serverName;
    engine::Handle<engine::Image> ChatBG;
    engine::Handle<engine::RectTransform> ChatBGRectTransform;
    engine::Vector2 DefaultChatBGRectTransformSize{};
    engine::Handle<CSGUI::CSGUIImage> ChannelIcon;
    engine::Handle<CSGUI::CSGUIImage> HeadIcon;
    std::vector<engine::Handle<CSGUI::CSGUIImage>> FlagIcons;
    engine::Handle<engine::RectTransform> FlagIconRoot;
    bool LeftToRight = true;
    engine::Handle<engine::Node> Voice;
    engine::Handle<engine::Node> VoiceLength;
    std::vector<engine::Shared<engine::Sprite>> VipIcons;
    engine::Handle<engine::Node> VIP;
    engine::Handle<engine::Text> VipLevel;
    engine::Handle<engine::Image> VipZhuanShi;
    float ChatBG_GapTop = 4;
    float ChatBG_GapLeft = 10;
    float ChatBG_GapBottom = 4;
    float ChatBG_GapRight = 8;
    float Name_VIPIcon_Gap = 4;
    engine::Handle<engine::RectTransform> NameTextRectTransform;
    /// For a bubble anchored on the right: where the message field's right edge was authored.
    float ChatFieldRectTransformOriginX = 0;
    engine::Handle<engine::Image> ZongShiImage;
    engine::Handle<engine::Node> ActorIdText;

protected:
    void DidWake() override;

private:
    void ShowVip(const ChatActorInfo& sender);
    void HideCountedFlagIcons(const ChatActorInfo& sender);

    engine::Handle<engine::RectTransform> _voiceT;
    engine::Vector2 _chatFieldCtp{};
    bool _hasVoice = false;
    /// The voice file's id and length of the current message's voice tag.
    std::string _voiceId;
    std::string _voiceLength;
    engine::Shared<ChatStruct> _data;
};

/// A plain bubble: the text alone in a background that grows with it.
class CSGUIChatBoxSys : public CSGUIChatBoxBase {
public:
    static void Describe(engine::Type<CSGUIChatBoxSys>& type);

    void SetMessageData(const engine::Shared<ChatStruct>& data) override;
    void DOLayout() override;
    virtual void OnHeadIconClicked();

    engine::Handle<engine::Image> ChatBG;
    engine::Handle<engine::RectTransform> ChatBGRectTransform;
    engine::Vector2 DefaultChatBGRectTransformSize{};
    engine::Handle<CSGUI::CSGUIImage> ChannelIcon;
    engine::Handle<CSGUI::CSGUIImage> HeadIcon;
    bool LeftToRight = true;
    float ChatBG_GapTop = 4;
    float ChatBG_GapLeft = 10;
    float ChatBG_GapBottom = 4;
    float ChatBG_GapRight = 8;
    float Name_VIPIcon_Gap = 4;
    engine::Handle<engine::RectTransform> NameTextRectTransform;
    float ChatFieldRectTransformOriginX = 0;

protected:
    void DidWake() override;
};

/// A one-line row of the compact chat panel: channel tag, server, sender and text.
class CSGUIChatBoxSimple : public CSGUIChatBoxBase {
public:
    static void Describe(engine::Type<CSGUIChatBoxSimple>& type);

    /// Replaces the whole table of short channel names; an id without a name is dropped.
    static void SetChannelName(const std::vector<int>& ids, const std::vector<std::string>& names);

    /// Takes no count on the message.
    void SetMessageData(const engine::Shared<ChatStruct>& data) override;
    void DOLayout() override;
    void SetChannelSys();
    void SetChannelTiShi();

    engine::Handle<CSGUI::CSGUIImage> ChannelIcon;
    bool bestFit = false;
    engine::Handle<engine::Node> ChannelIconSys;
    engine::Handle<engine::Node> ChannelIconTiShi;

protected:
    void DidWake() override;

private:
    engine::Vector2 m_fieldPosition{};
};

/// The time stamp between private messages.
class ChatTimeScript : public CSGUIChatBoxBase {
public:
    static constexpr float kWidth = 500;
    static constexpr float kHeight = 28;

    void ChangeText(const std::string& time);
    void DOLayout() override;

    engine::Handle<engine::RectTransform> RectTransform;

protected:
    void DidWake() override;
};

/// The message text without its voice tags, and the first tag's length and id.
struct VoiceTag {
    std::string text;
    std::optional<std::string> length;
    std::string id;
};
VoiceTag SplitVoiceTag(const std::string& message);

}  // namespace GameLogic
