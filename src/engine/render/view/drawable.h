#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/event.h"
#include "engine/render/shading/render_state.h"
#include "engine/render/view/frustum.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class PropertyBlock;
class Renderer;
class Texture;

/// What is being drawn: one camera's picture, or the screen overlay that follows all cameras. In the
/// overlay, world x and y are screen pixels from the bottom left, and z is ignored.
struct View {
    /// Null for the overlay.
    Camera* camera = nullptr;
    Matrix4 world_to_view;
    Matrix4 projection;
    Vector3 position;
    Frustum frustum;
    int culling_mask = -1;

    bool IsOverlay() const { return camera == nullptr; }
    bool ShowsLayer(int layer) const { return ((culling_mask >> layer) & 1) != 0; }
};

/// One submesh with one material. Nothing is owned: all that it points to must last until the view is drawn,
/// and no callback runs in between.
///
/// Opaque queues are drawn before transparent ones, and each group by sorting layer, sorting order and queue.
/// Transparent items then go from back to front. Items that tie on all of that keep the order of their
/// drawables' making, and those of one drawable the order added.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    /// Null draws in the error colour.
    const Material* material = nullptr;
    Matrix4 model;

    int sorting_layer = 0;
    int sorting_order = 0;
    /// In place of the material's. A canvas gives all its batches one queue and one centre.
    std::optional<int> queue;
    /// In world space.
    Vector3 center;

    // The rest works with every shader.

    /// Overrides the material's values.
    const PropertyBlock* properties = nullptr;
    /// In place of "_MainTex".
    const Texture* texture = nullptr;
    /// Multiplies the shader's result.
    Color tint = kWhite;
    /// Nothing is drawn outside this rectangle of the mesh's own x and y.
    std::optional<Rect> clip;
    /// In place of the pass's. Every view starts with a stencil of 0. An item that changes the stencil does
    /// so only where it is not transparent.
    std::optional<StencilState> stencil;
    bool color_write = true;
    /// For a mesh with skin weights: one matrix for each bind pose, from the mesh's space to `model`'s.
    std::span<const Matrix4> bones;
    /// Sampled at uv1 * xy + zw of `lightmap_tiling`.
    const Texture* lightmap = nullptr;
    Vector4 lightmap_tiling{1, 1, 0, 0};
};

using DrawList = std::vector<DrawItem>;

/// A drawable's world bounds as culling last made them, kept while what they were made of stands still.
struct KeptBounds {
    Bounds bounds;
    /// A counter of what the bounds were made from, which must still read `revision`; null when nothing is
    /// kept.
    const std::uint64_t* source = nullptr;
    std::uint64_t revision = 0;

    bool Holds() const { return source && *source == revision; }
};

/// A component that takes part in drawing while it is active and enabled. An override of DidEnable,
/// DidDisable or DidChangeParent must call this class's. Nothing here is called in a frame that is not drawn.
///
/// A drawable may have a host: another drawable that, in the views where it is seen and takes the guest,
/// adds the guest's items among its own, in the place it gives them, in place of their being sorted on
/// their own. A canvas hosts the effects below it that sort with it.
class Drawable : public Component {
public:
    /// In no particular order.
    static std::span<Drawable* const> All();
    /// For each of All(), at the same place: a handle to it, made without a look at it.
    static std::span<const Handle<Drawable>> AllHandles();
    /// For each of All(), at the same place: the bit of its node's layer when it is visible only in views
    /// that show that layer and are not the overlay, else 0. A view passes over those it cannot show without
    /// a look at them, which would be a wait for memory that lies all over the heap.
    static std::span<const std::uint32_t> LayerBits();
    /// For each of All(), at the same place: its Sequence().
    static std::span<const std::uint64_t> Sequences();
    /// For each of All(), at the same place: 1 when it may be hosted, having named a living host when it was
    /// listed or last given one, else 0.
    static std::span<const std::uint8_t> NamesHost();
    /// For each of All(), at the same place: the world bounds that it keeps for culling, so that a view tests
    /// those without a look at the drawable, which it then meets only when they are in view.
    static std::span<const KeptBounds> AllKeptBounds();
    /// For each of All(), at the same place: 1 when its WillDraw may do something, else 0.
    static std::span<const std::uint8_t> NeedsWillDraw();
    /// Rises whenever a drawable joins or leaves All(), or one of them is given another host. While it
    /// stands still, a drawable read from All() is still active and enabled, and the lists beside it
    /// still hold.
    static std::uint64_t ListChanges();
    /// Raised when a drawable that can be hosted is enabled, disabled or given another parent.
    static Event<Drawable&>& GuestsChanged();

    /// Rises with every drawable made. It orders the items of drawables that sort alike, so that enabling
    /// or disabling others never changes their order.
    std::uint64_t Sequence() const { return m_sequence; }

    /// Whether a host may take this drawable's items.
    virtual bool CanBeHosted() const { return false; }
    Handle<Drawable> Host() const { return m_host; }
    void SetHost(Handle<Drawable> host);
    /// Whether the host adds this one's items in the view, which leaves nothing to draw on its own.
    bool IsHostedIn(const View& view) const;

    /// This drawable as a renderer, or null: what a projector draws once more.
    virtual const Renderer* AsRenderer() const { return nullptr; }

    /// Asked for every view. It must reach no callback.
    virtual bool IsVisible(const View& view) const = 0;
    /// IsVisible, for one whose LayerBits() entry the view shows: what that leaves to ask, without a look at
    /// the node's layer.
    virtual bool IsVisibleInShownLayer(const View& view) const { return IsVisible(view); }
    /// For all that are visible, before any adds its items. It may do anything, even render another camera.
    virtual void WillDraw(const View& /*view*/) {}
    /// It must reach no callback.
    virtual void AddDrawItems(const View& view, DrawList& items) = 0;

protected:
    void DidEnable() override;
    void DidDisable() override;
    void DidChangeParent() override;

    /// Whether WillDraw may do something, which views then ask of it. A class whose WillDraw does nothing
    /// until something is set up says so with false, and true again from then on.
    void SetNeedsWillDraw(bool needs);

    /// Keeps `bounds` as the world bounds that culling tests in place of asking IsVisibleInShownLayer, with
    /// the node's matrix that they were made with, while `source` reads what it reads now and until
    /// DropKeptBounds. The caller drops them before `source` goes, and whenever the bounds may change in some
    /// other way: a move, above all.
    void KeepBounds(const Bounds& bounds, const Matrix4& model, const std::uint64_t& source) const;
    void DropKeptBounds() const;
    /// The bounds kept, while they hold; else null.
    const Bounds* KeptWorldBounds() const;
    /// The matrix kept with them, while they hold; else null.
    const Matrix4* KeptModel() const;

    /// Whether IsVisible is false in the overlay and in every view that hides the node's layer.
    virtual bool IsSeenOnlyInItsLayer() const { return false; }

    /// For a host: whether it takes the items of `guest`, which names it as host, in a view that shows both.
    virtual bool Hosts(const Drawable& /*guest*/, const View& /*view*/) const { return false; }

private:
    static constexpr std::size_t kUnlisted = -1;

    static std::uint64_t NextSequence();
    void ReportGuest();
    std::uint32_t LayerBit() const;

    std::size_t m_slot = kUnlisted;
    bool m_needs_will_draw = true;
    std::uint64_t m_sequence = NextSequence();
    Handle<Drawable> m_host;
};

}  // namespace engine
