/*
 * Drives the detector's repeated checks, which compare the creatures around an owner with those
 * seen before and report the changes to a script function. An entering creature is reported as 1,
 * its handle, its id, the distance to walk and the point to walk to; a leaving one as -1 and its
 * handle. The fixture notes the reports as text in a Lua table. Tests start a check with an
 * interval of 0.1 s, run 0.15 s so that it falls due, and then read and empty that table.
 */
#include "entity/script/entity_detector.h"

#include <gmock/gmock.h>

#include "engine/scene/transform.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "world_fixture.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::int64_t kOwner = 1;

/// A detector in the scene, an owner at the origin, and a script function that notes every report as text.
class EntityDetectorTest : public testing_world::WorldFixture, public support::LuaSandbox {
protected:
    EntityDetectorTest() {
        engine::Node::Create("#Detector")->AddComponent<EntityDetector>();
        // table.concat takes only strings and numbers, so every part is made text first.
        // select('#') also counts nil arguments, which the length of a table may miss.
        RunLua(R"(
            reports = {}
            function report(...)
                local parts = {...}
                for i = 1, select('#', ...) do parts[i] = tostring(parts[i]) end
                reports[#reports + 1] = table.concat(parts, ' ')
            end)");
        owner = Add(kOwner, eEntityType::TYPE_MONSTER);
        owner->SetCampValue(1);
    }

    engine::Handle<testing_world::WorldCreature> AddAt(std::int64_t handle, float x, std::uint32_t camp) {
        const auto creature = Add(handle, eEntityType::TYPE_MONSTER, {x, 0, 0});
        creature->SetCampValue(camp);
        return creature;
    }

    // The list holds the kind of check and its value: {0, 1} looks for camp 1 and {1, 30} for id
    // 30. The 100 is a squared range, so creatures closer than 10 m count.
    std::uint32_t Start(std::vector<std::int32_t> args, float near_radius = 0) {
        return EntityDetector::StartCheck(0, kOwner, 0.1f, 100, near_radius,
                                          Eval<engine::lua::Function>("report"), args);
    }

    /// The reports since the last call.
    std::vector<std::string> Reports() {
        std::vector<std::string> texts;
        for (int i = 1; i <= Eval<int>("#reports"); ++i) {
            texts.push_back(Eval<std::string>("reports[" + std::to_string(i) + "]"));
        }
        // Emptied after reading, so that the next call returns only what has come since.
        RunLua("reports = {}");
        return texts;
    }

    engine::Handle<testing_world::WorldCreature> owner;
};

TEST_F(EntityDetectorTest, CreaturesOfTheCampEnterWithinTheSquaredRangeAndLeaveAtIt) {
    // At 9 m the squared distance is 81, below 100. The creature added next is closer, but of camp
    // 2, and must not show up.
    const auto near = AddAt(7, 9, 1);
    AddAt(8, 1, 2);
    EXPECT_EQ(Start({0, 1}), 1u) << "keys start at 1";
    support::RunFor(0.15);
    // Last listed first: the owner passes its own camp test.
    EXPECT_THAT(Reports(), ElementsAre("1 7 0 9 9 0 0", "1 1 0 0 0 0 0"));

    near->ThisTransform().SetPosition({10, 0, 0});
    support::RunFor(0.15);
    EXPECT_THAT(Reports(), ElementsAre("-1 7")) << "100 is not below 100";
    near->ThisTransform().SetPosition({3, 0, 0});
    support::RunFor(0.15);
    // Throws away the report of the creature coming back, so that the next list holds only its
    // removal.
    Reports();
    manager->RemoveEntity(7, 0);
    support::RunFor(0.15);
    EXPECT_THAT(Reports(), ElementsAre("-1 7")) << "gone from the registry, and still reported";
}

TEST_F(EntityDetectorTest, AnIdCheckCountsOnlyItsIdAndANearRadiusReportsTheWalk) {
    const auto wolf = AddAt(7, 5, 0);
    wolf->EntityAttr()->set_id(30);
    // Setting the same record again makes the creature take up the id that was just written into
    // it.
    wolf->SetEntityAttr(wolf->EntityAttr());
    // Well within range and of the owner's camp, but without id 30: an id check passes it over.
    AddAt(8, 1, 1);
    const auto close = AddAt(9, -1.5f, 0);
    close->EntityAttr()->set_id(30);
    close->SetEntityAttr(close->EntityAttr());
    Start({1, 30}, 2);
    support::RunFor(0.15);
    // Only the creatures of id 30: the owner walks 3 m to (3, 0, 0) to come within 2 m of the wolf, and
    // stands within 2 m of the other already.
    EXPECT_THAT(Reports(), testing::UnorderedElementsAre("1 7 30 3 3 0 0", "1 9 30 0 0 0 0"));
    manager->RemoveEntity(9, 0);
    support::RunFor(0.15);
    Reports();
    wolf->ThisTransform().SetPosition({50, 0, 0});
    support::RunFor(0.15);
    EXPECT_THAT(Reports(), ElementsAre("-1 7"));
}

TEST_F(EntityDetectorTest, AReportMayRemoveCreaturesTheOwnerOrTheWorld) {
    AddAt(7, 2, 1);
    AddAt(8, 3, 1);
    // The first report, of the last listed, removes a creature whose entry is still to come: it is never
    // seen, either way.
    RunLua(
        "function remover(...) report(...) if #reports == 1 then EntityManager.Instance:RemoveEntity(7, 0) "
        "end end");
    EntityDetector::StartCheck(0, kOwner, 0.1f, 100, 0, Eval<engine::lua::Function>("remover"), {0, 1});
    support::RunFor(0.15);
    EXPECT_THAT(Reports(), ElementsAre("1 8 0 3 3 0 0", "1 1 0 0 0 0 0"));
    // A second round brings nothing: the removed creature was never reported as entered, so no
    // leaving is due for it.
    support::RunFor(0.15);
    EXPECT_THAT(Reports(), IsEmpty());

    // A report that clears the world ends the check with its owner.
    AddAt(9, 1, 1);
    RunLua("function remover(...) report(...) GameInterface.EntityManager_KillAllEntities() end");
    support::RunFor(0.15);
    EXPECT_THAT(Reports(), ElementsAre("1 9 0 1 1 0 0"));
    AddAt(kOwner, 0, 1);
    support::RunFor(0.3);
    EXPECT_THAT(Reports(), IsEmpty()) << "the owner's life it watched is over";
}

TEST_F(EntityDetectorTest, ABadKindMakesNoCheckAndAFailingReportDropsOnlyItsList) {
    // Kind 2 is not known, and the next list names a kind but lacks its value. Both raise to the
    // caller.
    EXPECT_THROW(Start({2, 1}), engine::Error);
    EXPECT_THROW(Start({0}), engine::Error);
    AddAt(7, 2, 1);
    RunLua("function report() error('boom') end");
    const support::LogCapture log;
    // Two creatures are due in the first round, number 7 and the owner, yet the error is logged
    // once.
    const std::uint32_t key = Start({0, 1});
    EXPECT_EQ(key, 1u) << "the refused ones took no key";
    support::RunFor(0.15);
    EXPECT_EQ(log.Count("boom"), 1) << "the other entry of the list is dropped";

    EntityDetector::PauseCheck(key, true);
    RunLua("reports = {} function report(...) reports[#reports + 1] = 'x' end");
    manager->RemoveEntity(7, 0);
    support::RunFor(0.3);
    EXPECT_EQ(Eval<int>("#reports"), 0) << "paused";
    // Stopped while still paused, so the call after it tries to resume a key whose check has
    // ended.
    EntityDetector::StopCheck(key);
    EntityDetector::PauseCheck(key, false);
    support::RunFor(0.3);
    EXPECT_EQ(Eval<int>("#reports"), 0) << "stopped";
}

}  // namespace
}  // namespace GameLogic
