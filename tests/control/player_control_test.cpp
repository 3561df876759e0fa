/*
 * Drives the static entry points of PlayerAvatarControl with sticks, taps, held fingers and rays,
 * then reads the bound player back: where it walks, which target it has, which events and notices
 * it raised. The fixture bakes the floor, AddPlayer binds a player to the control, and the test
 * bodies send input and let frames run where time matters. The control keeps its state in statics,
 * so a test that needs a change to be seen first ends the walk or the stick before it. The small
 * helper classes stand in for a cast, the head-over displays, a creature and a buff listener, and
 * record the calls they receive.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/runtime/main_player.h"
#include "core/device/save_power_mode_set.h"
#include "creatures/players/player_avatar.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/scene/types/type.h"
#include "entity/decorations/entity_selector.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_buff_manager.h"
#include "entity/objects/head_over_display.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/scene_default.h"
#include "skills/commands/cast_skill_command.h"
#include "support/engine/frames.h"
#include "walk_fixture.h"

namespace GameLogic::testing_walk {
namespace {

using GameState::PlayerAvatarControl;
using support::RunFor;
using support::RunFrames;
using testing::ElementsAre;

// The two bits alone make nobody hostile: the test that uses them first pairs them with
// DefineEntityEnemyCamp, then gives one to the player and the other to the monster.
constexpr std::uint32_t kPlayerCamp = 0x40000000u;
constexpr std::uint32_t kEnemyCamp = 0x80000000u;

/// The main player on a 40 x 40 floor.
class PlayerControl : public WalkFixture {
protected:
    // The mesh exists before a test body adds its player. Its edges near 40 explain the limits
    // used below: a stick walk along +x or +z from 10 must end beyond 35.
    PlayerControl() { support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {40, 40}).Bake()); }

    // Unit stick input for a yaw in degrees measured from straight ahead towards the right, so x
    // takes the sine: Stick(0) is {0, 1} and Stick(90) is {1, 0}.
    static engine::Vector2 Stick(float yaw) {
        return {std::sin(yaw * engine::kDegreesToRadians), std::cos(yaw * engine::kDegreesToRadians)};
    }

    /// One ring template per selection kind and a marker template, as the shared entity templates carry.
    struct Templates {
        // The holder stays inactive while it is filled and is activated last, when the prefab
        // lists are complete. Construct this before EnterMode, as the tests do.
        Templates() {
            holder = engine::Node::Create("templates");
            holder->SetActive(false);
            const engine::Handle<Framework::EntityStaticPrefabs> prefabs =
                holder->AddComponent<Framework::EntityStaticPrefabs>();
            // Kinds count from 1 but the list from 0, so the ring of kind 3 is at index 2. The
            // tests look rings up with SelectEffectType() - 1 for the same reason.
            for (int kind = 1; kind <= 3; ++kind) {
                const engine::Handle<engine::Node> ring = engine::Node::Create("ring", holder);
                ring->AddComponent<EntitySelector>();
                prefabs->SelectPrefabs.push_back(ring);
            }
            const engine::Handle<engine::Node> marker = engine::Node::Create("goto", holder);
            marker->AddComponent<GameEffects::RefHolderParticle>();
            prefabs->GotoPrefabs = {marker};
            holder->SetActive(true);
        }
        engine::Handle<engine::Node> holder;
    };

    // The inverse of Stick for world points: an offset of {1, 0, 0} gives 90 and {0, 0, 1} gives
    // 0. Height is ignored, and results lie between -180 and 180.
    static float YawTo(const Creature& creature, engine::Vector3 point) {
        const engine::Vector3 offset = point - creature.GetPosition3D();
        return std::atan2(offset.x, offset.z) * engine::kRadiansToDegrees;
    }

    /// The entity events that the creature's script table hears from now on, read by Heard.
    void ListenToEvents(Creature& creature) {
        // The main player's script table hears its entity events.
        support::WriteTable("entityscriptoptions",
                            R"([{"id": 20, "events": [false, false, false, false, false,
        false, false, false, false, false, false, false, true]}])");
        creature.SetLuaTable(Eval<lua::Table>(
            "{heard = {}, OnEntityEvent = function(self, id) self.heard[#self.heard + 1] = id end}"));
        // The global names the creature's own table, so Heard reads the very list that
        // OnEntityEvent appends to.
        SetGlobal("events", *creature.GetLuaTable());
    }
    /// The events heard since the last call, as "6 7".
    std::string Heard() {
        const std::string heard = Eval<std::string>("table.concat(events.heard, ' ')");
        // A fresh list can replace the old one because the handler looks up self.heard on every
        // event. With nothing heard, the next call returns an empty string.
        RunLua("events.heard = {}");
        return heard;
    }
};

/// A skill's cast that holds the main layer and takes no next command until it is told.
class HeldCast : public CastSkillBase {
public:
    HeldCast() : CastSkillBase(eCommandType::eCastSkillCommand) {}

    // Sets by hand the creature and the priority of a running skill. Call it before the cast is
    // given to RunCommand.
    void Hold(Creature& creature) {
        mCreature = creature;
        mPriority = static_cast<int>(eCommandPriority::eRunningSkill);
    }
    // Raises the ready flag and nothing else: OnUpdate still reports running, so the cast does not
    // finish by itself and has to be displaced by a waiting command.
    void Release() { mIsReadyForNextCommand = true; }

    void OnAwake() override {}
    void OnStart() override {}
    eCommandState OnUpdate() override { return eCommandState::eRunning; }
    // Its end tells the creature nothing, as a plain command's does.
    void OnEnd() override {}
    // Agrees to be stopped whatever comes next, so the ready flag is what holds a walk back, not a
    // refusal here.
    bool OnStop(Command* /*next*/) override { return true; }
};

/// Notes the creatures whose head-over conditions are refreshed.
class RefreshedDisplays : public IHeadOverDisplays {
public:
    // Registers itself for as long as it lives, so it has to be created before the binding whose
    // refreshes are to be noted.
    RefreshedDisplays() { Install(this); }
    ~RefreshedDisplays() override { Install(nullptr); }
    // Copying is barred because the destructor of a copy would install null while the first object
    // is still in use.
    RefreshedDisplays(const RefreshedDisplays&) = delete;
    RefreshedDisplays& operator=(const RefreshedDisplays&) = delete;

    engine::Handle<IHeadOverDisplay> Link(SceneObject& /*target*/, int /*prefab_index*/) override {
        return {};
    }
    void Unlink(engine::Handle<IHeadOverDisplay> /*display*/) override {}
    // Keeps a handle for each call, repeats included, so a creature refreshed twice would show up
    // twice.
    void RefreshCondition(SceneObject& target) override { refreshed.push_back(target.Handle()); }
    Framework::eHUD_DisplayFlag GlobalNameFlag() const override { return {}; }
    Framework::eHUD_DisplayFlag GlobalHPFlag() const override { return {}; }
    const ConfigData::entity_hud_option* GetOption(int /*entity_type*/) const override { return nullptr; }

    std::vector<std::int64_t> refreshed;
};

/// A creature that counts how often its AI properties and its camp are set up.
class Recounted : public Walker {
public:
    // Counts in place of Walker's own set-up, which is not run, whereas SetCampValue below counts
    // and still passes the value on.
    void InitAIProperty() override { ++ai_setups; }
    void SetCampValue(std::uint32_t value) override {
        ++camp_setups;
        Walker::SetCampValue(value);
    }

    // Both counters also take in calls made while the creature is being added, so a test has to
    // zero them before the step it measures.
    int ai_setups = 0;
    int camp_setups = 0;
};

REGISTER_CLASS(Recounted, Walker);

/// Hears whether the buffs of a creature are cleared.
class ClearedBuffs : public engine::Component, public GameLogic::EntityBuffManager::IEntityBuffEventListener {
public:
    static void Describe(engine::Type<ClearedBuffs>& /*type*/) {}

    void OnInitBuff(const GameLogic::EntityBuffManager::BuffList* /*buffs*/) override {}
    void OnAddBuff(const GameLogic::EntityBuffManager::Buff& /*buff*/) override {}
    void OnUpdateBuff(const GameLogic::EntityBuffManager::Buff& /*buff*/) override {}
    void OnRemoveBuff(const GameLogic::EntityBuffManager::Buff& /*buff*/) override {}
    // Keeps the flag and not just a count, so a test can tell a clear due to the entity's removal
    // from another one.
    void OnClearBuff(bool entityRemoved) override { heard.push_back(entityRemoved); }

    std::vector<bool> heard;
};

REGISTER_CLASS(ClearedBuffs, engine::Component);

TEST_F(PlayerControl, AMainPlayerThatIsLetGoHasItsBuffsClearedForTheirListeners) {
    const auto hub = engine::Node::Create("Buffs")->AddComponent<GameLogic::EntityBuffManager>();
    const auto listener = engine::Node::Create("Listener")->AddComponent<ClearedBuffs>();
    // The listener is registered by handle before that player exists. Binding must not report a
    // clear, and letting go must report exactly one, with the removal flag set.
    hub->AddEntityBuffEventListener(kPlayer, listener);
    AddPlayer({10, 0, 10});
    EXPECT_THAT(listener->heard, testing::IsEmpty());
    GameState::PlayerAvatarControl::SetPlayerAvatar(nullptr);
    EXPECT_THAT(listener->heard, testing::ElementsAre(true));
}

TEST_F(PlayerControl, TheJoystickWalksAlongTheCameraAndOnlyAWideEnoughTurnIssuesANewWalk) {
    // With the camera turned to 90 degrees, pushing the stick forward means +x in the world. World
    // yaw is camera yaw plus stick yaw, which is why Stick(20) is expected at 110 below.
    CameraRoot::Place(90);
    const auto player = AddPlayer({10, 0, 10});
    PlayerAvatarControl::OnJoystickMoveStart();
    PlayerAvatarControl::OnJoystickMove({0, 1});
    EXPECT_TRUE(PlayerAvatarControl::IsJoyMove());
    const std::optional<engine::Vector3> first = WalkTarget(*player);
    ASSERT_TRUE(first);
    EXPECT_GT(first->x, 35) << "to the mesh's edge along +x";
    EXPECT_NEAR(first->z, 10, 0.1);

    PlayerAvatarControl::OnJoystickMove(Stick(10));
    EXPECT_EQ(WalkTarget(*player), first) << "10 degrees off keeps the walk";
    // The turn is measured from the walk under way, not from the last input: 20 is just 10 degrees
    // past the previous stick, and a 10 degree turn was ignored a moment ago, but it is 20 degrees
    // off the walk.
    PlayerAvatarControl::OnJoystickMove(Stick(20));
    ASSERT_TRUE(WalkTarget(*player));
    EXPECT_NEAR(YawTo(*player, *WalkTarget(*player)), 110, 1) << "20 degrees off walks anew";

    PlayerAvatarControl::OnJoystickMoveEnd();
    EXPECT_FALSE(PlayerAvatarControl::IsJoyMove());
    EXPECT_FALSE(player->IsRunningMoveCommand());
}

TEST_F(PlayerControl, AWallAtAnAngleIsSlidAlongAndOneHeadOnStopsTheWalk) {
    CameraRoot::Place(0);
    // Starts right at the edge along z. Stick(45) has equal x and z parts; x is blocked and z
    // carries the walk along the edge, from z 20 to beyond 30.
    const auto player = AddPlayer({39.7f, 0, 20});
    PlayerAvatarControl::OnJoystickMove(Stick(45));
    const std::optional<engine::Vector3> slide = WalkTarget(*player);
    ASSERT_TRUE(slide) << "the edge along z at 45 degrees is slid along";
    EXPECT_GT(slide->z, 30);
    EXPECT_NEAR(slide->x, 39.7f, 0.6f);
    // Ends the slide first, so that the missing target below is the answer to Stick(90), whose z
    // part is practically zero and leaves nothing to slide with.
    PlayerAvatarControl::OnJoystickMoveEnd();

    PlayerAvatarControl::OnJoystickMove(Stick(90));
    EXPECT_FALSE(WalkTarget(*player)) << "straight into the edge there is nowhere to go";
    PlayerAvatarControl::OnJoystickMoveEnd();
}

TEST_F(PlayerControl, JoystickInputWhileABlockingCommandRunsIssuesNoWalkAndReleasingAlwaysClearsTheFlag) {
    const auto player = AddPlayer({10, 0, 10});
    // The command's callback keeps returning false, so it is still running when the stick moves
    // and no walk can start.
    player->CommandAny(0, 5, [](AnyCommand&) { return false; }, {}, {});
    PlayerAvatarControl::OnJoystickMove({0, 1});
    // The flag says that the stick is in use, not that the player walks, so it is set even though
    // the walk was held back.
    EXPECT_TRUE(PlayerAvatarControl::IsJoyMove());
    EXPECT_FALSE(player->IsRunningMoveCommand());

    // Death comes between the push and the release, to show that clearing the flag does not depend
    // on the player being able to act.
    player->dead = true;
    PlayerAvatarControl::OnJoystickMoveEnd();
    EXPECT_FALSE(PlayerAvatarControl::IsJoyMove()) << "a dead player must not leave touches ignored";
}

TEST_F(PlayerControl, ATapOnTheGroundWalksThereAndATapOnThePlayerItselfGoesNowhere) {
    const auto player = AddPlayer({10, 0, 10});
    // A null node means that the ground was hit. The last argument permits walking: with false,
    // the next tap leaves the walk to x 20 as it was.
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_EQ(WalkTarget(*player), (engine::Vector3{20, 0, 10}));
    PlayerAvatarControl::OnTouchUp({25, 0, 10}, nullptr, nullptr, false);
    EXPECT_EQ(WalkTarget(*player), (engine::Vector3{20, 0, 10})) << "walking not allowed";

    // Stops the earlier walk, since otherwise it would still be running when the tap on the player
    // is checked.
    player->StopMoveCommand(false);
    player->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    PlayerAvatarControl::OnTouchUp({10, 0, 10}, player->GetNode(), nullptr, true);
    EXPECT_FALSE(player->IsRunningMoveCommand());

    // The flag is static, so it is put back right after the tap and before the check, and the taps
    // that follow are not affected by it.
    Helpers::SavePowerModeSet::isSaveMode = true;
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    Helpers::SavePowerModeSet::isSaveMode = false;
    EXPECT_FALSE(player->IsRunningMoveCommand())
        << "a tap that wakes the screen from power saving walks nowhere";

    player->dead = true;
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_FALSE(player->IsRunningMoveCommand()) << "the dead walk nowhere";
}

TEST_F(PlayerControl, ATappedCreatureIsWalkedToOrSelectedByTheFilter) {
    const auto player = AddPlayer({10, 0, 10});
    const auto npc = Add(7, ConfigData::eEntityType::TYPE_NPC, {20, 0, 10});
    npc->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);

    // A creature whose type is in the filter is selected and no walk starts. The same tap with a
    // null filter, further down, walks up to it.
    const GameState::TouchFilter filter{ConfigData::eEntityType::TYPE_NPC};
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, npc->GetNode(), &filter, true);
    EXPECT_EQ(player->CurrentTargetHandle(), 7);
    EXPECT_FALSE(player->IsRunningMoveCommand());

    PlayerAvatarControl::OnTouchUp({20, 0, 10}, npc->GetNode(), nullptr, true);
    const std::optional<engine::Vector3> target = WalkTarget(*player);
    ASSERT_TRUE(target);
    EXPECT_LT(target->x, 20) << "next to it, not onto it";
    EXPECT_GT(target->x, 15);

    // Handle 0 stands for no target. The tap lands on open ground, so the selection of 7 made
    // earlier goes.
    PlayerAvatarControl::OnTouchUp({30, 0, 30}, nullptr, nullptr, true);
    EXPECT_EQ(player->CurrentTargetHandle(), 0) << "a walk by touch clears the target";
}

TEST_F(PlayerControl, AHeldFingerNearThePlayerStopsItAndLaterSteersLikeAJoystick) {
    const auto player = AddPlayer({10, 0, 10});
    PlayerAvatarControl::OnTouchStart();
    PlayerAvatarControl::OnTouchDown({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_EQ(WalkTarget(*player), (engine::Vector3{20, 0, 10})) << "a short hold walks to the point";
    // The player moves during the frames, so the next two touches are placed relative to its
    // current position and not to its starting point.
    RunFrames();
    PlayerAvatarControl::OnTouchDown(player->GetPosition3D() + engine::Vector3(0.3f, 0, 0), nullptr, nullptr,
                                     true);
    EXPECT_FALSE(player->IsRunningMoveCommand()) << "a finger on the player stops it";

    // The hold is now long enough for steering. The finger is 5 units along +z, so a plain walk to
    // the point would end near z 15; a target beyond 35 shows that only the direction was used.
    RunFor(0.4);
    PlayerAvatarControl::OnTouchDown(player->GetPosition3D() + engine::Vector3(0, 0, 5), nullptr, nullptr,
                                     true);
    const std::optional<engine::Vector3> steered = WalkTarget(*player);
    ASSERT_TRUE(steered);
    EXPECT_GT(steered->z, 35) << "held longer, it steers to the mesh's edge";
}

TEST_F(PlayerControl, ASwappedTargetGetsTheRingOfItsKindAndTheOldOneLosesIt) {
    const Templates templates;
    PlayerAvatarControl::EnterMode();
    const auto first = Add(7, ConfigData::eEntityType::TYPE_NPC, {20, 0, 10});
    const auto second = Add(8, ConfigData::eEntityType::TYPE_NPC, {25, 0, 10});
    // Differs from the first creature's scale, so the ring's size at the end shows that it was
    // fitted to the new target.
    second->mShadowScale = 2;
    // The arguments are the old target, then the new one. An empty pointer on the left means
    // nothing was selected, and on the right, in the last swap, that nothing will be.
    PlayerAvatarControl::SwapSelectionEffect(CreaturePtr::emptyptr, first->ThisWeakPtr());
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(PlayerAvatarControl::IsSelected(*first)) << "the ring stands on it";
    EXPECT_EQ(PlayerAvatarControl::CurrentSelectIndex, first->SelectEffectType() - 1);
    const engine::Handle<EntitySelector> ring = engine::At(
        *PlayerAvatarControl::SelectEffects, static_cast<std::size_t>(first->SelectEffectType() - 1));
    ASSERT_TRUE(ring);

    PlayerAvatarControl::SwapSelectionEffect(first->ThisWeakPtr(), second->ThisWeakPtr());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(PlayerAvatarControl::IsSelected(*first));
    EXPECT_TRUE(PlayerAvatarControl::IsSelected(*second));
    // Both creatures are NPCs and share a kind, so the swap must move the existing ring and not
    // make a second one. Comparing handles proves that it is the same object.
    EXPECT_EQ(engine::At(*PlayerAvatarControl::SelectEffects,
                         static_cast<std::size_t>(second->SelectEffectType() - 1)),
              ring)
        << "one ring per kind, made once";
    // The shadow scale of 2 widens x and z, while the height stays at 1.
    EXPECT_EQ(ring->GetNode().GetTransform().LocalScale(), (engine::Vector3{2, 1, 2}))
        << "the target's shadow scale";

    PlayerAvatarControl::SwapSelectionEffect(second->ThisWeakPtr(), CreaturePtr::emptyptr);
    EXPECT_FALSE(second->IsSelected());
    EXPECT_FALSE(PlayerAvatarControl::IsSelected(*second));
    // Index -1 means that no ring is in use; 0 is already the ring of kind 1.
    EXPECT_EQ(PlayerAvatarControl::CurrentSelectIndex, -1);
}

TEST_F(PlayerControl, TheDestinationMarkerIsMadeOnceWokenAtThePointAndPutToSleep) {
    const Templates templates;
    PlayerAvatarControl::EnterMode();
    // Stopping before anything was played must be harmless and must not create the marker as a
    // side effect.
    PlayerAvatarControl::StopGotoEffect();
    EXPECT_FALSE(PlayerAvatarControl::GotoEffect.IsVaild()) << "nothing to stop before the first walk";

    PlayerAvatarControl::PlayGotoEffect({12, 0, 14});
    const engine::Handle<GameCore::RefHolder> marker = PlayerAvatarControl::GotoEffect.Object();
    ASSERT_TRUE(marker);
    // A plain pointer that is good as long as the marker exists, so it is read before LeaveMode
    // and not after.
    const auto* particle = dynamic_cast<const GameEffects::RefHolderParticle*>(marker.Get());
    ASSERT_NE(particle, nullptr);
    const engine::Vector3 at = marker->GetNode().GetTransform().Position();
    EXPECT_NEAR(at.x, 12, 1e-3);
    EXPECT_NEAR(at.z, 14, 1e-3);
    EXPECT_EQ(particle->State(), GameEffects::eEffectState::eAwaken);

    PlayerAvatarControl::StopGotoEffect();
    EXPECT_NE(particle->State(), GameEffects::eEffectState::eAwaken) << "it goes to sleep after a moment";
    PlayerAvatarControl::PlayGotoEffect({30, 0, 5});
    EXPECT_EQ(PlayerAvatarControl::GotoEffect.Object(), marker) << "the same marker is woken again";
    EXPECT_EQ(particle->State(), GameEffects::eEffectState::eAwaken);

    PlayerAvatarControl::LeaveMode();
    EXPECT_FALSE(PlayerAvatarControl::GotoEffect.IsVaild());
    // The control forgets the marker at once, but the handle to the object itself is checked after
    // frames have run.
    RunFrames();
    EXPECT_FALSE(marker) << "leaving the mode destroys it";
}

TEST_F(PlayerControl, TouchRaysMeetThePlaneAtThePlayersHeight) {
    // A height of 2, unlike the floor's 0, shows that the touch plane follows the player: the
    // plane below is created without a position, and yet the ray must meet it at y 2.
    const auto player = AddPlayer({10, 2, 10});
    const engine::Ray down{{20, 10, 30}, {0, -1, 0}};
    EXPECT_EQ(PlayerAvatarControl::GetTouchDirection(down), engine::Vector3(0)) << "no plane";
    const engine::Handle<engine::BoxCollider> plane =
        engine::Node::Create("plane")->AddComponent<engine::BoxCollider>();
    // Wide enough for the ray at x 20, z 30. Being 0.01 thick, its surface lies 0.005 from its
    // centre, which the tolerance of 0.01 on y allows for.
    plane->SetSize({1000, 0.01f, 1000});
    EntityManager::mMainPlayerPlane = plane;
    const engine::Vector3 point = PlayerAvatarControl::GetTouchPosition(down);
    EXPECT_NEAR(point.x, 20, 1e-3);
    EXPECT_NEAR(point.y, 2, 0.01);
    EXPECT_NEAR(point.z, 30, 1e-3);
    const engine::Vector3 direction = PlayerAvatarControl::GetTouchDirection(down);
    // From the player at (10, 10) to the hit at (20, 30) the offset is 10 and 20. Its length is 10
    // times the root of 5, so the unit direction is about 0.447 and 0.894, with no vertical part.
    EXPECT_NEAR(direction.x, 1 / std::sqrt(5.0f), 1e-3);
    EXPECT_NEAR(direction.z, 2 / std::sqrt(5.0f), 1e-3);
    EXPECT_EQ(direction.y, 0);
    EXPECT_EQ(PlayerAvatarControl::GetTouchPosition({{20, 10, 30}, {0, 1, 0}}), player->GetPosition3D())
        << "a ray that misses gives the player's own position";
}

TEST_F(PlayerControl, BindingAPlayerRecomputesTheOthersAndNullForgetsIt) {
    const RefreshedDisplays displays;
    const auto npc = Add<Recounted>(7, ConfigData::eEntityType::TYPE_NPC, {5, 0, 5});
    const auto monster = Add<Recounted>(8, ConfigData::eEntityType::TYPE_MONSTER, {6, 0, 5});
    // Has the main player's type but not its handle, to show that the type is what exempts a
    // creature from being recomputed.
    const auto earlier = Add<Recounted>(9, ConfigData::eEntityType::TYPE_MAIN_PLAYER, {7, 0, 5});
    // Clears the counts left from adding the creatures, so that what follows comes from the
    // binding in AddPlayer.
    for (const auto& creature : {npc, monster, earlier}) {
        creature->ai_setups = creature->camp_setups = 0;
    }
    const auto player = AddPlayer({0, 0, 0});
    for (const auto& creature : {npc, monster}) {
        EXPECT_EQ(creature->ai_setups, 1) << creature->Handle();
        EXPECT_EQ(creature->camp_setups, 1) << creature->Handle();
    }
    EXPECT_EQ(earlier->ai_setups + earlier->camp_setups, 0) << "a main player is not recomputed";
    // The matcher wants each handle exactly once in whatever order, so a second refresh of one
    // creature would fail as well.
    EXPECT_THAT(displays.refreshed, testing::UnorderedElementsAre(7, 8, 9, kPlayer))
        << "every display is refreshed, the players' too";
    EXPECT_TRUE(PlayerAvatarControl::HasPlayer());
    EXPECT_EQ(PlayerAvatarControl::PlayerHandle(), kPlayer);
    EXPECT_TRUE(PlayerAvatarControl::IsPlayer(*player));
    EXPECT_EQ(ActionSystem::ActionMainPlayer::Get(), player) << "the action trees see it";
    EXPECT_EQ(SceneMap::ScenePlayer::Position(), player->GetPosition3D()) << "and the map";
    // Binding null must also reach the places that were told of the player: the action trees and
    // the map both end up empty, and the handle reads 0.
    PlayerAvatarControl::SetPlayerAvatar(nullptr);
    EXPECT_FALSE(ActionSystem::ActionMainPlayer::Get());
    EXPECT_FALSE(SceneMap::ScenePlayer::Position());
    EXPECT_FALSE(PlayerAvatarControl::HasPlayer());
    EXPECT_EQ(PlayerAvatarControl::PlayerHandle(), 0);
    EXPECT_FALSE(PlayerAvatarControl::IsPlayer(*player));
}

TEST_F(PlayerControl, AWalkThatThePlayerCannotMakeSaysSoAtMostOnceInThreeSeconds) {
    const auto player = AddPlayer({10, 0, 10});
    player->SetAbnormalCondition(eAbnormalConditions::eForbidMove, true, false);
    const NoticesShown shown;
    // The cool-down is counted from a notice at time 0.
    RunFor(3);
    // The taps come at about 3, 4 and 6.5 seconds. The second is 1 second after the first notice
    // and stays silent; the third is 3.5 seconds after it and shows one again.
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    RunFor(1);
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_THAT(shown.notices, ElementsAre("cant_walk"));
    EXPECT_FALSE(player->IsRunningMoveCommand());
    // The third tap is just 2.5 seconds after the silent one, so a refused tap within the
    // cool-down must not start it anew.
    RunFor(2.5);
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_THAT(shown.notices, ElementsAre("cant_walk", "cant_walk"));

    // With the condition lifted the same tap starts a walk, and the count of notices stays at two.
    player->SetAbnormalCondition(eAbnormalConditions::eForbidMove, false, false);
    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_EQ(shown.notices.size(), 2u);
    EXPECT_TRUE(player->IsRunningMoveCommand());
}

TEST_F(PlayerControl, ATapDuringACastThatTakesNoNextCommandYetIsWalkedOnceTheCastAllowsIt) {
    auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    record->set_handle(kPlayer);
    record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
    record->set_hp(100);
    record->set_maxHP(100);
    // A full PlayerAvatar is built here by hand from an attribute record, without AddPlayer, so
    // position, speed and the binding to the control have to be set explicitly.
    const auto player = engine::Node::Create("hero")->AddComponent<PlayerAvatar>();
    player->InitWithAttr(record);
    player->ThisTransform().SetPosition({10, 0, 10});
    player->InitialBehaviorTree(2);
    player->SetMoveSpeed(5);
    PlayerAvatarControl::SetPlayerAvatar(player);
    // The test keeps its own reference to the cast, so that it can release it later while the
    // player is running it.
    const auto cast = engine::MakeShared<HeldCast>();
    cast->Hold(*player);
    player->RunCommand(cast);
    ASSERT_EQ(player->CurrentMainCommand(), cast.get());

    PlayerAvatarControl::OnTouchUp({20, 0, 10}, nullptr, nullptr, true);
    EXPECT_FALSE(player->IsRunningMoveCommand());
    ASSERT_TRUE(player->TailCommandOf()) << "the walk waits behind the cast";
    // The waiting command carries its destination in param0, so the tapped point is kept during
    // the cast and need not be tapped again.
    EXPECT_EQ(player->TailCommandOf()->param0, (engine::Vector3{20, 0, 10}));
    RunFrames(2);
    EXPECT_FALSE(player->IsRunningMoveCommand()) << "not while the cast holds";

    // Nothing is tapped after this. The walk that starts is the one that waited, and the tail is
    // empty once it has moved up to run.
    cast->Release();
    RunFrames(2);
    EXPECT_EQ(WalkTarget(*player), (engine::Vector3{20, 0, 10}));
    EXPECT_FALSE(player->TailCommandOf());
}

TEST_F(PlayerControl, ATappedEnemyIsSelectedWithoutAWalkAndEachWalkTellsItsKind) {
    // Sets up the hostility before either creature gets its camp. Without it the tap below would
    // have no enemy to select, and the monster would be treated like the NPC that is walked to.
    ConfigData::EntityDefines::DefineEntityEnemyCamp(kPlayerCamp, kEnemyCamp);
    const auto player = AddPlayer({10, 0, 10});
    player->SetCampValue(kPlayerCamp);
    const auto enemy = Add(7, ConfigData::eEntityType::TYPE_MONSTER, {20, 0, 10});
    enemy->SetCampValue(kEnemyCamp);
    enemy->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    // Listening starts after the set-up, so the empty string after the first tap says that
    // selecting an enemy raised no event.
    ListenToEvents(*player);

    PlayerAvatarControl::OnTouchUp({20, 0, 10}, enemy->GetNode(), nullptr, true);
    EXPECT_EQ(player->CurrentTargetHandle(), 7);
    EXPECT_FALSE(player->IsRunningMoveCommand()) << "an enemy is selected, not walked to";
    EXPECT_EQ(Heard(), "");

    CameraRoot::Place(0);
    PlayerAvatarControl::OnJoystickMoveStart();
    PlayerAvatarControl::OnJoystickMove({0, 1});
    EXPECT_TRUE(player->IsRunningMoveCommand());
    EXPECT_EQ(player->CurrentTargetHandle(), 7) << "a walk by the joystick keeps the target";
    EXPECT_EQ(Heard(), "7 7") << "the joystick's start, then its walk";
    // Ending the stick raises no event of its own: the next reading is just the 6 of the touch
    // walk.
    PlayerAvatarControl::OnJoystickMoveEnd();

    PlayerAvatarControl::OnTouchUp({30, 0, 30}, nullptr, nullptr, true);
    EXPECT_EQ(player->CurrentTargetHandle(), 0);
    EXPECT_EQ(Heard(), "6") << "a walk by touch";
    player->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
    // The tap goes to the player's own node and yields event 8 alone, without the 6 of a walk by
    // touch.
    PlayerAvatarControl::OnTouchUp(player->GetPosition3D(), player->GetNode(), nullptr, true);
    EXPECT_EQ(Heard(), "8") << "the player itself cannot be attacked";
}

TEST_F(PlayerControl, AHeldStickIsCheckedAgainAndReAimedAlongAWallItComesTo) {
    CameraRoot::Place(0);
    // Three units from the edge at x 40, so at 45 degrees the walk meets it near z 13, hence the
    // limit of 14 for the first target.
    const auto player = AddPlayer({37, 0, 10});
    PlayerAvatarControl::OnJoystickMoveStart();
    PlayerAvatarControl::OnJoystickMove(Stick(45));
    const std::optional<engine::Vector3> first = WalkTarget(*player);
    ASSERT_TRUE(first);
    EXPECT_LT(first->z, 14) << "straight to the edge at 45 degrees";
    // The stick stays where it is, one input a frame; the walk is checked again every 0.1 s.
    for (int frame = 0; frame < 40 && WalkTarget(*player) == first; ++frame) {
        RunFrames(1, 0.05);
        // The angle is the same as before, so the new target cannot come from a turn of the stick;
        // it has to come from the repeated check of the walk.
        PlayerAvatarControl::OnJoystickMove(Stick(45));
    }
    const std::optional<engine::Vector3> slide = WalkTarget(*player);
    ASSERT_TRUE(slide) << "at the edge the walk goes on along it";
    EXPECT_GT(slide->z, 30);
    EXPECT_NEAR(slide->x, 39.7f, 0.6f);
    PlayerAvatarControl::OnJoystickMoveEnd();
}

}  // namespace
}  // namespace GameLogic::testing_walk
