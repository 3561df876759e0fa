#include "engine/canvas/canvas_batches.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/camera.h"

namespace engine {
namespace {

constexpr std::size_t kRunLength = 32;
/// How many batches a graphic may overtake, which bounds the work for a canvas that batches badly.
constexpr std::size_t kMostOvertaken = 32;
constexpr float kFlatness = 0.01f;
constexpr Rect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

}  // namespace

void CanvasBatches::Batch::Add(const Member& member) {
    if (members.size() % kRunLength == 0) {
        run_areas.push_back(member.area);
    } else {
        run_areas.back() = Union(run_areas.back(), member.area);
    }
    members.push_back(member);
}

bool CanvasBatches::Batch::Overlaps(const Rect& area) const {
    for (std::size_t run = 0; run < run_areas.size(); ++run) {
        if (!run_areas[run].Overlaps(area)) {
            continue;
        }
        const std::size_t end = std::min(members.size(), (run + 1) * kRunLength);
        for (std::size_t i = run * kRunLength; i < end; ++i) {
            if (members[i].area.Overlaps(area)) {
                return true;
            }
        }
    }
    return false;
}

void CanvasBatches::Clear() {
    for (Batch& batch : std::span(m_batches).first(m_count)) {
        batch.kind = {};
        batch.members.clear();
        batch.run_areas.clear();
    }
    m_count = 0;
    m_first_open = 0;
    m_guests.clear();
}

void CanvasBatches::Rebuild(const Canvas& canvas, const CanvasContents& contents) {
    Clear();
    const RootSpace space = SpaceOf(canvas);
    const std::vector<CanvasContents::Entry>& entries = contents.Entries();
    std::size_t next = 0;
    const auto add_until = [&](std::size_t end) {
        for (; next < end; ++next) {
            Add(entries[next], contents.ScopeOf(entries[next]), space);
        }
    };
    for (const CanvasContents::Guest& guest : contents.Guests()) {
        add_until(guest.before_entry);
        m_guests.push_back({guest.drawable, m_count, contents.ScopeOf(guest).alpha, guest.stencil});
        m_first_open = m_count;
    }
    add_until(entries.size());
    m_mesh.Edit([this](MeshData& data) {
        data.Clear();
        for (const Batch& batch : std::span(m_batches).first(m_count)) {
            const auto first = static_cast<std::uint32_t>(data.indices.size());
            for (const Member& member : batch.members) {
                Append(member, data);
            }
            data.submeshes.push_back({first, static_cast<std::uint32_t>(data.indices.size()) - first});
        }
    });
}

CanvasBatches::RootSpace CanvasBatches::SpaceOf(const Canvas& canvas) {
    const RectTransform& root = canvas.Root().GetRectTransform();
    const Handle<Camera> camera = canvas.EventCamera();
    const bool is_in_world = canvas.Mode() == CanvasMode::World;
    return {.from_world = root.WorldToLocal(),
            .corner = root.GetRect().Min(),
            .pixels_per_unit = is_in_world ? 0 : canvas.ScaleFactor(),
            .has_perspective = is_in_world || (camera && !camera->IsOrthographic())};
}

CanvasBatches::Member CanvasBatches::Locate(const Graphic& graphic, const RootSpace& space) {
    Matrix4 to_root = space.from_world * graphic.GetTransform().LocalToWorld();
    if (space.pixels_per_unit > 0 && graphic.SnapsToPixels()) {
        // A little under a half, so that a centred label does not flicker between two pixels.
        const Vector2 pixel =
            glm::floor((Vector2(to_root[3]) - space.corner) * space.pixels_per_unit + 0.49f);
        to_root[3] = Vector4(space.corner + pixel / space.pixels_per_unit, to_root[3].z, 1);
    }
    const Bounds bounds = graphic.m_bounds.Transformed(to_root);
    // Off the plane, x and y no longer tell what a graphic covers.
    const bool is_off_plane =
        space.has_perspective && std::abs(bounds.center.z) + bounds.extents.z > kFlatness;
    return {&graphic, to_root, graphic.Tint(),
            is_off_plane ? kEverywhere : Rect::FromCorners(bounds.Min(), bounds.Max())};
}

void CanvasBatches::Add(const CanvasContents::Entry& entry, const CanvasContents::Scope& scope,
                        const RootSpace& space) {
    const Graphic* graphic = entry.graphic.Get();
    if (!graphic || graphic->GetMesh().Indices().empty() || scope.alpha <= 0) {
        return;
    }
    Member member = Locate(*graphic, space);
    member.tint.a *= scope.alpha;
    if (scope.clip) {
        member.area = Intersection(member.area, *scope.clip);
    }
    if (member.area.width > 0 && member.area.height > 0) {
        Kind kind{graphic->MainTexture(), graphic->MaterialForRendering(),
                  entry.canvas,           scope.clip,
                  entry.stencil,          entry.color_write};
        BatchFor(std::move(kind), member.area).Add(member);
    }
}

CanvasBatches::Batch& CanvasBatches::BatchFor(Kind kind, const Rect& area) {
    for (std::size_t overtaken = 0; overtaken < std::min(m_count - m_first_open, kMostOvertaken);
         ++overtaken) {
        Batch& batch = m_batches[m_count - 1 - overtaken];
        if (batch.kind == kind) {
            return batch;
        }
        if (batch.Overlaps(area)) {
            break;
        }
    }
    if (m_count == m_batches.size()) {
        m_batches.emplace_back();
    }
    Batch& batch = m_batches[m_count++];
    batch.kind = std::move(kind);
    return batch;
}

void CanvasBatches::Append(const Member& member, MeshData& data) {
    const MeshBuilder& mesh = member.graphic->GetMesh();
    const auto first = static_cast<std::uint32_t>(data.vertices.size());
    for (const std::uint32_t index : mesh.Indices()) {
        data.indices.push_back(first + index);
    }

    // Normals and tangents are left as they are, since mesh effects pass other data in them.
    data.vertices.insert(data.vertices.end(), mesh.Vertices().begin(), mesh.Vertices().end());
    const bool is_tinted = member.tint != kWhite;
    for (Vertex& vertex : std::span(data.vertices).subspan(first)) {
        vertex.position = member.to_root * Vector4(vertex.position, 1);
        if (is_tinted) {
            vertex.color = ToColor32(ToColor(vertex.color) * member.tint);
        }
    }
}

void CanvasBatches::AddDrawItems(DrawItem item, const View& view, DrawList& items) const {
    item.mesh = &m_mesh;
    auto seat = m_guests.begin();
    for (std::size_t i = 0; i < m_count; ++i) {
        for (; seat != m_guests.end() && seat->before_batch == i; ++seat) {
            AddGuestItems(*seat, item, view, items);
        }
        const Kind& kind = m_batches[i].kind;
        if (kind.canvas && view.ShowsLayer(kind.canvas->GetNode().Layer())) {
            item.submesh = static_cast<int>(i);
            item.material = kind.material.get();
            item.texture = kind.texture.get();
            item.clip = kind.clip;
            item.stencil = kind.stencil;
            item.color_write = kind.color_write;
            items.push_back(item);
        }
    }
    for (; seat != m_guests.end(); ++seat) {
        AddGuestItems(*seat, item, view, items);
    }
}

void CanvasBatches::AddGuestItems(const Seat& seat, const DrawItem& item, const View& view, DrawList& items) {
    Drawable* guest = seat.guest.Get();
    if (!guest || seat.alpha <= 0 || !guest->IsActiveAndEnabled() || !guest->IsVisible(view) ||
        !guest->IsHostedIn(view)) {
        return;
    }
    const std::size_t first = items.size();
    guest->AddDrawItems(view, items);
    for (DrawItem& added : std::span(items).subspan(first)) {
        added.sorting_layer = item.sorting_layer;
        added.sorting_order = item.sorting_order;
        added.queue = item.queue;
        added.center = item.center;
        added.tint.a *= seat.alpha;
        if (seat.stencil) {
            added.stencil = seat.stencil;
        }
    }
}

}  // namespace engine
