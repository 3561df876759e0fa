#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "net/messages/chat_messages.h"
#include "server/session.h"

namespace sample {

/// The world channel: what a player says there goes to every client that is in the game, the player's own
/// included. A bot answers whoever speaks there, and then writes to that player privately, once a player.
/// Each client's chat lives on that client's thread, and what is said on the channel waits in its inbox until
/// that thread sends it on.
class Chat {
public:
    explicit Chat(Session& session);
    Chat(const Chat&) = delete;
    Chat& operator=(const Chat&) = delete;
    ~Chat();

    /// Keeps the players that the bot has written to in `file`, so that a server started again does not write
    /// to them again. Called before any client comes.
    static void KeepLetters(std::filesystem::path file);

    /// True when the request was the chat's.
    bool Handle(server::Request& request);
    /// Sends what has come in from the other clients' threads.
    void Deliver();

private:
    static void BotSays(const std::string& text);
    /// The bot's private welcome to this client's player.
    void BotWrites();
    /// To every client in the game.
    static void Broadcast(const Messages::ChatPlayerInfoStruct& sender, const std::string& text);
    void Post(server::Body body);

    Session& m_session;
    std::mutex m_inbox_mutex;
    std::vector<server::Body> m_inbox;
    bool m_written = false;
};

}  // namespace sample
