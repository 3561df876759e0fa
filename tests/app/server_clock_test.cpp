#include <gmock/gmock.h>

#include "app/modes/game_utility_control.h"
#include "core/timing/unix_helper.h"
#include "engine/base/time.h"
#include "net/messages/game_state_messages.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameState {
namespace {

class ServerClockScripts : public support::GameFixture, public support::LuaSandbox {};

// The real clock runs on through a change of the device's time; the wall clock jumps with it.
TEST_F(ServerClockScripts, ScriptsMeasureFromTheServersTimeByTheRealOrTheWallClock) {
    support::RunFrames(1);
    GameUtilityControl::Recv_ServerTime({.server_time = 1000, .field2 = 7});
    support::RunFor(2.7, 0.1);
    engine::Time::SetSimulatedWallClock(engine::Time::WallMilliseconds() + 100'000);
    ExpectTexts(std::initializer_list<std::pair<std::string, std::string>>{
        {"string.format('%.1f', LuaHelper.GetPassTime())", "2.7"},
        {"string.format('%.1f', LuaHelper.GetPassDateTime())", "102.7"},
        {"LuaHelper.GetServerTimeInSecond()", "1002"},
        {"LuaHelper.GetServerDateTimeInSecond()", "1102"},
        {"LuaHelper.GetServerDiffTime(1010)", "12"},
        {"LuaHelper.GetServerDiffDateTime(1010)", "112"},
    });
}

TEST_F(ServerClockScripts, TheServersDateIsTheLocalOneUntilAnAnswerAndAfterTheGame) {
    support::RunFrames(1);
    // The clock that an earlier game of this process left.
    GameUtilityControl::Instance().LeaveGameState();
    EXPECT_EQ(GameUtilityControl::GetServerTime(), GameCore::LocalNow());
    EXPECT_FLOAT_EQ(GameUtilityControl::GetPassTime(), engine::Time::Real());

    // Far enough from the local date that the two cannot be taken for each other.
    GameUtilityControl::Recv_ServerTime({.server_time = 1000, .field2 = 7});
    support::RunFor(2.7, 0.1);
    EXPECT_EQ(GameUtilityControl::GetServerTime(), GameCore::UnixHelper::ShortUnixTimeToDateTime(1002));

    GameUtilityControl::Instance().LeaveGameState();
    EXPECT_EQ(GameUtilityControl::ServerTime(), 0u);
    EXPECT_EQ(GameUtilityControl::GetServerTime(), GameCore::LocalNow());
}

}  // namespace
}  // namespace GameState
