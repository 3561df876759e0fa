/*
 * Checks components that act after a set time or on request: showing, hiding, destroying, turning
 * a card, blending a colour and shaking the camera. Nodes are built from JSON, and a field left
 * out there keeps the component's default, which several expected times rely on. The timed tests
 * run to shortly before the due moment and then shortly past it, so they do not depend on the
 * exact frame. The camera shaker is shared by the CameraShake components, so the test that sets
 * one also clears it.
 */
#include "effects/components/timed_components.h"

#include <gmock/gmock.h>

#include "effects/components/camera_shake.h"
#include "effects/components/material_color_data.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"

namespace GameEffects::testing {
namespace {

using support::RunFor;
using support::RunFrames;

class TimedComponents : public ::testing::Test {};

TEST_F(TimedComponents, ADelayShowsItsWholeTreeAfterItsTime) {
    struct Case {
        std::string_view kind;
        double time;
    };
    // The JSON sets no time, so 1 and 0.5 are the defaults of the two component types.
    for (const Case& c : {Case{"Delay", 1}, Case{"EffectDelayThisTimed", 0.5}}) {
        const auto node = support::Instantiate(std::string(R"({"name": "Fx", "components": [{"type": ")") +
                                               std::string(c.kind) + R"("}], "children": [
            {"name": "Shown"}, {"name": "Hidden", "active": false}]})");
        RunFrames(1);
        EXPECT_FALSE(node->ActiveSelf()) << c.kind;
        for (const auto& child : node->Children()) {
            EXPECT_FALSE(child->ActiveSelf()) << c.kind << " hides " << child->Name();
        }
        // For Delay this stops near 0.9 s, and the next run goes to about 1.05 s, just past the
        // due time.
        RunFor(c.time - 0.1);
        EXPECT_FALSE(node->ActiveSelf()) << c.kind;
        RunFor(0.15);
        EXPECT_TRUE(node->ActiveInHierarchy()) << c.kind;
        // Showing does not bring back the earlier state: the child that is inactive in the JSON
        // becomes active as well.
        for (const auto& child : node->Children()) {
            EXPECT_TRUE(child->ActiveSelf()) << c.kind << " " << child->Name();
        }
    }
}

TEST_F(TimedComponents, ADelayedShowingComesAtItsTimeUnlessTheComponentIsDestroyed) {
    for (const bool destroyed : {false, true}) {
        const auto node = support::Instantiate(R"({"name": "Fx", "components": [
            {"type": "DelayActiveObj", "IsInitActive": false, "ActiveTime": 2}]})");
        EXPECT_FALSE(node->ActiveSelf()) << "hidden as it wakes";
        // The countdown has to go on while the component's own node is inactive, or the node could
        // not show itself.
        RunFor(1.9);
        EXPECT_FALSE(node->ActiveSelf());
        if (destroyed) {
            // Removes just the component. The node lives on, but the pending showing is dropped
            // with it, so the node stays hidden past 2 s.
            engine::Destroy(node->GetComponent<DelayActiveObj>());
        }
        RunFor(0.2);
        EXPECT_EQ(node->ActiveSelf(), !destroyed);
    }
}

TEST_F(TimedComponents, AShownObjectHidesAfterItsTime) {
    const auto node = support::Instantiate(R"({"name": "Fx", "components": [
        {"type": "DelayActiveObj", "IsInitActive": true, "ActiveTime": 0.5, "UnActiveTime": 1}]})");
    // 0.9 s is past the ActiveTime of 0.5 and short of the UnActiveTime of 1, so a hide at the
    // wrong one of the two would show here.
    RunFor(0.9);
    EXPECT_TRUE(node->ActiveSelf()) << "ActiveTime counts only for a hidden start";
    RunFor(0.2);
    EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(TimedComponents, SelfDestructionWaitsForItsDelayOrComesOnRequest) {
    const auto timed =
        support::Instantiate(R"({"name": "Plate", "components": [{"type": "DelayKillSelf"}]})");
    const auto asked = support::Instantiate(R"({"name": "Spark", "components": [{"type": "DestroySelf"}]})");
    RunFor(0.9);
    // A handle tests false once its node is destroyed. The default delay is 1 s, so the node is
    // still there at 0.9 s and gone at about 1.1 s.
    EXPECT_TRUE(timed);
    asked->GetComponent<DestroySelf>()->DestroyThisGameObject();
    RunFrames(1);
    EXPECT_FALSE(asked);
    RunFor(0.2);
    EXPECT_FALSE(timed);
}

TEST_F(TimedComponents, ACardTurnsEdgeOnSwapsItsFaceAndTurnsBack) {
    const auto card = support::Instantiate(R"({"name": "Card", "transform": {"type": "RectTransform"},
        "components": [{"type": "DrawCardEffect"}], "children": [{"name": "Face", "active": false}]})");
    const auto effect = card->GetComponent<DrawCardEffect>();
    // The JSON does not fill this field, so the component has to find the card's RectTransform
    // itself.
    ASSERT_TRUE(effect->TweenerRectTans);
    const auto face = card->Child(0);
    // The time is for each half of the turn. The width shrinks for 0.25 s, the face is switched
    // when the card is edge on and the change cannot be seen, and by 0.5 s the width is back at 1.
    effect->Draw(face, true, 0.25f);
    RunFor(0.2);
    EXPECT_FALSE(face->ActiveSelf());
    EXPECT_LT(card->GetTransform().LocalScale().x, 0.5f);
    RunFor(0.1);
    EXPECT_TRUE(face->ActiveSelf());
    RunFor(0.25);
    EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1);

    // Destroyed while turning, it leaves the card where it was.
    effect->Draw(face, false, 0.25f);
    // 0.1 s lies in the first half, before the swap, so the face stays active. The turn must stop
    // with its component, or the width would go on changing.
    RunFor(0.1);
    engine::Destroy(effect);
    RunFrames(1);
    const float left = card->GetTransform().LocalScale().x;
    RunFor(0.5);
    EXPECT_EQ(card->GetTransform().LocalScale().x, left);
    EXPECT_TRUE(face->ActiveSelf());
}

TEST_F(TimedComponents, AColourBlendStaysBetweenItsEnds) {
    const ColorData data{.nameId = engine::PropertyId("_TintColor").Number(),
                         .startColor = {0, 0, 0, 1},
                         .endColor = {1, 0.5f, 0, 1}};
    struct Case {
        float t;
        engine::Color expected;
    };
    // Halfway, the green part is 0.5 * 0.5 = 0.25. Past the end the blend is held: t = 2 gives the
    // end colour and not {2, 1, 0, 1}.
    for (const Case& c : {Case{0, data.startColor}, Case{0.5f, {0.5f, 0.25f, 0, 1}}, Case{1, data.endColor},
                          Case{2, data.endColor}}) {
        MaterialPropertyBlockColorData block;
        data.Lerp(block.materialPropertyBlock, c.t);
        EXPECT_EQ(block.materialPropertyBlock.GetColor(data.nameId), c.expected) << c.t;
        block.Reset();
        EXPECT_TRUE(block.materialPropertyBlock.IsEmpty());
    }
}

// Takes the camera's place and keeps the arguments of each call. Vibrato becomes a float so that
// one list holds all three; randomness is not kept.
struct RecordingShaker : ICameraShaker {
    void Shake(float duration, float strength, int vibrato, float /*randomness*/) override {
        shakes.push_back({duration, strength, static_cast<float>(vibrato)});
    }
    std::vector<std::vector<float>> shakes;
};

TEST_F(TimedComponents, AShakeOnATemplateShakesTheCameraEachTimeItShows) {
    const auto node = support::Instantiate(R"({"name": "Quake", "components": [{"type": "CameraShake"}]})");
    EXPECT_EQ(CameraShake::Shaker(), nullptr) << "nothing to shake, nothing happens";
    RecordingShaker shaker;
    // The shaker is passed as a plain pointer to a local, so it is cleared again before the test
    // returns.
    CameraShake::SetShaker(&shaker);
    node->GetComponent<CameraShake>()->strength = 0.8f;
    // Off and on again makes one showing with the shaker set, hence a single entry: the defaults
    // 0.5 and 10 around the strength of 0.8 set here.
    node->SetActive(false);
    node->SetActive(true);
    CameraShake::SetShaker(nullptr);
    EXPECT_THAT(shaker.shakes, ::testing::ElementsAre(std::vector<float>{0.5f, 0.8f, 10}));
}

}  // namespace
}  // namespace GameEffects::testing
