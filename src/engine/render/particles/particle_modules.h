#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/scene/types/field_codec.h"

namespace engine {

template <class T>
class Type;

/// Where live particles are kept. Local ones move with the node; world ones stay where they were emitted.
enum class SimulationSpace { Local, World };
/// Sphere: from inside a ball, outwards. Cone: from a disc, along the node's +z and spread by the angle.
enum class ParticleShape { Sphere, Cone };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

/// A value picked anew for each particle, evenly between both ends. Written as a number or `[low, high]`.
struct ParticleRange {
    float low = 0;
    float high = 0;

    float Pick() const;

    friend bool operator==(const ParticleRange&, const ParticleRange&) = default;
};

template <>
struct FieldCodec<ParticleRange> : CopiedAsIs<ParticleRange> {
    static void Read(ParticleRange& field, const Authored& value);
};

/// The timing of a system and the start values of each particle. Times are scaled seconds.
struct ParticleMain {
    static void Describe(Type<ParticleMain>& type);

    /// Of one cycle of emission. Anything shorter than a hundredth of a second counts as that.
    float duration = 5;
    bool loop = true;
    /// A looping system starts as if it had played one whole cycle already, and skips its start delay.
    bool prewarm = false;
    float start_delay = 0;
    ParticleRange start_lifetime{5, 5};
    ParticleRange start_speed{5, 5};
    ParticleRange start_size{1, 1};
    Color start_color = kWhite;
    /// Times the earth's pull, downwards in the world.
    float gravity_modifier = 0;
    SimulationSpace simulation_space = SimulationSpace::Local;
    /// Restarts whenever the system is enabled, which activating its node does.
    bool play_on_awake = true;
    /// Emission pauses while this many live.
    int max_particles = 1000;
};

/// So many particles at once, at a time within each cycle.
struct ParticleBurst {
    static void Describe(Type<ParticleBurst>& type);

    float time = 0;
    int count = 30;
};

struct ParticleEmission {
    static void Describe(Type<ParticleEmission>& type);

    /// Off, a playing system goes on with its clock but adds no particle.
    bool enabled = true;
    /// Particles a second.
    float rate_over_time = 10;
    std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
    static void Describe(Type<ParticleShapeModule>& type);

    ParticleShape shape = ParticleShape::Cone;
    /// The cone's spread from its axis, in degrees.
    float angle = 25;
    float radius = 1;
};

/// Multiplies a particle's start size, from `start` at its birth to `end` at its death.
struct ParticleSizeOverLifetime {
    static void Describe(Type<ParticleSizeOverLifetime>& type);

    float start = 1;
    float end = 1;
};

/// Multiplies a particle's start colour, from `start` at its birth to `end` at its death.
struct ParticleColorOverLifetime {
    static void Describe(Type<ParticleColorOverLifetime>& type);

    Color start = kWhite;
    Color end = kWhite;
};

}  // namespace engine
