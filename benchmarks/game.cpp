#include "game.h"

#include "engine/base/time.h"
#include "engine/lua/state.h"
#include "engine/scene/frame/frame_loop.h"
#include "support/game/game_fixture.h"

namespace tolvane::bench {

support::GameFolders& Folders() {
    // Destroyed at exit, which removes the folders.
    static support::GameFolders folders;
    return folders;
}

engine::lua::State& Lua() {
    static engine::lua::State state;
    [[maybe_unused]] static const bool kBound = (state.BindAll(), true);
    return state;
}

void RunFrame() {
    constexpr double kFrameSeconds = 1.0 / 30;
    if (engine::Time::IsSimulated()) {
        engine::Time::Advance(kFrameSeconds);
    }
    engine::RunFrame();
}

}  // namespace tolvane::bench
