/*
 * Exercises the debugging aids: how the graph places bars and drops old samples, how the network
 * graph turns running totals into samples, and how the inspector asks listeners for its entries.
 * Each case puts the component on a new node, changes its fields or the static counters, and reads
 * the result back. The graph cases need frames to run, while the inspector's request reaches
 * native and script listeners within the call.
 */
#include <gmock/gmock.h>

#include "app/debug/data_inspector.h"
#include "app/debug/debug_graph.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/time.h"
#include "engine/math/color.h"
#include "engine/scene/node.h"
#include "net/transport/net_tcp.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using testing::ElementsAre;

using DebugDisplays = support::GameFixture;

TEST_F(DebugDisplays, BarsStandAtTheRightAndExpiredSamplesGoWithAllBeforeThem) {
    const auto graph = engine::Node::Create("Graph")->AddComponent<DebugGraphBase>();
    const float now = engine::Time::Unscaled();
    const engine::Rect bar = graph->BarOf({.timestamp = now, .value = 800});
    EXPECT_FLOAT_EQ(bar.x, 160);
    EXPECT_FLOAT_EQ(bar.width, 0.96f);
    EXPECT_FLOAT_EQ(bar.height, 100);

    // The list is not in time order. The sample of 5.5 seconds ago has expired and takes the one
    // before it along, though that is only 1 second old, so just the value 4 is left.
    graph->Samples = {{.timestamp = now - 6, .value = 1},
                      {.timestamp = now - 1, .value = 2},
                      {.timestamp = now - 5.5f, .value = 3},
                      {.timestamp = now, .value = 4}};
    support::RunFrames();
    ASSERT_EQ(graph->Samples.size(), 1u);
    EXPECT_EQ(graph->Samples.front().value, 4);
}

TEST_F(DebugDisplays, TheNetworkGraphSamplesWhatWasReceivedAndSentSinceTheLastSample) {
    using NetWorkUnit::NetTCP;
    // The totals are static and outlive the test, so their old values are kept and put back at the
    // end.
    const std::int32_t received = NetTCP::S_DOWNLOADED.exchange(100);
    const std::int32_t sent = NetTCP::S_UPLOADED.exchange(40);
    const auto graph = engine::Node::Create("Graph")->AddComponent<DebugNetworkGraph>();
    const auto values = [&] {
        std::vector<std::pair<float, bool>> seen;
        for (const DebugGraphBase::Sample& sample : graph->Samples) {
            seen.emplace_back(sample.value, sample.color == engine::kWhite);
        }
        return seen;
    };

    // Each round adds two samples, received and then sent, so a size of 2 means one full round.
    // That round reports the whole 100 and 40. The 50 added afterwards shows up as a difference,
    // next to 0 for nothing sent.
    ASSERT_TRUE(support::RunUntil([&] { return graph->Samples.size() >= 2; }));
    NetTCP::S_DOWNLOADED += 50;
    ASSERT_TRUE(support::RunUntil([&] { return graph->Samples.size() >= 4; }));
    EXPECT_THAT(values(), ElementsAre(std::pair(100.f, true), std::pair(40.f, false), std::pair(50.f, true),
                                      std::pair(0.f, false)));
    NetTCP::S_DOWNLOADED = received;
    NetTCP::S_UPLOADED = sent;
}

TEST_F(DebugDisplays, TheInspectorAsksOnlyWithATypeAndKeepsItsEntriesOnABadList) {
    using GameCore::GlobalEventType;
    const auto inspector = engine::Node::Create("Inspector")->AddComponent<Configs::DataInspector>();
    std::vector<std::string> asked;
    GameCore::MsgDispatcher::AddEventListener(GlobalEventType::ON_INSPECTOR, [&](const engine::Values& args) {
        asked.push_back(args.at(0).ToString() + "/" + args.at(1).ToString());
    });
    // A key alone sends nothing. Of the two requests only the one made after the type is set is
    // heard.
    inspector->key = "7";
    inspector->RequestRefresh();
    inspector->typo = "monster";
    inspector->RequestRefresh();
    EXPECT_THAT(asked, ElementsAre("monster/7"));

    inspector->SetDict({"hp", "mp"}, {"10", "5"});
    // Two names against one value throw before any entry changes, so "hp" is still 10 and not 11.
    EXPECT_ANY_THROW(inspector->SetDict({"hp", "mp"}, {"11"}));
    EXPECT_EQ(inspector->dataDict.Size(), 2u);
    EXPECT_EQ(inspector->dataDict.At("hp"), "10");
}

TEST_F(DebugDisplays, AScriptListenerFillsTheInspectorThatAsked) {
    const auto inspector = engine::Node::Create("Inspector")->AddComponent<Configs::DataInspector>();
    support::LuaSandbox lua;
    // The asker is the inspector itself, so the script can write its answer straight back.
    lua.RunLua(R"(
        MessageInterface.AddEventListener(2, function(typo, key, asker)
            asker:SetDict({"type", "key", "gone"}, {typo, key, "x"})
            asker:AddDict("hp", "10")
            asker:RemoveDict("gone")
        end))");
    inspector->typo = "monster";
    inspector->key = "7";
    inspector->RequestRefresh();
    std::vector<std::string> entries;
    for (const auto& [name, value] : inspector->dataDict) {
        entries.push_back(name + "=" + value);
    }
    EXPECT_THAT(entries, ElementsAre("type=monster", "key=7", "hp=10"));
}

}  // namespace
}  // namespace GameLogic
