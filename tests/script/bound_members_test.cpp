#include <set>

#include <gmock/gmock.h>

#include "engine/lua/state.h"
#include "support/engine/frames.h"
#include "support/engine/hostile_calls.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "ui/core/gui_manager.h"

namespace Lua {
namespace {

/// Every member of the program's bindings, with the UI standing, so that calls reach past the checks.
class BoundMembers : public support::ResourceFixture, public support::LuaSandbox {
protected:
    BoundMembers() { CSGUI::CSGUIManager::CreateUIRoot(); }
};

// Whatever a script passes to whatever is bound, a call ends with a result or a script error: the process
// goes on, the stack stays level, and the frames after it run.
TEST_F(BoundMembers, GiveResultsOrScriptErrorsForAnyArguments) {
    const support::LogCapture log;
    RunLua(support::kAttackMember);
    int members = 0;
    std::set<std::string> owners;
    for (const engine::lua::BoundMember& member : Lua().BoundMembers()) {
        SCOPED_TRACE(member.owner + "." + member.name);
        Lua().Globals().Call("attack", member.owner, member.name, support::NameOf(member.kind),
                             member.parameter_count);
        ASSERT_EQ(Lua().StackHeight(), 0);
        ++members;
        owners.insert(member.owner);
    }
    support::RunFrames(3);
    Lua().Collect();
    support::RunFrames(1);

    RunLua("classes_reached = 0 for _ in pairs(reached) do classes_reached = classes_reached + 1 end");
    std::cout << Eval<int>("classes_reached") << " of " << owners.size()
              << " classes with an object of their own, " << members << " members, " << Eval<int>("calls")
              << " calls, " << Eval<int>("failures") << " script errors\n";
    EXPECT_GT(members, 1000);
    EXPECT_GT(Eval<int>("classes_reached"), 100);
    EXPECT_GT(Eval<int>("failures"), 0);
    EXPECT_LT(Eval<int>("failures"), Eval<int>("calls"));
}

}  // namespace
}  // namespace Lua
