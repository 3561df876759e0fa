#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chat/records/chat_context.h"
#include "chat/records/chat_records.h"
#include "chat/records/lian_xi_ren_item.h"
#include "config/models/game_state_listener.h"
#include "core/lifetime/ref_containers.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/lua/reference.h"
#include "ui/widgets/text/chat_links.h"

namespace Messages {
struct PublicChatMsg;
struct SystemMsg;
struct PrivateChatMsg;
struct ServiceChatMsg;
struct PrivateSendResult;
}  // namespace Messages

namespace Lua {
class LuaMethodTable;
}

namespace engine {
class Node;
}

namespace GameLogic {

class ChatHandlerBase;

/// The slots of the scripts' chat table; each is bound to the function of its enumerator's name.
enum class eChatLuaTableEvents : std::int32_t {
    OnHRefClick,
    OnShowDialog,
    OnActorClick,
    OnPublicSend,
    OnPrivateSend,
    OnPirvateReceive,
    OnPublicReceive,
    ShowXiaoXiTongZhi2,
    HideXiapXiTongZhi2,
    OpenChatWin,
    MAX,
};

/// The chat service: channels and their buffers, sending with its rules, receiving, private chat with its
/// contacts and stored history, and the events that the scripts hear. It lives on the game-mode manager's
/// node for the whole process.
class ChatInterface final : public GameCore::SharedSingletonBehaviour<ChatInterface>,
                            public GameState::IGameStateListener,
                            public CSGUI::IChatLinks {
public:
    using MessageList = GameCore::RefList<ChatMessageBase>;

    // Notice types: the values of SystemMessage::type.
    static constexpr std::uint8_t ttInvalidTmType = 0;
    static constexpr std::uint8_t ttHorse = 0;
    static constexpr std::uint8_t ttFixedMessage = 1;
    static constexpr std::uint8_t ttTipMessage = 2;
    static constexpr std::uint8_t ttSealMidMessage = 3;
    static constexpr std::uint8_t ttDialog = 4;
    static constexpr std::uint8_t ttChat = 5;
    static constexpr std::uint8_t ttExpMessage = 6;
    static constexpr std::uint8_t ttSealMessage = 7;

    static constexpr int kCombinedMaxBuf = 50;
    static constexpr int kMaxContacts = 50;
    static constexpr int kMaxStoredMessages = 50;
    static constexpr float kToastSeconds = 3;

    ChatInterface();
    ~ChatInterface() override;

    // The game's life.
    void StartupApplication() override;
    void EnterGameState() override;
    void LeaveGameState() override;
    void QuitApplication() override;

    // What the chat texts report.
    std::string LinkColorCode(const std::string& colour) override;
    void OnHRefClick(const std::string& which, float x, float y, const std::string& name,
                     const std::string& value, const engine::Handle<engine::Node>& node) override {
        _OnHRefClickEvent(which, x, y, name, value, node);
    }
    void OpenChatWindow() override { _OpenChatWin(); }
    void HoldChatRows() override;
    void ReleaseChatRows() override;

    // Channels.
    /// Once per process: a second call raises at the first channel that has a view.
    void InitialzeChannels();
    /// Raises for a channel without a view.
    MessageList& GetPublicChatMessageList(int key);
    void AddChatMessageList(int channel, engine::Shared<ChatMessageBase> o);
    const engine::OrderedMap<int, engine::Shared<VisiableChatChannel>>& ChatMessageBuffer() const {
        return mChatMessageBuffer;
    }
    const engine::OrderedMap<int, bool>& ChannelNewMessage() const { return mChannelNewMessage; }
    void SetChannelNewMessage(int channel, bool value) { mChannelNewMessage.Set(channel, value); }
    bool HasChannelNewMessage(int channel) const {
        const bool* value = mChannelNewMessage.Find(channel);
        return value && *value;
    }
    int MaxPrivateChatBuf() const { return mMaxPrivateChatBuf; }

    // Handlers, called in the order they registered.
    static void RegisterSystemMessageHandlers(const engine::Handle<ChatHandlerBase>& handler);
    static void RegisterChatMessageHandlers(const engine::Handle<ChatHandlerBase>& handler);
    static void UnRegisterSystemMessageHandlers(const engine::Handle<ChatHandlerBase>& handler);
    static void UnRegisterChatMessageHandlers(const engine::Handle<ChatHandlerBase>& handler);

    // Records.
    void Recycle(engine::Shared<ChatStruct> record);
    void Recycle(engine::Shared<SystemMessage> record);
    static engine::Shared<ChatActorInfo> AllocChatActorInfo(std::uint32_t actorID);
    /// Its id is left to the caller.
    engine::Shared<ChatStruct> CreateVIPChatStruct();
    /// With a new id.
    engine::Shared<ChatStruct> CreatePrivateChatStruct();
    std::size_t PooledChatStructs() const { return mChatStructPool.size(); }
    std::size_t PooledSystemMessages() const { return mSystemMessagePool.size(); }

    // Sending.
    bool _ChannelCheck(const std::string& message, int channelID, std::optional<bool> needMoney = {});
    bool _Req_SendPublicMsg(int channelID, const std::string& msg, bool isNeedMoney, int msgType);
    /// The same, telling the scripts the result.
    bool Req_SendPublicMsg(int channelID, const std::string& msg, bool isNeedMoney, int msgType);

    // Receiving.
    void Recv_PublicChatMsg(const Messages::PublicChatMsg& message);
    void Recv_SystemMsg(const Messages::SystemMsg& message);
    void Recv_VIPMsg(const Messages::ServiceChatMsg& message);
    void HandelChatPublicMessage(const engine::Shared<ChatStruct>& info);
    void HandleSystemMessage(std::uint8_t level, std::uint8_t type, const std::string& text, int channel);
    /// Replaces the notice table. `titles` and `poses` are read at the indices of `types`.
    static void InitSysShowPos(const std::vector<int>& types, const std::vector<int>& titles,
                               const std::vector<int>& poses);
    static void InitButtomChanelSetDic(const std::vector<int>& channelids, const std::vector<int>& shows);
    static void SetZhongShiImage(const std::vector<int>& levels, const std::vector<int>& sprites,
                                 const std::vector<int>& subs);

    // The scripts' table.
    /// Does nothing before the scripts run.
    void _BindLua(const std::string& tablename);
    void BindTable(const engine::lua::Table& table);
    void _UnBindLua();
    bool HasLuaTable() const { return m_lua_table != nullptr; }
    void _OnHRefClickEvent(const std::string& which, float x, float y, const std::string& name,
                           const std::string& args, const engine::Handle<engine::Node>& gameObject);
    void _OnShowDialogEvent(std::uint8_t pos, const std::string& text);
    void _OnActorClickEvent(const engine::Shared<ChatStruct>& data);
    void _OnPublicSendEvent(bool result, int channel);
    void _OnPrivateSendEvent(bool result, std::uint32_t id, const std::string& name, const std::string& text);
    void _OnPublicReceEvent(bool result, int channel, std::uint8_t broadcast, std::uint32_t id,
                            const std::string& name, const std::string& text, int server_id);
    void _OnPriveateReceEvent(bool result, std::uint32_t id, const std::string& name, const std::string& text,
                              std::uint8_t icon, int job, std::uint16_t level, int server_id);
    void _ShowXiaoXiTongZhi2(bool result, std::uint32_t id, const std::string& name, std::uint8_t icon,
                             int job, std::uint16_t level);
    void _HideXiapXiTongZhi2();
    void _OpenChatWin();
    static void OnHRefClickEvent(const std::string& which, float x, float y, const std::string& name,
                                 const std::string& val, const engine::Handle<engine::Node>& gameObject);
    static void OnActorClickEvent(const engine::Shared<ChatStruct>& data);

    const engine::Shared<ChatActorInfo>& FocusChatStruct() const { return mFocusChatStruct.Get(); }
    void SetFocusChatStruct(engine::Shared<ChatActorInfo> info) { mFocusChatStruct.Set(std::move(info)); }
    std::uint32_t LastClickActorStructID() const { return mFocusChatStruct ? mFocusChatStruct->actorID : 0; }
    void _UpdateChatActorRelation(std::uint32_t id, const std::string& relation);
    void _InitChatActorRelationt(const std::vector<std::uint32_t>& ids,
                                 const std::vector<std::string>& relattions);
    std::string GetRelationTag(std::uint32_t tag) const;
    void _SetOnlineFlag(std::uint32_t actorID, bool flag);
    static bool GetNewMessage(std::uint32_t /*uid*/) { return true; }
    /// Private partners by actor id, as the scripts keep them: only they set and read it.
    engine::lua::Table PrivateChatList;
    /// For whoever wants the received records; the chat itself raises none of them.
    engine::Event<const engine::Shared<SystemMessage>&> OnRecvSystemMessageHandler;
    engine::Event<const engine::Shared<ChatStruct>&> OnRecvPublicChatStructHandler;
    engine::Event<const engine::Shared<ChatStruct>&> OnRecvPrivateChatStructHandler;

    // Private chat.
    void SetPrivateChatActorIdAndName(std::uint32_t actor_id, std::string actor_name);
    std::uint32_t actorId() const { return m_actorId; }
    const std::string& actorName() const { return m_actorName; }
    const engine::Shared<ChatActorInfo>& CurrentPrivateChatTarget() const {
        return mCurrentPrivateChatTarget.Get();
    }
    void SetCurrentPrivateChatTarget(engine::Shared<ChatActorInfo> target);
    bool SetCurrentChatByActorID(std::uint32_t actorID);
    bool SetCurrentChatExternal(std::uint32_t actorID, std::uint16_t actorlevel, std::uint8_t icon,
                                const std::vector<std::uint8_t>& vipinfo, const std::string& actorName,
                                std::int32_t serverID, bool online);
    bool Req_SendPrivateMsg(const std::string& message, const engine::Shared<ChatActorInfo>& specTarget,
                            int msgType);
    bool _Req_SendPrivateMsg(std::uint32_t actorID, const std::string& actorName, const std::string& message,
                             int msgType);
    void Recv_PrivateMsg(const Messages::PrivateChatMsg& message);
    void Recv_9_7Msg(const Messages::PrivateSendResult& message);
    void AddNewReceiver(const engine::Shared<ChatStruct>& info);
    void CleanOldestLianXiRen(std::uint32_t aid);
    void HandelChatPrivateMessage(const engine::Shared<ChatStruct>& info, bool IsPlayer,
                                  const engine::Shared<ChatActorInfo>& target) {
        HandelChatPrivateMessageMain(info, IsPlayer, target);
    }
    void HandelChatPrivateMessageMain(const engine::Shared<ChatStruct>& info, bool IsPlayer,
                                      const engine::Shared<ChatActorInfo>& target);
    void CheckRecentPrivateChatListSize();
    void RefreshTongZhi();
    /// The current partner's messages, or null.
    MessageList* GetPrivateChatMessageList();
    /// Null for a partner without messages.
    MessageList* PrivateMessages(std::uint32_t partner);
    bool GetShieldPrivateChat() const;
    void SetShieldPrivateChat(bool value);
    static void RefreshBlackList(std::vector<std::uint32_t> blackList);
    const engine::OrderedMap<std::uint32_t, LianXiRenItem>& LianXiRenList() const { return mLianXiRenList; }
    engine::OrderedMap<std::uint32_t, LianXiRenItem>& LianXiRenList() { return mLianXiRenList; }
    const GameCore::RefList<ChatActorInfo>& RecentChatActorInfoList() const {
        return mRecentChatActorInfoList;
    }
    GameCore::RefList<ChatActorInfo>& RecentChatActorInfoList() { return mRecentChatActorInfoList; }

    // Stored history.
    void WriteLocalChat(std::uint32_t targetactorId);
    void ClearMChatPrivateMessageLookup();
    void LoadLocalPricateChatMsg(std::uint32_t actorid);
    std::uint32_t MainPlayerID() const { return m_MainPlayerID; }

    // Voice messages.
    /// False, with a toast, when the voice component refuses.
    bool StartRecord();
    /// The seconds recorded, rounded up; -1 without a recording or when the voice component refuses.
    int EndRecord();
    static void StartVoiceHand(int len, bool isPublic, int channel,
                               const engine::Shared<ChatActorInfo>& info);
    /// Sends a recognised recording as a voice message: publicly on the channel, else to `info`.
    void GVoiceTranslatorCompleteHandler(const std::string& fileId, std::string result, int len,
                                         bool isPublic, int channel,
                                         const engine::Shared<ChatActorInfo>& info);
    /// Stops the voice message that plays, or plays this one, downloading it first when needed. The id
    /// comes from another player's text: one that could name a file outside the voice folder is ignored.
    void PlayVoice(const std::string& fileId, int actorId = 0);
    static void InitAutoPlaySetting(const std::vector<int>& channels, const std::vector<int>& settings,
                                    bool isOnlyPlayInWifi);
    static void ChangeAutoPlaySetting(int channel, int setting);
    static void ChangeOnlyWifi(bool onlyWifi) { Chat().IsOnlyPalyInWifi = onlyWifi; }
    /// Plays the next waiting voice message: private, team, guild, map, then world, oldest first.
    bool AutoPlayOne();
    static void SetPonticello(int index, float tmpo, float ptich);
    /// Fetches a voice file, stores it at the path and plays it on the voice source. Nothing is stored or
    /// played when the fetch fails.
    engine::Routine PlayVoiceCo(std::string downUrl, std::string filePath);

    /// Where downloaded voice messages go; deleted with its contents on leaving the game.
    std::string voiceDownloadFilePaths;

private:
    void DidWake() override;
    void FrameStep() override;
    engine::Routine AutoPlayRoutine();
    void WillDestroy() override;

    /// Posts a notice of the send rules.
    void PostLocalNotice(std::uint8_t type, const std::string& text);
    MessageList& PrivateBuffer(std::uint32_t partner, bool from_load);
    void AddPrivateChatBuffer(MessageList& buffer, const engine::Shared<ChatMessageBase>& record) const;
    /// True when some handler took it.
    bool OfferToChatHandlers(const engine::Shared<ChatStruct>& info);
    void SaveContacts();
    void ForgetPrivateChat();
    void EmptyPools();

    engine::OrderedMap<int, engine::Shared<VisiableChatChannel>> mChatMessageBuffer;
    engine::OrderedMap<int, std::vector<engine::Shared<VisiableChatChannel>>> mVisibleChannelLookup;
    std::deque<engine::Shared<ChatStruct>> mChatStructPool;
    std::deque<engine::Shared<SystemMessage>> mSystemMessagePool;
    engine::OrderedMap<int, float> mChannelCD;
    int mMaxPrivateChatBuf = kMaxStoredMessages;
    std::vector<engine::Handle<ChatHandlerBase>> SystemMessageHandlers;
    std::vector<engine::Handle<ChatHandlerBase>> ChatMessageHandlers;
    engine::OrderedMap<int, bool> mChannelNewMessage;
    engine::OrderedMap<std::uint32_t, std::string> mChatActorRelationTag;
    Retained<ChatActorInfo> mFocusChatStruct;
    std::unique_ptr<Lua::LuaMethodTable> m_lua_table;

    Retained<ChatActorInfo> mCurrentPrivateChatTarget;
    std::uint32_t m_actorId = 0;
    std::string m_actorName;
    engine::OrderedMap<std::uint32_t, engine::Shared<MessageList>> mChatPrivateMessageLookup;
    engine::OrderedMap<std::uint32_t, LianXiRenItem> mLianXiRenList;
    GameCore::RefList<ChatActorInfo> mRecentChatActorInfoList;
    Retained<ChatActorInfo> playerChatActorInfo;
    std::uint32_t m_MainPlayerID = 0;
    /// Partners whose stored history could not be read: it is kept as it is, never written over.
    std::set<std::uint32_t> m_unreadableHistories;
    /// The same for the contact file.
    bool m_contactsUnreadable = false;
};

}  // namespace GameLogic
