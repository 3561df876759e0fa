#include <chrono>

#include "chat_fixture.h"
#include "core/logging/player_notices.h"
#include "core/text/language.h"
#include "support/engine/http_server.h"
#include "update/download/www_request.h"

namespace GameLogic::testing_chat {
namespace {

using Sending = ChatFixture;

/// Keeps the player notices.
class HeardNotices final : public GameCore::IPlayerNotices {
public:
    void SendPlayerNotify(std::string_view message) override { notices.emplace_back(message); }
    void SendPlayerWarning(std::string_view /*message*/) override {}

    std::vector<std::string> notices;
};

/// What the server got next, once it has come.
struct Sent {
    int system = 0;
    int message = 0;
    std::string bytes;
};

class SendingOverSocket : public ChatFixture {
protected:
    SendingOverSocket() { Connect(); }

    Sent Next() {
        EXPECT_TRUE(support::RunUntil([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); }, 0));
        server::Request request = m_peer->Receive();
        return {request.system, request.message, request.fields.Rest()};
    }
    bool NothingSent() {
        support::RunFrames(3, 0);
        return !m_peer->HasInput(std::chrono::milliseconds(50));
    }
    std::string LastNotice() const { return handler->notices.empty() ? "" : handler->notices.back()->msg; }
};

std::string PublicBytes(std::uint8_t channel, std::uint8_t paid, std::string_view text) {
    return server::Body().Put(channel, paid, std::uint8_t{0}).Text(text).Bytes();
}

TEST_F(SendingOverSocket, TheCoolDownRefusesWhileAWholeSecondIsLeft) {
    static HeardNotices heard;
    GameCore::PlayerNotices::Install(&heard);
    ASSERT_TRUE(service->Req_SendPublicMsg(1, "first", false, 0));
    const Sent first = Next();
    EXPECT_EQ(first.system, 9);
    EXPECT_EQ(first.message, 1);
    EXPECT_EQ(first.bytes, PublicBytes(1, 0, "first"));
    support::RunFor(3.5);
    EXPECT_FALSE(service->Req_SendPublicMsg(1, "second", false, 0));
    EXPECT_EQ(LastNotice(), "您的发言过于频繁，请1秒后再试");
    EXPECT_EQ(heard.notices, std::vector<std::string>{"您的发言过于频繁，请1秒后再试"});
    EXPECT_EQ(handler->notices.back()->type, 4);
    support::RunFor(0.7);
    EXPECT_TRUE(service->Req_SendPublicMsg(1, "third", false, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(1, 0, "third"));
    // The accepted send started the cool-down again.
    EXPECT_FALSE(service->Req_SendPublicMsg(1, "fourth", false, 0));
}

TEST_F(SendingOverSocket, TheCoolDownNoticeIsTheLanguageText) {
    GameCore::Language::SetLookup([](const std::string& key) -> engine::OptionalText {
        return key == "您的发言过于频繁，请{0}秒后再试" ? engine::OptionalText("wait {0} s") : std::nullopt;
    });
    GameCore::Language::Init();
    ASSERT_TRUE(service->Req_SendPublicMsg(1, "first", false, 0));
    Next();
    support::RunFor(2.5);
    EXPECT_FALSE(service->Req_SendPublicMsg(1, "second", false, 0));
    EXPECT_EQ(LastNotice(), "wait 2 s");
}

TEST_F(SendingOverSocket, APaidBroadcastGoesOutOnTheWorldChannelAndLeavesTheCoolDown) {
    ASSERT_TRUE(service->Req_SendPublicMsg(6, "paid", true, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(1, 1, "paid"));
    ASSERT_TRUE(service->Req_SendPublicMsg(1, "paid too", true, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(1, 1, "paid too"));
    EXPECT_TRUE(service->Req_SendPublicMsg(1, "plain", false, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(1, 0, "plain"));
}

TEST_F(SendingOverSocket, InputIsCountedInSixteenBitUnits) {
    std::string chinese;
    for (int i = 0; i < 50; ++i) {
        chinese += "汉";
    }
    std::string emoji;
    for (int i = 0; i < 26; ++i) {
        emoji += "\xF0\x9F\x98\x80";
    }
    EXPECT_TRUE(service->Req_SendPublicMsg(2, chinese, false, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(2, 0, chinese));
    EXPECT_FALSE(service->Req_SendPublicMsg(2, emoji, false, 0));
    EXPECT_EQ(LastNotice(), "chat_max_input_error");
    EXPECT_EQ(handler->notices.back()->type, 5);
    EXPECT_TRUE(NothingSent());
}

TEST_F(SendingOverSocket, ATextBeginningWithAtSkipsEveryCheck) {
    record->set_level(10);
    EXPECT_FALSE(service->Req_SendPublicMsg(6, "low", false, 0));
    EXPECT_EQ(LastNotice(), "chat_send_lvl_error");
    const std::string command = "@" + std::string(60, 'x');
    EXPECT_TRUE(service->Req_SendPublicMsg(6, command, false, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(6, 0, command));
    ASSERT_TRUE(service->Req_SendPublicMsg(1, "world", false, 0));
    Next();
    support::RunFor(4.5);
    EXPECT_TRUE(service->Req_SendPublicMsg(1, "@again", false, 0));
    EXPECT_EQ(Next().bytes, PublicBytes(1, 0, "@again"));
    support::RunFor(1);
    // The command started the cool-down again.
    EXPECT_FALSE(service->Req_SendPublicMsg(1, "plain", false, 0));
}

TEST_F(SendingOverSocket, TheCustomerServiceIsAskedOverHttpAndTheMessageShowsAtOnce) {
    support::HttpServer web;
    web.Serve("/api", "ok");
    SetAppConfig("phpchat:" + web.Url());
    engine::Node::Create("#Loaders")->AddComponent<UpdateSystem::WWWRequest>();
    record->set_serverid(12);
    const std::string text = "a&b=c #1 né";
    ASSERT_TRUE(service->Req_SendPublicMsg(10, text, false, 0));
    ASSERT_EQ(Ids(10).size(), 1U);
    const auto echo = service->GetPublicChatMessageList(10)[0].As<ChatStruct>();
    EXPECT_EQ(echo->msg, text);
    EXPECT_EQ(echo->actorInfo()->actorName, "");
    EXPECT_EQ(echo->actorInfo()->actorID, kPlayerId);
    ASSERT_TRUE(support::RunUntil([&] { return web.RequestCount("/api") == 1; }));
    const support::HttpServer::Request request = web.Requests().front();
    EXPECT_EQ(request.fields.at("content"), text);
    EXPECT_EQ(request.fields.at("serverid"), "12");
    EXPECT_EQ(request.fields.at("actorid"), std::to_string(kPlayerId));
    EXPECT_EQ(request.fields.at("fn"), "sendMsgToVip");
    EXPECT_TRUE(NothingSent());
}

}  // namespace
}  // namespace GameLogic::testing_chat
