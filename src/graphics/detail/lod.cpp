/*
 * Switches nodes, mesh renderers and materials according to a level of detail. LOD components
 * register with one shared manager while enabled; setting the global level calls SetLOD on them,
 * which settles preview mode, caps the level and passes it to the subclass's _SetLOD. A component
 * in preview mode ignores ordinary levels. Apart from this, two helper components restore the
 * materials found at wake and put a sorting layer on renderers.
 */
#include "graphics/detail/lod.h"

#include <algorithm>

#include "engine/render/meshes/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

using engine::Handle;

REGISTER_CLASS(LODBase, engine::Component);
REGISTER_CLASS(GameObjectStateByLOD, LODBase);
REGISTER_CLASS(MeshRendererStateByLOD, LODBase);
REGISTER_CLASS(RendererLOD, LODBase);
REGISTER_CLASS(RendererDefault, engine::Component);
REGISTER_CLASS(RendererSetter, engine::Component);

void LODBase::Describe(engine::Type<LODBase>& type) {
    type.Field("m_maxSceneViewLOD", &LODBase::m_maxSceneViewLOD)
        .Field("m_maxPreviewLOD", &LODBase::m_maxPreviewLOD)
        .Field("m_setLODInStart", &LODBase::m_setLODInStart);
}

// One number carries two kinds of request. A level of const_PreviewLODBase or more starts preview
// mode and is divided by it, so twice the base asks for level 2. Zero or less ends preview and
// takes the manager's global level. Anything between is an ordinary level.
void LODBase::SetLOD(int LODLevel) {
    int level = LODLevel;
    if (LODLevel >= const_PreviewLODBase) {
        m_isPreview = true;
        level = LODLevel / const_PreviewLODBase;
    } else if (LODLevel <= 0) {
        level = RendererLODManager::Instance().GetCurrentGlobalLODValue();
        m_isPreview = false;
    } else if (m_isPreview) {
        return;
    }
    _SetLOD(std::min(level, Cap()));
}

void LODBase::OnDespawn() {
    SetEnabled(false);
    // A preview mark left standing would make SetLOD drop ordinary levels the next time the object
    // is used.
    m_isPreview = false;
}

void LODBase::DidStart() {
    if (m_setLODInStart) {
        SetLOD(RendererLODManager::Instance().GetCurrentGlobalLODValue());
    }
}

void LODBase::DidEnable() {
    RendererLODManager::Instance().AddRendererLOD(*this);
}

void LODBase::DidDisable() {
    RendererLODManager::Instance().RemoveRendererLOD(*this);
}

void LODBase::WillDestroy() {
    // Asked before Instance(), so that nothing reaches for a manager already released.
    if (!RendererLODManager::IsReleased()) {
        RendererLODManager::Instance().RemoveRendererLOD(*this);
    }
}

void GameObjectStateByLOD::Describe(engine::Type<GameObjectStateByLOD>& type) {
    type.Field("gameObjects", &GameObjectStateByLOD::gameObjects);
}

void GameObjectStateByLOD::_SetLOD(int LODLevel) {
    if (!CanDoLOD(LODLevel)) {
        return;
    }
    for (const Handle<engine::Node>& node : gameObjects) {
        if (node) {
            // SetLOD has already held the level to the cap, so this is true just when the
            // requested level reached it. With a cap of 2, a request for 3 arrives as 2 and shows
            // the nodes; a request for 1 hides them.
            node->SetActive(LODLevel >= Cap());
        }
    }
    m_currentLOD = LODLevel;
}

void MeshRendererStateByLOD::Describe(engine::Type<MeshRendererStateByLOD>& type) {
    type.Field("renderers", &MeshRendererStateByLOD::renderers);
}

void MeshRendererStateByLOD::_SetLOD(int LODLevel) {
    if (!CanDoLOD(LODLevel)) {
        return;
    }
    for (const Handle<engine::MeshRenderer>& renderer : renderers) {
        if (renderer) {
            renderer->SetEnabled(LODLevel >= Cap());
        }
    }
    m_currentLOD = LODLevel;
}

void RendererLODConfig::Describe(engine::Type<RendererLODConfig>& type) {
    type.Field("m_renderer", &RendererLODConfig::m_renderer)
        .Field("m_materials", &RendererLODConfig::m_materials)
        .Field("m_enable", &RendererLODConfig::m_enable)
        .Field("m_LODLevel", &RendererLODConfig::m_LODLevel);
}

void RendererLOD::Describe(engine::Type<RendererLOD>& type) {
    type.Field("m_config", &RendererLOD::m_config)
        .Field("m_isOverriderGlobalLOD", &RendererLOD::m_isOverriderGlobalLOD);
}

void RendererLOD::_SetLOD(int LODLevel) {
    if (!CanDoLOD(LODLevel)) {
        return;
    }
    // The first entry listed for the level wins. A level without an entry changes nothing,
    // m_currentLOD included.
    const auto entry = std::ranges::find(m_config, LODLevel, &RendererLODConfig::m_LODLevel);
    if (entry == m_config.end()) {
        return;
    }
    if (entry->m_renderer) {
        entry->m_renderer->SetEnabled(entry->m_enable);
        entry->m_renderer->SetSharedMaterials(entry->m_materials);
    }
    m_currentLOD = LODLevel;
}

void RendererLOD::DidEnable() {
    // The flag pairs each registration with one removal, so the disable that WillDestroy repeats
    // does nothing when the component has already left.
    if (!m_isRegistered) {
        m_isRegistered = true;
        RendererLODManager::Instance().AddRendererLOD(*this);
    }
}

void RendererLOD::DidDisable() {
    if (m_isRegistered) {
        m_isRegistered = false;
        RendererLODManager::Instance().RemoveRendererLOD(*this);
    }
}

void RendererLOD::WillDestroy() {
    DidDisable();
}

void RendererLODManager::AddRendererLOD(LODBase& lod) {
    const Handle<LODBase> handle(&lod);
    if (std::ranges::find(m_rendererLODDic, handle) == m_rendererLODDic.end()) {
        m_rendererLODDic.push_back(handle);
    }
}

void RendererLODManager::RemoveRendererLOD(LODBase& lod) {
    std::erase(m_rendererLODDic, Handle<LODBase>(&lod));
}

void RendererLODManager::SetGlobalLOD(int LODLevel) {
    // Loops over a copy: SetLOD can switch nodes on or off, and LOD components on them then join
    // or leave the list, which would invalidate the iteration.
    for (const Handle<LODBase>& lod : std::vector(m_rendererLODDic)) {
        if (lod) {
            lod->SetLOD(LODLevel);
        }
    }
    globalLODVaule = LODLevel;
}

void RendererLODManager::SetGameObjectInPreviewRendering(Handle<engine::Node> go, bool isInPreview) {
    if (!go) {
        return;
    }
    for (const Handle<LODBase>& lod : go->GetComponentsInChildren<LODBase>()) {
        if (lod && lod->IsActiveAndEnabled()) {
            lod->SetIsPreview(isInPreview);
        }
    }
}

void RendererDefault::DidWake() {
    for (const Handle<engine::Renderer>& renderer : GetNode().GetComponentsInChildren<engine::Renderer>()) {
        // Only the renderers found at wake are remembered, with their materials at that moment.
        // Revert does not touch ones added later, nor whether a renderer is enabled.
        m_config.push_back({renderer, renderer->SharedMaterials()});
    }
}

void RendererDefault::Revert() {
    for (const RendererDefaultConfig& config : m_config) {
        if (config.m_renderer) {
            config.m_renderer->SetSharedMaterials(config.m_materials);
        }
    }
}

void RendererSetter::Describe(engine::Type<RendererSetter>& type) {
    type.Field("AttachedRenderer", &RendererSetter::AttachedRenderer)
        .Field("SortingLayerID", &RendererSetter::SortingLayerID)
        .Field("SortingLayerName", &RendererSetter::SortingLayerName)
        .Field("SortingOrder", &RendererSetter::SortingOrder)
        .Method("GatherInfo", &RendererSetter::GatherInfo)
        .Method("SetLayer", &RendererSetter::SetLayer);
}

void RendererSetter::DidWake() {
    if (!AttachedRenderer.empty()) {
        SetLayer();
    }
}

void RendererSetter::GatherInfo() {
    // Replaces the whole list, and takes in renderers on inactive nodes so that SetLayer reaches
    // them too.
    AttachedRenderer = GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include);
}

void RendererSetter::SetLayer() {
    for (const Handle<engine::Renderer>& renderer : AttachedRenderer) {
        if (renderer) {
            renderer->SetSortingLayer(SortingLayerID);
        }
    }
}

}  // namespace GameLogic
