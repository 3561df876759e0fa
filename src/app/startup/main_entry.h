#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {
class WebRequest;
}

namespace GameLogic {

/// The first code of the game: it sits in the first scene, brings up every process-wide service in a fixed
/// order over a few frames, and then chooses between installing and loading.
class MainEntry : public engine::Component {
public:
    static void Describe(engine::Type<MainEntry>& type);

    /// Sets the crash reporter's application version, unless "openBugly" is off.
    static void InitBuglySDK(int version);

private:
    /// Whether the writable folder holds a whole installation of this package.
    static bool IsInstallationCurrent(int app_version, int writable_version, int open_count,
                                      int app_engine_version, int local_engine_version);

    void DidStart() override;
    void WillDestroy() override;

    engine::Routine Initialize();
    static void BringUpBasics();
    /// Hands the merged configuration to AppDataModel. False when neither copy could be read.
    static bool MergeAppConfig(const engine::WebRequest& packaged, const std::string& writable_path);
    /// Start-up stops: the error box says why, and the application fails.
    static void ShowConfigFailure(const std::string& failure);
    static void ApplyConfigSwitches();
    static void StartServices();
    static void ApplyDebugSwitches();
    static void ChooseInstallOrLoad();

    /// Set where the component is placed: the routine then does nothing.
    bool isInit = false;
};

}  // namespace GameLogic
