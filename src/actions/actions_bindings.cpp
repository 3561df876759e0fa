/*
 * Empties the pools of action trees and action nodes on request, both for scripts through the
 * bindings and for C++ code through a function pointer in the memory facade.
 */
#include "actions/runtime/action_group_pool.h"
#include "actions/runtime/action_pool.h"
#include "engine/lua/bindings.h"
#include "script/facades/memory_interface.h"

namespace ActionSystem {
namespace {

void ClearActionRootPool() {
    ActionGroupPool::Instance().ClearCache();
}

void ClearActionPool() {
    ActionPool::Instance().ClearCache();
}

/// Trees first: taking them apart fills the node pool.
void ClearActionSystemPools() {
    ClearActionRootPool();
    ClearActionPool();
}

// Runs during static initialisation, so the hook is set without an explicit call; the constant
// exists to carry that side effect.
[[maybe_unused]] const bool kInstalled = [] {
    Framework::MemoryInterface::s_ClearActionSystemPools = &ClearActionSystemPools;
    return true;
}();

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("MemoryInterface")
        .Static("ClearActionRootPool", &ClearActionRootPool)
        .Static("ClearActionPool", &ClearActionPool)
        .Static("ClearActionSystemPools", &ClearActionSystemPools);
}

}  // namespace ActionSystem
