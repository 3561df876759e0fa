#pragma once

#include <cstdint>

#include "effects/effect_ptr.h"
#include "engine/base/handle.h"

namespace engine {
class Transform;
}

namespace GameEffects {
class EffectObject;
}

namespace GameLogic {

/// An effect that stands as a creature's body or glow. It is held by the effect's life, not by its object:
/// a pooled effect that has ended and been played again for someone else is none of this body's business.
class EffectBody {
public:
    /// Plays the effect pooled at medium priority, with no life-end event, under `parent` keeping its local
    /// placement. Forgets an earlier effect without ending it. Empty when nothing plays.
    engine::Handle<GameEffects::EffectObject> Play(int effect_id, std::uint8_t lod, int layer,
                                                   engine::Transform& parent);
    /// The same, destroyed once its particles end.
    engine::Handle<GameEffects::EffectObject> PlayOnce(int effect_id, std::uint8_t lod, int layer,
                                                       engine::Transform& parent);

    /// Empty once its life is over.
    engine::Handle<GameEffects::EffectObject> Get() const;
    explicit operator bool() const { return static_cast<bool>(Get()); }
    /// Ends the effect at once, while it lives, and forgets it.
    void Destroy();
    /// Moves it under `parent` keeping its world placement, asks it to fade out into its pool, and forgets
    /// it; nothing happens to an effect whose life is over.
    void Sleep(engine::Transform& parent);
    /// Asks it to fade out where it stands, and forgets it.
    void Sleep();
    void Forget() { m_life = {}; }

private:
    engine::Handle<GameEffects::EffectObject> Start(int effect_id, std::uint8_t lod, int layer,
                                                    engine::Transform& parent, bool destroy_at_end);

    GameEffects::EffectPtr m_life;
};

}  // namespace GameLogic
