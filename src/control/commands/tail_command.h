#pragma once

#include "engine/base/object.h"
#include "engine/math/vector.h"
#include "entity/commands/command.h"

namespace GameLogic {

/// A walk request that a running skill refused to the main player, kept for half a second of unscaled time
/// and replayed when the player becomes free. It is not a command: it never enters a layer. Scripts read it
/// as a record.
class TailCommand : public engine::Object {
public:
    /// Unscaled seconds.
    static constexpr float TIMEOUT = 0.5f;

    /// `p0` is the destination of a walk.
    TailCommand(eCommandType t, engine::Vector3 p0);

    /// False once expired or for another kind than a walk; otherwise whether the creature walks there now or
    /// stands or walks there already.
    bool Apply(Creature& creature) const;

    eCommandType type;
    engine::Vector3 param0;
    float duetimeout;
};

}  // namespace GameLogic
