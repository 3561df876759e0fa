#pragma once

// What several files of figures share. Each is made on first use and lasts for the rest of the run.

#include <memory>

namespace engine::lua {
class State;
}

namespace support {
class ConnectedServer;
class GameFolders;
class GameResources;
}  // namespace support

namespace tolvane::bench {

/// An installed game with nothing in it, in temporary folders.
support::GameFolders& Folders();

/// The script state, with everything bound.
engine::lua::State& Lua();

/// The game's resources over `Folders()`, with the manager root made first when there is none yet: one for
/// each figure that needs them.
std::unique_ptr<support::GameResources> MakeGameResources();

/// The network manager connected to a server on loopback, with the service loop: one connection for the
/// whole run. Asking for it makes its service the network manager's again, after a figure that put another
/// in its place.
support::ConnectedServer& Server();

/// Advances the clock by a frame's time when it is simulated, and runs a frame.
void RunFrame();

}  // namespace tolvane::bench
