/*
 * Compares vectors within a tolerance and finds the middle of a mesh's vertices.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/vector.h"
#include "engine/render/meshes/mesh.h"

namespace support {

inline constexpr float kVectorTolerance = 1e-4f;

// Each axis is checked by itself, so a failure names the axis and the others are still checked.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kVectorTolerance);
    EXPECT_NEAR(actual.y, expected.y, kVectorTolerance);
    EXPECT_NEAR(actual.z, expected.z, kVectorTolerance);
}

/// The mean of the mesh's vertex positions.
inline engine::Vector3 Centre(const engine::Mesh& mesh) {
    // Repeated positions count each time: x values of 0, 0 and 3 give 1. The mesh needs at least
    // one vertex.
    engine::Vector3 sum{};
    for (const engine::Vertex& vertex : mesh.Data().vertices) {
        sum += vertex.position;
    }
    return sum / static_cast<float>(mesh.Data().vertices.size());
}

}  // namespace support
