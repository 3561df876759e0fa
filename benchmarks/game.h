#pragma once

// What several files of figures share. Each is made on first use and lasts for the rest of the run.

namespace engine::lua {
class State;
}

namespace support {
class GameFolders;
}

namespace tolvane::bench {

/// An installed game with nothing in it, in temporary folders.
support::GameFolders& Folders();

/// The script state, with everything bound.
engine::lua::State& Lua();

/// Advances the clock by a frame's time when it is simulated, and runs a frame.
void RunFrame();

}  // namespace tolvane::bench
