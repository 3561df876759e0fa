/*
 * Checks from Lua that a skill slot greys its icon while the creature it tracks cannot use the
 * slot's skill. Conditions are changed on the creature in C++, the script asks the slot for its
 * state, and a frame is run before the icon is read.
 */
#include "entity/script/skill_slot_tracking.h"

#include <gmock/gmock.h>

#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "ui/images/image_variants.h"
#include "ui/slots/skill_slots.h"
#include "world_fixture.h"

namespace GameLogic {
namespace {

using ConfigData::eEntityType;

/// A skill slot of skill 5 with an icon, and a creature that has that skill.
class SkillSlotTracking : public testing_world::WorldFixture, public support::LuaSandbox {
protected:
    SkillSlotTracking() {
        InstallSkillSlotTracking();
        // The table has a row for skill 5, the one that the slot is given below.
        support::WriteTable("skillconfig", R"([{"id": 5}])");
        slot = support::Instantiate(R"({"transform": {"type": "RectTransform"},
            "components": [{"type": "CSUISkillSlot", "IconImage": "#icon"}],
            "children": [{"name": "Icon", "id": "icon", "transform": {"type": "RectTransform"},
                          "components": [{"type": "ImageEx"}]}]})")
                   ->GetComponent<CSGUI::CSUISkillSlot>();
        slot->SetSkill(5, 1);
        caster = Add(7, eEntityType::TYPE_MONSTER);
        SetGlobal("slot", slot);
        SetGlobal("caster", engine::Handle<Creature>(caster));
    }

    bool Grey() const { return slot->IconImage->_gray; }

    engine::Handle<CSGUI::CSUISkillSlot> slot;
    engine::Handle<testing_world::WorldCreature> caster;
};

TEST_F(SkillSlotTracking, TheIconGreysWhileTheTrackedCreatureCannotUseTheSkill) {
    // With nothing tracked the question raises a Lua error rather than returning a state.
    EXPECT_NE(ErrorOf("slot:IsSkillUsable()"), "") << "nothing tracked";
    caster->SetupSkillUsage(5, 1, 0, true, 1);
    caster->SetAbnormalCondition(eAbnormalConditions::eTeleported, true, false);
    RunLua("slot:TrackCreature(caster)");
    // The script's answer is checked before any frame runs, the icon only after one.
    EXPECT_EQ(Eval<int>("slot:IsSkillUsable()"), CSGUI::CanNotUse);
    support::RunFrames(1);
    EXPECT_TRUE(Grey());

    caster->SetAbnormalCondition(eAbnormalConditions::eTeleported, false, false);
    EXPECT_EQ(Eval<int>("slot:IsSkillUsable()"), 0);
    support::RunFrames(1);
    EXPECT_FALSE(Grey());
    EXPECT_EQ(Eval<int>("slot:IsSkillUsable()"), 0);
    // The creature was given a usage for skill 5 alone, so skill 6 cannot be used even with the
    // condition lifted.
    slot->SetSkill(6, 1);
    EXPECT_EQ(Eval<int>("slot:IsSkillUsable()"), CSGUI::CanNotUse) << "no usage of that skill";
    slot->SetSkill(5, 1);

    RunLua("slot:TrackCreature(nil)");
    // The condition that greyed the icon before is set again, so an icon that stays clear shows
    // that tracking has ended.
    caster->SetAbnormalCondition(eAbnormalConditions::eTeleported, true, false);
    support::RunFrames(1);
    EXPECT_FALSE(Grey()) << "no longer tracked";
    // This call itself passes without a main player; the error comes when the state is asked for.
    RunLua("slot:TrackPlayer()");
    EXPECT_NE(ErrorOf("slot:IsSkillUsable()"), "") << "there is no main player";
}

}  // namespace
}  // namespace GameLogic
