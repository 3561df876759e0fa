/*
 * Loads a bundle of action trees, one of them damaged, through ActionDataSourceLoader and then
 * plays those that loaded. LoadingStep runs the load as a routine and sets its flag once the wait
 * is over. The test drives the frames and compares that flag with what the loader reports. It runs
 * once for each way in which the bundle can arrive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/files/action_data_source_loader.h"
#include "actions/runtime/action_group_pool.h"
#include "actions_fixture.h"
#include "engine/base/enum_names.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/frames.h"

namespace ActionSystem::testing {
namespace {

using support::Arrival;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Waits on the loader as the loading sequence does.
class LoadingStep final : public engine::Component {
public:
    engine::Routine Load() {
        ActionDataSourceLoader::Init();
        co_await ActionDataSourceLoader::Request();
        done = true;
    }

    bool done = false;
};

REGISTER_CLASS(LoadingStep, engine::Component);

class ActionLoading : public ActionsFixture, public ::testing::WithParamInterface<Arrival> {};

TEST_P(ActionLoading, DamagedFilesAreLeftOutAndTheRestLoad) {
    engine::Bytes truncated = support::ActionTreeFile(R"({"root": {"kind": "Idle"}})");
    // Four bytes are too few for this tree, so the reader meets the end of the file.
    truncated.resize(4);
    AddBundle(ActionDataSourceLoader::kBundleName,
              {{"cut.bytes", std::string(engine::AsText(truncated))},
               support::ActionTreeEntry("odd", R"({"root": {"kind": "R0"}})"),
               support::ActionTreeEntry("good", R"({"root": {"kind": "Wait", "slots": ["local"],
                   "locals": [{"slot": 0, "float": 0.6}], "data": [{"bool": false}, {"float": 0}, {"float": 0}]}})")},
              GetParam());
    const auto step = engine::Node::Create("loading")->AddComponent<LoadingStep>();
    step->StartRoutine(step->Load());
    // Only a warm bundle is finished within StartRoutine itself, before the test has run a frame.
    EXPECT_EQ(ActionDataSourceLoader::IsLoadedFinish(), GetParam() == Arrival::Warm);
    // Three frames without the bundle show that the routine really waits for it.
    if (GetParam() == Arrival::Late) {
        support::RunFrames(3);
        EXPECT_FALSE(step->done);
        Deliver(ActionDataSourceLoader::kBundleName);
    }
    ASSERT_TRUE(support::RunUntil([&] { return step->done; }));
    EXPECT_TRUE(ActionDataSourceLoader::IsLoadedFinish());
    // A bundle that never arrives still ends the wait, only without sources, so the caller is not
    // held up.
    if (GetParam() == Arrival::Never) {
        EXPECT_FALSE(ActionGroupPool::Instance().GetActionDataSource("good"));
        return;
    }
    EXPECT_THAT(m_log.Errors(),
                ElementsAre(HasSubstr("cut: the file ends"), "the action file cut is left out"));
    EXPECT_FALSE(ActionGroupPool::Instance().GetActionDataSource("cut"));

    // Otherwise the errors of the load would be matched again along with those of playing.
    m_log.Clear();
    // A kind without an implementation does not stop its file from loading; it is reported when
    // the tree is played, which then fails within one frame.
    const auto odd = Play("odd");
    EXPECT_THAT(m_log.Errors(), ElementsAre("unimplemented task R0"));
    EXPECT_EQ(FramesToFinish(odd), 1);
    EXPECT_EQ(odd->CurrentActionStatus(), ActionStatus::Failure);

    // Both floats in the data are 0, so the four frames come from the local 0.6 in slot 0.
    const auto good = Play("good");
    EXPECT_EQ(FramesToFinish(good), 4);
    EXPECT_EQ(good->CurrentActionStatus(), ActionStatus::Success);
}

INSTANTIATE_TEST_SUITE_P(EveryArrival, ActionLoading,
                         ::testing::Values(Arrival::Warm, Arrival::Cold, Arrival::Late, Arrival::Never),
                         [](const auto& arrival) { return engine::EnumName(arrival.param); });

}  // namespace
}  // namespace ActionSystem::testing
