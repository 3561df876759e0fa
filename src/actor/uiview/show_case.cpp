/*
 * Runs the small 3D sets that windows show. A creator clones a showcase when it wakes, hangs it
 * under the manager and binds its stands to the window's anchors. The showcase takes a chunk of
 * space from the manager on waking and gives it back on destruction; if it changes layers, it also
 * holds a showcase layer between enabling and disabling. The taken layers are one set shared by
 * the showcases of the process, while the taken chunks are kept by the manager.
 */
#include "actor/uiview/show_case.h"

#include "engine/base/error.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace CSGUI {

REGISTER_CLASS(CSGUI3DShowCase, engine::Component);
REGISTER_CLASS(CSGUI3DShowCaseManager, engine::Component);
REGISTER_CLASS(CSGUI3DShowCaseCreator, engine::Component);

namespace {

using SceneMap::SceneDefault;

/// The showcase layers taken by enabled showcases.
std::set<int>& UsingLayers() {
    static std::set<int> s_using_layers;
    return s_using_layers;
}

int UiMask() {
    return SceneDefault::MaskOf(engine::Layers::Find("UI"));
}

}  // namespace

void CSGUI3DShowCase::Describe(engine::Type<CSGUI3DShowCase>& type) {
    type.Field("m_gui3DCamera", &CSGUI3DShowCase::m_gui3DCamera)
        .Field("m_syncLoad", &CSGUI3DShowCase::m_syncLoad)
        .Field("m_displayStand", &CSGUI3DShowCase::m_displayStand)
        .Field("m_changeLayer", &CSGUI3DShowCase::m_changeLayer);
}

CSGUI3DDisplayStand& CSGUI3DShowCase::Stand(int index) const {
    const engine::Handle<CSGUI3DDisplayStand>& stand = engine::At(m_displayStand, index);
    if (!stand) {
        throw engine::NullError("{0}: stand {1} is empty", GetNode().Name(), index);
    }
    return *stand;
}

// Without a manager the showcase stays where it was placed and m_usedChunkIndex keeps -1, which
// WillDestroy reads as nothing to give back.
void CSGUI3DShowCase::DidWake() {
    for (const engine::Handle<CSGUI3DDisplayStand>& stand : m_displayStand) {
        if (stand) {
            stand->Initialize(m_gui3DCamera);
        }
    }
    if (const engine::Handle<CSGUI3DShowCaseManager> manager = CSGUI3DShowCaseManager::Instance()) {
        engine::Vector3 pos;
        m_usedChunkIndex = manager->GetChunk(pos);
        GetTransform().SetLocalPosition(pos);
        GetTransform().SetLocalRotation(manager->GetTransform().LocalRotation());
    }
}

void CSGUI3DShowCase::DidEnable() {
    if (!m_changeLayer) {
        return;
    }
    // Giving back a layer still held keeps a repeated enable from claiming a second one and losing
    // track of the first.
    ReleaseLayer();
    for (const int layer : {SceneDefault::LAYER_UI3D_SHOWCASE0, SceneDefault::LAYER_UI3D_SHOWCASE1,
                            SceneDefault::LAYER_UI3D_SHOWCASE2, SceneDefault::LAYER_UI3D_SHOWCASE3}) {
        // The insert tests and claims in one step, since second is true only for a layer nobody
        // held. With showcases 0 and 1 taken, this one gets showcase 2; with all four taken,
        // m_usingLayer stays -1, the camera sees just the UI layer and the stands are given -1.
        if (UsingLayers().insert(layer).second) {
            m_usingLayer = layer;
            break;
        }
    }
    if (m_gui3DCamera) {
        m_gui3DCamera->SetCullingMask((m_usingLayer != -1 ? SceneDefault::MaskOf(m_usingLayer) : 0) |
                                      UiMask());
    }
    SetStandLayers(m_usingLayer);
}

void CSGUI3DShowCase::DidDisable() {
    if (!m_changeLayer) {
        return;
    }
    ReleaseLayer();
    if (m_gui3DCamera) {
        m_gui3DCamera->SetCullingMask(UiMask());
    }
    SetStandLayers(-1);
}

// The layer is released here as well, which does no harm after DidDisable because ReleaseLayer
// skips the set once m_usingLayer is -1.
void CSGUI3DShowCase::WillDestroy() {
    ReleaseLayer();
    if (const engine::Handle<CSGUI3DShowCaseManager> manager = CSGUI3DShowCaseManager::Instance();
        manager && m_usedChunkIndex != -1) {
        manager->ClearChunk(m_usedChunkIndex);
    }
}

void CSGUI3DShowCase::ReleaseLayer() {
    if (m_usingLayer != -1) {
        UsingLayers().erase(m_usingLayer);
    }
    m_usingLayer = -1;
}

void CSGUI3DShowCase::SetStandLayers(int layer) {
    for (const engine::Handle<CSGUI3DDisplayStand>& stand : m_displayStand) {
        if (stand) {
            stand->SetLayer(layer);
        }
    }
}

void CSGUI3DShowCase::SetDisplayStand(int index, engine::Handle<engine::RectTransform> target,
                                      int depthOffset) {
    Stand(index).SetTarget(target, depthOffset);
}

void CSGUI3DShowCase::LoadDisplayStand(int index, const std::string& assetBundleName,
                                       const std::string& assetName, int id,
                                       CSGUI3DDisplayStand::ClonedCallback callback, bool unloadOld) {
    CSGUI3DDisplayStand& stand = Stand(index);
    // The old content is cleared before the new load is requested, so the clearing cannot hit the
    // new object.
    if (unloadOld) {
        stand.DestroyAllLoaded();
        stand.OnRespawn();
    }
    stand.LoadGameObject(assetBundleName, assetName, id, std::move(callback), m_syncLoad, m_priority);
}

void CSGUI3DShowCase::Apply(engine::Node& newGO) {
    Stand(0).Apply(newGO);
}

void CSGUI3DShowCase::SnapAll() {
    for (const engine::Handle<CSGUI3DDisplayStand>& stand : m_displayStand) {
        if (stand) {
            stand->SnapToTarget();
        }
    }
    if (IsActiveAndEnabled()) {
        StartRoutine(SnapNextFrame());
    }
}

// Stands are tested again after the two waits, because one may have been destroyed in the
// meantime.
engine::Routine CSGUI3DShowCase::SnapNextFrame() {
    co_await engine::EndOfFrame();
    co_await engine::NextFixedStep();
    for (const engine::Handle<CSGUI3DDisplayStand>& stand : m_displayStand) {
        if (stand) {
            stand->SnapToTarget();
        }
    }
}

void CSGUI3DShowCaseManager::Describe(engine::Type<CSGUI3DShowCaseManager>& type) {
    type.Field("m_chunkSize", &CSGUI3DShowCaseManager::m_chunkSize)
        .Field("m_chunkPos", &CSGUI3DShowCaseManager::m_chunkPos);
}

// With the default size of 200 and chunks 0 and 1 taken, index becomes 2 and pos is (-400, -200,
// -200): y and z come from m_chunkPos, x from the index alone.
int CSGUI3DShowCaseManager::GetChunk(engine::Vector3& pos) {
    pos = m_chunkPos;
    std::size_t index = 0;
    while (index < m_usedChucks.size() && m_usedChucks[index]) {
        ++index;
    }
    // Reaching the end means that no chunk is free, so the list grows by one and the request still
    // succeeds.
    if (index == m_usedChucks.size()) {
        m_usedChucks.push_back(true);
    } else {
        m_usedChucks[index] = true;
    }
    pos.x = -static_cast<float>(static_cast<int>(index) * m_chunkSize);
    return static_cast<int>(index);
}

// The list keeps its length, so indices held by other showcases stay valid. An index out of range
// is ignored.
void CSGUI3DShowCaseManager::ClearChunk(int index) {
    if (index >= 0 && index < static_cast<int>(m_usedChucks.size())) {
        m_usedChucks[static_cast<std::size_t>(index)] = false;
    }
}

void CSGUI3DShowCaseCreator::Describe(engine::Type<CSGUI3DShowCaseCreator>& type) {
    type.Field("m_showCasePrefab", &CSGUI3DShowCaseCreator::m_showCasePrefab)
        .Field("m_target", &CSGUI3DShowCaseCreator::m_target)
        .Field("m_depthOffset", &CSGUI3DShowCaseCreator::m_depthOffset);
}

void CSGUI3DShowCaseCreator::DidWake() {
    if (!m_showCasePrefab) {
        return;
    }
    m_showcaseGameObject = engine::Clone(*m_showCasePrefab);
    m_showcaseGameObject->KeepAcrossScenes();
    m_showcase = m_showcaseGameObject->GetComponent<CSGUI3DShowCase>();
    if (const engine::Handle<CSGUI3DShowCaseManager> manager = CSGUI3DShowCaseManager::Instance()) {
        // KeepLocal leaves the local position as it is, so it now counts from the manager, the
        // space in which chunk positions are meant.
        m_showcaseGameObject->GetTransform().SetParent(&manager->GetTransform(),
                                                       engine::Placement::KeepLocal);
    }
    if (!m_showcase) {
        return;
    }
    // Anchor i goes to stand i, so the showcase needs at least as many filled stands as there are
    // anchors; Stand throws otherwise.
    for (std::size_t i = 0; i < m_target.size(); ++i) {
        m_showcase->SetDisplayStand(static_cast<int>(i), m_target[i], m_depthOffset);
    }
}

// The clone is kept across scenes, so no scene change removes it; it has to go with its creator.
void CSGUI3DShowCaseCreator::WillDestroy() {
    engine::Destroy(m_showcaseGameObject);
}

}  // namespace CSGUI
