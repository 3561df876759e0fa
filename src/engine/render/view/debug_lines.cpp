/*
 * Keeps one shared list of timed world-space lines and turns it into quads that face the camera.
 * Circles become arcs and arcs become single lines, so DrawLine is where lines enter the list. For
 * each view that shows them, AddDrawItems rebuilds the same mesh, because the quads depend on that
 * view's camera. EndFrame, scheduled late in the drawing stage, drops the lines whose time is up.
 */
#include "engine/render/view/debug_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/immortal.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/frame/screen.h"

namespace engine::DebugLines {
namespace {

constexpr int kCircleSegments = 48;
constexpr float kMaxArcStep = 7.5f;
constexpr float kPixelWidth = 2;
/// After everything else that draws.
constexpr int kEndOrder = 1000;

struct State {
    bool enabled = false;
    std::vector<Line> lines;
    Shared<Mesh> mesh;
    Shared<Material> material;
};

State& GetState() {
    return Immortal<State>();
}

/// World units across one pixel of the screen at that distance from the camera.
float PixelSize(const View& view, float distance) {
    // Clip space is 2 high over the whole screen. With projection[1][1] at 1, 1000 pixels and a
    // distance of 10, a pixel covers 2 * 10 / 1000 = 0.02 units.
    const float scale = view.projection[1][1] * static_cast<float>(std::max(1, Screen::Height()));
    if (scale <= 0) {
        return 0;
    }
    const bool perspective = view.projection[3][3] == 0;
    return 2 * (perspective ? distance : 1) / scale;
}

/// Any direction at right angles to `normal`.
Vector3 Across(Vector3 normal) {
    const Vector3 other = std::abs(normal.y) < 0.9f ? kUp : kRight;
    return Normalized(glm::cross(normal, other));
}

void BuildLines(const View& view, MeshData& data) {
    data.Clear();
    for (const Line& line : GetState().lines) {
        const Color32 color = ToColor32(line.color);
        const Vector3 direction = line.to - line.from;
        Vertex corners[4];
        int corner = 0;
        for (const Vector3& point : {line.from, line.to}) {
            const Vector3 to_camera = view.position - point;
            const float half = PixelSize(view, glm::length(to_camera)) * kPixelWidth / 2;
            Vector3 side = Normalized(glm::cross(direction, to_camera));
            // A line of no length, or one that points straight at the camera, gives no side; any
            // direction across the line of sight then serves.
            if (side == Vector3(0)) {
                side = Across(Normalized(to_camera));
            }
            for (const float sign : {-1.0f, 1.0f}) {
                corners[corner++] = {.position = point + side * half * sign, .color = color};
            }
        }
        // The corners were filled as from-, from+, to-, to+. This order walks round the edge,
        // where 0, 1, 2, 3 would cross itself.
        data.AddQuad(corners[0], corners[2], corners[3], corners[1]);
    }
}

const bool kScheduled = AddFrameSystem(Stage::Drawing, &EndFrame, kEndOrder);

}  // namespace

bool Enabled() {
    return GetState().enabled;
}

void SetEnabled(bool enabled) {
    State& state = GetState();
    state.enabled = enabled;
    if (!enabled) {
        state.lines = {};
        state.mesh = {};
    }
}

void DrawLine(Vector3 from, Vector3 to, Color color, float seconds) {
    State& state = GetState();
    if (state.enabled) {
        // With 0 or less, `until` is the present time, so this frame's EndFrame removes the line;
        // 2 seconds at time 12.5 keep it until 14.5.
        state.lines.push_back({from, to, color, Time::Now() + std::max(0.0f, seconds)});
    }
}

void DrawCircle(Vector3 center, Vector3 normal, float radius, Color color, float seconds) {
    if (!Enabled()) {
        return;
    }
    const Vector3 axis = Normalized(normal) == Vector3(0) ? kUp : Normalized(normal);
    DrawArc(center, axis, Across(axis), radius, 360, color, seconds);
}

void DrawArc(Vector3 center, Vector3 normal, Vector3 forward, float radius, float degrees, Color color,
             float seconds) {
    if (!Enabled() || !std::isfinite(degrees) || !std::isfinite(radius)) {
        return;
    }
    const Vector3 axis = Normalized(normal) == Vector3(0) ? kUp : Normalized(normal);
    // Takes away the part of `forward` along the axis, so that the arc lies flat; nothing is left
    // when the two are parallel.
    Vector3 start = Normalized(forward - axis * glm::dot(forward, axis));
    if (start == Vector3(0)) {
        start = Across(axis);
    }
    const float span = std::clamp(degrees, -360.0f, 360.0f);
    // 100 degrees give 100 / 7.5 = 13.3, so 14 segments; 0 degrees still give one, which keeps the
    // division by `segments` below valid.
    const int segments = std::abs(span) == 360
                             ? kCircleSegments
                             : std::max(1, static_cast<int>(std::ceil(std::abs(span) / kMaxArcStep)));
    // Half the span lies on each side of `start`: 90 degrees run from -45 to 45.
    Vector3 previous = center + AngleAxis(-span / 2, axis) * start * radius;
    for (int i = 1; i <= segments; ++i) {
        const float angle = -span / 2 + span * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 next = center + AngleAxis(angle, axis) * start * radius;
        DrawLine(previous, next, color, seconds);
        previous = next;
    }
}

std::span<const Line> Lines() {
    return GetState().lines;
}

void AddDrawItems(const View& view, DrawList& items) {
    State& state = GetState();
    if (state.lines.empty() || view.IsOverlay() || view.camera->Target() ||
        view.camera->ReplacementShader()) {
        return;
    }
    if (!state.mesh) {
        state.mesh = MakeShared<Mesh>();
    }
    if (!state.material) {
        state.material = MakeShared<Material>(Shader::Find("Hidden/DebugLines"));
    }
    // The corners are already in world space, hence the identity model below. The next view's call
    // overwrites this mesh, so the item is good only until then.
    state.mesh->Edit([&](MeshData& data) { BuildLines(view, data); });
    items.push_back({.mesh = state.mesh.get(),
                     .material = state.material.get(),
                     .model = Matrix4(1),
                     .center = view.position});
}

void EndFrame() {
    State& state = GetState();
    const float now = Time::Now();
    std::erase_if(state.lines, [&](const Line& line) { return line.until <= now; });
}

}  // namespace engine::DebugLines
