#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <emmintrin.h>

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

/// A particle's two rows of four lanes.
struct Rows {
    __m128 position;
    __m128 velocity;
};

static_assert(offsetof(Particle, age) == offsetof(Particle, position) + sizeof(Vector3));
static_assert(offsetof(Particle, lifetime) == offsetof(Particle, velocity) + sizeof(Vector3));
static_assert(offsetof(Particle, velocity) == offsetof(Particle, age) + sizeof(float));

Rows LoadRows(const Particle& particle) {
    const auto* bytes = reinterpret_cast<const char*>(&particle);
    Rows rows;
    std::memcpy(&rows.position, bytes + offsetof(Particle, position), sizeof(__m128));
    std::memcpy(&rows.velocity, bytes + offsetof(Particle, velocity), sizeof(__m128));
    return rows;
}

void StoreRows(Particle& particle, const Rows& rows) {
    auto* bytes = reinterpret_cast<char*>(&particle);
    std::memcpy(bytes + offsetof(Particle, position), &rows.position, sizeof(__m128));
    std::memcpy(bytes + offsetof(Particle, velocity), &rows.velocity, sizeof(__m128));
}

/// The first three lanes.
Vector3 LowLanes(__m128 row) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, row);
    return {lanes[0], lanes[1], lanes[2]};
}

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
    Particle particle{.lifetime = m_main.start_lifetime.Pick()};
    const ParticleLook look{.size = m_main.start_size.Pick(), .color = m_main.start_color};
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
    m_largest_size = std::max(m_largest_size, std::abs(look.size));
    m_particles.push_back(particle);
    m_looks.push_back(look);
}

void ParticleSystem::Integrate(float seconds) {
    if (m_particles.empty()) {
        return;
    }
    // A particle is two rows of four lanes, its position and age and its velocity and lifetime, and is moved
    // a row at a time in registers, the same sums as one float at a time, and stored once into its place
    // among those kept.
    const Vector3 pull = Gravity() * seconds;
    // Adding -0 gives back every float as it was, -0 included: the lifetime passes unchanged.
    const __m128 pull_row = _mm_setr_ps(pull.x, pull.y, pull.z, -0.0f);
    const __m128 step = _mm_set1_ps(seconds);
    // velocity * seconds in the position's lanes and the seconds in the age's, so that one sum moves the
    // position and ages the particle.
    const __m128 vector_lanes = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128 age_step = _mm_setr_ps(0, 0, 0, seconds);
    constexpr int kAgeLane = 1 << 3;
    __m128 low = _mm_set1_ps(INFINITY);
    __m128 high = _mm_set1_ps(-INFINITY);
    const std::size_t count = m_particles.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Rows rows = LoadRows(m_particles[i]);
        const __m128 velocity = _mm_add_ps(rows.velocity, pull_row);
        const __m128 moved = _mm_add_ps(
            rows.position, _mm_or_ps(_mm_and_ps(_mm_mul_ps(velocity, step), vector_lanes), age_step));
        // The age's lane against the lifetime's, false for NaN as `age >= lifetime` is.
        if ((_mm_movemask_ps(_mm_cmpge_ps(moved, velocity)) & kAgeLane) != 0) {
            continue;
        }
        // In this order of operands, as glm::min(low, position) and glm::max(high, position), also for NaN.
        low = _mm_min_ps(moved, low);
        high = _mm_max_ps(moved, high);
        StoreRows(m_particles[kept], {moved, velocity});
        // Only drawing reads a particle's look, so it is moved only when one before it has died.
        if (kept != i) {
            m_looks[kept] = m_looks[i];
        }
        ++kept;
    }
    m_particles.resize(kept);
    m_looks.resize(kept);
    m_low = LowLanes(low);
    m_high = LowLanes(high);
}

Vector3 ParticleSystem::Gravity() const {
    const Vector3 pull{0, -kEarthPull * m_main.gravity_modifier, 0};
    if (m_main.simulation_space == SimulationSpace::World || pull.y == 0) {
        return pull;
    }
    return GetTransform().InverseTransformDirection(pull);
}

}  // namespace engine
