#pragma once

#include "engine/canvas/graphics/mesh_builder.h"
#include "engine/canvas/ui_component.h"

namespace engine {

class Canvas;
class Material;
class Texture;

/// Something that a canvas draws and that pointers can hit. Masks above it always apply. An override of a
/// hook or a notice must call this class's.
class Graphic : public UiComponent {
public:
    static void Describe(Type<Graphic>& type);

    static const Shared<Material>& DefaultMaterial();
    /// Rebuilds the meshes that were marked dirty. False when there were none. Canvas::UpdateAll calls it.
    static bool RebuildDirtyMeshes();

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    /// Keeps the red, green and blue.
    void SetAlpha(float alpha);
    /// Multiplies the finished mesh and leaves the colour alone: for a control that shows its state.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint);

    /// The default material while none is set.
    const Shared<Material>& GetMaterial() const;
    void SetMaterial(Shared<Material> material);
    /// Neither may reach a callback. Without a texture the material's own is used.
    virtual const Shared<Material>& MaterialForRendering() const { return GetMaterial(); }
    virtual const Shared<Texture>& MainTexture() const;

    /// The nearest one at or above the node.
    Handle<Canvas> GetCanvas() const;
    /// Its place in the drawing order among the graphics that share a sorting canvas; -1 when not drawn.
    /// Canvas::Graphics brings it up to date.
    int Depth() const { return m_depth; }

    bool IsRaycastTarget() const { return m_raycast_target; }
    void SetRaycastTarget(bool target) { m_raycast_target = target; }
    /// The whole hit test: an enabled raycast target, the point inside its rectangle and inside every mask
    /// above, no group in the way, and AcceptsHit. An empty mesh or an alpha of 0 is still hit.
    bool IsHit(Vector2 screen_point, Handle<Camera> camera) const;
    /// The last word on a point that passed the other tests.
    virtual bool AcceptsHit(Vector2 /*screen_point*/, Handle<Camera> /*camera*/) const { return true; }

    void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    /// Sizes the rectangle to the content, for the graphics whose content has a size.
    virtual void SetNativeSize() {}

    /// As last rebuilt, with the mesh effects applied.
    const MeshBuilder& GetMesh() const { return m_mesh; }

protected:
    /// Fills an empty mesh, by default with one quad over the rectangle. It may move and change other nodes.
    virtual void PopulateMesh(MeshBuilder& mesh);
    /// Whether the local origin is drawn on a whole pixel, which keeps glyphs sharp.
    virtual bool SnapsToPixels() const { return false; }
    /// Told whenever the canvas's scale factor may have changed.
    virtual void WillDrawAtScale(float /*scale*/) {}
    /// Collapses the anchors to the lower one and sets the size delta.
    void TakeSize(Vector2 size);

    void DidEnable() override;
    void DidDisable() override;
    void DidResize() override;
    void DidChangeParent() override;
    void DidMove() override;

private:
    friend class CanvasBatches;
    friend class CanvasContents;

    void RebuildMesh();
    void InvalidateBatches() const;

    Color m_color = kWhite;
    Color m_tint = kWhite;
    Shared<Material> m_material;
    MeshBuilder m_mesh;
    /// Around the triangles, in local space.
    Bounds m_bounds;
    /// The canvas whose batches hold the mesh.
    Handle<Canvas> m_drawn_by;
    int m_depth = -1;
    /// Count up with every rebuild of the mesh, and with every move of the transform since it was last read.
    std::uint64_t m_mesh_revision = 1;
    std::uint64_t m_moves = 1;
    /// Counts up with a rebuild that leaves the mesh with other indices: a bar that fills keeps its own.
    std::uint64_t m_indices_revision = 1;
    /// Those of the mesh before its last rebuild, kept for their memory in between.
    std::vector<std::uint32_t> m_indices_before;
    bool m_raycast_target = true;
    bool m_queued = false;
};

}  // namespace engine
