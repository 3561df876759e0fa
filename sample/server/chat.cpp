#include "server/chat.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>

#include "net/messages/chat_messages.h"
#include "server/world.h"

namespace sample {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kWorldChannel = 1;
/// The sample's one server.
constexpr std::int32_t kServerId = 1;
/// The player's level, as the map announces the player (world.cpp).
constexpr std::uint16_t kPlayerLevel = 12;

/// The bot on the world channel: who it is, how soon it answers whoever speaks there, and what it says.
constexpr std::int32_t kBotId = 9001;
constexpr const char* kBotName = "Bramble";
constexpr std::uint16_t kBotLevel = 30;
constexpr auto kBotAnswers = 800ms;
constexpr const char* kBotAnswer = "Hi there! Mind the monsters by the pond.";
/// What the bot writes to a player who has spoken, a little after its answer: an emoticon ("#1") and a link
/// (shown text, colour and the value that a click hands on).
constexpr auto kBotWrites = 2000ms;
constexpr const char* kBotLetter =
    "Welcome, traveller #1 Read <a;the field guide;#8fd8ff;guide:field;/> first!";

/// Every client in the game, each served on its own thread.
std::mutex g_room_mutex;
std::vector<Chat*> g_room;

/// The players that the bot has written to, one account a line, in the file that `Chat::KeepLetters` names.
std::mutex g_letters_mutex;
std::filesystem::path g_letters;

/// Whether the bot has written to `account` before, and if not, records that it now does. Without a file the
/// bot writes once to each client.
bool FirstLetterTo(const std::string& account) {
    const std::lock_guard lock(g_letters_mutex);
    if (g_letters.empty()) {
        return true;
    }
    std::ifstream in(g_letters);
    for (std::string line; std::getline(in, line);) {
        if (line == account) {
            return false;
        }
    }
    in.close();
    std::ofstream out(g_letters, std::ios::app);
    out << account << '\n';
    out.flush();
    if (!out) {
        std::cerr << "game server: cannot write " << g_letters << "; the bot may write to " << account
                  << " again" << std::endl;
    }
    return true;
}

Messages::ChatPlayerInfoStruct Sender(std::int32_t id, std::string name, std::uint16_t level) {
    return {.ActorID = id, .ServerID = kServerId, .ActorName = std::move(name), .ActorLevel = level};
}

}  // namespace

void Chat::KeepLetters(std::filesystem::path file) {
    const std::lock_guard lock(g_letters_mutex);
    g_letters = std::move(file);
}

Chat::Chat(Session& session) : m_session(session) {
    const std::lock_guard lock(g_room_mutex);
    g_room.push_back(this);
}

Chat::~Chat() {
    const std::lock_guard lock(g_room_mutex);
    std::erase(g_room, this);
}

bool Chat::Handle(server::Request& request) {
    if (!Is<Messages::PublicMsg>(request)) {
        return false;
    }
    const auto said = request.fields.Get<Messages::PublicMsg>();
    // Only the world channel is spoken here, and the sample sells no paid broadcasts.
    if (said.channel != kWorldChannel || said.need_money != 0) {
        std::cout << "game server: nobody hears channel " << int{said.channel} << std::endl;
        return true;
    }
    std::cout << "game server: " << m_session.account << " says on the world channel: " << said.text
              << std::endl;
    Broadcast(Sender(kPlayerActorId, m_session.account, kPlayerLevel), said.text);
    m_session.After(kBotAnswers, [] { BotSays(kBotAnswer); });
    if (!std::exchange(m_written, true) && FirstLetterTo(m_session.account)) {
        m_session.After(kBotWrites, [this] { BotWrites(); });
    }
    return true;
}

void Chat::BotSays(const std::string& text) {
    std::cout << "game server: " << kBotName << " says on the world channel: " << text << std::endl;
    Broadcast(Sender(kBotId, kBotName, kBotLevel), text);
}

void Chat::BotWrites() {
    std::cout << "game server: " << kBotName << " writes to " << m_session.account << ": " << kBotLetter
              << std::endl;
    m_session.Send(server::Body(
        Messages::PrivateChatMsg{.sender = Sender(kBotId, kBotName, kBotLevel), .text = kBotLetter}));
}

void Chat::Broadcast(const Messages::ChatPlayerInfoStruct& sender, const std::string& text) {
    const server::Body heard(
        Messages::PublicChatMsg{.channel = kWorldChannel, .sender = sender, .text = text});
    const std::lock_guard lock(g_room_mutex);
    for (Chat* chat : g_room) {
        chat->Post(heard);
    }
}

void Chat::Post(server::Body body) {
    const std::lock_guard lock(m_inbox_mutex);
    m_inbox.push_back(std::move(body));
}

void Chat::Deliver() {
    std::vector<server::Body> due;
    {
        const std::lock_guard lock(m_inbox_mutex);
        due.swap(m_inbox);
    }
    for (const server::Body& body : due) {
        m_session.Send(body);
    }
}

}  // namespace sample
