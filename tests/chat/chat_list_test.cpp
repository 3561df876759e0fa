/*
 * Drives a CSGUIChatBoxList and checks which rows it keeps, how it reuses them and where it puts
 * them. The tests append through AppendChat with a message record or through AppendText with a
 * plain string, then read ItemList, TimeRows and the pool counts. Message rows and time rows stand
 * in the same ItemList, but the limit of ten counts message rows alone. Layout is done in a later
 * step, so checks of sizes and positions run frames first. A message's ReferencedCount tells
 * whether a row still holds it.
 */
#include <set>

#include "chat_views_fixture.h"

namespace GameLogic::testing_chat {
namespace {

using ChatList = ChatViewsFixture;

// Gives the rows in ItemList order, with a time row written as "time" so that a test can compare
// the order without knowing the stamp's text. An entry without a CSGUIChatBoxBase is left out, so
// the result can be shorter than ItemList.
std::vector<std::string> RowTexts(const CSGUIChatBoxList& list) {
    std::vector<std::string> texts;
    for (const auto& rect : list.ItemList) {
        if (const auto row = rect->GetNode().GetComponent<CSGUIChatBoxBase>()) {
            texts.push_back(dynamic_cast<const ChatTimeScript*>(row.Get()) ? "time" : row->text());
        }
    }
    return texts;
}

TEST_F(ChatList, KeepsTheNewestTenRowsAndReusesTheirObjects) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Shared<ChatStruct> first = Message("first");
    list->AppendChat(1, first);
    // The count is of the row's hold alone: the test's own Shared pointer to the message is not in
    // it.
    EXPECT_EQ(first->ReferencedCount(), 1);
    // "first" and m2 to m11 make eleven messages, one more than the list keeps, so exactly one row
    // must give up its message.
    for (int i = 2; i <= 11; ++i) {
        list->AppendChat(1, Message("m" + std::to_string(i)));
    }
    EXPECT_EQ(list->MessageRowCount(), 10);
    // The oldest row gave its message back and went on to show the newest.
    EXPECT_EQ(first->ReferencedCount(), 0);

    // Collects the node of each newest row. Reused rows add no new address, so the size of the set
    // is the number of different row objects.
    std::set<engine::Node*> rows;
    for (int i = 0; i < 1000; ++i) {
        list->AppendText(0, "", "Chat", "t" + std::to_string(i));
        rows.insert(&list->ItemList.back()->GetNode());
    }
    support::RunFrames(1);
    EXPECT_EQ(list->MessageRowCount(), 10);
    // The first ten made the rows of template 0; from then on the oldest comes back as the newest.
    EXPECT_EQ(rows.size(), 10U);
    // The first ten texts pushed out the ten rows of template 1 one by one. No later row asked for
    // that template, so all ten still lie in its pool.
    EXPECT_EQ(list->PooledRowCount(1), 10);
}

TEST_F(ChatList, TheOldestRowComesBackShownWithTheNewestMessageEvenWhenClippedOutOfView) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    for (int i = 1; i <= 10; ++i) {
        list->AppendChat(1, Message("m" + std::to_string(i)));
    }
    ASSERT_FALSE(list->ItemList.empty());
    engine::Node& oldest = list->ItemList.front()->GetNode();
    // Kept here so that its count can still be read after the row has gone on to another message.
    const engine::Shared<ChatStruct> shown = oldest.GetComponent<CSGUIChatBoxBase>()->GetMessageData();
    // Hides the row as clipping does. A row that is reused must be switched on again, or the
    // newest message would stay invisible.
    list->OnItemClipped(list->ItemList.front(), 0, false);
    ASSERT_FALSE(oldest.ActiveSelf());

    list->AppendChat(1, Message("newest"));
    EXPECT_EQ(&list->ItemList.back()->GetNode(), &oldest);
    EXPECT_TRUE(oldest.ActiveSelf());
    EXPECT_EQ(oldest.GetComponent<CSGUIChatBoxBase>()->text(), "newest");
    EXPECT_EQ(shown->ReferencedCount(), 0) << "the row gave its old message back";
    EXPECT_EQ(list->MessageRowCount(), 10);
    // The row went straight from the front of the list to its back, without a stay in the pool.
    EXPECT_EQ(list->PooledRowCount(1), 0);
}

TEST_F(ChatList, StampsPrivateMessagesMoreThanTenMinutesApart) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    list->CurrentChannel = static_cast<int>(eChatChannel::ePrivate);
    // The gap is measured from the last stamped message, not from the one before. "a" gets the
    // first stamp; "b" is exactly 600 seconds later and gets none; "c" is one second after "b" but
    // 601 after "a" and gets the second. The rows are then time, a, b, time, c.
    list->AppendChat(1, Message("a", 4, "10:00:00"));
    list->AppendChat(1, Message("b", 4, "10:10:00"));
    list->AppendChat(1, Message("c", 4, "10:10:01"));
    ASSERT_EQ(list->TimeRows().size(), 2U);
    EXPECT_EQ(list->TimeRows().back()->text(), "<color=#036ED6>05-06 10:10</color>");
    EXPECT_EQ(RowTexts(*list).size(), 5U);
    EXPECT_EQ(RowTexts(*list)[0], "time");
    EXPECT_EQ(RowTexts(*list)[3], "time");

    // Forgetting the stamped message, as a channel switch does, stamps the next one whatever its time.
    Chat().preChatStruct = nullptr;
    list->AppendChat(1, Message("d", 4, "10:10:02"));
    EXPECT_EQ(list->TimeRows().size(), 3U);
}

TEST_F(ChatList, DropsTheTimeRowAboveTheOldestRowAndTimeRowsDoNotCount) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    list->CurrentChannel = static_cast<int>(eChatChannel::ePrivate);
    list->AppendChat(1, Message("old", 4, "09:00:00"));
    ASSERT_EQ(list->TimeRows().size(), 1U);
    const engine::Handle<ChatTimeScript> stamp = list->TimeRows().front();
    // 09:01 is one minute after the stamp, so these nine add no time row: ten messages and one
    // stamp make the eleven entries checked below.
    for (int i = 0; i < 9; ++i) {
        list->AppendChat(1, Message("m", 4, "09:01:00"));
    }
    EXPECT_EQ(list->ItemList.size(), 11U);
    // The eleventh message takes the row of "old". The stamp above it must go too, or it would
    // head the list with no message of its own.
    list->AppendChat(1, Message("new", 4, "09:02:00"));
    EXPECT_EQ(list->MessageRowCount(), 10);
    EXPECT_TRUE(list->TimeRows().empty());
    // The time row waits for its layout: the late step must skip it once it is gone.
    support::RunFrames(2);
    // A handle turns false when its object is destroyed, so this shows that the stamp is gone and
    // not just out of the list.
    EXPECT_FALSE(stamp);
}

TEST_F(ChatList, ClearPoolsMessageRowsDestroysTimeRowsAndNeverPoolsNotRecycle) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    list->CurrentChannel = static_cast<int>(eChatChannel::ePrivate);
    list->AppendChat(1, Message("a", 4));
    const engine::Handle<CSGUIChatBoxBase> kept = list->AppendText(0, "", "Chat", "kept");
    // Set after the append, so the row is an ordinary one of template 0 until Clear reads the
    // mark. Clear then hides the row but neither pools nor destroys it.
    kept->PrefabIndex = CSGUIChatBoxList::NotRecycle;
    ASSERT_EQ(list->TimeRows().size(), 1U);
    const engine::Handle<ChatTimeScript> stamp = list->TimeRows().front();

    // Scripts may clear without removing the time rows first.
    list->Clear();
    support::RunFrames(1);
    EXPECT_TRUE(list->ItemList.empty());
    EXPECT_FALSE(stamp);
    EXPECT_TRUE(list->TimeRows().empty());
    EXPECT_EQ(list->PooledRowCount(1), 1);
    EXPECT_EQ(list->PooledRowCount(0), 0);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->GetNode().ActiveSelf());
}

TEST_F(ChatList, StacksFewRowsFromTheTopOfTheWindowAndManyFromTheBottom) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    for (int i = 0; i < 3; ++i) {
        list->AppendText(0, "", "Chat", "short");
    }
    support::RunFrames(1);
    std::vector<float> heights;
    for (const auto& rect : list->ItemList) {
        heights.push_back(rect->Size().y);
    }
    // Positions are the lower edges of the rows, measured up from the bottom. With the window 484
    // high, a first row of height h sits at 484 - h, and each next one lower by its own height.
    float top = CSGUIChatBoxList::ChatWinScrollViewSize;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        top -= heights[i];
        EXPECT_FLOAT_EQ(list->ItemList[i]->AnchoredPosition().y, top);
    }
    EXPECT_FLOAT_EQ(list->Content->Size().y, heights[0] + heights[1] + heights[2]);

    // A frame per turn is needed for the content's new height. As the list keeps ten message rows,
    // the text must be long enough for ten of them to fill the window, or the loop would not end.
    while (list->Content->Size().y < CSGUIChatBoxList::ChatWinScrollViewSize) {
        list->AppendChat(1, Message("a message that runs over more than one line of the field"));
        support::RunFrames(1);
    }
    EXPECT_FLOAT_EQ(list->ItemList.back()->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(list->ItemList[list->ItemList.size() - 2]->AnchoredPosition().y,
                    list->ItemList.back()->Size().y);
}

TEST_F(ChatList, OutsideTheChatWindowTheNewestRowSitsAtTheBottom) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList("BottomPanel");
    list->AppendText(0, "", "BottomPanel", "one");
    list->AppendText(0, "", "BottomPanel", "two");
    support::RunFrames(1);
    // Two short rows would start at the top in the chat window; in this panel the newest is at 0
    // however few there are.
    EXPECT_FLOAT_EQ(list->ItemList[1]->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(list->ItemList[0]->AnchoredPosition().y, list->ItemList[1]->Size().y);
}

TEST_F(ChatList, CountsLinesOfSixteenUnitsWithoutMarkup) {
    struct Case {
        std::string text;
        int lines;
    };
    // A character is one unit whatever its bytes: the seventeen Chinese ones need two lines, and
    // 68 letters need five, as 68 / 16 is 4.25. Text that is not taken as markup counts in full:
    // "<", the bad byte and ">" with 14 letters make 17 units, so two lines. Empty text still has
    // one line.
    const std::vector<Case> cases{{"", 1},
                                  {std::string(16, 'a'), 1},
                                  {std::string(17, 'a'), 2},
                                  {std::string(68, 'a'), 5},
                                  {"<color=#ff0000>" + std::string(16, 'a') + "</color>", 1},
                                  {"一二三四五六七八九十一二三四五六七", 2},
                                  {"a\nb\nc", 3},
                                  // Markup is what the pattern "<.*?>" takes: a "<" up to the first ">" on
                                  // its line, in valid UTF-8.
                                  {"<a;[龙之剑];#ff8000;ZhuangBeiId,1;/>" + std::string(16, 'a'), 1},
                                  {"<<b>" + std::string(16, 'a'), 1},
                                  {"<" + std::string(14, 'a') + "\n>" + std::string(15, 'a'), 2},
                                  {"<\xff>" + std::string(14, 'a'), 2},
                                  {"<" + std::string(16, 'a'), 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSGUIChatBoxList::CountLines(c.text), c.lines) << c.text;
    }
    const engine::Handle<engine::Node> row = BubbleTemplate();
    const engine::Handle<engine::RectTransform> field =
        row->FindChild("ChatField")->GetComponent<engine::RectTransform>();
    // Seventeen units are two lines and give a height of 100; 68 are five lines and give 140. The
    // width stays as it is.
    CSGUIChatBoxList::ResetChildField(*row, std::string(17, 'a'));
    EXPECT_EQ(field->Size(), engine::Vector2(300, 100));
    CSGUIChatBoxList::ResetChildField(*row, std::string(68, 'a'));
    EXPECT_EQ(field->Size(), engine::Vector2(300, 140));
}

TEST_F(ChatList, ASystemMessageOfAnUnknownTemplateTakesTheFirst) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Handle<CSGUIChatBoxBase> row = list->OnRecvSystemMessage(7, "", "Chat", "notice");
    ASSERT_TRUE(row);
    EXPECT_TRUE(dynamic_cast<CSGUIChatBoxSimple*>(row.Get()));
    EXPECT_EQ(row->PrefabIndex, 0);
    EXPECT_EQ(row->text(), "notice");

    // No message is refused, and the full list loses no row for it.
    for (int i = 0; i < 9; ++i) {
        // Nine texts and the notice fill the list to ten. If the list made room before it looked
        // at the message, the refused one below would cost it the notice.
        list->AppendText(0, "", "Chat", "t");
    }
    EXPECT_THROW(list->AppendChat(1, nullptr), engine::NullError);
    EXPECT_EQ(list->MessageRowCount(), 10);
    ASSERT_FALSE(list->ItemList.empty());
    EXPECT_EQ(list->ItemList.front()->GetNode().GetComponent<CSGUIChatBoxBase>()->text(), "notice");

    // With no template left, AppendText returns an empty handle and AppendChat adds nothing, so
    // the ten rows stay.
    list->ChatPrefab.clear();
    EXPECT_FALSE(list->AppendText(0, "", "Chat", "nothing"));
    list->AppendChat(1, Message("nothing"));
    EXPECT_EQ(list->ItemList.size(), 10U);
}

// A script stacks rows from the height that it gives the window's list, appends players' and system messages,
// gives the list its time row template and drops the time rows.
TEST_F(ChatList, AScriptAppendsMessagesAndStampsThemWithItsOwnTimeRow) {
    const engine::Handle<CSGUIChatBoxList> list = MakeList();
    const engine::Handle<engine::Node> stamp = TimeTemplate();
    stamp->SetName("Stamp");
    SetGlobal("list", list);
    SetGlobal("stamp", stamp);
    SetGlobal("old_stamp", list->ChatTime);
    SetGlobal("first", Message("first", 4, "10:00:00"));
    SetGlobal("second", Message("second", 4, "10:30:00"));
    // The template is changed between the two messages, which lie thirty minutes apart. The first
    // stamp is thus a copy of the old template and the second a copy of the new one.
    RunLua(R"(
        assert(CSGUIChatBoxList.ChatWinScrollViewSize == 484 and list.ChatTime == old_stamp)
        CSGUIChatBoxList.ChatWinScrollViewSize = 300
        list.CurrentChannel = 4
        list:AppendChat(1, first)
        list.ChatTime = stamp
        list:OnRecvPlayerMessage(1, second)
        notice = list:OnRecvSystemMessage(0, "", "Chat", "notice"))");
    EXPECT_FLOAT_EQ(CSGUIChatBoxList::ChatWinScrollViewSize, 300);
    EXPECT_EQ(list->ChatTime, stamp);
    EXPECT_EQ(RowTexts(*list), (std::vector<std::string>{"time", "first", "time", "second", "notice"}));
    ASSERT_EQ(list->TimeRows().size(), 2U);
    EXPECT_THAT(list->TimeRows()[1]->GetNode().Name(), testing::StartsWith("Stamp"));
    EXPECT_EQ(Eval<std::string>("notice.text"), "notice");
    support::RunFrames(1);
    float total = 0;
    for (const auto& rect : list->ItemList) {
        total += rect->Size().y;
    }
    // Guards the next check: rows that filled the 300 units would be stacked from the bottom, and
    // the first would not sit at the top.
    ASSERT_LT(total, 300);
    ASSERT_FALSE(list->ItemList.empty());
    EXPECT_FLOAT_EQ(list->ItemList.front()->AnchoredPosition().y, 300 - list->ItemList.front()->Size().y);

    RunLua("list:CleanAllChatTime()");
    EXPECT_TRUE(list->TimeRows().empty());
    EXPECT_EQ(RowTexts(*list), (std::vector<std::string>{"first", "second", "notice"}));
}

}  // namespace
}  // namespace GameLogic::testing_chat
