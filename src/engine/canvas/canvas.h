#pragma once

#include <compare>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/view/drawable.h"

namespace engine {

class CanvasBatches;
class CanvasContents;
class Graphic;

enum class CanvasMode {
    /// Over all cameras, with world x and y in pixels.
    Overlay,
    /// Fills the picture of the world camera. Without one it is an overlay.
    Camera,
    /// An object in the world, which its own transform places.
    World,
};

/// Greater is further in front. Within one key, a graphic's depth decides.
struct CanvasSortKey {
    /// The world camera's depth; infinite for an overlay.
    float camera_depth = 0;
    int sorting_layer = 0;
    int sorting_order = 0;

    friend auto operator<=>(const CanvasSortKey&, const CanvasSortKey&) = default;
};

/// Draws the graphics below it in the order of the tree, for cameras that show its own node's layer. A nested
/// canvas has the root's mode, camera and scale, and is drawn in its place in the tree unless it overrides
/// sorting. Disabling a canvas hides all that is below it.
///
/// Particle systems and trails below it are its guests while their sorting layer and order are a new
/// renderer's or the canvas's: for the cameras that show the canvas they draw in their place in the tree,
/// over the graphics before them and under those after them. One with another sorting sorts with the
/// canvases by that, as every renderer does.
class Canvas final : public Drawable {
public:
    static void Describe(Type<Canvas>& type);

    /// The nearest one at or above the node, enabled or not.
    static Handle<Canvas> Of(const Node& node);
    /// Brings layout, meshes and batches up to date, as every frame does after the late steps.
    static void UpdateAll();

    Canvas();
    ~Canvas() override;

    RectTransform& GetRectTransform() const;
    Canvas& Root() const;
    /// The canvas that draws this one's graphics: itself if it is a root or overrides sorting.
    Canvas& SortingOwner() const;
    /// Active and enabled, and so is every canvas above it.
    bool IsShown() const;

    CanvasMode Mode() const { return Root().m_mode; }
    void SetMode(CanvasMode mode);
    Handle<Camera> WorldCamera() const { return Root().m_camera; }
    void SetWorldCamera(Handle<Camera> camera);
    /// What screen points go through: none for an overlay, and the main camera for a world canvas without
    /// one of its own.
    Handle<Camera> EventCamera() const;
    /// Pixels for each unit of the root.
    float ScaleFactor() const { return Root().m_scale_factor; }

    bool OverridesSorting() const { return m_overrides_sorting; }
    void SetOverridesSorting(bool overrides);
    /// These read the values in force, which a nested canvas inherits unless it overrides sorting.
    int SortingLayer() const { return SortingOwner().m_sorting_layer; }
    std::string SortingLayerName() const;
    int SortingOrder() const { return SortingOwner().m_sorting_order; }
    void SetSortingLayer(int id) { m_sorting_layer = id; }
    void SetSortingLayerName(std::string_view name);
    void SetSortingOrder(int order) { m_sorting_order = order; }
    CanvasSortKey SortKey() const;

    /// The active and enabled graphics whose nearest canvas this is, from back to front, with their depths
    /// current. Empty unless the canvas is shown. Copy the list before anything that can reach a callback.
    const std::vector<Handle<Graphic>>& Graphics();

    /// Sizes and places a root canvas for the screen or its camera. Every frame does so too.
    void Fit();

    // For the components that decide what a canvas shows.

    /// Graphics or masks at this node came, went or changed their order.
    static void InvalidateOrder(const Node& node);
    /// The same for a change that also reaches the canvases nested below the node.
    static void InvalidateTree(const Node& node);
    /// Something that this canvas draws looks different or has moved.
    void InvalidateBatches() { m_batches_stale = m_batches_whole = true; }
    /// The graphic at this place in the drawing order (Graphic::Depth) looks different or has moved, and
    /// nothing else did. `moved_only` tells that what it draws with is as it was.
    void InvalidateEntry(int entry, bool moved_only = false);

    bool IsVisible(const View& view) const override;
    void AddDrawItems(const View& view, DrawList& items) override;

protected:
    bool Hosts(const Drawable& guest, const View& view) const override;

private:
    friend class CanvasContents;

    void DidWake() override;
    void DidEnable() override;
    void DidDisable() override;
    void WillDestroy() override;
    void DidChangeParent() override;

    Canvas* ParentCanvas() const;
    bool IsOverlay() const;
    void PlaceBefore(const Camera& camera, float height);
    void Place(Vector3 position, Quaternion rotation, float scale);
    void RefreshContents();
    void RefreshBatches();

    CanvasMode m_mode = CanvasMode::Overlay;
    Handle<Camera> m_camera;
    float m_plane_distance = 100;
    float m_scale_factor = 1;
    int m_sorting_layer = 0;
    int m_sorting_order = 0;
    bool m_overrides_sorting = false;

    std::vector<Handle<Graphic>> m_graphics;
    std::unique_ptr<CanvasContents> m_contents;
    std::unique_ptr<CanvasBatches> m_batches;
    bool m_order_stale = true;
    bool m_batches_stale = true;
    /// Whether more changed than the entries that gave notice of their own change.
    bool m_batches_whole = true;
};

}  // namespace engine
