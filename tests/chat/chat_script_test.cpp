#include "chat/settings/chat_settings.h"
#include "chat/settings/color_settings.h"
#include "chat_fixture.h"
#include "core/io/game_path.h"
#include "engine/lua/state.h"
#include "ui/images/sprite_config.h"

namespace GameLogic::testing_chat {
namespace {

class ChatScripts : public ChatFixture {
protected:
    void Bind(std::string_view script) {
        RunLua(script);
        service->BindTable(Lua().GetTable("chat"));
    }
    void CheckLua(const std::vector<std::pair<std::string, std::string>>& rows) { ExpectTexts(rows); }
};

TEST_F(ChatScripts, ATableWithOneFunctionHearsOnlyThatEvent) {
    Bind(R"(chat = {} function chat:OnPublicReceive(...) heard = {n = select('#', ...), ...} end)");
    Connect();
    FromServer(
        Messages::PublicChatMsg{.channel = 1, .broadcast = 2, .sender = Sender(5, "Ann"), .text = "hi"});
    ASSERT_TRUE(support::RunUntil([&] { return Eval<bool>("heard ~= nil"); }, 0));
    CheckLua({{"heard.n", "7"},
              {"heard[1]", "true"},
              {"heard[2]", "1"},
              {"heard[3]", "2"},
              {"heard[4]", "5"},
              {"heard[5]", "Ann"},
              {"heard[6]", "hi"},
              {"heard[7]", "3"}});
    EXPECT_FALSE(service->Req_SendPublicMsg(1, "", false, 0));
}

TEST_F(ChatScripts, PublicSendsReportTheirResultAndUnbindingSilencesEverything) {
    Bind(
        R"(chat = {sent = {}} function chat:OnPublicSend(ok, channel) self.sent[#self.sent + 1] = tostring(ok) .. channel end)");
    service->Req_SendPublicMsg(1, "", false, 0);
    service->Req_SendPublicMsg(2, "sent", false, 0);
    CheckLua({{"table.concat(chat.sent, ',')", "false1,true2"}});
    service->_UnBindLua();
    service->_UnBindLua();
    service->Req_SendPublicMsg(2, "again", false, 0);
    CheckLua({{"#chat.sent", "2"}});
}

TEST_F(ChatScripts, ClickingASenderFocusesItOnceAndTellsTheScripts) {
    Bind(
        R"(chat = {} function chat:OnActorClick(name, id, level, icon, server) clicked = name .. id .. '/' .. level .. '/' .. icon .. '/' .. server end)");
    const engine::Shared<ChatStruct> message = service->CreateVIPChatStruct();
    const engine::Shared<ChatActorInfo> sender = ChatActorInfo::FromBlock(Sender(9, "Bo"));
    message->SetActorInfo(sender);
    ChatInterface::OnActorClickEvent(message);
    ChatInterface::OnActorClickEvent(message);
    CheckLua({{"clicked", "Bo9/50/4/3"}});
    EXPECT_EQ(service->LastClickActorStructID(), 9U);
    EXPECT_EQ(sender->ReferencedCount(), 2);
    EXPECT_EQ(service->GetRelationTag(9), "relation_0");
    service->_UpdateChatActorRelation(9, "relation_friend");
    EXPECT_EQ(service->GetRelationTag(9), "relation_friend");
}

// A script's clicks on a link and on a sender reach the bound table, and the clicked sender is remembered.
TEST_F(ChatScripts, AScriptsClicksOnLinksAndSendersReachTheTable) {
    Bind(R"(
        chat = {}
        function chat:OnHRefClick(x, y, which, name, value, node) link = which .. name .. value .. x .. y end
        function chat:OnActorClick(name, id) clicked = name .. id end)");
    const engine::Shared<ChatStruct> message = service->CreateVIPChatStruct();
    message->SetActorInfo(ChatActorInfo::FromBlock(Sender(9, "Bo")));
    SetGlobal("message", message);
    RunLua(R"(
        ChatInterface.OnHRefClickEvent("item", 3, 4, "Sword", "77", nil)
        ChatInterface.OnActorClickEvent(message)
        last_clicked = ChatInterface.LastClickActorStructID)");
    CheckLua({{"link", "itemSword7734"}, {"clicked", "Bo9"}, {"last_clicked", "9"}});
    EXPECT_EQ(service->LastClickActorStructID(), 9U);
}

// A new private sender becomes a contact with an unread mark and the notice shows; refreshing hides it again
// once nothing is unread and the window is open.
TEST_F(ChatScripts, AScriptAddsAReceiverAndRefreshesTheNotice) {
    Bind(R"(
        chat = {heard = {}}
        function chat:ShowXiaoXiTongZhi2(id, name) self.heard[#self.heard + 1] = "show" .. id .. name end
        function chat:HideXiapXiTongZhi2() self.heard[#self.heard + 1] = "hide" end)");
    const engine::Shared<ChatStruct> message = service->CreateVIPChatStruct();
    message->SetActorInfo(ChatActorInfo::FromBlock(Sender(12, "Cy")));
    SetGlobal("message", message);
    RunLua("ChatInterface.AddNewReceiver(message)");
    ASSERT_NE(service->LianXiRenList().Find(12), nullptr);
    EXPECT_TRUE(service->LianXiRenList().At(12).HasUnReadMsg);
    RunLua("ChatInterface.RefreshTongZhi()");
    service->LianXiRenList().At(12).HasUnReadMsg = false;
    RunLua("ChatInterface.RefreshTongZhi()");
    CheckLua({{"table.concat(chat.heard, ',')", "show12Cy,show12Cy,hide"}});
}

TEST_F(ChatScripts, ANoticeWithTheDialogBitGoesToTheScriptsAlone) {
    Bind(R"(chat = {} function chat:OnShowDialog(pos, text) dialog = pos .. text end)");
    ChatInterface::InitSysShowPos({8}, {1}, {0x30});
    service->HandleSystemMessage(0, 8, "sure?", 0);
    CheckLua({{"dialog", "48sure?"}});
    EXPECT_TRUE(handler->notices.empty());
    EXPECT_THROW(ChatInterface::InitSysShowPos({8}, {1}, {256}), engine::ArithmeticError);
}

}  // namespace
}  // namespace GameLogic::testing_chat

namespace GameLogic::testing_chat {
namespace {

using ChatBindings = ChatFixture;

TEST_F(ChatBindings, TheScriptsReachTheServiceAndItsSettings) {
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{
        {"ChatInterface.MakeChatString('a<b>') == 'a\xEF\xBC\x9C"
         "b\xEF\xBC\x9E'",
         "true"},
        {"ChatInterface.IsShowPosChat(0x21)", "true"},
        {"ChatInterface.IsShowPosChat(0x10)", "false"},
        {"ChatInterface.MaxInput", "50"},
        {"ChatInterface.GetNewMessage(5)", "true"},
    });
    RunLua(R"(
        ChatInterface.LastChannel = 3
        ChatInterface.InitSysShowPos({9}, {2}, {0x20})
        ChatInterface.LocalSystemMessage(0, 9, 'from a script', 0)
        local info = ChatActorInfo.Create()
        info.actorID = 42
        ChatInterface.FocusChatStruct = info
        ChatInterface.actorId = 7
        ChatInterface.actorName = 'Cy'
        ChatInterface.PrivateChatList = {[7] = 'kept'})");
    EXPECT_EQ(service->actorId(), 7U);
    EXPECT_EQ(service->actorName(), "Cy");
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{
        {"ChatInterface.PrivateChatList[7]", "kept"},
        {"ChatInterface.actorId .. ChatInterface.actorName", "7Cy"},
    });
    EXPECT_EQ(Chat().LastChannel, 3);
    ASSERT_EQ(handler->notices.size(), 1U);
    EXPECT_EQ(handler->notices[0]->msg, "from a script");
    EXPECT_EQ(handler->notices[0]->type, 9);
    EXPECT_EQ(service->LastClickActorStructID(), 42U);
    EXPECT_EQ(service->FocusChatStruct()->ReferencedCount(), 1);
}

// Relations, the black list, the bottom panel's channels, emoticons and colour codes as a script sets and
// reads them.
TEST_F(ChatBindings, ScriptsSetRelationsTheBlackListAndTheBottomChannels) {
    ChatSettings::MaxEmot = 5;
    WriteData(ColorSettings::cDataPath, FileBytes().Int(1).Text7("orange").Color(1, 0.5f, 0, 1).Bytes());
    ColorSettings::Instance().StartupApplication();
    CSGUI::SpriteAnimationLookup emoticons;
    emoticons.mSpriteAnimationLookupData.Add("7", {.richtext_fmt = "[{0}]", .assetbundlename = "emoji.ab"});
    ASSERT_TRUE(CSGUI::SpriteConfig::WriteSpriteAnimation(emoticons, DataPath("anim.bytes").string()));
    CSGUI::SpriteConfig::Instance().ReadSpriteAnimation(GameCore::GamePath::WritablePath(), "anim.bytes");
    RunLua(R"(
        ChatInterface.InitChatActorRelationt({5, 6}, {"friend", "foe"})
        ChatInterface.UpdateChatActorRelation(6, "ally")
        ChatInterface.RefreshBlackList({3, 4})
        ChatInterface.InitButtomChanelSetDic({1, 2}, {1, 0}))");
    EXPECT_EQ(service->GetRelationTag(5), "friend");
    EXPECT_EQ(service->GetRelationTag(6), "ally");
    EXPECT_EQ(Chat().BlackList, (std::vector<std::uint32_t>{3, 4}));
    EXPECT_TRUE(Chat().ButtomChanelSetDic.At(1).IsShow);
    EXPECT_FALSE(Chat().ButtomChanelSetDic.At(2).IsShow);
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{
        {"ChatInterface.GetRelationTag(6)", "ally"},
        {"ChatInterface.GetRelationTag(7) == ChatInterface.GetRelationTag(8)", "true"},
        {"ChatInterface.GetRelationTag(7) ~= 'ally'", "true"},
        {"ChatInterface.DecodeEmot('#7 x #8')", "[7] x #8"},
        {"ColorSettings.GetColorCode('orange')", "#FF8000FF"},
        {"ColorSettings.GetColorCode('missing')", "#ffffffff"},
    });
}

// What a script writes into the records and the service's settings is what the native side reads.
TEST_F(ChatBindings, ScriptsFillTheRecordsAndTheSettingsOfTheService) {
    const engine::Shared<ChatActorInfo> info = ChatActorInfo::Create();
    const auto message = engine::MakeShared<ChatStruct>(eChatMessageType::ePrivate);
    const auto notice = engine::MakeShared<SystemMessage>(0, "old");
    SetGlobal("info", info);
    SetGlobal("message", message);
    SetGlobal("notice", notice);
    RunLua(R"(
        -- The VIP pairs travel as bytes, as a text to the scripts.
        info.actorlevel, info.serverID, info.vipinfo = 30, -2, "\3\0\1\5"
        info.newPrivateChat_timeStamp, info.totalPrivateChat_Count = 12.5, 4
        info.Job, info.IsGuangBo = 2, true
        message.channelID, message.msg, message.actorInfo = 6, "hello", info
        notice.show_pos, notice.msg = 0x21, "news"
        ChatInterface.MaxRecordSec, ChatInterface.RecordSec, ChatInterface.VoiceAutoPlayPoolSize = 30, 5, 3
        ChatInterface.IsOnlyPalyInWifi, ChatInterface.chatwinIsHide = true, true
        ChatInterface.MaxCacheActorInfo, ChatInterface.MaxRecentPrivateChatActor = 8, 2
        ChatInterface.CurrentPrivateChatTarget = info
        ChatInterface.SetPrivateChatActorIdAndName(9, "Bo")
        ChatInterface.SetShieldPrivateChat(true))");
    EXPECT_EQ(info->actorlevel, 30);
    EXPECT_EQ(info->serverID, -2);
    EXPECT_EQ(info->vipinfo, (std::vector<std::uint8_t>{3, 0, 1, 5}));
    EXPECT_EQ(info->newPrivateChat_timeStamp, 12.5f);
    EXPECT_EQ(info->totalPrivateChat_Count, 4);
    EXPECT_EQ(info->Job(), 2);
    EXPECT_TRUE(info->IsGuangBo());
    EXPECT_EQ(message->channelID, 6);
    EXPECT_EQ(message->msg, "hello");
    EXPECT_EQ(message->actorInfo(), info);
    EXPECT_EQ(notice->show_pos, 0x21);
    EXPECT_EQ(notice->msg, "news");
    const ChatContext& chat = Chat();
    EXPECT_EQ(chat.MaxRecordSec, 30);
    EXPECT_EQ(chat.RecordSec, 5);
    EXPECT_EQ(chat.VoiceAutoPlayPoolSize, 3);
    EXPECT_TRUE(chat.IsOnlyPalyInWifi && chat.chatwinIsHide);
    EXPECT_EQ(chat.MaxCacheActorInfo, 8);
    EXPECT_EQ(chat.MaxRecentPrivateChatActor, 2);
    EXPECT_EQ(service->CurrentPrivateChatTarget(), info);
    EXPECT_EQ(service->actorId(), 9U);
    EXPECT_EQ(service->actorName(), "Bo");
    EXPECT_TRUE(service->GetShieldPrivateChat());
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{
        {"info.actorlevel + info.serverID + info.totalPrivateChat_Count", "32"},
        {"table.concat({info.vipinfo:byte(1, -1)}, ',') .. info.Job .. tostring(info.IsGuangBo)",
         "3,0,1,52true"},
        {"info.newPrivateChat_timeStamp", "12.5"},
        {"message.channelID .. message.msg .. tostring(message.actorInfo == info)", "6hellotrue"},
        {"notice.show_pos .. notice.msg", "33news"},
        {"ChatInterface.MaxRecordSec + ChatInterface.RecordSec + ChatInterface.VoiceAutoPlayPoolSize", "38"},
        {"ChatInterface.MaxCacheActorInfo + ChatInterface.MaxRecentPrivateChatActor", "10"},
        {"tostring(ChatInterface.IsOnlyPalyInWifi) .. tostring(ChatInterface.chatwinIsHide)", "truetrue"},
        {"ChatInterface.CurrentPrivateChatTarget == info", "true"},
        {"ChatInterface.GetShieldPrivateChat()", "true"},
        {"ChatInterface.MaxEmot", std::to_string(ChatSettings::MaxEmot)},
    });
    RunLua("ChatInterface.CurrentPrivateChatTarget = nil  ChatInterface.SetShieldPrivateChat(false)");
    EXPECT_FALSE(service->CurrentPrivateChatTarget());
    EXPECT_FALSE(service->GetShieldPrivateChat());
}

}  // namespace
}  // namespace GameLogic::testing_chat
