#pragma once

#include <span>
#include <vector>

#include "engine/render/meshes/mesh.h"
#include "engine/render/particles/particle_modules.h"
#include "engine/render/view/renderer.h"

namespace engine {

/// What a step reads and moves of a particle, every frame. Each vector has a float beside it, so that a step
/// moves a row of four lanes at a time.
struct Particle {
    /// In the system's simulation space.
    Vector3 position;
    /// Seconds since its birth; it dies when this reaches its lifetime.
    float age = 0;
    Vector3 velocity;
    float lifetime = 1;
};

/// What only drawing reads of a particle, kept apart so that a step reads none of it.
struct ParticleLook {
    float size = 1;
    Color color = kWhite;
};

/// Emits particles and draws them as quads that face the camera, with its material, sorted with the other
/// transparent renderers by sorting layer and order. Below a canvas, unless it has a sorting of its own, it
/// draws in its place among the widgets, for the cameras that show the canvas.
///
/// Its clock, and so whether it plays, runs in every frame's animation stage by scaled time, with or without
/// a display. Particles themselves are made and moved only while a display is open: a headless run keeps
/// none. An effect's life is therefore timed by its clock, never by its live particles.
class ParticleSystem final : public Renderer {
public:
    static void Describe(Type<ParticleSystem>& type);

    /// Whether particles are made and moved: while a display is open.
    static bool Simulates();

    // The modules may be changed at any time, also while the system plays.
    ParticleMain& Main() { return m_main; }
    const ParticleMain& Main() const { return m_main; }
    ParticleEmission& Emission() { return m_emission; }
    const ParticleEmission& Emission() const { return m_emission; }
    ParticleShapeModule& Shape() { return m_shape; }
    ParticleSizeOverLifetime& SizeOverLifetime() { return m_size_over_lifetime; }
    ParticleColorOverLifetime& ColorOverLifetime() { return m_color_over_lifetime; }

    /// Starts from the beginning unless it plays already. Live particles are kept. With children, the systems
    /// below the node do the same, inactive ones included.
    void Play(bool with_children = true);
    /// The live particles play on unless they are cleared.
    void Stop(bool with_children = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes the live particles; whether it plays stays as it was.
    void Clear(bool with_children = true);
    /// Lets `seconds` of the system's time pass at once, as frames would, and leaves it playing or not as
    /// that time did. With `restart` it first clears and starts from the beginning. Of a run longer than a
    /// minute, only the last minute moves particles.
    void Simulate(float seconds, bool with_children = true, bool restart = true);

    /// From Play, or an enabling that plays on awake, until Stop or the end of the last cycle of a system
    /// that does not loop. Live particles may outlast it.
    bool IsPlaying() const { return m_playing; }
    /// Playing, past the start delay, with emission on.
    bool IsEmitting() const;
    /// Seconds into the current cycle, the start delay included.
    float Time() const { return m_time; }
    /// The main module's, but at least a hundredth of a second.
    float Duration() const;
    /// The main module's, but not negative.
    float StartDelay() const;

    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    std::span<const Particle> Particles() const { return m_particles; }

    Bounds WorldBounds() const override;
    bool CanBeHosted() const override { return true; }
    void AddDrawItems(const View& view, DrawList& items) override;

private:
    static void StepAll();
    /// Asks for the lines of the fields that a step reads, without waiting for them.
    void PrefetchState() const;
    static const bool kScheduled;

    void DidEnable() override;
    void DidDisable() override;
    void DidMove() override { m_node_kept = false; }
    void DidChangeParent() override;

    template <class Action>
    void ForEachSystem(bool with_children, Action action);
    void Restart();
    void ClearParticles();
    void Advance(float seconds);
    /// Moves the clock on, and emits for the part of the cycle that it passes if it `emits`.
    void RunClock(float seconds, bool emits);
    void EmitBetween(float from, float to);
    void Emit(int count, float lived);
    void Spawn(float lived, Vector3 gravity);
    void Integrate(float seconds);
    Vector3 Gravity() const;
    /// Where the quads of the particles go in the world.
    struct QuadSpace {
        /// Whether the particles lie in the node's space, which the two below then give.
        bool local = false;
        Matrix4 to_world{1};
        /// The largest of the world scale's three factors, which sizes the quads.
        float scale = 1;
    };
    QuadSpace SpaceOfQuads() const;
    /// The node's matrix and largest scale, read once between moves: culling and drawing both ask.
    const QuadSpace& NodeSpace() const;
    /// Makes `indices` those of `quads` quads, keeping those that are there already.
    static void WriteQuadIndices(std::vector<std::uint32_t>& indices, std::size_t quads);
    /// Makes the quads' mesh anew, for more particles than it has room for.
    void BuildQuads(const View& view, const QuadSpace& space, MeshData& data) const;
    /// Writes four corners for each particle, facing the view.
    void WriteQuads(const View& view, const QuadSpace& space, std::span<Vertex> corners) const;

    // What a step reads, from m_main to m_shape, lies together, and what only drawing reads after it.
    ParticleMain m_main;
    ParticleEmission m_emission;
    std::vector<Particle> m_particles;
    /// One for each particle, in the same order.
    std::vector<ParticleLook> m_looks;
    float m_time = 0;
    bool m_playing = false;
    /// Corners in the simulation space, kept up to date by the simulation.
    Vector3 m_low{0};
    Vector3 m_high{0};
    float m_largest_size = 0;
    ParticleShapeModule m_shape;

    ParticleSizeOverLifetime m_size_over_lifetime;
    ParticleColorOverLifetime m_color_over_lifetime;
    Shared<Mesh> m_quads;
    /// The indices that the mesh had before its last trade, for the next: the mesh's never has submeshes.
    std::vector<std::uint32_t> m_spare_indices;
    std::vector<Submesh> m_no_submeshes;
    std::size_t m_slot = -1;
    /// What NodeSpace() read last, while m_node_kept: a move of the node or of a parent, or a new parent,
    /// drops it.
    mutable QuadSpace m_node_space{.local = true};
    mutable bool m_node_kept = false;
};

}  // namespace engine
