#pragma once

#include <string>
#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/render/shading/material.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
class Node;
class Renderer;
}  // namespace engine

namespace GameLogic {

class ILODBase {
public:
    virtual ~ILODBase() = default;
    virtual void SetLOD(int lodLevel) = 0;
    virtual void SetIsPreview(bool isPreview) = 0;
    virtual void OnDespawn() = 0;
    virtual void OnRespawn() = 0;
};

/// A switch on a whole-number detail level. Levels of 10 and above put it into preview, where a cap of its
/// own applies.
class LODBase : public engine::Component, public ILODBase {
public:
    static constexpr int const_PreviewLODBase = 10;

    static void Describe(engine::Type<LODBase>& type);

    /// 0 or less applies the global level; a normal level is ignored in preview.
    void SetLOD(int LODLevel) override;
    void SetIsPreview(bool isPreview) override { m_isPreview = isPreview; }
    void OnDespawn() override;
    void OnRespawn() override { SetEnabled(true); }
    bool IsPreview() const { return m_isPreview; }
    int CurrentLOD() const { return m_currentLOD; }

    int m_maxSceneViewLOD = 1;
    int m_maxPreviewLOD = 1;
    bool m_setLODInStart = false;

protected:
    /// The level, already capped.
    virtual void _SetLOD(int LODLevel) = 0;
    bool CanDoLOD(int LODLevel) const { return LODLevel != m_currentLOD; }
    int Cap() const { return m_isPreview ? m_maxPreviewLOD : m_maxSceneViewLOD; }

    void DidStart() override;
    void DidEnable() override;
    void DidDisable() override;
    void WillDestroy() override;

    int m_currentLOD = -1;
    bool m_isPreview = false;
};

/// Shows its objects only at the top level of the current mode. Disabling it keeps it registered.
class GameObjectStateByLOD final : public LODBase {
public:
    static void Describe(engine::Type<GameObjectStateByLOD>& type);

    std::vector<engine::Handle<engine::Node>> gameObjects;

private:
    void _SetLOD(int LODLevel) override;
    void DidDisable() override {}
};

class MeshRendererStateByLOD final : public LODBase {
public:
    static void Describe(engine::Type<MeshRendererStateByLOD>& type);

    std::vector<engine::Handle<engine::MeshRenderer>> renderers;

private:
    void _SetLOD(int LODLevel) override;
};

struct RendererLODConfig {
    static void Describe(engine::Type<RendererLODConfig>& type);

    engine::Handle<engine::Renderer> m_renderer;
    std::vector<engine::Shared<engine::Material>> m_materials;
    bool m_enable = true;
    int m_LODLevel = 0;
};

/// Gives renderers the materials and the enabled state of the entry of the level applied.
class RendererLOD final : public LODBase {
public:
    static void Describe(engine::Type<RendererLOD>& type);

    std::vector<RendererLODConfig> m_config;

private:
    void _SetLOD(int LODLevel) override;
    void DidEnable() override;
    void DidDisable() override;
    void WillDestroy() override;

    bool m_isOverriderGlobalLOD = false;
    bool m_isRegistered = false;
};

/// The components that are enabled, and the level that they all get.
class RendererLODManager : public GameCore::Singleton<RendererLODManager> {
public:
    void AddRendererLOD(LODBase& lod);
    void RemoveRendererLOD(LODBase& lod);
    /// Applies the level to all, and only then stores it.
    void SetGlobalLOD(int LODLevel);
    void SetGlobalLODDefaultValue(int LODLevel) { globalLODVaule = LODLevel; }
    int GetCurrentGlobalLODValue() const { return globalLODVaule; }
    static void SetGameObjectInPreviewRendering(engine::Handle<engine::Node> go, bool isInPreview);
    int Count() const { return static_cast<int>(m_rendererLODDic.size()); }

private:
    int globalLODVaule = 2;
    std::vector<engine::Handle<LODBase>> m_rendererLODDic;
};

/// Remembers the first materials of a set of renderers, to put them back.
class RendererDefault final : public engine::Component {
public:
    struct RendererDefaultConfig {
        engine::Handle<engine::Renderer> m_renderer;
        std::vector<engine::Shared<engine::Material>> m_materials;
    };

    void Revert();

private:
    void DidWake() override;

    std::vector<RendererDefaultConfig> m_config;
};

/// Puts a list of renderers into a sorting layer when it wakes.
class RendererSetter final : public engine::Component {
public:
    static void Describe(engine::Type<RendererSetter>& type);

    /// Lists the renderers of the object and its children.
    void GatherInfo();
    void SetLayer();

    std::vector<engine::Handle<engine::Renderer>> AttachedRenderer;
    int SortingLayerID = 0;
    std::string SortingLayerName;
    int SortingOrder = 0;

private:
    void DidWake() override;
};

}  // namespace GameLogic
