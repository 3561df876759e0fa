#pragma once

#include "config/rows/combat/effect_rows.h"
#include "engine/base/delegate.h"

namespace GameEffects {

class EffectObjectBase;

/// A row of the effect table.
using EffectInfo = ConfigData::effectconfig;

/// How a played effect ends.
enum class eParticleLifeEndEvent {
    /// The template's controller decides: a template that ends by itself takes the effect with it, a looping
    /// one plays until the effect is put to sleep or stopped.
    eNone = 0,
    /// The row's lifetime is the effect's life; it is destroyed once its particles have gone to sleep.
    eDestroy = 1,
    /// The row's lifetime is a hard limit. Particles that go to sleep before that call the destroy callback
    /// instead, and the effect stays registered until it is stopped.
    eCustom = 2,
};

/// Called at most once, with the effect whose particles went to sleep.
using DestroyDelegate = engine::Delegate<void(engine::Handle<EffectObjectBase>)>;
using StartDelegate = engine::Action;

/// What an effect object whose life is over carries as its handle. Live handles are positive.
inline constexpr int kDeadHandle = -1;

}  // namespace GameEffects
