#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/drawable.h"

namespace engine {

using Materials = std::vector<Shared<Material>>;

/// Draws something in the world for every camera that shows its node's layer and has its bounds in view.
class Renderer : public Drawable {
public:
    static void Describe(Type<Renderer>& type);

    Renderer() { SetNeedsWillDraw(false); }

    /// What the slots hold, which is the renderer's own instances once those have been asked for.
    const Materials& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(Materials materials);
    /// The first slot; none when there is no slot.
    Shared<Material> SharedMaterial() const;
    void SetSharedMaterial(Shared<Material> material);

    /// Puts a copy into each slot, unless that holds a copy which this renderer made earlier.
    const Materials& OwnMaterials();
    /// The same for the first slot alone. An empty slot gets a copy of the default material.
    Shared<Material> OwnMaterial();
    /// Fills the first slot with a material that OwnMaterial will hand out as it is.
    void SetOwnMaterial(Shared<Material> material);
    void SetOwnMaterials(Materials materials);

    /// Overrides the values of all the materials.
    const PropertyBlock& Properties() const { return m_properties; }
    void SetProperties(const PropertyBlock& properties) { m_properties = properties; }

    int SortingLayer() const { return m_sorting_layer; }
    void SetSortingLayer(int id) { m_sorting_layer = id; }
    std::string SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return m_sorting_order; }
    void SetSortingOrder(int order) { m_sorting_order = order; }

    /// Kept for the game to read. Shadows themselves come from projectors, which go by layer.
    bool CastsShadows() const { return m_casts_shadows; }
    void SetCastsShadows(bool casts) { m_casts_shadows = casts; }
    bool ReceivesShadows() const { return m_receives_shadows; }
    void SetReceivesShadows(bool receives) { m_receives_shadows = receives; }

    /// Into the environment's light maps. One out of range means none.
    int LightmapIndex() const { return m_lightmap_index; }
    void SetLightmapIndex(int index) { m_lightmap_index = index; }
    /// Scale in x and y, offset in z and w.
    Vector4 LightmapTiling() const { return m_lightmap_tiling; }
    void SetLightmapTiling(Vector4 tiling) { m_lightmap_tiling = tiling; }

    virtual Bounds WorldBounds() const = 0;

    /// Raised for each camera that is about to draw the renderer. A listener may render other cameras.
    Event<Camera&>& AboutToDraw() {
        // Views ask WillDraw of a renderer only once the event may have a listener.
        SetNeedsWillDraw(true);
        return m_about_to_draw;
    }

    const Renderer* AsRenderer() const override { return this; }
    bool IsVisible(const View& view) const override;
    bool IsVisibleInShownLayer(const View& view) const override;
    void WillDraw(const View& view) override;

protected:
    void DidEnable() override;
    void DidChangeParent() override;
    bool IsSeenOnlyInItsLayer() const override { return true; }

    /// Completes `item`, which names a mesh and its matrix, and adds it once for each slot that is not empty.
    /// Slots beyond the last submesh draw that one again.
    void AddForEachMaterial(DrawItem item, DrawList& items) const {
        AddForEachMaterial(item, items, WorldBounds().center);
    }
    /// The same, for a caller that has made WorldBounds() already: `center` is theirs.
    void AddForEachMaterial(DrawItem item, DrawList& items, Vector3 center) const;

private:
    void MakeOwn(Shared<Material>& slot);
    void MarkOwn(const Shared<Material>& material);
    /// Called after every change of m_materials.
    void KeepFirstMaterial();

    Materials m_materials;
    std::vector<Handle<Material>> m_own_materials;
    PropertyBlock m_properties;
    Vector4 m_lightmap_tiling{1, 1, 0, 0};

    // What every view reads of a visible renderer comes last, beside the first fields of the class that
    // draws: a view meets some hundreds of renderers that lie all over the heap, and waits for each line it
    // touches.

    /// The first slot's material and the number of slots, kept beside the fields that drawing reads, so that
    /// a renderer of one slot draws without a look into the list's own block. Refreshed by every change of
    /// m_materials, which only this class's members make.
    const Material* m_first_material = nullptr;
    Event<Camera&> m_about_to_draw;
    int m_slots = 0;
    int m_lightmap_index = -1;
    int m_sorting_layer = 0;
    int m_sorting_order = 0;
    bool m_casts_shadows = true;
    bool m_receives_shadows = true;
};

}  // namespace engine
