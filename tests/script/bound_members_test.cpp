#include <gmock/gmock.h>

#include "engine/lua/state.h"
#include "support/engine/frames.h"
#include "support/engine/hostile_calls.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/picture.h"
#include "support/game/resource_fixture.h"
#include "support/game/sweep_objects.h"
#include "ui/core/gui_manager.h"

namespace Lua {
namespace {

/// Every member of the program's bindings, with the UI standing, so that calls reach past the checks.
class BoundMembers : public support::ResourceFixture, public support::LuaSandbox {
protected:
    BoundMembers() {
        CSGUI::CSGUIManager::CreateUIRoot();
        support::GiveSweepObjects(Lua());
    }
};

// Whatever a script passes to whatever is bound, a call ends with a result or a script error: the process
// goes on, the stack stays level, and the frames after it run and draw.
TEST_F(BoundMembers, GiveResultsOrScriptErrorsForAnyArguments) {
    const support::LogCapture log;
    const support::HostileSweep sweep = support::AttackEveryMember(Lua());
    support::RunFrames(3);
    // What the calls left behind is laid out and drawn: positions, sizes and colours at their extremes.
    support::DrawFrame();
    Lua().Collect();
    support::RunFrames(1);

    std::cout << sweep << "\n";
    EXPECT_GT(sweep.members, 1000);
    // A class that is bound with members of its objects needs an object here, from the list of given ones if
    // need be, or its members go untried.
    EXPECT_EQ(sweep.reached, sweep.classes) << "without an object: " << sweep.unreached;
    // Most calls are meant to be turned away, but not so many that the members themselves go untried.
    EXPECT_GT(sweep.calls - sweep.refused, sweep.calls / 5);
    EXPECT_GT(sweep.failures, 0);
    EXPECT_LT(sweep.failures, sweep.calls);
    EXPECT_LT(sweep.slowest_seconds, 1) << sweep.slowest;
}

}  // namespace
}  // namespace Lua
