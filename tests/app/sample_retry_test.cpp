// The sample's start-up scripts on the simulated clock: while a server is out of reach, the box counts down a
// second at a time, each failure in a row doubles the pause before the next attempt, and the sample gives the
// server up once it has been out of reach for long enough.

#include <gmock/gmock.h>

#include "core/loop/manager_root.h"
#include "engine/base/time.h"
#include "engine/io/files.h"
#include "engine/scene/frame/application.h"
#include "script/host/lua_const.h"
#include "script/host/lua_manager.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

constexpr double kFrame = 0.02;

std::string SampleScript(std::string_view name) {
    return engine::ReadTextFile(engine::Path(TOLVANE_SOURCE_DIR) / "sample/game/base.ab" / name);
}

class SampleScripts : public support::GameFixture {
protected:
    /// `main` is the entry module's text.
    void Start(const std::string& main) {
        Lua::LuaConst::loadFromBundle = false;
        WriteData("luakit/luakit.lua",
                  engine::ReadTextFile(engine::Application::AssetsFolder() / "lua/luakit.lua"));
        WriteData("luakit/screen.lua", SampleScript("screen.lua"));
        WriteData("lua/main.lua", main);
        SetAppConfig("entry:lua.main");
        Lua::LuaManager::Create(GameCore::ManagerRoot::GetRoot());
        EXPECT_TRUE(support::RunUntil([] { return Lua::LuaManager::Instance()->IsLuaStateReady(); }));
    }
};

// Without the content nothing can go on: an error in the update, here for want of a content server's
// address, fails the application with its text.
TEST_F(SampleScripts, AnErrorInTheUpdateFailsTheApplication) {
    Start(SampleScript("main.lua"));
    ASSERT_TRUE(support::RunUntil([] { return engine::Application::FailReason().has_value(); }, kFrame));
    EXPECT_THAT(*engine::Application::FailReason(), testing::HasSubstr("main"));
}

class SampleRetries : public SampleScripts {
protected:
    // The sample's own Main would start the update; the test drives the retries alone.
    SampleRetries() { Start(SampleScript("main.lua") + "\nfunction Main() end\n"); }

    template <class T>
    static T Eval(std::string_view expression) {
        return Lua::LuaManager::Instance()->GetState()->Load("return " + std::string(expression)).Call<T>();
    }
};

TEST_F(SampleRetries, TheCountdownCountsAndThePausesDouble) {
    Lua::LuaManager::Instance()->GetState()->Run(R"(
        attempts = {}
        StartCoroutine(function()
            WithRetries("the test server", "test:1", function()
                attempts[#attempts + 1] = Time.Real
                return "GET /list\nconnection refused"
            end)
        end))");
    support::RunFrames(1, kFrame);
    ASSERT_EQ(Eval<int>("#attempts"), 1);
    const double first = Eval<double>("attempts[1]");
    // What the box shows, a little after each whole second of the first pause.
    std::vector<int> shown;
    for (int second = 0; second < 3; ++second) {
        support::RunFor(second == 0 ? 0.1 : 1.0, kFrame);
        shown.push_back(Eval<int>("require('luakit.screen').secondsLeft"));
    }
    EXPECT_THAT(shown, testing::ElementsAre(3, 2, 1));

    ASSERT_TRUE(support::RunUntil([] { return Eval<int>("#attempts") >= 4; }, kFrame));
    std::vector<double> pauses;
    double last = first;
    for (int attempt = 2; attempt <= 4; ++attempt) {
        const double at = Eval<double>("attempts[" + std::to_string(attempt) + "]");
        pauses.push_back(at - last);
        last = at;
    }
    EXPECT_THAT(pauses,
                testing::ElementsAre(testing::DoubleNear(3, 2 * kFrame), testing::DoubleNear(6, 2 * kFrame),
                                     testing::DoubleNear(12, 2 * kFrame)));
    EXPECT_EQ(Eval<double>("RetryPause(10)"), 48);
    // The next pause would end more than 30 s after the first failure: the application fails, and says where.
    support::RunFor(30, kFrame);
    EXPECT_EQ(Eval<int>("#attempts"), 4);
    EXPECT_EQ(engine::Application::FailReason(),
              "giving up: the test server at test:1 stays out of reach after 4 attempts: connection refused");
}

}  // namespace
}  // namespace GameLogic
