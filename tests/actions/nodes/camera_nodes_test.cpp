/*
 * Checks which calls the camera nodes make on the action camera and under what conditions. A
 * recording camera is installed behind the static interface while the fixture lives, and a helper
 * spawns a creature, runs one tree to its end and hands back the calls in order. An empty list is
 * a result in its own right: it means that a node held back because of the creature's type, its
 * support flag, the scene or an option.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/nodes/camera/action_camera.h"
#include "config/models/scene_model.h"
#include "node_fixture.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/game/table_builder.h"

namespace ActionSystem::testing {
namespace {

using ConfigData::eEntityType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Stands in for the camera rig: it notes what the nodes ask of it.
class RecordingCamera final : public IActionCamera {
public:
    bool HasMapCamera() const override { return true; }
    void TweenkitZoom(float zoom, float, bool, engine::Ease, float, float, bool, engine::Ease) override {
        calls.push_back("zoom " + std::to_string(static_cast<int>(zoom)));
    }
    void DOShakePosition(float, float, int, float) override { calls.emplace_back("shake"); }
    void TweenkitPunch(engine::Vector3, float, int, float) override { calls.emplace_back("punch"); }
    void TweenkitPunchRelative(const engine::Transform&, engine::Vector3, float, int, float) override {
        calls.emplace_back("punch relative");
    }
    void StartRadialBlur(const RadialBlur&) override { calls.emplace_back("blur"); }
    // The suffix tells whether the node asked for storing, the flag that also decides what its
    // restore goes back to.
    void SetMapCameraParams(int cameraID, bool storeValue, float, engine::Ease) override {
        calls.push_back("row " + std::to_string(cameraID) + (storeValue ? " stored" : ""));
    }
    void RestoreDefaultCameraParams(float, engine::Ease) override { calls.emplace_back("default"); }
    void RestoreStoredCameraParams(float, engine::Ease) override { calls.emplace_back("stored"); }
    void ForceUpdate() override { calls.emplace_back("placed"); }

    std::vector<std::string> calls;
};

/// A camera-parameter node for camera row 12: store, completion code.
std::string CameraParams(bool store, int complete) {
    // The row number comes in through local slot 0 and not through the data. In these tests code 0
    // leaves the row in place, 2 restores at completion and 3 applies the row only then.
    return Leaf("SetCameraParams", Data({Bool(store), Int(complete), Bool(true), Float(0), Int(6)}),
                R"("slots": ["local"], "locals": [{"slot": 0, "int": 12}])");
}

std::string Sequence(const std::vector<std::string>& nodes) {
    std::string list;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        list += (i == 0 ? "" : ", ") + nodes[i];
    }
    return support::ActionNode("Sequence", R"("children": [)" + list + "]");
}

// It asks for entity type 99, which the creatures here do not have, so the node fails and a
// sequence stops at it.
const std::string kFails = Leaf("EvalIsEntityType", Data({Bool(true), Int(99)}));

class CameraNodes : public NodeFixture {
protected:
    CameraNodes() { IActionCamera::Install(&camera); }
    // The destructor body runs before the camera member is destroyed, so the interface is not left
    // pointing at a dead object.
    ~CameraNodes() override { IActionCamera::Install(nullptr); }

    /// A creature of that type that supports camera actions or not, with the tree run to its end.
    std::vector<std::string> CallsOf(eEntityType type, bool supported, const std::string& root) {
        const auto creature = Spawn(type);
        creature->SetSupportCameraAction(supported);
        // Cleared after the spawn, so that the list holds only calls from this run. The counter
        // below gives each tree a name of its own, such as "camera 1" for the first.
        camera.calls.clear();
        FramesToFinish(Run(creature, "camera " + std::to_string(++m_trees), root));
        return camera.calls;
    }

    RecordingCamera camera;

private:
    int m_trees = 0;
};

TEST_F(CameraNodes, ShakesAreTheMainPlayersAndPunchesAnyonesThatSupportsThem) {
    const std::string shake = Leaf("ShakeCamera", "[]");
    const std::string punch =
        Leaf("PunchCamera", Data({Float(1), Vector3(1, 0, 0), Int(10), Float(1), Bool(false)}));
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MONSTER, true, shake), IsEmpty());
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, shake), ElementsAre("shake"));
    EXPECT_THAT(CallsOf(eEntityType::TYPE_NPC, true, punch), ElementsAre("punch"));
    EXPECT_THAT(CallsOf(eEntityType::TYPE_NPC, true, Leaf("PunchCamera", "[]")),
                ElementsAre("punch relative"));
    // Five nodes in one sequence: without camera support not even the restore at the completion of
    // the last one may reach the camera.
    const std::string everything = Sequence({shake, punch, Leaf("ZoomCamera", Data({Float(3)})),
                                             Leaf("RadialBlurCamera", "[]"), CameraParams(true, 2)});
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, false, everything), IsEmpty())
        << "a creature without camera-action support";
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, Leaf("ZoomCamera", Data({Float(3)}))),
                ElementsAre("zoom 3"));
}

TEST_F(CameraNodes, ARadialBlurNeedsTheOptionAndTheScenesSwitch) {
    // Row 5 leaves the switch out, which counts as off.
    support::WriteTable("sceneconfig", R"([{"id": 4, "effect_switch": true}, {"id": 5}])");
    const std::string blur = Leaf("RadialBlurCamera", Data({Text("")}));
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, blur), IsEmpty()) << "no scene has been entered";
    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
    entry->Scene_id = 4;
    ConfigData::SceneModel::Instance().SetCurrentSceneConfig(entry);
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, blur), ElementsAre("blur"));
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, false, blur), IsEmpty());
    // The model holds this same entry object, so changing its id is enough to change the current
    // scene.
    entry->Scene_id = 5;
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, blur), IsEmpty()) << "the scene's switch is off";
    entry->Scene_id = 4;
    GameLogic::OptionInterface::CameraEffects_SupportRadialBlur = false;
    EXPECT_THAT(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, blur), IsEmpty());
    // The option is static and would otherwise stay off for later tests.
    GameLogic::OptionInterface::CameraEffects_SupportRadialBlur = true;
}

TEST_F(CameraNodes, CameraParametersApplyAndRestoreByTheirCompletionRule) {
    struct Case {
        const char* what;
        std::string root;
        std::vector<std::string> calls;
    };
    // In the first case the node is not reached and sets no row, yet its completion rule still
    // runs. What it restores follows from the store flag: true goes back to the scene's default,
    // false to the stored row.
    const Case cases[] = {
        {"a run that fails first still restores the scene's default",
         Sequence({kFails, CameraParams(true, 2)}),
         {"default"}},
        {"a node that does not store restores the stored row", CameraParams(false, 2), {"row 12", "stored"}},
        {"a stored row left in place", CameraParams(true, 0), {"row 12 stored"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CallsOf(eEntityType::TYPE_MAIN_PLAYER, true, test.root), test.calls) << test.what;
    }

    const auto creature = Spawn(eEntityType::TYPE_MAIN_PLAYER);
    creature->SetSupportCameraAction(true);
    camera.calls.clear();
    // The idle node keeps the sequence running, so the completion comes from DisableAction and not
    // by itself.
    const auto manager =
        Run(creature, "at completion", Sequence({CameraParams(true, 3), Leaf("Idle", "[]")}));
    support::RunFrames(2);
    EXPECT_THAT(camera.calls, IsEmpty()) << "the row waits for the completion";
    manager->DisableAction();
    EXPECT_THAT(camera.calls, ElementsAre("row 12 stored"));
}

TEST_F(CameraNodes, TheMapCameraComesBackWhenTheRunnerCompletesAndOnceARun) {
    const auto creature = Spawn(eEntityType::TYPE_NPC);
    // With false the camera is placed at once rather than gliding. The failing node ends the run,
    // so a failed run has to bring the camera back as well.
    const auto manager =
        Run(creature, "entrance", Sequence({Leaf("SwitchToMapCamera", Data({Bool(false)})), kFails}));
    EXPECT_THAT(camera.calls, IsEmpty());
    FramesToFinish(manager);
    EXPECT_THAT(camera.calls, ElementsAre("placed")) << "switched when the run ended, not when reached";
    // The second run is stopped before a single frame has been stepped and still adds exactly one
    // placement.
    manager->EnableAction();
    manager->DisableAction();
    EXPECT_THAT(camera.calls, ElementsAre("placed", "placed")) << "a stopped run switches back too";

    camera.calls.clear();
    FramesToFinish(Run(creature, "glide", Leaf("SwitchToMapCamera", Data({Bool(true)}))));
    EXPECT_THAT(camera.calls, IsEmpty()) << "a gliding camera is not placed";
}

}  // namespace
}  // namespace ActionSystem::testing
