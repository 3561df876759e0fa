/*
 * Manages a renderer's material slots and turns them into draw items. Views first ask whether the
 * renderer is visible, then AddForEachMaterial adds an item for each usable slot. Setters and the
 * Own methods change the slots and then refresh a cached first material and slot count, which the
 * drawing path reads instead of the list. A separate list of handles remembers which materials
 * count as the renderer's own.
 */
#include "engine/render/view/renderer.h"

#include <algorithm>

#include "engine/anim/animation_driver.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/sprites/sorting_layers.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Renderer, Drawable);

void Renderer::Describe(Type<Renderer>& type) {
    // Materials go through their setters, which refresh the cached first slot. The members bound
    // as plain fields have nothing derived from them.
    type.Property("material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial,
                  Scripted("sharedMaterial"))
        .Property("materials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials)
        .Property("sortingLayer", &Renderer::SortingLayerName, &Renderer::SetSortingLayerName,
                  Scripted("sortingLayerName"))
        .Field("sortingOrder", &Renderer::m_sorting_order)
        .Field("castShadows", &Renderer::m_casts_shadows)
        .Field("receiveShadows", &Renderer::m_receives_shadows)
        .Field("lightmapIndex", &Renderer::m_lightmap_index)
        .Field("lightmapScaleOffset", &Renderer::m_lightmap_tiling);
}

void Renderer::SetSharedMaterials(Materials materials) {
    m_materials = std::move(materials);
    KeepFirstMaterial();
}

Shared<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(Shared<Material> material) {
    // Makes a first slot when there is none and leaves any further slots as they are.
    m_materials.resize(std::max<std::size_t>(m_materials.size(), 1));
    m_materials.front() = std::move(material);
    KeepFirstMaterial();
}

const Materials& Renderer::OwnMaterials() {
    for (Shared<Material>& slot : m_materials) {
        // Two slots that share one material end up with a copy each, since the second still holds
        // the original when its turn comes.
        MakeOwn(slot);
    }
    KeepFirstMaterial();
    return m_materials;
}

Shared<Material> Renderer::OwnMaterial() {
    MakeOwn(m_materials.empty() ? m_materials.emplace_back() : m_materials.front());
    KeepFirstMaterial();
    return m_materials.front();
}

void Renderer::SetOwnMaterial(Shared<Material> material) {
    // Marked first, because the next line moves `material` away.
    MarkOwn(material);
    SetSharedMaterial(std::move(material));
}

void Renderer::SetOwnMaterials(Materials materials) {
    for (const Shared<Material>& material : materials) {
        MarkOwn(material);
    }
    SetSharedMaterials(std::move(materials));
}

std::string Renderer::SortingLayerName() const {
    return SortingLayers::NameOf(m_sorting_layer);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    m_sorting_layer = SortingLayers::Find(name);
}

void Renderer::DidEnable() {
    Drawable::DidEnable();
    AnimationDriver::RendererArrived(GetNode());
}

void Renderer::DidChangeParent() {
    Drawable::DidChangeParent();
    AnimationDriver::RendererArrived(GetNode());
}

bool Renderer::IsVisible(const View& view) const {
    // The cheap tests come first, so that bounds are worked out only for a renderer whose layer
    // the view shows.
    return !view.IsOverlay() && view.ShowsLayer(GetNode().Layer()) && IsVisibleInShownLayer(view);
}

// Leaves out the overlay and layer tests, so the caller must have made them.
bool Renderer::IsVisibleInShownLayer(const View& view) const {
    return view.frustum.Intersects(WorldBounds());
}

void Renderer::WillDraw(const View& view) {
    // Asked of every visible renderer in every view, and hardly any has a listener.
    if (!m_about_to_draw.IsEmpty()) {
        m_about_to_draw.Raise(*view.camera);
    }
}

void Renderer::AddForEachMaterial(DrawItem item, DrawList& items, Vector3 center) const {
    item.sorting_layer = m_sorting_layer;
    item.sorting_order = m_sorting_order;
    item.center = center;
    // Items borrow plain pointers to the properties, light map and materials, which must therefore
    // stay in place until the list has been drawn.
    item.properties = &m_properties;
    const auto& lightmaps = Environment::Current().lightmaps;
    if (m_lightmap_index >= 0 && m_lightmap_index < std::ssize(lightmaps)) {
        item.lightmap = lightmaps[m_lightmap_index].get();
        item.lightmap_tiling = m_lightmap_tiling;
    }
    for (int slot = 0; slot < m_slots; ++slot) {
        item.material = slot == 0 ? m_first_material : m_materials[slot].get();
        // With 2 submeshes and 4 slots, the slots draw submeshes 0, 1, 1 and 1.
        item.submesh = std::min(slot, item.mesh->SubmeshCount() - 1);
        if (item.material && !item.material->IsDiscarded()) {
            items.push_back(item);
        }
    }
}

// Without this after a change, AddForEachMaterial could follow a pointer to a released material or
// index past the end of m_materials.
void Renderer::KeepFirstMaterial() {
    m_first_material = m_materials.empty() ? nullptr : m_materials.front().get();
    m_slots = static_cast<int>(m_materials.size());
}

void Renderer::MakeOwn(Shared<Material>& slot) {
    // The default goes on to be copied below like any other material, so the shared default itself
    // is neither renamed nor handed out.
    if (!slot || slot->IsDiscarded()) {
        slot = Material::Default();
    } else if (std::ranges::find(m_own_materials, Handle(slot.get())) != m_own_materials.end()) {
        return;
    }
    slot = slot->Copy();
    slot->SetName(slot->Name() + " (Instance)");
    MarkOwn(slot);
}

void Renderer::MarkOwn(const Shared<Material>& material) {
    const Handle<Material> added = material.get();
    // Drops empty handles and an earlier mark of the same material, so that repeated calls do not
    // pile up entries.
    std::erase_if(m_own_materials, [&](const Handle<Material>& own) { return !own || own == added; });
    m_own_materials.push_back(added);
}

}  // namespace engine
