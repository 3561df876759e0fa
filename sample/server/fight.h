#pragma once

#include <cstdint>

#include "server/session.h"
#include "server/world.h"

namespace sample {

/// The fight between the player and the monsters: the server decides every hit. The player's skills hurt
/// their target; a monster that is hit and lives strikes back once with a stomp around itself, and one that
/// falls to 0 HP dies and drops money, and the player is enraged for a while.
class Fight {
public:
    Fight(Session& session, World& world) : m_session(session), m_world(world) {}

    /// True when the request was the fight's.
    bool Handle(server::Request& request);

private:
    void StrikeBack(std::int64_t monster);
    void Enrage();

    Session& m_session;
    World& m_world;
    std::uint64_t m_player_health = kHealth;
    std::uint32_t m_player_mana = kMana;
    bool m_struck_back = false;
};

}  // namespace sample
