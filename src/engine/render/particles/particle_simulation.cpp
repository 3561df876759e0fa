#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/math/scalar.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kEarthPull = 9.81f;
constexpr float kFullTurn = 360;
/// A cycle's time is a sum of frame times, which may fall a little short of a whole number of particles.
constexpr float kCountSlack = 1e-4f;
/// More than any system can hold, and still an int.
constexpr int kMaxCount = 1 << 30;

}  // namespace

void ParticleSystem::EmitBetween(float from, float to) {
    if (!m_emission.enabled || to <= from) {
        return;
    }
    for (const ParticleBurst& burst : m_emission.bursts) {
        if (burst.time >= from && burst.time < to) {
            Emit(burst.count, to - burst.time);
        }
    }
    if (m_emission.rate_over_time > 0) {
        // Counted from the start of the cycle, so that the steps' rounding adds up to nothing.
        const auto emitted_by = [this](float time) {
            return std::floor(m_emission.rate_over_time * time + kCountSlack);
        };
        // Also false for NaN, which a rate beyond all measure gives.
        if (const float count = emitted_by(to) - emitted_by(from); count >= 1) {
            Emit(static_cast<int>(std::min(count, static_cast<float>(kMaxCount))), to - from);
        }
    }
}

void ParticleSystem::Emit(int count, float lived) {
    const int room = std::max(m_main.max_particles, 0) - ParticleCount();
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    const Vector3 gravity = Gravity();
    for (int i = 0; i < count; ++i) {
        // Spread over the time since the emission began, so that a steady rate leaves no gaps.
        Spawn(lived * (static_cast<float>(i) + 0.5f) / static_cast<float>(count), gravity);
    }
}

void ParticleSystem::Spawn(float lived, Vector3 gravity) {
    const float turn = glm::radians(Random::Range(0.0f, kFullTurn));
    const Vector3 around{std::cos(turn), std::sin(turn), 0};
    Vector3 position;
    Vector3 direction;
    if (m_shape.shape == ParticleShape::Sphere) {
        const float height = Random::Range(-1.0f, 1.0f);
        direction = Vector3(around * std::sqrt(1 - height * height)) + Vector3(0, 0, height);
        position = direction * (m_shape.radius * Random::Range(0.0f, 1.0f));
    } else {
        const float out = std::sqrt(Random::Range(0.0f, 1.0f));
        const float spread = std::tan(glm::radians(Clamp(m_shape.angle, 0.0f, 89.0f)));
        position = around * (m_shape.radius * out);
        direction = Normalized(kForward + around * (spread * out));
    }
    Particle particle{.lifetime = m_main.start_lifetime.Pick(),
                      .size = m_main.start_size.Pick(),
                      .color = m_main.start_color};
    particle.velocity = direction * m_main.start_speed.Pick();
    particle.position = position;
    if (m_main.simulation_space == SimulationSpace::World) {
        const Transform& transform = GetTransform();
        particle.position = transform.TransformPoint(position);
        particle.velocity = transform.TransformDirection(particle.velocity);
    }
    if (!(lived < particle.lifetime)) {
        return;
    }
    particle.age = lived;
    particle.position += particle.velocity * lived + gravity * (lived * lived / 2);
    particle.velocity += gravity * lived;
    if (m_particles.empty()) {
        m_low = m_high = particle.position;
        m_largest_size = 0;
    }
    m_low = glm::min(m_low, particle.position);
    m_high = glm::max(m_high, particle.position);
    m_largest_size = std::max(m_largest_size, std::abs(particle.size));
    m_particles.push_back(particle);
}

void ParticleSystem::Integrate(float seconds) {
    if (m_particles.empty()) {
        return;
    }
    const Vector3 pull = Gravity() * seconds;
    Vector3 low(INFINITY);
    Vector3 high(-INFINITY);
    // Each live particle is moved in registers and stored once, into its place among those kept: updated
    // where it lies and then copied, it would be read back from the stores just made, which stalls.
    Particle* kept = m_particles.data();
    for (const Particle& particle : m_particles) {
        Particle moved = particle;
        moved.age += seconds;
        if (moved.age >= moved.lifetime) {
            continue;
        }
        moved.velocity += pull;
        moved.position += moved.velocity * seconds;
        low = glm::min(low, moved.position);
        high = glm::max(high, moved.position);
        *kept++ = moved;
    }
    m_particles.resize(static_cast<std::size_t>(kept - m_particles.data()));
    m_low = low;
    m_high = high;
}

Vector3 ParticleSystem::Gravity() const {
    const Vector3 pull{0, -kEarthPull * m_main.gravity_modifier, 0};
    if (m_main.simulation_space == SimulationSpace::World || pull.y == 0) {
        return pull;
    }
    return GetTransform().InverseTransformDirection(pull);
}

}  // namespace engine
