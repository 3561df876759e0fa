/*
 * Binds the names used in authored data to the particle settings and turns a range into one value.
 * ParticleSystem::Describe exposes these modules as its own fields, and Spawn calls Pick anew for
 * the lifetime, size and speed of each particle.
 */
#include "engine/render/particles/particle_modules.h"

#include "engine/base/random.h"
#include "engine/scene/types/type.h"

namespace engine {

// Equal ends give their value without a call to Random.
float ParticleRange::Pick() const {
    return low == high ? low : Random::Range(low, high);
}

void FieldCodec<ParticleRange>::Read(ParticleRange& field, const Authored& value) {
    if (!value.IsList()) {
        // A lone number fills both ends: 3 becomes 3 to 3, so Pick gives exactly 3.
        field.low = field.high = ReadAs<float>(value);
        return;
    }
    const std::vector<Authored> ends = value.Items();
    if (ends.size() != 2) {
        // The reads below need both items, so they rely on Fail not returning.
        value.Fail("expected a number or [low, high]");
    }
    // Both ends are read before the assignment, so a read that throws leaves the field as it was.
    field = {ReadAs<float>(ends[0]), ReadAs<float>(ends[1])};
}

void ParticleMain::Describe(Type<ParticleMain>& type) {
    type.Field("duration", &ParticleMain::duration)
        .Field("loop", &ParticleMain::loop)
        .Field("prewarm", &ParticleMain::prewarm)
        .Field("startDelay", &ParticleMain::start_delay)
        .Field("startLifetime", &ParticleMain::start_lifetime)
        .Field("startSpeed", &ParticleMain::start_speed)
        .Field("startSize", &ParticleMain::start_size)
        .Field("startColor", &ParticleMain::start_color)
        .Field("gravityModifier", &ParticleMain::gravity_modifier)
        .Field("simulationSpace", &ParticleMain::simulation_space)
        .Field("playOnAwake", &ParticleMain::play_on_awake)
        .Field("maxParticles", &ParticleMain::max_particles);
}

// EmitBetween leaves out the end of a cycle: with a duration of 5, a burst at 5 never fires.
void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleEmission::Describe(Type<ParticleEmission>& type) {
    type.Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rate_over_time)
        .Field("bursts", &ParticleEmission::bursts);
}

// Spawn clamps the angle to 0 to 89 degrees, and a sphere ignores it.
void ParticleShapeModule::Describe(Type<ParticleShapeModule>& type) {
    type.Field("shape", &ParticleShapeModule::shape)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("radius", &ParticleShapeModule::radius);
}

// From 1 to 0, a particle of size 2 is drawn at size 1 halfway through its life.
void ParticleSizeOverLifetime::Describe(Type<ParticleSizeOverLifetime>& type) {
    type.Field("start", &ParticleSizeOverLifetime::start).Field("end", &ParticleSizeOverLifetime::end);
}

void ParticleColorOverLifetime::Describe(Type<ParticleColorOverLifetime>& type) {
    type.Field("start", &ParticleColorOverLifetime::start).Field("end", &ParticleColorOverLifetime::end);
}

}  // namespace engine
