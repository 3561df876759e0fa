#pragma once

#include <vector>

#include "resources/holders/asset_ref_holder.h"
#include "scene/editor/sleeping_effect.h"
#include "scene/streaming/i_scene_obj.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace SceneEditor {

/// What the clone of a streamed object carries when its template brings no scene object of its own; it holds
/// the clone's asset handle.
class SERuntimeLoadObject : public Loaders::AssetRefHolderMono, public GameLogic::ISceneObj {
public:
    void SetObjActive(bool active) override { m_isObjectActive = active; }
    bool IsObjActive() override { return m_isObjectActive; }
    void DestroyObj() override;

protected:
    bool m_isObjectActive = true;
};

/// Hides a map object by its renderers, or by deactivating it.
class SERuntimeMapObject : public SERuntimeLoadObject {
public:
    static void Describe(engine::Type<SERuntimeMapObject>& type);

    void SetObjActive(bool active) override;

private:
    bool m_useSetActive = false;
    bool m_withAnimator = false;
    std::vector<engine::Handle<engine::Renderer>> m_rendererArray;
    std::vector<engine::Handle<engine::Animator>> m_animatorArray;
    bool m_renderers_gathered = false;
};

/// Lets a particle effect fade out before it is hidden.
class SERuntimeParticleSystem : public SERuntimeLoadObject {
public:
    void SetObjActive(bool active) override;
    bool IsObjActive() override;

private:
    /// The end of the controller's sleep.
    void SetEnableCall();

    engine::Handle<ISleepingEffect> m_particleSystemController;
    bool m_fetchParticleSystemController = false;
};

}  // namespace SceneEditor
