/*
 * Checks what ChatInterface does with public, system and service messages: which it drops, which
 * views take them and which handlers hear of them. A message that passes the level and black list
 * filters gets its id and goes to each view that accepts its channel. The views share one record,
 * which returns to its pool when the last of them lets go. Most tests send through the server peer
 * and wait for a handler or a view to show the result; a few call the service directly.
 */
#include "chat_fixture.h"

namespace GameLogic::testing_chat {
namespace {

using Receiving = ChatFixture;

Messages::PublicChatMsg World(std::int32_t sender, std::string text, std::uint8_t broadcast = 0,
                              std::uint16_t min_level = 0) {
    return {.min_level = min_level,
            .channel = 1,
            .broadcast = broadcast,
            .sender = Sender(sender),
            .text = std::move(text)};
}

TEST_F(Receiving, AViewKeepsItsNewestMessagesAndTheCombinedViewKeepsMore) {
    Connect();
    for (int i = 1; i <= 26; ++i) {
        FromServer(World(5, "hello " + std::to_string(i)));
    }
    WaitFor([&] { return handler->messages.size() == 26; });
    std::vector<std::uint32_t> last_25;
    // Channel 1 keeps 25 messages, so of the 26 the one with id 1 falls out and 2 to 26 stay.
    for (std::uint32_t id = 2; id <= 26; ++id) {
        last_25.push_back(id);
    }
    EXPECT_EQ(Ids(1), last_25);
    ASSERT_EQ(Ids(100).size(), 26U);
    EXPECT_EQ(Ids(100).front(), 1U);
    // The first message left channel 1 but stays in the combined view, so it went back to no pool.
    EXPECT_EQ(service->PooledChatStructs(), 0U);
    EXPECT_EQ(handler->messages.back()->msg, "hello 26");
    // The two VIP bytes are there even when both are zero, so the list has two entries and is not
    // empty.
    EXPECT_EQ(handler->messages.back()->actorInfo()->vipinfo, (std::vector<std::uint8_t>{0, 0}));
    EXPECT_TRUE(service->ChannelNewMessage().At(1));
}

TEST_F(Receiving, ChannelViewsFollowTheSettingsOnce) {
    EXPECT_EQ(service->ChatMessageBuffer().Keys(), (std::vector<int>{0, 1, 4, 6, 10, 100}));
    const VisiableChatChannel& all = *service->ChatMessageBuffer().At(100);
    EXPECT_EQ(*all.AcceptChannels, (std::vector<int>{0, 1, 4, 6, 10}));
    EXPECT_EQ(all.MaxBuf, 50);
    EXPECT_EQ(service->MaxPrivateChatBuf(), 50);
    EXPECT_FALSE(service->ChannelNewMessage().At(6));

    // A VIP row after the private one gives the private buffer its size; a row that shows nothing gets no
    // view.
    ChatSettings& settings = ChatSettings::GetChatSettings();
    // The settings are shared by all services, so the rows added here must be taken out again at
    // the end, or later tests would build extra views.
    const ChatSettings saved = settings;
    auto& rows = settings.channel_settings;
    ChatSettings::Chat_requirement vip;
    // The row of view 7 accepts channel 1 as well, so one world message must reach views 1, 7 and
    // 100.
    vip.recv_channel->assign({7, 1});
    vip.maxBuf = 30;
    rows.Add(7, std::move(vip));
    rows.Add(2, ChatSettings::Chat_requirement{});
    // A second service is needed, as the fixture's own has already built its views from the old
    // rows.
    const auto second = engine::Node::Create("#Second")->AddComponent<ChatInterface>();
    second->InitialzeChannels();
    EXPECT_EQ(second->MaxPrivateChatBuf(), 30);
    EXPECT_FALSE(second->ChatMessageBuffer().Contains(2));
    EXPECT_FALSE(second->ChannelNewMessage().Contains(2));
    const engine::Shared<ChatStruct> world = second->CreateVIPChatStruct();
    world->channelID = 1;
    world->id = ChatMessageBase::NextId();
    second->HandelChatPublicMessage(world);
    for (const int view : {1, 7, 100}) {
        EXPECT_EQ(second->GetPublicChatMessageList(view).Count(), 1) << view;
    }
    // A second build meets the first view and leaves the views as they were.
    EXPECT_THROW(second->InitialzeChannels(), engine::KeyError);
    EXPECT_EQ(second->GetPublicChatMessageList(1).Count(), 1);
    // The six views of the settings and view 7; row 2 adds none.
    EXPECT_EQ(second->ChatMessageBuffer().Size(), 7U);
    settings = saved;
}

TEST_F(Receiving, RecordsGoBackToTheirPoolsWhenTheLastHolderLetsGo) {
    const engine::Shared<ChatActorInfo> sender = ChatInterface::AllocChatActorInfo(5);
    sender->vipinfo = {1, 7};
    sender->serverID = 3;
    const engine::Shared<ChatStruct> message = service->CreateVIPChatStruct();
    message->SetActorInfo(sender);
    // Setting the same sender twice must leave the count at one. Counted twice, it would not go
    // back to the pool when the message drops it.
    message->SetActorInfo(sender);
    EXPECT_EQ(sender->ReferencedCount(), 1);
    message->SetActorInfo(nullptr);
    EXPECT_EQ(sender->ReferencedCount(), 0);
    const engine::Shared<ChatActorInfo> reused = ChatActorInfo::Create();
    // The pool returns the very same object, emptied, so no VIP bytes or server id pass from one
    // sender to the next.
    EXPECT_EQ(reused, sender);
    EXPECT_TRUE(reused->vipinfo.empty());
    EXPECT_EQ(reused->serverID, 0);

    // Held by its channel and the combined view, the message is pooled only when both have pushed it out.
    message->channelID = 0;
    // Marked as read so that the reuse below can show that the mark is cleared.
    message->read = true;
    service->HandelChatPublicMessage(message);
    // These 25 push the message out of channel 0, but the combined view still holds it as one of
    // 26. After the next 25 that view has had 51 for its 50 places, so this message alone is let
    // go by both.
    for (int i = 0; i < 25; ++i) {
        service->HandleSystemMessage(0, 4, "push", 0);
    }
    EXPECT_EQ(service->PooledChatStructs(), 0U);
    for (int i = 0; i < 25; ++i) {
        service->HandleSystemMessage(0, 4, "push", 0);
    }
    ASSERT_EQ(service->PooledChatStructs(), 1U);
    // Made as a VIP message, the record comes back as a private one: the kinds share one pool, so
    // the type must be set anew each time.
    const engine::Shared<ChatStruct> again = service->CreatePrivateChatStruct();
    EXPECT_EQ(again, message);
    EXPECT_EQ(again->_msgType, eChatMessageType::ePrivate);
    EXPECT_FALSE(again->read);
}

TEST_F(Receiving, FiltersTakeNoIdAndBroadcastsPassTheBlackList) {
    ChatInterface::RefreshBlackList({66});
    Connect();
    // Four are sent and two arrive, with ids 1 and 2: a dropped message uses up no id. Both
    // broadcast values pass the black list, but of the two only 1 marks the sender as IsGuangBo.
    FromServer(World(66, "blocked"));
    FromServer(World(67, "too high", 0, 41));
    FromServer(World(66, "broadcast", 2));
    FromServer(World(66, "official", 1));
    WaitFor([&] { return handler->messages.size() == 2; });
    EXPECT_EQ(handler->messages[0]->msg, "broadcast");
    EXPECT_EQ(handler->messages[0]->id, 1U);
    EXPECT_FALSE(handler->messages[0]->actorInfo()->IsGuangBo());
    EXPECT_EQ(handler->messages[1]->id, 2U);
    EXPECT_TRUE(handler->messages[1]->actorInfo()->IsGuangBo());
}

TEST_F(Receiving, TheSendersBlockKeepsItsVipBytesInWireOrder) {
    Connect();
    Messages::PublicChatMsg message = World(9, "vip");
    // Different values show the order: VIPAct comes first and VIPLevel second, giving {1, 7}.
    message.sender.VIPAct = 1;
    message.sender.VIPLevel = 7;
    FromServer(message);
    WaitFor([&] { return handler->messages.size() == 1; });
    const ChatActorInfo& sender = *handler->messages[0]->actorInfo();
    EXPECT_EQ(sender.vipinfo, (std::vector<std::uint8_t>{1, 7}));
    EXPECT_EQ(sender.actorID, 9U);
    EXPECT_EQ(sender.serverID, 3);
    EXPECT_EQ(sender.Job(), 2);
}

TEST_F(Receiving, TheOwnMarkedLinkShowsItsValueAlone) {
    Connect();
    // The first link has no marker and is passed over. The second holds
    // "fengxianview,ab,fengxianview,c"; without its markers "ab,c" is left, and this replaces the
    // whole text, "look" included.
    const std::string text = "look <a;there;1;town;/> <a;here;1;fengxianview,ab,fengxianview,c;/>";
    FromServer(World(static_cast<std::int32_t>(kPlayerId), text));
    WaitFor([&] { return handler->messages.size() == 1; });
    EXPECT_EQ(handler->messages[0]->msg, "ab,c") << "the first marked value, every marker taken out";
    // The player's own message sets no marker; another's does, on its channel.
    EXPECT_FALSE(service->ChannelNewMessage().At(1));
    FromServer(World(8, text));
    WaitFor([&] { return handler->messages.size() == 2; });
    EXPECT_EQ(handler->messages[1]->msg, text);
    EXPECT_TRUE(service->ChannelNewMessage().At(1));
}

TEST_F(Receiving, NoticesFollowTheirShowBits) {
    // The three lists are read side by side, one place for each notice type, so they must be
    // equally long: type 2 gets 0x20 and type 3 gets 0x01. Type 9 stands in none of them, and its
    // notice is dropped.
    ChatInterface::InitSysShowPos({1, 2, 3}, {1, 2, 1}, {0x30, 0x20, 0x01});
    Connect();
    FromServer(Messages::SystemMsg{.level = 0, .type = 1, .text = "dialog"});
    FromServer(Messages::SystemMsg{.level = 0, .type = 9, .text = "unknown"});
    FromServer(Messages::SystemMsg{.level = 50, .type = 2, .text = "too high"});
    FromServer(Messages::SystemMsg{.level = 0, .type = 2, .text = "in chat"});
    FromServer(Messages::SystemMsg{.level = 0, .type = 3, .text = "elsewhere"});
    WaitFor([&] { return handler->notices.size() == 2; });
    EXPECT_EQ(handler->notices[0]->msg, "in chat");
    EXPECT_EQ(handler->notices[0]->id, 1U);
    EXPECT_EQ(handler->notices[1]->msg, "elsewhere");
    // "elsewhere" went to the handlers but into no view, so id 1 of "in chat" stands alone in
    // both.
    EXPECT_EQ(Ids(0), std::vector<std::uint32_t>{1});
    EXPECT_EQ(Ids(100), std::vector<std::uint32_t>{1});
}

TEST_F(Receiving, ANoticeForAChannelWithoutAViewIsLoggedAndStillHandedOn) {
    // The last argument is the channel, and neither a view of its own nor the combined view takes
    // channel 3.
    service->HandleSystemMessage(0, 5, "lost", 3);
    EXPECT_EQ(m_log.Count("[chat] chat message goes nowhere 0 lost"), 1);
    ASSERT_EQ(handler->notices.size(), 1U);
    EXPECT_TRUE(Ids(100).empty());
}

TEST_F(Receiving, AHandlerTakenOutDuringTheWalkIsNotCalled) {
    const auto leaving = engine::Node::Create("Leaving")->AddComponent<UnregisteringHandler>();
    const auto later = engine::Node::Create("Later")->AddComponent<RecordingHandler>();
    // Taken out and registered again to make it the last of three. The first handler removes the
    // second during the walk, and the message that reaches the last one shows that the walk still
    // went on to its end.
    ChatInterface::UnRegisterChatMessageHandlers(handler);
    ChatInterface::RegisterChatMessageHandlers(leaving);
    ChatInterface::RegisterChatMessageHandlers(later);
    ChatInterface::RegisterChatMessageHandlers(handler);
    leaving->victim = later;
    Connect();
    FromServer(World(5, "one"));
    WaitFor([&] { return handler->messages.size() == 1; });
    EXPECT_EQ(leaving->calls, 1);
    EXPECT_TRUE(later->messages.empty());
}

TEST_F(Receiving, ServiceMessagesComeFromTheOfficialSender) {
    Connect();
    FromServer(Messages::ServiceChatMsg{.unused = 77, .text = "hello"});
    // Waits on the view, because no handler is called for this channel and a wait for one would
    // not end.
    WaitFor([&] { return Ids(10).size() == 1; });
    const auto message = service->GetPublicChatMessageList(10)[0].As<ChatStruct>();
    EXPECT_EQ(message->channelID, 10);
    EXPECT_EQ(message->msg, "hello");
    // The message carries nothing but text, so the sender's name, level and icon are filled in by
    // the client.
    EXPECT_EQ(message->actorInfo()->actorName, "官方客服");
    EXPECT_EQ(message->actorInfo()->actorlevel, 999);
    EXPECT_EQ(message->actorInfo()->icon, 3);
    // The window shows the world channel, which does not take channel 10.
    EXPECT_TRUE(handler->messages.empty());
    EXPECT_EQ(Ids(10), std::vector<std::uint32_t>{1});
}

}  // namespace
}  // namespace GameLogic::testing_chat
