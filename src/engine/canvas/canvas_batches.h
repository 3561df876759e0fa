#pragma once

#include "engine/canvas/canvas_contents.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/view/drawable.h"

namespace engine {

/// Merges the meshes of a canvas into as few draw calls as the picture allows: a graphic joins an earlier
/// batch of its kind when it overlaps nothing that is drawn in between. A guest of the canvas ends the
/// batches before it, since what it covers changes from frame to frame; the masks and groups above it reach
/// it, the rectangular masks do not. Internal to the canvas.
class CanvasBatches {
public:
    void Clear();
    void Rebuild(const Canvas& canvas, const CanvasContents& contents);

    bool IsEmpty() const { return m_count == 0 && m_guests.empty(); }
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

        friend bool operator==(const Kind&, const Kind&) = default;
    };

    struct Member {
        const Graphic* graphic = nullptr;
        Matrix4 to_root;
        Color tint;
        Rect area;
    };

    struct Batch {
        void Add(const Member& member);
        bool Overlaps(const Rect& area) const;

        Kind kind;
        /// Only valid during a rebuild.
        std::vector<Member> members;
        /// The area around each run of members, which spares testing most of them.
        std::vector<Rect> run_areas;
    };

    /// What a rebuild needs to know of the root canvas.
    struct RootSpace {
        Matrix4 from_world;
        Vector2 corner;
        /// 0 for a canvas that is not aligned with the screen.
        float pixels_per_unit = 0;
        bool has_perspective = false;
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
    static void AddGuestItems(const Seat& seat, const DrawItem& item, const View& view, DrawList& items);
    static Member Locate(const Graphic& graphic, const RootSpace& space);
    static void Append(const Member& member, MeshData& data);
    void Add(const CanvasContents::Entry& entry, const CanvasContents::Scope& scope, const RootSpace& space);
    Batch& BatchFor(Kind kind, const Rect& area);

    /// Those from `m_count` on are only kept for their memory.
    std::vector<Batch> m_batches;
    std::size_t m_count = 0;
    /// No graphic joins a batch before this one, which is the first after the last guest.
    std::size_t m_first_open = 0;
    std::vector<Seat> m_guests;
    Mesh m_mesh;
};

}  // namespace engine
