#pragma once

#include <cstdint>

#include "actions/runtime/action.h"

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// The priority of a sound that a tree of `creature` plays: raised for the main player's, within the limit.
std::int32_t SoundPriorityFor(const GameLogic::Creature* creature, std::int32_t priority);
/// Plays a sound for a tree of `creature`, once or looping. With `maskWithoutPlayer` only the main
/// player's and its pet's trees play it; with `useGameSharedSound` it replaces the game's shared sound.
void PlayCreatureSound(const GameLogic::Creature* creature, std::int32_t soundID, bool maskWithoutPlayer,
                       bool loop, std::int32_t priority, bool useGameSharedSound);
/// Stops the game's shared sound, which is then forgotten, or else the sound of `handle`; a handle below 1
/// stops nothing.
void StopCreatureSound(bool useGameSharedSound, std::int32_t handle);

/// Plays sound slot 0 at the node's start, looping or once; it keeps no handle and stops nothing. With the
/// shared-sound option the sound replaces the one shared sound of the game.
///
/// Slots: 0 the sound id, 1 whether only the main player's and its pet's trees play it.
class PlaySoundEffectAction final : public ActionOf<ActionType::PlaySoundEffect> {
public:
    static constexpr std::int32_t kMainPlayerPriorityBonus = 100;
    static constexpr std::int32_t kMaxPriority = 999;

    std::int32_t SoundID() const { return GetSharedVariable<std::int32_t>(0); }
    bool MaskWithoutPlayer() const { return GetSharedVariable<bool>(1); }

    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool Loop = false;
    std::int32_t Priority = 0;
    bool UseGameSharedSound = false;

private:
    /// Priority, raised for the main player's trees in this run.
    std::int32_t mPriority = 0;
};

/// Stops the sound of handle slot 0, or the shared sound, at the node's start.
class StopSoundEffectAction final : public ActionOf<ActionType::StopSoundEffect> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool UseGameSharedSound = false;
};

}  // namespace ActionSystem
