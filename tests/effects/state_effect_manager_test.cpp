/*
 * Checks how StateEffectManager shares its seventeen slots between buffs and looks that are
 * enabled directly. StartBuff turns a row into looks, puts each in the slot of its kind and marks
 * it with the buff's handle; EndBuff sends the looks of that handle into an exit phase, and a
 * later step empties the slot. The tests follow this through slot handles, live effects, renderers
 * and the creature's call list, which is emptied by reading it. Small looks defined here log their
 * updates, stops and exits. The tests of step order call OnUpdate themselves instead of running
 * frames, so that steps can be counted exactly.
 */
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "effects/states/state_effect_body.h"
#include "effects/states/state_effect_play_effect.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "state_effect_fixture.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace GameEffects::testing {
namespace {

constexpr int kFlash = SlotId(StateEffectSlotType::eFlashModifier);
constexpr int kShader = SlotId(StateEffectSlotType::eShader);
constexpr int kScaler = SlotId(StateEffectSlotType::eScaler);
constexpr int kBehavior = SlotId(StateEffectSlotType::eBehavior);
constexpr int kHead = SlotId(StateEffectSlotType::eHeadEffect);
constexpr int kGround = SlotId(StateEffectSlotType::eGroundEffect);
constexpr int kMask = SlotId(StateEffectSlotType::eMaskEffect);

class StateEffects : public StateEffectFixture {
protected:
    StateEffectManager& states() { return creature->states; }

    /// The live effect of a played-effect slot, or none.
    engine::Handle<EffectObjectBase> EffectIn(int slot) {
        // The cast gives null both for an empty slot and for a look of another type, so both count
        // as no effect. The slot itself is not checked, so the id must be a valid one.
        auto* state = dynamic_cast<StateEffectPlayEffect*>(states().Slot(slot)->State());
        return state ? state->mEffectPtr.Object() : nullptr;
    }
    /// The slot's state handle, and whether it runs.
    std::string SlotOf(int slot) {
        // A buff's slot reads "2 running", then "2" in its exit phase, then "0" once empty. A look
        // enabled without a buff has handle 0 as well and reads "0 running", so only the suffix
        // tells it from an empty slot.
        const StateEffectSlot& each = *states().Slot(slot);
        return std::to_string(each.Handle()) + (each.IsRunning() ? " running" : "");
    }
    static ConfigData::buffconfig Head(int id, int effect = kLooping) {
        ConfigData::buffconfig row = Buff(id);
        row.headeff = effect;
        return row;
    }
    /// A renderer in the template of the effect in that slot.
    engine::Handle<engine::Renderer> GiveEffectARenderer(int slot) {
        // The slot must hold a live effect, as the handle is used unchecked. The renderer gives
        // the mask tests something whose Enabled flag they can watch, and it stays on the template
        // when that returns to its pool.
        const auto effect = EffectIn(slot).As<EffectObject>();
        return ControllerOf(effect)->GetNode().AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(StateEffects, ThereAreSeventeenSlotsFrom1000AndNoOthers) {
    // The range ends at 1000 + 17 - 1 = 1016. Ids just outside it give null, which callers can
    // test.
    EXPECT_FALSE(states().Slot(999));
    EXPECT_FALSE(states().Slot(1017));
    for (int id = 1000; id <= 1016; ++id) {
        ASSERT_TRUE(states().Slot(id));
        EXPECT_EQ(states().Slot(id)->SlotID(), id);
    }
}

TEST_F(StateEffects, ABuffThatALaterOneReplacedIsNotTouchedWhenItEnds) {
    const ConfigData::buffconfig first = Head(1);
    const ConfigData::buffconfig second = Head(2);
    states().StartBuff(1, &first, true, -1, 0, 0);
    const auto first_effect = EffectIn(kHead);
    ASSERT_TRUE(first_effect);
    EXPECT_EQ(first_effect->GetTransform().Parent()->GetNode().Name(), "HP_HEAD");

    // Both rows use the head slot, so the second look pushes out the first and the slot takes
    // handle 2.
    states().StartBuff(2, &second, true, -1, 0, 0);
    const auto second_effect = EffectIn(kHead);
    EXPECT_NE(second_effect, first_effect);
    Wait(0.6);
    EXPECT_FALSE(first_effect->IsAwaken()) << "the replaced look was stopped, and its effect fell asleep";

    // Buff 1 is still known to whoever started it, but no slot carries its handle now. Ending by
    // slot instead of by handle would take the look away from buff 2.
    states().EndBuff(1);
    support::RunFrames(2);
    EXPECT_EQ(SlotOf(kHead), "2 running");
    EXPECT_TRUE(second_effect->IsAwaken());

    states().EndBuff(2);
    EXPECT_EQ(SlotOf(kHead), "2") << "the exit phase";
    support::RunFrames(1);
    EXPECT_EQ(SlotOf(kHead), "0");
    Wait(0.6);
    EXPECT_FALSE(second_effect->IsAwaken());
    states().EndBuff(1);
    EXPECT_EQ(SlotOf(kHead), "0") << "the first buff's look does not come back";
}

TEST_F(StateEffects, AStartWithoutReplaceLeavesRunningLooksAlone) {
    ConfigData::buffconfig row = Buff(1);
    row.behavior = 7;
    row.groundeff = kLooping;
    states().StartBuff(1, &row, false, -1, 0, 0);
    EXPECT_EQ(creature->Calls(), "command 7 0");
    const auto ground = EffectIn(kGround);

    // The same row again, with replace off: the running command is not sent twice and the ground
    // effect stays the same object. With replace on, below, both begin anew.
    states().StartBuff(1, &row, false, -1, 0, 0);
    EXPECT_EQ(creature->Calls(), "");
    EXPECT_EQ(EffectIn(kGround), ground);

    states().StartBuff(1, &row, true, -1, 0, 0);
    EXPECT_EQ(creature->Calls(), "command 7 0");
    EXPECT_NE(EffectIn(kGround), ground);
    EXPECT_EQ(EffectIn(kGround)->GetTransform().Parent().Get(), &model->GetTransform())
        << "no hang point: on the creature itself";
}

TEST_F(StateEffects, NothingStartsOnACreatureThatCannotShowIt) {
    ConfigData::buffconfig row = Buff(1);
    // Each case below breaks one condition and keeps the others met, so a filled slot points at
    // the check that let it through. The null row has to be turned away before its fields are
    // read.
    row.behavior = 7;
    ConfigData::buffconfig silent = row;
    silent.hasStateEffect = false;
    struct Case {
        const char* what;
        const ConfigData::buffconfig* row;
        bool has_model;
        bool visible;
    };
    for (const Case& each : {Case{"no model", &row, false, true}, Case{"out of sight", &row, true, false},
                             Case{"no row", nullptr, true, true}, Case{"no look", &silent, true, true}}) {
        creature->has_model = each.has_model;
        creature->visible = each.visible;
        states().StartBuff(1, each.row, true, -1, 0, 0);
        EXPECT_EQ(SlotOf(kBehavior), "0") << each.what;
    }
    EXPECT_EQ(creature->Calls(), "");
}

TEST_F(StateEffects, OnlyATransformListOfFourChangesTheBody) {
    // One list is an entry short and the other an entry long. Neither is used in part: the body
    // stays as it was.
    for (const std::vector<int>& list : {std::vector<int>{101, 5, 7}, std::vector<int>{101, 5, 7, 1500, 1}}) {
        ConfigData::buffconfig row = Buff(1);
        row.transform = list;
        states().StartBuff(1, &row, true, -1, 0, 0);
    }
    EXPECT_EQ(creature->Calls(), "");

    ConfigData::buffconfig row = Buff(1);
    // The entries are the body 101, its start animation 5, the command 7 and a delay in
    // milliseconds. 1500 means about 1.5 s, so the command has not come after 1.3 s but has after
    // another 0.3 s.
    row.transform = {101, 5, 7, 1500};
    states().StartBuff(1, &row, true, -1, 0, 0);
    EXPECT_EQ(creature->Calls(), "body 101");
    support::RunFrames(1);
    EXPECT_EQ(creature->Calls(), "run 5 leaving") << "the body is there: its start animation";
    Wait(1.3);
    EXPECT_EQ(creature->Calls(), "");
    Wait(0.3);
    EXPECT_EQ(creature->Calls(), "command 7 0");

    // The end first leaves the start animation and then changes the body to 100.
    states().EndBuff(1);
    support::RunFrames(2);
    EXPECT_EQ(creature->Calls(), "run 0 leaving, body 100");
}

TEST_F(StateEffects, AShaderRowThatIsMissingStopsTheLooksAfterIt) {
    ConfigData::buffconfig row = Buff(1);
    // The outcome depends on the order in which StartBuff works through a row: behavior comes
    // before the shader, while replaced animations and the icon come after it. A shader id with no
    // row ends the start at that point, so only the command is sent.
    row.behavior = 7;
    row.shader = "nothing";
    row.overheadIcon = 3;
    row.replaceanim = {0, 40};
    states().StartBuff(1, &row, true, -1, 0, 0);
    EXPECT_EQ(creature->Calls(), "command 7 0");

    // Without a shader id the start runs on to the later looks: the animation pair first, then the
    // icon, whose 3 in the row becomes 2 at the creature.
    row.shader.clear();
    states().StartBuff(1, &row, true, -1, 0, 0);
    EXPECT_EQ(creature->Calls(), "command 7 0, replace 0 by 40, icon 2");
}

TEST_F(StateEffects, AHitFlashesTheRimOfAMonsterAndTheColourOfAnythingElse) {
    const engine::PropertyId flash("_Flash");
    const auto body = Renderers()[0];
    states().EnableHitFlashEffect();
    EXPECT_FLOAT_EQ(body->Properties().GetFloat(flash), 0.75f) << "the colour flash";
    support::RunFrames(1);
    // This hit lands one frame into the flash. The flash in place is left to finish, so it still
    // runs after 0.2 s more and is over by 0.3 s.
    states().EnableHitFlashEffect();
    Wait(0.2);
    EXPECT_TRUE(states().IsEffestSlotRunning(kFlash));
    Wait(0.1);
    EXPECT_FALSE(states().IsEffestSlotRunning(kFlash)) << "a second hit did not prolong it";
    // The flash works through the renderer's property block and has to empty it when done, or the
    // body would keep the flash colour.
    EXPECT_TRUE(body->Properties().IsEmpty());
    support::RunFrames(1);

    // This type selects the rim flash. Its values are already on the renderer when the call
    // returns, before a frame has run.
    creature->entity_type = 1;
    states().EnableHitFlashEffect();
    EXPECT_FLOAT_EQ(body->Properties().GetFloat(flash), 0.3f) << "the rim flash without settings";
    EXPECT_FLOAT_EQ(body->Properties().GetFloat(engine::PropertyId("_RimWidth")), 0.33f);
    EXPECT_FLOAT_EQ(body->Properties().GetFloat(engine::PropertyId("_RimPower")), 2);
    Wait(0.35);
    EXPECT_TRUE(body->Properties().IsEmpty());
}

// Adds a script environment to the fixture, so that a test can set flash options the way scripts
// do.
class FlashOptions : public StateEffects, public support::LuaSandbox {};

TEST_F(FlashOptions, TheScriptsSetTheColourFlashForEveryLaterHit) {
    // The options are set before the flash starts. They replace the 0.75 seen without them by 0.5
    // and stretch the flash to 1 s, so it still runs at 0.9 s and has ended at 1.1 s.
    RunLua(
        "OptionInterface.StateEffectFlashColor_FlashValue = 0.5  "
        "OptionInterface.StateEffectFlashColor_Duration = 1");
    states().EnableFlashEffect();
    EXPECT_FLOAT_EQ(Renderers()[0]->Properties().GetFloat(engine::PropertyId("_Flash")), 0.5f);
    Wait(0.9);
    EXPECT_TRUE(states().IsEffestSlotRunning(kFlash));
    Wait(0.2);
    EXPECT_FALSE(states().IsEffestSlotRunning(kFlash));
}

TEST_F(StateEffects, AFadeOutReplacesABuffShaderOnlyWhenAskedTo) {
    ConfigData::buffconfig row = Buff(1);
    row.shader = "ghost";
    states().StartBuff(1, &row, true, -1, 0, 0);
    ASSERT_EQ(Shaders(), "Custom/Character/CH_Fade, Custom/Character/CH_Fade");

    // With false the fade gives way to the look that holds the shader slot; with true it takes the
    // slot from buff 1.
    states().EnableFadeOut(0.75f, false);
    EXPECT_EQ(SlotOf(kShader), "1 running");
    states().EnableFadeOut(0.75f, true);
    EXPECT_EQ(SlotOf(kShader), "0 running") << "a fade carries no buff";

    // With alpha off, neither the fade in, although it asks to replace, nor the dissolve gets the
    // slot. Handle 0 cannot tell one fade from another, so the material is read too: no frame has
    // run since the fade out began, and _Alpha is still 1.
    creature->alpha = false;
    states().EnableFadeIn(0.5f, true);
    states().EnableDissolve_Real(0.5f, engine::Color(1, 0, 0, 1), 0.1f);
    EXPECT_EQ(SlotOf(kShader), "0 running");
    EXPECT_FLOAT_EQ(Materials()[0]->GetFloat(engine::PropertyId("_Alpha")), 1) << "still the fade out";
}

TEST_F(StateEffects, AMaskedSlotHidesTheEffectThatStartsInIt) {
    ConfigData::buffconfig mask = Buff(5);
    // The mask is set while the head slot is empty. It belongs to the slot and not to a look, so a
    // look that arrives later is hidden from its start.
    mask.maskSlots = {kHead};
    states().StartBuff(5, &mask, true, -1, 0, 0);
    EXPECT_TRUE(states().Slot(kHead)->IsMask());

    const ConfigData::buffconfig head = Head(1);
    states().StartBuff(1, &head, true, -1, 0, 0);
    EXPECT_TRUE(EffectIn(kHead)->RenderersMasked()) << "it starts hidden";
    const auto renderer = GiveEffectARenderer(kHead);
    states().ClearMaskState();
    EXPECT_TRUE(renderer->Enabled());
    states().SetMaskState({kHead}, -1);
    EXPECT_FALSE(renderer->Enabled());

    // Masks are not counted by who set them: the end of buff 5 also lifts the one that
    // SetMaskState has just put on by hand.
    states().EndBuff(5);
    support::RunFrames(2);
    EXPECT_TRUE(renderer->Enabled()) << "the mask's end unmasks every slot";
    EXPECT_FALSE(states().Slot(kHead)->IsMask());
}

TEST_F(StateEffects, AMaskWithExceptSelfLeavesItsOwnLooksVisible) {
    ConfigData::buffconfig row = Head(4);
    row.maskSlots = {kHead, kGround};
    // The exception covers the slots in which this buff has a look itself. The row has a head
    // effect, so the head stays visible; it has no ground effect, so the ground slot is masked.
    row.maskExceptSelf = true;
    states().StartBuff(4, &row, true, -1, 0, 0);
    EXPECT_FALSE(states().Slot(kHead)->IsMask());
    EXPECT_TRUE(states().Slot(kGround)->IsMask());
    EXPECT_EQ(SlotOf(kMask), "4 running");

    states().StartBuff(-4, &row, true, -1, 0, 0);
    EXPECT_TRUE(states().Slot(kHead)->IsMask()) << "a client buff's negative handle masks its own looks";
}

TEST_F(StateEffects, AnEffectStoppedWhileMaskedGoesBackToItsPoolVisible) {
    const ConfigData::buffconfig head = Head(1);
    states().StartBuff(1, &head, true, -1, 0, 0);
    const auto effect = EffectIn(kHead);
    const auto renderer = GiveEffectARenderer(kHead);
    states().SetMaskState({kHead}, -1);
    ASSERT_FALSE(renderer->Enabled());

    // The mask must outlast the stop, or the hidden effect would appear while it fades. It must be
    // gone once the effect is dead, because the template is used again and would otherwise begin
    // its next life invisible.
    states().EndBuff(1);
    Wait(0.3);
    EXPECT_FALSE(renderer->Enabled()) << "hidden while it fades";
    Wait(1.5);
    ASSERT_TRUE(effect->IsDead());
    EXPECT_TRUE(renderer->Enabled());
    states().ClearMaskState();
    states().StartBuff(1, &head, true, -1, 0, 0);
    // Finding the renderer added above proves that the pool handed out the same template. A fresh
    // one would have an enabled renderer anyway, and the last check would show nothing.
    EXPECT_EQ(ControllerOf(EffectIn(kHead).As<EffectObject>())->GetNode().GetComponent<engine::Renderer>(),
              renderer)
        << "the same template again";
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(StateEffects, RecyclingRemovesEveryLookAtOnceAndForgetsTheMasks) {
    ConfigData::buffconfig row = Head(1);
    row.scale = 200;
    states().StartBuff(1, &row, true, -1, 0, 0);
    const auto effect = EffectIn(kHead);
    states().SetMaskState({kHead, kScaler, kMask}, -1);
    // Stops half way through the growth to 2, so recycling meets a scale between 1 and 2 and has
    // to set it back to exactly 1.
    Wait(0.25);

    // No frame runs between this call and the checks, so effects, scale, handles and masks all
    // have to be settled inside it, without exit phases.
    states().OnRecycle();
    EXPECT_TRUE(effect->IsDead()) << "ended at once, with no fade";
    EXPECT_EQ(model->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    for (int id = 1000; id <= 1016; ++id) {
        EXPECT_EQ(SlotOf(id), "0");
        EXPECT_FALSE(states().Slot(id)->IsMask());
    }
}

/// Starts a look of its own in its own slot when it stops, and another from its update, as a body change
/// can restart the shader slot from inside a look.
class Restarter : public StateEffectBase {
public:
    int slotID() const override { return kBehavior; }
    StateUpdateFlag OnUpdate() override {
        if (replace_on_update) {
            // Cleared before the call, so that one replacement comes of it even if this look is
            // stepped again.
            replace_on_update = false;
            Creature()->StateEffects().EnableState(std::make_shared<Restarter>());
            // By now the slot belongs to the new look. The slot must not apply this result to it,
            // or the newcomer would end in its first frame.
            return StateUpdateFlag::eFinish;
        }
        return StateUpdateFlag::eRunning;
    }
    void OnStop() override {
        ++stops;
        if (restart_on_stop) {
            // Cleared before the restart, which may stop this look again; with the flag still set,
            // stop and restart could call each other without end.
            restart_on_stop = false;
            Creature()->StateEffects().RestartEffect(kBehavior, false);
        }
        // The base part of the stop runs after the restart, so the slot has to cope with a stop
        // that completes when the look has already begun again.
        StateEffectBase::OnStop();
    }

    bool replace_on_update = false;
    bool restart_on_stop = false;
    int stops = 0;
};

TEST_F(StateEffects, ALookMayReplaceOrRestartItselfInsideItsOwnCalls) {
    // The test keeps its own pointer, so the replaced look stays alive: its stop count can be
    // read, and the newcomer cannot be given the same address, which would spoil the comparison
    // below.
    auto looks = std::make_shared<Restarter>();
    looks->replace_on_update = true;
    states().EnableState(looks);
    support::RunFrames(1);
    EXPECT_NE(states().Slot(kBehavior)->State(), looks.get());
    EXPECT_TRUE(states().IsEffestSlotRunning(kBehavior)) << "the newcomer runs, whatever its stopper said";
    EXPECT_EQ(looks->stops, 1);

    auto again = std::make_shared<Restarter>();
    again->restart_on_stop = true;
    states().EnableState(again);
    // Stopping the look restarts it in the same slot. What remains of this disable must not empty
    // the slot in the following frame.
    states().DisableState(kBehavior, false);
    support::RunFrames(1);
    EXPECT_EQ(states().Slot(kBehavior)->State(), again.get()) << "the restart inside its stop stands";
    EXPECT_TRUE(states().IsEffestSlotRunning(kBehavior));
}

/// Notes its slot at each update, and may start or end looks in other slots from its first one.
class Stepped : public StateEffectBase {
public:
    // The log is held by reference, so looks in several slots write to one list and their order
    // can be compared. The vector has to outlive the last update.
    Stepped(int slot, std::vector<int>& log) : slot_(slot), log_(log) {}
    int slotID() const override { return slot_; }
    StateUpdateFlag OnUpdate() override {
        log_.push_back(slot_);
        // The exchange empties the member before the call, so the callback runs once. The local
        // copy also keeps it alive should it replace the look that owns it.
        if (const auto once = std::exchange(on_first_update, nullptr)) {
            once();
        }
        return StateUpdateFlag::eRunning;
    }

    std::function<void()> on_first_update;

private:
    int slot_;
    std::vector<int>& log_;
};

TEST_F(StateEffects, AFrameStepsTheLooksThatHoldASlotWhenItsTurnComesInIdOrder) {
    constexpr int kFoot = SlotId(StateEffectSlotType::eFootEffect);
    std::vector<int> log;
    auto first = std::make_shared<Stepped>(kScaler, log);
    // Runs inside the scaler's step and changes slots on both sides of it: it fills flash, whose
    // turn has passed, fills foot, whose turn is still to come, and empties mask before it is
    // reached.
    first->on_first_update = [&] {
        states().EnableState(std::make_shared<Stepped>(kFlash, log));
        // Straight into the slot, past the manager, as a script holding the slot may.
        states().Slot(kFoot)->EnableState(states().Creature(), std::make_shared<Stepped>(kFoot, log));
        states().Slot(kMask)->OnRemove();
    };
    // The head look is enabled before the scaler look but logs after it, so the order comes from
    // the slot ids and not from the order of starting.
    states().EnableState(std::make_shared<Stepped>(kMask, log));
    states().EnableState(std::make_shared<Stepped>(kHead, log));
    states().EnableState(first);

    states().OnUpdate();
    EXPECT_EQ(log, (std::vector<int>{kScaler, kHead, kFoot}))
        << "a later slot filled in the step steps now, an earlier one next frame, an emptied one not at all";
    log.clear();
    states().OnUpdate();
    EXPECT_EQ(log, (std::vector<int>{kFlash, kScaler, kHead, kFoot}));

    log.clear();
    states().OnRecycle();
    states().OnUpdate();
    EXPECT_TRUE(log.empty());
    // After recycling, a slot that is filled directly must still make itself known to the manager,
    // or its look would hold the slot without being stepped.
    states().Slot(kGround)->EnableState(states().Creature(), std::make_shared<Stepped>(kGround, log));
    states().OnUpdate();
    EXPECT_EQ(log, (std::vector<int>{kGround}));
}

/// A look with nothing to update, which counts its exit phases.
class StillLook : public StateEffectBase {
public:
    // OnUpdate is left to the base class. The slot finds this out in the first step and then stops
    // asking to be stepped.
    int slotID() const override { return kGround; }
    bool OnExitUpdate() override {
        ++exits;
        // Returning true ends the exit phase, so a single step after the stop empties the slot.
        return true;
    }

    int exits = 0;
};

TEST_F(StateEffects, ALookWithNothingToUpdateIsNoLongerSteppedButStillEnds) {
    auto still = std::make_shared<StillLook>();
    states().EnableState(still);
    const StateEffectSlot& slot = *states().Slot(kGround);
    EXPECT_TRUE(slot.NeedsStep()) << "not known before its first update";
    states().OnUpdate();
    EXPECT_FALSE(slot.NeedsStep());
    EXPECT_TRUE(slot.IsRunning());

    std::vector<int> log;
    states().EnableState(std::make_shared<Stepped>(kScaler, log));
    states().OnUpdate();
    states().OnUpdate();
    EXPECT_EQ(log, (std::vector<int>{kScaler, kScaler})) << "a look that updates is stepped every frame";

    // The exit phase runs from the manager's OnUpdate as well. If the slot did not ask for steps
    // again here, a look without updates would stay in it for good.
    states().DisableState(kGround, false);
    EXPECT_TRUE(slot.NeedsStep()) << "its exit phase";
    states().OnUpdate();
    EXPECT_EQ(still->exits, 1);
    EXPECT_EQ(slot.State(), nullptr);

    states().EnableState(still);
    states().OnUpdate();
    EXPECT_FALSE(slot.NeedsStep()) << "known for good once learnt";
    // Stopping everything also goes through the exit phase, so the count rises to 2 instead of the
    // look being dropped without it.
    states().StopAllEffect();
    states().OnUpdate();
    EXPECT_EQ(still->exits, 2);
    EXPECT_EQ(slot.State(), nullptr);
}

TEST_F(StateEffects, AWordThatTheOwnerKeepsShowsWhetherAnyLookNeedsAStep) {
    std::vector<int> log;
    states().EnableState(std::make_shared<Stepped>(kScaler, log));
    // All bits are set at first, so that anything left over would show in the check after
    // KeepStepsIn.
    std::uint32_t steps = ~std::uint32_t{0};
    // The owner hears whenever the word stops being 0, so that it may stop stepping while it is.
    int needed = 0;
    // The word has one bit for each slot, counted from eBegin, and seventeen fit into 32. The
    // manager goes on writing to this very variable, so the later checks read it directly.
    states().KeepStepsIn(steps, engine::Action([&needed] { ++needed; }));
    EXPECT_EQ(steps, std::uint32_t{1} << (kScaler - SlotId(StateEffectSlotType::eBegin)))
        << "the looks already there, and nothing of what the word held";
    EXPECT_EQ(needed, 1) << "told at once of the look already there";
    states().OnUpdate();
    EXPECT_EQ(log, std::vector<int>{kScaler}) << "the manager steps by the owner's word";
    states().OnRecycle();
    EXPECT_EQ(steps, 0);

    // The count follows the word's rises from 0: 1 for the scaler look above, 2 as this look
    // starts, 3 as its exit phase begins. Without the third call, an owner that had stopped
    // stepping would leave the look stuck in its slot.
    auto still = std::make_shared<StillLook>();
    states().EnableState(still);
    EXPECT_NE(steps, 0) << "not known before its first update";
    EXPECT_EQ(needed, 2);
    states().OnUpdate();
    EXPECT_EQ(steps, 0) << "the owner may leave the manager alone";
    states().DisableState(kGround, false);
    EXPECT_NE(steps, 0) << "its exit phase";
    EXPECT_EQ(needed, 3);
    states().OnUpdate();
    EXPECT_EQ(still->exits, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(needed, 3) << "told only of a word that was 0";
}

}  // namespace
}  // namespace GameEffects::testing
