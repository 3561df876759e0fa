#pragma once

#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/value.h"

namespace GameEffects {

/// Placed in a scene: while the main player is in battle, the effect spawn pool culls its parked templates
/// more often, and back at the author's pace once the battle or the player is over.
class GameEffectPoolStateChecker : public GameCore::SharedSingletonBehaviour<GameEffectPoolStateChecker> {
public:
    static void Describe(engine::Type<GameEffectPoolStateChecker>& type);

    /// Changes nothing, not even the state, without a spawn pool of that name.
    void ChangePoolState(bool inNomal);
    void TestOften() { ChangePoolState(false); }
    void TestNomal() { ChangePoolState(true); }

    /// New and old state bits of the main player.
    void OnPlayerStateChange(const engine::Values& parms);
    void OnPlayerDestoryedEvent(const engine::Values& parms);

    bool InNormal() const { return isInNomal; }

    std::string poolName = "#GameEffect";
    /// Seconds between cull passes during battle.
    int oftenCullTime = 180;
    /// Seconds between cull passes otherwise.
    int nomalCullTime = 0;

private:
    void DidStart() override;
    void WillDestroy() override;

    bool isInNomal = true;
};

}  // namespace GameEffects
