/*
 * Checks how a player's figure reacts to changes of its record, to commands, to swimming, attacks
 * and pooling, and to the treasures, mounts and wings loaded for it. The basic tests write a value
 * to the record, pass the attribute and its old value to the avatar's handler, and read the calls
 * that a recording subclass noted before passing them on. Other fixtures add tables, a Lua sandbox
 * or a fully loaded body, and the script tests run the same methods from Lua. Order matters in the
 * setups: tables are written before they are loaded, and a body stands before a mount or wing is
 * put on it.
 */
#include "creatures/players/avatar.h"

#include <gmock/gmock.h>

#include "actor/actor_fixture.h"
#include "actor/looks/flow_objects.h"
#include "actor/looks/mount_animation.h"
#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/assets/trees/template.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "kinds_fixture.h"
#include "net/attributes/slot_constants.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic::testing_kinds {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using NetWorkUnit::actor_def;

/// Notes the weapons it is given.
class WeaponAvatar : public Avatar {
public:
    void ChangeWeapon(std::int32_t new_value) override {
        weapons.push_back(new_value);
        Avatar::ChangeWeapon(new_value);
    }
    void ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) override {
        // Packs part and id into one number, so that part 6 with id 9 is noted as 6009. This stays
        // unambiguous for ids from 0 to 999.
        parts.push_back(static_cast<int>(part) * 1000 + partID);
        Avatar::ChangeBodyPart(part, partID);
    }
    void Mount(std::int32_t id) override {
        mounts.push_back(id);
        Avatar::Mount(id);
    }
    bool CommandRelive() override {
        ++relives;
        return Avatar::CommandRelive();
    }
    std::vector<int> weapons;
    std::vector<int> mounts;
    /// Part number times 1000 plus the part's id.
    std::vector<int> parts;
    int relives = 0;
};

REGISTER_CLASS(WeaponAvatar, Avatar);

constexpr int kWeapon = 7;

class Avatars : public support::GameFixture {
protected:
    // Set straight on the record without telling the avatar, so the list of weapons is still empty
    // when a test starts and a 7 in it means that the avatar put the record's weapon back.
    Avatars() { record.set_weapon(kWeapon); }

    // The handler is told the attribute and its old value but not the new one, so the record must
    // be changed first.
    void ChangeMount(std::uint32_t mount) {
        const std::uint32_t old = record.mount();
        record.set_mount(mount);
        avatar->UIntAttrChangeHandler(actor_def::P_MOUNT, old);
    }

    /// Counts the events of the bus with that id.
    void Heard(GlobalEventType type) {
        // A type that was never heard reads as 0, because indexing the map creates a missing entry
        // with that count.
        MsgDispatcher::AddEventListener(type, [this, type](const engine::Values&) { ++heard[type]; });
    }

    // Must stay declared before the record, which is a reference taken from this avatar when the
    // fixture is built. The reference does not follow later changes of the avatar's attribute.
    engine::Handle<WeaponAvatar> avatar = MakeKind<WeaponAvatar>(ActorRecord(0));
    NetWorkUnit::actor_attr& record = *avatar->attribute();
    std::map<GlobalEventType, int> heard;
};

TEST_F(Avatars, AMountChangeRestoresTheWeaponOnlyWhenItEndsAndNotWhileAwake) {
    ChangeMount(3);
    ChangeMount(5);
    EXPECT_THAT(avatar->weapons, testing::IsEmpty()) << "3 to 5 changes mounts without the weapon";
    EXPECT_TRUE(avatar->IsMounting());
    ChangeMount(0);
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(kWeapon));
    EXPECT_FALSE(avatar->IsMounting());

    avatar->PlayAwakeCommand(true, 100, 0, 0, 0, 0);
    ChangeMount(4);
    ChangeMount(0);
    // The 7 dates from the dismount before the awakening. Mounting and dismounting while awake add
    // a single 0, where an ordinary dismount would have added another 7.
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(kWeapon, 0))
        << "awake: the mount takes it, nothing back";
}

TEST_F(Avatars, TheAwakeCommandPutsOnTheAwakeLooks) {
    avatar->InitComponents(2, false, false);
    // The third argument is the wing and the fourth the weapon: 9 turns up as 6009 in the parts, 8
    // in the weapons.
    avatar->PlayAwakeCommand(true, 100, 9, 8, 0, 0);
    EXPECT_TRUE(avatar->AwakeState());
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(8));
    EXPECT_THAT(avatar->parts, testing::Contains(6009));
    ASSERT_NE(avatar->RunningMainCommand(), nullptr);
    EXPECT_EQ(avatar->RunningMainCommand()->CommandType(), eCommandType::eAwakeCommand);
}

class AvatarScripts : public Avatars, public support::LuaSandbox {
protected:
    AvatarScripts() {
        support::WriteTable("common_behavior_config", "[]");
        // The script gets the avatar under its base type. The calls are virtual, so those made
        // from Lua still reach the recording overrides.
        SetGlobal("avatar", engine::Handle<Avatar>(avatar));
    }
};

TEST_F(AvatarScripts, AScriptAwakensChangesLooksBoardsABoatAndRevives) {
    RunLua("avatar:InitComponents(2, false, false)");
    // The actor is made by InitComponents, so a script has to call that before anything that works
    // on the figure.
    ASSERT_TRUE(avatar->GetNode().GetComponent<ActorSystem::Actor>()) << "the figure comes with the parts";

    RunLua("avatar:PlayAwakeCommand(true, 100, 9, 8, 0, 0)");
    EXPECT_TRUE(Eval<bool>("avatar.AwakeState"));
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(8));
    EXPECT_THAT(avatar->parts, testing::Contains(6009));
    ASSERT_NE(avatar->RunningMainCommand(), nullptr);
    EXPECT_EQ(avatar->RunningMainCommand()->CommandType(), eCommandType::eAwakeCommand);

    RunLua("avatar:ChangeAvatar(101, 11, 12, 0, 0, false, false, false)");
    // Wing 11 and weapon 12 replace the awake looks. Only the last weapon is compared, so further
    // changes on the way there would not fail the test.
    EXPECT_EQ(avatar->weapons.back(), 12);
    EXPECT_THAT(avatar->parts, testing::Contains(6011));

    RunLua("avatar:ShowSwimState(0x34)");  // a swim scene, in the water, on the large boat
    EXPECT_TRUE(avatar->IsBoat());
    EXPECT_THAT(avatar->mounts, testing::ElementsAre(Avatar::kLargeBoat));

    EXPECT_TRUE(Eval<bool>("avatar:CommandRelive()"));
    EXPECT_EQ(avatar->relives, 1);
    ASSERT_NE(avatar->RunningMainCommand(), nullptr);
    EXPECT_EQ(avatar->RunningMainCommand()->CommandType(), eCommandType::eReliveCommand);
}

TEST_F(AvatarScripts, AScriptSetsTheFigureUpFromTheRecord) {
    support::WriteTable("actorinitconfig", R"([{"id": 0, "fMoveSpeed": 3}])");
    record.set_mount(4);
    record.set_dir(90);
    // InitProperty takes the speed from row 0 of the table written above, and InitVisible puts the
    // figure on the record's mount. Both the table and the record must therefore be filled in
    // before the script runs.
    RunLua("avatar:InitComponents(2, false, false) avatar:InitProperty() avatar:InitVisible()");
    EXPECT_FLOAT_EQ(avatar->TargetDir(), 90);
    EXPECT_FLOAT_EQ(avatar->DefaultMoveSpeed(), 3) << "the job's row";
    EXPECT_THAT(avatar->mounts, testing::ElementsAre(4)) << "the record's mount goes on";
}

TEST_F(Avatars, ABoatInASwimSceneAndLeavingTheWater) {
    // Both boat bits are set on purpose: just one mount may follow, and the large boat takes
    // precedence over the small one.
    avatar->ShowSwimState(Avatar::kSwimSceneBit | Avatar::kInWaterBit | Avatar::kLargeBoatBit |
                          Avatar::kSmallBoatBit);
    EXPECT_TRUE(avatar->IsBoat());
    EXPECT_THAT(avatar->mounts, testing::ElementsAre(Avatar::kLargeBoat)) << "the large boat wins";
    EXPECT_TRUE(avatar->IsSwimState());
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(0, 0)) << "off in the water, and off again on board";

    // Leaves the water and the boat while the scene bit stays set. The boat goes, but the weapon
    // stays off, since giving it back also depends on being out of a swim scene.
    avatar->ShowSwimState(Avatar::kSwimSceneBit);
    EXPECT_FALSE(avatar->IsBoat());
    EXPECT_FALSE(avatar->IsMounting());
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(0, 0)) << "still a swim scene: no weapon back";

    avatar->ShowSwimState(Avatar::kInWaterBit | Avatar::kSmallBoatBit);
    EXPECT_THAT(avatar->mounts, testing::ElementsAre(Avatar::kLargeBoat, Avatar::kSmallBoat));
    // The small boat outside a swim scene and this step off it add 0 and then 7 to the list: the
    // weapon comes back because a boat was left and no swim scene holds it off.
    avatar->ShowSwimState(0);
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(0, 0, 0, kWeapon))
        << "off the boat, out of a swim scene";
    avatar->ShowSwimState(Avatar::kInWaterBit);
    avatar->ShowSwimState(0);
    EXPECT_THAT(avatar->weapons, testing::ElementsAre(0, 0, 0, kWeapon, 0)) << "no boat: nothing back";
    EXPECT_FALSE(avatar->IsSwimState());
}

TEST_F(Avatars, WhileAwakeAWingChangeIsHandledButIgnoredTillAFullRefresh) {
    record.set_wing(9);
    EXPECT_TRUE(avatar->UIntAttrChangeHandler(actor_def::P_WING, 0));
    EXPECT_THAT(avatar->parts, testing::ElementsAre(6009));
    avatar->PlayAwakeCommand(true, 100, 0, 0, 0, 0);
    record.set_wing(10);
    // The handler still returns true, meaning that it dealt with the attribute, although no part
    // changes. Wing 10 stays in the record, where the full refresh later finds it.
    EXPECT_TRUE(avatar->UIntAttrChangeHandler(actor_def::P_WING, 9));
    EXPECT_THAT(avatar->parts, testing::ElementsAre(6009));
    avatar->RefreshVisible();
    EXPECT_THAT(avatar->parts, testing::Contains(6010)) << "a full refresh puts the record's wing back";
}

TEST_F(Avatars, AChangeOfTheFightValueIsAnnouncedWithTheHandleAndBothValues) {
    std::vector<engine::Values> changes;
    MsgDispatcher::AddEventListener(GlobalEventType::EVENT_FIGHT_CHANGE,
                                    [&](const engine::Values& values) { changes.push_back(values); });
    // The last argument decides whether the change is announced. The two silent writes, 1000 and
    // 1500, only set the old value for the announced write after them. That the second event
    // reports 1500 and not 1234 shows that the old value is the one stored, not the one last
    // announced.
    record.SetLong(actor_def::P_FIGHT_VALUE, 1000, false);
    record.SetLong(actor_def::P_FIGHT_VALUE, 1234, true);
    record.SetLong(actor_def::P_FIGHT_VALUE, 1500, false);
    record.SetLong(actor_def::P_FIGHT_VALUE, 900, true);
    ASSERT_EQ(changes.size(), 2u);
    // The payload is positional: the avatar's handle, the new value, the old value. The last two
    // are read as 32-bit numbers although the record is written with SetLong.
    EXPECT_EQ(changes[0].at(0).As<std::int64_t>(), avatar->Handle());
    EXPECT_EQ(changes[0].at(1).As<std::uint32_t>(), 1234u);
    EXPECT_EQ(changes[0].at(2).As<std::uint32_t>(), 1000u);
    EXPECT_EQ(changes[1].at(1).As<std::uint32_t>(), 900u);
    EXPECT_EQ(changes[1].at(2).As<std::uint32_t>(), 1500u);
}

TEST_F(Avatars, ARecycledPlayerComesBackPlain) {
    avatar->PlayAwakeCommand(true, 100, 0, 0, 0, 0);
    avatar->ShowSwimState(Avatar::kSwimSceneBit | Avatar::kInWaterBit);
    const auto other = MakeKind<Avatar>(ActorRecord(0));
    avatar->SetAttackeder(*other);
    // Awakening, swim bits and the attack relation are all set beforehand, so anything that the
    // recycling and respawning leave behind would show in the next life of the same object.
    avatar->OnRecycle();
    avatar->OnRespawn();
    EXPECT_FALSE(avatar->AwakeState());
    EXPECT_FALSE(avatar->IsSwimScene());
    EXPECT_FALSE(avatar->IsSwimState());
    EXPECT_EQ(avatar->BeAttackeder(), nullptr);
    EXPECT_FALSE(avatar->AttackMainPlayer());
    EXPECT_EQ(avatar->attribute(), nullptr) << "the record went back to its pool";
}

TEST_F(Avatars, TheAttackRelationKeepsTheFirstAggressorAndDissolvesBothSides) {
    Heard(GlobalEventType::MAIN_PLAYER_ATTACKED);
    Heard(GlobalEventType::ATTACK_RELATION_RELIEVE);
    const auto first = MakeKind<Avatar>(ActorRecord(0));
    const auto second = MakeKind<Avatar>(ActorRecord(0));
    avatar->SetAggressor(*first);
    // The first aggressor is kept, so this call neither links the second one to the avatar nor
    // raises the event again.
    avatar->SetAggressor(*second);
    EXPECT_EQ(first->BeAttackeder(), avatar.Get());
    EXPECT_TRUE(first->AttackMainPlayer());
    EXPECT_EQ(second->BeAttackeder(), nullptr);
    EXPECT_EQ(heard[GlobalEventType::MAIN_PLAYER_ATTACKED], 1);

    // Only the avatar is told, yet the link held by its aggressor must go too, or the aggressor
    // would go on naming the avatar as its target.
    avatar->RelieveAttack();
    EXPECT_EQ(first->BeAttackeder(), nullptr);
    EXPECT_FALSE(first->AttackMainPlayer());
    EXPECT_EQ(heard[GlobalEventType::ATTACK_RELATION_RELIEVE], 1);
}

TEST_F(Avatars, AnAggressorInItsNextLifeIsNotRelieved) {
    const auto aggressor = MakeKind<Avatar>(ActorRecord(0));
    const auto third = MakeKind<Avatar>(ActorRecord(0));
    avatar->SetAggressor(*aggressor);
    // The object keeps its address through recycling and respawning, so the avatar cannot tell
    // from the pointer alone that its aggressor is gone. The aggressor then gets a new target, and
    // dissolving the old relation must leave that one in place.
    aggressor->OnRecycle();
    aggressor->OnRespawn();
    third->SetAttackeder(*aggressor);
    aggressor->SetAttackeder(*third);
    avatar->RelieveAttack();
    EXPECT_EQ(aggressor->BeAttackeder(), third.Get()) << "the pooled object lives another life now";
}

TEST_F(Avatars, HiddenOutfitPartsFollowTheShowInfo) {
    // A set bit hides the part of the same number: 1 << 6 hides part 6 and leaves part 2 visible.
    // Part 40 has no bit in a 32-bit value, so it must be answered as visible without shifting
    // that far.
    record.set_showInfo(1 << 6);
    EXPECT_FALSE(avatar->IsFacadeVisible(6));
    EXPECT_TRUE(avatar->IsFacadeVisible(2));
    EXPECT_TRUE(avatar->IsFacadeVisible(40)) << "beyond the parts";
}

TEST_F(Avatars, HitPointsRisingFromZeroRelive) {
    // The new value comes first and the old one second. A fall from 10 to 5 does not relive the
    // player; a rise from 0 to 10 does.
    avatar->OnHPChange(5, 10);
    EXPECT_EQ(avatar->relives, 0);
    avatar->OnHPChange(10, 0);
    EXPECT_EQ(avatar->relives, 1);
}

/// The treasure row 30 makes seven blinking copies of a gem; row 31 one follower.
class Treasures : public Avatars {
protected:
    Treasures() {
        support::WriteTable("zhibaomodelconfig", R"([{"id": 30, "ModelNum": 7, "ModelScale": [2],
                                                         "ShowTime": [1000, 1000]},
                                                        {"id": 31, "ModelNum": 0}])");
        // Reads the table just written, so it has to come after it.
        ActorSystem::ActorModelBuilder::LoadZhiBaoConfig();
        const engine::Handle<engine::Node> root = engine::Node::CreateDormant("gem");
        // The child is the part that blinks and is switched on and off. The tests look at the
        // first child because the copy's own node carries the component that moves it.
        engine::Node::Create("glow", root);
        gem = engine::Template::Create(*root);
    }

    engine::Shared<engine::Template> gem;
};

TEST_F(Treasures, SevenCopiesStandFiftyOneDegreesApartAndAllSwitchOff) {
    avatar->OnFlowObjectLoaded(Avatar::FlowType::FaBao, 30, gem, 0);
    const auto& copies = avatar->TreasureCopies();
    ASSERT_EQ(copies.size(), 7u);
    for (std::size_t k = 0; k < copies.size(); ++k) {
        const auto orbit = copies[k]->GetComponent<ActorSystem::FlowObject>();
        ASSERT_TRUE(orbit);
        // 360 degrees by seven is 51.43, cut to the whole number 51. The copies stand at 0, 51,
        // 102 and so on up to 306, which leaves a gap of 54 degrees before the first.
        EXPECT_FLOAT_EQ(orbit->firstAngle, static_cast<float>(51 * k));
        EXPECT_FLOAT_EQ(copies[k]->GetTransform().LocalScale().x, 2);
    }
    EXPECT_EQ(avatar->ShownFlowModel(Avatar::FlowType::FaBao), 30);

    avatar->SetFlowEnabled(false);
    for (const auto& copy : copies) {
        EXPECT_FALSE(copy->FirstChild()->ActiveSelf()) << "every copy, not only the last";
    }
}

TEST_F(Treasures, ARowOfNoCountMakesOneFollowerAndANewTreasureReplacesTheOld) {
    avatar->OnFlowObjectLoaded(Avatar::FlowType::FaBao, 30, gem, 0);
    // A handle to a copy of the first treasure. It turns false once that node is destroyed, which
    // proves that the seven old copies were not just dropped from the list.
    const engine::Handle<engine::Node> old = avatar->TreasureCopies().front();
    avatar->OnFlowObjectLoaded(Avatar::FlowType::FaBao, 31, gem, 0);
    ASSERT_EQ(avatar->TreasureCopies().size(), 1u);
    EXPECT_TRUE(avatar->TreasureCopies().front()->GetComponent<ActorSystem::FollowObject>());
    EXPECT_FALSE(old);
}

TEST_F(Treasures, ATreasureSwitchedOffInOneLifeOrbitsInTheNext) {
    // The switch belongs to the avatar, not to a loaded treasure: none is there yet. Unless
    // recycling or respawning resets it, the follower of the next life would start disabled.
    avatar->SetFlowEnabled(false);
    avatar->OnRecycle();
    avatar->OnRespawn();
    avatar->OnFlowObjectLoaded(Avatar::FlowType::FaBao, 31, gem, 0);
    ASSERT_EQ(avatar->TreasureCopies().size(), 1u);
    const auto follower = avatar->TreasureCopies().front()->GetComponent<ActorSystem::FollowObject>();
    ASSERT_TRUE(follower);
    EXPECT_TRUE(follower->Enabled());
}

TEST_F(Treasures, NoGemOrTheGemShownAlreadyLoadsNothing) {
    avatar->OnFlowObjectLoaded(Avatar::FlowType::FaBao, 30, gem, 0);
    // A copy of the list, not a reference, so the last check compares the handles from before with
    // those after. Fresh copies of the same gem would fail it.
    const std::vector<engine::Handle<engine::Node>> shown = avatar->TreasureCopies();
    // Model 30 has no character model row: a load would say so.
    const support::LogCapture log;
    record.set_gem(30);
    EXPECT_TRUE(avatar->UIntAttrChangeHandler(actor_def::P_GEM, 0));
    // A gem of 0 asks for no treasure. It loads nothing, and it does not take away the copies
    // already shown either.
    record.set_gem(0);
    EXPECT_TRUE(avatar->UIntAttrChangeHandler(actor_def::P_GEM, 30));
    EXPECT_EQ(log.Count("LoadMainAsset No Config Defined"), 0);
    EXPECT_EQ(avatar->TreasureCopies(), shown);
}

TEST_F(Treasures, AModelWithoutARowIsLoggedAndShowsNothing) {
    const support::LogCapture log;
    avatar->ChangeFlowObject(Avatar::FlowType::FaBao, 5, Avatar::LoaderIndex::eFabao, 0,
                             Avatar::eOutfitParts::FABAO);
    EXPECT_EQ(log.Count("LoadMainAsset No Config Defined :5"), 1);
    EXPECT_TRUE(avatar->TreasureCopies().empty());
}

TEST_F(Treasures, TheFlagFollowsItsStateBit) {
    avatar->OnFlowFlagLoaded(Avatar::kFlagModel, gem, 1);
    EXPECT_EQ(avatar->ShownFlowModel(Avatar::FlowType::Flag), Avatar::kFlagModel);
    // Clears the state that the flag was loaded under. The flag is then gone and its model number
    // is back to 0, ready for another load.
    avatar->ShowFlag(0);
    EXPECT_EQ(avatar->ShownFlowModel(Avatar::FlowType::Flag), 0);
}

class TreasureScripts : public Treasures, public support::LuaSandbox {
protected:
    TreasureScripts() { SetGlobal("avatar", engine::Handle<Avatar>(avatar)); }
};

TEST_F(TreasureScripts, AScriptSwitchesEveryCopyOffAndAsksForATreasureByItsKindLoaderAndPart) {
    avatar->OnFlowObjectLoaded(Avatar::FlowType::FaBao, 30, gem, 0);
    RunLua("avatar:SetFlowEnabled(false)");
    for (const auto& copy : avatar->TreasureCopies()) {
        EXPECT_FALSE(copy->FirstChild()->ActiveSelf());
    }
    RunLua("avatar:SetFlowEnabled(true)");
    // Switched on again, the copies show with their next blink.
    support::RunFor(2.5);
    for (const auto& copy : avatar->TreasureCopies()) {
        EXPECT_TRUE(copy->FirstChild()->ActiveSelf());
    }

    const support::LogCapture log;
    // The enum values are handed over as plain integers, so the script call also checks that
    // numbers from Lua turn back into the right kind, loader and part.
    SetGlobal("fabao", static_cast<int>(Avatar::FlowType::FaBao));
    SetGlobal("loader", static_cast<int>(Avatar::LoaderIndex::eFabao));
    SetGlobal("part", static_cast<int>(Avatar::eOutfitParts::FABAO));
    RunLua("avatar:ChangeFlowObject(fabao, 5, loader, 0, part)");
    EXPECT_EQ(log.Count("LoadMainAsset No Config Defined :5"), 1);
}

/// Player figures of body 100, their bodies in.
class FigureFixture : public ActorSystem::ActorFixture {
protected:
    // The record gets its body before the avatar is made from it, and InitComponents creates the
    // actor that LoadMainAsset is called on. Settle then lets the load finish, so callers get a
    // figure whose body is there.
    engine::Handle<Avatar> StandingFigure() {
        auto record = ActorRecord(0);
        record->set_body(100);
        const engine::Handle<Avatar> figure = MakeKind<Avatar>(record);
        figure->InitComponents(2, false, false);
        figure->actor()->LoadMainAsset(100, false);
        Settle();
        return figure;
    }
};

/// A figure of body 100 on its mount 200.
class MountedAvatarScripts : public FigureFixture, public support::LuaSandbox {
protected:
    MountedAvatarScripts() {
        // The shaders are set up before the figure and its mount are loaded, so they are known by
        // the time the mount gets its looks.
        GameLogic::ShaderHelper::Initialize();
        GameLogic::ShaderManager::AddShader(engine::Shader::Find("Custom/Character/CH_Fade"));
        support::WriteTable("common_behavior_config", "[]");
        avatar = StandingFigure();
        avatar->actor()->Mount(200, false);
        Settle();
        SetGlobal("avatar", avatar);
    }

    // Returns null while there is no mount or its model has not arrived, so a test can assert on
    // the result directly.
    engine::Handle<ActorSystem::MountAnimation> Looks() const {
        const engine::Handle<ActorSystem::Actor> mount = avatar->actor()->mountActor();
        return mount && mount->mainAsset() ? mount->mainAsset()->GetComponent<ActorSystem::MountAnimation>()
                                           : nullptr;
    }

    engine::Handle<Avatar> avatar;
};

// The test mount has nothing to fade, so it goes at once.
TEST_F(MountedAvatarScripts, AScriptHangsTheLooksOnTheMountAndSendsTheMountAway) {
    const engine::Handle<ActorSystem::Actor> mount = avatar->actor()->mountActor();
    ASSERT_TRUE(mount && mount->mainAsset());
    ASSERT_TRUE(Looks()) << "the mount's arrival gave it its looks";
    // Removes the looks that the arrival already made. Those found after the script call must then
    // come from that call.
    engine::DestroyNow(Looks());
    RunLua("avatar:OnMountCallback(0, false)");
    const engine::Handle<ActorSystem::MountAnimation> looks = Looks();
    ASSERT_TRUE(looks);
    engine::Transform& root = *mount->GetModelRoot();
    ASSERT_TRUE(root.GetNode().ActiveSelf());

    RunLua("avatar:OnUnMountCallback()");
    EXPECT_FALSE(root.GetNode().ActiveSelf());
    RunLua("avatar:OnMountSwitchCallback()");
    EXPECT_EQ(looks->State(), ActorSystem::MountAnimation::eMountState::NONE);
    // The switch hangs the model back under the mount's own node and leaves its looks in no state,
    // so the mount carries nothing over from being sent away.
    EXPECT_EQ(root.Parent(), engine::Handle<engine::Transform>(&mount->GetTransform()));
}

/// A figure of body 100 with wing 40, whose row fades it in over 5 s.
class WingedAvatar : public FigureFixture {
protected:
    WingedAvatar() {
        GameLogic::ShaderHelper::Initialize();
        support::WriteTable("common_behavior_config", "[]");
        support::WriteTable("attachmentConfig",
                            R"([{"id": 40, "AssetbundleName": "sword.ab", "HPName": "HP_RH"}])",
                            "config/rawdata/wing");
        support::WriteTable("wingshowconfig",
                            R"([{"id": 40, "isNeedFade": true, "ShowTime": [5000, 3000, 500, 2000]}])");
        // Drops the model configuration loaded before, so that part 6, the wing, is looked up in
        // the folder the wing's table was just written to.
        ActorSystem::ActorModelBuilder::ClearModelConfig();
        ActorSystem::ActorModelBuilder::LoadModelConfig(
            R"({"bodyConfig": "config/rawdata/charactermodelconfig",
            "loadConfig": [{"bodyFile": "config/rawdata/wing", "bodyPart": 6}]})");
        avatar = StandingFigure();
        // The wing is asked for once the body stands, and the second Settle lets it arrive before
        // a test looks at its slot.
        avatar->ChangeWing(40);
        Settle();
    }

    engine::Handle<Avatar> avatar;
};

TEST_F(WingedAvatar, AnEffectOfTheWingThatArrivesLateFadesInWithIt) {
    ActorSystem::AttachmentSlot* wing =
        avatar->actor()->ModelBuilder()->GetAttachment(ActorSystem::eBodyParts::HP_WING);
    ASSERT_TRUE(wing && wing->IsGameObjectReady());
    ASSERT_TRUE(wing->gameObject()->GetComponent<ActorSystem::WingAnimation>());

    const engine::Handle<engine::Node> effect = engine::Node::Create("Sparks");
    const auto renderer = effect->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(
        engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Effects/Additive")));
    // An alpha of 0.8 is far above the limit of 0.2 checked below. An effect that did not join the
    // wing's fade would still show 0.8 a frame later.
    renderer->OwnMaterial()->SetColor(GameLogic::ShaderHelper::_TintColor, {1, 1, 1, 0.8f});
    // Calls the slot's callback by hand, as if the effect had just finished loading after the wing
    // itself was already fading in.
    wing->AttachedEffectLoadedCallback.CallIfSet(effect);
    support::RunFrames(1);
    EXPECT_LT(renderer->OwnMaterial()->GetColor(GameLogic::ShaderHelper::_TintColor).a, 0.2f)
        << "early in the wing's appearance";
}

}  // namespace
}  // namespace GameLogic::testing_kinds
