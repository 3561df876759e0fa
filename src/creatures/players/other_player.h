#pragma once

#include <cstdint>

#include "creatures/players/avatar.h"

namespace GameLogic {

/// A player character other than the local one. It has the looks of every player, no AI, no formation and
/// no targeting of its own; its camp follows the main player's PK mode, and it comes from the entity pool.
class OtherPlayer : public Avatar {
public:
    static void Describe(engine::Type<OtherPlayer>& type);

    int GetSwitchPriority() const override;

    /// With the dust under its feet when the options ask for it.
    void InitVisible() override;
    /// Camp by the PK rules, team of the others.
    void InitAIProperty() override;
    /// A change of stand point, guild, team or social mask re-camps this player.
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override;
    void AddIntReactionSlots(IntSlotSet& slots) const override;
    bool UIntAttrChangeHandler(int key, std::uint32_t old_value) override;
    /// Tells the entity manager, which removes the player when it was parked outside the area of interest.
    void OnCommandTeleportComplete() override;
    /// The head-over display stays.
    bool CommandDead(float kick, bool dispear, std::int64_t killer) override;
    /// The head-over display and the collider come back.
    bool CommandRelive() override;
    /// No birth of its own: only the name board comes back to its place.
    bool CommandBorn() override;

    static constexpr int kDustSlot = 1005;
    static constexpr int kDustEffect = 10;

protected:
    void OnDestroy() override;

private:
    /// The PK rules' camp, stored and applied, and the head-over conditions again.
    void Recamp();
};

}  // namespace GameLogic
