#pragma once

#include <cstdint>

#include "server/session.h"
#include "server/world.h"

namespace sample {

/// The others on the map beside the monsters: two players, one of whom walks back and forth a while, and the
/// player's pet, which follows wherever the player walks. It watches the map's requests without taking
/// them.
class Party {
public:
    Party(Session& session, const World& world) : m_session(session), m_world(world) {}

    /// Looks at a request that the world will handle.
    void Watch(const server::Request& request);

private:
    void Appear();
    /// Walks the pacing player to the other end of its beat, and again after a rest, until it has done its
    /// rounds.
    void Pace();

    Session& m_session;
    const World& m_world;
    bool m_appeared = false;
    /// Whether the pacing has begun.
    bool m_paced = false;
    bool m_pacing_out = true;
    int m_paces = 0;
};

}  // namespace sample
