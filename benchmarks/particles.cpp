// A frame of 20,000 live particles in one system, against the same motion of a plain array by hand. Both
// sides record the particles they keep. Both move each particle in registers and store it once, into its
// place among those kept.

#include <vector>

#include "engine/base/random.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/view/display.h"
#include "engine/scene/node.h"
#include "figure.h"
#include "game.h"
#include "support/engine/bundle_builder.h"

namespace tolvane::bench {
namespace {

constexpr int kParticles = 20'000;
constexpr float kFrameSeconds = 1.0f / 30;

/// One burst of them all, long-lived, thrown out of a ball and falling.
constexpr const char* kSystem = R"({"name": "Cloud", "components": [{"type": "ParticleSystem",
    "main": {"duration": 1, "loop": false, "startLifetime": 100000, "startSpeed": [1, 3], "gravityModifier": 0.2,
             "maxParticles": 20000},
    "shape": {"shape": "Sphere"}, "emission": {"rateOverTime": 0, "bursts": [{"count": 20000}]}}]})";

void SimulateSystem(benchmark::State& state) {
    // Particles are only made while a display is open; an offscreen one draws nothing unasked.
    static auto* const display = new engine::Display({.mode = engine::DisplayMode::Offscreen});
    benchmark::DoNotOptimize(display);
    const engine::Handle<engine::Node> node = support::Instantiate(kSystem);
    const auto system = node->GetComponent<engine::ParticleSystem>();
    RunFrame();
    if (system->ParticleCount() != kParticles) {
        state.SkipWithError("the burst did not fill the system");
        return;
    }
    for (auto _ : state) {
        RunFrame();
    }
    RecordWork(static_cast<std::uint64_t>(system->ParticleCount()));
    engine::DestroyNow(node);
    RunFrame();
}

/// What a system keeps of each particle, moved by the same rule.
struct Plain {
    engine::Vector3 position;
    engine::Vector3 velocity;
    float age;
    float lifetime;
};

void SimulateArray(benchmark::State& state) {
    std::vector<Plain> particles(kParticles);
    for (Plain& particle : particles) {
        particle = {.velocity = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 1},
                    .age = 0,
                    .lifetime = 100000};
    }
    const engine::Vector3 pull{0, -9.81f * 0.2f * kFrameSeconds, 0};
    for (auto _ : state) {
        Plain* kept = particles.data();
        for (const Plain& particle : particles) {
            Plain moved = particle;
            moved.age += kFrameSeconds;
            if (moved.age >= moved.lifetime) {
                continue;
            }
            moved.velocity += pull;
            moved.position += moved.velocity * kFrameSeconds;
            *kept++ = moved;
        }
        particles.resize(static_cast<std::size_t>(kept - particles.data()));
        benchmark::DoNotOptimize(particles.data());
    }
    RecordWork(particles.size());
}

}  // namespace

TOLVANE_FIGURE("particles", 2, SimulateSystem, SimulateArray);

}  // namespace tolvane::bench
