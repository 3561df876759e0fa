#include "game.h"

#include "engine/base/time.h"
#include "engine/lua/state.h"
#include "engine/scene/frame_loop.h"
#include "support/game/game_fixture.h"

namespace tolvane::bench {

support::GameFolders& Folders() {
    static auto* const folders = new support::GameFolders();
    return *folders;
}

engine::lua::State& Lua() {
    static engine::lua::State* const state = [] {
        auto* made = new engine::lua::State();
        made->BindAll();
        return made;
    }();
    return *state;
}

void RunFrame() {
    constexpr double kFrameSeconds = 1.0 / 30;
    if (engine::Time::IsSimulated()) {
        engine::Time::Advance(kFrameSeconds);
    }
    engine::RunFrame();
}

}  // namespace tolvane::bench
