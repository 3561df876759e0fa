/*
 * Fetches a stage and a background through two separate loaders and joins them under one lasting
 * node. Load drops what is no longer wanted, sets _needCount to the number of parts to fetch and
 * starts the loaders; their callbacks clone the templates and report to OnPartLoaded, which counts
 * down and finally calls the finish callback. The remembered bundle names decide whether a part is
 * kept or fetched again, so they are cleared on unload and on failure.
 */
#include "camera/movie/movie_stage_scene.h"

#include "camera/movie/movie_animation_stage.h"
#include "engine/assets/trees/template.h"
#include "engine/base/log.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

REGISTER_CLASS(MovieStageScene, GameCore::Scheduler);

void MovieStageScene::Describe(engine::Type<MovieStageScene>& /*type*/) {}

engine::Handle<MovieStageScene> MovieStageScene::Create(engine::Vector3 position, engine::Vector3 rotation) {
    const engine::Handle<engine::Node> node = engine::Node::Create("MovieStageScene");
    node->KeepAcrossScenes();
    node->GetTransform().SetPosition(position);
    node->GetTransform().SetEulerAngles(rotation);
    return node->AddComponent<MovieStageScene>();
}

// One loader per part lets either be disposed without releasing the asset behind the other.
void MovieStageScene::DidWake() {
    m_bgloader = std::make_unique<Loader>();
    m_stageloader = std::make_unique<Loader>();
}

void MovieStageScene::WillDestroy() {
    m_bgloader->Dispose();
    m_stageloader->Dispose();
}

void MovieStageScene::Load(const std::string& backgroundAB, const std::string& stageAB,
                           FinishCallback finishCallback) {
    _needCount = 0;
    // Replaces a callback that is still waiting from an earlier Load; that one will not be called
    // any more.
    _onFinishLoaded = std::move(finishCallback);
    // With stage "a" in place, Load("", "a", callback) keeps the stage, drops the background,
    // finds nothing to fetch and calls back at once.
    const bool load_stage = !stageAB.empty() && stageAB != _loadedStage_abname;
    if (stageAB.empty() || load_stage) {
        UnLoadStage();
    }
    const bool load_background = !backgroundAB.empty() && backgroundAB != _loadedBG_abname;
    if (backgroundAB.empty() || load_background) {
        UnLoadBG();
    }
    // Set before either loader starts, so a part that arrives during LoadAsset already meets the
    // full count.
    _needCount = static_cast<int>(load_stage) + static_cast<int>(load_background);
    if (_needCount == 0) {
        // The callback is taken out of the field before it runs, so it can call Load again without
        // its new callback being wiped.
        std::exchange(_onFinishLoaded, nullptr).CallIfSet();
        return;
    }
    if (load_stage) {
        // Recorded before the request, because the failure handler clears the name and could run
        // during the call.
        _loadedStage_abname = stageAB;
        m_stageloader->LoadAsset(stageAB, "", {this, &MovieStageScene::OnStageLoaded}, {}, false,
                                 AssetBundleBuilder::eABLoadPriority::eMid,
                                 {this, &MovieStageScene::OnStageFailed});
    }
    if (load_background) {
        _loadedBG_abname = backgroundAB;
        m_bgloader->LoadAsset(backgroundAB, "", {this, &MovieStageScene::OnBackgroundLoaded}, {}, false,
                              AssetBundleBuilder::eABLoadPriority::eMid,
                              {this, &MovieStageScene::OnBackgroundFailed});
    }
}

void MovieStageScene::OnStageLoaded(const engine::Values& /*args*/,
                                    const engine::Shared<engine::Template>& asset) {
    if (!asset) {
        OnStageFailed();
        return;
    }
    const engine::Handle<engine::Node> instance = engine::Clone(asset->Root());
    _stage = instance->GetComponentInChildren<MovieAnimationStage>(engine::Inactive::Include);
    if (!_stage) {
        // Logged before OnStageFailed, which clears the name printed here.
        engine::LogError("the stage {0} has no MovieAnimationStage", _loadedStage_abname);
        engine::DestroyNow(instance);
        OnStageFailed();
        return;
    }
    // KeepLocal makes the stage follow the position and rotation given to Create. The background
    // uses KeepWorld and stays where its template puts it: with the scene at x = 100, a stage root
    // at 0 ends up at 100 and a background root at 0 stays at 0.
    instance->SetParent(&GetNode(), engine::Placement::KeepLocal);
    OnPartLoaded(*instance);
}

void MovieStageScene::OnBackgroundLoaded(const engine::Values& /*args*/,
                                         const engine::Shared<engine::Template>& asset) {
    if (!asset) {
        OnBackgroundFailed();
        return;
    }
    _backgroundGO = engine::Clone(asset->Root());
    _backgroundGO->SetParent(&GetNode(), engine::Placement::KeepWorld);
    OnPartLoaded(*_backgroundGO);
}

// A template that did not come is forgotten, so that asking for it again loads it again.

void MovieStageScene::OnStageFailed() {
    _loadedStage_abname.clear();
}

void MovieStageScene::OnBackgroundFailed() {
    _loadedBG_abname.clear();
}

void MovieStageScene::OnPartLoaded(engine::Node& part) {
    // When two parts are fetched, the first takes the count from 2 to 1 and is hidden so that it
    // is not seen alone. It is not switched on again here; Show does that.
    if (--_needCount > 0) {
        part.SetActive(false);
        return;
    }
    // Without a background the stage is told it plays in the real world. With one, a stage that
    // has no camera borrows the background's, while its own camera takes precedence. This is
    // settled before the callback, so the caller finds the stage ready.
    if (_stage) {
        if (!_backgroundGO) {
            _stage->SetIsRealWorld(true);
        } else if (!_stage->StageCamera) {
            _stage->StageCamera =
                _backgroundGO->GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
        }
    }
    std::exchange(_onFinishLoaded, nullptr).CallIfSet();
}

void MovieStageScene::UnLoadStage() {
    _loadedStage_abname.clear();
    if (!_stage) {
        return;
    }
    // Taken first: the stage's destruction may reach scripts that ask for it.
    const engine::Handle<MovieAnimationStage> stage = std::exchange(_stage, nullptr);
    // KillSelf instead of a plain destroy, so that Fini can give the view back to the world. The
    // loader is disposed only after the clone made from its asset is gone.
    stage->KillSelf();
    m_stageloader->Dispose();
    m_stageloader = std::make_unique<Loader>();
}

void MovieStageScene::UnLoadBG() {
    _loadedBG_abname.clear();
    if (!_backgroundGO) {
        return;
    }
    engine::DestroyNow(std::exchange(_backgroundGO, nullptr));
    m_bgloader->Dispose();
    // A fresh loader at once, because Load and WillDestroy use the pointer without a check.
    m_bgloader = std::make_unique<Loader>();
}

void MovieStageScene::UnLoad() {
    // The background may own the camera the stage borrowed; Fini tests StageCamera before using
    // it, so this order works.
    UnLoadBG();
    UnLoadStage();
}

MovieAnimationStage* MovieStageScene::GetMovieAnimationStage() const {
    return _stage.Get();
}

// Only node activity changes; the stage's Init and Fini are not called from here.
void MovieStageScene::SetShown(bool shown) {
    if (_stage) {
        _stage->GetNode().SetActive(shown);
    }
    if (_backgroundGO) {
        _backgroundGO->SetActive(shown);
    }
}

void MovieStageScene::KillSelf() {
    UnLoadBG();
    UnLoadStage();
    engine::DestroyNow(&GetNode());
}

}  // namespace GameLogic
