/*
 * Runs small Lua programs in a script host and checks from C++ how it loads modules, attaches
 * references, sweeps dropped ones and serves the waits of scripts. HostTest brings the state up; a
 * test then runs Lua with Run or Eval, advances frames by set lengths, and compares Lua globals,
 * reference counts and the captured log, where script errors end up. ScriptFileReader is tested by
 * itself, on files in a temporary folder.
 */
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/loop/game_frame.h"
#include "core/loop/manager_root.h"
#include "engine/base/time.h"
#include "engine/lua/bindings.h"
#include "host_fixture.h"
#include "script/host/lua_const.h"
#include "script/host/script_file_reader.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/temp_folder.h"

namespace Lua {
namespace {

using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Host = HostTest;

TEST_F(Host, RunsTheEntryModuleFromBundlesAndTellsOfSceneLoads) {
    const engine::Path folder = GameCore::GamePath::WritableAssetBundlePath();
    support::WriteBundle(folder / "base.ab", {{"luakit.lua", StartModule()}});
    // The entry x.y.lua is what require finds as lua.x.y, and main.lua is the module lua.main, so
    // the leading "lua." is not part of the names in the bundle.
    support::WriteBundle(folder / "binary.ab", {{"x.y.lua", "return 7"}, {"main.lua", R"(
        function Main() answer = require("lua.x.y") end
        function OnLevelWasLoaded(index) level = index end)"}});
    engine::Node::Create("#Loaders")->AddComponent<ConfigData::DataLoader>();
    ConfigData::DataLoader::LoadStartupBundles();
    ConfigData::DataLoader::LoadBinaryBundle();

    CreateHostAndWait();
    engine::Scene::Loaded().Raise(*engine::Scene::Create("Login", 3), engine::SceneLoadMode::Replace);

    EXPECT_EQ(Eval<int>("answer"), 7);
    EXPECT_EQ(Eval<int>("level"), 3);
    EXPECT_FALSE(Eval<bool>("pcall(require, 'lua.missing')"));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Host, KeepsHouseEvenWhenMainFails) {
    int started = 0;
    LuaManager::Started().Add([&started] { ++started; });
    StartHost("function Main() error('no game today') end");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no game today")));
    log.Clear();

    const int references = State().ReferenceCount();
    // The returned handle is dropped at once, which leaves one reference for the next sweep to
    // release. The three numbers stay on the stack and give the 3 in the log line; 1.1 s is enough
    // for one round of this housekeeping.
    State().NewTable();
    for (int i = 0; i < 3; ++i) {
        State().GetStack().PushNumber(i);
    }
    RunFor(1.1);

    EXPECT_THAT(log.Errors(), ElementsAre("lua stack top error 3"));
    EXPECT_LE(State().ReferenceCount(), references);
    EXPECT_EQ(started, 0) << "the application is not started";
}

// Notes what it is told, in order: "a" for attached, "d" for destroyed.
class NotedReference : public engine::Object, public ILuaReference {
public:
    void AttachLuaReference(lua::State& /*state*/) override { heard += 'a'; }
    void DestroyLuaReference() override { heard += 'd'; }

    std::string heard;
};

TEST_F(Host, RequiresMainWithoutAnEntryAndAttachesOnlyTheReferencesItHadWhenReady) {
    LuaConst::loadFromBundle = false;
    WriteData("luakit/luakit.lua", StartModule());
    WriteData("main.lua", "function Main() started = true end");
    // With no entry in the config the host requires main, which is why the file is main.lua and
    // not lua/main.lua.
    SetAppConfig("log:1");
    NotedReference early;
    NotedReference late;
    int started = 0;
    LuaManager::Started().Add([&started] { ++started; });
    LuaManager::Create(GameCore::ManagerRoot::GetRoot());
    LuaManager::Instance()->AddLuaReference(&early);
    ASSERT_TRUE(support::RunUntil([] { return LuaManager::Instance()->IsLuaStateReady(); }));
    // Added after the state was ready, so it is never attached, yet it is still told of both
    // teardowns.
    LuaManager::Instance()->AddLuaReference(&late);
    EXPECT_TRUE(Eval<bool>("started"));
    EXPECT_EQ(early.heard, "a");
    RunFrames(1);
    EXPECT_EQ(started, 1);

    // At quit, and again when the host's node goes.
    LuaManager::Instance()->DOApplicationQuit();
    // Destroyed inside the test, while early and late still exist; the host has their addresses
    // and calls them once more here.
    LuaManager::Instance()->Destroy();
    EXPECT_EQ(early.heard, "add");
    EXPECT_EQ(late.heard, "dd");
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// The sweep comes once a second of frame time, however long the frame, and the count starts again from 0.
TEST_F(Host, SweepsTheDroppedReferencesOnceForEachSecondOfFrameTime) {
    StartHost();
    // A frame of 0.25 s at scale 10 counts as 2.5 s. It sweeps once and the count goes back to 0:
    // had the 1.5 s over been kept, the 0.6 s frame would sweep at once. The last frame brings the
    // sum to 1.1 s, and the table's reference goes.
    engine::Time::SetScale(10);
    RunFrames(1, 0.25);
    const int kept = State().ReferenceCount();

    State().NewTable();
    RunFrames(1, 0.06);
    EXPECT_EQ(State().ReferenceCount(), kept + 1) << "0.6 s since the long frame's sweep";
    RunFrames(1, 0.05);
    EXPECT_EQ(State().ReferenceCount(), kept);
}

TEST(ScriptFileReader, FindsModulesUnderTheNewestRootAndTakesRootedPathsAsTheyStand) {
    const support::TempFolder temp;
    const std::string older = (temp / "older").string();
    const std::string newer = (temp / "newer").string();
    temp.Write("older/lua/ui/main.lua", "x");
    temp.Write("newer/lua/ui/main.lua", "x");
    temp.Write("older/lua/old.lua", "x");
    ScriptFileReader reader;
    reader.AddSearchRoot(older);
    // The slash at the end is not doubled in the paths found. This root is added last, so it wins
    // where both hold the module.
    reader.AddSearchRoot(newer + "/");

    EXPECT_EQ(reader.FindFile("lua/ui/main"), newer + "/lua/ui/main.lua");
    EXPECT_EQ(reader.FindFile("lua/old.lua"), older + "/lua/old.lua");
    // A path from the root is not looked up: it is returned whether or not the file exists, with
    // the extension added if it lacks one.
    EXPECT_EQ(reader.FindFile("/x/y"), "/x/y.lua");
    EXPECT_EQ(reader.FindFile("/x/y.lua"), "/x/y.lua");
    EXPECT_EQ(reader.FindFile(""), "");
    EXPECT_EQ(reader.FindFile("lua/missing"), std::nullopt);
    try {
        reader.AddSearchRoot("lua");
        ADD_FAILURE() << "a relative root was taken";
    } catch (const engine::Error& error) {
        EXPECT_STREQ(error.what(), "lua is not a full path");
    }
}

TEST_F(Host, CanBeToldToQuitFromAScript) {
    StartHost();
    State().Bind(
        [](lua::Binder& lua) { lua.Function("Quit", [] { LuaManager::Instance()->DOApplicationQuit(); }); });
    const lua::Function kept = State().Load("Quit()");
    Run("StartCoroutine(function() WaitForNextFrame() error('resumed after the quit') end)");

    // The quit is asked for while Lua code is still running. Afterwards the handle tests false, so
    // code that keeps a function past a quit has to test it before calling.
    kept.Call();
    RunFrames(2);

    EXPECT_TRUE(GameCore::GameFrame::IsLuaQuitted());
    EXPECT_FALSE(kept);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Host, StartModuleGivesValuesTheirOperators) {
    StartHost();
    engine::Node::Create("thing")->GetTransform().SetPosition({3, 0, 4});
    // The position (3, 0, 4) has length 5, and doubled less Vector3(1) it gives (5, 0, 8), so
    // components left out are 0. A zero vector normalizes to zero. Euler turns about x before y:
    // (0, 1, 0) goes to (0, 0, 1) and then to (1, 0, 0). Lerp holds a factor of 2 at 1.
    Run(R"lua(
        local position = GameObject.Find("thing").Transform.Position
        assert(position:Length() == 5 and 2 * position - Vector3(1) == Vector3(5, 0, 8))
        assert(Vector2():Normalized() == Vector2(0, 0) and tostring(-Vector2(1, 0.5)) == "(-1, -0.5)")
        assert(Quaternion.Euler(0, 90, 0) * Vector3(0, 0, 1) == Vector3(1, 0, 0))
        assert(Quaternion.Euler(90, 90, 0) * Vector3(0, 1, 0) == Vector3(1, 0, 0))
        assert(Color.Lerp(Color(0, 0, 0), Color(1, 1, 1, 0), 2) == Color(1, 1, 1, 0)))lua");
}

TEST_F(Host, CoroutinesWaitAndTheLoopRunsWhenEnabled) {
    LuaConst::enableLuaLooper = true;
    StartHost(R"(
        steps, frames = "", 0
        function Main()
            Loop.add("update", function() frames = frames + 1 end)
            StartCoroutine(function()
                steps = steps .. Await(function(done) done("a") end)
                WaitForSeconds(1)
                steps = steps .. "b"
                error("ends here")
            end)
            StopCoroutine(StartCoroutine(function() WaitForNextFrame() steps = "never" end))
        end)");
    // Three frames make 0.75 s: Await has its value at once and gives "a", but the wait of one
    // second is not over. Two more make 1.25 s, and "b" follows. The stopped coroutine never sets
    // steps.
    RunFrames(3, 0.25);
    EXPECT_EQ(Eval<std::string>("steps .. frames"), "a3");
    RunFrames(2, 0.25);
    EXPECT_EQ(Eval<std::string>("steps"), "ab");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("ends here")));
}

// Waiting for the next frame makes no reference, so that a script may do it every frame for nothing.
TEST_F(Host, CallsThoseThatWaitForTheNextFrameInTheirOrderOnce) {
    StartHost();
    Run(R"(
        calls = ""
        local function again() calls = calls .. "c" end
        LuaWait.NextFrame(function() calls = calls .. "a" LuaWait.NextFrame(again) end)
        LuaWait.NextFrame(function() error("fails alone") end)
        LuaWait.NextFrame(function() calls = calls .. "b" end))");
    State().Sweep();
    const int references = State().ReferenceCount();
    EXPECT_EQ(Eval<std::string>("calls"), "");

    // The callback that fails does not stop the next, and again, asked for while the callbacks
    // run, waits for the following frame. Two more frames add a single "c".
    RunFrames(1);
    EXPECT_EQ(Eval<std::string>("calls"), "ab");
    RunFrames(2);
    EXPECT_EQ(Eval<std::string>("calls"), "abc");
    State().Sweep();
    EXPECT_EQ(State().ReferenceCount(), references);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("fails alone")));
    EXPECT_FALSE(Eval<bool>("pcall(LuaWait.NextFrame, 1)"));

    // A state with no host behind it has the function bound, but the call fails there even with a
    // proper argument.
    engine::lua::State other;
    other.BindAll();
    EXPECT_FALSE(other.Load("return pcall(LuaWait.NextFrame, function() end)").Call<bool>());
}

// What a script waits for: the frame's end, the next fixed step, and seconds of the scaled or the real clock.
TEST_F(Host, CallsThoseThatWaitForTheFramesEndAFixedStepOrSecondsWhenTheyAreDue) {
    StartHost();
    engine::Time::SetScale(0.5f);
    support::RunFrames(1);
    Run(R"(
        heard = {}
        LuaWait.EndOfFrame(function() heard.frame_end = true end)
        LuaWait.FixedStep(function() heard.fixed = true end)
        LuaWait.Seconds(function() heard.scaled = true end, 1)
        LuaWait.RealSeconds(function() heard.real = true end, 1))");
    const auto heard = [] {
        return Eval<std::string>(
            "tostring(heard.frame_end) .. tostring(heard.fixed) .. tostring(heard.scaled) .. "
            "tostring(heard.real)");
    };
    EXPECT_EQ(heard(), "nilnilnilnil");
    support::RunFrames(1, 0.1);
    EXPECT_EQ(heard(), "truetruenilnil");
    // By now 1.3 s of real time have passed and 0.65 s at half speed, so the real wait is over and
    // the scaled one is not. One second more gives 2.3 s and 1.15 s.
    support::RunFor(1.2, 0.1);
    EXPECT_EQ(heard(), "truetrueniltrue");
    support::RunFor(1, 0.1);
    EXPECT_EQ(heard(), "truetruetruetrue");
}

}  // namespace
}  // namespace Lua
