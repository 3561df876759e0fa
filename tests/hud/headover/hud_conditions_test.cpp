/*
 * Runs the name-colour and HP-bar conditions of a head-over configuration against avatars that
 * have plates on a HUD canvas. The fixture installs a display provider, builds canvas and
 * configuration, and creates avatars whose CreateHUD links them through that provider. Tests then
 * swap the condition lists of the shared group, call RefreshHUDCondition by hand and read the
 * colour back from the plate's name text. The installed displays and the main player are global
 * state, so the destructor takes both back after each test.
 */
#include "hud/headover/hud_conditions.h"

#include <gmock/gmock.h>

#include "control/player/player_avatar_control.h"
#include "creatures/players/avatar.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/texture.h"
#include "engine/render/sprites/sprite.h"
#include "hud_fixture.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/lua_fixture.h"

namespace hud_testing {
namespace {

using CSGUI::HUDConditionType;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kYellow{1, 1, 0, 1};
constexpr engine::Color kDarkGreen{0, 0.5f, 0, 1};

/// Links creatures' displays on the HUD canvas and leaves the conditions to the test.
class CanvasDisplays : public GameLogic::IHeadOverDisplays {
public:
    // The index is ignored and key 1 is used for each creature, which matches the single row that
    // MakeCanvas adds when it is given none.
    engine::Handle<GameLogic::IHeadOverDisplay> Link(GameLogic::SceneObject& target, int /*index*/) override {
        return HUDCanvas::LinkActor(target, 1);
    }
    void Unlink(engine::Handle<GameLogic::IHeadOverDisplay> display) override {
        if (const auto comp = display.As<HUDComponent>()) {
            comp->Despawn();
        }
    }
    // Left empty so that nothing is coloured through this route. A colour seen in a test therefore
    // comes from the test's own RefreshHUDCondition call.
    void RefreshCondition(GameLogic::SceneObject& /*target*/) override {}
    Framework::eHUD_DisplayFlag GlobalNameFlag() const override {
        return Framework::eHUD_DisplayFlag::eNever;
    }
    Framework::eHUD_DisplayFlag GlobalHPFlag() const override { return Framework::eHUD_DisplayFlag::eNever; }
    const ConfigData::entity_hud_option* GetOption(int /*entity_type*/) const override { return nullptr; }
};

/// Players with plates, and a configuration whose group for their type names them by
/// [attack state, name colour] and a second group of the same type that would paint them yellow.
class Conditions : public HudScene {
protected:
    // The order matters: the displays and the canvas must exist before the Player calls below,
    // because CreateHUD links through them.
    Conditions() {
        GameLogic::IHeadOverDisplays::Install(&displays);
        MakeCanvas();
        const engine::Handle<engine::Node> holder = engine::Node::Create("config");
        // The node is dormant until SetParent at the end of the constructor, so the component
        // wakes with its groups and display time already in place.
        const engine::Handle<engine::Node> node = engine::Node::CreateDormant("conditions");
        config = node->AddComponent<CSGUI::HUDCanvasConditionConfig>();
        config->HPDisplayTime = 4;
        attack = engine::MakeShared<CSGUI::AttackState_Condition>();
        attack->AttackColor = kRed;
        attack->nameColor = kGreen;
        name = engine::MakeShared<CSGUI::NameColor_Condition>();
        name->nameColor = kBlue;
        // Kept out of the group at first. Tests that need the camp condition put it into the list
        // themselves.
        camp = engine::MakeShared<CSGUI::NameColor_CampCondition>();
        camp->sameCampNameColor = kYellow;
        // Mask 0x80 gives a grey name, which the attack condition accepts. Mask 0 gives a player
        // it passes over, so the next condition in the list decides.
        grey = Player(0x80);
        plain = Player(0);
        group = engine::MakeShared<CSGUI::HUDConditionAsset>();
        group->entityType = static_cast<int>(grey->EntityType());
        group->nameConditions = {attack, name};
        // It comes second and has the same entity type, so its yellow would appear on a name only
        // if the lookup went past the first matching group.
        const auto shadow = engine::MakeShared<CSGUI::HUDConditionAsset>();
        shadow->entityType = group->entityType;
        const auto yellow = engine::MakeShared<CSGUI::NameColor_Condition>();
        yellow->nameColor = kYellow;
        shadow->nameConditions = {yellow};
        config->HUDConditionGroupConfig = {group, shadow};
        node->SetParent(holder);
    }
    // The displays are a member of this fixture, so they have to be uninstalled here, or the
    // global would point at a destroyed object.
    ~Conditions() override {
        GameState::PlayerAvatarControl::Reset();
        GameLogic::IHeadOverDisplays::Install(nullptr);
    }

    // Builds an avatar from a pooled attribute record. The record is filled before InitWithAttr,
    // and CreateHUD comes last so that the plate is linked for a creature that already has its
    // attributes and handle.
    static engine::Handle<GameLogic::Avatar> Player(std::uint32_t social, std::uint32_t team = 0) {
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_teamId(team);
        record->set_hp(100);
        record->set_maxHP(100);
        record->set_socialMask(social);
        const auto player = engine::Node::Create("player")->AddComponent<GameLogic::Avatar>();
        player->InitWithAttr(record);
        // Static, so the count runs on over all tests in the process and no two avatars made here
        // share a handle.
        static std::int64_t handles = 0;
        player->SetHandle(++handles);
        player->CreateHUD();
        return player;
    }

    // Reads the colour from the text on the plate and not from the creature's own field. The
    // creature must have a HUD already, since the cast result is used without a check.
    static engine::Color NameColorOf(const GameLogic::Creature& creature) {
        return creature.GetHudNode().As<HUDComponent>()->NameText->GetColor();
    }

    CanvasDisplays displays;
    engine::Handle<CSGUI::HUDCanvasConditionConfig> config;
    engine::Shared<CSGUI::AttackState_Condition> attack;
    engine::Shared<CSGUI::NameColor_Condition> name;
    engine::Shared<CSGUI::NameColor_CampCondition> camp;
    engine::Shared<CSGUI::HUDConditionAsset> group;
    engine::Handle<GameLogic::Avatar> grey;
    engine::Handle<GameLogic::Avatar> plain;
};

TEST_F(Conditions, AGreyNamedPlayerGetsTheAttackColourAndTheWalkStops) {
    EXPECT_FLOAT_EQ(HUDComponent::hp_display_delay(), 4) << "the configuration's timings";
    // For grey the attack condition applies first and gives red; had the walk gone on, the name
    // condition would have painted blue over it. For plain the attack condition does not apply, so
    // the walk reaches blue.
    config->RefreshHUDCondition(*grey);
    config->RefreshHUDCondition(*plain);
    EXPECT_EQ(NameColorOf(*grey), kRed);
    EXPECT_EQ(NameColorOf(*plain), kBlue);

    // The group holds this same object, so changing its alpha takes effect on the next refresh
    // without rebuilding the list.
    name->nameColor.a = 0;
    plain->mEntityNameColor = kDarkGreen;
    config->RefreshHUDCondition(*plain);
    EXPECT_EQ(NameColorOf(*plain), kDarkGreen) << "a transparent condition colour means the creature's own";
}

TEST_F(Conditions, TheCampConditionActsOnlyWhileSwitchedOn) {
    group->nameConditions = {camp};
    GameState::PlayerAvatarControl::SetPlayerAvatar(grey);
    // Paints the name white before each refresh. Otherwise yellow left over from an earlier call
    // could pass for the result of this one.
    const auto refresh = [&] {
        plain->SetNameColor(engine::kWhite);
        config->RefreshHUDCondition(*plain);
        return NameColorOf(*plain);
    };
    // The camp condition is still off here, and white also shows that the second group was not
    // consulted as a fallback.
    EXPECT_EQ(refresh(), engine::kWhite);
    config->EnableHUDNameCondition(group->entityType,
                                   {{static_cast<int>(HUDConditionType::NameColor_Condition), false},
                                    {static_cast<int>(HUDConditionType::NameColor_CampCondition), true}});
    EXPECT_EQ(refresh(), kYellow);
    // Puts the switches back to their authored state: camp goes off again although the call above
    // had turned it on.
    config->ResetHUDCondition();
    EXPECT_EQ(refresh(), engine::kWhite);
    EXPECT_TRUE(attack->Enable);
    EXPECT_FALSE(camp->Enable);
}

// No main player is set in this test. The friend condition still reports true, which ends the
// walk, while a disabled or null condition reports false and lets the walk go on.
TEST_F(Conditions, AnHPBarListLedByTheFriendConditionStopsWithoutAMainPlayer) {
    const auto friends = engine::MakeShared<CSGUI::HPBar_FriendCondition>();
    const auto team = engine::MakeShared<CSGUI::HPBar_TeamCondition>();
    team->Enable = false;
    group->hpBarConditions = {friends, team};
    config->RefreshHUDCondition(*plain);
    EXPECT_TRUE(CSGUI::HUDCondition_Handler::Apply(friends.get(), *plain));
    EXPECT_FALSE(CSGUI::HUDCondition_Handler::Apply(team.get(), *plain)) << "switched off";
    EXPECT_FALSE(CSGUI::HUDCondition_Handler::Apply(nullptr, *plain));
}

TEST_F(Conditions, ARedNameAndATeamMateAreMarkedByTheirConditions) {
    const auto good_evil = engine::MakeShared<CSGUI::GoodEvil_Condition>();
    good_evil->nameColor = kRed;
    // Mask 0x100 satisfies the good-evil condition and gives red. The grey player, with 0x80,
    // falls through to the second entry and becomes blue.
    group->nameConditions = {good_evil, name};
    const engine::Handle<GameLogic::Avatar> red = Player(0x100, 5);
    config->RefreshHUDCondition(*red);
    config->RefreshHUDCondition(*grey);
    EXPECT_EQ(NameColorOf(*red), kRed);
    EXPECT_EQ(NameColorOf(*grey), kBlue) << "a grey name is no red one";

    const auto team = engine::MakeShared<CSGUI::HPBar_TeamCondition>();
    // The picture's content does not matter. The check below compares the sprite object itself
    // with the one the bar is showing.
    team->sameTeamHPSprite = engine::MakeShared<engine::Sprite>(
        engine::MakeShared<engine::ImageTexture>(engine::Picture::Filled(4, 4, {255, 255, 255, 255})),
        engine::SpriteLayout{});
    // Shares team 5 with the red player, so red counts as a team mate. Team 0, which plain has,
    // means no team and must not match.
    const engine::Handle<GameLogic::Avatar> me = Player(0, 5);
    GameState::PlayerAvatarControl::SetPlayerAvatar(me);
    EXPECT_TRUE(CSGUI::HUDCondition_Handler::Apply(team.get(), *red));
    EXPECT_EQ(red->GetHudNode().As<HUDComponent>()->hpProgress->progressImage->OverrideSprite(),
              team->sameTeamHPSprite);
    EXPECT_FALSE(CSGUI::HUDCondition_Handler::Apply(team.get(), *me)) << "the main player himself";
    EXPECT_FALSE(CSGUI::HUDCondition_Handler::Apply(team.get(), *plain)) << "in no team";
}

// Adds a Lua sandbox to the same scene, so that scripts act on the configuration set up by the
// base fixture.
class ScriptedConditions : public Conditions, public support::LuaSandbox {};

TEST_F(ScriptedConditions, AScriptResetsEveryConditionToHowItWasAuthored) {
    group->nameConditions = {camp};
    GameState::PlayerAvatarControl::SetPlayerAvatar(grey);
    config->EnableHUDNameCondition(group->entityType,
                                   {{static_cast<int>(HUDConditionType::NameColor_CampCondition), true}});
    ASSERT_TRUE(camp->Enable);
    // The script names no configuration, so the call has to reach the one that this fixture woke.
    RunLua("GameInterface.ResetHUDCondition()");
    EXPECT_FALSE(camp->Enable);
    // White is set first, so that finding it unchanged after the refresh proves the camp condition
    // no longer acts.
    plain->SetNameColor(engine::kWhite);
    config->RefreshHUDCondition(*plain);
    EXPECT_EQ(NameColorOf(*plain), engine::kWhite);
}

}  // namespace
}  // namespace hud_testing
