#include "engine/render/view/frustum.h"

#include <array>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"

namespace engine {
namespace {

/// The test of a box against the six planes of a view-projection matrix, written out plane by plane.
bool PlainIntersects(const Matrix4& world_to_clip, const Bounds& box) {
    const Matrix4 rows = glm::transpose(world_to_clip);
    for (int axis = 0; axis < 3; ++axis) {
        for (const Vector4& plane : {rows[3] + rows[axis], rows[3] - rows[axis]}) {
            const Vector3 normal(plane);
            if (!(glm::dot(normal, box.center) + glm::dot(glm::abs(normal), box.extents) + plane.w >= 0)) {
                return false;
            }
        }
    }
    return true;
}

TEST(Frustum, TestsEveryPlaneAsThePlainSumsDo) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Lens lens{.field_of_view = 50, .near_clip = 0.5f, .far_clip = 80};
    const Matrix4 perspective = lens.Projection(16.0f / 9) * ViewMatrix({3, 10, -12}, FromEuler({35, 20, 0}));
    const Matrix4 flat = Lens{.orthographic = true, .orthographic_size = 4}.Projection(2) *
                         ViewMatrix({}, Quaternion(1, 0, 0, 0));
    // In the flat view, which shows x in [-8, 8], y in [-4, 4] and z in [0.3, 1000]: boxes inside, outside
    // each of the six planes in turn, across an edge and a corner, empty, endless and not a number.
    struct Case {
        Bounds box;
        bool inside;
    };
    const std::array<Case, 12> cases{{{{{0, 0, 1}, {0.5f, 0.5f, 0.5f}}, true},
                                      {{{-10, 0, 5}, {1, 1, 1}}, false},
                                      {{{10, 0, 5}, {1, 1, 1}}, false},
                                      {{{0, -6, 5}, {1, 1, 1}}, false},
                                      {{{0, 6, 5}, {1, 1, 1}}, false},
                                      {{{0, 0, -3}, {1, 1, 1}}, false},
                                      {{{0, 0, 1100}, {1, 1, 1}}, false},
                                      {{{8.5f, 0, 5}, {1, 1, 1}}, true},
                                      {{{8.5f, 4.5f, 5}, {1, 1, 1}}, true},
                                      {{{1, 1, 1}, {0, 0, 0}}, true},
                                      {{{0, 0, 5}, {inf, 1, 1}}, false},
                                      {{{nan, 0, 5}, {1, 1, 1}}, false}}};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        EXPECT_EQ(Frustum(flat).Intersects(cases[c].box), cases[c].inside) << c;
        for (const Matrix4& matrix : {flat, perspective}) {
            EXPECT_EQ(Frustum(matrix).Intersects(cases[c].box), PlainIntersects(matrix, cases[c].box)) << c;
        }
    }
    // Boxes all about the perspective view, each as the plain sums find it.
    const Frustum frustum(perspective);
    int seen = 0;
    int tested = 0;
    for (float x = -40; x <= 40; x += 3.7f) {
        for (float z = -40; z <= 40; z += 3.1f) {
            for (const Vector3& extents : {Vector3(0.3f), Vector3(2, 0.1f, 5)}) {
                const Bounds box{{x, 1, z}, extents};
                const bool plain = PlainIntersects(perspective, box);
                EXPECT_EQ(frustum.Intersects(box), plain) << x << ", " << z;
                seen += plain ? 1 : 0;
                ++tested;
            }
        }
    }
    // The sweep reaches both answers.
    EXPECT_GT(seen, 10);
    EXPECT_LT(seen, tested - 10);
}

}  // namespace
}  // namespace engine
