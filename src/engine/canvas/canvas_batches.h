#pragma once

#include "engine/canvas/canvas_contents.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/view/drawable.h"

namespace engine {

/// Merges the meshes of a canvas into as few draw calls as the picture allows: a graphic joins an earlier
/// batch of its kind when it overlaps nothing that is drawn in between. A guest of the canvas ends the
/// batches before it, since what it covers changes from frame to frame; the masks and groups above it reach
/// it, the rectangular masks do not. Internal to the canvas.
///
/// Each graphic keeps its own run of vertices in the merged mesh for as long as the canvas draws the same
/// graphics with meshes of the same size, and the batches are made of indices alone. So a graphic that only
/// moves or fades has just its own vertices written again, and a change of batches only new indices. What
/// lies off the picture is not drawn and costs no vertices.
///
/// What a graphic draws with is kept beside its run and read again only when the graphic gives notice of a
/// change, so that a rebuild in which a few graphics moved or changed touches those few alone.
class CanvasBatches {
public:
    void Clear();
    /// Reads every graphic of the contents again.
    void Rebuild(const Canvas& canvas, const CanvasContents& contents);
    /// The graphic of this entry changed how it looks or where it lies, and nothing else did; `moved_only`
    /// when what it draws with is as it was. False when the notices are too many to keep, and a whole
    /// rebuild must follow.
    bool Notice(std::size_t entry, bool moved_only = false);
    /// Rebuilds from what was kept, reading again only the graphics that gave notice. False, with nothing
    /// done, when that cannot tell all: the contents, their sizes or the root's space changed since.
    bool RebuildNoticed(const Canvas& canvas, const CanvasContents& contents);

    bool IsEmpty() const { return m_count == 0 && m_guests.empty(); }
    /// Whether the view of the canvas is still the one that its graphics were left out by: the projection of
    /// its camera may change with nothing in the canvas moving.
    bool IsShownAreaCurrent(const Canvas& canvas) const;
    /// Completes `item` for each batch that the view shows, and adds the items of the guests that the
    /// canvas takes in the view in their places, with the sorting of `item`. The vertices of the batches are
    /// in the root canvas's space.
    void AddDrawItems(DrawItem item, const View& view, DrawList& items) const;

private:
    /// What the graphics of one draw call have in common.
    struct Kind {
        Shared<Texture> texture;
        Shared<Material> material;
        Handle<Canvas> canvas;
        std::optional<Rect> clip;
        std::optional<StencilState> stencil;
        bool color_write = true;
    };

    /// A graphic's kind before it is known to need a batch of its own, which only then holds on to the
    /// texture and the material.
    struct KindOf {
        const Shared<Texture>& texture;
        const Shared<Material>& material;
        const CanvasContents::Entry& drawn;
        const std::optional<Rect>& clip;

        bool Matches(const Kind& kind) const;
        Kind Own() const;
    };

    struct Member {
        const Graphic* graphic = nullptr;
        /// The entry's, in `m_slots`.
        std::size_t slot = 0;
        /// The graphic's, as the slot read it: kept here so that telling whether the indices changed reads
        /// the batches alone.
        std::uint64_t indices_revision = 0;
    };

    /// Where a graphic lies in the root's space.
    struct Location {
        Matrix4 to_root;
        Rect area;
    };

    /// Where the vertices of one entry lie in the mesh, where its graphic was last found, what it was last
    /// read as, and what the vertices were last written with.
    struct Slot {
        const Graphic* graphic = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        /// Whether it has vertices and no group above hides it, when it was last read.
        bool drawn = false;
        /// As the graphic gave them when last read while drawn. Each read drops them unless drawn.
        Shared<Texture> texture;
        Shared<Material> material;
        /// With the alpha of the groups above.
        Color drawn_tint;
        std::uint64_t graphic_mesh_revision = 0;
        std::uint64_t graphic_indices_revision = 0;
        /// The graphic's counts of moves and of meshes when it was found; 0 while it was not.
        std::uint64_t located_moves = 0;
        std::uint64_t located_revision = 0;
        Location located;
        /// Whether `located` was found again since the vertices were last written or checked against it.
        bool relocated = false;
        /// That of the graphic's mesh; 0 while they were not written.
        std::uint64_t mesh_revision = 0;
        Matrix4 to_root;
        Color tint;
        /// The entry's run in `m_slot_indices`, and the graphic's revision of indices that it was made from:
        /// 0 while there is none.
        std::uint32_t first_index = 0;
        std::uint32_t index_count = 0;
        std::uint64_t indices_revision = 0;
    };

    struct Batch {
        void Add(const Member& member, const Rect& area);
        bool Overlaps(const Rect& area) const;

        Kind kind;
        /// Only valid during a rebuild.
        std::vector<Member> members;
        /// Those of the members, apart from them so that a test of overlaps reads nothing else.
        std::vector<Rect> areas;
        /// The area around each run of members, which spares testing most of them.
        std::vector<Rect> run_areas;
    };

    /// A member's slot and the indices of its mesh, as they went into the indices.
    struct Placed {
        std::size_t slot = 0;
        std::uint64_t indices_revision = 0;

        friend bool operator==(const Placed&, const Placed&) = default;
    };

    /// What a rebuild needs to know of the root canvas.
    struct RootSpace {
        Matrix4 from_world;
        Vector2 corner;
        /// 0 for a canvas that is not aligned with the screen.
        float pixels_per_unit = 0;
        bool has_perspective = false;

        friend bool operator==(const RootSpace&, const RootSpace&) = default;
    };

    /// A guest that goes before the batch of this index.
    struct Seat {
        Handle<Drawable> guest;
        std::size_t before_batch = 0;
        /// Of the groups above it.
        float alpha = 1;
        std::optional<StencilState> stencil;
    };

    static RootSpace SpaceOf(const Canvas& canvas);
    /// What the canvas's view shows of the root's plane, in the root's space: none where that is not known.
    static std::optional<Rect> ShownArea(const Canvas& canvas, const RootSpace& space);
    static void AddGuestItems(const Seat& seat, const DrawItem& item, const View& view, DrawList& items);
    static Location Locate(const Graphic& graphic, const RootSpace& space);
    static std::uint32_t VertexCountOf(const Graphic* graphic);
    /// Gives each entry its run of vertices anew, unless the runs still fit.
    void LayOut(const CanvasContents& contents);
    /// Where the graphic of the entry is in the root's space, found again only when that may have changed.
    const Location& Find(const Graphic& graphic, std::size_t entry, const RootSpace& space);
    /// Takes what the entry's graphic draws with into its slot.
    void Read(const CanvasContents& contents, std::size_t entry, const RootSpace& space);
    /// Finds again where the entry's graphic lies, which is all that a move changes of a slot: the rest was
    /// read while it was drawn, and any change of it since gave a notice of its own.
    void ReadPlace(std::size_t entry, const RootSpace& space);
    /// Makes the batches, the vertices and the indices from what the slots hold.
    void Regroup(const Canvas& canvas, const CanvasContents& contents);
    void Ungroup();
    void Add(const CanvasContents& contents, std::size_t entry);
    Batch& BatchFor(const KindOf& kind, const Rect& area);
    /// The vertices of the members that moved, changed or were not written yet.
    void WriteVertices();
    void Write(Slot& slot);
    /// The graphic's index in the merged mesh. Raises for one beyond the slot's vertices.
    static std::uint32_t InMergedMesh(const Slot& slot, std::uint32_t index);
    /// Makes the runs of `m_slot_indices` again when a member's graphic has other indices than its run.
    void RefreshSlotIndices();
    void WriteIndices();

    /// Those from `m_count` on are only kept for their memory.
    std::vector<Batch> m_batches;
    std::size_t m_count = 0;
    /// No graphic joins a batch before this one, which is the first after the last guest.
    std::size_t m_first_open = 0;
    std::vector<Seat> m_guests;
    /// One for each entry of the contents of this generation.
    std::vector<Slot> m_slots;
    /// The slots of all members of the batches, in the order of the entries and so of their vertices, which
    /// writing them in this order passes through once, front to back.
    std::vector<std::size_t> m_member_slots;
    std::uint64_t m_generation = 0;
    /// An entry that gave notice since the last rebuild, once for each notice. Of eight bytes, which the
    /// notice of each move of a graphic writes at once: the entry is a graphic's depth, an int.
    struct Noticed {
        std::uint32_t entry = 0;
        bool moved_only = false;
    };
    std::vector<Noticed> m_noticed;
    /// False while a graphic has two entries, as a mask does, whose notice names only the first.
    bool m_takes_notices = false;
    /// That of the last rebuild, which all that was found depends on.
    RootSpace m_space;
    /// A graphic wholly outside this is left out of the batches, and its vertices wait until it comes back.
    std::optional<Rect> m_shown;
    /// That of the camera, when the shown area comes from one.
    std::optional<Matrix4> m_shown_projection;
    /// The vertex positions of each slot in the graphic's own space, as last written, side by side: moving
    /// a graphic reads these rather than its mesh, which lies elsewhere in memory.
    std::vector<Vector3> m_local_positions;
    /// What the indices were made of, batch after batch, with a mark after each batch. Unless that changes,
    /// the indices stay.
    std::vector<Placed> m_placed;
    std::vector<Placed> m_placed_before;
    /// The indices of each entry's mesh counted from its first vertex in the merged mesh, entry after entry:
    /// new batches copy runs of these rather than read every graphic's mesh again.
    std::vector<std::uint32_t> m_slot_indices;
    /// The next indices and submeshes, which trade places with those of the mesh when they differ.
    std::vector<std::uint32_t> m_indices;
    std::vector<Submesh> m_submeshes;
    Mesh m_mesh;
};

}  // namespace engine
