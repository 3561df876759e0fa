#include "scene/streaming/scene_obj_config.h"

#include "core/io/raw_file.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "scene/editor/raw_values.h"
#include "scene/editor/se_runtime_load_object.h"
#include "scene/streaming/i_scene_obj.h"

namespace SceneMap {

using SceneEditor::ReadVector3;
using SceneEditor::WriteVector3;

bool SceneObjConfig::CheckIsVisible(engine::Vector3 input_pos, float input_radius) const {
    engine::Vector3 d = input_pos - (position + activeBoundOffset);
    d.y = 0;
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
    mKillTime = 0;
    if (GameLogic::ISceneObj* object = SceneObj()) {
        if (!object->IsObjActive()) {
            object->SetObjActive(true);
        }
        return;
    }
    if (mIsLoading) {
        return;
    }
    mIsLoading = true;
    const engine::Shared<SceneObjConfig> self = engine::ShareOf(*this);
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
    mIsLoading = false;
    // A map that has been left, or a sphere that has moved on, takes no clone.
    if (mIsKilled || !mIsActive) {
        return;
    }
    const engine::Handle<engine::Node> clone = CloneSceneObject(*asset, handle, mParent, *this);
    mISceneObj = nullptr;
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

void SceneObjConfig::Read(ConfigData::RawFile& file) {
    name = file.ReadString();
    templateName = file.ReadString();
    assetBundleName = file.ReadString();
    position = ReadVector3(file);
    rotation = engine::FromEuler(ReadVector3(file));
    scale = ReadVector3(file);
    isTriggerReferenced = file.ReadBool();
    // An entry takes at least an empty key, an index and four floats.
    const int count = SceneEditor::ReadListCount(file, 22);
    if (count > 0) {
        lightMapping.emplace();
        for (int i = 0; i < count; ++i) {
            std::string key = file.ReadString();
            LightMapConfig entry;
            entry.Read(file);
            (*lightMapping)[std::move(key)] = entry;
        }
    }
    activeBoundRadius = file.ReadFloat();
    activeBoundOffset = ReadVector3(file);
    activeLOD = file.ReadInt();
    for (int i = 0; i < 3; ++i) {
        file.ReadInt();
    }
    file.ReadString();
}

void SceneObjConfig::Write(ConfigData::RawFile& file) const {
    file.WriteString(name);
    file.WriteString(templateName);
    file.WriteString(assetBundleName);
    WriteVector3(file, position);
    WriteVector3(file, engine::ToEuler(rotation));
    WriteVector3(file, scale);
    file.WriteBool(isTriggerReferenced);
    file.WriteInt(lightMapping ? static_cast<std::int32_t>(lightMapping->size()) : 0);
    if (lightMapping) {
        for (const auto& [key, entry] : *lightMapping) {
            file.WriteString(key);
            entry.Write(file);
        }
    }
    file.WriteFloat(activeBoundRadius);
    WriteVector3(file, activeBoundOffset);
    file.WriteInt(activeLOD);
    for (int i = 0; i < 3; ++i) {
        file.WriteInt(0);
    }
    file.WriteString("");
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
