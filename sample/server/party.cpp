#include "server/party.h"

#include <iostream>
#include <string_view>
#include <utility>

#include "net/messages/chat_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/scene_messages.h"

namespace sample {
namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kPetType = 4;
constexpr std::uint8_t kOtherPlayerType = 0;
/// The figure at a pet's size.
constexpr std::int32_t kPetBody = 103;
constexpr std::uint32_t kWalkSpeed = 300;

/// Another player: where it stands, and what it looks like.
struct Other {
    std::int64_t handle;
    std::string_view name;
    Spot at;
    std::int32_t facing;
    std::int32_t level;
    std::uint32_t weapon;
};
constexpr Other kStander{.handle = 1101,
                         .name = "Rowan",
                         .at = {.x_cm = 1100, .z_cm = 1150},
                         .facing = 200,
                         .level = 14,
                         .weapon = kSword};
constexpr Other kPacer{
    .handle = 1102, .name = "Wren", .at = {.x_cm = 950, .z_cm = 700}, .facing = 0, .level = 9, .weapon = 0};
/// The pacing player walks between its spot and this one, resting at each end, there and back once, and then
/// stands, so that the map comes to rest. It sets out after the player's first words on the world channel:
/// the client speaks once it shows everybody, and until then the walks would wait in its queue behind a
/// crowd's announcements, which it takes one a frame, and come in one frame, where the second overrides the
/// first.
constexpr Spot kPacerTurn{.x_cm = 950, .z_cm = 1000};
constexpr auto kPaceEvery = 1500ms;
constexpr int kPaces = 2;

/// The pet, which stands at the player's side.
constexpr std::int64_t kPetHandle = 4001;
constexpr Spot kPetBeside{.x_cm = -90, .z_cm = 0};

server::Body OtherAnnouncement(const Other& other) {
    server::Body body(Entity::kSystem, Entity::kOtherPlayer);
    body.Put(kOtherPlayerType, other.handle, std::int32_t{0}, other.at.x_cm, other.at.z_cm, kBody,
             other.facing, other.level, kHealth, kHealth, other.weapon, kHair, kWalkSpeed)
        .Text(other.name)
        .Put(std::uint8_t{0}, std::uint8_t{0});
    return body;
}

Spot BesidePlayer(Spot player) {
    return {.x_cm = player.x_cm + kPetBeside.x_cm, .z_cm = player.z_cm + kPetBeside.z_cm};
}

server::Body Walk(std::int64_t handle, Spot from, Spot to) {
    return server::Body(Messages::EntityMove{.handle = handle,
                                             .source_x = from.x_cm,
                                             .source_z = from.z_cm,
                                             .target_x = to.x_cm,
                                             .target_z = to.z_cm});
}

}  // namespace

void Party::Watch(const server::Request& request) {
    if (Is<Messages::ObstacleRequest>(request) && !m_appeared) {
        m_appeared = true;
        // After the world's own answer, which announces the main player that the pet belongs to.
        m_session.After(0ms, [this] { Appear(); });
    } else if (Is<Messages::MovePlayer>(request) && m_appeared) {
        server::Request copy = request;
        const auto move = copy.fields.Get<Messages::MovePlayer>();
        const Spot from = BesidePlayer({.x_cm = move.source_x, .z_cm = move.source_z});
        const Spot to = BesidePlayer({.x_cm = move.target_x, .z_cm = move.target_z});
        std::cout << "game server: the pet follows to (" << to.x_cm << ", " << to.z_cm << ")" << std::endl;
        m_session.Send(Walk(kPetHandle, from, to));
    } else if (Is<Messages::PublicMsg>(request) && m_appeared && !std::exchange(m_paced, true)) {
        m_session.After(kPaceEvery, [this] { Pace(); });
    }
}

void Party::Appear() {
    for (const Other& other : {kStander, kPacer}) {
        std::cout << "game server: " << other.name << " is on the map" << std::endl;
        m_session.Send(OtherAnnouncement(other));
    }
    const Spot beside = BesidePlayer(m_world.Player());
    m_session.Send(Announcement(Creature{.type = kPetType,
                                         .handle = kPetHandle,
                                         .id = 1,
                                         .x_cm = beside.x_cm,
                                         .z_cm = beside.z_cm,
                                         .body = kPetBody,
                                         .facing = 0,
                                         .level = 1,
                                         .speed = kPlayerSpeed,
                                         .name = "Pip",
                                         .owner = kPlayerHandle}));
}

void Party::Pace() {
    const Spot from = m_pacing_out ? kPacer.at : kPacerTurn;
    const Spot to = m_pacing_out ? kPacerTurn : kPacer.at;
    m_pacing_out = !m_pacing_out;
    ++m_paces;
    std::cout << "game server: " << kPacer.name << " walks to (" << to.x_cm << ", " << to.z_cm << ")"
              << std::endl;
    m_session.Send(Walk(kPacer.handle, from, to));
    if (m_paces < kPaces) {
        m_session.After(kPaceEvery, [this] { Pace(); });
    }
}

}  // namespace sample
