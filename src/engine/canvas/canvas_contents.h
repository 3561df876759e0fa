#pragma once

#include <optional>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/render/shading/render_state.h"
#include "engine/scene/node.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Drawable;
class Graphic;
class RectMask;

/// Of size 0 where the two do not meet.
Rect Intersection(const Rect& a, const Rect& b);

/// What one sorting canvas draws, flattened into drawing order, so that moving or fading something needs no
/// walk of the tree. Internal to the canvas.
class CanvasContents {
public:
    /// The reach of a group or a rectangular mask, with all those above it worked in.
    struct Scope {
        std::size_t parent = 0;
        Handle<CanvasGroup> group;
        Handle<RectMask> mask;
        float alpha = 1;
        /// In the root canvas's space.
        std::optional<Rect> clip;
    };

    /// One drawing of a graphic. That of a mask has two: one marks the stencil and one wipes it again.
    struct Entry {
        Handle<Graphic> graphic;
        /// The nearest one.
        Handle<Canvas> canvas;
        std::size_t scope = 0;
        std::optional<StencilState> stencil;
        bool color_write = true;
    };

    /// A drawable that the canvas hosts, in its place in the tree: before the entry of this index.
    struct Guest {
        Handle<Drawable> drawable;
        std::size_t before_entry = 0;
        std::size_t scope = 0;
        /// Inside masks, the test that keeps it within them.
        std::optional<StencilState> stencil;
    };

    explicit CanvasContents(Canvas& owner) : m_owner(owner) {}

    void Clear();
    void Collect();
    /// Whether the children of a plain transform changed places, of which the canvas gets no notice.
    bool WasReordered() const;
    /// True when any changed.
    bool RefreshAlphas();
    void RefreshClips();

    const std::vector<Entry>& Entries() const { return m_entries; }
    /// Counts up whenever the entries are cleared, so that what was kept for them can be told from new.
    std::uint64_t Generation() const { return m_generation; }
    const std::vector<Guest>& Guests() const { return m_guests; }
    const Scope& ScopeOf(const Entry& entry) const { return m_scopes[entry.scope]; }
    const Scope& ScopeOf(const Guest& guest) const { return m_scopes[guest.scope]; }

private:
    /// What a node inherits from those above it.
    struct Context {
        Canvas* canvas = nullptr;
        std::size_t scope = 0;
        std::uint8_t mask_depth = 0;
    };

    struct WatchedChild {
        Handle<Node> node;
        int sibling_index = 0;
    };

    std::size_t OpenScope(std::size_t parent, Handle<CanvasGroup> group, Handle<RectMask> mask);
    void Visit(const Node& node, Context context);
    void VisitChildren(const Node& node, const Context& context);
    void VisitMasked(const Node& node, Graphic& shape, bool shows_shape, Context context);
    void Enrol(Graphic& graphic, const Context& context);
    void Seat(Drawable& guest, const Context& context);

    Canvas& m_owner;
    std::vector<Scope> m_scopes;
    std::vector<Entry> m_entries;
    std::vector<Guest> m_guests;
    std::vector<WatchedChild> m_watched;
    float m_scale = 1;
    std::uint64_t m_generation = 0;
    /// CanvasGroup::FadeChanges when the alphas of the scopes were last worked out; 0 since the last clear.
    std::uint64_t m_alphas_of = 0;
};

}  // namespace engine
