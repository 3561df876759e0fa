// The sample's two servers in one program, on 127.0.0.1 only: the content server, which serves a folder over
// HTTP, and the game server's side of the protocol, by topic: logging in (login.cpp), the map and who stands
// on it (world.cpp), the other players and the pet (party.cpp), the fight (fight.cpp), the world channel
// (chat.cpp), and the crowd that --crowd adds (crowd.cpp).

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <sys/socket.h>

#include "server/chat.h"
#include "server/connection.h"
#include "server/crowd.h"
#include "server/fight.h"
#include "server/login.h"
#include "server/party.h"
#include "server/session.h"
#include "server/world.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";
constexpr std::uint32_t kSalt = 20240607;
/// How long the server waits for the client before it looks at what is due.
constexpr auto kLongestWait = 50ms;

/// Answers one client until it goes, with a crowd of `crowd` monsters on its map.
void Serve(std::unique_ptr<server::Connection> client, int crowd_size) {
    try {
        client->Handshake(kSalt);
        sample::Session session(*client);
        sample::World world(session);
        sample::Crowd crowd(session, world, crowd_size);
        sample::Party party(session, world);
        sample::Fight fight(session, world);
        sample::Chat chat(session);
        for (;;) {
            session.RunDue();
            chat.Deliver();
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(session.Idle(kLongestWait));
            if (!client->HasInput(wait)) {
                continue;
            }
            server::Request request = client->Receive();
            party.Watch(request);
            crowd.Watch(request);
            // Each topic takes the requests that are its own; the rest the sample does not speak.
            static_cast<void>(sample::HandleLogin(session, request) || world.Handle(request) ||
                              fight.Handle(request) || chat.Handle(request));
        }
    } catch (const std::exception& end) {
        std::cout << "game server: a client has gone: " << end.what() << std::endl;
    }
}

int RunServers(int argc, char** argv) {
    CLI::App app("Serves the sample's content and speaks the game server's side.", "tolvane-sample-server");
    std::string content;
    std::string ports_file;
    int http_port = 0;
    int game_port = 0;
    int crowd = 0;
    std::string state;
    app.add_option("--content", content, "The folder to serve over HTTP")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--http-port", http_port, "The content server's port (default: a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--game-port", game_port, "The game server's port (default: a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--ports-file", ports_file,
                   "Where to write the HTTP port and the game port, once both listen");
    app.add_option("--crowd", crowd,
                   "How many more monsters stand around the player, and fight once it first walks")
        ->check(CLI::Range(0, sample::Crowd::kMost));
    app.add_option("--state", state,
                   "A file that keeps the players the bot has written to, so that it writes to each once");
    CLI11_PARSE(app, argc, argv);
    sample::Chat::KeepLetters(state);

    httplib::Server http;
    if (!http.set_mount_point("/", content)) {
        std::cerr << "tolvane-sample-server: cannot serve " << content << '\n';
        return 2;
    }
    // Only SO_REUSEADDR: with SO_REUSEPORT, which is the library's default, a second server would share a
    // port that was asked for by number, and neither would say so.
    http.set_socket_options([](int socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    const int wanted_http_port = http_port;
    if (wanted_http_port == 0) {
        http_port = http.bind_to_any_port(kHost);
    } else if (!http.bind_to_port(kHost, wanted_http_port)) {
        http_port = -1;
    }
    if (http_port < 0) {
        std::cerr << "tolvane-sample-server: cannot listen for HTTP on " << kHost << ':' << wanted_http_port
                  << '\n';
        return 2;
    }
    std::optional<server::Listener> listener;
    try {
        listener.emplace(game_port);
    } catch (const std::exception& failure) {
        std::cerr << "tolvane-sample-server: cannot serve the game: " << failure.what() << '\n';
        return 2;
    }
    const server::Listener& game = *listener;
    std::thread http_thread([&] { http.listen_after_bind(); });

    std::cout << "content server: http://" << kHost << ':' << http_port << "/\n"
              << "game server: " << kHost << ':' << game.Port() << std::endl;
    if (!ports_file.empty()) {
        const std::string partial = ports_file + ".partial";
        std::ofstream(partial) << http_port << ' ' << game.Port() << '\n';
        std::filesystem::rename(partial, ports_file);
    }

    for (;;) {
        if (auto client = game.Accept(1s)) {
            std::thread(Serve, std::move(client), crowd).detach();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return RunServers(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "tolvane-sample-server: " << error.what() << '\n';
        return 1;
    }
}
