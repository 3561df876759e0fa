/*
 * Checks when a SceneObject creates its head-over display and which calls it sends there as
 * selection, damage, HP changes and display flags vary. The fixture installs RecordingDisplays as
 * the HUD's side; an entity that needs a display gets a RecordingDisplay through Link, and this
 * writes selected calls as text into one shared list. Tests act on the entity, then compare that
 * list, whose order matters, and the counts of links and unlinks. The display flags come from the
 * entity, from the options of its type or from the global settings.
 */
#include <gmock/gmock.h>

#include "config/rows/hud_rows.h"
#include "engine/base/text/format.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/objects/scene_object.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using Flag = Framework::eHUD_DisplayFlag;
using Calls = std::vector<std::string>;

/// Writes down what the entity asks of it.
class RecordingDisplay : public engine::Component, public IHeadOverDisplay {
public:
    // A missing name is written as "none", which tells a cleared name from an empty one.
    void SetName(const engine::OptionalText& name, bool fadeout) override {
        Note(engine::Format("name {0} {1}", name.value_or("none"), fadeout));
    }
    void SetNameColor(engine::Color) override {}
    void SetNameVisible(bool) override {}
    void SetTaskState(std::int32_t) override {}
    void SetGuildText(const std::string&, const std::string&) override {}
    void SetHUDActive(std::int32_t) override {}
    void SetPrefix(bool, const std::string&) override {}
    void SetCountDown(std::int32_t) override {}
    void SetChat(const std::string& text) override {
        Note("chat " + text);
        // Both kinds of chat set this and nothing here resets it, so IsChatDialogue stays true for
        // the rest of the display's life.
        speaking = true;
    }
    void SetChatDialogue(const std::string& text, float time) override {
        Note(engine::Format("dialogue {0} {1}", text, time));
        speaking = true;
    }
    bool IsChatDialogue() const override { return speaking; }
    void StartEmot(const std::string&, float) override {}
    void EndEmot(const std::string&) override {}
    void AttachSlot(std::int32_t, const std::string&, const std::string&) override {}
    void AttachSprite(std::int32_t, const std::string&, const std::string&) override {}
    void SetTouXian(bool, const std::string&, const std::string&, const std::string&) override {}
    void SetHPBarSprite(const engine::Shared<engine::Sprite>&) override {}
    void ShowHPBar(float ratio, bool fadeout) override {
        Note(engine::Format("show {0} {1}", ratio, fadeout));
    }
    void UpdateHPBar(float ratio) override { Note(engine::Format("update {0}", ratio)); }
    void HideHP(bool fadeout) override { Note(engine::Format("hide {0}", fadeout)); }
    // With the display always offering an MP bar, whether one is shown depends on the entity's
    // type and its record alone.
    bool HasMPBar() const override { return true; }
    void ShowMPBar(float ratio, bool fadeout) override { Note(engine::Format("mp {0} {1}", ratio, fadeout)); }
    void UpdateMPBar(float) override {}
    void SetOfflineText(bool) override {}
    void SetVisible(bool) override {}
    void SetMonDelayTime(float) override {}
    engine::Transform& DisplayTransform() const override { return GetTransform(); }

    // Needs the list that Link sets right after creating the component; calls is null until then.
    void Note(std::string call) { calls->push_back(std::move(call)); }

    Calls* calls = nullptr;
    bool speaking = false;
};

REGISTER_CLASS(RecordingDisplay, engine::Component);

/// The HUD's side: one recording display per entity, and the settings' flags.
class RecordingDisplays : public IHeadOverDisplays {
public:
    engine::Handle<IHeadOverDisplay> Link(SceneObject& /*target*/, int /*prefab_index*/) override {
        ++links;
        // The display shares the list of this object, so calls from a display that was replaced
        // and from its successor end up in one sequence.
        const auto display = engine::Node::Create("display")->AddComponent<RecordingDisplay>();
        display->calls = &calls;
        return display;
    }
    void Unlink(engine::Handle<IHeadOverDisplay> /*display*/) override { ++unlinks; }
    void RefreshCondition(SceneObject& /*target*/) override {}
    Flag GlobalNameFlag() const override { return global_name; }
    Flag GlobalHPFlag() const override { return global_hp; }
    const ConfigData::entity_hud_option* GetOption(int /*entity_type*/) const override {
        // Null until a test sets an option, which stands for a type without options of its own.
        return option.get();
    }

    Calls calls;
    int links = 0;
    int unlinks = 0;
    Flag global_name = Flag::eNever;
    Flag global_hp = Flag::eNever;
    std::unique_ptr<ConfigData::entity_hud_option> option;
};

class DisplayedEntity : public SceneObject {
public:
    // The flag keeps one display per life of the entity: further calls link nothing until it is
    // cleared again.
    void CreateHUD() override {
        if (!_mHasHUD) {
            _mHasHUD = true;
            _mHudHP = IHeadOverDisplays::Installed()->Link(*this, mHUDPrefabIndex);
        }
    }
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
};

REGISTER_CLASS(DisplayedEntity, SceneObject);

class HeadOverDisplays : public support::GameFixture {
protected:
    // The displays are installed before the entity is initialised, so any HUD call from then on
    // finds them. The record's 100 of 200 HP is the source of the 0.5 in many of the expected
    // lists.
    HeadOverDisplays() {
        IHeadOverDisplays::Install(&displays);
        entity->SetEntityName("Wolf");
        record->set_type(1);
        record->set_maxHP(200);
        record->set_hp(100);
        entity->InitWithAttr(record);
    }
    // Uninstalls the displays while the member still exists, so the static pointer does not
    // outlive it.
    ~HeadOverDisplays() override { IHeadOverDisplays::Install(nullptr); }

    // Empties the list as it hands it over, so a later check in the same test sees just the calls
    // made since.
    Calls Take() { return std::exchange(displays.calls, {}); }

    RecordingDisplays displays;
    engine::Shared<NetWorkUnit::monster_attr> record =
        PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    engine::Handle<DisplayedEntity> entity = engine::Node::Create("entity")->AddComponent<DisplayedEntity>();
};

TEST_F(HeadOverDisplays, ANameToHideMakesNoDisplay) {
    // Clearing or hiding has nothing to act on yet and must not create a display for it. Once
    // "Wolf" has created one, the same call does go through, as "name none False".
    entity->SetHUDName(std::nullopt, false);
    entity->HideHPBar(false);
    EXPECT_EQ(displays.links, 0);
    entity->SetHUDName("Wolf", true);
    entity->SetHUDName(std::nullopt, false);
    EXPECT_EQ(displays.links, 1);
    EXPECT_THAT(Take(), testing::ElementsAre("name Wolf True", "name none False"));
}

TEST_F(HeadOverDisplays, AnEntityThatDoesNotCareFollowsTheGlobalSelectionFlag) {
    entity->HUD_Name_DisplayFlag = Flag::eDontCare;
    entity->HUD_HP_DisplayFlag = Flag::eDontCare;
    // The global name flag stays at eNever, so selection brings the bar alone and no name.
    displays.global_hp = Flag::eOnSelect;
    entity->OnSelected();
    entity->OnDeselected();
    EXPECT_THAT(Take(), testing::ElementsAre("show 0.5 False", "hide False"));
}

TEST_F(HeadOverDisplays, HarmShowsTheBarAndRegenerationOnlyUpdatesIt) {
    entity->HUD_HP_DisplayFlag = Flag::eOnHarm;
    entity->OnRecvDamage(10);
    // Harm, the change of the record and the reported drop together leave a single show, at 90 /
    // 200 = 0.45. The rise to 150 is no harm, so the bar gets 150 / 200 = 0.75 as an update and is
    // not shown anew.
    record->SetULong(8, 90, true);
    entity->OnHPChange(90, 100);
    entity->OnHPChange(150, 90);
    EXPECT_THAT(Take(), testing::ElementsAre("show 0.45 True", "update 0.75"));
}

TEST_F(HeadOverDisplays, SelectionDecidesTheFadeOnEveryHPChange) {
    entity->HUD_HP_DisplayFlag = Flag::eOnSelect_OnChangeHP;
    // The ratio follows the HP passed in, not the record, which still says 100: 50 / 200 = 0.25.
    // The selection after it reads the record and gives 0.5. An unselected entity's bar fades out,
    // a selected one's stays.
    entity->OnHPChange(50, 100);
    entity->OnSelected();
    entity->OnHPChange(100, 50);
    EXPECT_THAT(Take(), testing::ElementsAre("show 0.25 True", "show 0.5 False", "show 0.5 False"));
    EXPECT_EQ(displays.links, 1);
}

TEST_F(HeadOverDisplays, AMaximumOfZeroLeavesTheBarsAlone) {
    // No ratio exists for a maximum of zero, so neither a change of HP nor a direct request may
    // reach the display, even with the flag at eAlways.
    record->set_maxHP(0);
    entity->HUD_HP_DisplayFlag = Flag::eAlways;
    entity->OnHPChange(50, 100);
    entity->ShowHPBar(false);
    EXPECT_THAT(Take(), testing::IsEmpty());
}

TEST_F(HeadOverDisplays, TheMPBarShowsForTypesThatTheOptionsGiveOne) {
    // These two fields make the MP ratio, 30 / 60 = 0.5. The first ShowHPBar still gives no MP
    // line, because type 1 has not been named in the options.
    record->SetInt(10, 30, false);
    record->SetInt(14, 60, false);
    entity->ShowHPBar(true);
    OptionInterface::SetEntityTypeSupportMPBar({1});
    entity->ShowHPBar(true);
    // With the divisor at zero the MP bar is left out, though the type supports it, and the HP bar
    // is shown as before.
    record->SetInt(14, 0, false);
    entity->ShowHPBar(false);
    EXPECT_THAT(Take(),
                testing::ElementsAre("show 0.5 True", "show 0.5 True", "mp 0.5 True", "show 0.5 False"));
}

TEST_F(HeadOverDisplays, TypeOptionsGiveWayToAnEntitysOwnUnlessOverriding) {
    displays.option = std::make_unique<ConfigData::entity_hud_option>();
    displays.option->name_flag = 2;
    displays.option->hp_flag = 1;
    // The entity's own entry is found by its EntityID and beats the type's flags of 2 and 1.
    displays.option->entity_dict[entity->EntityID()] = {
        .id = entity->EntityID(), .name_flag = 5, .hp_flag = 4};
    entity->SetupHUDFlags();
    EXPECT_EQ(entity->HUD_Name_DisplayFlag, Flag::eOnSelect);
    EXPECT_EQ(entity->HUD_HP_DisplayFlag, Flag::eOnChangeHP);
    // Now the type's flags win over the entry: name_flag 2 becomes eAlways, and the setup shows
    // the name at once.
    displays.option->overriding = true;
    entity->SetupHUDDisplay(true);
    EXPECT_EQ(entity->HUD_Name_DisplayFlag, Flag::eAlways);
    EXPECT_THAT(Take(), testing::ElementsAre("name Wolf True"));
}

TEST_F(HeadOverDisplays, ARefreshShowsWhatItsFlagsAlwaysShowAndHidesWhatTheyNeverShow) {
    entity->HUD_Name_DisplayFlag = Flag::eAlways;
    entity->HUD_HP_DisplayFlag = Flag::eNever;
    entity->RefreshHUDDisplay(true);
    entity->HUD_Name_DisplayFlag = Flag::eNever;
    entity->HUD_HP_DisplayFlag = Flag::eAlways;
    entity->RefreshHUDDisplay(true);
    // Flags that wait for an event cause no call in a refresh, so this third round adds nothing to
    // the four lines expected below.
    entity->HUD_Name_DisplayFlag = Flag::eOnSelect;
    entity->HUD_HP_DisplayFlag = Flag::eOnHarm;
    entity->RefreshHUDDisplay(true);
    EXPECT_THAT(Take(),
                testing::ElementsAre("name Wolf True", "hide True", "name none True", "show 0.5 True"));

    // The scripts' flags reach only what the entity leaves to the global settings.
    entity->HUD_Name_DisplayFlag = Flag::eDontCare;
    // The first argument is for names, the second for HP bars. Here the name follows eAlways,
    // while the bar keeps its own eOnHarm and ignores eNever; in the next call the roles are
    // swapped, so just "hide False" is added.
    entity->RefreshHUDDisplay(Flag::eAlways, Flag::eNever);
    entity->HUD_Name_DisplayFlag = Flag::eAlways;
    entity->HUD_HP_DisplayFlag = Flag::eDontCare;
    entity->RefreshHUDDisplay(Flag::eNever, Flag::eNever);
    EXPECT_THAT(Take(), testing::ElementsAre("name Wolf False", "hide False"));

    // A name whose own flag is eAlways is written again instead of being cleared; the bar is
    // hidden.
    entity->HideHUDDisplay(true);
    EXPECT_THAT(Take(), testing::ElementsAre("name Wolf True", "hide True"));
}

TEST_F(HeadOverDisplays, ANewDialogueCoolDownReplacesTheOldOne) {
    // The second cool-down starts at 1 s and ends at 6 s. The check at 2.5 s lies past the end of
    // the first one, at 2 s, and the check at 6.2 s lies past the end of the second.
    entity->SetChatDialogueCoolTime(2);
    support::RunFor(1);
    entity->SetChatDialogueCoolTime(5);
    support::RunFor(1.5);
    EXPECT_TRUE(entity->IsChatDialogueCool()) << "the first cool-down was cancelled";
    support::RunFor(3.7);
    EXPECT_FALSE(entity->IsChatDialogueCool());
    entity->SetChatDialogueCoolTime(5);
    // A new dialogue ends a running cool-down at once, without a frame passing.
    entity->SetChatDialogue("hi", 1);
    EXPECT_FALSE(entity->IsChatDialogueCool());
}

TEST_F(HeadOverDisplays, TheDisplayGoesBackWithTheRecycle) {
    entity->SetChat("hello");
    entity->OnRecycle();
    EXPECT_EQ(displays.unlinks, 1);
    // The entity must drop its reference along with the unlink, or the chat below would go to the
    // display it gave back.
    EXPECT_FALSE(entity->GetHudNode());
    entity->SetChat("again");
    EXPECT_EQ(displays.links, 2) << "the next life makes its own";
}

class ScriptedHeadOverDisplays : public HeadOverDisplays, public support::LuaSandbox {};

TEST_F(ScriptedHeadOverDisplays, AScriptPutsWordsOverTheEntitysHead) {
    SetGlobal("e", engine::Handle<SceneObject>(entity));
    // Asking about a dialogue answers false without creating a display; the first words do that,
    // and both chat calls then share it.
    EXPECT_FALSE(Eval<bool>("e:IsChatDialogue()"));
    EXPECT_EQ(displays.links, 0);
    RunLua("e:SetChat('Hello!') e:SetChatDialogue('Over here', 2.5)");
    EXPECT_TRUE(Eval<bool>("e:IsChatDialogue()"));
    EXPECT_EQ(displays.links, 1);
    EXPECT_THAT(Take(), testing::ElementsAre("chat Hello!", "dialogue Over here 2.5"));
}

}  // namespace
}  // namespace GameLogic
