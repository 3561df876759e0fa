#pragma once

#include <span>
#include <string_view>

namespace engine {

/// The trade between looks and speed. Changes show from the next frame.
struct QualitySettings {
    static QualitySettings& Current();
    /// From lowest to highest, which is the level at the start.
    static std::span<const std::string_view> LevelNames();
    static int Level();
    /// Replaces all current settings with the level's. Raises IndexError.
    static void SetLevel(int level);

    /// How many of a vertex's bones move it: 1, 2 or 4.
    int bone_weights = 4;
    /// How many times textures with mipmaps are halved.
    int texture_limit = 0;
    /// Display refreshes for each frame; 0 does not wait.
    int vertical_sync = 1;
    bool anisotropic_filtering = true;

    // Kept for the game to read; drawing does not depend on them.
    int anti_aliasing = 0;
    bool billboards_face_camera_position = true;
    bool soft_particles = true;
    float lod_bias = 1;
};

}  // namespace engine
