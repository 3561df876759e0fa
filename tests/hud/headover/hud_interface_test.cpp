/*
 * Checks that changing a head-over option, from C++ or from Lua, edits the loaded row itself, so a
 * pointer fetched earlier sees the new flags.
 */
#include "hud/headover/hud_interface.h"

#include <gtest/gtest.h>

#include "config/rows/hud_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace {

class HUDOptions : public support::GameFixture, public support::LuaSandbox {};

TEST_F(HUDOptions, AChangedOptionIsTheRowThatEveryoneReads) {
    support::WriteTable(
        "entity_hud_option",
        R"([{"id": 1, "name_flag": 5, "hp_flag": 6, "entity_conf": [{"id": 7, "name_flag": 1}]}])");
    HeadOverDisplays displays;
    const ConfigData::entity_hud_option* row = displays.GetOption(1);
    ASSERT_NE(row, nullptr);
    // Before the change, the entry for creature 7 wins over the row's own name flag of 5.
    EXPECT_EQ(row->FlagsFor(7).name_flag, 1);
    Framework::HUDInterface::ChangeHUDOption(1, 2, 3, true);
    EXPECT_EQ(displays.GetOption(1), row) << "changed in place, not copied";
    // The call's 2 and 3 come back as {3, 2}, because HudFlags holds the pair in the opposite
    // order.
    EXPECT_EQ(row->FlagsFor(7), (ConfigData::HudFlags{3, 2})) << "an overriding row holds for every creature";
    // An id without a row is ignored, and no row is created for it.
    Framework::HUDInterface::ChangeHUDOption(9, 2, 3, true);
    EXPECT_EQ(displays.GetOption(9), nullptr);

    RunLua("HUDInterface.ChangeHUDOption(1, 4, 5, true)");
    EXPECT_EQ(row->FlagsFor(7), (ConfigData::HudFlags{5, 4})) << "the same from a script";
}

}  // namespace
