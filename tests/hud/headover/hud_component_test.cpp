/*
 * Tests a single head-over plate through its life: linked to a target, shown with bars, name,
 * bubble and slots, placed on screen in its late step, and given back to the pool. Each shown part
 * sets a bit in ComponentFlag, and when the last bit goes the plate disables itself, so many tests
 * check the flag and Enabled together. Timed behaviour is driven by RunFor, while placement is
 * checked after whole frames by comparing the plate's pixel in the UI camera with its target's
 * pixel in the map camera.
 */
#include <gmock/gmock.h>

#include "../../app/allocation_counter.h"
#include "core/step_order.h"
#include "engine/base/error.h"
#include "hud/headover/destroy_event.h"
#include "hud/headover/hud_interface.h"
#include "hud_fixture.h"
#include "support/game/resource_fixture.h"

namespace hud_testing {
namespace {

using support::RunFor;
using support::RunFrames;

/// Moves its camera in its late step, as the camera rig follows the player.
class CameraRig : public engine::Component {
public:
    static void Describe(engine::Type<CameraRig>& type) { type.Order(GameCore::StepOrder::kCameraRig); }

    std::optional<engine::Vector3> to;

private:
    void LateStep() override {
        // The exchange empties the field as it reads it, so one assignment moves the camera in one
        // late step and later steps leave it alone.
        if (to) {
            GetTransform().SetPosition(*std::exchange(to, std::nullopt));
        }
    }
};

REGISTER_CLASS(CameraRig, engine::Component);

class HeadOver : public HudScene {
protected:
    HeadOver() { comp = Link(); }

    engine::Handle<HUDComponent> comp;
};

TEST_F(HeadOver, TheFirstHPShowIsSetAtOnceAndLaterOnesAnimate) {
    comp->ShowHPBar(0.5f, false);
    EXPECT_EQ(comp->hpProgress->Value(), 50);
    // Progress is kept in percent. The first show put 50 there directly; this one starts an
    // animation towards 25, so the value read straight after is still 50.
    comp->ShowHPBar(0.25f, false);
    EXPECT_EQ(comp->hpProgress->Value(), 50);
    RunFor(2);
    EXPECT_EQ(comp->hpProgress->Value(), 25);
    EXPECT_EQ(comp->ComponentFlag(), 1);
}

TEST_F(HeadOver, AnUpdateSetsTheFirstValueAtOnceAndShowsOnlyAShownBar) {
    comp->UpdateHPBar(0.3f);
    EXPECT_EQ(comp->hpProgress->Value(), 30);
    EXPECT_EQ(comp->ComponentFlag(), 1);
    // Hiding also forgets that a value was set, which is why the next update jumps from 30 to 60
    // without animating.
    comp->HideHP(false);
    EXPECT_EQ(comp->ComponentFlag(), 0);
    comp->UpdateHPBar(0.6f);
    EXPECT_EQ(comp->hpProgress->Value(), 60) << "no show has set a value yet";
    EXPECT_EQ(comp->ComponentFlag(), 0) << "a hidden bar stays hidden";
    EXPECT_FALSE(comp->Enabled());

    comp->ShowHPBar(0.6f, false);
    comp->ShowMPBar(0.5f, true);
    comp->UpdateHPBar(0.2f);
    comp->UpdateMPBar(0.1f);
    EXPECT_EQ(comp->hpProgress->Value(), 60);
    RunFor(1);
    EXPECT_EQ(comp->hpProgress->Value(), 20);
    EXPECT_EQ(comp->MP_Progress->Value(), 10);
    // By the end of the run below, the MP bar's fade has had 1.6 seconds since its show and this
    // HP fade 0.6. The flag reaches zero once both bits are cleared.
    comp->HideHP(true);
    RunFor(0.6);
    EXPECT_EQ(comp->ComponentFlag(), 0) << "both fades have ended";
    EXPECT_FALSE(comp->Enabled());
}

TEST_F(HeadOver, AnEmptyBarIsHiddenButKeepsItsBit) {
    // A value of zero scales the bar away but still counts as shown: the bit stays set, and with
    // it the head-over stays enabled.
    comp->ShowHPBar(0, false);
    EXPECT_EQ(ScaleOf(*comp->hpProgress), 0);
    EXPECT_EQ(comp->ComponentFlag(), 1);
    EXPECT_TRUE(comp->Enabled());
}

TEST_F(HeadOver, AFadingHPBarStaysFadesAndSwitchesTheHeadOverOff) {
    comp->ShowHPBar(0.8f, true);
    // The checks fall at 1.4, 1.75 and 2.1 seconds: still opaque, partly faded, then gone with its
    // bit cleared.
    RunFor(1.4);
    EXPECT_FLOAT_EQ(AlphaOf(*comp->hpProgress), 1);
    RunFor(0.35);
    EXPECT_GT(AlphaOf(*comp->hpProgress), 0);
    EXPECT_LT(AlphaOf(*comp->hpProgress), 1);
    RunFor(0.35);
    EXPECT_EQ(ScaleOf(*comp->hpProgress), 0);
    EXPECT_EQ(comp->ComponentFlag(), 0);
    EXPECT_FALSE(comp->Enabled());
}

TEST_F(HeadOver, NoNameClearsTheLineButAnEmptyNameShowsIt) {
    // An empty string is a name like another and sets the bit; nullopt is what takes the line
    // away.
    comp->SetName("", false);
    EXPECT_EQ(comp->ComponentFlag(), 1 << HUDComponent::m_name_text_bit);
    comp->SetName(std::nullopt, false);
    EXPECT_EQ(comp->ComponentFlag(), 0);
    EXPECT_FALSE(comp->Enabled());
}

TEST_F(HeadOver, ANewNameStopsTheFadeOfTheOldOne) {
    comp->SetName("Wolf", true);
    // The old fade is under way at 1.8 seconds and would end by 2.1. If SetName left it running,
    // it would wipe "Bear" during the three seconds that follow.
    RunFor(1.8);
    EXPECT_LT(comp->NameText->GetColor().a, 1);
    comp->SetName("Bear", false);
    RunFor(3);
    EXPECT_EQ(comp->NameText->GetText(), "Bear");
    EXPECT_FLOAT_EQ(comp->NameText->GetColor().a, 1);
    EXPECT_TRUE(comp->Enabled());
}

TEST_F(HeadOver, AFadingNameIsClearedAfterTwoSeconds) {
    comp->SetName("Wolf", true);
    RunFor(2.1);
    EXPECT_EQ(comp->NameText->GetText(), "");
    EXPECT_FALSE(comp->Enabled());
}

TEST_F(HeadOver, ATimedBubblePopsInAndClosesItself) {
    comp->SetChat("hello");
    EXPECT_TRUE(comp->IsChatDialogue());
    EXPECT_EQ(comp->ChatBubble()->Content(), "hello");
    RunFor(1);
    comp->SetChat("again");
    // This ends four seconds after the first text, past its own limit, so the bubble is open only
    // if the second call restarted the timer. The extra 0.4 seconds leave room for the closing.
    RunFor(3);
    EXPECT_TRUE(comp->IsChatDialogue()) << "the second text has its own three seconds";
    RunFor(0.4);
    EXPECT_FALSE(comp->IsChatDialogue());
    EXPECT_EQ(comp->ComponentFlag(), 0);
}

// Over a creature that chats again and again, its bubble closes each time without making anything new.
TEST_F(HeadOver, ABubbleThatHasClosedBeforeClosesAgainWithoutAllocating) {
    // The first round may allocate what closing needs, so it runs to its end before counting
    // starts. The second bubble is also opened outside the count, which leaves its closing as the
    // part measured.
    comp->SetChat("hello");
    RunFor(4);
    ASSERT_FALSE(comp->IsChatDialogue());
    comp->SetChat("again");
    RunFor(3);
    ASSERT_TRUE(comp->IsChatDialogue());

    const support::AllocationCounter allocations;
    RunFor(1);
    EXPECT_FALSE(comp->IsChatDialogue());
    EXPECT_EQ(allocations.Count(), 0);
}

TEST_F(HeadOver, AnUntimedBubbleStaysWithoutABit) {
    // A time of 0 means no timer, and such a bubble sets no bit. The flag therefore can't tell
    // whether a bubble is open; IsChatDialogue can.
    comp->SetChatDialogue("stay", 0);
    RunFor(10);
    EXPECT_TRUE(comp->IsChatDialogue());
    EXPECT_EQ(comp->ComponentFlag(), 0);
    EXPECT_EQ(ScaleOf(*comp->ChatBubble()), 1);
}

TEST_F(HeadOver, ABubbleSitsAboveTheTopRootUnlessItHasARootOfItsOwn) {
    // The prefab's x of 7 and z of 2 survive, while its y of 3 gives way to 50 above the top root.
    // A bubble with its own root drops the offset and sits at the anchor.
    comp->ChatBubblePrefab->SetLocalPosition({7, 3, 2});
    comp->SetChat("above");
    const engine::Transform& above = comp->ChatBubble()->GetTransform();
    EXPECT_EQ(above.GetNode().Parent(), &comp->TopRoot->GetNode());
    EXPECT_EQ(above.LocalPosition(), engine::Vector3(7, 50, 2));

    const engine::Handle<HUDComponent> other = Link();
    other->ChatBubbleRoot = &engine::Node::Create("bubbles", &other->GetNode())->GetTransform();
    other->SetChat("inside");
    const auto inside = other->ChatBubble()->GetNode().GetComponent<engine::RectTransform>();
    EXPECT_EQ(inside->GetNode().Parent(), &other->ChatBubbleRoot->GetNode());
    EXPECT_EQ(inside->AnchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(HeadOver, ADespawnedHeadOverComesBackWithoutTheOldWords) {
    // An untimed bubble, and a timed one still popping in when its creature goes.
    for (const float time : {0.0f, 3.0f}) {
        comp->SetChatDialogue("old words", time);
        RunFrames(1);
        ASSERT_TRUE(comp->IsChatDialogue()) << time;
        HeadOverDisplays displays;
        // Unlinking parks the plate and the next Link hands out the same object, so leftovers of
        // the old bubble would appear over a new creature.
        displays.Unlink(comp);
        const engine::Handle<HUDComponent> next = Link({1, 1, 0});
        EXPECT_EQ(next, comp);
        EXPECT_FALSE(next->IsChatDialogue()) << time;
        EXPECT_TRUE(next->ChatBubble()) << "the bubble object is kept for reuse";
        next->SetName("next", false);
        // Four seconds outlast the old three-second timer, so a timer or pop-in that survived the
        // despawn would show itself in the bubble or the flag.
        RunFor(4);
        EXPECT_FALSE(next->IsChatDialogue()) << time;
        EXPECT_EQ(next->ComponentFlag(), 1 << HUDComponent::m_name_text_bit) << time;
        comp = next;
    }
}

TEST_F(HeadOver, SlotNumbersAreCheckedAndTheirBitsWrap) {
    // The valid slots here are 0 to 2. A bad index throws before a bit is set, so the flag is
    // still zero afterwards.
    EXPECT_THROW(comp->AttachHUDSprite(-1, "icons", "a"), engine::IndexError);
    EXPECT_THROW(comp->AttachHUDSlot(3, "things", "a"), engine::IndexError);
    EXPECT_THROW(comp->ShowSlotBar(7, 0.5f, false), engine::IndexError);
    EXPECT_EQ(comp->ComponentFlag(), 0);

    comp->SlotParents[1]->SetLocalScale(engine::Vector3(0));
    // Sprites use bit 20 plus the slot, so slot 1 gives bit 21. Attaching also brings the slot
    // parent back from scale 0 to 1, and empty names scale it away again.
    comp->AttachHUDSprite(1, "nowhere", "icon");
    EXPECT_EQ(comp->ComponentFlag(), 1 << 21);
    EXPECT_EQ(ScaleOf(*comp->SlotParents[1]), 1);
    comp->AttachHUDSprite(1, "", "");
    EXPECT_EQ(ScaleOf(*comp->SlotParents[1]), 0);
    EXPECT_FALSE(comp->Enabled());

    // Bit 20 + 2 of a slot bar, and a shift that wraps onto bit 0.
    comp->ShowSlotBar(2, 0.5f, false);
    EXPECT_EQ(comp->ComponentFlag(), 1 << 22);
    // Bit 31 is the sign bit of the flag, so the value turns negative; tests of the flag must
    // compare with zero for equality, not for greater than.
    comp->SetComponentVisibleFlag(31, true);
    EXPECT_LT(comp->ComponentFlag(), 0);
    comp->SetComponentVisibleFlag(32, true);
    EXPECT_EQ(comp->ComponentFlag() & 1, 1);
    comp->SetComponentVisibleFlag(31, false);
    comp->SetComponentVisibleFlag(0, false);
    // A negative value hides the slot bar and clears bit 22, the last one left, which disables the
    // head-over.
    comp->ShowSlotBar(2, -1, false);
    EXPECT_EQ(comp->ComponentFlag(), 0);
    EXPECT_FALSE(comp->Enabled());
}

/// A head-over whose slot objects come from a bundle, and which tells a destroy event when a slot is cleared.
class SlotObjects : public HeadOver, public support::GameResources {
protected:
    // The HeadOver base is built first, so comp is already linked when the listener is added to
    // its node.
    SlotObjects() {
        AddBundle("hud/badges.ab", {{"badge.template", R"({"name": "Badge"})"}}, support::Arrival::Warm);
        comp->GetNode().AddComponent<DestroyEvent>()->onDestroyEvent.Add([this] { ++cleared; });
    }

    int cleared = 0;
};

TEST_F(SlotObjects, ALoadedSlotReplacesItsObjectAndAClearedOneKeepsItButTellsTheEvent) {
    comp->AttachHUDSlot(2, "", "");
    EXPECT_EQ(cleared, 0) << "an empty slot has nothing to tidy";

    // The slot parent starts inactive to show that a load switches it on again.
    comp->SlotParents[0]->GetNode().SetActive(false);
    comp->AttachHUDSlot(0, "hud/badges.ab", "badge");
    Settle();
    const engine::Handle<engine::Node> first = comp->AttachedSlot[0];
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent(), &comp->SlotParents[0]->GetNode());
    EXPECT_TRUE(comp->SlotParents[0]->GetNode().ActiveSelf());
    EXPECT_EQ(comp->ComponentFlag(), 1 << 10);

    comp->AttachHUDSlot(0, "hud/badges.ab", "badge");
    Settle();
    // The handle turns false once its node is destroyed, so this tells the old object from the new
    // one in the same slot.
    EXPECT_FALSE(first) << "the previous object is destroyed at once";
    ASSERT_TRUE(comp->AttachedSlot[0]);

    // Clearing drops bit 10 and raises the event, but the object stays active in its slot. Despawn
    // is what deactivates it, and a later load is what replaces it.
    comp->AttachHUDSlot(0, "", "");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(comp->ComponentFlag(), 0);
    EXPECT_FALSE(comp->Enabled());
    ASSERT_TRUE(comp->AttachedSlot[0]) << "the object stays until the slot is loaded again";
    EXPECT_TRUE(comp->AttachedSlot[0]->ActiveSelf());

    comp->Despawn();
    EXPECT_FALSE(comp->AttachedSlot[0]->ActiveSelf());
}

TEST_F(HeadOver, ThePlateProjectsOverItsTargetInTheFrameTheTargetMoved) {
    const engine::Handle<Mover> mover = target->GetNode().AddComponent<Mover>();
    target->GetTransform().SetPosition({5, 0, 0});
    comp->ShowHPBar(1, false);
    RunFrames(1);
    // The target jumps from x 5 to x 0, which projects to pixel 640. A plate placed from the
    // previous frame's position would miss it.
    mover->to = engine::Vector3(0, 2, 0);
    RunFrames(1);
    const engine::Vector3 pixel = uiCamera->WorldToScreenPoint(comp->GetTransform().Position());
    EXPECT_NEAR(pixel.x, 640, 0.05);
    EXPECT_NEAR(pixel.y, 484.7, 0.05);
    EXPECT_FLOAT_EQ(comp->GetTransform().LocalPosition().z, 0);
}

TEST_F(HeadOver, ThePlateFollowsACameraThatMovedInTheSameLateStep) {
    comp->ShowHPBar(1, false);
    RunFrames(1);
    // Enabled after the plate, yet a camera rig steps before every name plate.
    const engine::Handle<CameraRig> rig = mapCamera->GetNode().AddComponent<CameraRig>();
    rig->to = engine::Vector3(3, 1, -10);
    RunFrames(1);
    // The expected pixel is taken after the frame, with the camera already moved. A plate placed
    // before the rig's step would be off by the whole camera move.
    const engine::Vector3 seen = mapCamera->WorldToScreenPoint(target->BillBoardPosition());
    const engine::Vector3 placed = uiCamera->WorldToScreenPoint(comp->GetTransform().Position());
    EXPECT_NEAR(placed.x, seen.x, 0.05);
    EXPECT_NEAR(placed.y, seen.y, 0.05);
}

TEST_F(HeadOver, WithoutAMapCameraThePlateKeepsItsPlace) {
    comp->ShowHPBar(1, false);
    RunFrames(1);
    const engine::Vector3 placed = comp->GetTransform().Position();
    // With the map camera disabled there is nothing to project through, so the plate skips its
    // placement and keeps its last position although the target moves.
    mapCamera->SetEnabled(false);
    target->GetTransform().SetPosition({3, 0, 0});
    RunFrames(2);
    EXPECT_EQ(comp->GetTransform().Position(), placed);
}

// Each plate steps with the later ones asked for ahead: plates that leave from amid the others, and new ones
// that come, leave every plate following its own target.
TEST_F(HeadOver, PlatesThatLeaveAndComeInAnyOrderLeaveTheOthersFollowingTheirTargets) {
    std::vector<engine::Handle<HUDComponent>> plates{comp};
    std::vector<engine::Handle<Pin>> targets{target};
    const auto link = [&](float x) {
        plates.push_back(Link({x, 2, 0}));
        // Link leaves the pin it made in target, so storing it here keeps plates and targets
        // matched by index.
        targets.push_back(target);
    };
    for (int i = 1; i < 14; ++i) {
        link(static_cast<float>(i) - 7);
    }
    for (const engine::Handle<HUDComponent>& plate : plates) {
        plate->ShowHPBar(1, false);
    }
    RunFrames(1);
    // A plate that left goes back to the pool, from which the new one may come.
    const std::vector<std::size_t> leaving{6, 0, 13, 7};
    for (const std::size_t plate : leaving) {
        HUDCanvas::UnLinkActor(plates[plate]);
    }
    RunFrames(1);
    link(1.5f);
    plates.back()->ShowHPBar(1, false);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        targets[i]->GetTransform().SetPosition({static_cast<float>(i) - 7, 3, 1});
    }
    RunFrames(1);
    for (std::size_t i = 0; i < plates.size(); ++i) {
        // Handles of plates that left are skipped, since one of them may now refer to the same
        // pooled object as the new plate, which follows another target.
        if (std::ranges::find(leaving, i) != leaving.end()) {
            continue;
        }
        const engine::Vector3 seen = mapCamera->WorldToScreenPoint(targets[i]->BillBoardPosition());
        const engine::Vector3 placed = uiCamera->WorldToScreenPoint(plates[i]->GetTransform().Position());
        EXPECT_NEAR(placed.x, seen.x, 0.05) << i;
        EXPECT_NEAR(placed.y, seen.y, 0.05) << i;
    }
}

TEST_F(HeadOver, AnUnlinkedHeadOverGivesItselfBackAtItsNextLateStep) {
    comp->ShowHPBar(1, false);
    HUDCanvas::UnLinkActor(comp);
    // Unlinking only marks the plate, so a caller may still see it as spawned until its next late
    // step returns it to the pool at scale 0.
    EXPECT_TRUE(comp->IsSpawned());
    RunFrames(1);
    EXPECT_FALSE(comp->IsSpawned());
    EXPECT_EQ(ScaleOf(*comp), 0);
}

TEST_F(HeadOver, TheBaseRaisesForWhatOnlyItsKindsDo) {
    // A plain head-over has no time or task state to show, so these calls throw and do not pass
    // silently.
    EXPECT_THROW(comp->SetTime(3), engine::Error);
    EXPECT_THROW(comp->SetTaskState(1), engine::Error);
}

}  // namespace
}  // namespace hud_testing
