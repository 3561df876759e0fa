#include "engine/render/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/prefetch.h"
#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/base/work_counts.h"
#include "engine/render/view/display.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

constexpr float kShortestDuration = 0.01f;
/// Simulate and prewarm move particles in steps no longer than a frame at 30 a second.
constexpr float kLongestStep = 1.0f / 30;
/// Of a longer run, such as the prewarm of a very long cycle, only this much at the end moves particles.
constexpr float kLongestMotion = 60;
/// Of a system's particles, a step asks ahead for no more than this: the memory's own prefetcher follows a
/// longer run once the step streams through it, and asking for all of it would cost an instruction a line.
constexpr std::size_t kLongestPrefetch = 2048;

/// The enabled systems, in no particular order.
std::vector<ParticleSystem*>& Listed() {
    return Immortal<std::vector<ParticleSystem*>>();
}

}  // namespace

REGISTER_CLASS(ParticleSystem, Renderer);

const bool ParticleSystem::kScheduled = AddFrameSystem(Stage::Animation, &ParticleSystem::StepAll);

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    type.Field("main", &ParticleSystem::m_main)
        .Field("emission", &ParticleSystem::m_emission)
        .Field("shape", &ParticleSystem::m_shape)
        .Field("sizeOverLifetime", &ParticleSystem::m_size_over_lifetime)
        .Field("colorOverLifetime", &ParticleSystem::m_color_over_lifetime);
}

bool ParticleSystem::Simulates() {
    return Display::Current() != nullptr;
}

void ParticleSystem::Play(bool with_children) {
    ForEachSystem(with_children, [](ParticleSystem& system) {
        if (!system.m_playing) {
            system.Restart();
        }
    });
}

void ParticleSystem::Stop(bool with_children, StopBehavior behavior) {
    ForEachSystem(with_children, [behavior](ParticleSystem& system) {
        system.m_playing = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system.ClearParticles();
        }
    });
}

void ParticleSystem::Clear(bool with_children) {
    ForEachSystem(with_children, [](ParticleSystem& system) { system.ClearParticles(); });
}

void ParticleSystem::Simulate(float seconds, bool with_children, bool restart) {
    ForEachSystem(with_children, [seconds, restart](ParticleSystem& system) {
        if (restart) {
            system.ClearParticles();
            system.Restart();
        }
        system.Advance(seconds);
    });
}

bool ParticleSystem::IsEmitting() const {
    return m_playing && m_emission.enabled && m_time >= StartDelay();
}

float ParticleSystem::Duration() const {
    // In this order it also keeps NaN out of the clock.
    return std::max(kShortestDuration, m_main.duration);
}

float ParticleSystem::StartDelay() const {
    return std::max(0.0f, m_main.start_delay);
}

void ParticleSystem::StepAll() {
    const float seconds = Time::Delta();
    const std::vector<ParticleSystem*>& systems = Listed();
    // The systems and their particles lie all over the heap, and the rest of the frame has evicted them. So
    // each is asked for its memory ahead of its step, a level at a time: its own fields kAhead turns before
    // its particles, which those fields point to, and its particles kAhead turns before its step. The misses
    // of several systems then overlap instead of stalling each step in turn.
    constexpr std::size_t kAhead = 2;
    for (std::size_t turn = 0; turn < systems.size() + 2 * kAhead; ++turn) {
        if (turn < systems.size()) {
            systems[turn]->PrefetchState();
        }
        if (turn >= kAhead && turn - kAhead < systems.size()) {
            const ParticleSystem& ahead = *systems[turn - kAhead];
            PrefetchLines<true>(ahead.m_particles.data(),
                                std::min(ahead.m_particles.size() * sizeof(Particle), kLongestPrefetch));
        }
        if (turn >= 2 * kAhead) {
            systems[turn - 2 * kAhead]->Advance(seconds);
        }
    }
}

void ParticleSystem::PrefetchState() const {
    // A step reads nothing of the renderer before them, nor of the drawing's fields after them.
    const auto* first = reinterpret_cast<const char*>(&m_main);
    const auto* end = reinterpret_cast<const char*>(&m_shape + 1);
    PrefetchLines<true>(first, static_cast<std::size_t>(end - first));
}

void ParticleSystem::DidEnable() {
    Renderer::DidEnable();
    m_slot = Listed().size();
    Listed().push_back(this);
    if (m_main.play_on_awake) {
        m_playing = false;
        Restart();
    }
}

void ParticleSystem::DidDisable() {
    Renderer::DidDisable();
    Listed()[m_slot] = Listed().back();
    Listed()[m_slot]->m_slot = m_slot;
    Listed().pop_back();
    m_playing = false;
    ClearParticles();
}

void ParticleSystem::DidChangeParent() {
    Renderer::DidChangeParent();
    m_node_kept = false;
}

template <class Action>
void ParticleSystem::ForEachSystem(bool with_children, Action action) {
    if (!with_children) {
        action(*this);
        return;
    }
    for (const Handle<ParticleSystem>& system :
         GetNode().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        action(*system);
    }
}

void ParticleSystem::Restart() {
    m_playing = true;
    m_time = 0;
    if (m_main.loop && m_main.prewarm) {
        m_time = StartDelay();
        Advance(Duration());
    }
}

void ParticleSystem::ClearParticles() {
    m_particles.clear();
    m_looks.clear();
}

void ParticleSystem::Advance(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        return;
    }
    const bool simulates = Simulates();
    if (simulates && seconds > kLongestMotion) {
        if (m_playing) {
            RunClock(seconds - kLongestMotion, false);
        }
        seconds = kLongestMotion;
    }
    if (!simulates) {
        if (m_playing) {
            RunClock(seconds, false);
        }
        return;
    }
    for (float left = seconds; left > 0; left -= kLongestStep) {
        const float step = std::min(left, kLongestStep);
        Integrate(step);
        if (m_playing) {
            RunClock(step, true);
        }
    }
    WorkCounts& work = Work();
    ++work.particle_steps;
    work.particles += static_cast<std::int64_t>(m_particles.size());
}

void ParticleSystem::RunClock(float seconds, bool emits) {
    const float delay = StartDelay();
    const float duration = Duration();
    float from = m_time - delay;
    m_time += seconds;
    float to = m_time - delay;
    if (to <= 0) {
        return;
    }
    from = std::max(from, 0.0f);
    if (m_main.loop && !emits && to >= duration) {
        // Nothing to emit, so the cycles need not be walked one by one.
        to = std::fmod(to, duration);
        m_time = delay + to;
        return;
    }
    while (to >= duration) {
        if (emits) {
            EmitBetween(from, duration);
        }
        if (!m_main.loop) {
            m_playing = false;
            m_time = delay + duration;
            return;
        }
        from = 0;
        to -= duration;
        m_time -= duration;
    }
    if (emits) {
        EmitBetween(from, to);
    }
}

}  // namespace engine
