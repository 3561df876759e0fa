#include "entity/script/entity_interface.h"

#include <gmock/gmock.h>

#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "control/player/player_avatar_control.h"
#include "engine/scene/transform.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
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
        SetGlobal("id", creature->objectLookupID());
        return creature;
    }
};

TEST_F(EntityInterfaceTest, AnIdThatNamesNoCreatureRaisesTheCallsNameAndTheId) {
    // Every call on a creature goes through one frame; these stand for its kinds of signature.
    for (const char* call : {"Creature_PauseAI(42)", "Creature_GetAttrString(42, 1)",
                             "Creature_MoveSpeed_set(42, 1)", "Creature_DetectGround(42, 1, 2)",
                             "Creature_GetPositionXZ(42)", "Creature_ChangeBodyPart(42, 1, 2)"}) {
        const std::string name(call, std::string_view(call).find('('));
        EXPECT_THAT(ErrorOf(std::string("EntityInterface.") + call), HasSubstr(name + " object not found42"));
    }
    // A creature that has gone leaves its id free.
    const auto wolf = AddNamed(7, eEntityType::TYPE_MONSTER);
    engine::DestroyNow(engine::Handle<engine::Node>(wolf->GetNode()));
    EXPECT_THAT(ErrorOf("EntityInterface.Creature_StopAI(id)"),
                HasSubstr("Creature_StopAI object not found"));
}

TEST_F(EntityInterfaceTest, TheCallsHandOnTheirArgumentsAndAnswerWithOutValuesAfterTheResult) {
    const auto wolf = AddNamed(7, eEntityType::TYPE_MONSTER, {3, 0, 4});
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creature_GetPositionXZ(id)}, ' ')"), "3 4");
    EXPECT_DOUBLE_EQ(Eval<double>("EntityInterface.Creature_MoveSpeed_set(id, 3.5)"), 3.5)
        << "a setter answers what it was given";
    EXPECT_FLOAT_EQ(wolf->MoveSpeed(), 3.5);
    EXPECT_EQ(Eval<int>("select('#', EntityInterface.Creature_DetectGround(id))"), 1);
    EXPECT_EQ(Eval<int>("select('#', EntityInterface.Creature_DetectGround(id, 1, 2))"), 2)
        << "the found flag, then the height";
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creature_GetBuffInfo(id, 5)}, ' ')"), "-1 0")
        << "no buff of the id: the reset time, then the layer";
    RunLua("EntityInterface.Creature_SetCollider2DFlag(id, 12)");
    EXPECT_EQ(wolf->Collider2DFlag(), 12u);
    EXPECT_THAT(ErrorOf("EntityInterface.Creature_ChangeBodyPart(id, 99, 1)"), HasSubstr("no body part 99"));
}

TEST_F(EntityInterfaceTest, BuffsCommandsAndDialoguesOfAMissingCreatureAreLoggedNotRaised) {
    support::WriteTable("buffconfig", R"([{"id": 3}])");
    const support::LogCapture log;
    EXPECT_FALSE(Eval<bool>("EntityInterface.Creature_AddBuff(7, 1, Int64(5), 1)"));
    EXPECT_FALSE(Eval<bool>("EntityInterface.Creature_RemoveBuff(7, Int64(5))"));
    EXPECT_EQ(Eval<int>("EntityInterface.Creature_StartBuffEffect(7, 1)"), 0);
    RunLua("EntityInterface.Creature_CommandAny(9, 1, 1)");
    EXPECT_FALSE(Eval<bool>("EntityInterface.Creature_IsChatDialogueAvailable(9)"));
    EXPECT_EQ(log.Count("Creature_AddBuff unable to find creatue 7"), 1);
    EXPECT_EQ(log.Count("Creature_RemoveBuff unable to find creatue 7"), 1);
    EXPECT_EQ(log.Count("Creature_StartBuffEffect unable to find creatue 7"), 1);
    EXPECT_EQ(log.Count("Creature_CommandAny unable to find creatue 9"), 1);
    EXPECT_EQ(log.Count("Creature_IsChatAble unable to find creatue 9"), 1);

    AddNamed(7, eEntityType::TYPE_MONSTER);
    EXPECT_TRUE(Eval<bool>("EntityInterface.Creature_AddBuff(id, 3, Int64(5), 2)"));
    EXPECT_EQ(Eval<std::string>("table.concat(EntityInterface.Creature_GetAllBuffInfo(id, 3), ' ')"), "2 0")
        << "the layer, then the reset time";
    EXPECT_TRUE(Eval<bool>("EntityInterface.Creature_IsChatDialogueAvailable(id)"));
}

TEST_F(EntityInterfaceTest, TheFirstRegisteredCreatureOfATypeAnswersForIt) {
    const auto first = Add(1, eEntityType::TYPE_NPC);
    const auto second = Add(2, eEntityType::TYPE_NPC);
    first->EntityAttr()->set_id(11);
    second->EntityAttr()->set_id(12);
    first->SetEntityAttr(first->EntityAttr());
    second->SetEntityAttr(second->EntityAttr());
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(2)"), 11);
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(1)"), 0);
    manager->RemoveEntity(1, 0);
    support::RunFrames(1);
    EXPECT_EQ(Eval<int>("EntityInterface.HasEntityOfType(2)"), 12);

    EXPECT_EQ(Eval<int>("EntityInterface.OtherPlayerSwitchPriority"), 1000);
    RunLua("EntityInterface.OtherPlayerSwitchPriority = 5");
    EXPECT_EQ(EntityInterface::OtherPlayerSwitchPriority, 5);
}

TEST_F(EntityInterfaceTest, AScriptReplacesWhatATypesOptionsCopyAndReportOrIsToldOfAMissingType) {
    support::WriteTable("entityscriptoptions", R"([{"id": 1}])");
    ConfigData::entityscriptoptions* options = ConfigData::CommonConfigModel::GetEntityscriptoptions(1);
    options->attr_change_event_lookup = std::unordered_set<int>{4};
    RunLua("EntityInterface.SetEntityDataControl(1, {3, 1}, nil)");
    EXPECT_EQ(options->totable_options, (std::vector<int>{3, 1}));
    ASSERT_TRUE(options->attr_change_event_lookup);
    EXPECT_TRUE(options->attr_change_event_lookup->contains(4)) << "a missing array keeps its field";
    EXPECT_THAT(ErrorOf("EntityInterface.SetEntityDataControl(8, {1}, {2})"), HasSubstr("8"));
}

TEST_F(EntityInterfaceTest, ThePlaceBesideACreatureIsThePlayersOwnWhenItStandsThatNear) {
    AddNamed(7, eEntityType::TYPE_MONSTER, {2, 0, 3});
    EXPECT_THAT(ErrorOf("EntityInterface.Creaute_NearbyPosition(id)"),
                HasSubstr("Creaute_NearbyPosition player = null"));
    const auto player = AddMainPlayer({2, 0, 3});
    GameState::PlayerAvatarControl::SetPlayerAvatar(player);
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creaute_NearbyPosition(id)}, ' ')"), "2 3");
    player->ThisTransform().SetPosition({2.5f, 0, 3});
    EXPECT_EQ(Eval<std::string>("table.concat({EntityInterface.Creaute_NearbyPosition(id)}, ' ')"), "2.5 3")
        << "within both radii and the gap";
    EXPECT_THAT(ErrorOf("EntityInterface.Creaute_NearbyPosition(4242)"),
                HasSubstr("Creaute_NearbyPosition o = null"));
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
}

}  // namespace
}  // namespace GameLogic
