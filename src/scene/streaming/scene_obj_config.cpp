/*
 * Streams a single scene object: loads its asset when the visible sphere arrives, shows or hides
 * the clone as the sphere comes and goes, and kills it some time after the sphere has left.
 * Entering cancels the kill deadline and either shows the living object or starts a load; the
 * load's callback makes the clone and remembers its ISceneObj component. Leaving hides the object
 * and sets the deadline, which CheckKill must be called to enforce.
 */
#include "scene/streaming/scene_obj_config.h"

#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "scene/editor/se_runtime_load_object.h"
#include "scene/streaming/i_scene_obj.h"

namespace SceneMap {

bool SceneObjConfig::CheckIsVisible(engine::Vector3 input_pos, float input_radius) const {
    engine::Vector3 d = input_pos - (position + activeBoundOffset);
    d.y = 0;
    // The comparison is strict and avoids a square root: with an input radius of 4 and a bound of
    // 9 the limit is 25, so an object exactly 5 away on the ground is still outside.
    return engine::SquaredLength(d) < input_radius * input_radius + activeBoundRadius;
}

GameLogic::ISceneObj* SceneObjConfig::SceneObj() const {
    return mISceneObj ? dynamic_cast<GameLogic::ISceneObj*>(mISceneObj.Get()) : nullptr;
}

void SceneObjConfig::OnEnterBound() {
    if (mIsActive) {
        return;
    }
    mIsActive = true;
    // Zero means no deadline, so coming back in time saves the object.
    mKillTime = 0;
    if (GameLogic::ISceneObj* object = SceneObj()) {
        if (!object->IsObjActive()) {
            object->SetObjActive(true);
        }
        return;
    }
    // After leaving and returning during a load, the pending request serves the new visit, as
    // mIsActive is true again when it arrives.
    if (mIsLoading) {
        return;
    }
    mIsLoading = true;
    const engine::Shared<SceneObjConfig> self = engine::ShareOf(*this);
    // The callback holds a weak pointer, so a pending load does not keep the config alive; if the
    // config is gone, the result is dropped.
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, assetBundleName, "", false,
        [weak = std::weak_ptr<SceneObjConfig>(self)](const engine::Values& args,
                                                     const engine::Shared<engine::Template>& asset,
                                                     const Loaders::AssetRef& handle) {
            if (const std::shared_ptr<SceneObjConfig> config = weak.lock()) {
                config->OnLoadSceneObject(args, asset, handle);
            }
        },
        {}, Loaders::eABLoadPriority::eMid);
}

void SceneObjConfig::OnLoadSceneObject(const engine::Values& /*args*/,
                                       const engine::Shared<engine::Template>& asset,
                                       const Loaders::AssetRef& handle) {
    if (!asset) {
        return;
    }
    // Cleared before the test below, so that a load dropped because the sphere had left can be
    // requested again on the next entry.
    mIsLoading = false;
    // A map that has been left, or a sphere that has moved on, takes no clone.
    if (mIsKilled || !mIsActive) {
        return;
    }
    const engine::Handle<engine::Node> clone = CloneSceneObject(*asset, handle, mParent, *this);
    mISceneObj = nullptr;
    // Takes the first match among the components of the clone's own node; children are not
    // searched.
    for (const std::unique_ptr<engine::Component>& component : clone->Components()) {
        if (dynamic_cast<GameLogic::ISceneObj*>(component.get())) {
            mISceneObj = component.get();
            break;
        }
    }
    if (!mISceneObj) {
        engine::LogError("OnLoadSceneObject Object is not contain ISceneObj");
    }
}

void SceneObjConfig::OnLeaveBound() {
    if (!mIsActive) {
        return;
    }
    mIsActive = false;
    // The deadline is a fixed point in time: leaving at 100 with 30 seconds gives 130. Changing
    // LeaveKillTime later does not move it.
    mKillTime = engine::Time::Now() + LeaveKillTime;
    if (GameLogic::ISceneObj* object = SceneObj(); object && object->IsObjActive()) {
        object->SetObjActive(false);
    }
}

void SceneObjConfig::CheckKill() {
    if (mKillTime != 0 && engine::Time::Now() > mKillTime) {
        Kill();
    }
}

void SceneObjConfig::Kill() {
    mIsKilled = true;
    if (GameLogic::ISceneObj* object = SceneObj()) {
        object->DestroyObj();
    }
}

engine::Handle<engine::Node> CloneSceneObject(const engine::Template& asset, const Loaders::AssetRef& handle,
                                              engine::Handle<engine::Node> parent,
                                              const SceneObjConfig& config) {
    const engine::Handle<engine::Node> clone =
        engine::Clone(asset.Root(), config.position, config.rotation, std::move(parent));
    clone->GetOrAddComponent<SceneEditor::SERuntimeLoadObject>()->SetAssetRef(handle);
    clone->SetName(config.name);
    clone->GetTransform().SetLocalScale(config.scale);
    if (config.lightMapping) {
        for (const engine::Handle<engine::Renderer>& renderer :
             clone->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
            // Entries are matched by node name, so renderers with the same name share one, and a
            // renderer without an entry keeps the settings it was cloned with.
            const auto entry = config.lightMapping->find(renderer->GetNode().Name());
            if (entry != config.lightMapping->end()) {
                renderer->SetLightmapIndex(entry->second.lightmapIndex);
                renderer->SetLightmapTiling(entry->second.lightmapScaleOffset);
            }
        }
    }
    return clone;
}

}  // namespace SceneMap
