/*
 * Follows notices from Lua and native calls through the two hubs to the view of each kind, and
 * checks what a reset, a clear and a missing hub do to them. A hub becomes the instance when it is
 * created, and the facade sends to whichever instance is registered. The warning views show a
 * message in a later frame, so the tests run one before reading them. Clears are checked without a
 * frame in between, because they act at once.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/logging/player_notices.h"
#include "creatures/kinds_fixture.h"
#include "creatures/players/avatar.h"
#include "hud/headover/hud_context.h"
#include "hud/notices/advance_tip.h"
#include "hud/notices/fight_change_tip.h"
#include "hud/notices/horse_race_lamp.h"
#include "hud/notices/seal_tip.h"
#include "hud/notices/system_msg_tip_mult.h"
#include "hud/notices/system_warn_tip.h"
#include "hud/notices/tip_text.h"
#include "net/attributes/slot_constants.h"
#include "notices_fixture.h"

namespace CSGUI {
namespace {

class Hub : public Notices {
protected:
    // Looking up SystemWarnTip also finds the positioned view and the fixed panel, which build on
    // it, so one helper reads all four warning views. The messages come oldest first, and a name
    // without a view throws.
    std::vector<std::string> Shown(std::string_view view) const {
        std::vector<std::string> messages;
        for (const engine::Handle<TipText>& tip : View<SystemWarnTip>(view).ShowingTips()) {
            messages.push_back(tip->Message());
        }
        return messages;
    }
};

TEST_F(Hub, TheStartUpHubIsTheInstanceOnTheSystemTipLayer) {
    EXPECT_EQ(SystemMsgTip::Instacne().Get(), m_hub.Get());
    EXPECT_EQ(BottomMsgTip::Instacne().Get(), m_bottom.Get());
    EXPECT_EQ(m_hub->GetNode().Parent(), &m_manager->UICanvas.at(10)->GetNode());
}

TEST_F(Hub, AResetForgetsTheHubsAndOnesThatWakeLaterTakeOver) {
    // The reset removes the registration and leaves the nodes alive, which is why the old view can
    // still be read below to show that nothing arrived.
    HUDContext::Reset();
    EXPECT_FALSE(SystemMsgTip::Instacne());
    EXPECT_FALSE(BottomMsgTip::Instacne());
    RunLua(R"(GameInterface.SendPlayerNotify("lost"))");
    support::RunFrames();
    EXPECT_TRUE(View<SystemWarnTip>("PlayerNotify").ShowingTips().empty());

    // Creating a hub is enough to register it; no frame or further call is needed.
    const engine::Handle<SystemMsgTip> hub = SystemMsgTip::CreateBuiltIn(*m_manager);
    const engine::Handle<BottomMsgTip> bottom = BottomMsgTip::CreateBuiltIn(*m_manager);
    EXPECT_EQ(SystemMsgTip::Instacne().Get(), hub.Get());
    EXPECT_EQ(BottomMsgTip::Instacne().Get(), bottom.Get());
}

TEST_F(Hub, TheFacadeRoutesEachKindOfNoticeToItsView) {
    // The script cannot write a Vector3 in place, so it reads the position from a global.
    SetGlobal("position", engine::Vector3{30, 0, 0});
    // The nil message must not stop the script: the calls after it still reach their views, and
    // PlayerNotify shows nothing but "player".
    RunLua(R"(
        GameInterface.SendSystemNotify("system")
        GameInterface.SendPlayerNotify("player")
        GameInterface.SendPlayerNotify("")
        GameInterface.SendPlayerNotify(nil)
        GameInterface.SendPlayerWarning("warning")
        GameInterface.SendPlayerWarnNotifyXY("placed", position)
        GameInterface.SendHorseLampMessage("lamp")
        GameInterface.SendSealTip("seal")
        GameInterface.SendAttrChangeNotify("attribute")
        GameInterface.SendFightTip(20, 10)
        GameInterface.SendAdvanceTipXY("advance", position, 0)
    )");
    // One frame is enough here, since no view has more than one message to let in.
    support::RunFrames();
    EXPECT_EQ(Shown("SystemNotify"), std::vector<std::string>{"system"});
    EXPECT_EQ(Shown("PlayerNotify"), std::vector<std::string>{"player"});
    EXPECT_EQ(Shown("PlayerWarnNotify"), std::vector<std::string>{"warning"});
    EXPECT_EQ(Shown("WarnTipXY"), std::vector<std::string>{"placed"});
    EXPECT_EQ(View<HorseRaceLamp>("HorseRaceLamp").LaneTexts().size(), 1u);
    // Not being ready means that the view is busy with the seal it was sent.
    EXPECT_FALSE(View<SealTip>("SealTip").IsReady());
    EXPECT_TRUE(View<FightChangeTip>("FightTip").IsPlaying());
    EXPECT_EQ(View<AdvanceTip>("AdvanceTipXY").ShowingTips().size(), 1u);
    EXPECT_EQ(BottomView<SystemMsgTipMult>().ShowingGroups().size(), 1u);
    // The hub has a view of the same type under its own node. Attribute lines go to the bottom
    // list, so this one must stay empty.
    EXPECT_TRUE(View<SystemMsgTipMult>("AttrChange").ShowingGroups().empty());

    RunLua("GameInterface.ClearAllMsg()");
    for (const char* view : {"SystemNotify", "PlayerNotify", "PlayerWarnNotify"}) {
        EXPECT_TRUE(Shown(view).empty()) << view;
    }
    // ClearAllMsg does not reach every view: positioned warnings and the fight tip carry on.
    EXPECT_EQ(Shown("WarnTipXY").size(), 1u) << "the positioned warnings stay";
    EXPECT_TRUE(View<AdvanceTip>("AdvanceTipXY").ShowingTips().empty());
    EXPECT_TRUE(View<HorseRaceLamp>("HorseRaceLamp").LaneTexts().empty());
    EXPECT_TRUE(BottomView<SystemMsgTipMult>().ShowingGroups().empty());
    EXPECT_TRUE(View<FightChangeTip>("FightTip").IsPlaying());
}

// The merging and bottom forms of the notices are system notices too; the advance tips clear on their own.
TEST_F(Hub, EveryFormOfSystemNoticeShowsInTheSystemViewAndAdvanceTipsClearAlone) {
    // Each name serves both as the function to call and as the message, so a failed comparison
    // names the form that went wrong.
    for (const char* form : {"SendSystemNotifyMergeMsg", "SendPlayerNotifyMergeMsg", "SendPlayerNotifyBottom",
                             "SendPlayerNotifyMergeMsgBottom"}) {
        // The clear comes first because the tip of the previous pass is still alive and would
        // otherwise stand in the list beside the new one.
        RunLua(std::string("GameInterface.ClearAllMsg() GameInterface.") + form + "('" + form + "')");
        support::RunFrames();
        EXPECT_EQ(Shown("SystemNotify"), std::vector<std::string>{form});
        EXPECT_TRUE(Shown("PlayerNotify").empty()) << form;
    }

    SetGlobal("position", engine::Vector3{30, 0, 0});
    RunLua(R"(GameInterface.SendAdvanceTipXY("advance", position, 0))");
    support::RunFrames();
    ASSERT_EQ(View<AdvanceTip>("AdvanceTipXY").ShowingTips().size(), 1u);
    RunLua("GameInterface.ClearAdvanceTipXY()");
    EXPECT_TRUE(View<AdvanceTip>("AdvanceTipXY").ShowingTips().empty());
    // The notice left by the last pass of the loop still shows, and proves that ClearAdvanceTipXY
    // touches nothing but the advance tips.
    EXPECT_EQ(Shown("SystemNotify").size(), 1u) << "the system notice stays";
}

TEST_F(Hub, NativeNoticesReachTheHub) {
    // These calls come from native code without passing through a script, yet they must end in the
    // same views.
    GameCore::PlayerNotices::SendPlayerNotify("cannot walk now");
    GameCore::PlayerNotices::SendPlayerWarning("level too low");
    support::RunFrames();
    EXPECT_EQ(Shown("PlayerNotify"), std::vector<std::string>{"cannot walk now"});
    EXPECT_EQ(Shown("PlayerWarnNotify"), std::vector<std::string>{"level too low"});
}

TEST_F(Hub, AFightValueChangeOfTheRecordReachesTheFightTipThroughTheScripts) {
    using GameLogic::testing_kinds::ActorRecord;
    const auto avatar = GameLogic::testing_kinds::MakeKind<GameLogic::Avatar>(ActorRecord());
    NetWorkUnit::actor_attr& record = engine::Require(avatar->attribute());
    // This value is set before the listener exists, so it serves purely as the old value of the
    // next change.
    record.SetLong(NetWorkUnit::actor_def::P_FIGHT_VALUE, 1000, false);
    RunLua(R"(
        MessageInterface.AddEventListener(62, function(handle, new, old) GameInterface.SendFightTip(new, old) end)
    )");
    // The listener receives 1234 as the new value and 1000 as the old one and hands both on. The
    // tip plays without waiting for a frame, and its gain is 1234 - 1000 = 234.
    record.SetLong(NetWorkUnit::actor_def::P_FIGHT_VALUE, 1234, true);
    EXPECT_TRUE(View<FightChangeTip>("FightTip").IsPlaying());
    ASSERT_TRUE(support::RunUntil([&] { return !View<FightChangeTip>("FightTip").IsPlaying(); }));
    // The text is read after the tip has finished, since hiding the panel leaves its last text in
    // place.
    const engine::Node& up = engine::Require(m_hub->GetNode().FindChild("FightTip/Panel/Up"));
    EXPECT_EQ(engine::Require(up.GetComponent<engine::Text>()).GetText(), "234");
}

TEST_F(Hub, WithoutAHubANoticeGoesNowhere) {
    // Destroying the node also withdraws the instance. From here on m_hub has nothing to refer to,
    // so View cannot be used.
    engine::DestroyNow(&m_hub->GetNode());
    EXPECT_FALSE(SystemMsgTip::Instacne());
    // No check follows these calls: the test passes if both routes return normally without a hub.
    RunLua(R"(GameInterface.SendPlayerNotify("lost") GameInterface.ClearAllMsg())");
    GameCore::PlayerNotices::SendPlayerWarning("lost too");
}

}  // namespace
}  // namespace CSGUI
