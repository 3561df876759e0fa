/*
 * Holds the settings in force and replaces them whole from a table of levels, so edits made
 * through Current last until the next SetLevel.
 */
#include "engine/render/view/quality_settings.h"

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr std::string_view kNames[] = {"Low", "Medium", "High"};
// Fields left out keep the struct's defaults, so the empty last entry equals what g_current starts
// with.
constexpr QualitySettings kLevels[] = {
    {.bone_weights = 1,
     .texture_limit = 1,
     .anisotropic_filtering = false,
     .billboards_face_camera_position = false,
     .soft_particles = false,
     .lod_bias = 0.4f},
    {.bone_weights = 2, .anisotropic_filtering = false, .soft_particles = false, .lod_bias = 0.7f},
    {},
};

int g_level = std::size(kLevels) - 1;
QualitySettings g_current;

}  // namespace

QualitySettings& QualitySettings::Current() {
    return g_current;
}

std::span<const std::string_view> QualitySettings::LevelNames() {
    return kNames;
}

int QualitySettings::Level() {
    return g_level;
}

void QualitySettings::SetLevel(int level) {
    // Comes first, so that a level out of range raises before g_level changes.
    g_current = At(kLevels, level);
    g_level = level;
}

}  // namespace engine
