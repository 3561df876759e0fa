#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// The animation and drawing work that the frames have done since the process began: what tells that a
/// measured time covered the work that it claims. Counting costs an addition a clip, a pose or a palette.
struct WorkCounts {
    /// Animation drivers that wrote a pose, each once a frame.
    std::int64_t poses = 0;
    /// Nodes that those poses wrote.
    std::int64_t bones = 0;
    /// Tracks of clips sampled, and the keys that those tracks hold.
    std::int64_t tracks = 0;
    std::int64_t keys = 0;
    /// Skin palettes filled for drawing, and the bone matrices in them.
    std::int64_t palettes = 0;
    std::int64_t palette_bones = 0;
    /// Particle systems that advanced, and the particles that they held afterwards.
    std::int64_t particle_steps = 0;
    std::int64_t particles = 0;

    /// One line of "name value" pairs, from "frames" to "particles", as the bench reads it.
    std::string ToLine(int frames) const;
};

/// Those of this process, which everybody adds to.
inline WorkCounts& Work() {
    static constinit WorkCounts counts;
    return counts;
}

}  // namespace engine
