/*
 * Drives ChatWindow and its contact and sender panels on a live canvas, from C++ and from Lua
 * scripts, and checks what changes in the window's nodes, the chat service, the recording handler
 * and the requests a peer receives. The fixture builds a complete window before each test and
 * keeps it in one member, which helpers such as MarkerShown and Entry read, so they follow a test
 * that puts another window there. Effects that arrive over the connection are awaited with
 * WaitFor, while tweens and per-frame updates need RunFor or RunFrames before their result is
 * checked. Several tests plant a sentinel first, such as a LastChannel of -1, so that a call which
 * does nothing can be told from one that writes the expected value.
 */
#include "chat/views/chat_window.h"

#include "chat/handlers/chat_message_handlers.h"
#include "chat/views/chat_window_actors.h"
#include "chat_views_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "resources/assets/asset_loader.h"
#include "script/calls/callback_tables.h"
#include "support/engine/bundle_builder.h"
#include "support/game/resource_fixture.h"
#include "ui/core/transitions.h"
#include "ui/script/window_lua.h"

namespace GameLogic::testing_chat {
namespace {

// The window's calls take channels as plain ints, hence the cast. The script tests below write the
// same channel as a literal 4.
constexpr int kPrivate = static_cast<int>(eChatChannel::ePrivate);

// Each call makes a new sprite over a new texture. The pictures are identical, but the shared
// handles differ, so a test can tell which of two sprites an image holds by comparing handles.
engine::Shared<engine::Sprite> Sprite() {
    return engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})),
        engine::SpriteLayout{});
}

class ChatWindowTest : public ChatViewsFixture {
protected:
    // GoogleTest constructs the fixture anew for each test, so channel flags, replacements and
    // markers set on one window do not reach the next test through it.
    ChatWindowTest() { window = MakeWindow(); }

    /// A window with seven channel tabs (each with a marker and a selected image), an input, the broadcast
    /// box, the banner and the contact grid, on the recording handler; with a script, its window host is
    /// bound to that table before the window wakes.
    engine::Handle<ChatWindow> MakeWindow(const engine::lua::Table* script = nullptr) {
        // Created without a parent, so the tree can be filled in before it joins the canvas at the
        // end of this method.
        const engine::Handle<engine::Node> root = &Rect("UIChatWindow", nullptr, {800, 600})->GetNode();
        // The host is added and given its table ahead of ChatWindow, so the script is already
        // there when the window comes up.
        if (script) {
            root->AddComponent<CSGUI::CSGUIWindowLua>()->SetScriptObject(Lua::LuaStringMethodTable(*script));
        }
        const engine::Handle<ChatWindow> made = root->AddComponent<ChatWindow>();
        made->ChatHandler = handler;
        made->InputField = Part<engine::InputField>(root, "Input", {400, 40});
        // The position in ButtonList is what ties a tab to its channel, so the order of the pushes
        // matters. The children's names matter too: the tests look up Marker and DisImage by name
        // under the tab.
        for (int i = 0; i < 7; ++i) {
            const engine::Handle<engine::Button> tab =
                Part<engine::Button>(root, "Tab" + std::to_string(i), {80, 40});
            Part<engine::Image>(&tab->GetNode(), "Marker", {10, 10});
            Part<engine::Image>(&tab->GetNode(), "DisImage", {80, 40});
            made->ButtonList.push_back(tab);
        }
        made->NewMessage = Part<engine::Button>(root, "NewMessage", {200, 40});
        made->NewMessageText = Part<engine::Text>(&made->NewMessage->GetNode(), "Text", {200, 40});
        made->ChatGuangBo = engine::Node::Create("GuangBo", root);
        made->ChatGuangBoInfo = &Part<engine::InputField>(made->ChatGuangBo, "Info", {300, 40})->GetNode();
        made->stillNum = &Part<engine::Text>(made->ChatGuangBo, "Still", {300, 40})->GetNode();
        made->BtnLianXiRen = engine::Node::Create("BtnLianXiRen", root);
        made->PannelLianXiRen = engine::Node::Create("PannelLianXiRen", root);
        made->LianXiRenGirdLayout = engine::Node::Create("Grid", root);
        made->LianXiRenNum = &Part<engine::Text>(root, "Count", {60, 20})->GetNode();
        made->TitleNameText = Part<engine::Text>(root, "Title", {200, 20});
        // No field of the window is pointed at this subtree, so the names and nesting are the
        // contract: the more panel, its two tab buttons with their act highlights, and the
        // viewport are reached by path from the root.
        const engine::Handle<engine::Node> more =
            engine::Node::Create("More", engine::Node::Create("Content", root));
        const engine::Handle<engine::Node> buttons = engine::Node::Create("upBtns", more);
        for (const char* name : {"btnZhuangBei", "btnBiaoqing"}) {
            engine::Node::Create("act", engine::Node::Create(name, buttons));
        }
        const engine::Handle<engine::Node> panel = engine::Node::Create(
            "ScrollRectPanel", engine::Node::Create("ZhuangBeiLieBiao", engine::Node::Create("down", more)));
        // The width of 120 and height of 50 are the starting size. ReSetZhuangBeiViewportSize is
        // later expected to keep the width and replace the height.
        Rect("viewport", panel, {120, 50});
        made->ZhuangBeiLieBiao = engine::Node::Create("Equipment", root);
        made->BiaoQing = engine::Node::Create("Emoticons", root);
        // Parenting comes last so that whatever the window does on waking, such as raising markers
        // for messages that came in earlier, finds its tabs and parts assigned.
        root->SetParent(&m_canvas->GetNode());
        return made;
    }

    // Takes a position in ButtonList, not a channel number. In the tests below tab 0 belongs to
    // channel 1, tab 1 to channel 6 and tab 4 to the private channel, 4.
    bool MarkerShown(int tab) const {
        return window->ButtonList[tab]->GetNode().FindChild("Marker")->ActiveSelf();
    }

    /// A grid entry as the scripts build it from the contact text.
    engine::Handle<engine::Node> Entry(std::uint32_t id, const std::string& name) {
        // The entry goes into the grid of the window held at the moment of the call, so a test
        // that replaces the window must do so before it builds entries.
        const engine::Handle<engine::Node> entry = engine::Node::Create("Entry", window->LianXiRenGirdLayout);
        // The id is stored as text in a child named actorId. A click passes just the entry node,
        // so this text is what tells the window which contact was meant.
        Part<engine::Text>(entry, "actorId", {1, 1})->SetText(std::to_string(id));
        Part<engine::Text>(entry, "Name", {1, 1})->SetText(name);
        // Both highlights start hidden, so one that is found active later was switched on by the
        // window.
        engine::Node::Create("curr", entry)->SetActive(false);
        engine::Node::Create("redpoint", entry)->SetActive(false);
        return entry;
    }

    // The script has to leave a global table named chat, since that is the table handed to the
    // service. Methods defined on it are the ones the service calls back, for example to count
    // notices.
    void Bind(std::string_view script) {
        RunLua(script);
        service->BindTable(Lua().GetTable("chat"));
    }

    engine::Handle<ChatWindow> window;
};

// Typed angle brackets come out as full-width characters while the quad tags of the emoticons keep
// real ones. Replacements therefore have to go in after the typed text has been defused; the other
// way round they would be defused as well.
TEST_F(ChatWindowTest, TypedMarkupIsDefusedAndEmoticonsReplacedWhereverTheyStand) {
    engine::InputField& input = *window->InputField;
    input.SetText("<b>");
    const engine::Handle<engine::Node> emoticon = engine::Node::Create("emot_1");
    // A click takes the emoticon's code from the node's name, appends it in square brackets to the
    // input and records its replacement. The second click adds the text again, but one table entry
    // serves both places.
    window->EmotClick(emoticon);
    window->EmotClick(emoticon);
    EXPECT_EQ(input.GetText(), "<b>[emot_1][emot_1]");
    EXPECT_EQ(window->ComposeMessage(input.GetText()),
              "\uFF1Cb\uFF1E<quad size=28 ani=emot_1 /><quad size=28 ani=emot_1 />");

    // With no key the whole table is cleared, so the emoticon does not carry over. After this call
    // and the item click, the earlier text is gone from the input and just [Sword] stands there.
    window->SetReplaceText(std::nullopt, std::nullopt);
    window->OnZhuangBeiItemClick(7, "Sword", "orange", "42");
    EXPECT_EQ(input.GetText(), "[Sword]");
    // Unlike an emoticon, an item link is put in once: the first [Sword] becomes the link and the
    // second stays as typed. The item's first argument, 7, does not appear in the link, while the
    // colour and the id 42 do.
    EXPECT_EQ(window->ComposeMessage("[Sword][Sword]"), "<a;[Sword];orange;ZhuangBeiId,42;/>[Sword]");
}

// A code is a hash, digits with an optional fraction and percent sign, and a closing bracket. In
// the first text #12>, #3.5%> and #.7> drop out, which leaves a, b, c and d.
TEST_F(ChatWindowTest, EmoticonCodesOfAnyDecimalDigitsLeaveTheText) {
    EXPECT_EQ(ChatWindow::GetEmotText("a#12>b#3.5%>c#.7>d"), "abcd");
    // These two characters are Arabic-Indic digits, so a test for the ASCII range 0 to 9 alone
    // would leave the code standing.
    EXPECT_EQ(ChatWindow::GetEmotText("#\u0663\u0664>x"), "x");
    // None of the three is a complete code: the first has no digits, the second has a letter in
    // their place and the third lacks the closing bracket. The text has to come back unchanged.
    EXPECT_EQ(ChatWindow::GetEmotText("#>#a>#1."), "#>#a>#1.");
}

// ChannelInputEnabled returns an optional: true or false for a channel the window knows, and no
// value for one it does not. Comparing with a bool therefore also proves that the channel is
// known.
TEST_F(ChatWindowTest, TypedInputIsAllowedOnTheTalkingChannelsAndTheFlagsChangeOnlyForTabs) {
    for (const auto& [channel, allowed] : std::vector<std::pair<int, bool>>{
             {1, true}, {6, true}, {3, true}, {2, true}, {4, true}, {0, false}, {100, false}}) {
        EXPECT_EQ(window->ChannelInputEnabled(channel), allowed) << channel;
    }
    window->SetInputableChannel(0, true, std::nullopt);
    window->SetInputableChannel(1, false, "muted");
    // Channel 10 has no flag, and setting one does not create it: the lookup stays without a value
    // instead of turning true. Channel 100 above differs, being known and closed to typing.
    window->SetInputableChannel(10, true, std::nullopt);
    EXPECT_EQ(window->ChannelInputEnabled(0), true);
    EXPECT_EQ(window->ChannelInputEnabled(1), false);
    EXPECT_EQ(window->ChannelInputEnabled(10), std::nullopt);
}

// The panel is slid by position, with y at -1 when open and -20 when closed. Each click starts a
// movement, so the test runs 0.3 seconds before reading the end position.
TEST_F(ChatWindowTest, TheMorePanelSlidesAndShowsOneTabAtATime) {
    const engine::Node& more = *window->GetNode().FindChild("Content/More");
    window->OnAddBtnClick();
    support::RunFor(0.3);
    EXPECT_FLOAT_EQ(more.GetTransform().Position().y, -1);
    window->OnMoreCloseClick();
    support::RunFor(0.3);
    EXPECT_FLOAT_EQ(more.GetTransform().Position().y, -20);
    EXPECT_FALSE(window->HasShowMore());

    // A position unlike the default, so the checks below can see it handed from one list to the
    // other.
    window->BiaoQing->GetTransform().SetPosition({5, 6, 0});
    window->OnZhuangBeiBtnClick();
    EXPECT_TRUE(more.FindChild("upBtns/btnZhuangBei/act")->ActiveSelf());
    EXPECT_FALSE(more.FindChild("upBtns/btnBiaoqing/act")->ActiveSelf());
    // The two lists trade places instead of being switched off: the equipment list takes over the
    // spot at (5, 6, 0) and the emoticons are parked at x 2000. The next click has to bring the
    // emoticons back to the same spot, so it must survive the swap.
    EXPECT_EQ(window->ZhuangBeiLieBiao->GetTransform().Position(), engine::Vector3(5, 6, 0));
    EXPECT_EQ(window->BiaoQing->GetTransform().Position(), engine::Vector3(2000, 0, 0));
    window->OnBiaoQingBtnClick();
    EXPECT_FALSE(more.FindChild("upBtns/btnZhuangBei/act")->ActiveSelf());
    EXPECT_EQ(window->BiaoQing->GetTransform().Position(), engine::Vector3(5, 6, 0));

    const engine::RectTransform& viewport = *more.FindChild("down/ZhuangBeiLieBiao/ScrollRectPanel/viewport")
                                                 ->GetComponent<engine::RectTransform>();
    // The viewport's y is minus half its height, so both have to change together: 300 gives -150
    // and 500 gives -250. The height does not simply grow with the argument, as 2 gives 300 but 5
    // gives 500 and not 750.
    window->ReSetZhuangBeiViewportSize(2);
    EXPECT_EQ(viewport.Size(), engine::Vector2(120, 300));
    EXPECT_FLOAT_EQ(viewport.Position().y, -150);
    window->ReSetZhuangBeiViewportSize(5);
    EXPECT_EQ(viewport.Size(), engine::Vector2(120, 500));
    EXPECT_FLOAT_EQ(viewport.Position().y, -250);
}

// An empty replacement is a real one that deletes its key from the text, whereas no replacement
// takes the key out of the table. With a as 1 and b as empty, ab becomes 1; once the entry for a
// is removed, a stays and b still vanishes.
TEST_F(ChatWindowTest, ReplacementsTellNoneFromEmpty) {
    window->SetReplaceText("a", "1");
    window->SetReplaceText("b", "");
    EXPECT_EQ(window->ComposeMessage("ab"), "1");
    window->SetReplaceText("a", std::nullopt);
    EXPECT_EQ(window->ComposeMessage("ab"), "a");
    // The empty key stands first in every text, once.
    window->SetReplaceText("", "@");
    EXPECT_EQ(window->ComposeMessage("ab"), "@a");
    // Without a key the call clears the table whatever the second argument is, so the value given
    // here is dropped and not stored.
    window->SetReplaceText(std::nullopt, "ignored");
    EXPECT_TRUE(window->ReplaceTable().IsEmpty());
}

// The length limit is checked before anything else changes: a refused text stays in the input and
// the more panel stays open, so the player can shorten it and try again.
TEST_F(ChatWindowTest, AnOverlongInputIsKeptAndALocationSendPutsTheTypedTextBack) {
    engine::InputField& input = *window->InputField;
    // 48 letters and three Chinese characters make 51 characters but 57 bytes in UTF-8. Together
    // with the accepted text of 50 characters and 56 bytes in the next test, this shows that the
    // limit counts characters and not bytes.
    const std::string fifty_one = std::string(48, 'a') + "一二三";
    input.SetText(fifty_one);
    window->OnAddBtnClick();
    window->DOSend();
    EXPECT_EQ(input.GetText(), fifty_one);
    EXPECT_TRUE(window->HasShowMore());

    input.SetText("typed");
    // A position with x at -1 sends nothing that needs a replacement: the table stays empty and
    // the typed text is untouched.
    window->SendLocation({-1, 0, 5}, "Town", "3");
    EXPECT_EQ(input.GetText(), "typed");
    EXPECT_TRUE(window->ReplaceTable().IsEmpty());
    // The location travels through the same input the player types in, so its text has to be
    // swapped in for the send and the player's own put back afterwards.
    window->SendLocation({10.5f, 0, 2.25f}, "Town", "3");
    EXPECT_EQ(input.GetText(), "typed");
    // The visible label drops the fractions, so 10.5 and 2.25 show as 10 and 2, while the icon and
    // the link keep the exact values for whoever follows them. The coordinates are x and z; the y
    // of the position is not part of either.
    ASSERT_NE(window->ReplaceTable().Find("Town(10,2)"), nullptr);
    EXPECT_EQ(*window->ReplaceTable().Find("Town(10,2)"),
              "<quad size=0 ani=xiaofeixie opera=XiaoFeiXie,10.5,2.25,3 /> "
              "<a;Town(10,2);1;WeiZhi,10.5,2.25,3;/>  ");
}

// The input and its replacements belong together: clearing one and not the other after a refusal
// would leave codes in the text with nothing to replace them. Both are kept on a refusal and both
// emptied on success.
TEST_F(ChatWindowTest, AnAcceptedSendEmptiesTheInputAndItsReplacementsAndARefusedOneKeepsThem) {
    Connect();
    // A real handler takes the place of the fixture's recording one, so that the send goes through
    // the game's own checks and reaches the peer read below.
    window->ChatHandler = engine::Node::Create("ChatHandler")->AddComponent<ChatMessageHandler>();
    engine::InputField& input = *window->InputField;
    // 47 letters and three Chinese characters make exactly 50, the longest text that is accepted.
    const std::string fifty = std::string(47, 'a') + "一二三";
    input.SetText(fifty);
    // The key does not occur in the text. It is there so that the table has an entry whose
    // survival or removal can be checked, without changing the message.
    window->SetReplaceText("[x]", "<b>");
    window->OnAddBtnClick();
    // The world channel refuses a player below level 80; the more panel closes all the same.
    window->DOSend();
    EXPECT_EQ(input.GetText(), fifty);
    EXPECT_FALSE(window->ReplaceTable().IsEmpty());
    EXPECT_FALSE(window->HasShowMore());

    // Level 80 is the first that may talk on this channel, so the same text, still in the input
    // from the refused attempt, now goes out.
    SetPlayer(kPlayerId, 80);
    window->DOSend();
    EXPECT_EQ(input.GetText(), "");
    EXPECT_TRUE(window->ReplaceTable().IsEmpty());
    // The probe has a timeout of zero and returns at once, which leaves the waiting to WaitFor.
    // Receive is called when there is something to read.
    WaitFor([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); });
    const server::Request request = m_peer->Receive();
    EXPECT_EQ(request.message, 1);
    EXPECT_NE(std::string(request.fields.Rest()).find(fifty), std::string::npos);
}

// The limit is inclusive: 20 characters leave 0 to type and are still fine, 21 switch the counter
// to the red text. The counter follows the box on a frame, hence the single frame run after each
// change.
TEST_F(ChatWindowTest, TheBroadcastCounterTurnsRedPastTwentyUnits) {
    window->ChatGuangBoOpen();
    engine::InputField& box = *window->ChatGuangBoInfo->GetComponent<engine::InputField>();
    const engine::Text& counter = *window->stillNum->GetComponent<engine::Text>();
    box.SetText(std::string(20, 'x'));
    support::RunFrames(1);
    EXPECT_EQ(counter.GetText(), "您还能够输入0个字");
    box.SetText(std::string(21, 'x'));
    support::RunFrames(1);
    EXPECT_EQ(counter.GetText(), "<color=#ff0000>输入了超过20个字</color>");
    // With 21 characters in the box the send is refused, and IsGuangBo staying true shows that the
    // broadcast box was not closed.
    window->ChatGuangBoBtnOk();
    EXPECT_TRUE(window->IsGuangBo());
}

// The text is nine characters long, well inside the limit of twenty, so the markup is what this
// test is about and not the length. An accepted broadcast closes the box, which is why IsGuangBo
// turns false at once.
TEST_F(ChatWindowTest, ABroadcastCarriesNoMarkupOfThePlayers) {
    Connect();
    window->ChatGuangBoOpen();
    window->ChatGuangBoInfo->GetComponent<engine::InputField>()->SetText("<b>hi</b>");
    window->ChatGuangBoBtnOk();
    EXPECT_FALSE(window->IsGuangBo());
    WaitFor([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); });
    const server::Request request = m_peer->Receive();
    EXPECT_EQ(request.system, 9);
    EXPECT_EQ(request.message, 1);
    const std::string bytes(request.fields.Rest());
    EXPECT_NE(bytes.find("\uFF1Cb\uFF1Ehi\uFF1C/b\uFF1E"), std::string::npos);
    // The search covers the whole payload, so it also fails if the text were sent a second time in
    // its raw form next to the defused one.
    EXPECT_EQ(bytes.find('<'), std::string::npos);
}

// The window starts on channel 1, so asking for channel 1 takes the short path: the banner goes
// and the rows are released, but the channel is not shown anew.
TEST_F(ChatWindowTest, SwitchingToTheShownChannelOnlyHidesTheBannerAndReleasesTheRows) {
    window->SetNewMessageNum(3);
    EXPECT_TRUE(window->NewMessage->GetNode().ActiveSelf());
    EXPECT_EQ(window->NewMessageText->GetText(), "您有3条新消息");
    Chat().IsNotAppendChatBox = true;
    // No channel has this number. If the short path went through a full switch, LastChannel would
    // turn to 1 and the later check would fail.
    Chat().LastChannel = -1;
    window->SetCurrentChannel(1);
    EXPECT_FALSE(window->NewMessage->GetNode().ActiveSelf());
    EXPECT_FALSE(Chat().IsNotAppendChatBox);
    EXPECT_EQ(Chat().LastChannel, -1);

    // A different channel takes the full path: the handler is told, LastChannel is written, the
    // contacts button appears, and the chosen tab stops taking clicks while its selected image
    // shows.
    window->SetCurrentChannel(kPrivate);
    EXPECT_EQ(handler->CurrentChannel(), kPrivate);
    EXPECT_EQ(Chat().LastChannel, kPrivate);
    EXPECT_TRUE(window->BtnLianXiRen->ActiveSelf());
    EXPECT_FALSE(window->ButtonList[4]->Interactable());
    EXPECT_TRUE(window->ButtonList[4]->GetNode().FindChild("DisImage")->ActiveSelf());
    // Gives the private chat a partner, so that there is something to lose. Leaving the private
    // channel has to reset the partner's id to 0, or a later private message could still go to Bo.
    service->SetPrivateChatActorIdAndName(9, "Bo");
    window->SetCurrentChannel(6);
    EXPECT_FALSE(window->BtnLianXiRen->ActiveSelf());
    EXPECT_EQ(service->actorId(), 0U);
    EXPECT_FALSE(window->ButtonList[1]->Interactable());
    EXPECT_TRUE(window->ButtonList[4]->Interactable());
}

// Releasing rows without a hold before it must do nothing, and the sentinel of -1 proves it. After
// a hold, the release shows the current channel again, which writes 1 to LastChannel.
TEST_F(ChatWindowTest, ScrollingBackToTheNewestRowShowsTheChannelAgainOnlyAfterAHold) {
    Chat().LastChannel = -1;
    service->ReleaseChatRows();
    EXPECT_EQ(Chat().LastChannel, -1);
    service->HoldChatRows();
    EXPECT_TRUE(Chat().IsNotAppendChatBox);
    service->ReleaseChatRows();
    EXPECT_FALSE(Chat().IsNotAppendChatBox);
    EXPECT_EQ(Chat().LastChannel, 1);
}

// A marker goes up when a message was not seen: either its channel is not the one shown, or no
// handler took it. Switching to a channel takes its marker down.
TEST_F(ChatWindowTest, MarkersFollowTheMessagesOfOtherChannels) {
    Connect();
    FromServer(
        Messages::PublicChatMsg{.channel = 6, .broadcast = 0, .sender = Sender(5, "Ann"), .text = "hi"});
    WaitFor([&] { return MarkerShown(1); });
    // The world channel is shown and its handler took the message: no marker.
    FromServer(
        Messages::PublicChatMsg{.channel = 1, .broadcast = 0, .sender = Sender(5, "Ann"), .text = "hi"});
    // A marker that stays down cannot be waited for, so the test waits until the handler has the
    // message and checks the marker after that.
    WaitFor([&] { return handler->messages.size() == 1; });
    EXPECT_FALSE(MarkerShown(0));
    window->SetCurrentChannel(6);
    EXPECT_FALSE(MarkerShown(1));
    // The channel shown, but no handler took the message: its marker goes up all the same.
    ChatInterface::UnRegisterChatMessageHandlers(handler);
    FromServer(
        Messages::PublicChatMsg{.channel = 6, .broadcast = 0, .sender = Sender(5, "Ann"), .text = "unheard"});
    // Tab 1 was cleared by the switch above, so the marker seen here comes from the unheard
    // message.
    WaitFor([&] { return MarkerShown(1); });
}

// Unread channels are remembered by the service and not by the window, so a message that finds no
// window is not lost. The next window reads them when it wakes and marks its tabs.
TEST_F(ChatWindowTest, AMessageAfterTheWindowIsGoneMarksTheReopenedWindow) {
    engine::DestroyNow(&window->GetNode());
    support::RunFrames(1);
    EXPECT_FALSE(ChatWindow::Instance());
    Connect();
    FromServer(
        Messages::PublicChatMsg{.channel = 6, .broadcast = 0, .sender = Sender(5, "Ann"), .text = "hi"});
    // With no window there is no marker to watch, so the wait is on the service's own record.
    WaitFor([&] { return service->HasChannelNewMessage(6); });
    window = MakeWindow();
    EXPECT_EQ(ChatWindow::Instance().Get(), window.Get());
    EXPECT_TRUE(MarkerShown(1));
    EXPECT_FALSE(MarkerShown(0));
    // Leaving the game state drops the window as the current instance, although this test has not
    // destroyed its node.
    service->LeaveGameState();
    EXPECT_FALSE(ChatWindow::HasInstance());
}

// Entries are joined with semicolons and fields with hyphens, so both characters in a name are
// turned into full-width ones. Otherwise La-te;r would be read as extra fields and a second entry.
TEST_F(ChatWindowTest, ContactsListNewestFirstAndCount) {
    window->AddLianXiRen(1, 10, "Early", 30, 2);
    window->AddLianXiRen(2, 11, "La-te;r", 31, 3);
    // Times are set by hand because the order depends on them and two contacts added in a row
    // would be hard to tell apart by the clock. Contact 11 is five minutes newer and so comes
    // first.
    service->LianXiRenList().At(10).LastChatTime = GameCore::ParseDateTime("2024-05-06 10:00:00");
    service->LianXiRenList().At(11).LastChatTime = GameCore::ParseDateTime("2024-05-06 10:05:00");
    // A name cannot end the entry or its field.
    EXPECT_EQ(window->GetLianXiRen(), "2-11-La\uFF0Dte\uFF1Br-31-false-3;1-10-Early-30-false-2;");
    EXPECT_EQ(window->LianXiRenNum->GetComponent<engine::Text>()->GetText(), "2/50");

    // At fifty contacts a new one pushes out the one chatted with longest ago.
    for (std::uint32_t id = 100; id < 148; ++id) {
        window->AddLianXiRen(1, id, "Filler", 30, 2);
        service->LianXiRenList().At(id).LastChatTime = GameCore::ParseDateTime("2024-05-06 11:00:00");
    }
    ASSERT_EQ(service->LianXiRenList().Size(), 50u);
    // The size stays at 50 since contact 10 leaves as 200 comes in.
    window->AddLianXiRen(1, 200, "New", 30, 2);
    EXPECT_EQ(service->LianXiRenList().Size(), 50u);
    EXPECT_FALSE(service->LianXiRenList().Contains(10));
    EXPECT_TRUE(service->LianXiRenList().Contains(200));
}

// Choosing a contact sets several things that must agree: the partner's id, the channel, the
// entry's highlight, the target among the recent partners and the title. Deleting the chat has to
// undo the partner and the target too, or they would point at a contact that is gone.
TEST_F(ChatWindowTest, TheChosenPartnerGetsNoRedPointAndOthersDo) {
    window->AddLianXiRen(1, 10, "Ann", 30, 2);
    window->AddLianXiRen(1, 11, "Bo", 30, 2);
    const engine::Handle<engine::Node> ann = Entry(10, "Ann");
    const engine::Handle<engine::Node> bo = Entry(11, "Bo");
    window->OnLianXiRenItemClick(ann);
    EXPECT_EQ(service->actorId(), 10U);
    EXPECT_EQ(handler->CurrentChannel(), kPrivate);
    EXPECT_TRUE(ann->FindChild("curr")->ActiveSelf());
    EXPECT_FALSE(bo->FindChild("curr")->ActiveSelf());
    ASSERT_TRUE(service->CurrentPrivateChatTarget());
    EXPECT_EQ(service->CurrentPrivateChatTarget()->actorID, 10U);
    EXPECT_EQ(window->TitleNameText->GetText(), "Ann");

    // The partner on screen is being read, so the request is ignored for him, both in the entry
    // and in the stored flag. The same call for contact 11 sets the two together.
    window->LianXiRenAddRedPoint(10, std::nullopt);
    EXPECT_FALSE(ann->FindChild("redpoint")->ActiveSelf());
    EXPECT_FALSE(service->LianXiRenList().At(10).HasUnReadMsg);
    window->LianXiRenAddRedPoint(11, std::nullopt);
    EXPECT_TRUE(bo->FindChild("redpoint")->ActiveSelf());
    EXPECT_TRUE(service->LianXiRenList().At(11).HasUnReadMsg);

    window->DeleteChat(10);
    EXPECT_EQ(service->actorId(), 0U);
    EXPECT_FALSE(service->CurrentPrivateChatTarget());
    EXPECT_FALSE(service->LianXiRenList().Contains(10));
    EXPECT_TRUE(service->RecentChatActorInfoList().Items().empty());
}

// The notice counter lives in the script's chat table and is compared as text after each message,
// which shows both that a notice was raised and that none was raised twice.
TEST_F(ChatWindowTest, APrivateMessageMarksItsContactAndThePrivateTab) {
    Bind(R"(chat = {notices = 0} function chat:ShowXiaoXiTongZhi2() self.notices = self.notices + 1 end)");
    Connect();
    // The entry has to be in the grid before the message arrives, since the red point is switched
    // on in an existing entry. The contact itself need not exist: no call here adds it, yet the
    // service lists id 5 afterwards.
    const engine::Handle<engine::Node> bo = Entry(5, "Bo");
    FromServer(Messages::PrivateChatMsg{.sender = Sender(5, "Bo"), .text = "psst"});
    WaitFor([&] { return MarkerShown(4); });
    EXPECT_TRUE(bo->FindChild("redpoint")->ActiveSelf());
    EXPECT_TRUE(service->LianXiRenList().At(5).HasUnReadMsg);
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{{"chat.notices", "1"}});

    // Once Bo is the open partner, his next message raises no notice and no red point.
    window->OnLianXiRenItemClick(bo);
    EXPECT_FALSE(bo->FindChild("redpoint")->ActiveSelf());
    EXPECT_FALSE(MarkerShown(4));
    // The count is taken after the click and before the next message, so the waits below end on
    // new arrivals and not on what the handler already held.
    const std::size_t shown = handler->messages.size();
    FromServer(Messages::PrivateChatMsg{.sender = Sender(5, "Bo"), .text = "again"});
    WaitFor([&] { return handler->messages.size() > shown; });
    EXPECT_FALSE(bo->FindChild("redpoint")->ActiveSelf());
    EXPECT_FALSE(service->LianXiRenList().At(5).HasUnReadMsg);
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{{"chat.notices", "1"}});
    // Three messages would otherwise be three partners: a repeated sender is found in the recent
    // list and not added again.
    ASSERT_EQ(service->RecentChatActorInfoList().Count(), 1);
    EXPECT_EQ(service->CurrentPrivateChatTarget()->actorID, 5U);

    // While the window is hidden, the open partner's message is announced all the same.
    Chat().chatwinIsHide = true;
    FromServer(Messages::PrivateChatMsg{.sender = Sender(5, "Bo"), .text = "hidden"});
    // The second message after the baseline was taken, hence one more than in the wait above.
    WaitFor([&] { return handler->messages.size() > shown + 1; });
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{{"chat.notices", "2"}});
}

// The rows are clones of a template cell, filled from the service's list of recent partners. The
// delegate ties the two together by answering the scroller's questions about the number, size and
// content of the rows.
TEST_F(ChatWindowTest, TheRecentListShowsEachPartnerWithItsOnlineState) {
    const engine::Handle<engine::Node> cell_template = &Rect("Cell", nullptr, {200, 60})->GetNode();
    const engine::Handle<ChatWindowActorListRecentItem> cell =
        cell_template->AddComponent<ChatWindowActorListRecentItem>();
    cell->NameText = Part<engine::Text>(cell_template, "Name", {100, 20});
    cell->StateText = Part<engine::Text>(cell_template, "State", {100, 20});
    cell->BGImage = Part<engine::Image>(cell_template, "BG", {200, 60});
    cell->OnlineSprite = Sprite();
    cell->OfflineSprite = Sprite();

    const engine::Handle<engine::Node> list_node = &Rect("Recent", nullptr, {200, 300})->GetNode();
    list_node->AddComponent<engine::ScrollRect>();
    const engine::Handle<engine::RecyclingList> scroller = list_node->AddComponent<engine::RecyclingList>();
    const engine::Handle<ChatWindowActorListDelegate> recent =
        list_node->AddComponent<ChatWindowActorListDelegate>();
    // The delegate gets its scroller, template and row height before the list joins the canvas, so
    // that it is complete when it wakes.
    recent->Scroller = scroller;
    recent->CellPrefab = cell;
    recent->CellHeight = 60;
    list_node->SetParent(&m_canvas->GetNode());
    window->RecentChatActorList = recent;

    for (const auto& [id, online] : {std::pair<std::uint32_t, bool>{5, true}, {6, false}}) {
        engine::Shared<ChatActorInfo> partner =
            ChatActorInfo::FromBlock(Sender(static_cast<int>(id), "P" + std::to_string(id)));
        partner->online = online;
        service->RecentChatActorInfoList().Add(partner);
    }
    // Just partner 6 gets a relation, so the state text of the second row can be compared with the
    // tag the service makes for that id.
    service->_UpdateChatActorRelation(6, "relation_friend");
    window->OnRecentChatActorRefresh();
    // The refresh asks for new rows, and a frame has to pass before the scroller has laid them
    // out.
    support::RunFrames(1);
    // Looks the row up afresh at each use, as the scroller may reuse its cells. The result is an
    // empty handle if there is no such row or it is of another type, which the assertion below
    // catches before the rows are read.
    const auto shown = [&](int index) {
        return engine::Handle<ChatWindowActorListRecentItem>(
            dynamic_cast<ChatWindowActorListRecentItem*>(scroller->GetCellViewAtDataIndex(index).Get()));
    };
    ASSERT_TRUE(shown(0) && shown(1));
    EXPECT_EQ(shown(0)->NameText->GetText(), "P5");
    EXPECT_EQ(shown(0)->BGImage->GetSprite(), cell->OnlineSprite);
    EXPECT_EQ(shown(1)->BGImage->GetSprite(), cell->OfflineSprite);
    EXPECT_EQ(shown(1)->StateText->GetText(), service->GetRelationTag(6));
    EXPECT_EQ(recent->GetNumberOfCells(*scroller), 2);
}

// A negative index means different things to the two calls. Initialize with -1 keeps the
// background already there, the sprite at index 1, whereas RefreshState with -1 takes the override
// away.
TEST_F(ChatWindowTest, AContactCellTakesItsBackgroundByIndexAndLosesItBelowZero) {
    const engine::Handle<engine::Node> cell = &Rect("Cell", &m_canvas->GetNode(), {100, 20})->GetNode();
    const engine::Handle<ChatWindowActorListItem> item = cell->AddComponent<ChatWindowActorListItem>();
    // The name and level texts are left unassigned, so Initialize has to cope with a cell that
    // lacks some of its parts.
    item->BGImage = Part<engine::Image>(cell, "BG", {100, 20});
    item->StateText = Part<engine::Text>(cell, "State", {50, 20});
    item->BGSpriteList = {Sprite(), Sprite()};
    const engine::Image& background = *item->BGImage;
    item->Initialize("Ann", "30", "icon_head_2", "online", 1);
    item->Initialize("Ann", "30", "icon_head_2", "online", -1);
    EXPECT_EQ(background.OverrideSprite(), item->BGSpriteList[1]);
    item->RefreshState("away", 0);
    EXPECT_EQ(background.OverrideSprite(), item->BGSpriteList[0]);
    item->RefreshState("offline", -1);
    EXPECT_EQ(item->StateText->GetText(), "offline");
    EXPECT_FALSE(background.OverrideSprite());
}

// The numbers are read in pairs of a kind and its level. In {3, 0, 1, 5} the pair 3, 0 has no
// level and is skipped, so the pair 1, 5 takes the first icon and not the second.
TEST_F(ChatWindowTest, TheSenderPanelShowsOneIconForEachVipPairWithALevel) {
    const engine::Handle<engine::Node> root = &Rect("Info", nullptr, {100, 100})->GetNode();
    const engine::Handle<ChatWindowActorInfo> info = root->AddComponent<ChatWindowActorInfo>();
    for (int i = 0; i < 3; ++i) {
        info->VipIcons.push_back(Icon(root, "Vip" + std::to_string(i)));
    }
    root->SetParent(&m_canvas->GetNode());
    engine::Shared<ChatActorInfo> sender = ChatActorInfo::FromBlock(Sender(5, "Ann"));
    sender->vipinfo = {3, 0, 1, 5};
    EXPECT_TRUE(info->RefreshChatStruct(*sender));
    EXPECT_EQ(info->VipIcons[0]->IconName, "icon_vip_1_5");
    // Icons left over after the last pair are switched off, so a panel that is reused does not
    // keep those of the sender before.
    EXPECT_FALSE(info->VipIcons[1]->GetNode().GetComponent<engine::Image>()->Enabled());
    EXPECT_FALSE(info->VipIcons[2]->GetNode().GetComponent<engine::Image>()->Enabled());
}

// Adds the resource fixture, so that icons are loaded from a bundle and drawn. As the second base
// it is constructed after the window and destroyed before it.
class SenderPanelIcons : public ChatWindowTest, public support::GameResources {};

// The three refreshes use one panel, as in the game's own reuse: loading the icon, hiding it, then
// asking for the same icon again. The last step is the delicate one, because the name has not
// changed since the first load and the image must be enabled all the same.
TEST_F(SenderPanelIcons, AVipIconHiddenForOneSenderShowsAgainForTheNextWhoHasIt) {
    constexpr const char* kVip = "icon_vip_1_5";
    // Names the bundle for the one icon of this test. Other names get an empty answer.
    Loaders::AssetLoader::SetSpriteLookup(
        [](const std::string& name) -> engine::OptionalText { return name == kVip ? "vip.ab" : ""; });
    const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
    AddBundle("vip.ab",
              {{"sheet.sprite", std::string(R"({"sprites": {")") + kVip + R"(": {}}})"}, {"sheet.png", png}});
    const engine::Handle<engine::Node> root = &Rect("Info", nullptr, {100, 100})->GetNode();
    const engine::Handle<ChatWindowActorInfo> info = root->AddComponent<ChatWindowActorInfo>();
    info->VipIcons.push_back(Icon(root, "Vip"));
    root->SetParent(&m_canvas->GetNode());
    const engine::Image& shown = *info->VipIcons[0]->GetNode().GetComponent<engine::Image>();

    engine::Shared<ChatActorInfo> vip = ChatActorInfo::FromBlock(Sender(5, "Ann"));
    vip->vipinfo = {1, 5};
    engine::Shared<ChatActorInfo> plain = ChatActorInfo::FromBlock(Sender(6, "Bo"));
    plain->vipinfo = {};
    info->RefreshChatStruct(*vip);
    // The image is checked after loading has settled. Hiding, further down, needs no such wait.
    Settle();
    // An assertion and not an expectation: if the icon did not show in the first place, the steps
    // after it would prove nothing.
    ASSERT_TRUE(shown.Enabled());
    info->RefreshChatStruct(*plain);
    EXPECT_FALSE(shown.Enabled());
    info->RefreshChatStruct(*vip);
    Settle();
    EXPECT_TRUE(shown.Enabled());
}

// The window's parts as a script reads them, and the buttons a script presses, each checked by what it
// changed.
TEST_F(ChatWindowTest, TheWindowTellsItsScriptOfEachSwitchOfChannelAndOfTheVoiceIcon) {
    // The callbacks append to the global heard, which they look up on each call, so a test can
    // replace the table with an empty one and the callbacks go on to fill the new one.
    RunLua(R"(heard = {}
        win = {OnChannelChanged = function(self, channel, typed) heard[#heard + 1] = channel .. tostring(typed) end,
               SetIsShowTongZhiIcon = function(self, shown) heard[#heard + 1] = "icon " .. tostring(shown) end,
               ControlVoiceIcon = function(self, shown) heard[#heard + 1] = "voice " .. tostring(shown) end})");
    // The window made by the fixture has no script, so a second one is built around this table and
    // takes its place in the member.
    const engine::lua::Table script = Eval<engine::lua::Table>("win");
    window = MakeWindow(&script);
    // Reads the record and empties it in one go, so each expectation covers just the calls since
    // the one before.
    const auto heard = [this] {
        const std::string text = Eval<std::string>("table.concat(heard, ', ')");
        RunLua("heard = {}");
        return text;
    };
    EXPECT_EQ(heard(), "") << "waking marks the tabs without the scripts";

    window->SetCurrentChannel(kPrivate);
    // The icon is reported before the channel. The second part is the channel number followed by
    // whether the input box can be typed in, hence 4true.
    EXPECT_EQ(heard(), "icon false, 4true");
    window->SetCurrentChannel(kPrivate);
    EXPECT_EQ(heard(), "") << "the shown channel again";
    window->InputField->SetInteractable(false);
    // The second argument forces the full switch even though the private channel is already shown.
    // The input box, disabled just above, stays so and is reported as false.
    window->SetCurrentChannelMain(kPrivate, true);
    EXPECT_EQ(heard(), "icon false, 4false") << "forced, with the input box as it is";

    window->OnSpeakerPressDown();
    window->OnSpeakerPressUp();
    EXPECT_EQ(heard(), "voice false, voice false") << "no voice service: the recording never started";
}

// Every part and button is reached through its Lua name, so a member renamed or dropped from the
// binding fails here even while the C++ tests still pass.
TEST_F(ChatWindowTest, ScriptsReadThePartsAndPressTheButtonsOfTheWindow) {
    const engine::Handle<engine::Node> root(&window->GetNode());
    window->TitleNameRoot = engine::Node::Create("TitleRoot", root);
    window->InputObj = engine::Node::Create("InputObj", root);
    window->BtnSpeak = engine::Node::Create("Speak", root);
    window->InputPanel = engine::Node::Create("InputPanel", root);
    window->VoicePannel = engine::Node::Create("VoicePanel", root);
    window->ScrollContent = Rect("Scroll", root, {10, 10});
    // This delegate has no scroller or template. It serves as a part to be read by name and as the
    // target of a refresh, which has to get by without them.
    window->RecentChatActorList =
        engine::Node::Create("Recent", root)->AddComponent<ChatWindowActorListDelegate>();
    SetGlobal("window", window);
    SetGlobal("smile", engine::Node::Create("smile"));
    // Lua expressions paired with the text they should yield. A part is recognised by the name of
    // its node, so the names given when the window was built have to differ enough to tell the
    // parts apart.
    const std::pair<const char*, const char*> parts[] = {
        {"window.BiaoQing.Name", "Emoticons"},
        {"window.ChatGuangBo.Name", "GuangBo"},
        {"window.ChatGuangBoInfo.Name", "Info"},
        {"window.stillNum.Name", "Still"},
        {"window.LianXiRenGirdLayout.Name", "Grid"},
        {"window.LianXiRenNum.Name", "Count"},
        {"window.NewMessageText.GameObject.Name", "Text"},
        {"window.TitleNameText.GameObject.Name", "Title"},
        {"window.TitleNameRoot.Name", "TitleRoot"},
        {"window.InputObj.Name", "InputObj"},
        {"window.BtnSpeak.Name", "Speak"},
        {"window.InputPanel.Name", "InputPanel"},
        {"window.VoicePannel.Name", "VoicePanel"},
        {"window.ScrollContent.GameObject.Name", "Scroll"},
        {"window.RecentChatActorList.GameObject.Name", "Recent"},
        {"ChatWindow.GetComponent_ChatWindow(window.GameObject) == window", "true"},
        {"ChatWindow.GetMyActorId()", "0"},
    };
    ExpectTexts(parts);

    RunLua("window.ClearInputAfterSendOK = false  window.ClearReplaceTextAfterSendOK = false");
    EXPECT_FALSE(window->ClearInputAfterSendOK);
    EXPECT_FALSE(window->ClearReplaceTextAfterSendOK);
    // Read back through Lua as well, so that both directions of the property are covered.
    EXPECT_TRUE(Eval<bool>("not window.ClearInputAfterSendOK and not window.ClearReplaceTextAfterSendOK"));

    const auto shown = [](const engine::Handle<engine::Node>& node) { return node->ActiveSelf(); };
    RunLua("window:OnVoiceSpeakerClick()");
    // The voice panel and the input panel exclude each other, so both are checked after each
    // click.
    EXPECT_TRUE(shown(window->VoicePannel) && !shown(window->InputPanel));
    RunLua("window:OnInputSpeakerClick()");
    EXPECT_TRUE(shown(window->InputPanel) && !shown(window->VoicePannel));
    RunLua("window:OpenLianXiRen2()");
    EXPECT_TRUE(shown(window->PannelLianXiRen));
    RunLua("window:CloseLianXiRen2()");
    EXPECT_FALSE(shown(window->PannelLianXiRen));
    RunLua("window:OnbtnLianxiRenClick()");
    EXPECT_TRUE(shown(window->PannelLianXiRen));
    RunLua("window:OnLianXiRenClosePannelClick()");
    EXPECT_FALSE(shown(window->PannelLianXiRen));
    RunLua("window:ChatGuangBoOpen()");
    EXPECT_TRUE(shown(window->ChatGuangBo));
    RunLua("window:ChatGuangBoClose()");
    EXPECT_FALSE(shown(window->ChatGuangBo));
    EXPECT_FALSE(window->IsGuangBo());

    RunLua("window:SetNewMessageNum(3)");
    EXPECT_TRUE(window->NewMessage->GetNode().ActiveSelf());
    RunLua("window:NewMessageClick()");
    EXPECT_FALSE(window->NewMessage->GetNode().ActiveSelf());
    RunLua("window:SetChannelMarker(6, true)");
    EXPECT_TRUE(MarkerShown(1));
    RunLua("window:SetChannelMarker(6, false)");
    EXPECT_FALSE(MarkerShown(1));

    // The item click comes first and the emoticon is appended to it. Both leave a replacement
    // under the bracketed text that stands in the input.
    RunLua("window:OnZhuangBeiItemClick(1, 'Sword', 'red', '9')  window:EmotClick(smile)");
    EXPECT_EQ(window->InputField->GetText(), "[Sword][smile]");
    ASSERT_NE(window->ReplaceTable().Find("[Sword]"), nullptr);
    EXPECT_EQ(*window->ReplaceTable().Find("[Sword]"), ChatWindow::ZhuangBeiFormat(1, "[Sword]", "red", "9"));
    EXPECT_NE(window->ReplaceTable().Find("[smile]"), nullptr);

    // The tabs' clicks are the scripts' to wire; here each notes its number.
    std::string clicked;
    for (int tab = 0; tab < 7; ++tab) {
        window->ButtonList[tab]->Clicked().Add([&clicked, tab] { clicked += std::to_string(tab) + " "; });
    }
    RunLua("window:SetCurrentChannel(6)");
    EXPECT_EQ(handler->CurrentChannel(), 6);
    // A virtual click presses the channel's tab and does not switch by itself: with these
    // listeners the channel stays 6. Choosing or adding a recent partner also presses the private
    // tab, while refreshing the list adds no press, which makes three.
    RunLua(
        "window:CurrentChannelVirtualClick(4)  window:OnRecentChatActorSelected()  "
        "window:OnRecentChatActorAdd()");
    RunLua("window:OnRecentChatActorRefresh()");
    EXPECT_EQ(clicked, "4 4 4 ");
    // The tab of the shown channel is not interactable, so a virtual click on it is swallowed and
    // the record does not grow.
    RunLua("window:SetCurrentChannel(4)  window:CurrentChannelVirtualClick(4)");
    EXPECT_EQ(clicked, "4 4 4 ");

    // The id comes as text here but as a number in DeleteChat below.
    RunLua("window:OpenPrivateChannelWidthActorId('9', 'Bo')");
    EXPECT_EQ(service->actorId(), 9U);
    RunLua("window:DeleteChat(9)");
    EXPECT_EQ(service->actorId(), 0U);

    window->AddLianXiRen(1, 10, "Ann", 30, 2);
    const engine::Handle<engine::Node> ann = Entry(10, "Ann");
    SetGlobal("ann", ann);
    // Picks the first entry of the grid as if it had been clicked, which needs an entry to be
    // there already.
    RunLua("window:SetFirstLianXiRenItem()");
    EXPECT_EQ(service->actorId(), 10U);
    EXPECT_TRUE(ann->FindChild("curr")->ActiveSelf());
    // The entry node outlives the deleted contact, and the click reads the id from its text, so 10
    // becomes the partner again.
    RunLua("window:DeleteChat(10)  window:OnLianXiRenItemClick(ann)");
    EXPECT_EQ(service->actorId(), 10U);
    window->AddLianXiRen(1, 11, "Bo", 30, 2);
    RunLua("window:ClearAllLianXiRen()");
    EXPECT_EQ(service->actorId(), 0U);
    EXPECT_EQ(window->GetLianXiRen(), "");
}

// Repeats the slides and channel settings through Lua, where the checks are about how arguments
// cross over: nil stands for no reason given, and a vector global is accepted as a position.
TEST_F(ChatWindowTest, ScriptsSlideTheMorePanelAndSetWhatEachChannelTakes) {
    SetGlobal("window", window);
    SetGlobal("spot", engine::Vector3(10.5f, 0, 2.25f));
    const engine::Node& more = *window->GetNode().FindChild("Content/More");
    RunLua("window:OnAddBtnClick()");
    support::RunFor(0.3);
    EXPECT_FLOAT_EQ(more.GetTransform().Position().y, -1);
    RunLua("window:OnMoreCloseClick()");
    support::RunFor(0.3);
    EXPECT_FLOAT_EQ(more.GetTransform().Position().y, -20);
    RunLua("window:OnZhuangBeiBtnClick()");
    EXPECT_TRUE(more.FindChild("upBtns/btnZhuangBei/act")->ActiveSelf());
    RunLua("window:OnBiaoQingBtnClick()");
    EXPECT_FALSE(more.FindChild("upBtns/btnZhuangBei/act")->ActiveSelf());
    EXPECT_TRUE(more.FindChild("upBtns/btnBiaoqing/act")->ActiveSelf());
    RunLua("window:ReSetZhuangBeiViewportSize(2)");
    EXPECT_EQ(more.FindChild("down/ZhuangBeiLieBiao/ScrollRectPanel/viewport")
                  ->GetComponent<engine::RectTransform>()
                  ->Size(),
              engine::Vector2(120, 300));

    RunLua("window:SetInputableChannel(1, false, 'muted')  window:SetInputableChannel(0, true, nil)");
    EXPECT_EQ(window->ChannelInputEnabled(1), false);
    EXPECT_EQ(window->ChannelInputEnabled(0), true);
    RunLua("window:SendLocation(spot, 'Town', '3')");
    // Shows that both coordinates arrived intact, since the key is built from them.
    EXPECT_NE(window->ReplaceTable().Find("Town(10,2)"), nullptr);

    // An overlong broadcast is refused and its box stays open.
    RunLua("window:ChatGuangBoOpen()");
    window->ChatGuangBoInfo->GetComponent<engine::InputField>()->SetText(std::string(21, 'x'));
    RunLua("window:ChatGuangBoBtnOk()");
    EXPECT_TRUE(window->IsGuangBo());
    EXPECT_TRUE(window->ChatGuangBo->ActiveSelf());
}

// Covers the static helpers and properties as well as the objects, with the results left in Lua
// globals and compared as text at the end.
TEST_F(ChatWindowTest, ScriptsReachTheWindowTheListAndTheRows) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Handle<engine::Node> cell = &Rect("Cell", &m_canvas->GetNode(), {100, 20})->GetNode();
    const engine::Handle<ChatWindowActorListItem> item = cell->AddComponent<ChatWindowActorListItem>();
    item->Marker = Part<engine::Image>(cell, "Marker", {10, 10});
    const engine::Handle<engine::Node> other = engine::Node::Create("Other", &m_canvas->GetNode());
    // A node that carries chat components but no chat row. Looking for a row on it has to give
    // nil, and not one of the other components.
    const engine::Handle<engine::Node> info_node = &Rect("Info", other, {10, 10})->GetNode();
    info_node->AddComponent<ChatWindowActorInfo>();
    info_node->AddComponent<ChatWindowActorListRecentItem>();
    info_node->AddComponent<ChatWindowActorListDelegate>()->CellHeight = 60;
    // Three parallel lists: a starting level, then two numbers for each range. Level 75 lies past
    // the second start, 60, so its SubNum is the second entry of the last list, 59.
    ChatInterface::SetZhongShiImage({1, 60}, {0, 1}, {0, 59});
    Lua().Globals().Set("listnode", engine::Handle<engine::Node>(&list->GetNode()));
    Lua().Globals().Set("cell", cell);
    Lua().Globals().Set("other", other);
    // The regular expression is written in Lua's long brackets, where backslashes stand for
    // themselves; in a quoted Lua string they would be read as escapes. HasInstance and Instance
    // are read as properties, without a call.
    RunLua(R"(
        local w = ChatWindow.Instance
        has = ChatWindow.HasInstance
        w:AddLianXiRen(1, 10, "Ann", 30, 2)
        contacts = w:GetLianXiRen()
        link = ChatWindow.ZhuangBeiFormat(1, "[S]", "red", "9")
        w:SetReplaceText("k", "v")
        w:SetReplaceText(nil, nil)
        w:SetCurrentChannelMain(4, true)
        channel = w.CurrentChannel
        local l = UIHelper.GetCSGUIChatBoxList(listnode)
        l.CurrentChannel = 100
        local row = l:AppendText(0, "", "Chat", "hello")
        row_text = row.text
        row:DOLayout()
        CSGUIChatBoxList._preChatStruct = nil
        kept = CSGUIChatBoxList.NotRecycle .. "/" .. CSGUIChatBoxList.ChatTimeIndex
        CSGUIChatBoxBase.VoiceRegex = [[<voice (\d+) (\w+)/>]]
        ChatInterface.SetBottomChannelName({1}, {"W"})
        local bubble = l:AppendText(1, "", "Chat", "bubble")
        sub = UIHelper.GetCSGUIChatBox(bubble.GameObject):GetZongShiImg(75).SubNum
        UIHelper.ChatActorItem_SetMarker(cell, false)
        local panel = UIHelper.FindCSGUIChatBoxBase(other, "Info")
        shown = tostring(panel)
    )");
    ExpectTexts(std::vector<std::pair<std::string, std::string>>{{"has", "true"},
                                                                 {"contacts", "1-10-Ann-30-false-2;"},
                                                                 {"link", "<a;[S];red;ZhuangBeiId,9;/>"},
                                                                 {"channel", "4"},
                                                                 {"row_text", "hello"},
                                                                 {"kept", "999/555"},
                                                                 {"sub", "59"},
                                                                 {"shown", "nil"}});
    // The window and the list keep separate channels: the script moved the window to 4 and the
    // list to 100, and neither assignment touched the other.
    EXPECT_EQ(handler->CurrentChannel(), kPrivate);
    EXPECT_EQ(list->CurrentChannel, 100);
    EXPECT_EQ(Chat().VoiceRegex, R"(<voice (\d+) (\w+)/>)");
    EXPECT_EQ(*Chat().ChannelName.Find(1), "W");
    EXPECT_FALSE(item->Marker->Enabled());
}

// A script fills a contact cell and the sender panel through the helper and the parts themselves, finds the
// chat rows and lists under a root, sends on a channel, opens a sender's menu from a bubble and plays the
// window's transitions.
TEST_F(ChatWindowTest, ScriptsFillContactsFindRowsSendAndPlayTheTransitions) {
    const engine::Handle<engine::Node> cell = &Rect("Cell", &m_canvas->GetNode(), {100, 20})->GetNode();
    const engine::Handle<ChatWindowActorListItem> item = cell->AddComponent<ChatWindowActorListItem>();
    item->BGImage = Part<engine::Image>(cell, "BG", {100, 20});
    item->NameText = Part<engine::Text>(cell, "Name", {50, 20});
    item->LevelText = Part<engine::Text>(cell, "Level", {50, 20});
    item->StateText = Part<engine::Text>(cell, "State", {50, 20});
    item->Marker = Part<engine::Image>(cell, "Marker", {10, 10});
    item->BGSpriteList = {Sprite(), Sprite()};
    const engine::Handle<engine::Node> info_root = &Rect("Info", &m_canvas->GetNode(), {100, 100})->GetNode();
    const engine::Handle<ChatWindowActorInfo> info = info_root->AddComponent<ChatWindowActorInfo>();
    info->NameText = Part<engine::Text>(info_root, "Name", {50, 20});
    info->VipIcons.push_back(Icon(info_root, "Vip"));
    const engine::Handle<CSGUIChatBoxList> list = MakeList("ChatPanel");
    // Parented to the window's own node, because the script looks for the bubble by name from
    // there. The rename below gives the clone the name that search uses.
    const engine::Handle<CSGUIChatBox> bubble =
        engine::Clone(*BubbleTemplate(true), &window->GetNode())->GetComponent<CSGUIChatBox>();
    bubble->GetNode().SetName("Bubble");
    bubble->SetMessageData(Message("hi"));
    // The panel rests at (10, 20). Entering starts from (0, -300) and moves to that place, leaving
    // moves from it to (500, 20), so the three positions checked at the end are all different.
    const engine::Handle<engine::Node> panel = support::Instantiate(R"({"transform": {"type": "RectTransform",
        "anchoredPosition": [10, 20], "sizeDelta": [100, 50]}, "components": [{"type": "TweenUITransition",
        "EntryTweenType": "eMove", "EntryTweenValue": [0, -300, 0],
        "ExitTweenType": "eMove", "ExitTweenValue": [500, 20, 0]}]})",
                                                                    &m_canvas->GetNode());
    // Both parts are handed to the window by hand before the script runs, since the script plays
    // the transition and binds its menu table to this host.
    window->tweenUITransition = panel->GetComponent<CSGUI::TweenUITransition>();
    window->winlua = window->GetNode().AddComponent<CSGUI::CSGUIWindowLua>();
    engine::Shared<ChatActorInfo> sender = ChatActorInfo::FromBlock(Sender(5, "Ann"));
    sender->vipinfo = {1, 5};
    SetGlobal("cell", cell);
    SetGlobal("item", item);
    SetGlobal("info", info);
    SetGlobal("sender", sender);
    SetGlobal("canvas", engine::Handle(&m_canvas->GetNode()));
    SetGlobal("list", list);
    SetGlobal("bubble", bubble);
    SetGlobal("winlua", window->winlua);
    Bind(R"(
        chat = {sent = {}}
        function chat:OnPublicSend(ok, channel) self.sent[#self.sent + 1] = tostring(ok) .. channel end)");
    // Results are stored in globals and checked from C++ afterwards. The menu is bound to the
    // window's host before the bubble is clicked, as the click ends in a call to the menu's
    // ExtenOpen2, which records what it was given.
    RunLua(R"(
        menu = {}
        function menu:ExtenOpen2(who, at, server) opened = who end
        CS.BindWindow(winlua, menu)
        UIHelper.ChatActorItem_Initialize(cell, "Ann", "30", "icon_head_2", "online", 1)
        UIHelper.ChatActorItem_RefreshState(cell, "away", 0)
        item:SetMarker(false)
        refreshed = info:RefreshChatStruct(sender)
        local found_list = UIHelper.FindCSGUIChatBoxList(canvas, "ChatPanel/List")
        same_list = found_list == list
        same_bubble = UIHelper.FindCSGUIChatBox(ChatWindow.Instance.GameObject, "Bubble") == bubble
        base_text = UIHelper.GetCSGUIChatBoxBase(bubble.GameObject).text
        bubble:OnOpenClick()
        ChatWindow.Instance:DOReq_SendPublicMessage(2, "hello", false)
        ChatWindow.Instance:ShowEntryTransition())");
    EXPECT_EQ(item->NameText->GetText(), "Ann");
    EXPECT_EQ(item->LevelText->GetText(), "30");
    EXPECT_EQ(item->StateText->GetText(), "away");
    EXPECT_EQ(item->BGImage->OverrideSprite(), item->BGSpriteList[0]);
    EXPECT_FALSE(item->Marker->Enabled());
    // The same two setters called on the cell itself and not through the helper, with values
    // opposite to those above so that the change shows.
    RunLua("item:RefreshState('offline', 1)  item:SetMarker(true)");
    EXPECT_EQ(item->StateText->GetText(), "offline");
    EXPECT_EQ(item->BGImage->OverrideSprite(), item->BGSpriteList[1]);
    EXPECT_TRUE(item->Marker->Enabled());
    EXPECT_TRUE(Eval<bool>("refreshed"));
    EXPECT_EQ(info->NameText->GetText(), "Ann");
    EXPECT_EQ(info->VipIcons[0]->IconName, "icon_vip_1_5");
    EXPECT_TRUE(Eval<bool>("same_list"));
    EXPECT_TRUE(Eval<bool>("same_bubble"));
    EXPECT_EQ(Eval<std::string>("base_text"), "hi");
    EXPECT_THAT(Eval<std::string>("opened"), testing::StartsWith("5-Ann-"));
    // The callback joins the outcome and the channel number, so one entry, true2, means a single
    // successful report for channel 2.
    EXPECT_EQ(Eval<std::string>("table.concat(chat.sent, ',')"), "true2");
    const engine::Handle<engine::RectTransform> rect = engine::RectTransform::Of(*panel);
    // Read before time runs on: the entry transition has to place the panel at its start at once,
    // or it would flash at its resting place for a frame.
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(0, -300));
    support::RunFor(0.6);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(10, 20));
    RunLua("ChatWindow.Instance:ShowExitTransition()");
    support::RunFor(0.6);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vector2(500, 20));
}

// A script marks a recent partner online or not and picks the partner to talk to, by id or from what it knows
// of them; an id that is not among the recent partners adds the private chat's own partner.
TEST_F(ChatWindowTest, ScriptsMarkPartnersOnlineAndPickThePartnerToTalkTo) {
    for (const std::uint32_t id : {5U, 6U}) {
        service->RecentChatActorInfoList().Add(
            ChatActorInfo::FromBlock(Sender(static_cast<int>(id), "P" + std::to_string(id))));
    }
    // Goes back to the service's list on each call, so it also finds the third partner, added
    // further down.
    const auto partner = [&](std::size_t index) { return service->RecentChatActorInfoList().Items()[index]; };
    // Set to false first, so the true seen after the script can have come from nowhere else.
    partner(0)->online = false;
    RunLua(R"(
        ChatInterface.SetOnlineFlag(5, true)
        ChatInterface.SetOnlineFlag(6, false)
        picked = ChatInterface.SetCurrentChatByActorID(6))");
    EXPECT_TRUE(partner(0)->online);
    EXPECT_FALSE(partner(1)->online);
    EXPECT_TRUE(Eval<bool>("picked"));
    ASSERT_TRUE(service->CurrentPrivateChatTarget());
    // The target has to be the very object in the list and not a copy of it, so that later changes
    // to the partner, such as the online flag, show in both.
    EXPECT_EQ(service->CurrentPrivateChatTarget(), partner(1));
    EXPECT_TRUE(Eval<bool>("ChatInterface.SetCurrentChatExternal(5, 30, 2, '', 'P5', 1, true)"));
    EXPECT_EQ(service->CurrentPrivateChatTarget(), partner(0));

    // Id 99 is not among the two recent partners. The private chat's partner is set first because
    // his id and name are what the new entry is made from.
    RunLua(
        "ChatInterface.SetPrivateChatActorIdAndName(99, 'Zed')  ChatInterface.SetCurrentChatByActorID(99)");
    ASSERT_EQ(service->RecentChatActorInfoList().Items().size(), 3U);
    EXPECT_EQ(service->CurrentPrivateChatTarget(), partner(2));
    EXPECT_EQ(partner(2)->actorID, 99U);
    EXPECT_EQ(partner(2)->actorName, "Zed");
}

}  // namespace
}  // namespace GameLogic::testing_chat
