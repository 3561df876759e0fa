#pragma once

#include <string>
#include <vector>

#include "actor/model/actor.h"
#include "resources/pools/spawn_pool.h"
#include "support/game/resource_fixture.h"

namespace ActorSystem {

/// The test figure in part bundles, its tables and the pool "#Attachments". Bodies: 100 and 101 (which drops
/// what hangs on "HP_HEAD"), 106 (101's bundle with the components [11, 0, 12], of which 0 has no row), 107
/// (100's bundle with a material that does not exist), mounts 200 and 201 (one bundle, two rows). Hair 5 and
/// 6 on "HP_HEAD" (and 10, with the missing material), swords 7 on "HP_RH" and 8 on "HP_LH"; on "HP_RH" also
/// 13, the mount's model with its own animator, and 14 to 16 with the hair as their skin: the sword's model
/// twice, then the mount's. The body imposes pose 5 at height 1.2; the sword pose 9 at priority 10; the mount
/// pose 7 at priority 10 with height 0.4.
class ActorFixture : public support::ResourceFixture {
protected:
    explicit ActorFixture(support::Arrival arrival = support::Arrival::Warm);

    /// An actor on a new active node.
    engine::Handle<Actor> MakeActor(std::string name = "Hero");
    /// Runs frames until the loads are in, and a little more.
    void Settle();
    static std::string StateOf(const engine::Node& body);

    engine::Handle<PoolSystem::SpawnPool> m_pool;
};

}  // namespace ActorSystem
