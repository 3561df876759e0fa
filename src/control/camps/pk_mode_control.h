#pragma once

#include <cstdint>

namespace GameLogic {
class Creature;
}

namespace GameState {

/// The main player's player-versus-player modes.
enum class ePKMode : std::int32_t {
    fpPeaceful = 0,
    fpTeam = 1,
    fpGuild = 2,
    fpGoodEvil = 3,
    fpPK = 4,
    fpServer = 5,
    fpStandPoint = 6,
    /// The number of modes.
    fpCount = 7,
};

/// Turns the main player's PK mode into the camps of the other players in view: friendly in peace, a foe
/// outside the mode's shared group (team, guild, server or stand point) and neutral inside it, a foe when
/// gray or red in good-and-evil mode, and a foe to everybody in PK mode. The main player itself is always
/// player-friendly. Whether a camp is an enemy is the camp tables' business.
class PKModeControl {
public:
    /// Stores the mode and re-assigns every other player's camp by it; a mode out of range changes no camp.
    /// The main player's own camp.
    static std::uint32_t MainPlayerChangePkMode(std::int32_t mode);
    /// The camp of another player under the stored mode; a foe without a main player.
    static std::uint32_t GetCampType(const GameLogic::Creature& otherPlayer);
    /// Every other player present.
    static void SetOtherPlayerCamp(std::uint32_t camp);

    // The rule of one mode, applied to every other player present. All but good-and-evil need a main
    // player, and do nothing without one.
    static void SetTeamModeOhterPlayerCamp();
    static void SetGuildModeOtherPlayerCamp();
    static void SetGoodAndEvilOtherPlayerCamp();
    static void SetServerOtherPlayerCamp();
    static void SetStandPointOtherPlayerCamp();

    static std::int32_t MainPlayerPKMode() { return _mainPlayerPKMode; }

private:
    static inline std::int32_t _mainPlayerPKMode = static_cast<std::int32_t>(ePKMode::fpPeaceful);
};

}  // namespace GameState
