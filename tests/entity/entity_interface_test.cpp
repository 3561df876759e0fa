/*
 * Calls the Lua table EntityInterface on creatures of the test world and checks the answers and
 * the native objects behind them. A creature is named by its lookup id, which AddNamed leaves in
 * the script global id; calls on an id without a creature raise, except for some buff, command and
 * dialogue calls that log and answer false or 0. The later tests reach settings that belong to no
 * single creature: culling, the player's record and the effect rule. Several of these are static,
 * so the tests that set the player avatar or the effect rule also undo or replace them at their
 * end.
 */
#include "entity/script/entity_interface.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "control/player/player_avatar_control.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/tree_asset.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/authored.h"
#include "entity/culling/entity_cull_rule_book.h"
#include "entity/culling/entity_cull_rules.h"
#include "entity/culling/other_cull_rules.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/nav_builder.h"
#include "support/game/table_builder.h"
#include "world_fixture.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;
using testing::HasSubstr;

/// The world's creatures as the scripts reach them through "EntityInterface", by lookup id.
class EntityInterfaceTest : public testing_world::WorldFixture, public support::LuaSandbox {
protected:
    /// Registered, and its lookup id in the script global `id`.
    engine::Handle<testing_world::WorldCreature> AddNamed(std::int64_t handle, eEntityType type,
                                                          engine::Vector3 position = {}) {
        const auto creature = Add(handle, type, position);
        // The lookup id is the creature's own number and not the handle it was registered under. A
        // second call overwrites the global, so id always means the creature named last.
        SetGlobal("id", creature->objectLookupID());
        return creature;
    }
};

TEST_F(EntityInterfaceTest, AnIdThatNamesNoCreatureRaisesTheCallsNameAndTheId) {
    // Every call on a creature goes through one frame; these stand for its kinds of signature.
    for (const char* call : {"Creature_PauseAI(42)", "Creature_GetAttrString(42, 1)",
                             "Creature_MoveSpeed_set(42, 1)", "Creature_DetectGround(42, 1, 2)",
                             "Creature_GetPositionXZ(42)", "Creature_ChangeBodyPart(42, 1, 2)"}) {
        // The name is the text before the first bracket: "Creature_PauseAI(42)" gives
        // "Creature_PauseAI". The id follows the message without a space, hence "not found42".
        const std::string name(call, std::string_view(call).find('('));
        EXPECT_THAT(ErrorOf(std::string("EntityInterface.") + call), HasSubstr(name + " object not found42"));
    }
    // A creature that has gone leaves its id free.
    const auto wolf = AddNamed(7, eEntityType::TYPE_MONSTER);
    // Destroyed at once, with no frame run in between, so the id in the global is already out of
    // date when the next call uses it.
    engine::DestroyNow(engine::Handle<engine::Node>(wolf->GetNode()));
    // Only the text before the id is matched, because this lookup id is not a number fixed by the
    // test.
    EXPECT_THAT(ErrorOf("EntityInterface.Creature_StopAI(id)"),
                HasSubstr("Creature_StopAI object not found"));
}

TEST_F(EntityInterfaceTest, TheCallsHandOnTheirArgumentsAndAnswerWithOutValuesAfterTheResult) {
    const auto wolf = AddNamed(7, eEntityType::TYPE_MONSTER, {3, 0, 4});
    // The call returns x and z as two results and leaves out the height; the braces gather both
    // for the comparison.
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creature_GetPositionXZ(id)}, ' ')"), "3 4");
    EXPECT_DOUBLE_EQ(Eval<double>("EntityInterface.Creature_MoveSpeed_set(id, 3.5)"), 3.5)
        << "a setter answers what it was given";
    EXPECT_FLOAT_EQ(wolf->MoveSpeed(), 3.5);
    // Without a position the call gives one result, with x and z it gives two. select('#') counts
    // results even when they are nil or false, so it shows the number alone.
    EXPECT_EQ(Eval<int>("select('#', EntityInterface.Creature_DetectGround(id))"), 1);
    EXPECT_EQ(Eval<int>("select('#', EntityInterface.Creature_DetectGround(id, 1, 2))"), 2)
        << "the found flag, then the height";
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creature_GetBuffInfo(id, 5)}, ' ')"), "-1 0")
        << "no buff of the id: the reset time, then the layer";
    RunLua("EntityInterface.Creature_SetCollider2DFlag(id, 12)");
    EXPECT_EQ(wolf->Collider2DFlag(), 12u);
    // The creature is found here, so the message comes from the body part itself and names the
    // part, not the creature.
    EXPECT_THAT(ErrorOf("EntityInterface.Creature_ChangeBodyPart(id, 99, 1)"), HasSubstr("no body part 99"));
}

TEST_F(EntityInterfaceTest, BuffsCommandsAndDialoguesOfAMissingCreatureAreLoggedNotRaised) {
    // The row of buff 3 is for the second half of the test, where the buff is really added and
    // read back.
    support::WriteTable("buffconfig", R"([{"id": 3}])");
    const support::LogCapture log;
    EXPECT_FALSE(Eval<bool>("EntityInterface.Creature_AddBuff(7, 1, Int64(5), 1)"));
    EXPECT_FALSE(Eval<bool>("EntityInterface.Creature_RemoveBuff(7, Int64(5))"));
    EXPECT_EQ(Eval<int>("EntityInterface.Creature_StartBuffEffect(7, 1)"), 0);
    RunLua("EntityInterface.Creature_CommandAny(9, 1, 1)");
    EXPECT_FALSE(Eval<bool>("EntityInterface.Creature_IsChatDialogueAvailable(9)"));
    // The texts are matched letter for letter, so a change of their wording shows up here. The
    // dialogue call logs under another name than the one it is called by: Creature_IsChatAble.
    EXPECT_EQ(log.Count("Creature_AddBuff unable to find creatue 7"), 1);
    EXPECT_EQ(log.Count("Creature_RemoveBuff unable to find creatue 7"), 1);
    EXPECT_EQ(log.Count("Creature_StartBuffEffect unable to find creatue 7"), 1);
    EXPECT_EQ(log.Count("Creature_CommandAny unable to find creatue 9"), 1);
    EXPECT_EQ(log.Count("Creature_IsChatAble unable to find creatue 9"), 1);

    AddNamed(7, eEntityType::TYPE_MONSTER);
    // The first 3 is the id of the table row, Int64(5) the number by which RemoveBuff names this
    // one buff, and 2 the layer.
    EXPECT_TRUE(Eval<bool>("EntityInterface.Creature_AddBuff(id, 3, Int64(5), 2)"));
    // This call gives the layer before the reset time, the reverse of Creature_GetBuffInfo, so
    // code that reads both must not mix up the positions.
    EXPECT_EQ(Eval<std::string>("table.concat(EntityInterface.Creature_GetAllBuffInfo(id, 3), ' ')"), "2 0")
        << "the layer, then the reset time";
    EXPECT_TRUE(Eval<bool>("EntityInterface.Creature_IsChatDialogueAvailable(id)"));
}

TEST_F(EntityInterfaceTest, TheFirstRegisteredCreatureOfATypeAnswersForIt) {
    const auto first = Add(1, eEntityType::TYPE_NPC);
    const auto second = Add(2, eEntityType::TYPE_NPC);
    first->EntityAttr()->set_id(11);
    second->EntityAttr()->set_id(12);
    // The id goes into the record first and reaches the creature only when the record is set
    // again. The answers below depend on this step.
    first->SetEntityAttr(first->EntityAttr());
    second->SetEntityAttr(second->EntityAttr());
    // The answer is the id of the creature found rather than true or false, and 0 when there is
    // none of that type.
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(2)"), 11);
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(1)"), 0);
    // An id of 0 on the first creature looks the same as no creature at all, although the second
    // is still there with id 12: the search does not go on past the first.
    first->EntityAttr()->set_id(0);
    first->SetEntityAttr(first->EntityAttr());
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(2)"), 0) << "the first answers, whatever its id";
    manager->RemoveEntity(1, 0);
    support::RunFrames(1);
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(2)"), 12);

    // The script works on the native static itself: it reads the starting value of 1000, and what
    // it assigns is what native code holds afterwards.
    EXPECT_EQ(Eval<int>("EntityInterface.OtherPlayerSwitchPriority"), 1000);
    RunLua("EntityInterface.OtherPlayerSwitchPriority = 5");
    EXPECT_EQ(EntityInterface::OtherPlayerSwitchPriority, 5);
}

TEST_F(EntityInterfaceTest, AScriptReplacesWhatATypesOptionsCopyAndReportOrIsToldOfAMissingType) {
    // The options are rows of a table, so type 1 needs one before a script can change it. Type 8
    // has none, and the last call raises with that number.
    support::WriteTable("entityscriptoptions", R"([{"id": 1}])");
    ConfigData::entityscriptoptions* options = ConfigData::CommonConfigModel::GetEntityscriptoptions(1);
    ASSERT_NE(options, nullptr);
    // Filled with 4 beforehand, so that a nil from the script which emptied or replaced the set
    // would be noticed.
    options->attr_change_event_lookup = std::unordered_set<int>{4};
    RunLua("EntityInterface.SetEntityDataControl(1, {3, 1}, nil)");
    // The order given by the script is kept: 3 before 1. The pointer was fetched before the call,
    // so the row is changed in place.
    EXPECT_EQ(options->totable_options, (std::vector<int>{3, 1}));
    ASSERT_TRUE(options->attr_change_event_lookup);
    EXPECT_TRUE(options->attr_change_event_lookup->contains(4)) << "a missing array keeps its field";
    EXPECT_THAT(ErrorOf("EntityInterface.SetEntityDataControl(8, {1}, {2})"), HasSubstr("8"));
}

TEST_F(EntityInterfaceTest, ThePlaceBesideACreatureIsThePlayersOwnWhenItStandsThatNear) {
    AddNamed(7, eEntityType::TYPE_MONSTER, {2, 0, 3});
    // The creature exists, but the answer depends on where the player stands, so without an avatar
    // the call raises.
    EXPECT_THAT(ErrorOf("EntityInterface.Creaute_NearbyPosition(id)"),
                HasSubstr("Creaute_NearbyPosition player = null"));
    const auto player = AddMainPlayer({2, 0, 3});
    // The call takes the player from this static holder. It outlives the test, so it is emptied
    // again at the end; otherwise a later test could meet a player whose world is gone.
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creaute_NearbyPosition(id)}, ' ')"), "2 3");
    // Half a metre from the creature is well within the reach, so the player's own 2.5 comes back
    // and not the creature's 2. No ground is laid in this test: a player this near keeps its place
    // without any being needed.
    player->ThisTransform().SetPosition({2.5f, 0, 3});
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creaute_NearbyPosition(id)}, ' ')"), "2.5 3")
        << "within both radii and the gap";
    // With the player present, an unknown id is what remains missing, and the message names the
    // other object.
    EXPECT_THAT(ErrorOf("EntityInterface.Creaute_NearbyPosition(4242)"),
                HasSubstr("Creaute_NearbyPosition o = null"));
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
}

TEST_F(EntityInterfaceTest, ThePlaceBesideACreatureIsOnTheWayElseAStepAheadElseItsOwn) {
    // Both radii are 1: the reach is 2.5. The creature faces +z.
    AddNamed(7, eEntityType::TYPE_MONSTER);
    const auto player = AddMainPlayer({10, 0, 0});
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    // Puts the player on the x axis at the given distance from the creature at the origin and
    // returns the place found. The reach of 2.5 is the two radii of 1 plus a gap of 0.5.
    const auto beside = [&](float player_x) {
        player->ThisTransform().SetPosition({player_x, 0, 0});
        return Eval<std::string>("table.concat({EntityInterface.Creaute_NearbyPosition(id)}, ' ')");
    };
    // With no surface both candidates fail, and the creature's own position is the last resort.
    EXPECT_EQ(beside(10), "0 0") << "no walkable ground anywhere";
    // Ground in front of the creature, none where the player would stop.
    support::AddNavSurface(support::NavGeometry().Floor({-3, -3}, {1.5f, 3}).Bake());
    EXPECT_EQ(beside(10), "0 1");
    EXPECT_EQ(beside(2.5f), "0 1") << "at the reach exactly, the player's own spot is tested like any other";
    support::AddNavSurface(support::NavGeometry().Floor({1.5f, -3}, {12, 3}).Bake());
    // With ground from x = 1.5 to 12 as well, the stopping point holds: 2.5 from the creature on
    // the line to the player at 10. It is preferred to the step ahead, which is still walkable.
    EXPECT_EQ(beside(10), "2.5 0");
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
}

TEST_F(EntityInterfaceTest, AScriptStartsPausesAndRestartsACreaturesTreesByGroup) {
    const auto creature = AddNamed(7, eEntityType::TYPE_MONSTER, {1, 0, 2});
    // A lone Idle task does not finish by itself, so the trees change state only when a call
    // changes it.
    const auto asset = engine::BehaviorTreeAsset::Read(
        engine::Authored(nlohmann::json::parse(R"({"root": {"task": "Idle"}})"), "idle.tree"), "idle");
    std::vector<engine::Handle<engine::BehaviorTree>> trees;
    for (const int group : {3, 4}) {
        trees.push_back(creature->GetNode().AddComponent<engine::BehaviorTree>());
        trees.back()->SetTreeAsset(asset);
        trees.back()->SetGroup(group);
        // Stopped right after the set-up, so that a running tree below can only be the work of the
        // script's call.
        trees.back()->Stop();
    }
    RunLua("EntityInterface.Creature_StartBehaviorTree(id, 3)");
    EXPECT_TRUE(trees[0]->IsRunning());
    EXPECT_FALSE(trees[1]->IsRunning()) << "another group";
    // The last argument chooses between two effects: true pauses the tree, and false, further
    // down, stops it so that it is neither running nor paused.
    RunLua("EntityInterface.Creature_DisableBehaviorTree(id, 3, true)");
    EXPECT_TRUE(trees[0]->IsPaused());
    // Restarting also clears the pause; the tree need not be resumed first.
    RunLua("EntityInterface.Creature_RestartBehaviorTree(id, 3)");
    EXPECT_FALSE(trees[0]->IsPaused());
    EXPECT_TRUE(trees[0]->IsRunning());
    RunLua("EntityInterface.Creature_DisableBehaviorTree(id, 3, false)");
    EXPECT_FALSE(trees[0]->IsRunning() || trees[0]->IsPaused());
}

// Each call on a creature, with arguments of its kind, reaches the creature and comes back: none is turned
// away by the binding or by the frame.
TEST_F(EntityInterfaceTest, EveryCallOnACreatureReachesIt) {
    // Buff 3 is named by several calls in the list, among them the ones that add it and start its
    // effect, so its row has to exist.
    support::WriteTable("buffconfig", R"([{"id": 3}])");
    AddNamed(7, eEntityType::TYPE_MONSTER, {1, 0, 2});
    // The target of the calls that face another creature. They take its handle as Int64(8), not a
    // lookup id.
    Add(8, eEntityType::TYPE_MONSTER, {3, 0, 2});
    // Each call runs under pcall and a failure is only noted, so one broken binding does not hide
    // the ones after it. All calls act on the same creature in the order listed, and later ones
    // meet the state left by earlier ones; the buff numbered 5 is added before it is removed.
    // unpack starts at 2 to skip the name, and table.maxn gives the last index that holds a value,
    // so the nils at the end of Creature_CommandAny are not passed on.
    RunLua(R"(
        failures = {}
        local v = {x = 1, y = 0, z = 1}
        local calls = {
            {"Creature_PauseAI"}, {"Creature_StopAI"}, {"Creature_ResumeAI"}, {"Creature_StartAI", "idle", 0},
            {"Creature_StartAI_WithParam", "idle", 0, {1, 2}}, {"Creature_SetAIOption", 0, 1, 2},
            {"Creature_FindPath", v}, {"Creature_CommandWalkXZ", 1, 0, 1, 0}, {"Creature_StopMove", true, true},
            {"Creature_StopMainCommand"}, {"Creature_CommandCollection", 1}, {"Creature_CommandHitReact", true},
            {"Creature_SendCommandMessage", 1, 1, 0, 0}, {"Creature_SetLocationXZCMeter", 100, 200},
            {"Creature_RemoveSkillUsage", 1}, {"Creature_CanWalk"}, {"Creature_IsWalking"},
            {"Creature_IsRunningMainCommand"}, {"Creature_IsRunningMoveCommand"},
            {"Creature_RunningMainCommandType"}, {"Creature_MoveSpeed"}, {"Creature_MoveSpeed_set", 3},
            {"Creature_IsMoving"}, {"Creature_IsMoving_set", false}, {"Creature_TurnSpeed"},
            {"Creature_TurnSpeed_set", 90}, {"Creature_SetOnGround", true}, {"Creature_FaceToXZNow", 2, 2},
            {"Creature_FaceToXZ", 2, 2, 90}, {"Creature_FaceToXZNowWithOffset", 2, 2, 10, false},
            {"Creature_FaceToXZWithOffset", 2, 2, 90, 10, true}, {"Creature_FaceToEntity", Int64(8), 90},
            {"Creature_FaceToEntityNow", Int64(8)}, {"Creature_ChangeDir", 90, true}, {"Creature_TurnTo", 45, 90},
            {"Creature_Dir"}, {"Creature_Dir_set", 30}, {"Creature_TargetDir"}, {"Creature_TargetDir_set", 30},
            {"Creature_GetHitMassCenter"}, {"Creature_GetBoundWidth"}, {"Creature_GetBoundHeight"},
            {"Creature_GetBoundTop"}, {"Creature_GetBoundBottom"}, {"Creature_GetPosition2D"},
            {"Creature_GetPosition3D"}, {"Creature_GetPositionXZ"}, {"Creature_DetectGround"},
            {"Creature_DetectGround", 1, 2}, {"Creature_GetCameraFocusPosition"},
            {"Creature_RadiusForSkillCollision"}, {"Creature_CollisionRadius"}, {"Creature_CanLogicallyMount"},
            {"Creature_SetMonDelayTime", 1}, {"Creature_IsMounting"}, {"Creature_Mount", 0},
            {"Creature_UnMount", true}, {"Creature_GetAllBuffInfo", 3}, {"Creature_GetBuffInfo", 3},
            {"Creature_GetAttrInt", 1}, {"Creature_GetAttrUInt", 1}, {"Creature_GetAttrFloat", 1},
            {"Creature_GetAttrLong", 1}, {"Creature_GetAttrULong", 1}, {"Creature_GetAttrString", 1},
            {"Creature_IsDead"}, {"Creature_IsInteractable"}, {"Creature_IsInteractable_set", true},
            {"Creature_IsSelectable"}, {"Creature_IsSelectable_set", true}, {"Creature_IsNetworkStateBattle"},
            {"Creature_CampValue"}, {"Creature_SetCampValue", 1}, {"Creature_IsObjActive"},
            {"Creature_SetObjActive", true}, {"Creature_ChangeBody", 0}, {"Creature_ChangeBodyPart", 1, 0},
            {"Creature_RemoveBodyPart", 1}, {"Creature_ChangeBodyComponent", 1, 0}, {"Creature_ChangeWeapon", 0},
            {"Creature_HideBodyPart", true, "hat"}, {"Creature_HideWeapon", true}, {"Creature_UpdateHair", 0},
            {"Creature_ChangeWing", 0}, {"Creature_SwitchMaterial", 1}, {"Creature_RestoreMaterial"},
            {"Creature_SetStealth", false, false}, {"Creature_SetRendererEnable", true, true, true, false},
            {"Creature_GetRendererEnable"}, {"Creature_SetVisible", true, true, true, false}, {"Creature_Fadein"},
            {"Creature_Fadeout"}, {"Creature_HighLight", true}, {"Creature_PlayEffect", "", 1, true},
            {"Creature_SetAnimatorSpeed", 1}, {"Creature_SwitchToBornAnimator"},
            {"Creature_SwitchToNormalAnimator"}, {"Creature_SwitchToAnimator", 1, 0},
            {"Creature_RunAnimator", 1, false, 1}, {"Creature_RunAnimatorIdle"}, {"Creature_StopAnimator"},
            {"Creature_SetRuntimeAnimatorController", 1}, {"Creature_SetAnimatorOverrideController", 1},
            {"Creature_ResetAnimation"}, {"Creature_SetAnimationPose", 1, false},
            {"Creature_CurrentAnimationID"}, {"Creature_IsAnimationIdle"}, {"Creature_SetHUDPrefabIndex", 0},
            {"Creature_GetHudNode"}, {"Creature_SetHUDName", "Wolf", false}, {"Creature_SetTaskIcon", 1},
            {"Creature_SetGuildName", "g", "r"}, {"Creature_SetHUDActive", 1}, {"Creature_SetHUDPrefix", true, "p"},
            {"Creature_SetCountDown", 3}, {"Creature_SetChat", "hi"}, {"Creature_SetChatDialogue", "hi", 1},
            {"Creature_SetChatDialogueCoolTime", 1}, {"Creature_IsChatDialogue"}, {"Creature_IsChatDialogueCool"},
            {"Creature_StartEmot", "1", 1}, {"Creature_EndEmot", "1"}, {"Creature_AttachHUDSlot", 1, "b", "a"},
            {"Creature_AttachHUDSprite", 1, "b", "a"}, {"Creature_SetTouXian", true, "a", "b", "c"},
            {"Creature_SetDebug", "x"}, {"Creature_SetHUDVisible", true}, {"Creature_SetNameVisible", true},
            {"Creature_PreCreateHUD"}, {"Creature_ShowHPBar", false}, {"Creature_HideHPBar", false},
            {"Creature_SetupHUDDisplay", false}, {"Creature_HideHUDDisplay", false},
            {"Creature_RefreshHUDDisplay", 0, 0}, {"Creature_RefreshHUDCondition"}, {"Creature_SetSelectable", true},
            {"Creature_TemporaryDisableSelection", 0.5}, {"Creature_SetCollider2DFlag", 2}, {"Creature_OnSelected"},
            {"Creature_OnDeselected"}, {"Creature_AddBuff", 3, Int64(5), 1}, {"Creature_RemoveBuff", Int64(5)},
            {"Creature_StartBuffEffect", 3}, {"Creature_EndBuffEffect", Int64(5)},
            {"Creature_CommandAny", 1, 1, nil, nil, nil}, {"Creature_IsChatDialogueAvailable"},
            {"GetMonster"}, {"GetHumanMonster"}, {"GetPlayerAvatar"}, {"GetOtherPlayer"}, {"GetOtherPet"},
            {"GetPlayerPet"},
        }
        for _, call in ipairs(calls) do
            local ok, message = pcall(EntityInterface[call[1]], id, unpack(call, 2, table.maxn(call)))
            if not ok then failures[#failures + 1] = call[1] .. ": " .. tostring(message) end
        end)");
    // The joined text is compared rather than a count, so a failing run prints the name and
    // message of each call that was turned away.
    EXPECT_EQ(Eval<std::string>("table.concat(failures, '\\n')"), "");
    // These two need the creature's model, and say so.
    for (const char* call : {"Creature_ReplaceAnimationID(id, 1, 2)", "Creature_RemoveAnimationID(id, 1)"}) {
        // The message differs from "object not found": the id is resolved, and the raise comes
        // from the step behind it.
        EXPECT_THAT(ErrorOf(std::string("EntityInterface.") + call), HasSubstr("an object is needed"))
            << call;
    }
}

TEST_F(EntityInterfaceTest, ScriptsSetTheCullingThePlayersRecordAndClearTheWorld) {
    // The order matters for the named rules: "far" and "npc" are set up before they are switched
    // off by name. The nil arguments stand where a list may be left out. Only some of the settings
    // are read back below; for the others the test shows that the call is accepted.
    RunLua(R"(
        EntityInterface.EntityCullManager_Intialize({5, 6000, 2000})
        EntityInterface.EntityCullManager_SetMonsterCullTypes({3, 4})
        EntityInterface.EntityCullManager_SetMonsterCullRule("far", true, 30, 10, nil)
        EntityInterface.EntityCullManager_SetOtherPlayerCullRule("crowd", true, 20, 5)
        EntityInterface.EntityCullManager_SetBlockRule("npc", 2, nil)
        EntityInterface.EntityCullManager_EnableCullRule("far", false)
        EntityInterface.EntityCullManager_EnableBlockRule("npc", false)
        EntityInterface.EntityCullManager_SetEntityCreateCondition(2, nil)
        EntityInterface.EntityCullManager_SetIsCullAllEntity(false, true)
        EntityInterface.EntityCullManager_SetIsQueueCullVisible(true)
        EntityInterface.EntityCullManager_SetCullVisibleInterval(0.2)
        EntityInterface.EntityCullManager_SetQueueVisibleFilterTypes({1})
        EntityInterface.EntityAttrCondition_ApplyRules(3)
        EntityInterface.EntityCullManager_EnabledCull(true)
        EntityInterface.PlayerAvatarControl_SetTeleportCheckIntervals(4.7, 2)
        EntityInterface.ClearCurrentSelectEffect())");
    // 4.7 is cut and not rounded, since rounding would give 5.
    EXPECT_EQ(GameState::PlayerAvatarControl::s_teleportCheckInterval, 4) << "whole seconds";
    EXPECT_EQ(GameState::PlayerAvatarControl::s_disabledTeleportErrorInterval, 2);
    EXPECT_EQ(EntityCullRuleBook::s_maxUnCullPreUpdate, 5);
    // The script's array becomes a set, so neither order nor repeats matter.
    EXPECT_EQ(EntityMonsterCullRule::s_cullAbleMonsterType, (std::unordered_set<std::int32_t>{3, 4}));
    // The settings are written one after the other, so a list that is too short raises only after
    // its first number has been stored. The limit goes from 5 to 1 although the call failed, and a
    // caller cannot count on the old values after an error.
    EXPECT_NE(ErrorOf("EntityInterface.EntityCullManager_Intialize({1})"), "") << "too few settings";
    EXPECT_EQ(EntityCullRuleBook::s_maxUnCullPreUpdate, 1) << "applied as far as they go";

    auto record = engine::MakeShared<NetWorkUnit::actor_attr>();
    // Written before the record is handed to the script, because the model's player handle is
    // taken from it. No creature with this handle is in the world; the record alone is enough.
    record->set_handle(kMainPlayer);
    SetGlobal("record", record);
    RunLua("EntityInterface.SetPlayerAvatarAttr(record)");
    EXPECT_EQ(ConfigData::PlayerAvatarModel::Instance().PlayerHandle(), kMainPlayer);

    Add(7, eEntityType::TYPE_MONSTER);
    RunLua("EntityInterface.KillAllEntities()");
    // Checked without running a frame: the registry is empty as soon as the call returns.
    EXPECT_EQ(manager->Entities().Size(), 0u);
}

// The effect rule as the scripts set it: the listed entity types keep their effects, creatures of the listed
// monster entity types lose them only for a monster type named, and all others lose them.
TEST_F(EntityInterfaceTest, ScriptsChooseWhoseEffectsTheEffectRuleTurnsOff) {
    // Two monsters of the same entity type but of different monster types: id 300 leads to type 4,
    // which the rule names, and id 301 to type 5, which it does not.
    support::WriteTable("monsterconfig", R"([{"id": 300, "monsterType": 4}, {"id": 301, "monsterType": 5}])");
    const auto npc = Add(1, eEntityType::TYPE_NPC);
    const auto named = Add(2, eEntityType::TYPE_MONSTER);
    const auto other = Add(3, eEntityType::TYPE_MONSTER);
    // The monster's id is taken from its record when the record is set.
    for (const auto& [monster, id] : {std::pair{named, 300}, std::pair{other, 301}}) {
        // Attribute 0 is the id, the key into the table rows above.
        monster->EntityAttr()->SetInt(0, id, false);
        monster->SetEntityAttr(monster->EntityAttr());
    }
    const auto player = Add(4, eEntityType::TYPE_OTHER_PLAYER);
    // The scripts get the enum numbers through globals, so the lists below do not repeat them as
    // literals.
    SetGlobal("npc", static_cast<int>(eEntityType::TYPE_NPC));
    SetGlobal("monster", static_cast<int>(eEntityType::TYPE_MONSTER));
    RunLua(R"(OptionInterface.OtherCullRules_SetEnableEffectRuleEntityType({npc})
              OptionInterface.OtherCullRules_SetEnableEffectRuleMonsterType({monster})
              OptionInterface.OtherCullRules_SetDisableEffectRuleMonsterTypeID({4})
              OptionInterface.OtherCullRules_ApplyEffectRule(true))");
    OtherCullRules& rules = OtherCullRules::Instance();
    for (const auto& creature : {npc, named, other, player}) {
        // The rule is applied to each creature directly, so the result does not wait for an
        // update. Following the four: the NPC is in the first list and keeps its effects; of the
        // two monsters in the second list only the one of type 4 loses them; the other player, in
        // no list, loses them as well.
        rules.DOApplyEffectRule(*creature);
    }
    EXPECT_FALSE(npc->disableEffect);
    EXPECT_TRUE(named->disableEffect) << "its monster type is named";
    EXPECT_FALSE(other->disableEffect);
    EXPECT_TRUE(player->disableEffect) << "in neither list";
    // The lists and the switch live in a singleton that outlasts the test. These calls replace the
    // three lists and turn the rule off, so that creatures of later tests are not judged by the
    // choices made here.
    RunLua(R"(OptionInterface.OtherCullRules_SetEnableEffectRuleEntityType({20, 21})
              OptionInterface.OtherCullRules_SetEnableEffectRuleMonsterType({})
              OptionInterface.OtherCullRules_SetDisableEffectRuleMonsterTypeID({})
              OptionInterface.OtherCullRules_ApplyEffectRule(false))");
}

}  // namespace
}  // namespace GameLogic
