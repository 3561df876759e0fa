/*
 * Checks how ChatInterface files private messages by partner, keeps its contact and recent lists,
 * and carries them from one visit to the next in local files. In the first group the server peer
 * sends a message, WaitFor runs until its effect shows, leaving or quitting writes the files, and
 * LoadLocalPricateChatMsg reads them back. A sent message is filed under its partner when the
 * server's PrivateSendResult confirms it. Histories have one file per partner, while the contacts
 * share one. The second group hands contacts to the service directly and records its notifications
 * in a Lua table.
 */
#include <filesystem>

#include "chat/history/private_chat_serializer.h"
#include "chat_fixture.h"
#include "core/persistence/user_local_setting.h"
#include "core/persistence/write_user_data_helper.h"

namespace GameLogic::testing_chat {
namespace {

class PrivateChat : public ChatFixture {
protected:
    // Each test starts connected and with the player's files loaded, as after entering the game.
    PrivateChat() {
        Connect();
        service->LoadLocalPricateChatMsg(kPlayerId);
    }

    // The message travels through the connection, so it has not been handled when this returns.
    // Wait for its effect before checking anything.
    void Say(std::int32_t from, std::string text, std::string name = "someone") {
        FromServer(
            Messages::PrivateChatMsg{.sender = Sender(from, std::move(name)), .text = std::move(text)});
    }
    // A partner without a list gives an empty result, not a failure, so a wait may ask before the
    // first message has come.
    std::vector<std::string> Texts(std::uint32_t partner) {
        std::vector<std::string> texts;
        if (const ChatInterface::MessageList* list = service->PrivateMessages(partner)) {
            for (const auto& message : list->Items()) {
                texts.push_back(message.As<ChatStruct>()->msg);
            }
        }
        return texts;
    }
    // The partner's id names both the folder and the file in it: for partner 5005 the path ends in
    // PrivateChat/5005/5005.
    static std::string HistoryPath(std::uint32_t partner) {
        const std::string id = std::to_string(partner);
        return GameCore::WriteUserDataHelper(std::to_string(kPlayerId), id, "PrivateChat").FilePath(id);
    }
    /// What leaving the game and starting the client again leave behind.
    void Restart() {
        // Leaving comes first because it writes the files. The old service and the chat state
        // outside it are then dropped, so that what a test finds afterwards has come from the
        // files. The channels are built before the load, as at a real start.
        service->LeaveGameState();
        engine::DestroyNow(service);
        ResetChatContext();
        service = engine::Node::Create("#GameModeManager")->AddComponent<ChatInterface>();
        service->StartupApplication();
        service->InitialzeChannels();
        service->LoadLocalPricateChatMsg(kPlayerId);
    }
    // The peer is asked with a wait of zero, so that the polling does not block the run while the
    // request is still on its way.
    server::Request NextRequest() {
        EXPECT_TRUE(support::RunUntil([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); }, 0));
        return m_peer->Receive();
    }
};

TEST_F(PrivateChat, AReceivedMessageIsFiledUnderItsSenderWhoBecomesAnUnreadContact) {
    Say(1001, "hi #1");
    WaitFor([&] { return Texts(1001).size() == 1; });
    const LianXiRenItem& contact = service->LianXiRenList().At(1001);
    EXPECT_EQ(contact.Name, "someone");
    EXPECT_TRUE(contact.HasUnReadMsg);
    // One message fills three places: the partner's message list, the contact entry with its
    // unread mark, and the recent list with its count and time.
    ASSERT_EQ(service->RecentChatActorInfoList().Count(), 1);
    const ChatActorInfo& partner = *service->RecentChatActorInfoList()[0];
    EXPECT_EQ(partner.totalPrivateChat_Count, 1);
    EXPECT_GT(partner.newPrivateChat_timeStamp, 0);
    EXPECT_TRUE(service->ChannelNewMessage().At(4));
}

TEST_F(PrivateChat, AGivenPartnerIsTheDestinationAndOnlyASendThatWentOutWaitsForItsConfirmation) {
    // Chooses another partner first, to show that the one given to the send wins over it: nothing
    // may be filed under 1001.
    service->SetPrivateChatActorIdAndName(1001, "chosen");
    const engine::Shared<ChatActorInfo> given = ChatInterface::AllocChatActorInfo(2002);
    given->actorName = "given";
    ASSERT_TRUE(service->Req_SendPrivateMsg("hello", given, 0));
    // The request names the partner by id and then by name, and the fields must be read in that
    // order.
    server::Request sent = NextRequest();
    EXPECT_EQ(sent.message, 3);
    EXPECT_EQ(sent.fields.Get<std::uint32_t>(), 2002U);
    EXPECT_EQ(sent.fields.Text(), "given");
    // The text of sixty characters is refused, so it must not take the place of "hello" as the
    // message that waits for the server's answer.
    EXPECT_FALSE(service->Req_SendPrivateMsg(std::string(60, 'x'), given, 0));
    FromServer(Messages::PrivateSendResult{.unused = 0, .result = 1});
    WaitFor([&] { return !Texts(2002).empty(); });
    EXPECT_EQ(Texts(2002), std::vector<std::string>{"hello"});
    // The message is filed under the partner, but its sender is the player, here named "me". Code
    // that reads a list must not take the sender for the partner.
    EXPECT_EQ(service->PrivateMessages(2002)->Items()[0].As<ChatStruct>()->actorInfo()->actorName, "me");
    EXPECT_TRUE(Texts(1001).empty());
}

// A script's private send goes to the partner that it names, and an overlong one is refused.
TEST_F(PrivateChat, AScriptsPrivateSendGoesToThePartnerItNames) {
    const engine::Shared<ChatActorInfo> given = ChatInterface::AllocChatActorInfo(2002);
    given->actorName = "given";
    SetGlobal("given", given);
    EXPECT_TRUE(Eval<bool>("ChatInterface.Req_SendPrivateMsg('hello', given, 0)"));
    server::Request sent = NextRequest();
    EXPECT_EQ(sent.message, 3);
    EXPECT_EQ(sent.fields.Get<std::uint32_t>(), 2002U);
    EXPECT_EQ(sent.fields.Text(), "given");
    EXPECT_FALSE(Eval<bool>("ChatInterface.Req_SendPrivateMsg(string.rep('x', 60), given, 0)"));
}

TEST_F(PrivateChat, WithoutAPartnerNothingIsSent) {
    EXPECT_FALSE(service->Req_SendPrivateMsg("hello", nullptr, 0));
    // A confirmation with no send waiting for it must file nothing, not even under partner 0.
    FromServer(Messages::PrivateSendResult{.unused = 0, .result = 1});
    // Sent last as a marker: messages are handled in order, so once it has arrived the
    // confirmation before it has been dealt with.
    FromServer(Messages::PublicChatMsg{.channel = 1, .sender = Sender(5), .text = "marker"});
    WaitFor([&] { return handler->messages.size() == 1; });
    EXPECT_EQ(service->PrivateMessages(0), nullptr);
    EXPECT_EQ(service->RecentChatActorInfoList().Count(), 0);
}

TEST_F(PrivateChat, TheShieldDropsMessagesUntilThePlayerLeaves) {
    service->SetShieldPrivateChat(true);
    Say(1001, "dropped");
    // Handled in order: once the public message is in, the private one has been handled.
    FromServer(Messages::PublicChatMsg{.channel = 1, .sender = Sender(5), .text = "marker"});
    WaitFor([&] { return handler->messages.size() == 1; });
    EXPECT_TRUE(Texts(1001).empty());
    // Turns the stored setting off before the load, so that the load cannot put the shield back.
    // Hearing the next message then shows that the shield of the last visit is gone.
    GameCore::UserLocalSetting setting(std::to_string(kPlayerId));
    setting.Set("ShieldPrivateChat", "False");
    setting.SaveChange();
    service->LeaveGameState();
    service->LoadLocalPricateChatMsg(kPlayerId);
    Say(1001, "heard");
    WaitFor([&] { return Texts(1001).size() == 1; });
}

TEST_F(PrivateChat, HistoryOutlivesTheRecentListAndARestart) {
    // One message more than the fifty a list keeps. With "again" further down, 52 are sent to this
    // partner, so m1 and m2 fall out: m3 to m51 and "again" make fifty.
    for (int i = 1; i <= 51; ++i) {
        Say(1001, "m" + std::to_string(i));
    }
    // A contact entry is stored as fields joined by "-", so a name with a dash in it must come
    // back whole and leave the fields after it, such as the level, in place.
    Say(2001, "dash", "a-b");
    // Twelve more partners after 1001 and 2001 make fourteen, enough to push the oldest out of the
    // recent list.
    for (int partner = 2002; partner <= 2013; ++partner) {
        Say(partner, "one");
    }
    Say(2013, "two");
    Say(2013, "three");
    Say(1001, "again");
    WaitFor([&] { return Texts(1001).size() == 50 && Texts(1001).back() == "again"; });
    // 1001 was trimmed from the recent list when 2013 came, and took back what it had stored.
    EXPECT_EQ(Texts(1001).front(), "m3");
    // Here the player speaks first, so the first record of the folder has the player as its
    // sender. A load that took the partner from that record would list the player as a partner.
    const engine::Shared<ChatActorInfo> friend_ = ChatInterface::AllocChatActorInfo(4004);
    friend_->actorName = "friend";
    ASSERT_TRUE(service->Req_SendPrivateMsg("I speak first", friend_, 0));
    FromServer(Messages::PrivateSendResult{.unused = 0, .result = 1});
    Say(4004, "reply");
    WaitFor([&] { return Texts(4004).size() == 2; });
    // A contact who has only been written to is known by its contact entry.
    const engine::Shared<ChatStruct> known = service->CreatePrivateChatStruct();
    known->SetActorInfo(ChatActorInfo::FromBlock(Sender(4005, "Dee")));
    service->AddNewReceiver(known);
    // This partner is given by id alone. The name, level and icon found after the restart can
    // therefore come from the contact entry and not from the send.
    ASSERT_TRUE(service->Req_SendPrivateMsg("only mine", ChatInterface::AllocChatActorInfo(4005), 0));
    FromServer(Messages::PrivateSendResult{.unused = 0, .result = 1});
    WaitFor([&] { return Texts(4005).size() == 1; });
    Restart();
    const auto& recent = service->RecentChatActorInfoList().Items();
    const auto dee = std::ranges::find_if(recent, [](const auto& entry) { return entry->actorID == 4005; });
    ASSERT_NE(dee, recent.end());
    EXPECT_EQ((*dee)->actorName, "Dee");
    EXPECT_EQ((*dee)->actorlevel, 50);
    EXPECT_EQ((*dee)->icon, 4);
    ASSERT_EQ(Texts(1001).size(), 50U);
    EXPECT_EQ(Texts(1001).front(), "m3");
    EXPECT_EQ(Texts(1001).back(), "again");
    EXPECT_EQ(service->LianXiRenList().At(2001).Name, "a-b");
    EXPECT_EQ(service->LianXiRenList().At(2001).Level, 50);
    EXPECT_EQ(service->LianXiRenList().At(2001).Icon, 4);
    // Ids must go on above the highest one read from the files, or a new message would share its
    // id with a stored one. About seventy messages were filed before the restart, so a highest id
    // of more than sixty also shows that the ids themselves were stored.
    std::uint32_t highest_stored = 0;
    for (const std::uint32_t partner : {1001U, 2001U, 2013U, 4004U}) {
        for (const auto& message : service->PrivateMessages(partner)->Items()) {
            highest_stored = std::max(highest_stored, message->id);
        }
    }
    EXPECT_GT(highest_stored, 60U);
    EXPECT_GT(ChatMessageBase::NextId(), highest_stored);
    const auto stored = service->PrivateMessages(2013)->Items()[2].As<ChatStruct>();
    EXPECT_EQ(stored->msg, "three");
    EXPECT_EQ(stored->actorInfo()->actorName, "someone");
    EXPECT_EQ(stored->actorInfo()->serverID, 3);
    EXPECT_EQ(stored->actorInfo()->Job(), 2);
    // Three short records give a file of 1024 bytes, the same size as the three serialized in the
    // test of repeats below.
    EXPECT_EQ(engine::ReadFile(HistoryPath(2013)).size(), 1024U);
    EXPECT_EQ(Texts(4004), (std::vector<std::string>{"I speak first", "reply"}));
    // The recent partner of a folder is its partner, whoever spoke first.
    for (const auto& partner : service->RecentChatActorInfoList().Items()) {
        EXPECT_NE(partner->actorID, kPlayerId);
    }
}

TEST_F(PrivateChat, EachVisitTakesItsHistorysSendersFromThoseTheLastOneLeft) {
    for (int i = 1; i <= 5; ++i) {
        Say(1001, "m" + std::to_string(i));
    }
    WaitFor([&] { return Texts(1001).size() == 5; });
    // The first visit's senders came with the messages, and the recent list keeps one of them.
    std::vector<std::size_t> free_senders;
    for (int visit = 0; visit < 4; ++visit) {
        service->LeaveGameState();
        // Counted right after leaving, when the senders of the visit's messages are back in the
        // pool.
        free_senders.push_back(Chat().sPool.size());
        service->LoadLocalPricateChatMsg(kPlayerId);
        ASSERT_EQ(Texts(1001).size(), 5U);
    }
    // The first count is left out, as that visit's senders came from the server. From the second
    // on, each visit loads the same five messages; if a load made new senders instead of taking
    // pooled ones, the count would grow from visit to visit.
    EXPECT_EQ(free_senders[2], free_senders[1]);
    EXPECT_EQ(free_senders[3], free_senders[1]);
}

// A damaged history gives what can be read of it, is kept beside under another name, and is replaced by
// those records, so that new messages are saved after them.
TEST_F(PrivateChat, ADamagedHistoryKeepsWhatCanBeReadAndGoesOnSaving) {
    GameCore::RefList<ChatMessageBase> list;
    for (const std::uint32_t id : {600U, 601U, 602U}) {
        const auto message = engine::MakeShared<ChatStruct>(eChatMessageType::ePrivate);
        message->id = id;
        message->msg = "m" + std::to_string(id);
        // Each record gets a day of its own: 601 has 1700000000 + 86400 = 1700086400. The time
        // text of the second record therefore differs from the first one's, and the search below
        // finds the right record.
        message->receiveTime = GameCore::DateTime(std::chrono::seconds(1700000000 + 86400 * (id - 600)));
        message->SetActorInfo(ChatInterface::AllocChatActorInfo(3003));
        list.Add(message);
    }
    const engine::Bytes bytes = PrivateChatSerializer().GetBytes(list);
    const std::string whole(engine::AsText(bytes));
    const std::string second_time = FormatChatTime(list[1].As<ChatStruct>()->receiveTime);
    std::string flipped = whole;
    // One changed character makes the second record's time unreadable. That record alone is lost,
    // and the reading goes on to m602.
    flipped[flipped.find(second_time) + 1] = 'k';
    // Keeps two characters of "m602", so the file ends inside the third record's text and two
    // records are whole.
    const std::string m603 = whole.substr(0, whole.find("m602") + 2);
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> readable;
    };
    // The false count replaces the first four bytes with a number far above three, while the
    // records after it are intact, so all three are still read. A file of no bytes counts as
    // damaged too, though there is nothing to read from it.
    for (const Case& damage : {
             Case{"cut in the last record", m603, {"m600", "m601"}},
             Case{"a time flipped", flipped, {"m600", "m602"}},
             Case{"a count that cannot be",
                  std::string("\x7f\0\0\0", 4) + whole.substr(4),
                  {"m600", "m601", "m602"}},
             Case{"empty", "", {}},
         }) {
        SCOPED_TRACE(damage.name);
        const std::string path = HistoryPath(3003);
        // Removes the folder with all that the last case left in it. Its ".damaged" copy would
        // otherwise still lie there and could satisfy the check for the new one.
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        engine::CreateFolder(std::filesystem::path(path).parent_path());
        engine::ReplaceFile(path, std::string_view(damage.bytes));
        // The log is emptied before each load, so that the counts belong to this load alone.
        m_log.Clear();
        service->LoadLocalPricateChatMsg(kPlayerId);
        EXPECT_EQ(m_log.Count("is damaged"), 1);
        EXPECT_EQ(Texts(3003), damage.readable);
        ASSERT_TRUE(engine::FileExists(path + ".damaged"));
        EXPECT_EQ(engine::AsText(engine::ReadFile(path + ".damaged")), damage.bytes);
        Say(3003, "new");
        WaitFor([&] { return !Texts(3003).empty() && Texts(3003).back() == "new"; });
        service->LeaveGameState();
        std::vector<std::string> saved;
        // Reads the file itself and not the service's list, to see what was really saved. For the
        // cut file that is m600, m601 and then "new".
        const ChatHistoryRead read = PrivateChatDeSerializer().GetObject(engine::ReadFile(path));
        EXPECT_EQ(read.damage, "");
        for (const auto& record : read.records) {
            saved.push_back(record->msg);
        }
        std::vector<std::string> expected = damage.readable;
        expected.push_back("new");
        EXPECT_EQ(saved, expected);
        // The copy beside is left alone, and a second load finds nothing damaged.
        m_log.Clear();
        service->LoadLocalPricateChatMsg(kPlayerId);
        EXPECT_EQ(m_log.Count("is damaged"), 0);
        EXPECT_EQ(engine::AsText(engine::ReadFile(path + ".damaged")), damage.bytes);
        // Ends the visit, so that the next case does not begin with this one's messages in memory.
        service->LeaveGameState();
    }
}

// A damaged contact file may hold any number of entries that do not parse: one warning tells of them all,
// and the good entries among them still load.
TEST_F(PrivateChat, ContactEntriesThatCannotBeReadAreToldOfOnce) {
    std::string contacts;
    for (int i = 0; i < 10000; ++i) {
        // Each entry has just two fields, so it can give neither a valid id nor a level.
        contacts += "garbage-" + std::to_string(i) + ";";
    }
    // The good entry stands last, after all the bad ones, so it loads only if the reading goes on
    // past each of them.
    contacts += "3-1001-Ann-45-12/29/2026 20:50:07-true-7;";
    WriteData("userData/" + std::to_string(kPlayerId) + "/LianXiRen/LianXiRen", contacts);
    m_log.Clear();
    service->LoadLocalPricateChatMsg(kPlayerId);
    // The two counts look at one warning from two sides: it appears once, and it gives the number
    // of entries it stands for.
    EXPECT_EQ(m_log.Count("contact entries name no id or level"), 1);
    EXPECT_EQ(m_log.Count("10000 contact entries"), 1);
    EXPECT_EQ(service->LianXiRenList().At(1001).Name, "Ann");
}

TEST_F(PrivateChat, SettingThePlayerAgainSavesFirstAndLoadsNothingTwice) {
    Say(1001, "once");
    WaitFor([&] { return Texts(1001).size() == 1; });
    // The same player is set again without leaving. The message must be written before the files
    // are read, and the message read back must not be added beside the one in memory: the list
    // still has one "once".
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    EXPECT_EQ(Texts(1001), std::vector<std::string>{"once"});
    EXPECT_TRUE(engine::FileExists(HistoryPath(1001)));
}

TEST_F(PrivateChat, ALoadSkipsRepeatsAndFoldersThatNameNoPartner) {
    GameCore::RefList<ChatMessageBase> list;
    // 500 and 501 agree in text, time and sender but not in id, so a repeat is not known by its
    // id. 502 has the same time and sender but another text, and must be kept.
    for (const std::uint32_t id : {500U, 501U, 502U}) {
        const auto message = engine::MakeShared<ChatStruct>(eChatMessageType::ePrivate);
        message->id = id;
        message->msg = id == 502U ? "other" : "same";
        message->receiveTime = GameCore::DateTime(std::chrono::seconds(1700000000));
        message->SetActorInfo(ChatInterface::AllocChatActorInfo(5005));
        list.Add(message);
    }
    const engine::Bytes bytes = PrivateChatSerializer().GetBytes(list);
    EXPECT_EQ(bytes.size(), 1024U);
    WriteData("userData/777/PrivateChat/5005/5005", engine::AsText(bytes));
    // Changes the list after the first file's bytes were taken, so the history of 5005 keeps its
    // ids. The second one is made from a list with an empty place and a record with id 900.
    list.Set(0, nullptr);
    list[1]->id = 900;
    WriteData("userData/777/PrivateChat/abc/abc", engine::AsText(PrivateChatSerializer().GetBytes(list)));
    service->LoadLocalPricateChatMsg(kPlayerId);
    EXPECT_EQ(Texts(5005), (std::vector<std::string>{"same", "other"}));
    // The folder "abc" gives no partner id, so 5005 is the one recent partner.
    EXPECT_EQ(service->RecentChatActorInfoList().Count(), 1);
    // The folder named "abc" was read all the same.
    EXPECT_EQ(ChatMessageBase::Guid(), 900U);
}

TEST_F(PrivateChat, QuittingSavesWhatWasSaid) {
    Say(1001, "before quitting");
    WaitFor([&] { return Texts(1001).size() == 1; });
    service->QuitApplication();
    // Checked before the restart, which leaves the game and would save as well. The file must
    // already be there through quitting alone.
    ASSERT_TRUE(engine::FileExists(HistoryPath(1001)));
    Restart();
    EXPECT_EQ(Texts(1001), std::vector<std::string>{"before quitting"});
}

}  // namespace
}  // namespace GameLogic::testing_chat

namespace GameLogic::testing_chat {
namespace {

// Needs no connection: messages are handed to AddNewReceiver directly. The bound Lua table takes
// the place of the chat script.
class Contacts : public ChatFixture {
protected:
    Contacts() {
        Bind();
        service->LoadLocalPricateChatMsg(kPlayerId);
    }
    void Bind() {
        // Each call adds one text to chat.shown, so the order of the notifications can be checked
        // too: contact 5, named "p5", is written as "5p5". The script must run before GetTable can
        // find the table.
        RunLua(R"(chat = {shown = {}}
            function chat:ShowXiaoXiTongZhi2(id, name) self.shown[#self.shown + 1] = id .. name end
            function chat:HideXiapXiTongZhi2() self.shown[#self.shown + 1] = 'hidden' end)");
        service->BindTable(Lua().GetTable("chat"));
    }
    // Makes a private message from the given sender and files the sender as a contact. The names
    // differ by id, which tells the contacts apart in the recorded notifications.
    void Receive(std::uint32_t from) {
        const engine::Shared<ChatStruct> message = service->CreatePrivateChatStruct();
        message->SetActorInfo(
            ChatActorInfo::FromBlock(Sender(static_cast<std::int32_t>(from), "p" + std::to_string(from))));
        service->AddNewReceiver(message);
    }
    std::string Shown() { return Eval<std::string>("table.concat(chat.shown, ',')"); }
};

TEST_F(Contacts, TheFiftyFirstSenderPushesOutTheOldestAndAKnownOneNobody) {
    for (std::uint32_t id = 1; id <= 50; ++id) {
        Receive(id);
    }
    // The list is full, but 7 is already in it, so nobody has to leave. The new id 51 then pushes
    // out 1, which came first.
    Receive(7);
    EXPECT_EQ(service->LianXiRenList().Size(), 50U);
    EXPECT_TRUE(service->LianXiRenList().Contains(1));
    Receive(51);
    EXPECT_EQ(service->LianXiRenList().Size(), 50U);
    EXPECT_FALSE(service->LianXiRenList().Contains(1));
    EXPECT_TRUE(service->LianXiRenList().Contains(51));
}

TEST_F(Contacts, TheUnreadNotificationNamesTheFirstUnreadContact) {
    service->RefreshTongZhi();
    EXPECT_EQ(Shown(), "hidden");
    // Receiving notifies by itself, which gives "5p5" and "6p6". The refresh after contact 5 has
    // been read adds the second "6p6".
    Receive(5);
    Receive(6);
    service->LianXiRenList().At(5).HasUnReadMsg = false;
    service->RefreshTongZhi();
    EXPECT_EQ(Shown(), "hidden,5p5,6p6,6p6");
    service->LianXiRenList().At(6).HasUnReadMsg = false;
    // No contact is unread now. With chatwinIsHide set, the refresh names contact 5 and does not
    // hide the notification.
    Chat().chatwinIsHide = true;
    service->RefreshTongZhi();
    EXPECT_EQ(Shown(), "hidden,5p5,6p6,6p6,5p5");
}

TEST_F(Contacts, LeavingTheGameEmptiesTheViewsAndIdsGoOn) {
    // Puts a message with an id of its own into channel 1, so that there is a view to empty when
    // the player leaves.
    service->AddChatMessageList(1, [&] {
        const engine::Shared<ChatStruct> message = service->CreateVIPChatStruct();
        message->id = ChatMessageBase::NextId();
        return message;
    }());
    Receive(5);
    ChatInterface::RefreshBlackList({5});
    const engine::Path voice = DataPath("userData/777/Voice");
    WriteData("userData/777/Voice/17", "voice");
    // Leaving deletes the folder named here together with the file in it, and then clears the
    // path.
    service->voiceDownloadFilePaths = voice.string();
    service->LeaveGameState();
    EXPECT_FALSE(engine::FolderExists(voice));
    EXPECT_TRUE(service->voiceDownloadFilePaths.empty());
    for (const auto& [channel, view] : service->ChatMessageBuffer()) {
        EXPECT_EQ(view->GetMessageList().Count(), 0) << channel;
    }
    EXPECT_EQ(service->PooledChatStructs(), 0U);
    // The black list is unset and not merely empty, so code can tell that none has been received.
    EXPECT_FALSE(Chat().BlackList.has_value());
    EXPECT_EQ(Chat().LastChannel, -1);
    // The counter is not set back by leaving. Two ids were taken before, so the next is 3; a fresh
    // counter would give 1.
    EXPECT_EQ(ChatMessageBase::NextId(), 3U);
    // The contacts went to their file.
    service->LoadLocalPricateChatMsg(kPlayerId);
    EXPECT_TRUE(service->LianXiRenList().Contains(5));
}

}  // namespace
}  // namespace GameLogic::testing_chat
