/*
 * Drives animators on figures spawned by the fixture and compares states, parameters, events and
 * bone poses with values worked out by hand or taken from an untouched twin. A typical test sets
 * the state number and the break trigger, calls Step(0) to take the transition without moving
 * time, then steps by seconds to advance the clip. Tests of BoundClips go below the animator: they
 * bind clips to a figure, sample a pose that starts as the rest pose, and apply it to the nodes.
 * The culling tests run whole frames, because being seen depends on a camera. Two small registered
 * classes record the behaviour and event calls.
 */
#include "engine/anim/animator.h"

#include <array>
#include <bit>
#include <cstdint>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/math/rotation.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/scene/bone_block.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "figure_fixture.h"
#include "resources/pools/pooled_asset.h"
#include "support/engine/frames.h"

namespace engine {

/// Notes what the animator tells it, with the copy that heard it.
class RecordingBehaviour : public StateBehaviour {
public:
    static void Describe(Type<RecordingBehaviour>& type) {
        // Nothing else in this class sets the label, so its value comes in through this described
        // field.
        type.Field("label", &RecordingBehaviour::m_label);
    }
    // One list shared by all copies and kept for the life of the process, so a test that reads it
    // has to clear it first.
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    // Addresses serve for counting distinct instances and are not followed, so an entry may
    // outlive the behaviour it points to.
    static std::vector<const RecordingBehaviour*>& Copies() {
        static std::vector<const RecordingBehaviour*> copies;
        return copies;
    }

    void DidEnterState(Animator& /*animator*/, const StateInfo& /*state*/) override { Note("enter"); }
    void DidExitState(Animator& /*animator*/, const StateInfo& /*state*/) override { Note("exit"); }
    void DidExitMachine(Animator& /*animator*/) override { Note("exit machine"); }

private:
    void Note(std::string_view what) {
        Heard().push_back(m_label + " " + std::string(what));
        // An instance hears several calls but is listed once, which makes the size of the list the
        // number of instances.
        if (std::ranges::find(Copies(), this) == Copies().end()) {
            Copies().push_back(this);
        }
    }

    std::string m_label;
};

REGISTER_CLASS(RecordingBehaviour, StateBehaviour);

/// Counts the footsteps that the run clip calls by name.
class FootCounter : public Component {
public:
    static void Describe(Type<FootCounter>& type) {
        // Clip events find their receiver by this text, so it must match the method name in the
        // event exactly. The event's argument arrives as foot.
        type.Method<int>("Foot_Ground_FrameEventBack", &FootCounter::Step);
    }
    void Step(int foot) { feet.push_back(foot); }
    // Arguments in the order of the calls: the size tells how often an event fired, the values
    // which event it was.
    std::vector<int> feet;
};

REGISTER_CLASS(FootCounter, Component);

namespace {

using ::testing::ElementsAre;

bool IsIn(const Animator& animator, AnimatorId state) {
    return animator.CurrentState().state == state;
}

// Setting a parameter changes no state by itself. The trigger is set before the number it goes
// with, and the step must still see both together.
TEST_F(FigureTest, ParametersCountAtTheNextStepWhateverTheirOrder) {
    const Handle<Animator> animator = SpawnAnimated();
    animator->Step(0);
    EXPECT_TRUE(IsIn(*animator, "idle"));
    animator->SetTrigger(kBreak);
    animator->SetInt(kStateId, 1);
    EXPECT_TRUE(IsIn(*animator, "idle"));
    animator->Step(0);
    EXPECT_TRUE(IsIn(*animator, "run"));
    EXPECT_FALSE(animator->GetBool(kBreak)) << "the transition consumed the trigger";

    // Three firings count as one: the first transition takes it, and the state then stays.
    animator->SetInt(kStateId, 2);
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger(kBreak);
    }
    animator->Step(0);
    animator->Step(0.2f);
    EXPECT_TRUE(IsIn(*animator, "look"));
    // 0.2 s into a clip of 0.5 s is 0.4. A firing left over from the three would have started the
    // look again in this step.
    EXPECT_NEAR(animator->CurrentState().normalized_time, 0.4f, 1e-5f);

    // A transition to the state it is in plays it again from the start.
    animator->SetTrigger(kBreak);
    animator->Step(0);
    EXPECT_TRUE(IsIn(*animator, "look"));
    EXPECT_EQ(animator->CurrentState().normalized_time, 0);
}

TEST_F(FigureTest, WritesCountFromActivationAndDeactivationResets) {
    const Handle<Node> figure = Spawn();
    // The figure is made inactive before the animator is added, so that the animator exists with a
    // controller but is not yet initialized when the first write comes.
    figure->SetActive(false);
    const Handle<Animator> animator = figure->AddComponent<Animator>();
    animator->SetController(m_bundle->Load<AnimatorController>("moves"));
    animator->SetInt(kStateId, 5);
    EXPECT_FALSE(animator->IsInitialized());
    figure->SetActive(true);
    EXPECT_TRUE(animator->IsInitialized());
    EXPECT_EQ(animator->GetInt(kStateId), 0) << "the write before activation was dropped";
    animator->SetInt(kStateId, 5);
    animator->SetFloat("nIdleID", 0.25f);
    animator->Step(0.3f);

    // Disabling freezes and keeps everything.
    animator->SetEnabled(false);
    EXPECT_EQ(animator->GetInt(kStateId), 5);
    animator->SetEnabled(true);

    // Unlike disabling the component, switching the node off and on again discards the parameters
    // and the place in the clip, so a figure brought back starts from its defaults.
    figure->SetActive(false);
    figure->SetActive(true);
    EXPECT_EQ(animator->GetInt(kStateId), 0);
    EXPECT_EQ(animator->GetFloat("nIdleID"), 0.5f) << "back to its default";
    animator->Step(0);
    EXPECT_EQ(animator->CurrentState().normalized_time, 0);
    // Asking for a parameter that the controller does not have gives 0 rather than failing.
    EXPECT_EQ(animator->GetInt("missing"), 0);
}

// Two animators share one controller's data but start their attacks 0.2 s apart, so any state or
// behaviour held in common would show up as the wrong end time or the wrong number of copies.
TEST_F(FigureTest, ActionsEndByThemselvesOnEachInstanceAndBehavioursAreTheirOwn) {
    RecordingBehaviour::Heard().clear();
    RecordingBehaviour::Copies().clear();
    const Handle<Animator> first = SpawnAnimated();
    const Handle<Animator> second = SpawnAnimated();
    const auto attack = [](Animator& animator) {
        animator.SetBool(kLeave, true);
        animator.SetInt(kStateId, 1001);
        animator.SetTrigger(kBreak);
    };
    const auto step_both = [&](float seconds) {
        first->Step(seconds);
        second->Step(seconds);
    };
    step_both(0);
    attack(*first);
    step_both(0);
    // Both figures enter idle in the first step; after that only the first has been told to
    // attack. The behaviour on the attack machine is labelled attack, while the state inside it is
    // called swing.
    EXPECT_THAT(RecordingBehaviour::Heard(),
                ElementsAre("idle enter", "idle enter", "idle exit", "attack enter"));
    step_both(0.2f);
    attack(*second);
    step_both(0);
    // The first figure is now 0.45 s into its swing and the second 0.25 s. The next step of 0.1 s
    // brings the first past its end and leaves the second inside.
    step_both(0.25f);
    EXPECT_TRUE(IsIn(*first, "swing"));
    step_both(0.1f);
    EXPECT_TRUE(IsIn(*first, "idle")) << "0.55 s after its start";
    EXPECT_TRUE(IsIn(*second, "swing")) << "0.35 s after its start";
    step_both(0.2f);
    EXPECT_TRUE(IsIn(*second, "idle"));
    // One exit from the machine for each figure, although nothing but the passing of time ended
    // the attacks.
    EXPECT_EQ(std::ranges::count(RecordingBehaviour::Heard(), "attack exit machine"), 2);
    EXPECT_EQ(RecordingBehaviour::Copies().size(), 4u) << "two behaviours for each animator";

    // Not leaving goes from the machine's exit on to the run.
    first->SetBool(kLeave, false);
    first->SetInt(kStateId, 1001);
    first->SetTrigger(kBreak);
    first->Step(0);
    // One step of 0.6 s outlasts the swing, and the exit from the machine and the move to run must
    // both happen within it.
    first->Step(0.6f);
    EXPECT_TRUE(IsIn(*first, "run"));
}

// An event counts when a step crosses its time, not when a step happens to land on it. The totals
// below therefore depend on the summed time, not on how it is cut into steps.
TEST_F(FigureTest, EventsFireOncePerCrossingAndStopWithTheSpeed) {
    const Handle<Animator> animator = SpawnAnimated();
    const Handle<FootCounter> counter = animator->GetNode().AddComponent<FootCounter>();
    animator->SetInt(kStateId, 1);
    animator->SetTrigger(kBreak);
    animator->Step(0);
    animator->Step(0.1f);
    EXPECT_TRUE(counter->feet.empty());
    animator->Step(0.1f);
    // The run's event lies at 0.15 s: the step from 0.1 s to 0.2 s crosses it, and the one from
    // 0.2 s to 0.3 s does not.
    EXPECT_THAT(counter->feet, ElementsAre(0));
    animator->Step(0.1f);
    EXPECT_EQ(counter->feet.size(), 1u);
    // From 0.3 s to 1.5 s: the loop wraps twice, past 0.75 s and 1.35 s.
    animator->Step(1.2f);
    EXPECT_EQ(counter->feet.size(), 3u);
    animator->SetSpeed(0);
    animator->Step(5);
    EXPECT_EQ(counter->feet.size(), 3u);
    // Normalized time keeps counting through the loops: 1.5 s over a run of 0.6 s is 2.5. The 5 s
    // stepped at speed 0 add nothing.
    EXPECT_NEAR(animator->CurrentState().normalized_time, 2.5f, 1e-4f);

    // An event after the last key ends the clip, and fires once at every end reached, long frames too.
    const auto ending = MakeShared<AnimationClip>("ending");
    ending->SetLoops(true);
    ending->SetEvents({{.time = 0.5f, .method = "Foot_Ground_FrameEventBack", .argument = Value(7)}});
    // The override keeps the states of the moves controller and swaps the run's clip, so the state
    // named run now plays the clip made here.
    const auto changed = MakeShared<OverrideController>(*m_bundle->Load<AnimatorController>("moves"));
    changed->Replace(Clip("run"), ending);
    animator->SetController(changed);
    animator->SetSpeed(1);
    counter->feet.clear();
    animator->Play("run");
    // Time reaches 0.25, 0.5, 0.75, 1 and then 2 s. With an end every 0.5 s, the second and fourth
    // steps fire once and the last fires twice, at 1.5 s and 2 s, which makes four. Quarters are
    // exact in floating point, so the steps land on the ends without rounding.
    constexpr std::array kSteps{0.25f, 0.25f, 0.25f, 0.25f, 1.0f};
    for (const float step : kSteps) {
        animator->Step(step);
    }
    EXPECT_THAT(counter->feet, ElementsAre(7, 7, 7, 7));
    // The plain player counts the same way.
    const Handle<Node> figure = Spawn();
    const Handle<FootCounter> heard = figure->AddComponent<FootCounter>();
    const Handle<ClipPlayer> player = figure->AddComponent<ClipPlayer>();
    player->AddClip(ending);
    ASSERT_TRUE(player->Play("ending"));
    for (const float step : kSteps) {
        player->Step(step);
    }
    EXPECT_THAT(heard->feet, ElementsAre(7, 7, 7, 7));

    // The attack calls a method that nobody has.
    animator->SetSpeed(1);
    animator->SetInt(kStateId, 1001);
    animator->SetTrigger(kBreak);
    animator->Step(0);
    animator->Step(0.3f);
    // Getting this far is the point: the event without a receiver neither stops the step nor
    // disturbs the state.
    EXPECT_TRUE(IsIn(*animator, "swing"));
}

// Two controllers made from the same base have the same states and parameters, so a swap between
// them can keep both. A controller with another base has nothing to match them to.
TEST_F(FigureTest, OverridesOfOneBaseKeepTheStateWhileAnotherBaseStartsAfresh) {
    const Handle<Animator> animator = SpawnAnimated();
    const auto base = m_bundle->Load<AnimatorController>("moves");
    animator->SetInt(kStateId, 2);
    animator->SetTrigger(kBreak);
    animator->Step(0);
    animator->Step(0.25f);
    const Transform& arm = animator->GetNode().FindChild("Figure/Hips/Spine/ArmR")->GetTransform();

    const auto changed = MakeShared<OverrideController>(*base);
    changed->Replace(Clip("look"), Clip("attack"));
    animator->SetController(changed);
    animator->Step(0);
    EXPECT_TRUE(IsIn(*animator, "look"));
    // The look had run 0.25 s of its 0.5 s. The fraction is carried across the swap, so the new
    // clip goes on from its own middle.
    EXPECT_NEAR(animator->CurrentState().normalized_time, 0.5f, 1e-5f);
    EXPECT_EQ(animator->GetInt(kStateId), 2);
    EXPECT_NEAR(glm::degrees(glm::angle(arm.LocalRotation())), 90, 0.1f) << "the attack's clip at its middle";
    EXPECT_EQ(base->Clips()[2], Clip("look")) << "the base is unchanged";
    ASSERT_EQ(changed->Pairs().size(), base->Clips().size());

    // Editing the override in use is followed at the next step.
    changed->Replace(Clip("look"), nullptr);
    animator->Step(0);
    // With the replacement taken out, the arm is back at no turn instead of keeping the 90 degrees
    // that the attack gave it.
    EXPECT_NEAR(glm::angle(arm.LocalRotation()), 0, 1e-4f);

    animator->SetController(m_bundle->Load<AnimatorController>("other"));
    EXPECT_EQ(animator->GetInt(kStateId), 0);
    animator->Step(0);
    EXPECT_TRUE(IsIn(*animator, "walk"));
}

TEST_F(FigureTest, CurvesStayBoundAndNodesWithoutCurvesAreLeftAlone) {
    const Handle<Animator> animator = SpawnAnimated();
    animator->Step(0);
    // Renamed after the first step: the curves must keep reaching their nodes whatever the figure
    // itself is called.
    animator->GetNode().SetName("Hero");
    Transform& board = animator->GetNode().FindChild("Figure/HP_Billboard")->GetTransform();
    // None of the clips played here has a curve for this node, so a position set by hand has to
    // survive the steps. Writing a rest position to it would undo this.
    board.SetLocalPosition({0, 5, 0});
    animator->SetInt(kStateId, 2);
    animator->SetTrigger(kBreak);
    animator->Step(0);
    animator->Step(1);
    const Transform& head = animator->GetNode().FindChild("Figure/Hips/Spine/Head")->GetTransform();
    // The x axis must come out as the y axis, a quarter turn about z. Turning a vector avoids
    // comparing quaternions, where q and -q mean the same rotation.
    const Vector3 side = head.LocalRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(side.x, 0, 1e-5f);
    EXPECT_NEAR(side.y, 1, 1e-5f);
    EXPECT_EQ(board.LocalPosition(), Vector3(0, 5, 0));
}

// A clip whose tracks all turn at the same times is sampled from its turns laid side by side. Each node must
// still get what its own curves give, whether the tracks come in the nodes' order or not, past a path that
// leads nowhere, and where two tracks animate one node, from the later one.
TEST_F(FigureTest, AClipWhoseTracksShareTheirTimesPosesEachNodeAsItsCurvesSay) {
    // Compares exact bits: the faster way of sampling must give the very same result as the curve,
    // and a tolerance would hide a small difference between the two.
    const auto BitsOf = [](Quaternion value) {
        return std::array{std::bit_cast<std::uint32_t>(value.x), std::bit_cast<std::uint32_t>(value.y),
                          std::bit_cast<std::uint32_t>(value.z), std::bit_cast<std::uint32_t>(value.w)};
    };
    const Handle<Node> figure = Spawn();
    const std::vector<float> times = {0, 0.3f, 1, 1.2f};
    const auto turning = [&](float degrees) {
        Curve<Quaternion> curve{.times = times};
        for (int key = 0; key < 4; ++key) {
            // The first angle grows with the key and the others stay: at 25 degrees, key 2 is (50,
            // 25, -25). Neighbouring keys differ, so a sample taken between the wrong two shows.
            curve.values.push_back(FromEuler({degrees * static_cast<float>(key), degrees, -degrees}));
        }
        return curve;
    };
    const auto clip_of = [&](const std::vector<std::string>& paths) {
        std::vector<Track> tracks;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // Each track turns by its own amount, 25 degrees for the first and 150 for the sixth,
            // so a node posed from another's track cannot pass by chance.
            tracks.push_back({.path = paths[i], .rotation = turning(25.0f * static_cast<float>(i + 1))});
        }
        // One track also moves its node, which needs at least four paths. It is the left leg in
        // the scattered clip and the head in the ordered one.
        tracks[3].position = {.times = times, .values = {Vector3(1), Vector3(2), Vector3(3), Vector3(4)}};
        const auto clip = MakeShared<AnimationClip>("shared");
        clip->SetTracks(std::move(tracks));
        return clip;
    };
    // Bound in this order, the nodes take the places Hips 0, Spine 1, LegL 2, Head 3 and LegR 4.
    const auto scattered = clip_of({"Figure/Hips", "Figure/Hips/Spine", "Figure/Nowhere", "Figure/Hips/LegL",
                                    "Figure/Hips/Spine/Head", "Figure/Hips", "Figure/Hips/LegR"});
    const auto in_order = clip_of({"Figure/Hips", "Figure/Hips/Spine", "Figure/Hips/LegL",
                                   "Figure/Hips/Spine/Head", "Figure/Hips/LegR"});
    // Guards the test itself: without turns laid side by side, the samples below would not go
    // through the code they are meant to check.
    ASSERT_FALSE(scattered->Turns().empty());
    BoundClips bound;
    const std::array<Shared<AnimationClip>, 2> clips{scattered, in_order};
    bound.Bind(*figure, clips);
    // Seven paths, less the one that leads nowhere and the second mention of the hips, leave five
    // nodes. The ordered clip names the same five and adds none.
    ASSERT_EQ(bound.Rest().size(), 5u);

    // Says which track must decide the pose at a place. Hips, at place 0 of the first clip, is
    // named by tracks 0 and 5, so track 5 is expected there.
    struct Expected {
        std::size_t clip;
        std::size_t place;
        std::size_t track;
    };
    const Expected expected[] = {{0, 0, 5}, {0, 1, 1}, {0, 2, 3}, {0, 3, 4}, {0, 4, 6},
                                 {1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, 4}};
    // Covers times between keys, on a key, on the last key and past the end.
    for (const float time : {0.1f, 0.3f, 0.65f, 1.1f, 1.2f, 2.0f}) {
        Pose poses[2] = {bound.Rest(), bound.Rest()};
        bound.Sample(0, time, poses[0]);
        bound.Sample(1, time, poses[1]);
        for (const Expected& node : expected) {
            SCOPED_TRACE(testing::Message()
                         << "clip " << node.clip << " place " << node.place << " at " << time);
            const Track& track = clips[node.clip]->Tracks()[node.track];
            const LocalPose& posed = poses[node.clip][node.place];
            EXPECT_EQ(BitsOf(posed.rotation), BitsOf(track.rotation.At(time)));
            // Only a track with a position curve may move its node; elsewhere the rest position
            // has to come through unchanged.
            EXPECT_EQ(posed.position,
                      track.position.IsEmpty() ? bound.Rest()[node.place].position : track.position.At(time));
        }
    }
}

// The head has a turn but no position, the hips a position but no turn. The part without a curve
// belongs to whoever set it by hand, and applying a pose must not overwrite it.
TEST_F(FigureTest, EachTrackPosesItsOwnNodeAndOnlyThePartsItHasCurvesFor) {
    const Handle<Node> figure = Spawn();
    Transform& hips = figure->FindChild("Figure/Hips")->GetTransform();
    Transform& head = figure->FindChild("Figure/Hips/Spine/Head")->GetTransform();
    const auto clip = MakeShared<AnimationClip>("parts");
    clip->SetTracks({
        {.path = "Figure/Nowhere", .position = {.times = {0}, .values = {Vector3(9)}}},
        {.path = "Figure/Hips/Spine/Head",
         .rotation = {.times = {0, 1}, .values = {Quaternion(), FromEuler({0, 0, 90})}}},
        {.path = "Figure/Hips", .position = {.times = {0, 1}, .values = {Vector3(), Vector3(0, 0, 2)}}},
    });
    BoundClips bound;
    const std::array<Shared<AnimationClip>, 1> clips{clip};
    bound.Bind(*figure, clips);
    // The path that leads nowhere takes no place, so the pose holds just the head and the hips.
    ASSERT_EQ(bound.Rest().size(), 2u);
    // Set by hand after binding, so the rest pose does not hold them.
    head.SetLocalPosition({0, 3, 0});
    hips.SetLocalRotation(Quaternion(0, 0, 1, 0));
    // Read back from the transform rather than written out again, so the check compares with what
    // the node really stores.
    const Quaternion hips_turn = hips.LocalRotation();

    // The first pose gathers the bones into a block; the second is written there.
    for (const float time : {0.5f, 0.75f}) {
        Pose pose = bound.Rest();
        bound.Sample(0, time, pose);
        bound.Apply(pose);
        // The curve's value is normalized before comparing, since a blend of two keys need not
        // have unit length. Track 1 is the head and track 2 the hips, as track 0 found no node.
        EXPECT_EQ(head.LocalRotation(), glm::normalize(clip->Tracks()[1].rotation.At(time))) << time;
        EXPECT_EQ(head.LocalPosition(), Vector3(0, 3, 0)) << time;
        EXPECT_EQ(hips.LocalPosition(), clip->Tracks()[2].position.At(time)) << time;
        EXPECT_EQ(hips.LocalRotation(), hips_turn) << time;
    }
    EXPECT_TRUE(BoneBlock::Holding(head));
}

// A clip whose tracks follow its nodes and share their keys is sampled without its bound tracks, and nodes
// that follow each other in the block with the same parts animated are posed without their places: both pose
// as the same curves in a clip of another shape do.
TEST_F(FigureTest, ClipsAndBonesInOrderArePosedAsInAnyOtherOrder) {
    const Curve<Quaternion> bend{.times = {0, 0.5f, 1},
                                 .values = {Quaternion(), FromEuler({0, 0, 40}), FromEuler({0, 30, 90})}};
    const Curve<Quaternion> twist{.times = {0, 0.5f, 1},
                                  .values = {FromEuler({10, 0, 0}), Quaternion(), FromEuler({0, 0, -60})}};
    const auto in_order = MakeShared<AnimationClip>("in order");
    in_order->SetTracks(
        {{.path = "Figure/Hips", .rotation = bend}, {.path = "Figure/Hips/Spine", .rotation = twist}});
    const auto scattered = MakeShared<AnimationClip>("scattered");
    scattered->SetTracks({
        {.path = "Figure/Nowhere", .position = {.times = {0.25f}, .values = {Vector3(9)}}},
        {.path = "Figure/Hips/Spine/Head",
         .position = {.times = {0, 1}, .values = {Vector3(), Vector3(0, 1, 0)}}},
        {.path = "Figure/Hips/Spine", .rotation = twist},
        {.path = "Figure/Hips", .rotation = bend},
    });
    // Keyed at the same times as the first, but out of order, behind a track without keys, with a second
    // curve on one node.
    const auto reversed = MakeShared<AnimationClip>("reversed");
    reversed->SetTracks({
        {.path = "Figure/Hips/Spine/Head"},
        {.path = "Figure/Hips/Spine",
         .position = {.times = {0, 0.5f, 1}, .values = {Vector3(), Vector3(0, 2, 0), Vector3(1, 0, 0)}},
         .rotation = twist},
        {.path = "Figure/Hips", .rotation = bend},
    });
    const Handle<Node> mine = Spawn();
    const Handle<Node> theirs = Spawn();
    const Handle<Node> others = Spawn();
    BoundClips my_clips;
    BoundClips their_clips;
    BoundClips other_clips;
    my_clips.Bind(*mine, std::array{in_order});
    their_clips.Bind(*theirs, std::array{scattered});
    other_clips.Bind(*others, std::array{reversed});
    // Times jump forward and back, lie close together and run past the last key, so a search that
    // relied on the time of the sample before would be found out.
    for (const float time : {0.0f, 0.3f, 0.7f, 0.71f, 0.2f, 1.5f, 0.9f}) {
        Pose my_pose = my_clips.Rest();
        my_clips.Sample(0, time, my_pose);
        my_clips.Apply(my_pose);
        Pose their_pose = their_clips.Rest();
        their_clips.Sample(0, time, their_pose);
        their_clips.Apply(their_pose);
        Pose other_pose = other_clips.Rest();
        other_clips.Sample(0, time, other_pose);
        other_clips.Apply(other_pose);
        for (const char* path : {"Figure/Hips", "Figure/Hips/Spine"}) {
            const Transform& my = mine->FindChild(path)->GetTransform();
            const Transform& their = theirs->FindChild(path)->GetTransform();
            const Transform& other = others->FindChild(path)->GetTransform();
            EXPECT_EQ(my.LocalRotation(), their.LocalRotation()) << path << " at " << time;
            // World matrices are compared for two of the figures only: the third also moves its
            // spine by a position curve, so there just the local turn can agree.
            EXPECT_EQ(my.LocalToWorld(), their.LocalToWorld()) << path << " at " << time;
            EXPECT_EQ(other.LocalRotation(), my.LocalRotation()) << path << " at " << time;
        }
        const Transform& spine = others->FindChild("Figure/Hips/Spine")->GetTransform();
        EXPECT_EQ(spine.LocalPosition(), reversed->Tracks()[1].position.At(time)) << time;
    }
    EXPECT_TRUE(BoneBlock::Holding(mine->FindChild("Figure/Hips/Spine")->GetTransform()));
}

TEST_F(FigureTest, APartThatThePlayingClipLeavesAloneStandsAtRest) {
    constexpr const char* kHead = "Figure/Hips/Spine/Head";
    const Handle<Animator> animator = SpawnAnimated();
    // A second figure with another controller serves as the reference: it plays the look without
    // having played the idle before.
    const Handle<Animator> looking = SpawnAnimated("looking");
    const Transform& head = animator->GetNode().FindChild(kHead)->GetTransform();
    const Quaternion rest = head.LocalRotation();
    animator->Step(0);
    animator->SetInt(kStateId, 2);
    animator->SetTrigger(kBreak);
    looking->Step(0);
    animator->Step(0);
    looking->Step(0.2f);
    animator->Step(0.2f);
    // The look alone animates the head: sampled without the rest pose beneath, it poses it all the same.
    EXPECT_NE(head.LocalRotation(), rest);
    EXPECT_EQ(head.LocalRotation(), looking->GetNode().FindChild(kHead)->GetTransform().LocalRotation());

    // Idle has no curve for the head. The step has to put the rest turn back, or the head would
    // stay where the look left it.
    animator->SetInt(kStateId, 0);
    animator->SetTrigger(kBreak);
    animator->Step(0);
    animator->Step(0.2f);
    EXPECT_EQ(head.LocalRotation(), rest);
}

// Both figures get the same commands, but only the first has a bone taken away and an effect hung
// on it. The second shows what each remaining bone should do.
TEST_F(FigureTest, BonesTakenOrMovedByHandKeepTheirCurvesAndCarryWhatHangsOnThem) {
    const Handle<Animator> mine = SpawnAnimated();
    const Handle<Animator> theirs = SpawnAnimated();
    for (const Handle<Animator>& animator : {mine, theirs}) {
        animator->GetNode().GetTransform().SetPosition({1, 0, 2});
        animator->SetInt(kStateId, 1);
        animator->SetTrigger(kBreak);
        animator->Step(0);
        animator->Step(0.2f);
    }
    const auto bone = [](const Handle<Animator>& animator, const char* path) -> Transform& {
        return animator->GetNode().FindChild(path)->GetTransform();
    };
    Transform& hand = Node::Create("hand")->GetTransform();
    hand.SetPosition({0, 3, 0});
    // Keeping the local values lets the leg jump to the hand in the world, while its own turn
    // stays comparable with the other figure's leg.
    bone(mine, "Figure/Hips/LegR").SetParent(hand, Placement::KeepLocal);
    Transform& effect = Node::Create("effect", bone(mine, "Figure/Hips/LegL").GetNode())->GetTransform();
    effect.SetLocalPosition({0, -0.5f, 0});
    for (const Handle<Animator>& animator : {mine, theirs}) {
        animator->GetNode().GetTransform().SetPosition({1, 0, 3});
        animator->Step(0.2f);
    }

    // Looked up below the hand, as the old path no longer leads to it. The curve still turns the
    // bone, so it follows the node and not the path it was found by.
    const Transform& taken = hand.GetNode().FindChild("LegR")->GetTransform();
    EXPECT_EQ(taken.LocalRotation(), bone(theirs, "Figure/Hips/LegR").LocalRotation());
    EXPECT_EQ(taken.LocalToWorld(),
              hand.LocalToWorld() *
                  ComposeMatrix(taken.LocalPosition(), taken.LocalRotation(), taken.LocalScale()));
    for (const char* path :
         {"Figure/Hips", "Figure/Hips/Spine/Head/HP_HEAD", "Figure/Hips/LegL", "Figure/HP_Billboard"}) {
        EXPECT_EQ(bone(mine, path).LocalToWorld(), bone(theirs, path).LocalToWorld()) << path;
    }
    // The effect has no curves of its own; its place must come from the leg's latest pose, with
    // its offset of half a metre down applied on top.
    EXPECT_EQ(effect.LocalToWorld(), bone(mine, "Figure/Hips/LegL").LocalToWorld() *
                                         ComposeMatrix({0, -0.5f, 0}, Quaternion(), Vector3(1)));

    // A bone set by hand between steps carries what hangs on it until the next step poses it again.
    Transform& leg = bone(mine, "Figure/Hips/LegL");
    leg.SetLocalRotation(FromEuler({0, 0, 90}));
    EXPECT_EQ(effect.LocalToWorld(),
              leg.LocalToWorld() * ComposeMatrix({0, -0.5f, 0}, Quaternion(), Vector3(1)));
    for (const Handle<Animator>& animator : {mine, theirs}) {
        animator->Step(0.2f);
    }
    // The turn set by hand lasts until the animator poses the leg again, after which it agrees
    // with the untouched figure.
    EXPECT_EQ(leg.LocalToWorld(), bone(theirs, "Figure/Hips/LegL").LocalToWorld());
}

TEST_F(FigureTest, APooledAnimatorIsResetAtOnce) {
    const Handle<Animator> animator = SpawnAnimated();
    animator->SetInt(kStateId, 1);
    animator->SetTrigger(kBreak);
    animator->Step(0);
    animator->Step(0.3f);
    // No step follows before the checks, so the mode, the parameters and the state must all be in
    // place when the call returns.
    PoolSystem::PooledAsset::ResetAnimator(*animator, CullingMode::Stop, "look");
    EXPECT_EQ(animator->GetCullingMode(), CullingMode::Stop);
    EXPECT_EQ(animator->GetInt(kStateId), 0);
    EXPECT_TRUE(IsIn(*animator, "look"));
    EXPECT_EQ(animator->CurrentState().normalized_time, 0);
}

/// A camera five metres before the figures' place, looking at it or away from it. It renders into a texture's
/// place as well as to the screen: only where it looks counts.
Handle<Node> CreateEye(bool looks_at_the_figures) {
    const Handle<Node> eye = Node::Create("Eye");
    eye->AddComponent<Camera>();
    eye->GetTransform().SetPosition({0, 1, -5});
    // With no turn the camera looks along +z, towards the figures. Half a turn points it at -z,
    // where other tests put a cube at z = -10, five metres before it.
    eye->GetTransform().SetEulerAngles({0, looks_at_the_figures ? 0.0f : 180.0f, 0});
    return eye;
}

// The first two fields set up a case; the last two say whether the clip's time and the bones
// should move under it.
struct CullingCase {
    CullingMode mode;
    bool camera_looks_at_it;
    bool time_moves;
    bool bones_move;
};

TEST_F(FigureTest, UnseenFiguresSkipWhatTheirCullingModeSays) {
    for (const CullingCase& test : {CullingCase{CullingMode::Stop, false, false, false},
                                    CullingCase{CullingMode::SkipPose, false, true, false},
                                    CullingCase{CullingMode::Stop, true, true, true},
                                    CullingCase{CullingMode::AlwaysAnimate, false, true, true}}) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        const Handle<Node> eye = CreateEye(test.camera_looks_at_it);
        const Handle<Animator> animator = SpawnAnimated();
        animator->SetCullingMode(test.mode);
        animator->SetInt(kStateId, 1);
        animator->SetTrigger(kBreak);
        // Whole frames are run instead of calling Step, since what the camera saw has to reach the
        // animator for the mode to matter.
        support::RunFrames(6);
        const Transform& leg = animator->GetNode().FindChild("Figure/Hips/LegL")->GetTransform();
        EXPECT_EQ(animator->CurrentState().normalized_time > 0, test.time_moves);
        EXPECT_EQ(glm::angle(leg.LocalRotation()) > 1e-3f, test.bones_move);
        // Both go before the next case: a camera left looking at the figures' place would make the
        // next figure count as seen.
        DestroyNow(eye);
        DestroyNow(Handle<Node>(&animator->GetNode()));
        support::RunFrames(1);
    }
}

TEST_F(FigureTest, APartHungDeepBelowCountsForBeingSeenAtTheNextFrame) {
    CreateEye(/*looks_at_the_figures=*/false);
    const Handle<Animator> animator = SpawnAnimated();
    animator->SetCullingMode(CullingMode::Stop);
    support::RunFrames(3);
    ASSERT_FALSE(animator->WasSeen());

    // Before the camera, hung on a bone: the animator hears of it though the bone is no child of its node.
    const Handle<Node> part = CreatePrimitive(Primitive::Cube);
    // The cube is put before the camera first and hung with its world place kept, so it stays in
    // view although the figure itself is behind the camera.
    part->GetTransform().SetPosition({0, 1, -10});
    part->SetParent(animator->GetNode().FindChild("Figure/Hips/LegL"), Placement::KeepWorld);
    support::RunFrames(1);
    EXPECT_TRUE(animator->WasSeen());
    const float time = animator->CurrentState().normalized_time;
    support::RunFrames(1);
    // In the Stop mode time stands still while unseen, so a growing time shows that being seen
    // really set the animator going again.
    EXPECT_GT(animator->CurrentState().normalized_time, time);

    // Taken off again, it no longer counts for the figure.
    part->SetParent({}, Placement::KeepWorld);
    support::RunFrames(1);
    EXPECT_FALSE(animator->WasSeen());

    // One made on a bone counts as well.
    const Handle<Node> made =
        CreatePrimitive(Primitive::Cube, animator->GetNode().FindChild("Figure/Hips/LegL"));
    made->GetTransform().SetPosition({0, 1, -10});
    support::RunFrames(1);
    EXPECT_TRUE(animator->WasSeen());
}

TEST_F(FigureTest, APartHungWhileAlwaysAnimatingCountsOnceCulledAgain) {
    CreateEye(/*looks_at_the_figures=*/false);
    const Handle<Animator> animator = SpawnAnimated();
    animator->SetCullingMode(CullingMode::Stop);
    support::RunFrames(2);
    ASSERT_FALSE(animator->WasSeen());

    // Hung before the camera while no driver is culled, and none hears of it then.
    animator->SetCullingMode(CullingMode::AlwaysAnimate);
    support::RunFrames(1);
    const Handle<Node> part = CreatePrimitive(Primitive::Cube);
    part->GetTransform().SetPosition({0, 1, -10});
    part->SetParent(animator->GetNode().FindChild("Figure/Hips/LegL"), Placement::KeepWorld);
    support::RunFrames(1);
    // Nothing is hung or moved after this: the change of mode itself has to bring in the part that
    // was added while the figure was not culled.
    animator->SetCullingMode(CullingMode::Stop);
    support::RunFrames(1);
    EXPECT_TRUE(animator->WasSeen());

    // Hung while the driver is disabled, it counts once the driver is enabled again.
    part->SetParent({}, Placement::KeepWorld);
    support::RunFrames(1);
    // Makes sure the figure is unseen again, otherwise the check at the end could pass on the
    // earlier result.
    ASSERT_FALSE(animator->WasSeen());
    animator->SetEnabled(false);
    part->SetParent(animator->GetNode().FindChild("Figure/Hips/LegL"), Placement::KeepWorld);
    // No frame runs between disabling and enabling, so the part has to be found without one
    // passing in the disabled state.
    animator->SetEnabled(true);
    support::RunFrames(1);
    EXPECT_TRUE(animator->WasSeen());
}

}  // namespace
}  // namespace engine
