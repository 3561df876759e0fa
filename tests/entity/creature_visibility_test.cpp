/*
 * Checks how the reasons for hiding a creature rank against each other, and how outfit, mount and
 * selectability behave beside them. The third argument of SetCull chooses between hiding at once
 * and a hide that waits for a fade. While such a hide is pending, an ordinary show cancels it, but
 * one whose second argument is true gives way to it. RunFor moves the clock to either side of the
 * moment the hide lands.
 */
#include <gmock/gmock.h>

#include "creature_fixture.h"
#include "support/engine/frames.h"

namespace GameLogic::testing_creatures {
namespace {

using support::RunFor;

class CreatureVisibility : public CreatureFixture {};

TEST_F(CreatureVisibility, ACulledCreatureStaysHiddenUntilUnculled) {
    const auto creature = Spawn();
    EXPECT_TRUE(creature->IsVisible()) << "visible before it has a module";
    creature->SetCull(true, false, true);
    EXPECT_TRUE(creature->IsCulled());
    EXPECT_FALSE(creature->IsVisible());
    creature->SetVisible(true, true, true, true);
    EXPECT_FALSE(creature->IsVisible()) << "culling locks the flag";
    // Lifting the cull is enough to show the creature again; no further SetVisible is needed.
    creature->SetCull(false, false, false);
    EXPECT_TRUE(creature->IsVisible());
}

TEST_F(CreatureVisibility, ASlowHideWaitsForItsFadeAndAShowCancelsIt) {
    const auto creature = Spawn();
    creature->SetCull(true, false, false);
    RunFor(0.5);
    EXPECT_TRUE(creature->IsVisible());
    creature->SetCull(false, false, false);
    // 0.5 s and 1 s together go well past the end of the fade, so a hide that was not cancelled
    // would have landed.
    RunFor(1);
    EXPECT_TRUE(creature->IsVisible()) << "the pending hide was cancelled";

    creature->SetCull(true, false, false);
    RunFor(0.8);
    EXPECT_FALSE(creature->IsVisible());
}

TEST_F(CreatureVisibility, APendingHideBlocksWhatAsksToBeBlocked) {
    const auto creature = Spawn();
    creature->SetCull(true, false, false);
    // Differs from the cancelling call in the test above only in its second argument, which makes
    // it yield to the pending hide.
    creature->SetCull(false, true, false);
    EXPECT_TRUE(creature->IsCulled()) << "blocked by the pending hide";
    creature->SetIsCulled(false);
    EXPECT_TRUE(creature->IsCulled()) << "the property waits for the pending hide too";
    RunFor(1);
    EXPECT_FALSE(creature->IsVisible());
    // The same call that was refused before now works, because the hide has landed and nothing is
    // pending.
    creature->SetIsCulled(false);
    EXPECT_FALSE(creature->IsCulled());
    EXPECT_TRUE(creature->IsVisible());
}

TEST_F(CreatureVisibility, StealthOutranksCulling) {
    const auto creature = Spawn();
    creature->SetIsStealth(true);
    // Both ways of culling are tried, the call and the property, and stealth must make both do
    // nothing.
    creature->SetCull(true, false, true);
    creature->SetIsCulled(true);
    EXPECT_FALSE(creature->IsCulled());
    EXPECT_TRUE(creature->IsHiding()) << "stealth hides by itself";
}

TEST_F(CreatureVisibility, AnInactiveCreatureStaysCulledButVisibleWhenHiddenSlowly) {
    const auto creature = Spawn();
    creature->GetNode().SetActive(false);
    creature->SetCull(true, false, false);
    RunFor(1);
    // The culled flag is set at once, but the hide due after the fade does not arrive on an
    // inactive node.
    EXPECT_TRUE(creature->IsCulled());
    EXPECT_TRUE(creature->IsVisible());
}

TEST_F(CreatureVisibility, TheHiddenOutfitKeepsItsPartsOff) {
    const auto creature = Spawn();
    EXPECT_TRUE(creature->IsOutfitVisible(2));
    // Of the four entries only 2 is a body part; the others must be passed over and neither be
    // removed nor fail.
    creature->SetOutfitInVisible(std::vector<int>{2, -2, 99, -7}, true);
    EXPECT_THAT(creature->removed_parts, testing::ElementsAre(2)) << "only body parts come off";
    EXPECT_TRUE(creature->flow_enabled);
    EXPECT_EQ(creature->refreshes, 1);
    EXPECT_FALSE(creature->IsOutfitVisible(2));
    EXPECT_TRUE(creature->IsOutfitVisible(3));
    EXPECT_NO_THROW(creature->ChangeBodyPart(ActorSystem::eBodyParts::HP_HAIR, 5)) << "ignored while hidden";

    // The entry -1 switches the flow off. With false as the second argument nothing is refreshed,
    // so the count stays at 1.
    creature->SetOutfitInVisible(std::vector<int>{-1}, false);
    EXPECT_FALSE(creature->flow_enabled);
    EXPECT_EQ(creature->refreshes, 1);
    // No list replaces the earlier one, so the flow and part 2 both come back.
    creature->SetOutfitInVisible(std::nullopt, false);
    EXPECT_TRUE(creature->flow_enabled);
    EXPECT_TRUE(creature->IsOutfitVisible(2)) << "no list hides nothing";
}

TEST_F(CreatureVisibility, AMountSetWhileHiddenIsKeptForLater) {
    const auto creature = Spawn();
    // Hidden first, so the mount arrives while it cannot be shown; it must count as mounted both
    // before and after the creature reappears.
    creature->SetVisible(false, true, true, true);
    creature->Mount(5);
    EXPECT_TRUE(creature->IsMounting());
    creature->SetVisible(true, true, true, true);
    EXPECT_TRUE(creature->IsMounting());
}

TEST_F(CreatureVisibility, SelectabilitySwitchesTheCapsule) {
    const auto creature = Spawn();
    EXPECT_NO_THROW(creature->SetSelectable(false)) << "nothing without a capsule";
    const auto capsule = creature->InitCharacterController();
    creature->SetSelectable(false);
    EXPECT_FALSE(capsule->Enabled());
    creature->SetSelectable(true);
    EXPECT_TRUE(capsule->Enabled());
}

}  // namespace
}  // namespace GameLogic::testing_creatures
