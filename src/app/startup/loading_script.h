#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/base/value.h"
#include "engine/scene/component.h"
#include "update/update_script_utils.h"

namespace GameLogic {
class ShaderLoadRequest;
}

namespace GameDLL {

/// The loading driver: once the content update is over, it loads what the game needs before login from the
/// updated bundles, announces APPLICATION_EVT_CS_INITLOAD_FINISH and removes the start-up node. It may drive
/// a progress bar with a text.
class LoadingScript : public engine::Component, public UpdateSystem::ILoadingDisplay {
public:
    enum class LoadingStage { eNone, eInitModelAndControls, eInitAssetBundles, eLoadingConfigs, eFinish };

    static void Describe(engine::Type<LoadingScript>& type);

    /// Nothing is shown without a slider.
    void OnLoadingProgress(int index, int maxi, const std::string& message);
    /// The display that the scripts made: the text, the slider and the value text.
    void SetDisplay(engine::Handle<engine::Text> text, engine::Handle<engine::Slider> slider,
                    engine::Handle<engine::Text> value_text) override;

private:
    void DidWake() override;
    void DidStart() override;
    void FixedStep() override;
    void DidDisable() override;
    void WillDestroy() override;

    void DoStart();
    engine::Routine DoLoading();
    engine::Routine InitializeAssetBundle();
    engine::Routine RemoveWhenDone();
    void OnAssetBundleInitLoadingProgress(const engine::Values& args);
    void OnLoadingProgressEvent(const engine::Values& args);
    void StopListeningForProgress();
    void ShowProgress(float share, int percent);

    std::string NextScene = "Login";
    bool m_bStartLoadNextScene = false;
    engine::Handle<engine::Slider> m_LoadingProgress;
    engine::Handle<engine::Text> m_LoadingText;
    engine::Handle<engine::Text> m_ProgressValueText;
    // Kept for display; the loading phase does not change them.
    [[maybe_unused]] float loadingProgress = 0;
    [[maybe_unused]] LoadingStage loadingStage = LoadingStage::eNone;
    bool IsRegEvent = false;
    bool isDebug = false;
    std::string debugUploadUrl;
    bool isProgressAnimation = true;
    int progressValue = 0;
    int mProgressValue = 0;
    bool m_general_done = false;
    engine::Shared<GameLogic::ShaderLoadRequest> shadereq;
    engine::Handle<engine::Node> m_AssetBundleInitializer;
};

}  // namespace GameDLL
