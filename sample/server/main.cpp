// The sample's two servers in one program, on 127.0.0.1 only: the content server, which serves a folder over
// HTTP, and the game server's side of the protocol, enough for logging in, entering the game, the clock and
// the latency, the creatures that stand on the map, the player's walks, and loot where the player first walks
// to, which it picks up.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include <CLI/CLI.hpp>
#include <httplib.h>
#include <sys/socket.h>

#include "net/messages/drop_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/game_state_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_messages.h"
#include "server/connection.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kHost = "127.0.0.1";
constexpr std::uint32_t kSalt = 20240607;
/// The game's short timestamps count from 2010-01-01 00:00 at UTC+8.
constexpr std::int64_t kShortEpoch = 1262275200;

/// The sample's own system: the game's movement has system 1.
namespace Login {
constexpr std::uint8_t kSystem = 2;
constexpr std::uint8_t kLogin = 1;
constexpr std::uint8_t kEnter = 2;
}  // namespace Login

/// The map's obstacle, which the server raises and lowers.
constexpr std::int32_t kGate = 7;

/// The messages that announce who stands on the map.
namespace Entity {
constexpr std::uint8_t kSystem = 0;
constexpr std::uint8_t kCreature = 2;
constexpr std::uint8_t kMainPlayer = 3;
constexpr std::uint8_t kMonster = 1;
constexpr std::uint8_t kNPC = 2;
constexpr std::uint8_t kPlayer = 20;
}  // namespace Entity

/// The sample's bodies: the figure, and the same figure tall and small.
constexpr std::int32_t kBody = 100;
constexpr std::int32_t kTallBody = 101;
constexpr std::int32_t kSmallBody = 102;
constexpr std::uint32_t kHair = 5;
constexpr std::uint32_t kSword = 7;

/// A creature of the map: where it stands in centimetres, facing in degrees.
struct Creature {
    std::uint8_t type;
    std::int64_t handle;
    std::int32_t id;
    std::int32_t x_cm;
    std::int32_t z_cm;
    std::int32_t body;
    std::int32_t facing;
    std::int32_t level;
};

constexpr std::int64_t kPlayerHandle = 1001;
/// Centimetres a second.
constexpr std::uint32_t kPlayerSpeed = 400;

/// The loot that the server drops where the player first walks to, a little beside its target: a handful of
/// money.
namespace Loot {
constexpr std::uint8_t kSystem = 15;
constexpr std::uint8_t kAnnounce = 2;
constexpr std::uint8_t kType = 22;
constexpr std::int64_t kHandle = 5001;
constexpr std::int32_t kMoneyKind = 1;
constexpr std::int32_t kCount = 25;
constexpr std::int32_t kBesideCm = 20;
}  // namespace Loot
constexpr std::uint64_t kHealth = 100;

/// One NPC and two kinds of monster around the player's spot, (600, 900).
constexpr Creature kCreatures[] = {
    {.type = Entity::kNPC,
     .handle = 2001,
     .id = 1,
     .x_cm = 800,
     .z_cm = 750,
     .body = kBody,
     .facing = 240,
     .level = 10},
    {.type = Entity::kMonster,
     .handle = 3001,
     .id = 1,
     .x_cm = 380,
     .z_cm = 1120,
     .body = kTallBody,
     .facing = 120,
     .level = 3},
    {.type = Entity::kMonster,
     .handle = 3002,
     .id = 2,
     .x_cm = 420,
     .z_cm = 700,
     .body = kSmallBody,
     .facing = 60,
     .level = 1},
};

template <class Message>
bool Is(const server::Request& request) {
    return request.system == Message::kSystem && request.message == Message::kMessage;
}

std::uint32_t ShortTimestamp() {
    return static_cast<std::uint32_t>(std::time(nullptr) - kShortEpoch);
}

/// The main player: its handle, the size of the rest, its attributes and its name.
server::Body MainPlayer(const std::string& name) {
    server::Body rest;
    rest.Put(Entity::kPlayer, std::int32_t{0}, std::int32_t{600}, std::int32_t{900}, kBody, std::int32_t{0},
             std::int32_t{12}, kHealth, kHealth, kSword, kHair, std::int32_t{0}, kPlayerSpeed)
        .Text(name);
    server::Body body(Entity::kSystem, Entity::kMainPlayer);
    body.Put(kPlayerHandle, static_cast<std::uint16_t>(rest.Bytes().size())).Raw(rest.Bytes());
    return body;
}

/// A creature with full health, without buffs or effects.
server::Body Announcement(const Creature& creature) {
    server::Body body(Entity::kSystem, Entity::kCreature);
    body.Put(creature.type, creature.handle, creature.id, creature.x_cm, creature.z_cm, creature.body,
             creature.facing, creature.level, kHealth, kHealth, std::uint8_t{0}, std::uint8_t{0});
    return body;
}

/// A drop of money: its type, handle, place in centimetres, money kind and count.
server::Body LootAnnouncement(std::int32_t x_cm, std::int32_t z_cm) {
    server::Body body(Loot::kSystem, Loot::kAnnounce);
    body.Put(Loot::kType, Loot::kHandle, x_cm, z_cm, Loot::kMoneyKind, Loot::kCount);
    return body;
}

/// Answers one client until it goes.
void Serve(std::unique_ptr<server::Connection> client) {
    try {
        client->Handshake(kSalt);
        std::string account;
        bool dropped = false;
        bool looted = false;
        for (;;) {
            server::Request request = client->Receive();
            if (request.system == Login::kSystem && request.message == Login::kLogin) {
                account = request.fields.Text();
                std::cout << "game server: " << account << " logs in" << std::endl;
                client->Send(server::Body(Login::kSystem, Login::kLogin).Put(std::int32_t{0}).Text(account));
            } else if (request.system == Login::kSystem && request.message == Login::kEnter) {
                client->Send(server::Body(Login::kSystem, Login::kEnter).Put(std::int32_t{1}));
            } else if (Is<Messages::ObstacleRequest>(request)) {
                // The gate stands when the player arrives, and opens at once.
                client->Send(server::Body(Messages::ObstacleList{.obstacle_ids = {kGate}}));
                client->Send(server::Body(Messages::ObstacleChange{.obstacle_id = kGate, .active = 0}));
                // Once the map is loaded, the player and the creatures around it appear.
                client->Send(MainPlayer(account));
                for (const Creature& creature : kCreatures) {
                    client->Send(Announcement(creature));
                }
            } else if (Is<Messages::MovePlayer>(request)) {
                const auto move = request.fields.Get<Messages::MovePlayer>();
                std::cout << "game server: the player walks from (" << move.source_x << ", " << move.source_z
                          << ") to (" << move.target_x << ", " << move.target_z << ")" << std::endl;
                if (!std::exchange(dropped, true)) {
                    client->Send(LootAnnouncement(move.target_x + Loot::kBesideCm, move.target_z));
                }
            } else if (Is<Messages::PickupDropObject>(request)) {
                const auto pickup = request.fields.Get<Messages::PickupDropObject>();
                // The loot that lies here can be had once; anything else is refused.
                const std::uint8_t result = pickup.drop == Loot::kHandle && !looted ? 0 : 1;
                looted = looted || result == 0;
                std::cout << "game server: the player picks up drop " << pickup.drop
                          << (result == 0 ? "" : ", which is not here") << std::endl;
                client->Send(
                    server::Body(Messages::PickupDropObjectResult{.result = result, .drop = pickup.drop}));
            } else if (Is<Messages::LatencyRequest>(request)) {
                const auto asked = request.fields.Get<Messages::LatencyRequest>();
                client->Send(server::Body(Messages::LatencyAnswer{.unix_time = asked.unix_time}));
            } else if (Is<Messages::EnterGame>(request)) {
                client->Send(server::Body(Messages::ServerTime{.server_time = ShortTimestamp()}));
            }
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
    app.add_option("--content", content, "The folder to serve over HTTP")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--http-port", http_port, "The content server's port (default: a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--game-port", game_port, "The game server's port (default: a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--ports-file", ports_file,
                   "Where to write the HTTP port and the game port, once both listen");
    CLI11_PARSE(app, argc, argv);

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
            std::thread(Serve, std::move(client)).detach();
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
