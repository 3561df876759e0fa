#include "chat_fixture.h"
#include "engine/lua/state.h"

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
