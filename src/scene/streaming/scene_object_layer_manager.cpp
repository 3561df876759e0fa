/*
 * Decides when the scene objects of each layer are told that the visible sphere has reached or
 * left them. A new sphere position only marks the enter check as due; FrameStep runs it after an
 * interval, and that run arms the leave check, which follows after an interval of its own. Objects
 * therefore appear before those left behind are hidden. Both checks also switch culling on the
 * registered spheres. Calls into objects may change the lists, so loops work on copies or by
 * index.
 */
#include "scene/streaming/scene_object_layer_manager.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/editor/se_spheres.h"
#include "scene/streaming/scene_obj_config.h"

namespace SceneMap {

SceneObjectLayer::SceneObjectLayer(eSceneObjLayerType id, engine::Handle<engine::Node> parent,
                                   SceneObjList visible, SceneObjList all)
    : m_id(id), mParent(std::move(parent)), mVisObjects(std::move(visible)), mAllObjects(std::move(all)) {}

void SceneObjectLayer::CheckVisibleEnter(engine::Vector3 position, float radius) {
    // The copy keeps the loop valid and the configs alive if a callback changes the list. The loop
    // reads nothing from the layer after copying, so it also survives the manager's vector moving
    // its layers. The other loops over mVisObjects rely on the same.
    for (const engine::Shared<SceneObjConfig>& config : SceneObjList(mVisObjects)) {
        if (config->CheckIsVisible(position, radius)) {
            config->OnEnterBound();
        }
    }
}

void SceneObjectLayer::CheckVisibleLeave(engine::Vector3 position, float radius) {
    for (const engine::Shared<SceneObjConfig>& config : SceneObjList(mVisObjects)) {
        if (!config->CheckIsVisible(position, radius)) {
            config->OnLeaveBound();
        }
    }
}

// Handles both directions in one pass. Repeating it with the same sphere changes nothing, as a
// config ignores a call that matches its current state.
void SceneObjectLayer::CheckVisible(engine::Vector3 position, float radius) {
    for (const engine::Shared<SceneObjConfig>& config : SceneObjList(mVisObjects)) {
        if (config->CheckIsVisible(position, radius)) {
            config->OnEnterBound();
        } else {
            config->OnLeaveBound();
        }
    }
}

void SceneObjectLayer::HideAllTriggeredEffects() {
    for (const engine::Shared<SceneObjConfig>& config : SceneObjList(mVisObjects)) {
        if (config->isTriggerReferenced) {
            // This is an ordinary leave, so it starts the kill countdown too, and a later enter
            // check shows the object again if the sphere still reaches it.
            config->OnLeaveBound();
        }
    }
}

void SceneObjectLayer::CheckKill() {
    for (const engine::Shared<SceneObjConfig>& config : SceneObjList(mVisObjects)) {
        config->CheckKill();
    }
}

void SceneObjectLayer::Kill() {
    const SceneObjList all = mAllObjects;
    // Goes through the full list, last to first, so objects outside the visible list are killed as
    // well.
    for (auto at = all.rbegin(); at != all.rend(); ++at) {
        (*at)->Kill();
    }
    mVisObjects.clear();
    mAllObjects.clear();
}

engine::Shared<SceneObjConfig> SceneObjectLayer::FindSceneObj(const std::string& name) const {
    const auto at =
        std::find_if(mAllObjects.begin(), mAllObjects.end(),
                     [&](const engine::Shared<SceneObjConfig>& config) { return config->name == name; });
    return at == mAllObjects.end() ? nullptr : *at;
}

float SceneObjectLayerManager::SceneObjLeaveKillTime() {
    return SceneObjConfig::LeaveKillTime;
}

void SceneObjectLayerManager::SetSceneObjLeaveKillTime(float seconds) {
    // Applies to objects that leave from now on; deadlines already set stay.
    SceneObjConfig::LeaveKillTime = seconds;
}

void SceneObjectLayerManager::SetSceneLayerDirty(engine::Vector3 position, float radius) {
    mVisibleBoundCenter = position;
    mVisibleBoundRadius = radius;
    // The elapsed time is not reset, so calling this every frame does not postpone the check. When
    // it runs, it uses the latest position and radius.
    mIsSceneLayerCheckEnterDirty = true;
}

void SceneObjectLayerManager::AddSceneObjectLayer(eSceneObjLayerType id, engine::Handle<engine::Node> parent,
                                                  SceneObjList visible, SceneObjList all) {
    mSceneObjectLayers.emplace_back(id, std::move(parent), std::move(visible), std::move(all));
}

SceneObjectLayer* SceneObjectLayerManager::GetSceneObjectLayer(eSceneObjLayerType id) {
    const auto at = std::find_if(mSceneObjectLayers.begin(), mSceneObjectLayers.end(),
                                 [id](const SceneObjectLayer& layer) { return layer.Id() == id; });
    // The pointer goes into the vector, so do not keep it across AddSceneObjectLayer or
    // KillLayers. Of several layers with the same id, the first is returned.
    return at == mSceneObjectLayers.end() ? nullptr : &*at;
}

void SceneObjectLayerManager::HideAllTriggeredEffects() {
    // Indexing with a fresh size check copes with layers being added during the loop, where
    // iterators could become invalid.
    for (std::size_t i = 0; i < mSceneObjectLayers.size(); ++i) {
        mSceneObjectLayers[i].HideAllTriggeredEffects();
    }
}

void SceneObjectLayerManager::CheckKillSceneObj() {
    for (std::size_t i = 0; i < mSceneObjectLayers.size(); ++i) {
        mSceneObjectLayers[i].CheckKill();
    }
}

void SceneObjectLayerManager::AddSESphere(SceneEditor::SERendererEnableSphere& sphere) {
    if (s_current) {
        s_current->mActiveSphere.emplace_back(&sphere);
    }
}

void SceneObjectLayerManager::RemoveSESphere(SceneEditor::SERendererEnableSphere& sphere) {
    if (s_current) {
        std::erase_if(s_current->mActiveSphere,
                      [&](const engine::Handle<SceneEditor::SERendererEnableSphere>& item) {
                          // Also drops handles whose sphere is already gone.
                          return !item || item.Get() == &sphere;
                      });
    }
}

void SceneObjectLayerManager::FrameStep() {
    const float step = engine::Time::Delta();
    // The leave check comes first, so one armed by the enter check below starts counting on the
    // next frame. With a leave interval of 1 and steps of 0.25, it runs four frames later.
    if (mIsSceneLayerCheckLeaveDirty) {
        mSceneLayerCheckLeavePassed += step;
        if (mSceneLayerCheckLeavePassed >= sVisibleCheckLeaveInterval) {
            mSceneLayerCheckLeavePassed = 0;
            mIsSceneLayerCheckLeaveDirty = false;
            for (std::size_t i = 0; i < mSceneObjectLayers.size(); ++i) {
                // Layers of 3D audio are skipped here and in the enter check.
                if (mSceneObjectLayers[i].Id() != eSceneObjLayerType::eAudio3D) {
                    mSceneObjectLayers[i].CheckVisibleLeave(mVisibleBoundCenter, mVisibleBoundRadius);
                }
            }
            for (const auto& sphere : decltype(mActiveSphere)(mActiveSphere)) {
                if (sphere && !sphere->CheckIsVisible(mVisibleBoundCenter, mVisibleBoundRadius)) {
                    sphere->SetCull(true);
                }
            }
        }
    }
    if (mIsSceneLayerCheckEnterDirty) {
        mSceneLayerCheckEnterPassed += step;
        if (mSceneLayerCheckEnterPassed >= sVisibleCheckEnterInterval) {
            mSceneLayerCheckEnterPassed = 0;
            mIsSceneLayerCheckEnterDirty = false;
            for (std::size_t i = 0; i < mSceneObjectLayers.size(); ++i) {
                if (mSceneObjectLayers[i].Id() != eSceneObjLayerType::eAudio3D) {
                    mSceneObjectLayers[i].CheckVisibleEnter(mVisibleBoundCenter, mVisibleBoundRadius);
                }
            }
            for (const auto& sphere : decltype(mActiveSphere)(mActiveSphere)) {
                if (sphere && sphere->CheckIsVisible(mVisibleBoundCenter, mVisibleBoundRadius)) {
                    sphere->SetCull(false);
                }
            }
            // A leave check that is already waiting keeps its elapsed time; restarting it on each
            // enter check could put it off for as long as the sphere moves.
            if (!mIsSceneLayerCheckLeaveDirty) {
                mIsSceneLayerCheckLeaveDirty = true;
                mSceneLayerCheckLeavePassed = 0;
            }
        }
    }
}

void SceneObjectLayerManager::KillLayers() {
    // A kill may reach scripts that add layers; what they add stays.
    std::vector<SceneObjectLayer> layers = std::move(mSceneObjectLayers);
    // The member is empty before the first kill, so layers added during the kills go into a
    // separate list and cannot disturb the loop.
    mSceneObjectLayers.clear();
    for (SceneObjectLayer& layer : layers) {
        layer.Kill();
    }
    mActiveSphere.clear();
}

void SceneObjectLayerManager::WillDestroy() {
    // If another manager has become the current one, it stays in place.
    if (s_current.Get() == this) {
        s_current = nullptr;
    }
}

REGISTER_CLASS(SceneObjectLayerManager, engine::Component);

}  // namespace SceneMap
