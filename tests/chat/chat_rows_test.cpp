#include "chat/views/chat_quick_view.h"
#include "chat_views_fixture.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"

namespace GameLogic::testing_chat {
namespace {

engine::Shared<engine::Sprite> Sprite() {
    return engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})),
        engine::SpriteLayout{});
}

class ChatRows : public ChatViewsFixture {
protected:
    /// A live bubble of the template.
    engine::Handle<CSGUIChatBox> Bubble(bool left_to_right = true) {
        const engine::Handle<engine::Node> row =
            engine::Clone(*BubbleTemplate(left_to_right), &m_canvas->GetNode());
        return row->GetComponent<CSGUIChatBox>();
    }

    engine::Shared<ChatActorInfo> Ann(std::vector<std::uint8_t> vip = {}) {
        engine::Shared<ChatActorInfo> sender = ChatActorInfo::FromBlock(Sender(5, "Ann"));
        sender->vipinfo = std::move(vip);
        return sender;
    }
};

TEST_F(ChatRows, AVoiceTagBecomesTheLengthLabelAndAWideBubble) {
    const engine::Handle<CSGUIChatBox> box = Bubble();
    box->SetMessageData(Message("<v_o_i_c_e len=7 id=ab12 />ok"));
    EXPECT_TRUE(box->HasVoice());
    EXPECT_EQ(box->text(), "ok");
    EXPECT_EQ(box->VoiceLength->GetComponent<engine::Text>()->GetText(), "7''");
    EXPECT_FALSE(box->Voice->ActiveSelf());
    const float plain_height = [&] {
        const engine::Handle<CSGUIChatBox> other = Bubble();
        other->SetMessageData(Message("ok"));
        other->DOLayout();
        return other->ChatBoxRectTransform->Size().y;
    }();
    box->DOLayout();
    EXPECT_TRUE(box->Voice->ActiveSelf());
    EXPECT_GE(box->ChatBGRectTransform->Size().x, 250);
    // The voice button sits above the text and the row grows by its height and a gap.
    EXPECT_FLOAT_EQ(box->ChatBoxRectTransform->Size().y, plain_height + 45);
}

TEST_F(ChatRows, ARightAnchoredVoiceBubblePutsItsButtonByItsBackground) {
    const engine::Handle<CSGUIChatBox> box = Bubble(false);
    engine::RectTransform& button = *box->Voice->GetComponent<engine::RectTransform>();
    // Hung from the bubble's right edge, so that its place in the bubble differs from its anchored one.
    button.SetAnchors({1, 1}, {1, 1});
    const float button_y = button.LocalPosition().y;
    box->SetMessageData(Message("<v_o_i_c_e len=3 id=ab12 />ok"));
    box->DOLayout();
    const float background = box->ChatBGRectTransform->Size().x;
    EXPECT_FLOAT_EQ(button.LocalPosition().x, -(background - 20));
    EXPECT_FLOAT_EQ(button.LocalPosition().y, button_y);
    EXPECT_FLOAT_EQ(box->ChatFieldRectTransform->AnchoredPosition().x, -(background + 82));
}

TEST_F(ChatRows, ARightAnchoredBubbleKeepsTheRightEdgeOfItsField) {
    const engine::Handle<CSGUIChatBox> box = Bubble(false);
    const float right = box->ChatFieldRectTransformOriginX;
    EXPECT_FLOAT_EQ(right, 400);
    for (const std::string& text : {std::string("hi"), std::string(200, 'w')}) {
        box->SetMessageData(Message(text));
        box->DOLayout();
        const engine::RectTransform& field = *box->ChatFieldRectTransform;
        const float w = std::min(box->ChatField->PreferredWidth() + 15, field.Size().x);
        EXPECT_FLOAT_EQ(field.AnchoredPosition().x + w, right) << text;
        EXPECT_LE(box->ChatBGRectTransform->Size().x, field.Size().x + 18);
    }
}

TEST_F(ChatRows, VipKindsPickTheirSpriteAndShortRecordsHideTheBadges) {
    const engine::Handle<CSGUIChatBox> box = Bubble();
    box->VIP = engine::Node::Create("VIP", &box->GetNode());
    box->VipLevel = Part<engine::Text>(&box->GetNode(), "VipLevel", {20, 20});
    box->VipZhuanShi = Part<engine::Image>(&box->GetNode(), "ZhuanShi", {20, 20});
    for (int i = 0; i < 3; ++i) {
        box->VipIcons.push_back(Sprite());
    }
    struct Case {
        std::vector<std::uint8_t> vip;
        int sprite;
    };
    for (const Case& c : std::vector<Case>{{{1, 3}, 0}, {{2, 3}, 1}, {{3, 3}, 1}, {{4, 3}, 2}, {{6, 3}, 2}}) {
        box->SetMessageData(Message("hi", 1, "10:00:00", Ann(c.vip)));
        EXPECT_TRUE(box->VipZhuanShi->GetNode().ActiveSelf());
        EXPECT_EQ(box->VipZhuanShi->GetSprite(), box->VipIcons[c.sprite]) << int(c.vip[0]);
        EXPECT_TRUE(box->VIP->ActiveSelf());
        EXPECT_EQ(box->VipLevel->GetText(), "3");
    }
    for (const std::vector<std::uint8_t>& vip : {std::vector<std::uint8_t>{0, 0}, {}, {4}}) {
        box->SetMessageData(Message("hi", 1, "10:00:00", Ann(vip)));
        EXPECT_FALSE(box->VIP->ActiveSelf());
        EXPECT_EQ(box->VipZhuanShi->GetNode().ActiveSelf(), !vip.empty() && vip[0] != 0);
    }
}

TEST_F(ChatRows, TheHighestLevelBadgeReachedRewritesTheLevel) {
    ChatInterface::SetZhongShiImage({1, 60}, {0, 1}, {0, 59});
    const engine::Handle<CSGUIChatBox> box = Bubble();
    box->VIP = engine::Node::Create("VIP", &box->GetNode());
    box->ZongShiImage = Part<engine::Image>(&box->GetNode(), "Badge", {20, 20});
    box->PublicSprite = {Sprite(), Sprite()};
    engine::Shared<ChatActorInfo> sender = Ann({0, 0});
    sender->actorlevel = 75;
    box->SetMessageData(Message("hi", 1, "10:00:00", sender));
    EXPECT_EQ(box->LvText->GetText(), "16");
    EXPECT_EQ(box->ZongShiImage->GetSprite(), box->PublicSprite[1]);
    EXPECT_FALSE(CSGUIChatBox::GetZongShiImg(0).has_value());
}

// A script sets the badges by level and gives a bubble its badge, its sender label, its background and the
// gap after the name; the next message uses them, and dropping the message forgets it.
TEST_F(ChatRows, AScriptGivesABubbleItsBadgeSenderLabelAndNameGap) {
    RunLua("ChatInterface.SetZhongShiImage({1, 60}, {0, 1}, {0, 59})");
    const engine::Handle<CSGUIChatBox> box = Bubble();
    box->VIP = engine::Node::Create("VIP", &box->GetNode());
    box->PublicSprite = {Sprite(), Sprite()};
    box->FlagIconRoot = Rect("Flags", &box->GetNode(), {40, 20});
    const engine::Handle<engine::Node> sender_label = engine::Node::Create("ActorId", &box->GetNode());
    Part<engine::Text>(sender_label, "Text", {100, 20});
    SetGlobal("box", box);
    SetGlobal("badge", Part<engine::Image>(&box->GetNode(), "Badge", {20, 20}));
    SetGlobal("sender", sender_label);
    SetGlobal("background", Part<engine::Image>(&box->GetNode(), "OtherBG", {20, 20}));
    SetGlobal("old_background", box->ChatBG);
    RunLua(R"(
        assert(box.ChatBG == old_background and box.Name_VIPIcon_Gap == 4)
        box.ZongShiImage = badge
        box.ActorIdText = sender
        box.Name_VIPIcon_Gap = 30
        box.ChatBG = background
        assert(box.ZongShiImage == badge and box.ActorIdText == sender and box.ChatBG == background))");
    EXPECT_EQ(box->ChatBG, Eval<engine::Handle<engine::Image>>("background"));
    engine::Shared<ChatActorInfo> ann = Ann({0, 0});
    ann->actorlevel = 75;
    box->SetMessageData(Message("hi", 1, "10:00:00", ann));
    EXPECT_EQ(box->LvText->GetText(), "16");
    EXPECT_EQ(box->ZongShiImage->GetSprite(), box->PublicSprite[1]);
    EXPECT_EQ(sender_label->FindChild("Text")->GetComponent<engine::Text>()->GetText(), "Ann");
    EXPECT_FLOAT_EQ(box->FlagIconRoot->AnchoredPosition().x,
                    box->NameTextRectTransform->AnchoredPosition().x + 30 + box->NameText->PreferredWidth());
    ASSERT_TRUE(box->GetMessageData());
    RunLua("box:Cleanup()");
    EXPECT_FALSE(box->GetMessageData());
}

TEST_F(ChatRows, TheServerLabelShowsOnlyForAnotherServer) {
    const engine::Handle<CSGUIChatBox> box = Bubble();
    const engine::Handle<engine::Node> top = box->GetNode().FindChild("top");
    const engine::Handle<engine::Text> label = Part<engine::Text>(top, "serverName", {40, 20});
    box->serverName = label;
    box->SetMessageData(Message("hi"));
    EXPECT_EQ(label->GetText(), "<color=yellow>s3</color>");
    EXPECT_TRUE(label->GetNode().ActiveSelf());
    record->set_serverid(3);
    box->SetMessageData(Message("hi"));
    EXPECT_FALSE(label->GetNode().ActiveSelf());
}

TEST_F(ChatRows, BroadcastsAreRedAndPrivateBubblesKeepTheirChannelIcon) {
    const engine::Handle<CSGUIChatBox> box = Bubble();
    engine::Shared<ChatActorInfo> sender = Ann();
    sender->SetIsGuangBo(true);
    box->SetMessageData(Message("loud", 1, "10:00:00", sender));
    EXPECT_EQ(box->text(), "<color=#f00f19>loud</color>");
    EXPECT_EQ(box->ChannelIcon->IconName, "emot_imge_7");
    EXPECT_EQ(box->NameText->GetText(), "Ann");
    box->SetMessageData(Message("quiet", 4));
    EXPECT_EQ(box->ChannelIcon->IconName, "emot_imge_7");
    EXPECT_EQ(box->HeadIcon->IconName, "icon_role_4");
}

TEST_F(ChatRows, AChannelWithoutSettingsShowsNameAndTextAndLeavesTheRest) {
    const engine::Handle<CSGUIChatBox> box = Bubble();
    box->SetMessageData(Message("first"));
    box->SetMessageData(Message("text", 9));
    EXPECT_EQ(box->text(), "Anntext");
    EXPECT_EQ(box->NameText->GetText(), "Ann");
}

TEST_F(ChatRows, CompactRowsTagTheirChannelAndServer) {
    const engine::Handle<engine::Node> row = engine::Clone(*SimpleTemplate(), &m_canvas->GetNode());
    const engine::Handle<CSGUIChatBoxSimple> simple = row->GetComponent<CSGUIChatBoxSimple>();
    const engine::Shared<ChatStruct> chat = Message("<v_o_i_c_e len=2 id=x />hey");
    simple->SetMessageData(chat);
    EXPECT_EQ(simple->text(),
              "<color=#00CC66>【世】</color><color=yellow>s3\u00A0</color><color=#0099CCFF>Ann</color>：hey");
    EXPECT_EQ(chat->ReferencedCount(), 0);
    CSGUIChatBoxSimple::SetChannelName({1}, {"W"});
    record->set_serverid(3);
    simple->SetMessageData(Message("x", 9));
    EXPECT_EQ(simple->text(), "<color=#00CC66>【】</color>Annx");
}

TEST_F(ChatRows, TheQuickTickerPlaysTextsInTurnOnAlternateRows) {
    const engine::Handle<engine::Node> root = &Rect("Quick", nullptr, {400, 40})->GetNode();
    const engine::Handle<UIChatQuickView> view = root->AddComponent<UIChatQuickView>();
    // The ticker rows outlive the view here, to show that a destroyed view starts no further text.
    view->oneLinerRoot = engine::Node::Create("OneLiner", &m_canvas->GetNode());
    for (float width : {16.0f, 320.0f}) {
        const engine::Handle<engine::Node> line = engine::Clone(*SimpleTemplate(), view->oneLinerRoot);
        const auto simple = line->GetComponent<CSGUIChatBoxSimple>();
        simple->ChatFieldRectTransform->SetAnchoredPosition({0, 0});
        simple->ChatFieldRectTransform->SetSizeDelta({width, 30});
        view->oneLiner.push_back(simple);
    }
    const std::vector<engine::Handle<CSGUIChatBoxBase>> view_rows = view->oneLiner;
    root->SetParent(&m_canvas->GetNode());
    view->AppendText(1, 0, "", "", "one");
    view->AppendText(1, 0, "", "", "two");
    view->AppendText(1, 0, "", "", "three");
    EXPECT_EQ(view->CurrentOnline(), 0);
    EXPECT_EQ(view->QueuedTexts(), 2U);
    // A field that ends 16 units in still takes a second to leave; the rise takes a quarter.
    EXPECT_NEAR(view->ShowTween().Duration(), 1.25, 1e-4);
    support::RunFor(1.3);
    EXPECT_EQ(view->CurrentOnline(), 1);
    EXPECT_EQ(view->oneLiner[1]->text(), "two");
    EXPECT_NEAR(view->ShowTween().Duration(), 10.25, 1e-4);
    support::RunFor(10.3);
    EXPECT_EQ(view->CurrentOnline(), 0);
    EXPECT_EQ(view->oneLiner[0]->text(), "three");

    view->AppendText(1, 0, "", "", "four");
    engine::DestroyNow(root);
    support::RunFor(15);
    EXPECT_EQ(view_rows[1]->text(), "two");
}

}  // namespace
}  // namespace GameLogic::testing_chat
