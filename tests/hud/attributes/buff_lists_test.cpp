/*
 * Tests two lists that show an entity's buffs: a detailed one with a row of texts and a countdown
 * per buff, and a compact one with clickable icons. SetTarget registers a list with the
 * EntityBuffManager and builds its items from the buffs in the creature's record. From then on the
 * tests call the hub's add, update, remove and clear by hand, and the list changes its items,
 * which are keyed by buff handle. The callback given to SetTarget hears a click on an icon and the
 * removal of the last detail row. The last tests do the same from Lua.
 */
#include "attribute_fixture.h"
#include "core/text/language.h"
#include "engine/base/time.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "hud/attributes/buff_icon_lists.h"
#include "net/messages/wire_structs.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "ui/images/image_loaders.h"

namespace CSGUI::testing_attributes {
namespace {

using Buff = NetWorkUnit::otherPlayerbufferStruct;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Creature 5 with three buffs, the second without an icon; the hub tells the lists of changes to them.
class BuffLists : public AttributeFixture {
protected:
    BuffLists() {
        // descParam is nested by level, then layer, then placeholder, with level and layer counted
        // from 1. For buff 3, level 2 and layer 2 lead to [5], and the description reads "5%".
        support::WriteTable("buffconfig", R"([
            {"id": 1, "icon": 1203, "name": "Might", "desc": "Attack +{0}, speed {1}, reach {2}",
             "descParam": [[[1.5, 2, 0.1]]]},
            {"id": 2, "icon": 0, "name": "Hidden"},
            {"id": 3, "icon": 7, "name": "Haste", "desc": "{0}%", "descParam": [[[3]], [[4], [5]]]}])");
        // One key is known here, the format of the layer count, so a buff of one layer reads "1
        // layers".
        GameCore::Language::SetLookup([](const std::string& key) -> engine::OptionalText {
            return key == "buff_layer_count_fmt" ? engine::OptionalText("{0} layers") : std::nullopt;
        });
        GameCore::Language::Init();
        creature = Add(5, ConfigData::eEntityType::TYPE_MONSTER);
        // Times are in milliseconds: 3725900 is 3725.9 seconds, and -1 stands for a buff without a
        // time limit.
        for (const auto& [handle, id, ms] : {std::tuple{41, 1, 3725900}, {42, 2, 1000}, {43, 3, -1}}) {
            auto buff = engine::MakeShared<Buff>();
            buff->buff_handle = handle;
            buff->id = id;
            buff->reset_time = ms;
            // The time left is counted from the moment of receipt, so this has to be the current
            // time for the countdown to start at reset_time.
            buff->recv_time = engine::Time::Now();
            buff->layer = 1;
            buff->level = 1;
            RecordOf(creature).buffs.push_back(buff);
        }
        hub = GameLogic::EntityBuffManager::Instance();

        m_templates = engine::Node::Create("templates");
        // The templates hang under an inactive parent, which keeps them out of the running scene
        // while the lists copy them.
        m_templates->SetActive(false);
        row = Item("row", m_templates);
        // Rows are filled by child name, so these names are part of what a row template must
        // provide.
        for (const char* label : {"BuffName", "BuffLevel", "BuffDec", "BuffTime"}) {
            Label(label)->GetNode().SetParent(row, engine::Placement::KeepLocal);
        }
        const engine::Handle<engine::Node> row_icon = Item("BuffIcon", row);
        row_icon->AddComponent<CSGUIImage>()->IconImage = row_icon->AddComponent<engine::Image>();
        icon = Item("icon", m_templates);
        icon->AddComponent<CSGUIImage>()->IconImage = icon->AddComponent<engine::Image>();
        icon->AddComponent<engine::Button>();
    }

    static engine::Handle<engine::Node> Item(const std::string& name, engine::Handle<engine::Node> parent) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, parent);
        node->AddComponent<engine::RectTransform>();
        return node;
    }

    engine::Handle<BuffItemShowList> Details() {
        const engine::Handle<BuffItemShowList> list =
            engine::Node::Create("details")->AddComponent<BuffItemShowList>();
        list->m_IteamPrefab = row;
        list->m_GridRoot = Item("grid", &list->GetNode())->GetComponent<engine::RectTransform>();
        // The starting height of 20 is the list's margin. Each row adds 100, so two rows make 220.
        list->m_GridRoot->SetSize({300, 20});
        return list;
    }

    engine::Handle<ActiverBuffMinList> Icons() {
        const engine::Handle<ActiverBuffMinList> list =
            engine::Node::Create("icons")->AddComponent<ActiverBuffMinList>();
        list->m_IteamPrefab = icon;
        list->m_GridRoot = &Item("grid", &list->GetNode())->GetTransform();
        return list;
    }

    static std::string Text(const engine::Handle<engine::Node>& row, const char* label) {
        return row->FindChild(label)->GetComponent<engine::Text>()->GetText();
    }

    // Finds the entry in the creature's own record and returns a reference to it, so that a test
    // can hand the hub the same object. An unknown handle throws.
    const Buff& BuffOf(std::int64_t handle) const {
        for (const auto& buff : RecordOf(creature).buffs) {
            if (buff->buff_handle == handle) {
                return *buff;
            }
        }
        throw engine::KeyError("no buff {0}", handle);
    }

    engine::Handle<GameLogic::Creature> creature;
    engine::Handle<GameLogic::EntityBuffManager> hub;
    engine::Handle<engine::Node> m_templates;
    engine::Handle<engine::Node> row;
    engine::Handle<engine::Node> icon;
    std::vector<std::string> clicks;
    // Writes down a call as "id,time,count", which lets a test check both how often it was called
    // and with what.
    CSGUIEntityBufferListenerBase::OnBuffClick note = [this](int id, int time, int count) {
        clicks.push_back(std::to_string(id) + "," + std::to_string(time) + "," + std::to_string(count));
    };
};

TEST_F(BuffLists, TheDetailListShowsARowPerBuffWithAnIconAndGrowsByRows) {
    const auto list = Details();
    list->SetTarget(5, note);
    // Three buffs give two rows, as buff 42 has no icon and is skipped.
    ASSERT_THAT(list->Rows(), SizeIs(2));
    EXPECT_EQ(list->m_GridRoot->Size().y, 220);
    const engine::Handle<engine::Node> might = list->Rows().at(41);
    EXPECT_EQ(Text(might, "BuffName"), "Might");
    EXPECT_EQ(Text(might, "BuffLevel"), "1 layers");
    EXPECT_EQ(Text(might, "BuffDec"), "Attack +1.5, speed 2, reach 0.1") << "floats in their shortest form";
    EXPECT_EQ(Text(might, "BuffTime"), "01:02:05");
    EXPECT_EQ(might->FindChild("BuffIcon")->GetComponent<CSGUIImage>()->IconName, "icon_buff_1203");
    EXPECT_EQ(Text(list->Rows().at(43), "BuffTime"), "不限时");

    support::RunFor(1.0);
    // Slightly more than a second has passed since receipt: about 3724.9 seconds are left, cut to
    // 3724.
    EXPECT_EQ(Text(might, "BuffTime"), "01:02:04") << "counted down every frame";
    EXPECT_EQ(Text(list->Rows().at(43), "BuffTime"), "不限时");

    hub->OnAddBuff(*creature, BuffOf(41));
    // The replaced row needs a frame to leave the grid, so the children are counted after one.
    support::RunFrames();
    EXPECT_THAT(list->Rows(), SizeIs(2));
    EXPECT_EQ(list->m_GridRoot->ChildCount(), 2) << "a buff added again replaces its row";
    EXPECT_EQ(list->m_GridRoot->Size().y, 220);
}

TEST_F(BuffLists, TheTimeLeftReadsHoursMinutesAndSecondsOfTheWholeSeconds) {
    // Fractions are cut, not rounded, and hours are not wrapped into days: 40000 is 11 hours, 6
    // minutes and 40 seconds, and 360000 reads 100 hours. A negative time gives the text for no
    // limit.
    const std::vector<std::pair<float, std::string>> cases = {{3725.9f, "01:02:05"},
                                                              {0.4f, "00:00:00"},
                                                              {40000, "11:06:40"},
                                                              {-1, "不限时"},
                                                              {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(BuffItemShowList::FormatRemainTime(seconds), text) << seconds;
    }
}

TEST_F(BuffLists, ADescriptionOutsideItsTableReadsErrorAndIsLogged) {
    support::LogCapture log;
    const auto list = Details();
    list->SetTarget(5, note);
    // Buff 3 has one layer at level 1 and two at level 2, so the last three cases miss the table
    // by a level too high, a level of 0 and a layer too high.
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {2, 2, "5%"}, {2, 1, "4%"}, {3, 1, "error"}, {0, 1, "error"}, {2, 3, "error"}};
    for (const auto& [level, layer, text] : cases) {
        Buff changed = BuffOf(43);
        changed.level = static_cast<std::uint8_t>(level);
        changed.layer = static_cast<std::uint8_t>(layer);
        list->OnUpdateBuff(changed);
        EXPECT_EQ(Text(list->Rows().at(43), "BuffDec"), text) << level << ", " << layer;
    }
    // The logged level is the index counted from 0, so level 3 appears as 2 and level 0 as -1,
    // whereas the layer is logged as it came.
    for (const char* line : {"BUFF DataLevel=2越界BUFF ID=3", "BUFF DataLevel=-1越界BUFF ID=3",
                             "BUFF Datalayer=3越界BUFF ID=3"}) {
        EXPECT_THAT(log.Errors(), testing::Contains(line));
    }
    EXPECT_EQ(log.Count("越界"), 3);
    // The level here is a valid 1, and layer 1 would read "3%". The "error" left by the case
    // before shows that a layer of 0 does not write the text.
    Buff no_layer = BuffOf(43);
    no_layer.layer = 0;
    list->OnUpdateBuff(no_layer);
    EXPECT_EQ(Text(list->Rows().at(43), "BuffDec"), "error") << "a layer of 0 keeps the text it had";
}

TEST_F(BuffLists, RemovingTheLastRowTellsTheOwnerAndClearingDoesNot) {
    const auto list = Details();
    list->SetTarget(5, note);
    hub->OnRemoveBuff(*creature, BuffOf(41));
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_EQ(list->m_GridRoot->Size().y, 120);
    // The second removal empties the list, and this alone reaches the callback, with zeros for all
    // three arguments.
    hub->OnRemoveBuff(*creature, BuffOf(43));
    EXPECT_THAT(clicks, ElementsAre("0,0,0"));
    EXPECT_EQ(list->m_GridRoot->Size().y, 20);

    hub->OnAddBuff(*creature, BuffOf(41));
    // Clearing empties the list as well, but the count of calls stays at the one from before, and
    // the height returns to 20.
    hub->OnClearBuff(5, false);
    EXPECT_THAT(clicks, SizeIs(1));
    EXPECT_THAT(list->Rows(), IsEmpty());
    EXPECT_EQ(list->m_GridRoot->Size().y, 20);
}

TEST_F(BuffLists, TheOwnerMayLetGoOfTheListWhenItBecomesEmpty) {
    const auto list = Details();
    // The callback destroys the list from inside the list's own removal code, so nothing after
    // that call may touch the list.
    list->SetTarget(5, [&list](int, int, int) { engine::DestroyNow(list); });
    hub->OnRemoveBuff(*creature, BuffOf(41));
    hub->OnRemoveBuff(*creature, BuffOf(43));
    EXPECT_FALSE(list);
    EXPECT_THAT(hub->ListenersOf(5), IsEmpty());
    // With the list gone, the hub must cope with an entity that has no listeners.
    hub->OnAddBuff(*creature, BuffOf(41));
}

TEST_F(BuffLists, TheHandleAlreadyFollowedChangesNothingNotEvenTheCallback) {
    const auto list = Details();
    list->SetTarget(5, note);
    // The same handle makes this call a no-op. The first callback is still the one that hears the
    // removal, and the list is registered once, not twice.
    list->SetTarget(5, [](int, int, int) {});
    hub->OnRemoveBuff(*creature, BuffOf(41));
    hub->OnRemoveBuff(*creature, BuffOf(43));
    EXPECT_THAT(clicks, ElementsAre("0,0,0"));
    EXPECT_THAT(hub->ListenersOf(5), SizeIs(1));
}

TEST_F(BuffLists, TheDetailListReadsTheHubsOwnEntries) {
    const auto list = Details();
    list->SetTarget(5, note);
    // The change goes straight into the record's entry, without telling the hub. The row shows it,
    // so the list must hold the shared entry and not a copy.
    auto& might = const_cast<Buff&>(BuffOf(41));
    might.reset_time = 10000;
    support::RunFrames();
    EXPECT_EQ(Text(list->Rows().at(41), "BuffTime"), "00:00:09") << "10 s from when it was read, a frame ago";
}

TEST_F(BuffLists, TheCompactListShowsAClickableIconPerBuffThatIgnoresLaterChanges) {
    const auto list = Icons();
    list->SetTarget(5, note);
    ASSERT_THAT(list->Items(), SizeIs(2));
    const engine::Handle<engine::Node> might = list->Items().at(41);
    EXPECT_EQ(might->GetComponent<CSGUIImage>()->IconName, "icon_buff_1203");
    EXPECT_TRUE(might->ActiveSelf());
    // A click reports zeros, not the id, time or count of the buff that was clicked.
    might->GetComponent<engine::Button>()->Clicked().Raise();
    EXPECT_THAT(clicks, ElementsAre("0,0,0"));

    Buff changed = BuffOf(41);
    changed.layer = 3;
    hub->OnUpdateBuff(*creature, changed);
    // An update leaves the very same node in place, so a changed layer does not rebuild the icon.
    EXPECT_EQ(list->Items().at(41), might);
    hub->OnRemoveBuff(*creature, BuffOf(41));
    support::RunFrames();
    EXPECT_FALSE(might);
    EXPECT_THAT(clicks, SizeIs(1)) << "removing an icon tells nobody";

    // Buff 43 is still shown, so adding it must swap its icon and leave one child, not two.
    hub->OnAddBuff(*creature, BuffOf(43));
    support::RunFrames();
    EXPECT_EQ(list->m_GridRoot->ChildCount(), 1) << "a buff added again replaces its icon";
    // Clearing the compact list also takes it off the hub.
    list->Clear();
    EXPECT_THAT(hub->ListenersOf(5), IsEmpty());
}

TEST_F(BuffLists, DestroyedListsHearNothingOfLaterBuffs) {
    const auto details = Details();
    const auto icons = Icons();
    details->SetTarget(5, note);
    icons->SetTarget(5, note);
    // Destruction has to unregister both lists. The hub calls below would otherwise reach
    // components that no longer exist.
    engine::DestroyNow(details);
    engine::DestroyNow(icons);
    support::RunFrames();
    EXPECT_THAT(hub->ListenersOf(5), IsEmpty());
    hub->OnAddBuff(*creature, BuffOf(41));
    hub->OnRemoveBuff(*creature, BuffOf(43));
    hub->OnClearBuff(5, true);
    EXPECT_THAT(clicks, IsEmpty());
}

class ScriptedBuffLists : public BuffLists, public support::LuaSandbox {};

TEST_F(ScriptedBuffLists, AScriptsClickCallbackHearsAClickedIcon) {
    const auto list = Icons();
    SetGlobal("list", list);
    RunLua(R"(
        clicks = 0
        list:SetTarget(5, CSGUIEntityBufferListenerBase.OnBuffClick(function(self, id, time, count)
            clicks = clicks + self.step + id + time + count
        end, {step = 1})))");
    list->Items().at(41)->GetComponent<engine::Button>()->Clicked().Raise();
    EXPECT_EQ(Eval<int>("clicks"), 1);
}

// A script reads and sets a list's parts, follows an entity with a plain function for clicks, and lets go.
TEST_F(ScriptedBuffLists, AScriptPointsAListAtAnEntityAndAwayAgain) {
    const auto list = Details();
    SetGlobal("list", list);
    RunLua(R"(
        assert(list.Buff_IconPath == "icon_buff_" and list.m_IteamPrefab ~= nil and list.m_GridRoot ~= nil)
        list.Buff_IconPath = "buff_"
        emptied = 0
        list:SetTarget(5, function(id, time, count) emptied = emptied + 1 + id + time + count end))");
    ASSERT_THAT(list->Rows(), SizeIs(2));
    EXPECT_EQ(list->Rows().at(41)->FindChild("BuffIcon")->GetComponent<CSGUIImage>()->IconName, "buff_1203");
    hub->OnRemoveBuff(*creature, BuffOf(41));
    hub->OnRemoveBuff(*creature, BuffOf(43));
    EXPECT_EQ(Eval<int>("emptied"), 1);

    hub->OnAddBuff(*creature, BuffOf(41));
    // A target of 0 with no callback is how a script lets go: the rows disappear and the hub
    // forgets the list.
    RunLua("list:SetTarget(0, nil)");
    EXPECT_THAT(list->Rows(), IsEmpty());
    EXPECT_EQ(list->m_GridRoot->Size().y, 20);
    EXPECT_THAT(hub->ListenersOf(5), IsEmpty());
}

}  // namespace
}  // namespace CSGUI::testing_attributes
