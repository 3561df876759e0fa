/*
 * Merges the graphics of a canvas into one mesh and groups them into batches, one submesh each,
 * without changing what the picture looks like. Each entry of the contents has a slot, a fixed
 * range of vertices. Rebuild lays out and reads all slots, while RebuildNoticed reads just those
 * that gave notice; both end in Regroup, which forms the batches anew and writes the vertices and
 * indices that changed. Slots remember the revisions they were written from, so work is skipped
 * where these still match. AddDrawItems then hands out the batches in order, with the guests
 * seated between them.
 */
#include "engine/canvas/canvas_batches.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/prefetch.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/camera.h"

namespace engine {
namespace {

// Members of a batch are taken in runs of this length, each with one area around them all. An area
// that misses the run needs one test in place of 32.
constexpr std::size_t kRunLength = 32;
/// How many batches a graphic may overtake, which bounds the work for a canvas that batches badly.
constexpr std::size_t kMostOvertaken = 32;
// How far, in the root's units, a graphic may reach off the root's plane and still count as lying
// in it.
constexpr float kFlatness = 0.01f;
/// Of the size of the picture on each side.
constexpr float kShownMargin = 0.01f;
// Reaches from -1e9 to 1e9 on both axes. It is finite, so that the sums in the overlap tests stay
// finite as well.
constexpr Rect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};
/// Of each list of a batch that is asked for ahead of its grouping.
constexpr std::size_t kMostPrefetched = 256;
/// Stands for the end of a batch among the members' slots.
constexpr std::size_t kBatchEnd = SIZE_MAX;

/// `Rect::Overlaps`, open to the compiler: the batching's inner loops test hundreds of areas a frame, and a
/// call for each test cost more than the test.
bool Meet(const Rect& a, const Rect& b) {
    // The comparisons are strict, so areas that merely touch do not meet: one from 0 to 10 and one
    // from 10 to 20 can still change places in the drawing order.
    return a.x < b.x + b.width && a.y < b.y + b.height && b.x < a.x + a.width && b.y < a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

/// That of the camera whose picture a canvas fills.
std::optional<Matrix4> ProjectionOf(const Canvas& canvas) {
    const Handle<Camera> camera = canvas.Mode() == CanvasMode::Camera ? canvas.EventCamera() : nullptr;
    // No value means that the shown area does not hang on a projection, as for an overlay or a
    // world canvas, and IsShownAreaCurrent then has nothing to compare.
    return camera ? std::optional(camera->Projection()) : std::nullopt;
}

}  // namespace

void CanvasBatches::Batch::Add(const Member& member, const Rect& area) {
    // The 1st, 33rd and 65th members each open a run; the others widen the last one. Overlaps
    // counts on members, areas and runs growing together like this.
    if (members.size() % kRunLength == 0) {
        run_areas.push_back(area);
    } else {
        run_areas.back() = Union(run_areas.back(), area);
    }
    members.push_back(member);
    areas.push_back(area);
}

bool CanvasBatches::Batch::Overlaps(const Rect& area) const {
    for (std::size_t run = 0; run < run_areas.size(); ++run) {
        if (!Meet(run_areas[run], area)) {
            continue;
        }
        // The last run may be short: with 40 members, run 1 covers 32 to 39.
        const std::size_t end = std::min(areas.size(), (run + 1) * kRunLength);
        for (std::size_t i = run * kRunLength; i < end; ++i) {
            if (Meet(areas[i], area)) {
                return true;
            }
        }
    }
    return false;
}

// Ends the drawing but keeps slots and vertices, so that a rebuild can take them over if they
// still fit. Until that rebuild, notices are refused and the canvas has to ask for a whole one.
void CanvasBatches::Clear() {
    Ungroup();
    m_noticed.clear();
    m_takes_notices = false;
}

void CanvasBatches::Ungroup() {
    for (Batch& batch : std::span(m_batches).first(m_count)) {
        // The next grouping mostly fills the same batches again, and their lists lie apart on the heap: asked
        // for all at once here, they come in together rather than one stall at a time.
        PrefetchLines<true>(batch.members.data(),
                            std::min(batch.members.size() * sizeof(Member), kMostPrefetched));
        PrefetchLines<true>(batch.areas.data(), std::min(batch.areas.size() * sizeof(Rect), kMostPrefetched));
        PrefetchLines<true>(batch.run_areas.data(), sizeof(Rect));
        // Batches past m_count stay in the vector with the memory of their lists, for the next
        // grouping to fill. Emptying the kind lets go of its texture and material, which an unused
        // batch would otherwise hold on to.
        batch.kind = {};
        batch.members.clear();
        batch.areas.clear();
        batch.run_areas.clear();
    }
    m_count = 0;
    m_first_open = 0;
    m_guests.clear();
    m_member_slots.clear();
}

void CanvasBatches::Rebuild(const Canvas& canvas, const CanvasContents& contents) {
    Clear();
    LayOut(contents);
    const RootSpace space = SpaceOf(canvas);
    // Places are kept relative to the root, so a change of its space outdates them all. Resetting
    // the move counts makes Find work them out again.
    if (std::exchange(m_space, space) != space) {
        for (Slot& slot : m_slots) {
            slot.located_moves = 0;
        }
    }
    const std::vector<CanvasContents::Entry>& entries = contents.Entries();
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        Read(contents, entry, space);
    }
    // Only a mask's stencil entries change the stencil, and their graphic has a second entry.
    m_takes_notices = std::ranges::none_of(entries, [](const CanvasContents::Entry& entry) {
        return entry.stencil && entry.stencil->on_pass != StencilOperation::Keep;
    });
    Regroup(canvas, contents);
}

bool CanvasBatches::Notice(std::size_t entry, bool moved_only) {
    // One graphic can give notice many times between two rebuilds. Once there are as many notices
    // as slots, reading them one by one saves nothing over a whole rebuild, and the limit also
    // keeps the list from growing.
    if (!m_takes_notices || m_noticed.size() >= m_slots.size()) {
        return false;
    }
    m_noticed.emplace_back(static_cast<std::uint32_t>(entry), moved_only);
    return true;
}

bool CanvasBatches::RebuildNoticed(const Canvas& canvas, const CanvasContents& contents) {
    const std::vector<CanvasContents::Entry>& entries = contents.Entries();
    // The notices name entries by index, which means something only while contents and slots are
    // those of the last whole rebuild. A changed root space would move the slots that gave no
    // notice too.
    if (!m_takes_notices || m_generation != contents.Generation() || m_slots.size() != entries.size() ||
        SpaceOf(canvas) != m_space) {
        return false;
    }
    // All notices are checked before the first is read. A graphic that went from 4 vertices to 8,
    // for one, no longer fits its range, and the layout has to be made anew.
    for (const auto& [entry, moved_only] : m_noticed) {
        const Graphic* graphic = entry < entries.size() ? entries[entry].graphic.Get() : nullptr;
        if (!graphic || graphic != m_slots[entry].graphic || VertexCountOf(graphic) != m_slots[entry].count) {
            return false;
        }
    }
    for (const auto& [entry, moved_only] : m_noticed) {
        if (moved_only) {
            ReadPlace(entry, m_space);
        } else {
            Read(contents, entry, m_space);
        }
    }
    m_noticed.clear();
    Regroup(canvas, contents);
    return true;
}

void CanvasBatches::Regroup(const Canvas& canvas, const CanvasContents& contents) {
    Ungroup();
    // Area and projection are stored together, since IsShownAreaCurrent compares the canvas's
    // projection with the one this area was worked out from.
    m_shown = ShownArea(canvas, m_space);
    m_shown_projection = ProjectionOf(canvas);
    std::size_t next = 0;
    const auto add_until = [&](std::size_t end) {
        for (; next < end; ++next) {
            Add(contents, next);
        }
    };
    for (const CanvasContents::Guest& guest : contents.Guests()) {
        // A guest before entry 5 has entries 0 to 4 grouped first. This relies on the guests
        // coming in the order of their entries, as `next` never goes back.
        add_until(guest.before_entry);
        m_guests.push_back({guest.drawable, m_count, contents.ScopeOf(guest).alpha, guest.stencil});
        // Closes the batches so far. Were a later graphic to join one of them, it would be drawn
        // under the guest and not over it.
        m_first_open = m_count;
    }
    add_until(contents.Entries().size());
    WriteVertices();
    WriteIndices();
}

std::uint32_t CanvasBatches::VertexCountOf(const Graphic* graphic) {
    const bool draws = graphic && !graphic->GetMesh().Indices().empty();
    // A mesh without indices draws nothing, so it counts as empty and takes no room in the merged
    // mesh.
    return draws ? static_cast<std::uint32_t>(graphic->GetMesh().VertexCount()) : 0;
}

void CanvasBatches::LayOut(const CanvasContents& contents) {
    const std::vector<CanvasContents::Entry>& entries = contents.Entries();
    const auto still_fits = [&](std::size_t i) {
        const Graphic* graphic = entries[i].graphic.Get();
        return m_slots[i].graphic == graphic && m_slots[i].count == VertexCountOf(graphic);
    };
    // The exchange records the new generation whether or not the slots fit. Even with the same
    // generation each slot is compared, as a graphic may be gone or have another number of
    // vertices.
    bool fits = std::exchange(m_generation, contents.Generation()) == contents.Generation() &&
                m_slots.size() == entries.size();
    for (std::size_t i = 0; fits && i < entries.size(); ++i) {
        fits = still_fits(i);
    }
    if (fits) {
        return;
    }
    m_slots.resize(entries.size());
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Graphic* graphic = entries[i].graphic.Get();
        // Ranges follow one another without gaps: counts of 4, 0 and 8 start at 0, 4 and 4 and
        // make 12 vertices. The members not named here go back to their defaults, which forgets
        // what was written for the old layout.
        m_slots[i] = {.graphic = graphic, .first = next, .count = VertexCountOf(graphic)};
        next += m_slots[i].count;
    }
    m_local_positions.resize(next);
    // The mesh loses its indices below, so the list of what was placed must go too, or
    // WriteIndices could take the old ones for current.
    m_placed_before.clear();
    m_mesh.Edit([next](MeshData& data) {
        data.Clear();
        data.vertices.resize(next);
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

bool CanvasBatches::IsShownAreaCurrent(const Canvas& canvas) const {
    // A change of mode or camera rebuilds the batches anyway.
    return !m_shown_projection || ProjectionOf(canvas) == m_shown_projection;
}

// The part of the root's plane that can be seen, in the root's space. No value means that nothing
// may be left out.
std::optional<Rect> CanvasBatches::ShownArea(const Canvas& canvas, const RootSpace& space) {
    if (canvas.Mode() == CanvasMode::World) {
        return std::nullopt;
    }
    const Handle<Camera> camera = canvas.EventCamera();
    if (!camera) {
        return canvas.Root().GetRectTransform().GetRect();
    }
    // Where the rays through the corners of the camera's picture meet the root's plane.
    const Vector2 pixels = camera->PixelSize();
    Vector2 min(std::numeric_limits<float>::infinity());
    Vector2 max = -min;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(pixels.x, 0), Vector2(0, pixels.y), pixels}) {
        const Ray ray = camera->ScreenPointToRay(corner);
        const Vector3 origin = space.from_world * Vector4(ray.origin, 1);
        const Vector3 direction = space.from_world * Vector4(ray.direction, 0);
        // The root's plane is z = 0, so a ray from z = -5 whose direction has z = 0.5 meets it at
        // distance 10. A parallel ray gives no finite distance and a negative one lies behind the
        // camera; in both cases the picture's corners bound no area, and everything counts as
        // shown.
        const float distance = -origin.z / direction.z;
        if (!std::isfinite(distance) || distance < 0) {
            return std::nullopt;
        }
        const Vector2 point = origin + direction * distance;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // A margin against rounding, so that nothing at the edge of the picture is ever left out.
    const Vector2 margin = (max - min) * kShownMargin;
    return Rect::FromCorners(min - margin, max + margin);
}

CanvasBatches::Location CanvasBatches::Locate(const Graphic& graphic, const RootSpace& space) {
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
    // A graphic off the plane is taken to cover everything. It is then never left out as unseen
    // unless its clip is, and within that clip nothing overtakes it.
    return {.to_root = to_root,
            .area = is_off_plane ? kEverywhere : Rect::FromCorners(bounds.Min(), bounds.Max())};
}

const CanvasBatches::Location& CanvasBatches::Find(const Graphic& graphic, std::size_t entry,
                                                   const RootSpace& space) {
    Slot& slot = m_slots[entry];
    // The place depends on the graphic's transform and on the bounds of its mesh, and one counter
    // stands for each.
    if (slot.located_moves != graphic.m_moves || slot.located_revision != graphic.m_mesh_revision) {
        slot.located = Locate(graphic, space);
        // Stays set until WriteVertices comes to the slot. A graphic that moves while out of the
        // picture is thus still written when it comes back.
        slot.relocated = true;
        slot.located_moves = graphic.m_moves;
        slot.located_revision = graphic.m_mesh_revision;
    }
    return slot.located;
}

void CanvasBatches::Read(const CanvasContents& contents, std::size_t entry, const RootSpace& space) {
    const CanvasContents::Entry& drawn = contents.Entries()[entry];
    const float alpha = contents.ScopeOf(drawn).alpha;
    const Graphic* graphic = drawn.graphic.Get();
    Slot& slot = m_slots[entry];
    slot.drawn = graphic && slot.count > 0 && alpha > 0;
    if (!slot.drawn) {
        // Holding on to them would keep an asset that nothing draws alive.
        slot.texture = nullptr;
        slot.material = nullptr;
        return;
    }
    Find(*graphic, entry, space);
    // Compared first, since a copy of a shared pointer is an atomic count.
    if (slot.texture != graphic->MainTexture()) {
        slot.texture = graphic->MainTexture();
    }
    if (slot.material != graphic->MaterialForRendering()) {
        slot.material = graphic->MaterialForRendering();
    }
    slot.drawn_tint = graphic->Tint();
    // The alpha of the scope goes into the vertex colours: a tint of 0.8 in a scope of 0.5 is
    // written as 0.4. Graphics with different fades can therefore share a batch.
    slot.drawn_tint.a *= alpha;
    // These are the revisions to reach. Write and RefreshSlotIndices compare them with those the
    // slot was last written from.
    slot.graphic_mesh_revision = graphic->m_mesh_revision;
    slot.graphic_indices_revision = graphic->m_indices_revision;
}

void CanvasBatches::ReadPlace(std::size_t entry, const RootSpace& space) {
    // Whether a slot is drawn changes only in a whole rebuild: its graphic and its count of vertices were
    // checked before, and a fade, the one other thing that hides it, rebuilds everything.
    if (const Slot& slot = m_slots[entry]; slot.drawn) {
        Find(*slot.graphic, entry, space);
    }
}

void CanvasBatches::Add(const CanvasContents& contents, std::size_t entry) {
    const Slot& slot = m_slots[entry];
    if (!slot.drawn) {
        return;
    }
    const CanvasContents::Entry& drawn = contents.Entries()[entry];
    const std::optional<Rect>& clip = contents.ScopeOf(drawn).clip;
    // Only the part inside the clip counts, so graphics whose hidden parts overlap do not keep
    // each other from being batched.
    const Rect area = clip ? Intersection(slot.located.area, *clip) : slot.located.area;
    // A graphic left out here keeps its range of vertices, so scrolling it back in needs no new
    // layout.
    if (area.width > 0 && area.height > 0 && (!m_shown || area.Overlaps(*m_shown))) {
        const KindOf kind{slot.texture, slot.material, drawn, clip};
        BatchFor(kind, area)
            .Add({.graphic = slot.graphic, .slot = entry, .indices_revision = slot.graphic_indices_revision},
                 area);
        m_member_slots.push_back(entry);
    }
}

bool CanvasBatches::KindOf::Matches(const Kind& kind) const {
    return texture == kind.texture && material == kind.material && drawn.canvas == kind.canvas &&
           clip == kind.clip && drawn.stencil == kind.stencil && drawn.color_write == kind.color_write;
}

CanvasBatches::Kind CanvasBatches::KindOf::Own() const {
    return {texture, material, drawn.canvas, clip, drawn.stencil, drawn.color_write};
}

CanvasBatches::Batch& CanvasBatches::BatchFor(const KindOf& kind, const Rect& area) {
    // Goes back from the newest batch to find one of the same kind. With a text batch, then an
    // image batch, another text that misses the images joins the first batch; one that overlaps
    // them would be drawn beneath them, so it opens a third.
    for (std::size_t overtaken = 0; overtaken < std::min(m_count - m_first_open, kMostOvertaken);
         ++overtaken) {
        Batch& batch = m_batches[m_count - 1 - overtaken];
        // Tested before the overlap, since a graphic may well cover members of the batch it joins:
        // it is drawn after them there too.
        if (kind.Matches(batch.kind)) {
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
    batch.kind = kind.Own();
    return batch;
}

void CanvasBatches::WriteVertices() {
    for (const std::size_t index : m_member_slots) {
        Slot& slot = m_slots[index];
        // The matrices are compared because a graphic that moves along with its root, or by less
        // than the snapping shows, keeps its place in root space. The exchange comes first so that
        // the mark is taken down either way.
        const bool has_moved = std::exchange(slot.relocated, false) && slot.to_root != slot.located.to_root;
        if (has_moved || slot.mesh_revision != slot.graphic_mesh_revision || slot.tint != slot.drawn_tint) {
            Write(slot);
        }
    }
}

void CanvasBatches::Write(Slot& slot) {
    const std::span<Vertex> target = m_mesh.VerticesToChange(slot.first, slot.count);
    const std::span<Vector3> local = std::span(m_local_positions).subspan(slot.first, slot.count);
    const Color tint = slot.drawn_tint;
    if (slot.mesh_revision != slot.graphic_mesh_revision || slot.tint != tint) {
        // Normals and tangents are left as they are, since mesh effects pass other data in them.
        const std::span<const Vertex> source = slot.graphic->GetMesh().Vertices().first(target.size());
        std::ranges::copy(source, target.begin());
        if (tint != kWhite) {
            for (Vertex& vertex : target) {
                vertex.color = ToColor32(ToColor(vertex.color) * tint);
            }
        }
        // The untouched positions are kept beside the mesh. A graphic that only moved is then
        // placed from these, without reading its mesh and without rounding errors adding up over
        // many moves.
        std::ranges::transform(source, local.begin(), &Vertex::position);
    }
    const Matrix4 to_root = slot.located.to_root;
    for (std::size_t i = 0; i < target.size(); ++i) {
        target[i].position = to_root * Vector4(local[i], 1);
    }
    slot.mesh_revision = slot.graphic_mesh_revision;
    slot.to_root = to_root;
    slot.tint = tint;
}

std::uint32_t CanvasBatches::InMergedMesh(const Slot& slot, std::uint32_t index) {
    if (index >= slot.count) {
        throw FormatError("invalid canvas mesh: a graphic's index {0} lies beyond its {1} vertices", index,
                          slot.count);
    }
    // In a slot of 4 vertices that starts at 12, index 3 becomes 15. Index 4 would reach into the
    // next graphic's vertices and is refused above.
    return slot.first + index;
}

// Keeps each slot's indices, already shifted into the merged mesh, as a run in m_slot_indices.
// WriteIndices can then put the batches together in a new order by copying runs.
void CanvasBatches::RefreshSlotIndices() {
    // A run of the same length is written again in place; any other change makes all of them anew.
    bool in_place = true;
    for (const Batch& batch : std::span(m_batches).first(m_count)) {
        for (const Member& member : batch.members) {
            Slot& slot = m_slots[member.slot];
            if (!in_place || slot.indices_revision == member.indices_revision) {
                continue;
            }
            const std::span<const std::uint32_t> indices = member.graphic->GetMesh().Indices();
            // Revision 0 marks a slot whose run was never made. A run of another length would
            // shift all those behind it.
            if (slot.indices_revision == 0 || indices.size() != slot.index_count) {
                in_place = false;
                continue;
            }
            std::ranges::transform(indices, m_slot_indices.begin() + slot.first_index,
                                   [&](std::uint32_t index) { return InMergedMesh(slot, index); });
            slot.indices_revision = member.indices_revision;
        }
    }
    if (in_place) {
        return;
    }
    m_slot_indices.clear();
    // Covers slots outside the batches too, so that a graphic coming into the picture finds its
    // run ready.
    for (Slot& slot : m_slots) {
        slot.first_index = static_cast<std::uint32_t>(m_slot_indices.size());
        // The layout of this rebuild found every graphic of a slot with vertices alive.
        if (slot.graphic && slot.count > 0) {
            for (const std::uint32_t index : slot.graphic->GetMesh().Indices()) {
                m_slot_indices.push_back(InMergedMesh(slot, index));
            }
            slot.indices_revision = slot.graphic->m_indices_revision;
        }
        slot.index_count = static_cast<std::uint32_t>(m_slot_indices.size()) - slot.first_index;
    }
}

void CanvasBatches::WriteIndices() {
    m_placed.clear();
    for (const Batch& batch : std::span(m_batches).first(m_count)) {
        for (const Member& member : batch.members) {
            m_placed.push_back({member.slot, member.indices_revision});
        }
        // The mark keeps apart groupings of the same members: slots 1 and 2 in one batch need
        // other submeshes than 1 and 2 in two.
        m_placed.push_back({kBatchEnd});
    }
    // The same slots at the same revisions in the same batches give the same indices. When
    // graphics just move or change colour, the work ends here.
    if (m_placed == m_placed_before) {
        return;
    }
    std::swap(m_placed, m_placed_before);
    RefreshSlotIndices();

    std::size_t total = 0;
    for (const Batch& batch : std::span(m_batches).first(m_count)) {
        for (const Member& member : batch.members) {
            total += m_slots[member.slot].index_count;
        }
    }
    m_indices.resize(total);
    m_submeshes.clear();
    std::uint32_t* out = m_indices.data();
    for (const Batch& batch : std::span(m_batches).first(m_count)) {
        const auto first = static_cast<std::uint32_t>(out - m_indices.data());
        for (const Member& member : batch.members) {
            const Slot& slot = m_slots[member.slot];
            out = std::copy_n(m_slot_indices.begin() + slot.first_index, slot.index_count, out);
        }
        // Submesh and batch share their number, which AddDrawItems relies on. Batches of 6 and 12
        // indices give ranges that start at 0 and 6.
        m_submeshes.push_back({first, static_cast<std::uint32_t>(out - m_indices.data()) - first});
    }
    // Every run was checked against its slot's vertices as it was made, and the slots lie within the mesh.
    if (m_indices != m_mesh.Data().indices || m_submeshes != m_mesh.Data().submeshes) {
        m_mesh.SwapIndicesInRange(m_indices, m_submeshes);
    }
}

void CanvasBatches::AddDrawItems(DrawItem item, const View& view, DrawList& items) const {
    item.mesh = &m_mesh;
    auto seat = m_guests.begin();
    for (std::size_t i = 0; i < m_count; ++i) {
        // Guests seated before this batch are added first, so the items come out in the order of
        // the tree. Those seated after the last batch are left for the loop at the end.
        for (; seat != m_guests.end() && seat->before_batch == i; ++seat) {
            AddGuestItems(*seat, item, view, items);
        }
        const Kind& kind = m_batches[i].kind;
        // The nearest canvas of the graphics decides by its layer, so a camera can leave out a
        // nested canvas and still show the rest of the mesh.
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
    // Changes just the items that the guest added. With the canvas's layer, order, queue and
    // centre, nothing in these four sorts it apart from the batches around it.
    for (DrawItem& added : std::span(items).subspan(first)) {
        added.sorting_layer = item.sorting_layer;
        added.sorting_order = item.sorting_order;
        added.queue = item.queue;
        added.center = item.center;
        added.tint.a *= seat.alpha;
        // Below a mask the guest takes over the mask's stencil test; elsewhere it keeps the one it
        // came with.
        if (seat.stencil) {
            added.stencil = seat.stencil;
        }
    }
}

}  // namespace engine
