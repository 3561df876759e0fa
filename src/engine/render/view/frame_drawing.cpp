#include "engine/render/view/frame_drawing.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/anim/prefetch.h"
#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/render/effects/projector.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/debug_lines.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/mended_order.h"
#include "engine/render/view/painter.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/graph/layer_changes.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNesting = 8;
/// How far ahead the drawables are asked for while their items are added, and how much of each: all of a
/// mesh renderer, which keeps what drawing reads of it at both ends, and the first lines of larger ones.
/// Farther or more saved nothing that could be measured in a crowd.
constexpr std::size_t kDrawableAhead = 6;
constexpr std::size_t kDrawableBytes = 320;
/// How far ahead culling asks for a drawable that it will call.
constexpr std::size_t kCullAhead = 8;

/// How many views' last orders a drawer keeps: the cameras that it draws in turn each frame.
constexpr std::size_t kOrdersKept = 8;
/// The slot of an item that no drawable of the list made.
constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

/// Of the sky's shader: from clip space to a world with the camera at its origin.
const PropertyId kSkyFromClip = "u_skyFromClip";

/// An int's order as an unsigned one's, so that two can share a word.
constexpr std::uint64_t Ordered(int value) {
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

/// By transparency, sorting layer, sorting order and queue, then distance, then making. The first four are
/// packed in two words: the sort compares a few hundred items a view many times over.
struct SortKey {
    SortKey() = default;
    SortKey(bool transparent, int layer, int order, int queue, float distance, std::uint64_t sequence,
            std::size_t index)
        : group(static_cast<std::uint64_t>(transparent) << 32 | Ordered(layer)),
          place(Ordered(order) << 32 | Ordered(queue)),
          distance(distance),
          index(static_cast<std::uint32_t>(index)),
          sequence(sequence) {}

    std::uint64_t group;
    std::uint64_t place;
    /// Rises from front to back for opaque items, and from back to front for the others. Never NaN.
    float distance;
    /// Beside the distance, to keep a key to 32 bytes: the sorts move keys about a great deal.
    std::uint32_t index;
    std::uint64_t sequence;

    friend bool operator<(const SortKey& a, const SortKey& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.place != b.place) {
            return a.place < b.place;
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.sequence != b.sequence ? a.sequence < b.sequence : a.index < b.index;
    }
};

/// What a drawer keeps of a view from one frame to the next.
struct LastOrder {
    explicit LastOrder(const Camera* camera) : camera(camera) {}

    /// Only compared, never followed.
    const Camera* camera;
    MendedOrder<SortKey> order;
    /// The sequence and the slot of each item's drawable.
    std::vector<std::uint64_t> sequences;
    std::vector<std::uint32_t> slots;
};

/// Draws one view. Its lists keep their memory from frame to frame.
class ViewDrawer {
public:
    Handle<Camera> GetCamera() const { return m_view.camera; }

    void Draw(const View& view, Painter& painter) {
        m_view = view;
        FindVisible();
        for (const Seen& seen : m_visible) {
            if (seen.needs_will_draw && seen.drawable) {
                Guarded([&] { seen.drawable->WillDraw(m_view); });
            }
        }
        Collect();
        Sort();
        Paint(painter);
    }

private:
    void FindVisible() {
        m_visible.clear();
        const std::span<const std::uint32_t> layer_bits = Drawable::LayerBits();
        const std::span<const std::uint64_t> sequences = Drawable::Sequences();
        const std::span<const std::uint8_t> names_host = Drawable::NamesHost();
        const std::span<const std::uint8_t> needs_will_draw = Drawable::NeedsWillDraw();
        const std::span<const KeptBounds> kept_bounds = Drawable::AllKeptBounds();
        const std::span<Drawable* const> all = Drawable::All();
        const std::span<const Handle<Drawable>> handles = Drawable::AllHandles();
        m_listed = all.size();
        m_list_seen = Drawable::ListChanges();
        m_layers_seen = LayerChanges();
        const auto shown = m_view.IsOverlay() ? 0u : static_cast<std::uint32_t>(m_view.culling_mask);
        for (std::size_t i = 0; i < all.size(); ++i) {
            // A drawable whose bounds are not kept is asked itself, and its first read, of its vtable, would
            // stall for the whole trip to memory: it is asked for a few places ahead. Those in a layer that
            // the view hides are never met.
            if (const std::size_t ahead = i + kCullAhead; ahead < all.size()) {
                const std::uint32_t ahead_bit = layer_bits[ahead];
                if (ahead_bit == 0 || ((ahead_bit & shown) != 0 && !kept_bounds[ahead].Holds())) {
                    __builtin_prefetch(all[ahead]);
                }
            }
            const std::uint32_t bit = layer_bits[i];
            bool visible = false;
            if (bit == 0) {
                visible = all[i]->IsVisible(m_view);
            } else if ((bit & shown) != 0) {
                // Bounds kept are all that the drawable would test in a layer shown.
                const KeptBounds& kept = kept_bounds[i];
                visible = kept.Holds() ? m_view.frustum.Intersects(kept.bounds)
                                       : all[i]->IsVisibleInShownLayer(m_view);
            }
            if (visible) {
                m_visible.push_back({handles[i], all[i], sequences[i], static_cast<std::uint32_t>(i), bit,
                                     names_host[i] != 0, needs_will_draw[i] != 0});
            }
        }
    }

    void Collect() {
        m_items.clear();
        m_sequences.clear();
        m_slots.clear();
        FindProjectors();
        // While the list of drawables stood still through the hooks, each one seen is still active and
        // enabled, and names the host that it named then: the view reads all that from the list, and meets
        // each drawable only in its own AddDrawItems.
        const bool listed_as_seen = Drawable::ListChanges() == m_list_seen;
        const bool layers_as_seen = LayerChanges() == m_layers_seen;
        for (std::size_t at = 0; at < m_visible.size(); ++at) {
            const Seen& seen = m_visible[at];
            FetchAhead(at);
            // Read from the list without a look at the handle's generation, which lies elsewhere in memory.
            Drawable* const listed = listed_as_seen ? seen.listed : seen.drawable.Get();
            if (!listed || !(listed_as_seen || listed->IsActiveAndEnabled())) {
                continue;
            }
            Drawable& drawable = *listed;
            // A hosted one is seen and told that it will be drawn, but its host adds its items.
            if ((seen.may_be_hosted || !listed_as_seen) && drawable.IsHostedIn(m_view)) {
                continue;
            }
            const std::size_t first = m_items.size();
            Guarded([&] { drawable.AddDrawItems(m_view, m_items); });
            AddProjections(drawable, layers_as_seen ? seen.layer_bit : 0,
                           Drawable::ListChanges() == m_list_seen ? seen.slot : kNoSlot, first,
                           m_items.size());
            // Appended inline: most drawables add one item, and a resize that fills is a call.
            for (std::size_t item = m_sequences.size(); item < m_items.size(); ++item) {
                m_sequences.push_back(seen.sequence);
                m_slots.push_back(seen.slot);
            }
        }
        if (DebugLines::Enabled()) {
            Guarded([&] { DebugLines::AddDrawItems(m_view, m_items); });
            m_sequences.resize(m_items.size(), std::numeric_limits<std::uint64_t>::max());
            m_slots.resize(m_items.size(), kNoSlot);
        }
    }

    /// Asks for the drawable that the loop over m_visible meets a few places later. Culling and the hooks
    /// met it, if at all, long enough ago for its lines to have gone, and the items of each drawable take so
    /// long to add that its misses would otherwise stall one after the other.
    void FetchAhead(std::size_t at) const {
        if (at + kDrawableAhead < m_visible.size()) {
            // Whether it lives is not asked: one that went in the hooks keeps its memory until the frame is
            // over, and a prefetch reads nothing.
            PrefetchLines(m_visible[at + kDrawableAhead].listed, kDrawableBytes);
        }
    }

    /// The projectors that add to this view, each with its frustum made once for all the drawables.
    void FindProjectors() {
        m_projectors.clear();
        if (m_view.IsOverlay() || m_view.camera->ReplacementShader()) {
            return;
        }
        for (Projector* projector : Projector::All()) {
            if (projector->GetMaterial()) {
                m_projectors.push_back({projector, Frustum(projector->WorldToClip())});
            }
        }
    }

    /// `layer_bit` is the bit of the drawable's layer, or 0 to read it from the node; `slot` is as for
    /// WorldBoundsOf.
    void AddProjections(const Drawable& drawable, std::uint32_t layer_bit, std::uint32_t slot,
                        std::size_t first, std::size_t end) {
        if (m_projectors.empty()) {
            return;
        }
        const Renderer* renderer = drawable.AsRenderer();
        if (!renderer) {
            return;
        }
        if (layer_bit == 0) {
            layer_bit = 1u << drawable.GetNode().Layer();
        }
        for (ProjectorInView& seen : m_projectors) {
            Projector& projector = *seen.projector;
            const bool ignored = (static_cast<std::uint32_t>(projector.IgnoredLayers()) & layer_bit) != 0;
            if (ignored || !seen.frustum.Intersects(WorldBoundsOf(*renderer, slot))) {
                continue;
            }
            if (!seen.properties) {
                seen.properties = &projector.RefreshedProperties();
            }
            for (std::size_t i = first; i < end; ++i) {
                DrawItem item = m_items[i];
                item.material = projector.GetMaterial().get();
                item.properties = seen.properties;
                item.queue = std::max(item.material->Queue(), QueueOf(m_items[i]) + 1);
                item.texture = nullptr;
                m_items.push_back(item);
            }
        }
    }

    /// The renderer's world bounds, read from those it keeps while they hold. `slot` is its place in
    /// Drawable::All(), or kNoSlot when the list may have changed since it was found.
    static Bounds WorldBoundsOf(const Renderer& renderer, std::uint32_t slot) {
        if (slot != kNoSlot) {
            const KeptBounds& kept = Drawable::AllKeptBounds()[slot];
            if (kept.Holds()) {
                return kept.bounds;
            }
        }
        return renderer.WorldBounds();
    }

    static int QueueOf(const DrawItem& item) {
        return item.queue.value_or(item.material ? item.material->Queue() : RenderQueue::kOpaque);
    }

    void Sort() {
        m_order.clear();
        for (const DrawItem& item : m_items) {
            const int queue = QueueOf(item);
            const bool transparent = queue > RenderQueue::kLastOpaque;
            const float z = m_view.IsOverlay() ? 0 : (m_view.world_to_view * Vector4(item.center, 1)).z;
            const float distance = std::isnan(z) ? 0 : (transparent ? z : -z);
            const std::size_t index = m_order.size();
            m_order.emplace_back(transparent, item.sorting_layer, item.sorting_order, queue, distance,
                                 m_sequences[index], index);
        }
        LastOrder& last = OrderOf(m_view.camera);
        FindWhereItemsWent(last);
        last.order.Sort(m_order, m_moved_to);
        last.sequences = m_sequences;
        last.slots = m_slots;
    }

    /// For each item of the view's last frame, its index in this frame's list, or kGoneFromList. A drawable's
    /// items lie side by side, and are found through the drawable's slot in the list of drawables, if its
    /// sequence shows that the slot still holds it: a drawable that leaves the list moves another into its
    /// slot.
    void FindWhereItemsWent(const LastOrder& last) {
        m_first_items.assign(m_listed, kGoneFromList);
        for (std::size_t i = m_items.size(); i-- > 0;) {
            if (m_slots[i] != kNoSlot) {
                m_first_items[m_slots[i]] = static_cast<std::uint32_t>(i);
            }
        }
        m_moved_to.resize(last.slots.size());
        std::uint32_t nth = 0;
        for (std::size_t i = 0; i < last.slots.size(); ++i) {
            const std::uint32_t slot = last.slots[i];
            const std::uint64_t sequence = last.sequences[i];
            nth = i > 0 && last.sequences[i - 1] == sequence ? nth + 1 : 0;
            std::uint32_t now = kGoneFromList;
            if (slot < m_listed && m_first_items[slot] != kGoneFromList) {
                const std::size_t at = m_first_items[slot] + std::size_t{nth};
                if (at < m_items.size() && m_sequences[at] == sequence) {
                    now = static_cast<std::uint32_t>(at);
                }
            }
            m_moved_to[i] = now;
        }
    }

    /// What is kept of the view of `camera`, or of the overlay; once all places are taken, a camera met for
    /// the first time takes them in turn. What is kept only makes the sort quicker: an order taken over
    /// from another view, or from a camera gone whose address is now another's, is merely further from the
    /// new one.
    LastOrder& OrderOf(const Camera* camera) {
        for (LastOrder& last : m_orders) {
            if (last.camera == camera) {
                return last;
            }
        }
        if (m_orders.size() < kOrdersKept) {
            return m_orders.emplace_back(camera);
        }
        LastOrder& replaced = m_orders[m_next_replaced];
        m_next_replaced = (m_next_replaced + 1) % kOrdersKept;
        replaced.camera = camera;
        return replaced;
    }

    void Paint(Painter& painter) {
        const Camera* camera = m_view.camera;
        const Shared<RenderTexture> target =
            camera && camera->Target() ? camera->Target() : painter.ScreenTarget();
        const ClearMode clear = camera ? camera->GetClearMode() : ClearMode::DepthOnly;
        painter.Begin(*target, m_view, clear, camera ? camera->Background() : kBlack);
        if (clear == ClearMode::Sky) {
            PaintSky(painter);
        }
        for (const SortKey& key : m_order) {
            Guarded([&] {
                painter.Draw(m_items[key.index], camera ? camera->ReplacementShader().get() : nullptr);
            });
        }
        if (camera) {
            RunEffects(camera->GetNode(), target);
        }
    }

    /// One quad over the whole view, at the far plane and before anything else. Only the camera's turn goes
    /// into the sky's matrix: the shader's points then stay near the origin, and the directions between
    /// them precise however far the camera is from the world's origin.
    void PaintSky(Painter& painter) {
        const Material* sky = Environment::Current().sky.get();
        if (!sky) {
            return;
        }
        const Matrix4 turn(glm::mat3(m_view.world_to_view));
        m_sky_properties.SetMatrix(kSkyFromClip, glm::inverse(m_view.projection * turn));
        Guarded([&] {
            painter.Draw({.mesh = PrimitiveMesh(Primitive::Quad).get(),
                          .material = sky,
                          .properties = &m_sky_properties});
        });
    }

    void RunEffects(const Node& node, const Shared<RenderTexture>& target) {
        m_effects.clear();
        for (const auto& component : node.Components()) {
            if (auto* effect = dynamic_cast<ImageEffect*>(component.get())) {
                m_effects.emplace_back(effect);
            }
        }
        Shared<RenderTexture> picture = target;
        for (const Handle<ImageEffect>& effect : m_effects) {
            if (effect && effect->IsActiveAndEnabled()) {
                const auto result =
                    RenderTexture::Temporary(target->Width(), target->Height(), 0, target->GetFormat());
                if (Guarded([&] { effect->Process(picture, result); })) {
                    picture = result;
                }
            }
        }
        if (picture != target) {
            Blit(*picture, *target);
        }
    }

    struct ProjectorInView {
        Projector* projector;
        Frustum frustum;
        /// Refreshed at the first drawable that the projector reaches in the view.
        const PropertyBlock* properties = nullptr;
    };

    /// A drawable that the view sees, with what the list held beside it.
    struct Seen {
        Handle<Drawable> drawable;
        /// What the handle points to, read while the list stands still: each drawable in it is alive.
        Drawable* listed;
        std::uint64_t sequence;
        /// Its place in Drawable::All().
        std::uint32_t slot;
        /// Its entry of Drawable::LayerBits().
        std::uint32_t layer_bit;
        bool may_be_hosted;
        /// Its entry of Drawable::NeedsWillDraw().
        bool needs_will_draw;
    };

    View m_view;
    std::vector<Seen> m_visible;
    /// Drawable::ListChanges and LayerChanges when m_visible was made.
    std::uint64_t m_list_seen = 0;
    std::uint64_t m_layers_seen = 0;
    std::vector<ProjectorInView> m_projectors;
    DrawList m_items;
    /// The maker's sequence of each item, and its slot in Drawable::All().
    std::vector<std::uint64_t> m_sequences;
    std::vector<std::uint32_t> m_slots;
    /// The size of Drawable::All() when m_visible was made.
    std::size_t m_listed = 0;
    /// By slot, the first of this frame's items of the drawable in it.
    std::vector<std::uint32_t> m_first_items;
    /// Of each of the last frame's items, where it went in this one's.
    std::vector<std::uint32_t> m_moved_to;
    std::vector<SortKey> m_order;
    std::vector<LastOrder> m_orders;
    std::size_t m_next_replaced = 0;
    std::vector<Handle<ImageEffect>> m_effects;
    PropertyBlock m_sky_properties;
};

struct Drawing {
    /// One for each level of cameras rendered from inside another's hooks.
    std::array<ViewDrawer, kMaxNesting> drawers;
    std::size_t depth = 0;
    std::vector<Handle<Camera>> cameras;
};

struct CopyMaterial {
    Shared<Material> material = MakeShared<Material>(Shader::Find("Hidden/Copy"));
};

void DrawView(const View& view, Painter& painter) {
    Drawing& drawing = Immortal<Drawing>();
    const auto is_same = [&](const ViewDrawer& drawer) { return drawer.GetCamera().Get() == view.camera; };
    if (drawing.depth == kMaxNesting ||
        std::ranges::any_of(std::span(drawing.drawers).first(drawing.depth), is_same)) {
        return;
    }
    ViewDrawer& drawer = drawing.drawers[drawing.depth++];
    Guarded([&] { drawer.Draw(view, painter); });
    --drawing.depth;
}

/// Maps a rectangle of the x-y plane to the whole target.
View FlatView(Vector2 min, Vector2 max) {
    View view{.projection = glm::ortho(min.x, max.x, min.y, max.y)};
    view.projection[2][2] = 0;
    view.frustum = Frustum(view.projection);
    return view;
}

bool DrawsEarlier(const Handle<Camera>& a, const Handle<Camera>& b) {
    return std::tuple(!a->Target(), a->Depth()) < std::tuple(!b->Target(), b->Depth());
}

}  // namespace

void DrawFrame() {
    Painter* painter = Painter::Current();
    Drawing& drawing = Immortal<Drawing>();
    if (!painter || drawing.depth > 0) {
        return;
    }
    painter->Counts() = {};
    painter->Begin(*painter->ScreenTarget(), {}, ClearMode::Color);
    auto& cameras = drawing.cameras;
    cameras.clear();
    for (const Handle<Camera> camera : Camera::All()) {
        cameras.insert(std::ranges::upper_bound(cameras, camera, &DrawsEarlier), camera);
    }
    for (const Handle<Camera>& camera : cameras) {
        if (camera && camera->IsActiveAndEnabled()) {
            DrawCamera(*camera);
        }
    }
    DrawView(FlatView({}, painter->ScreenTarget()->Size()), *painter);
}

void DrawCamera(Camera& camera) {
    if (Painter* painter = Painter::Current()) {
        View view{.camera = &camera,
                  .world_to_view = camera.WorldToCamera(),
                  .projection = camera.Projection(),
                  .position = camera.GetTransform().Position()};
        view.frustum = Frustum(view.projection * view.world_to_view);
        view.culling_mask = camera.CullingMask();
        DrawView(view, *painter);
    }
}

Handle<Camera> RenderingCamera() {
    const Drawing& drawing = Immortal<Drawing>();
    return drawing.depth > 0 ? drawing.drawers[drawing.depth - 1].GetCamera() : nullptr;
}

void Blit(const Texture& source, const RenderTexture& destination) {
    if (&source != &destination) {
        Blit(source, destination, *Immortal<CopyMaterial>().material);
    }
}

void Blit(const Texture& source, const RenderTexture& destination, const Material& material, int pass) {
    if (pass != kAllPasses && material.GetShader()) {
        At(material.GetShader()->Passes(), pass);
    }
    if (Painter* painter = Painter::Current()) {
        painter->Begin(destination, FlatView(Vector2(-0.5f), Vector2(0.5f)), ClearMode::DepthOnly);
        painter->Draw(
            {.mesh = PrimitiveMesh(Primitive::Quad).get(), .material = &material, .texture = &source},
            nullptr, pass);
    }
}

}  // namespace engine
