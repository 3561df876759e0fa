/*
 * Frees memory at two strengths: GC_Collect only sweeps the script state, while FullCleanup
 * collects it, empties the action pools, unloads unused assets and then sweeps. Without a current
 * script state, its other steps still run.
 */
#include "script/facades/memory_interface.h"

#include "engine/assets/bundles/bundle.h"
#include "engine/lua/bindings.h"
#include "engine/lua/state.h"

namespace Framework {

void MemoryInterface::GC_Collect() {
    if (lua::State* state = lua::State::Current()) {
        state->Sweep();
    }
}

void MemoryInterface::FullCleanup() {
    if (lua::State* state = lua::State::Current()) {
        state->Collect();
    }
    // Skipped while no action is set.
    s_ClearActionSystemPools.CallIfSet();
    engine::UnloadUnusedAssets();
    GC_Collect();
}

LUA_BINDINGS(lua) {
    lua.Statics("MemoryInterface")
        .Static("ClearEntityPools", [] {})
        .Static("UnloadUnusedAssets", &engine::UnloadUnusedAssets)
        .Static("GC_Collect", &MemoryInterface::GC_Collect)
        .Static("FullCleanup", &MemoryInterface::FullCleanup);
}

}  // namespace Framework
