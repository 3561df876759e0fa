#include <iostream>

#include <gtest/gtest.h>

#include "engine/lua/state.h"
#include "support/engine/hostile_calls.h"
#include "support/engine/lua_fixture.h"

namespace Lua {
namespace {

// Not a check: scripts/lua-reach runs it to learn every member that the scripts can reach, one a line as
// "bound<TAB>owner<TAB>name<TAB>kind".
TEST(BoundMemberList, DISABLED_PrintsEveryBoundMember) {
    support::LuaSandbox sandbox;
    for (const engine::lua::BoundMember& member : sandbox.Lua().BoundMembers()) {
        std::cout << "bound\t" << member.owner << '\t' << member.name << '\t' << support::NameOf(member.kind)
                  << '\n';
    }
}

}  // namespace
}  // namespace Lua
