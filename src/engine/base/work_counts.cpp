/*
 * Prints the work counters as one line of text; the arguments must stay in the order of the names.
 */
#include "engine/base/work_counts.h"

#include <fmt/format.h>

namespace engine {

std::string WorkCounts::ToLine(int frames) const {
    return fmt::format(
        "frames {} poses {} bones {} tracks {} keys {} palettes {} palette_bones {} "
        "particle_steps {} particles {}",
        frames, poses, bones, tracks, keys, palettes, palette_bones, particle_steps, particles);
}

}  // namespace engine
