#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chat/records/chat_records.h"
#include "engine/base/ordered_map.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class InputField;
class Node;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace CSGUI {
class CSGUIWindowLua;
class TweenUITransition;
}  // namespace CSGUI

namespace GameLogic {

class ChatHandlerBase;
class ChatWindowActorListDelegate;

/// The full chat window: channel tabs with their new-message markers, the text input with its pending
/// rich-text replacements, the paid broadcast box, hold-to-talk, the more panel with equipment links and
/// emoticons, the new-message banner, and the private side with contacts and recent partners. Its message
/// list belongs to its handler. There is at most one; the others reach it through Instance.
class ChatWindow : public engine::Component {
public:
    static void Describe(engine::Type<ChatWindow>& type);

    static constexpr int GUANGBOMAXLENGTH = 20;
    static constexpr int kMaxInputUnits = 50;
    static constexpr int kEmotSize = 28;
    static constexpr int kEmotCaret = 3;
    static constexpr float kShortestVoiceSeconds = 2;
    static constexpr float kMoreOpenY = -1;
    static constexpr float kMoreClosedY = -20;
    static constexpr float kMoreSeconds = 0.2f;

    /// Dead once the window is gone; the chat service forgets it on leaving the game.
    static engine::Handle<ChatWindow> Instance() { return s_instance; }
    static bool HasInstance() { return s_hasInstance; }
    static void ClearInstance() {
        s_instance = {};
        s_hasInstance = false;
    }
    static engine::Handle<ChatWindow> GetComponent_ChatWindow(const engine::Node& node);
    static std::string ZhuangBeiFormat(int itemId, const std::string& itemName, const std::string& color,
                                       const std::string& data);
    static std::string GetEmotText(const std::string& text);
    static std::uint32_t GetMyActorId() { return 0; }

    // Channels.
    int CurrentChannel() const;
    void SetCurrentChannel(int channel) { SetCurrentChannelMain(channel, false); }
    void SetCurrentChannelMain(int channel, bool force);
    void SetChannelMarker(int channel, bool shown);
    void CurrentChannelVirtualClick(int index);
    void SetInputableChannel(int index, bool flag, const std::optional<std::string>& message);
    void DORefresh();
    /// Whether typed input is allowed on a channel; none for a channel without a tab.
    std::optional<bool> ChannelInputEnabled(int channel) const;

    // Sending.
    void DOSend();
    /// The typed text as it goes out: markup defused, then the pending replacements put in.
    std::string ComposeMessage(const std::string& text) const;
    void DOReq_SendPublicMessage(int channel, const std::string& text, bool needMoney);
    /// No key empties the table; no value removes the key.
    void SetReplaceText(const std::optional<std::string>& key, const std::optional<std::string>& value);
    const engine::OrderedMap<std::string, std::string>& ReplaceTable() const { return mCurrentTextReplace; }

    // The more panel.
    void OnAddBtnClick();
    void OnMoreCloseClick();
    void OnZhuangBeiBtnClick();
    void OnBiaoQingBtnClick();
    void ReSetZhuangBeiViewportSize(int lines);
    void OnZhuangBeiItemClick(int itemId, const std::string& itemName, const std::string& color,
                              const std::string& data);
    void SendLocation(engine::Vector3 location, const std::string& sceneName, const std::string& sceneId);
    void EmotClick(const engine::Handle<engine::Node>& obj);
    bool HasShowMore() const { return hasShowMore; }

    // The broadcast box.
    void ChatGuangBoOpen();
    void ChatGuangBoClose();
    void ChatGuangBoBtnOk();
    bool IsGuangBo() const { return _isGuangBo; }

    // Voice.
    void OnVoiceSpeakerClick();
    void OnInputSpeakerClick();
    void OnSpeakerPressDown();
    void OnSpeakerPressUp();
    bool Recording() const { return recording; }

    // The banner and the transitions.
    void SetNewMessageNum(int n);
    void NewMessageClick();
    void ShowEntryTransition();
    void ShowExitTransition();

    // The private side.
    void OpenPrivateChannelWidthActorId(const std::string& actorid, const std::string& actorName);
    void OnRecentChatActorAdd();
    void OnRecentChatActorSelected();
    void OnRecentChatActorRefresh();
    void OnbtnLianxiRenClick();
    void OpenLianXiRen2();
    void CloseLianXiRen2();
    void OnLianXiRenClosePannelClick();
    void SetFirstLianXiRenItem();
    void OnLianXiRenItemClick(const engine::Handle<engine::Node>& obj);
    void SetCurrentLianXiRenItem(const std::string& actorId);
    void AddLianXiRen(std::uint8_t job, std::uint32_t actorId, const std::string& name, int level,
                      std::uint8_t icon);
    std::string GetLianXiRen();
    /// Without `objs` the grid's entries are looked up by their "actorId" labels.
    void LianXiRenAddRedPoint(
        std::uint32_t actorid,
        const std::optional<std::map<std::uint32_t, engine::Handle<engine::Node>>>& objs);
    void ClearAllLianXiRen();
    void DeleteChat(std::uint32_t actorId);
    void ExtenOpen(const engine::Handle<engine::Node>& obj);
    void ExtenOpen2(std::uint32_t actorId, const std::string& name, int job, std::uint16_t level);
    void ExtenClose(const engine::Handle<engine::Node>& /*obj*/) {}

    engine::Handle<ChatHandlerBase> ChatHandler;
    engine::Handle<engine::InputField> InputField;
    std::vector<engine::Handle<engine::Button>> ButtonList;
    bool ClearInputAfterSendOK = true;
    bool ClearReplaceTextAfterSendOK = true;
    engine::Handle<engine::Node> TitleNameRoot;
    engine::Handle<engine::Node> InputObj;
    engine::Handle<engine::Node> ZhuangBeiLieBiao;
    engine::Handle<engine::Node> BiaoQing;
    engine::Handle<engine::Node> BtnLianXiRen;
    engine::Handle<engine::Node> PannelLianXiRen;
    engine::Handle<engine::Text> TitleNameText;
    engine::Handle<CSGUI::CSGUIWindowLua> winlua;
    engine::Handle<engine::Node> LianXiRenGirdLayout;
    engine::Handle<ChatWindowActorListDelegate> RecentChatActorList;
    engine::Handle<engine::RectTransform> ScrollContent;
    engine::Handle<engine::Button> NewMessage;
    engine::Handle<engine::Text> NewMessageText;
    engine::Handle<CSGUI::TweenUITransition> tweenUITransition;
    engine::Handle<engine::Node> LianXiRenNum;
    engine::Handle<engine::Node> ChatGuangBo;
    engine::Handle<engine::Node> ChatGuangBoInfo;
    engine::Handle<engine::Node> stillNum;
    engine::Handle<engine::Node> BtnSpeak;
    engine::Handle<engine::Node> InputPanel;
    engine::Handle<engine::Node> VoicePannel;

protected:
    void DidWake() override;
    void DidEnable() override { DORefresh(); }
    void FrameStep() override;

private:
    void _SetCurrentChannel(int channel, bool calllua);
    void _SetCurrentPrivateActor(std::uint32_t actorId, const std::string& actorName);
    void _OnLianXiRenItemClick(const engine::Handle<engine::Node>& obj);
    void SetTitleToPrivateTarget();
    void UnpauseHandler();
    void ShowMoreTab(const char* tab, const engine::Handle<engine::Node>& shown,
                     const engine::Handle<engine::Node>& hidden);
    void ShowGuangBoCounter();
    /// The grid's entries by the actor ids of their "actorId" labels.
    std::map<std::uint32_t, engine::Handle<engine::Node>> GridEntries() const;
    engine::InputField* GuangBoInput();
    static void Toast(const std::string& text);

    static inline engine::Handle<ChatWindow> s_instance;
    static inline bool s_hasInstance = false;

    engine::OrderedMap<std::string, std::string> mCurrentTextReplace;
    std::map<int, engine::Handle<engine::Image>> NewMessageMarkerList;
    std::map<int, engine::Handle<engine::Image>> HLList;
    engine::Handle<engine::Transform> more;
    engine::OrderedMap<int, bool> ChannelInputEnable;
    bool hasShowMore = false;
    engine::Vector3 sourcePos{};
    engine::Handle<engine::Text> lianxirenTxt;
    engine::Handle<engine::InputField> _chatGuangBoInfo;
    bool _isGuangBo = false;
    engine::Handle<engine::Text> _stillNum;
    bool recording = false;
};

}  // namespace GameLogic
