/*
 * Checks particle systems in two halves. The first runs without a display, where a system only
 * keeps its clock: playing, stopping, looping, restarting and loading from a template. The second
 * holds an offscreen display, under which particles are really emitted, moved and turned into
 * quads, and compares counts, positions, bounds and mesh data with values worked out from the
 * settings. Tests spawn a system from template fields, step time with RunFor or RunFrames and then
 * read its state. The expected counts follow from the times in the JSON, so changing a time or a
 * rate there means working the numbers out again.
 */
#include "engine/render/particles/particle_system.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/allocation_counter.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/math/matrix.h"
#include "engine/math/rotation.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/display.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"

namespace engine {
namespace {

using support::RunFor;
using support::RunFrames;

/// A template of one system with these fields, written as the template's JSON.
Handle<ParticleSystem> Spawn(const std::string& fields, Handle<Node> parent = {}) {
    // The fields go in after the type without braces of their own, as in "main": {...},
    // "emission": {...}. With none the comma is left out too, or the JSON would not parse.
    const std::string json = R"({"name": "Effect", "components": [{"type": "ParticleSystem")" +
                             (fields.empty() ? "" : ", " + fields) + "}]}";
    return support::Instantiate(json, parent)->GetComponent<ParticleSystem>();
}

// With the delay in front it plays for 1.5 seconds. The bursts come 0.5 and 1 second after the
// start and the rate adds 10 over the duration, so 20 + 5 + 10 = 35 particles in all, which live
// on for 10 seconds each.
constexpr const char* kOneShot =
    R"("main": {"duration": 1, "loop": false, "startDelay": 0.5, "startLifetime": 10},
       "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 20}, {"time": 0.5, "count": 5}]})";

// Without a display the clock runs and reports, but nothing is simulated.

TEST(ParticleClock, PlaysAndStopsWithOrWithoutChildren) {
    const auto root = Spawn(R"("main": {"playOnAwake": false})");
    const auto child = Spawn(R"("main": {"playOnAwake": false})", root->GetNode());
    const auto hidden = Spawn(R"("main": {"playOnAwake": false})", child->GetNode());
    hidden->GetNode().SetActive(false);
    EXPECT_FALSE(root->IsPlaying());

    root->Play(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    // By default Play and Stop reach the whole tree below, even a system whose node is inactive.
    // Passing false keeps the call to the one system.
    root->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(hidden->IsPlaying());

    child->Stop(false);
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(hidden->IsPlaying());
    // The child in between has already stopped, and the call must still pass through it to the
    // system below.
    root->Stop();
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());
}

TEST(ParticleClock, ADelayedOneShotEndsAfterItsDurationAndMakesNoParticles) {
    const auto system = Spawn(kOneShot);
    ASSERT_FALSE(ParticleSystem::Simulates());
    EXPECT_TRUE(system->IsPlaying());
    // The clock stands at 0.4, 0.6, 1.4 and 1.6 seconds in turn, on either side of the delay's end
    // at 0.5 and of the last emission at 1.5. The system plays during the delay but does not emit.
    RunFor(0.4);
    EXPECT_FALSE(system->IsEmitting());
    RunFor(0.2);
    EXPECT_TRUE(system->IsEmitting());
    RunFor(0.8);
    EXPECT_TRUE(system->IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_EQ(system->WorldBounds().extents, Vector3(0));
}

TEST(ParticleClock, ALoopEndsOnlyWhenItsLoopIsSwitchedOffAndThenAtTheEndOfItsCycle) {
    const auto system = Spawn(R"("main": {"duration": 1})");
    RunFor(10.5);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_NEAR(system->Time(), 0.5, 0.05);
    // Half a cycle is left at this point. After 0.4 more seconds the clock is at about 0.9 and
    // still playing, after another 0.2 it has passed the end. Switching emission off ends only the
    // emitting, not the playing.
    system->Main().loop = false;
    system->Emission().enabled = false;
    EXPECT_FALSE(system->IsEmitting());
    RunFor(0.4);
    EXPECT_TRUE(system->IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(system->IsPlaying());

    // What a fading effect does to come back.
    system->Main().loop = true;
    system->Emission().enabled = true;
    system->Play();
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_EQ(system->Time(), 0);
}

TEST(ParticleClock, ActivatingTheNodeAgainRestartsFromTheBeginning) {
    const auto system = Spawn(kOneShot);
    RunFor(2);
    ASSERT_FALSE(system->IsPlaying());
    system->GetNode().SetActive(false);
    system->GetNode().SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->Time(), 0);

    // Stops it in the middle of its run, 0.2 seconds after the delay. An inactive system does not
    // pause: it ends at once and begins again from 0 when its node comes back.
    RunFor(0.7);
    system->GetNode().SetActive(false);
    EXPECT_FALSE(system->IsPlaying());
    system->GetNode().SetActive(true);
    EXPECT_EQ(system->Time(), 0);

    const auto waiting = Spawn(R"("main": {"playOnAwake": false})");
    waiting->GetNode().SetActive(false);
    waiting->GetNode().SetActive(true);
    EXPECT_FALSE(waiting->IsPlaying());
}

TEST(ParticleClock, PrewarmAndSimulateMoveOnlyTheClock) {
    const auto warm = Spawn(R"("main": {"duration": 2, "prewarm": true, "startDelay": 3})");
    // The time includes the delay. A prewarmed loop has the 3 seconds already behind it and emits
    // at once.
    EXPECT_EQ(warm->Time(), 3);
    EXPECT_TRUE(warm->IsEmitting());

    const auto system = Spawn(kOneShot);
    system->Simulate(1);
    EXPECT_NEAR(system->Time(), 1, 1e-5);
    EXPECT_TRUE(system->IsPlaying());
    // The last argument keeps the clock instead of starting over: 1 + 0.6 is past the end at 1.5.
    // The call before it and the one after it start from 0, the latter with a step far longer than
    // the whole run.
    system->Simulate(0.6f, true, false);
    EXPECT_FALSE(system->IsPlaying());
    system->Simulate(1e6f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST(ParticleClock, ModulesLoadFromTheTemplateAndCloneAlong) {
    const auto system = Spawn(
        R"("main": {"startSpeed": [1, 3], "startLifetime": 2, "simulationSpace": "World", "startColor": "#ff000080"},
           "shape": {"shape": "Sphere", "radius": 0.5}, "sizeOverLifetime": {"end": 0},
           "emission": {"bursts": [{"time": 0.25, "count": 7}]}, "sortingOrder": 4)");
    const auto copy = Clone(system->GetNode())->GetComponent<ParticleSystem>();
    EXPECT_EQ(copy->Main().start_speed, (ParticleRange{1, 3}));
    // A single number fills both ends of the range.
    EXPECT_EQ(copy->Main().start_lifetime, (ParticleRange{2, 2}));
    EXPECT_EQ(copy->Main().simulation_space, SimulationSpace::World);
    EXPECT_EQ(copy->Main().start_color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(copy->Shape().shape, ParticleShape::Sphere);
    EXPECT_EQ(copy->SizeOverLifetime().end, 0);
    ASSERT_EQ(copy->Emission().bursts.size(), 1);
    EXPECT_EQ(copy->Emission().bursts[0].count, 7);
    EXPECT_EQ(copy->SortingOrder(), 4);

    // A range with three numbers, a text for a number, an unknown name for a space and a misspelt
    // field must each be refused, so that a slip in a template is not passed over in silence.
    for (const char* bad : {R"("main": {"startSpeed": [1, 2, 3]})", R"("main": {"startSpeed": "fast"})",
                            R"("main": {"simulationSpace": "Nowhere"})", R"("main": {"lopo": true})"}) {
        EXPECT_THROW(Spawn(bad), FormatError) << bad;
    }
}

// With a display, particles are made and moved.

class Particles : public testing::Test {
protected:
    Particles() { Random::Seed(7); }

    // Its presence is what switches the simulation on. It belongs to the fixture, so it is gone
    // again after each test, as the clock tests above need.
    Display m_display{{.mode = DisplayMode::Offscreen}};
};

TEST_F(Particles, BurstsAndRateEmitOnTimeAndOutliveTheEnd) {
    const auto system = Spawn(kOneShot);
    RunFor(0.4);
    EXPECT_EQ(system->ParticleCount(), 0);
    RunFor(0.2);
    // The burst of 20 is out and the rate has had 0.1 seconds, about one particle. The upper bound
    // leaves room for where exactly the frames fall.
    EXPECT_GE(system->ParticleCount(), 20);
    EXPECT_LE(system->ParticleCount(), 22);
    RunFor(1);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 35);

    const auto loop = Spawn(R"("main": {"duration": 1, "startLifetime": 10},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}, {"time": 0.5, "count": 2}]})");
    RunFor(2.2);
    // The bursts at 0, 0.5, 1, 1.5 and 2 seconds, which nothing has outlived yet.
    EXPECT_EQ(loop->ParticleCount(), 3 + 2 + 3 + 2 + 3);

    const auto capped = Spawn(R"("main": {"maxParticles": 12}, "emission": {"bursts": [{"count": 50}]})");
    RunFrames();
    EXPECT_EQ(capped->ParticleCount(), 12);
}

TEST_F(Particles, StoppingKeepsOrClearsTheLiveOnes) {
    const auto system = Spawn(R"("main": {"startLifetime": 0.5}, "emission": {"rateOverTime": 100})");
    RunFor(0.3);
    const int live = system->ParticleCount();
    EXPECT_GT(live, 20);
    // The oldest particle is about 0.3 seconds old here. After 0.3 more those born in the first
    // tenth of a second have passed their 0.5 and the rest are alive; after another 0.3 the last
    // ones are gone.
    system->Stop();
    RunFrames();
    EXPECT_EQ(system->ParticleCount(), live);
    RunFor(0.3);
    EXPECT_GT(system->ParticleCount(), 0);
    EXPECT_LT(system->ParticleCount(), live);
    RunFor(0.3);
    EXPECT_EQ(system->ParticleCount(), 0);

    system->Play();
    RunFor(0.3);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsPlaying());
    RunFor(0.1);
    EXPECT_GT(system->ParticleCount(), 0);
    system->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
    // Switching the node off drops the live particles as well, unlike Stop with its default
    // behaviour.
    system->GetNode().SetActive(false);
    system->GetNode().SetActive(true);
    RunFor(0.1);
    system->GetNode().SetActive(false);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, PrewarmFillsALoopAtOnce) {
    const auto system = Spawn(
        R"("main": {"duration": 2, "prewarm": true, "startLifetime": 10}, "emission": {"rateOverTime": 10})");
    // One whole cycle, 2 seconds at 10 a second, is there before a frame has run.
    EXPECT_EQ(system->ParticleCount(), 20);
    const auto cold =
        Spawn(R"("main": {"duration": 2, "startLifetime": 10}, "emission": {"rateOverTime": 10})");
    EXPECT_EQ(cold->ParticleCount(), 0);
}

TEST_F(Particles, ExtremeTimingsNeitherHangNorOverflow) {
    // The prewarming asks for 1e5 seconds at 1e9 a second, or 1e14 particles. It has to stop at
    // 1000, the cap when the template names none, instead of stepping through them.
    const auto endless = Spawn(R"("main": {"duration": 1e5, "prewarm": true, "startLifetime": 1e9},
        "emission": {"rateOverTime": 1e9})");
    EXPECT_EQ(endless->ParticleCount(), 1000);
    // No duration, a negative delay and a negative burst must still leave a system that emits. The
    // rate is close to the largest float and far past what an int can hold, yet the count must
    // come out as the cap.
    const auto hurried = Spawn(R"("main": {"duration": 0, "startDelay": -1, "startLifetime": 0.05},
        "emission": {"rateOverTime": 3e38, "bursts": [{"count": -5}]})");
    RunFrames(3);
    EXPECT_TRUE(hurried->IsEmitting());
    EXPECT_EQ(hurried->ParticleCount(), 1000);
}

TEST_F(Particles, LocalOnesFollowAMovingParentAndWorldOnesStay) {
    const Handle<Node> parent = Node::Create("Parent");
    const std::string still = R"("main": {"startSpeed": 0, "startLifetime": 10, "simulationSpace": "{0}"},
        "shape": {"radius": 0}, "emission": {"rateOverTime": 0, "bursts": [{"count": 1}]})";
    const auto with_space = [&](const char* space) {
        std::string fields = still;
        fields.replace(fields.find("{0}"), 3, space);
        return Spawn(fields, parent);
    };
    const auto local = with_space("Local");
    const auto world = with_space("World");
    // Both particles are born at the origin before the parent moves; without this frame the world
    // one would start at x = 5 as well.
    RunFrames();
    parent->GetTransform().SetPosition({5, 0, 0});
    RunFrames();
    ASSERT_EQ(local->ParticleCount(), 1);
    ASSERT_EQ(world->ParticleCount(), 1);
    // Positions are kept in the system's own space: a local one needs the node's transform to
    // become a place in the world, a world one is that place already.
    EXPECT_EQ(local->GetTransform().TransformPoint(local->Particles()[0].position), Vector3(5, 0, 0));
    EXPECT_EQ(world->Particles()[0].position, Vector3(0, 0, 0));
    EXPECT_NEAR(local->WorldBounds().center.x, 5, 0.01);
    EXPECT_NEAR(world->WorldBounds().center.x, 0, 0.01);
}

TEST_F(Particles, SpeedGravityAndLifetimeMoveAndEndThem) {
    const auto system = Spawn(R"("main": {"startSpeed": 2, "startLifetime": 1.5, "gravityModifier": 1},
        "shape": {"angle": 0, "radius": 0}, "emission": {"rateOverTime": 0, "bursts": [{"count": 1}]})");
    system->GetTransform().SetEulerAngles({0, 90, 0});
    // One second at speed 2 goes 2 units along x, and gravity pulls the particle down by 9.81 / 2,
    // about 4.9. The tolerances take up the error of moving in frames. The later 0.6 seconds pass
    // its lifetime of 1.5.
    RunFor(1);
    ASSERT_EQ(system->ParticleCount(), 1);
    // Along the node's +z, which the turn points along world +x, while falling in the world.
    const Vector3 at = system->GetTransform().TransformPoint(system->Particles()[0].position);
    EXPECT_NEAR(at.x, 2, 0.1);
    EXPECT_NEAR(at.y, -9.81 / 2, 0.3);
    EXPECT_NEAR(at.z, 0, 1e-3);
    RunFor(0.6);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, QuadsFaceTheCameraAndChangeOverTheirLife) {
    const auto system =
        Spawn(R"("main": {"startSpeed": 0, "startLifetime": 2, "startSize": 2, "startColor": "#ff0000"},
        "shape": {"radius": 0}, "sizeOverLifetime": {"start": 1, "end": 0},
        "colorOverLifetime": {"start": "#ffffffff", "end": "#ffffff00"},
        "emission": {"rateOverTime": 0, "bursts": [{"count": 1}]})");
    system->SetSharedMaterial(MakeShared<Material>(Shader::Find("Sprite")));
    RunFor(1);
    View view;
    DrawList items;
    system->AddDrawItems(view, items);
    ASSERT_EQ(items.size(), 1);
    const MeshData& quad = items[0].mesh->Data();
    ASSERT_EQ(quad.vertices.size(), 4);
    // Frames need not add up to exactly one second, so the expected size and alpha come from the
    // particle's real age. At an age of 1, half its life, the quad is 2 * 0.5 = 1 wide and its
    // alpha about 127.
    const float age = system->Particles()[0].age;
    // The identity view looks along +z, so the quad lies in x and y, seen from -z.
    EXPECT_NEAR(quad.vertices[2].position.x - quad.vertices[0].position.x, 2 * (1 - age / 2), 1e-4);
    EXPECT_NEAR(quad.vertices[2].position.y - quad.vertices[0].position.y, 2 * (1 - age / 2), 1e-4);
    EXPECT_EQ(quad.vertices[0].position.z, 0);
    EXPECT_EQ(quad.vertices[0].color.r, 255);
    EXPECT_NEAR(quad.vertices[0].color.a, 255 * (1 - age / 2), 1);
}

TEST_F(Particles, QuadsFollowTheParticlesAsTheirNumberGrowsShrinksAndGrowsAgain) {
    const auto system =
        Spawn(R"("main": {"duration": 1, "startSpeed": 1, "startLifetime": 0.75, "simulationSpace": "World"},
        "shape": {"shape": "Sphere", "radius": 1},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}, {"time": 0.5, "count": 2}]})");
    system->SetSharedMaterial(MakeShared<Material>(Shader::Find("Sprite")));
    const View view;
    // Three, then five, then the two of the later burst, five again as the next cycle begins, and its three.
    for (const double wait : {0.1, 0.5, 0.25, 0.2, 0.25}) {
        RunFor(wait);
        const std::size_t count = system->Particles().size();
        DrawList items;
        system->AddDrawItems(view, items);
        ASSERT_EQ(items.size(), 1);
        // What is drawn: the submesh's indices, which must reach every live particle's quad and no other.
        const MeshData& quads = items[0].mesh->Data();
        const Submesh drawn = items[0].mesh->GetSubmesh(items[0].submesh);
        ASSERT_EQ(drawn.first, 0);
        ASSERT_EQ(drawn.count, 6 * count);
        // There may be more vertices than live particles need; the submesh's count is what limits
        // the drawing.
        ASSERT_GE(quads.vertices.size(), 4 * count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto first = static_cast<std::uint32_t>(4 * i);
            // Two triangles that share the diagonal from the first corner to the third. For the
            // third particle these are 8, 9, 10 and 10, 11, 8.
            const std::vector<std::uint32_t> expected{first,     first + 1, first + 2,
                                                      first + 2, first + 3, first};
            EXPECT_EQ(std::vector(quads.indices.begin() + 6 * i, quads.indices.begin() + 6 * (i + 1)),
                      expected)
                << "quad " << i << " of " << count;
            Vector3 middle(0);
            for (std::size_t corner = 0; corner < 4; ++corner) {
                middle += quads.vertices[4 * i + corner].position / 4.0f;
            }
            EXPECT_NEAR(glm::distance(middle, system->Particles()[i].position), 0, 1e-4)
                << "quad " << i << " of " << count;
        }
    }
}

TEST_F(Particles, BoundsAndQuadsFollowEveryMoveOfTheNodeOrAParent) {
    const Handle<Node> parent = Node::Create("Parent");
    const Handle<Node> other = Node::Create("Other");
    other->GetTransform().SetPosition({0, 7, 0});
    const auto system = Spawn(R"("main": {"startSpeed": 0, "startLifetime": 100, "startSize": 1},
        "shape": {"radius": 0}, "emission": {"rateOverTime": 0, "bursts": [{"count": 1}]})",
                              parent);
    system->SetSharedMaterial(MakeShared<Material>(Shader::Find("Sprite")));
    Transform& transform = system->GetTransform();
    RunFrames();
    ASSERT_EQ(system->ParticleCount(), 1);
    const View view;
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 center;
        float scale;
    };
    // The changes build on each other, so their order matters. The parent at x = 5 with scale 2
    // puts the node's local y of 1 at (5, 2, 0); the node's own 0.25 then makes 2 * 0.25 = 0.5.
    // Under the other parent, which is not scaled, the kept local place gives 7 + 1 = 8 and the
    // scale 0.25.
    const Case cases[] = {
        {"the parent moves", [&] { parent->GetTransform().SetPosition({5, 0, 0}); }, {5, 0, 0}, 1},
        {"the parent grows", [&] { parent->GetTransform().SetLocalScale(Vector3(2)); }, {5, 0, 0}, 2},
        {"the node moves", [&] { transform.SetLocalPosition({0, 1, 0}); }, {5, 2, 0}, 2},
        {"the node turns and shrinks",
         [&] {
             transform.SetLocalRotation(AngleAxis(90, kUp));
             transform.SetLocalScale(Vector3(0.25f));
         },
         {5, 2, 0},
         0.5f},
        {"the node takes another parent",
         [&] { transform.SetParent(other->GetTransform(), Placement::KeepLocal); },
         {0, 8, 0},
         0.25f},
    };
    for (const Case& c : cases) {
        // Both asks before the change, so that whatever they keep of the node is there to be dropped.
        (void)system->WorldBounds();
        DrawList before;
        system->AddDrawItems(view, before);
        c.change();
        const Bounds bounds = system->WorldBounds();
        EXPECT_NEAR(glm::distance(bounds.center, c.center), 0, 1e-4) << c.what;
        // Half the diagonal of a unit square, since the quad may be turned to any camera and the
        // bounds must hold it in each direction.
        EXPECT_NEAR(bounds.extents.x, 0.7072f * c.scale, 1e-4) << c.what;
        DrawList items;
        system->AddDrawItems(view, items);
        ASSERT_EQ(items.size(), 1) << c.what;
        EXPECT_NEAR(glm::distance(items[0].center, c.center), 0, 1e-4) << c.what;
        const MeshData& quad = items[0].mesh->Data();
        // The identity view's quads lie in x and y, as wide as the particle's size times the node's scale.
        EXPECT_NEAR(quad.vertices[2].position.x - quad.vertices[0].position.x, c.scale, 1e-4) << c.what;
        EXPECT_NEAR(glm::distance(quad.vertices[0].position, c.center), c.scale * 0.7072f, 1e-3) << c.what;
    }
}

/// FNV-1a over the bits of every float and integer added, in order.
class Digest {
public:
    // Takes the bytes by shifting, lowest first, so the result does not hang on the machine's byte
    // order.
    void Add(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            m_hash = (m_hash ^ ((value >> shift) & 0xff)) * 0x100000001b3ull;
        }
    }
    // Works on the bits, so even 0 and -0 differ. With both overloads an int argument would be
    // ambiguous, which is why callers cast counts to the unsigned type first.
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    template <int N>
    void Add(const glm::vec<N, float>& vector) {
        for (int i = 0; i < N; ++i) {
            Add(vector[i]);
        }
    }

    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

// A change to how particles are kept or moved must leave what they draw exactly as it was, to the bit: the
// digest covers every particle, corner, index and bound of systems of both spaces, both shapes, deaths,
// caps and lifetime modules, under a moving, turning, scaled parent and a turning view, for 200 frames.
TEST_F(Particles, TwoHundredFramesDrawExactlyAsBefore) {
    const Handle<Node> parent = Node::Create("Parent");
    parent->GetTransform().SetLocalScale({1.5f, 0.5f, 2});
    // The braces create the systems from first to last, which fixes the order in which they draw
    // on the seeded random numbers. The second would hold about 70 * 1.25 = 87 particles if its
    // cap of 60 did not stop it.
    const std::vector<Handle<ParticleSystem>> systems{
        Spawn(R"("main": {"startSpeed": [1, 4], "startLifetime": [0.3, 1.2], "startSize": [0.5, 2],
            "startColor": "#80ff4020", "gravityModifier": 0.7},
            "shape": {"shape": "Sphere", "radius": 2}, "sizeOverLifetime": {"start": 1, "end": 0.2},
            "colorOverLifetime": {"start": "#ffffffff", "end": "#ff8000a0"},
            "emission": {"rateOverTime": 90, "bursts": [{"time": 0.5, "count": 40}]})",
              parent),
        Spawn(
            R"("main": {"startSpeed": 3, "startLifetime": [0.5, 2], "startSize": 0.8, "gravityModifier": -0.3,
            "simulationSpace": "World", "maxParticles": 60},
            "shape": {"angle": 40, "radius": 0.5}, "emission": {"rateOverTime": 70})",
            parent),
        Spawn(R"("main": {"duration": 2, "loop": false, "startSpeed": [0, 2], "startLifetime": 1.5},
            "shape": {"shape": "Cone", "angle": 10}, "emission": {"rateOverTime": 0,
            "bursts": [{"time": 0, "count": 25}, {"time": 1, "count": 25}]})"),
    };
    for (const Handle<ParticleSystem>& system : systems) {
        system->SetSharedMaterial(MakeShared<Material>(Shader::Find("Sprite")));
    }
    Digest digest;
    for (int frame = 0; frame < 200; ++frame) {
        const float turn = static_cast<float>(frame);
        parent->GetTransform().SetPosition({turn * 0.05f, 1, -turn * 0.02f});
        parent->GetTransform().SetEulerAngles({0, turn * 3, turn});
        RunFrames();
        View view;
        // The view's matrix is the inverse of the camera's pose, here at a fixed place and turning
        // half a degree a frame.
        view.world_to_view =
            glm::inverse(ComposeMatrix({3, 2, -10}, FromEuler({10, turn * 0.5f, 0}), Vector3(1)));
        for (const Handle<ParticleSystem>& system : systems) {
            digest.Add(static_cast<std::uint32_t>(system->ParticleCount()));
            for (const Particle& particle : system->Particles()) {
                digest.Add(particle.position);
                digest.Add(particle.velocity);
                digest.Add(particle.age);
                digest.Add(particle.lifetime);
            }
            const Bounds bounds = system->WorldBounds();
            digest.Add(bounds.center);
            digest.Add(bounds.extents);
            DrawList items;
            system->AddDrawItems(view, items);
            digest.Add(static_cast<std::uint32_t>(items.size()));
            for (const DrawItem& item : items) {
                digest.Add(item.center);
                // What is drawn: the submesh's indices, six to a quad, and the four corners of each.
                const MeshData& data = item.mesh->Data();
                const Submesh drawn = item.mesh->GetSubmesh(item.submesh);
                ASSERT_EQ(drawn.first, 0);
                // Six indices and four corners make a quad. Vertices past these may be left over
                // from a frame with more particles, and adding them would tie the digest to how
                // the buffer is kept rather than to what is drawn.
                const std::size_t corners = std::size_t{drawn.count} / 6 * 4;
                ASSERT_LE(corners, data.vertices.size());
                for (const Vertex& corner : std::span(data.vertices).first(corners)) {
                    digest.Add(corner.position);
                    digest.Add(corner.normal);
                    digest.Add(std::bit_cast<std::uint32_t>(corner.color));
                    digest.Add(corner.uv0);
                    digest.Add(corner.uv1);
                    digest.Add(corner.uv2);
                    digest.Add(corner.uv3);
                    digest.Add(corner.tangent);
                }
                for (const std::uint32_t index : std::span(data.indices).first(drawn.count)) {
                    digest.Add(index);
                }
            }
        }
    }
    // Many particles were born and died on the way.
    EXPECT_GT(systems[0]->ParticleCount(), 50);
    EXPECT_EQ(systems[1]->ParticleCount(), 60);
    // The second burst, one second in, lives 1.5 seconds, so this one-shot is empty after 2.5.
    EXPECT_EQ(systems[2]->ParticleCount(), 0);
    // The number holds for this seed, these systems in this order and this order of adding. Any
    // change to them gives another digest without a change in the drawing, and a mismatch tells
    // only that something differs, not what.
    EXPECT_EQ(digest.Value(), 7384485612940720504u);
}

TEST_F(Particles, AFrameOfLiveParticlesAllocatesNothing) {
    const auto system = Spawn(R"("main": {"startLifetime": 1, "gravityModifier": 1, "maxParticles": 500},
        "emission": {"rateOverTime": 400, "bursts": [{"count": 100}]})");
    // Long enough for the list of particles to have grown to its largest.
    RunFor(3);
    // Counts from here on. At 400 a second and a life of one second, about 400 particles are born
    // and as many die while it counts, so births and deaths are covered along with movement.
    const support::AllocationCounter counter;
    RunFor(1);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(system->ParticleCount(), 300);
}

}  // namespace
}  // namespace engine
