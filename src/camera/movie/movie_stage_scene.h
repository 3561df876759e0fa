#pragma once

#include <memory>
#include <string>

#include "core/timing/scheduler.h"
#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "resources/holders/asset_ref_loader.h"

namespace GameLogic {

class MovieAnimationStage;

/// Loads a fake-battle stage template and an optional background template from bundles, keeps them across
/// scene loads, and shows or hides them together. A bundle name asked for again keeps what it loaded.
class MovieStageScene : public GameCore::Scheduler {
public:
    using FinishCallback = engine::Action;

    static void Describe(engine::Type<MovieStageScene>& type);

    /// On a new node "MovieStageScene" that outlives scene loads; `rotation` in Euler degrees.
    static engine::Handle<MovieStageScene> Create(engine::Vector3 position, engine::Vector3 rotation);

    /// An empty name drops that part. `finishCallback` is called once both parts are in, at once when
    /// nothing is to load, and never when a template does not come.
    void Load(const std::string& backgroundAB, const std::string& stageAB, FinishCallback finishCallback);
    void UnLoadStage();
    void UnLoadBG();
    void UnLoad();
    /// None until a stage has come.
    MovieAnimationStage* GetMovieAnimationStage() const;
    engine::Node* Background() const { return _backgroundGO.Get(); }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    /// Both unloads, then destroys the scene's node at once.
    void KillSelf();

    const std::string& LoadedStage() const { return _loadedStage_abname; }
    const std::string& LoadedBackground() const { return _loadedBG_abname; }

private:
    using Loader = Loaders::AssetRefGameObjectLoader;

    void DidWake() override;
    void WillDestroy() override;

    void OnStageLoaded(const engine::Values& args, const engine::Shared<engine::Template>& asset);
    void OnBackgroundLoaded(const engine::Values& args, const engine::Shared<engine::Template>& asset);
    void OnStageFailed();
    void OnBackgroundFailed();
    /// Counts one part in; the last one lets the stage play and tells the caller.
    void OnPartLoaded(engine::Node& part);
    void SetShown(bool shown);

    engine::Handle<engine::Node> _backgroundGO;
    engine::Handle<MovieAnimationStage> _stage;
    int _needCount = 0;
    FinishCallback _onFinishLoaded;
    std::string _loadedBG_abname;
    std::string _loadedStage_abname;
    std::unique_ptr<Loader> m_bgloader;
    std::unique_ptr<Loader> m_stageloader;
};

}  // namespace GameLogic
