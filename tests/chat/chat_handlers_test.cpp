/*
 * Checks the components that take messages from the chat service and show them: the chat window's
 * handler, the bottom panel's handler and the link that feeds notice views. Receive hands a built
 * message straight to the service, which stores it and passes it to the registered handlers, so no
 * server is involved. Rows are drawn in later frames, so row counts are read after RunFrames,
 * while voice queues and heard notices can be read at once. The service's settings for positions,
 * channels and automatic play decide what each component accepts.
 */
#include "chat/handlers/chat_message_handlers.h"
#include "chat/handlers/chat_system_message_handler.h"
#include "chat/views/chat_window.h"
#include "chat_views_fixture.h"
#include "engine/base/text/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text/text.h"
#include "hud/notices/chat_system_message_receiver.h"
#include "support/engine/fake_device.h"
#include "support/engine/frames.h"

namespace GameLogic::testing_chat {
namespace {

/// A notice view that keeps what it is shown.
class HeardNotices final : public engine::Component, public Framework::ChatSystemMessageReceiver {
public:
    void OnRecvSystemMessage(int templateIndex, const std::string& /*iconname*/,
                             const std::string& /*sender*/, const std::string& message) override {
        // Joins index and text, so one comparison such as "0:back" checks both.
        heard.push_back(std::to_string(templateIndex) + ":" + message);
    }
    std::vector<std::string> heard;
};

REGISTER_CLASS(HeardNotices, engine::Component);

class Handlers : public ChatViewsFixture {
protected:
    // The default sender 5 differs from the main player's 777, so messages count as someone else's
    // unless a test says otherwise.
    engine::Shared<ChatStruct> Said(int channel, std::string text, std::uint32_t sender = 5,
                                    bool broadcast = false) {
        const engine::Shared<ChatStruct> record = service->CreateVIPChatStruct();
        const engine::Shared<ChatActorInfo> info = ChatActorInfo::Create();
        info->actorID = sender;
        info->SetIsGuangBo(broadcast);
        record->SetActorInfo(info);
        record->channelID = static_cast<std::uint8_t>(channel);
        record->msg = std::move(text);
        // Each record needs a new id, because the tests follow the window's progress through the
        // buffer by id.
        record->id = ChatMessageBase::NextId();
        return record;
    }
    void Receive(int channel, std::string text, std::uint32_t sender = 5, bool broadcast = false) {
        service->HandelChatPublicMessage(Said(channel, std::move(text), sender, broadcast));
    }
};

// With 25 messages and 10 a frame, the batches end at indexes 9, 19 and 24.
TEST_F(Handlers, TheWindowRebuildsItsChannelFromTheBufferAFewMessagesAFrame) {
    for (int i = 0; i < 25; ++i) {
        Receive(1, "hello");
    }
    const std::vector<std::uint32_t> ids = Ids(1);
    ASSERT_EQ(ids.size(), 25U);
    const engine::Handle<ChatMessageHandler> window =
        engine::Node::Create("ChatWindow")->AddComponent<ChatMessageHandler>();
    window->ReadBufferPerUpdate = 10;
    for (const std::size_t last : {9U, 19U, 24U}) {
        support::RunFrames(1, 0);
        EXPECT_EQ(window->LastDisplayed(1), ids[last]);
        EXPECT_TRUE(window->ReadingFromBuffer());
    }
    // The last batch does not end the reading. It takes one more frame, which finds nothing left,
    // to clear the flag.
    support::RunFrames(1, 0);
    EXPECT_FALSE(window->ReadingFromBuffer());

    // A switch starts over; without a bound the whole buffer is shown in one frame.
    window->ReadBufferPerUpdate = 2147483647;
    // Choosing the channel that is already open also counts as a switch: the last shown id goes
    // back to 0 and the buffer is read again.
    window->SetCurrentChannel(1);
    EXPECT_EQ(window->LastDisplayed(1), 0U);
    support::RunFrames(1, 0);
    EXPECT_EQ(window->LastDisplayed(1), ids.back());
    support::RunFrames(1, 0);
    EXPECT_FALSE(window->ReadingFromBuffer());

    // A pause acts when it is set. The switch that follows starts a new reading although the
    // window was paused before, and only a second SetPause(true) stops it.
    window->SetPause(true);
    window->SetCurrentChannel(0);
    EXPECT_TRUE(window->ReadingFromBuffer());
    window->SetPause(true);
    EXPECT_FALSE(window->ReadingFromBuffer());
}

// The second message is in the buffer by the time the handler reads it, and it was also delivered
// directly. Two rows and not three show that one of the two ways was skipped.
TEST_F(Handlers, AMessageThatComesWhileTheWindowReadsItsBufferIsShownOnce) {
    // Rows go into the list only while a chat window is open.
    [[maybe_unused]] const engine::Handle<ChatWindow> window =
        Rect("UIChatWindow", &m_canvas->GetNode(), {800, 600})->GetNode().AddComponent<ChatWindow>();
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Handle<ChatMessageHandler> handler =
        engine::Node::Create("ChatHandler")->AddComponent<ChatMessageHandler>();
    handler->ChatBoxList = list;
    Receive(1, "earlier");
    handler->SetCurrentChannel(1);
    // Before the handler's next step: it arrives in the same frame's network pass.
    Receive(1, "just now");
    support::RunFrames(2, 0);
    EXPECT_EQ(list->MessageRowCount(), 2);
    // With the reading over, a new message reaches the list by direct delivery alone.
    Receive(1, "later");
    support::RunFrames(1, 0);
    EXPECT_EQ(list->MessageRowCount(), 3);
}

// Every registration would queue the voice id once, so a handler registered twice would show up as
// a doubled entry in the pool.
TEST_F(Handlers, AHandlerIsRegisteredOnceWhileEnabled) {
    ChatInterface::InitButtomChanelSetDic({0, 1}, {1, 1});
    ChatInterface::InitAutoPlaySetting({1}, {1}, false);
    const engine::Handle<ChatSimpleMessageHandler> panel =
        engine::Node::Create("BottomPanel")->AddComponent<ChatSimpleMessageHandler>();
    // Enabling an enabled handler, or waking and enabling, must not register it twice.
    panel->SetEnabled(true);
    Receive(1, "<v_o_i_c_e len=3 id=a />hi");
    EXPECT_EQ(Chat().VoiceAutoPlayPool.At(1), std::vector<std::string>{"a"});
    panel->SetEnabled(false);
    // A message that comes while the panel is disabled is lost to it. Enabling the panel later
    // does not fetch it, so the pool ends as a, c.
    Receive(1, "<v_o_i_c_e len=3 id=b />hi");
    EXPECT_EQ(Chat().VoiceAutoPlayPool.At(1).size(), 1U);
    panel->SetEnabled(true);
    Receive(1, "<v_o_i_c_e len=3 id=c />hi");
    EXPECT_EQ(Chat().VoiceAutoPlayPool.At(1), (std::vector<std::string>{"a", "c"}));
}

TEST_F(Handlers, TheBottomPanelQueuesVoiceMessagesForAutomaticPlayOnlyWhereAllowed) {
    // The fake device lets each case choose the network type, which the Wi-Fi rule depends on.
    auto& device = support::FakeDevice::Install(engine::Platform::Android);
    // Channel 6 is listed with 0, so the panel does not show it, although automatic play is
    // switched on for it below. That case therefore tests the panel's own filter.
    ChatInterface::InitButtomChanelSetDic({0, 1, 6}, {1, 1, 0});
    const engine::Handle<ChatSimpleMessageHandler> panel =
        engine::Node::Create("Main BottomPanel")->AddComponent<ChatSimpleMessageHandler>();
    panel->SetCurrentChannel(100);
    struct Case {
        const char* what;
        bool only_wifi;
        engine::Reachability network;
        int channel;
        bool broadcast;
        const char* text;
        bool queued;
    };
    const Case cases[] = {
        {"on mobile data, anywhere", false, engine::Reachability::CarrierNetwork, 1, false,
         "<v_o_i_c_e len=2 id=x />", true},
        {"on mobile data, Wi-Fi only", true, engine::Reachability::CarrierNetwork, 1, false,
         "<v_o_i_c_e len=2 id=x />", false},
        {"on Wi-Fi, Wi-Fi only", true, engine::Reachability::LocalNetwork, 1, false,
         "<v_o_i_c_e len=2 id=x />", true},
        {"a broadcast", false, engine::Reachability::LocalNetwork, 1, true, "<v_o_i_c_e len=2 id=x />",
         false},
        {"a channel the panel does not show", false, engine::Reachability::LocalNetwork, 6, false,
         "<v_o_i_c_e len=2 id=x />", false},
        {"plain text", false, engine::Reachability::LocalNetwork, 1, false, "hello", false},
    };
    for (const Case& each : cases) {
        // Each case expects a size of 0 or 1 for itself, so the pool has to start empty again
        // after this call. The second case would otherwise still find the entry of the first.
        ChatInterface::InitAutoPlaySetting({1, 6}, {1, 1}, each.only_wifi);
        device.reachability = each.network;
        Receive(each.channel, each.text, 5, each.broadcast);
        EXPECT_EQ(Chat().VoiceAutoPlayPool.At(each.channel).size(), each.queued ? 1U : 0U) << each.what;
    }

    ChatInterface::InitAutoPlaySetting({1}, {1}, false);
    // The pool holds ten. The eleventh entry pushes out the oldest, so v1 is gone and the queue
    // runs from v2 to v11.
    for (int i = 1; i <= 11; ++i) {
        Receive(1, "<v_o_i_c_e len=2 id=v" + std::to_string(i) + " />");
    }
    const std::vector<std::string>& waiting = Chat().VoiceAutoPlayPool.At(1);
    ASSERT_EQ(waiting.size(), 10U);
    EXPECT_EQ(waiting.front(), "v2");
    EXPECT_EQ(waiting.back(), "v11");
}

TEST_F(Handlers, TheBottomPanelAddsRowsForWhatItShows) {
    ChatInterface::InitButtomChanelSetDic({0, 1}, {1, 1});
    // Types 4 and 5 share a mask here but differ in the second value, 1 against 2, so the two
    // notices below are shown in different ways.
    ChatInterface::InitSysShowPos({4, 5}, {1, 2}, {0x20, 0x20});
    const engine::Handle<CSGUIChatBoxList> list = MakeList("BottomPanel");
    const engine::Handle<ChatSimpleMessageHandler> panel =
        engine::Node::Create("BottomPanel")->AddComponent<ChatSimpleMessageHandler>();
    panel->ChatBoxList = list;
    Receive(1, "hello");
    Receive(1, "to all", 5, true);
    service->HandleSystemMessage(0, 4, "a notice", 0);
    service->HandleSystemMessage(0, 5, "a tip", 0);
    support::RunFrames(1, 0);
    // Four messages went in and only two became rows, so the panel filters what it is given.
    EXPECT_EQ(list->MessageRowCount(), 2);
    // Type 6 now has the value 3, and this panel was given no label for a title. The error passes
    // through the service to its caller.
    ChatInterface::InitSysShowPos({6}, {3}, {0x20});
    EXPECT_THROW(service->HandleSystemMessage(0, 6, "a title without a label", 0), engine::Error);
}

TEST_F(Handlers, AWindowScrolledAwayFromAFullListCountsNewMessagesInsteadOfAddingRows) {
    const engine::Handle<engine::Node> root =
        &Rect("UIChatWindow", &m_canvas->GetNode(), {800, 600})->GetNode();
    const engine::Handle<ChatWindow> window = root->AddComponent<ChatWindow>();
    window->NewMessage = Part<engine::Button>(root, "NewMessage", {200, 40});
    window->NewMessageText = Part<engine::Text>(&window->NewMessage->GetNode(), "Text", {200, 40});
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Handle<ChatMessageHandler> handler_of_window =
        engine::Node::Create("ChatHandler")->AddComponent<ChatMessageHandler>();
    handler_of_window->ChatBoxList = list;
    handler_of_window->ChatWinContent = Rect("Content", root, {600, 900});
    support::RunFrames(1, 0);
    // Set by hand in place of real scrolling. While it is true, new messages are counted and no
    // rows are added.
    Chat().IsNotAppendChatBox = true;
    for (int i = 0; i < 3; ++i) {
        Receive(1, "while away");
    }
    service->HandleSystemMessage(0, 4, "a notice", 0);
    support::RunFrames(1, 0);
    EXPECT_EQ(list->MessageRowCount(), 0);
    // The count is 3 and not 4, because the system notice is left out of it.
    EXPECT_EQ(Chat().NewMessageNum, 3);
    // The label reads "You have 3 new messages", with the number taken from the same count.
    EXPECT_EQ(window->NewMessageText->GetText(), "您有3条新消息");

    Chat().IsNotAppendChatBox = false;
    // The next message after the flag is cleared adds its own row and resets the count. The three
    // missed ones are not added by it, so there is one row.
    Receive(1, "back");
    support::RunFrames(1, 0);
    EXPECT_EQ(list->MessageRowCount(), 1);
    EXPECT_EQ(Chat().NewMessageNum, 0);
}

TEST_F(Handlers, OnThePrivateChannelTheWindowShowsOnlyTheOpenPartnerAndThePlayer) {
    const engine::Handle<engine::Node> root =
        &Rect("UIChatWindow", &m_canvas->GetNode(), {800, 600})->GetNode();
    root->AddComponent<ChatWindow>();
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Handle<ChatMessageHandler> window =
        engine::Node::Create("ChatHandler")->AddComponent<ChatMessageHandler>();
    window->ChatBoxList = list;
    window->SetCurrentChannel(4);
    support::RunFrames(1, 0);
    service->SetPrivateChatActorIdAndName(10, "open");
    // Sender 11 is a stranger to the open conversation, 10 is the partner and 777 is the player,
    // so two of the three messages become rows.
    for (const std::uint32_t sender : {11U, 10U, kPlayerId}) {
        const engine::Shared<ChatStruct> message = Said(4, "psst", sender);
        // Calls the handler directly, so the test covers its own sender filter and not the
        // service's delivery.
        window->OnRecvChatMessage(message, "ChatHandler");
    }
    support::RunFrames(1, 0);
    EXPECT_EQ(list->MessageRowCount(), 2);
}

// The fixture's player has level 40, below the limit of 80. A refusal returns false and adds a
// notice to the buffer of the channel that is open.
TEST_F(Handlers, AWindowBelowLevelEightyRefusesTheWorldChannelWithALocalNotice) {
    const engine::Handle<ChatMessageHandler> window =
        engine::Node::Create("ChatWindow")->AddComponent<ChatMessageHandler>();
    window->SetCurrentChannel(1);
    const std::size_t before = Ids(1).size();
    EXPECT_FALSE(window->Req_SendAnyMessage("hello", 1, 0));
    ASSERT_EQ(Ids(1).size(), before + 1);
    const auto& notice = service->GetPublicChatMessageList(1).Items().back();
    // The cast to a reference throws if the newest entry is not a system message, so it checks the
    // kind as well as the text. The text says that nobody below level 80 may speak on the region
    // and world channels.
    EXPECT_EQ(dynamic_cast<SystemMessage&>(*notice).msg, "80级之前不可在区域及世界频道发言");
    EXPECT_EQ(dynamic_cast<SystemMessage&>(*notice).type, 0);
    EXPECT_FALSE(window->Req_SendAnyMessage("hello", 3, 0));
    window->SetCurrentChannel(6);
    EXPECT_FALSE(window->Req_SendAnyMessage("hello", 1, 0));
    // The notice follows the open channel, so this time it is found in the buffer of channel 6 and
    // not in that of channel 1.
    EXPECT_EQ(dynamic_cast<SystemMessage&>(*service->GetPublicChatMessageList(6).Items().back()).msg,
              "80级之前不可在区域及世界频道发言");
    // The team channel has no level rule.
    window->SetCurrentChannel(2);
    EXPECT_TRUE(window->Req_SendAnyMessage("hello", 1, 0));
}

TEST_F(Handlers, ANoticeViewGetsTheNoticesOfItsShowPositionsWithLinksAsColouredText) {
    const engine::Handle<engine::Node> node = engine::Node::Create("notices");
    // The node stays inactive until the link has its receiver and its position mask, so it never
    // runs half set up.
    node->SetActive(false);
    const engine::Handle<HeardNotices> view = node->AddComponent<HeardNotices>();
    const engine::Handle<ChatSystemMessageHandler> link = node->AddComponent<ChatSystemMessageHandler>();
    link->receiver = view;
    link->showpos = 0x01;
    node->SetActive(true);
    support::RunFrames(1, 0);
    // The link listens to bit 0x01. Type 4 has 0x20, which shares no bit with it, while type 5 has
    // 0x21, which does, so only the second notice arrives.
    ChatInterface::InitSysShowPos({4, 5}, {1, 1}, {0x20, 0x21});
    service->HandleSystemMessage(0, 4, "only chat", 0);
    service->HandleSystemMessage(0, 5, "see <a;Sword;red;item,1;/>", 0);
    ASSERT_EQ(view->heard.size(), 1U);
    // The view gets the link's label inside colour markup. The test looks for the label and for
    // the absence of the target, and leaves the exact markup open.
    EXPECT_TRUE(view->heard[0].starts_with("0:see ")) << view->heard[0];
    EXPECT_TRUE(engine::Contains(view->heard[0], "Sword")) << view->heard[0];
    EXPECT_FALSE(engine::Contains(view->heard[0], "item,1")) << view->heard[0];

    // Disabled, it hears nothing; enabled again, it hears each notice once.
    link->SetEnabled(false);
    service->HandleSystemMessage(0, 5, "gone", 0);
    link->SetEnabled(true);
    service->HandleSystemMessage(0, 5, "back", 0);
    // The first entry is compared with itself, since only the rest matters here: "gone" is missing
    // and "back" appears once, so enabling again did not register the link twice.
    EXPECT_EQ(view->heard, (std::vector<std::string>{view->heard[0], "0:back"}));
}

TEST_F(Handlers, ScriptsRenameTheBottomPanelsNoticeTitles) {
    // The two Lua tables are matched by position, so 1 becomes "S" and 3 becomes "X". Size 2 and
    // the absent key 2 show that the map holds just the keys that were passed.
    RunLua(R"(ChatInterface.ChangeShowNoticeTypeName({1, 3}, {"S", "X"}))");
    const engine::OrderedMap<int, std::string>& names = Chat()._ShowNoticeTypeName;
    EXPECT_EQ(names.Size(), 2U);
    EXPECT_EQ(names.At(3), "X");
    EXPECT_FALSE(names.Contains(2));
}

}  // namespace
}  // namespace GameLogic::testing_chat
