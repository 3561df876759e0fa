/*
 * Keeps the scene's canvases fitted to the screen or a camera and turns the graphics below them
 * into draw items. Most changes just mark canvases as stale; once a frame UpdateAll fits the
 * roots, alternates layout, collection and mesh building, and then refreshes the batches that
 * AddDrawItems hands out. The list of enabled canvases is shared by all of this: a canvas outside
 * it is neither updated there nor marked by InvalidateTree. Mode, camera and scale come from the
 * root, while contents and batches live with the sorting owner, which draws for the canvases
 * nested in it.
 */
#include "engine/canvas/canvas.h"

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/canvas_contents.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout.h"
#include "engine/math/scalar.h"
#include "engine/render/sprites/sorting_layers.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

/// Early enough for every other component to find the canvas fitted when it wakes.
constexpr int kWakeOrder = -10'000;
/// Building a mesh may dirty others. What is still dirty after this many rounds waits for the next frame.
constexpr int kMostRebuildRounds = 4;

std::vector<Canvas*>& EnabledCanvases() {
    return Immortal<std::vector<Canvas*>>();
}

void FitAll() {
    for (Canvas* canvas : EnabledCanvases()) {
        canvas->Fit();
    }
}

/// Whether the view is one that the canvas draws in, with or without anything to draw.
bool IsSeenIn(const View& view, const Canvas& canvas, bool is_overlay) {
    if (view.IsOverlay() != is_overlay) {
        return false;
    }
    // Past the check above, an overlay is seen in overlay views alone and a world canvas through
    // whichever camera the view has. What is left is a canvas that fills one camera's picture,
    // which must be this view's.
    return is_overlay || canvas.Mode() == CanvasMode::World || view.camera == canvas.WorldCamera().Get();
}

/// The canvas at or above the node that is switched off and so hides what lies below it, if any.
Handle<Canvas> HidingCanvas(const Node& node) {
    for (Handle<Canvas> canvas = Canvas::Of(node); canvas;) {
        if (!canvas->Enabled()) {
            return canvas;
        }
        const Node* parent = canvas->GetNode().RawParent();
        // The search goes on from the node above the canvas; from the canvas's own node it would
        // find the same one again without end.
        canvas = parent ? Canvas::Of(*parent) : nullptr;
    }
    return {};
}

/// A guest came, went or moved: the canvases it leaves and joins must place it again.
void RefreshGuest(Drawable& guest) {
    const Handle<Drawable> host = guest.Host();
    if (host) {
        // The old host is marked through its own node, since the guest may hang below another
        // canvas by now.
        Canvas::InvalidateOrder(host->GetNode());
    }
    if (guest.IsActiveAndEnabled()) {
        Canvas::InvalidateOrder(guest.GetNode());
    }
    // No canvas that is on seats a guest below one that is off: that one keeps it hidden, until it leaves.
    const Handle<Canvas> hiding = guest.IsActiveAndEnabled() ? HidingCanvas(guest.GetNode()) : nullptr;
    if (hiding || (host && !host->Enabled())) {
        guest.SetHost(hiding);
    }
}

bool Schedule() {
    Screen::Resized().Add(&FitAll);
    Drawable::GuestsChanged().Add(&RefreshGuest);
    return AddFrameSystem(Stage::Canvas, &Canvas::UpdateAll);
}

// Initialising this constant is what runs Schedule, so the frame step and both events are hooked
// up during static initialisation.
[[maybe_unused]] const bool kScheduled = Schedule();

}  // namespace

REGISTER_CLASS(Canvas, Drawable);

void Canvas::Describe(Type<Canvas>& type) {
    // The layer is read from the canvas's own field, as SortingLayerName would give a nested
    // canvas the name that it inherits.
    const auto own_layer_name = [](Canvas& canvas) { return SortingLayers::NameOf(canvas.m_sorting_layer); };
    type.Order(kWakeOrder)
        .Requires<RectTransform>()
        .Field("mode", &Canvas::m_mode)
        .Field("camera", &Canvas::m_camera)
        .Field("planeDistance", &Canvas::m_plane_distance)
        .Field("overrideSorting", &Canvas::m_overrides_sorting)
        .Property("sortingLayer", own_layer_name, &Canvas::SetSortingLayerName)
        .Field("sortingOrder", &Canvas::m_sorting_order)
        .Method("SetSortingOrder", &Canvas::SetSortingOrder);
}

Handle<Canvas> Canvas::Of(const Node& node) {
    return node.GetComponentInParents<Canvas>();
}

void Canvas::UpdateAll() {
    FitAll();
    // Within a round, layout comes before the collection and the meshes after both. A round that
    // had no mesh to rebuild ends the loop. The batches wait until after the last round, so that
    // they copy each mesh once and not once a round.
    for (int round = 0; round < kMostRebuildRounds; ++round) {
        Layout::Flush();
        for (Canvas* canvas : EnabledCanvases()) {
            canvas->RefreshContents();
        }
        if (!Graphic::RebuildDirtyMeshes()) {
            break;
        }
    }
    for (Canvas* canvas : EnabledCanvases()) {
        canvas->RefreshBatches();
    }
}

Canvas::Canvas()
    : m_contents(std::make_unique<CanvasContents>(*this)), m_batches(std::make_unique<CanvasBatches>()) {}

Canvas::~Canvas() = default;

RectTransform& Canvas::GetRectTransform() const {
    return Require(RectTransform::Of(GetNode()));
}

Canvas* Canvas::ParentCanvas() const {
    const Node* parent = GetNode().RawParent();
    return parent ? Of(*parent).Get() : nullptr;
}

Canvas& Canvas::Root() const {
    const Canvas* parent = ParentCanvas();
    return parent ? parent->Root() : const_cast<Canvas&>(*this);
}

// Climbs until a canvas overrides sorting or has none above it. With B nested in root A and
// overriding, and C plain in B, both B and C give B, while A gives itself.
Canvas& Canvas::SortingOwner() const {
    const Canvas* parent = m_overrides_sorting ? nullptr : ParentCanvas();
    return parent ? parent->SortingOwner() : const_cast<Canvas&>(*this);
}

bool Canvas::IsShown() const {
    const Canvas* parent = ParentCanvas();
    return IsActiveAndEnabled() && (!parent || parent->IsShown());
}

bool Canvas::IsOverlay() const {
    const Canvas& root = Root();
    return root.m_mode != CanvasMode::World && (root.m_mode != CanvasMode::Camera || !root.m_camera);
}

void Canvas::SetMode(CanvasMode mode) {
    m_mode = mode;
    Fit();
    // Fit marks the tree only when the scale changes. An overlay at scale 1 that becomes a world
    // canvas keeps its scale, so without this line it would keep its old batches too.
    InvalidateTree(GetNode());
}

void Canvas::SetWorldCamera(Handle<Camera> camera) {
    m_camera = camera;
    Fit();
    InvalidateTree(GetNode());
}

Handle<Camera> Canvas::EventCamera() const {
    if (IsOverlay()) {
        return {};
    }
    const Handle<Camera> camera = WorldCamera();
    return camera ? camera : Camera::Main();
}

void Canvas::SetOverridesSorting(bool overrides) {
    if (std::exchange(m_overrides_sorting, overrides) != overrides) {
        InvalidateTree(GetNode());
    }
}

std::string Canvas::SortingLayerName() const {
    return SortingLayers::NameOf(SortingLayer());
}

void Canvas::SetSortingLayerName(std::string_view name) {
    m_sorting_layer = SortingLayers::Find(name);
}

CanvasSortKey Canvas::SortKey() const {
    const Handle<Camera> camera = EventCamera();
    // Without a camera the depth is infinite, which sorts the canvas in front of those seen
    // through a camera of finite depth.
    return {camera ? camera->Depth() : std::numeric_limits<float>::infinity(), SortingLayer(),
            SortingOrder()};
}

const std::vector<Handle<Graphic>>& Canvas::Graphics() {
    // The refresh goes to the sorting owner because a canvas that leaves its sorting to another
    // collects nothing itself.
    SortingOwner().RefreshContents();
    if (!IsShown()) {
        m_graphics.clear();
    }
    return m_graphics;
}

void Canvas::Fit() {
    if (ParentCanvas()) {
        return;
    }
    float scale = 1;
    if (m_mode != CanvasMode::World) {
        const Camera* camera = IsOverlay() ? nullptr : m_camera.Get();
        const Vector2 screen = camera ? camera->PixelSize() : Vector2(Screen::Width(), Screen::Height());
        if (const Handle<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
            scale = scaler->ScaleFor(screen);
        }
        RectTransform& rect = GetRectTransform();
        rect.SetPivot(Vector2(0.5f));
        // A 1920 by 1080 screen at scale 2 gives a rect of 960 by 540 units. An overlay is then
        // placed with its centred pivot at (960, 540) and scaled by 2, so that its corners fall on
        // those of the screen.
        rect.SetSize(screen / scale);
        if (camera) {
            PlaceBefore(*camera, screen.y / scale);
        } else {
            Place(Vector3(screen * 0.5f, 0), Quaternion(), scale);
        }
    }
    if (std::exchange(m_scale_factor, scale) != scale) {
        InvalidateTree(GetNode());
    }
}

void Canvas::PlaceBefore(const Camera& camera, float height) {
    // Half the height of the camera's picture at the plane's distance. Twice this over the rect's
    // height is the scale that fills the picture: an orthographic size of 5 and a rect 500 units
    // high give 10 / 500 = 0.02.
    const float half_height = camera.IsOrthographic()
                                  ? camera.OrthographicSize()
                                  : m_plane_distance * std::tan(camera.FieldOfView() * kDegreesToRadians / 2);
    // A camera that hangs on its own canvas would be pushed along without end.
    const bool is_carried = camera.GetNode().IsWithin(GetNode());
    const Transform& eye = camera.GetTransform();
    const Transform& own = GetTransform();
    Place(is_carried ? own.Position() : eye.Position() + eye.Forward() * m_plane_distance,
          is_carried ? own.Rotation() : eye.Rotation(), 2 * half_height / height);
}

void Canvas::Place(Vector3 position, Quaternion rotation, float scale) {
    Transform& transform = GetTransform();
    const Handle<Transform> parent = transform.Parent();
    // Setting a rotation normalises it, so setting the same one again could count as a move in every frame.
    if (!NearlyEqual(transform.Forward(), rotation * kForward) ||
        !NearlyEqual(transform.Up(), rotation * kUp)) {
        transform.SetRotation(rotation);
    }
    transform.SetPosition(position);
    // The scale is meant in the world, so the parent's is divided out: 2 below a parent scaled by
    // 4 becomes a local 0.5.
    transform.SetLocalScale(SafeDivide(Vector3(scale), parent ? parent->WorldScale() : Vector3(1)));
}

void Canvas::InvalidateOrder(const Node& node) {
    if (const Handle<Canvas> canvas = Of(node)) {
        canvas->SortingOwner().m_order_stale = true;
    }
}

void Canvas::InvalidateTree(const Node& node) {
    for (Canvas* canvas : EnabledCanvases()) {
        // Canvases below the node may get another root or sorting owner or be shown differently,
        // and those above it may draw what lies below it. A disabled canvas is not reached, which
        // is why DidEnable marks the tree again.
        if (canvas->GetNode().IsWithin(node) || node.IsWithin(canvas->GetNode())) {
            canvas->m_order_stale = true;
        }
    }
}

void Canvas::InvalidateEntry(int entry, bool moved_only) {
    m_batches_stale = true;
    // An entry below 0 names no graphic, and the batches refuse notices after they were cleared.
    // Either way the next refresh rebuilds everything.
    if (entry < 0 || !m_batches->Notice(static_cast<std::size_t>(entry), moved_only)) {
        m_batches_whole = true;
    }
}

void Canvas::RefreshContents() {
    // The old contents go even when nothing is collected after them, so a canvas that is hidden or
    // has given its sorting to another stops drawing. The owner collects in its place.
    if (std::exchange(m_order_stale, false) || m_contents->WasReordered()) {
        m_contents->Clear();
        if (IsShown() && &SortingOwner() == this) {
            m_contents->Collect();
        }
        InvalidateBatches();
    }
}

void Canvas::RefreshBatches() {
    RefreshContents();
    const bool faded = m_contents->RefreshAlphas();
    const bool whole =
        std::exchange(m_batches_whole, false) || faded || !m_batches->IsShownAreaCurrent(*this);
    if (!std::exchange(m_batches_stale, false) && !whole) {
        return;
    }
    // The noticed entries are tried first. If they no longer fit the slots, RebuildNoticed returns
    // false and the whole rebuild follows, with fresh clips.
    if (whole || !m_batches->RebuildNoticed(*this, *m_contents)) {
        m_contents->RefreshClips();
        m_batches->Rebuild(*this, *m_contents);
    }
}

bool Canvas::IsVisible(const View& view) const {
    return !m_batches->IsEmpty() && IsSeenIn(view, *this, IsOverlay());
}

void Canvas::AddDrawItems(const View& view, DrawList& items) {
    // The merged vertices are in the root's space, so the model matrix is the root's even for a
    // nested canvas. Layer and order are read on each call, so their setters need not mark
    // anything as stale.
    const DrawItem common{.model = Root().GetTransform().LocalToWorld(),
                          .sorting_layer = m_sorting_layer,
                          .sorting_order = m_sorting_order,
                          .queue = RenderQueue::kTransparent,
                          .center = GetTransform().Position()};
    m_batches->AddDrawItems(common, view, items);
}

bool Canvas::Hosts(const Drawable& guest, const View& view) const {
    const auto* renderer = dynamic_cast<const Renderer*>(&guest);
    // A camera that leaves out the layer of the nearest canvas draws none of the graphics around the effect,
    // and so sees the effect where it is in the world.
    const Handle<Canvas> nearest = Of(guest.GetNode());
    if (!renderer || !nearest || !view.ShowsLayer(nearest->GetNode().Layer()) ||
        !IsSeenIn(view, *this, IsOverlay())) {
        return false;
    }
    // A new renderer's sorting, the "Default" layer and order 0, leaves the effect to the canvas too.
    const std::pair sorting(renderer->SortingLayer(), renderer->SortingOrder());
    return sorting == std::pair(0, 0) || sorting == std::pair(m_sorting_layer, m_sorting_order);
}

void Canvas::DidWake() {
    Fit();
    InvalidateTree(GetNode());
}

void Canvas::DidEnable() {
    Drawable::DidEnable();
    EnabledCanvases().push_back(this);
    // The canvas has to be in the list by now, since InvalidateTree marks only those it finds
    // there.
    Fit();
    InvalidateTree(GetNode());
}

void Canvas::DidDisable() {
    // Marked before it leaves the list, so that its own contents count as stale too when it is
    // enabled again.
    InvalidateTree(GetNode());
    std::erase(EnabledCanvases(), this);
    m_contents->Clear();
    m_batches->Clear();
    // Switched off, not deactivated or destroyed: its effects stay on, and it keeps them hidden.
    if (!Enabled() && !IsDestroyed()) {
        for (const Handle<Drawable>& drawable : GetNode().GetComponentsInChildren<Drawable>()) {
            if (drawable->CanBeHosted() && drawable->IsActiveAndEnabled()) {
                drawable->SetHost(HidingCanvas(drawable->GetNode()));
            }
        }
    }
    Drawable::DidDisable();
}

void Canvas::WillDestroy() {
    // Even a disabled canvas counts as the parent of those nested in it and keeps them from being
    // shown, so its end can change their root, owner and visibility.
    InvalidateTree(GetNode());
}

void Canvas::DidChangeParent() {
    Drawable::DidChangeParent();
    InvalidateTree(GetNode());
}

}  // namespace engine
