#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/session.h"
#include "server/world.h"

namespace sample {

/// A fighting crowd around the player: monsters on the lawn, each enraged for good. They stand until the
/// player first walks; from then on each steps to and fro and stomps at the player, none of them on the same
/// beat.
class Crowd {
public:
    /// As many as the lawn has room for.
    static constexpr int kMost = 200;
    /// The members' handles follow on from this one.
    static constexpr std::int64_t kFirstHandle = 10001;

    /// Adds `count` monsters, at most `kMost`, to the world's.
    Crowd(Session& session, World& world, int count);

    /// Hears the map's load, after which the crowd appears, and the player's first walk, which starts the
    /// fight; the request is left to the others.
    void Watch(const server::Request& request);

private:
    void Step(std::size_t member, bool away);
    void Stomp(std::size_t member);

    Session& m_session;
    World& m_world;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
    std::vector<std::string> m_names;
    bool m_appeared = false;
    bool m_fighting = false;
};

}  // namespace sample
