/*
 * Answers the requests around login and the clock, each with one reply sent at once, and keeps
 * nothing but the account name in the session. The world later announces the main player under
 * that name, so the login has to come before the map's load.
 */
#include "server/login.h"

#include <cstdint>
#include <ctime>
#include <iostream>

#include "net/messages/entity_messages.h"
#include "net/messages/game_state_messages.h"

namespace sample {
namespace {

/// The sample's own system: the game's movement has system 1.
namespace Login {
constexpr std::uint8_t kSystem = 2;
constexpr std::uint8_t kLogin = 1;
constexpr std::uint8_t kEnter = 2;
}  // namespace Login

/// The game's short timestamps count from 2010-01-01 00:00 at UTC+8.
constexpr std::int64_t kShortEpoch = 1262275200;

std::uint32_t ShortTimestamp() {
    // One day after the epoch, at Unix time 1262361600, this gives 86400; a clock set before the
    // epoch would wrap round to a huge value.
    return static_cast<std::uint32_t>(std::time(nullptr) - kShortEpoch);
}

}  // namespace

bool HandleLogin(Session& session, server::Request& request) {
    if (request.system == Login::kSystem && request.message == Login::kLogin) {
        session.account = request.fields.Text();
        std::cout << "game server: " << session.account << " logs in" << std::endl;
        session.Send(server::Body(Login::kSystem, Login::kLogin).Put(std::int32_t{0}).Text(session.account));
    } else if (request.system == Login::kSystem && request.message == Login::kEnter) {
        session.Send(server::Body(Login::kSystem, Login::kEnter).Put(std::int32_t{1}));
    } else if (Is<Messages::LatencyRequest>(request)) {
        const auto asked = request.fields.Get<Messages::LatencyRequest>();
        // The client's own time goes back unchanged, so the server's clock plays no part.
        session.Send(server::Body(Messages::LatencyAnswer{.unix_time = asked.unix_time}));
    } else if (Is<Messages::EnterGame>(request)) {
        session.Send(server::Body(Messages::ServerTime{.server_time = ShortTimestamp()}));
    } else {
        // No field has been read by now, so the next handler gets the request whole.
        return false;
    }
    return true;
}

}  // namespace sample
