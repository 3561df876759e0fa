#pragma once

#include <deque>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/text/text.h"
#include "engine/scene/component.h"
#include "update/lists/asset_bundle_info.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace UpdateSystem {

/// Runs the "FirstInstall" scene: brings the writable folder in line with the package, unpacks the
/// configuration's "install_bundles" and goes on to loading. Until it succeeds the launch count is 0, so that
/// the next launch installs again. It needs the update manager.
class FirstInstallScript : public engine::Component {
public:
    static void Describe(engine::Type<FirstInstallScript>& type);

    /// In the configuration the package's engine version, and in the version file the installed one.
    static constexpr const char* kEngineVersionKey = "engine.version";

    // The content versions of the package and of the writable folder, set by start-up.
    static inline int sAppVersion = 0;
    static inline int sWritablePathVersion = 0;

    bool isInstanlFinish() const { return m_finished; }
    /// With an error code the application stays in the install state.
    void OnInstallFinish(const engine::OptionalText& error_code);

private:
    void DidStart() override;
    void FrameStep() override;

    engine::Routine StartInstall();
    engine::Routine ResetWritableFolder();
    engine::Routine ReadPackagedList();
    engine::Routine InstallBundle(std::string name);
    void RequireIntact(const std::string& path, engine::ByteView bytes) const;
    engine::Routine WaitUnZipFinish();
    void OnUnZip(int code, const engine::OptionalText& error);

    // The screen. Any part of it may be missing.
    engine::Handle<engine::Node> m_install_canvas;
    engine::Handle<engine::CanvasGroup> m_canvas_group;
    engine::Handle<engine::Text> m_progress_text;
    engine::Handle<engine::Image> m_progress_bar;

    /// The share of the install bundles that has been handled.
    float mockProgress = 0;
    int mUnZipCount = 0;
    /// The archives sent to be unpacked, oldest first.
    std::deque<std::string> m_unzipping;
    engine::OptionalText m_error_code;
    /// The package's own server list, which gives each packaged bundle's size and CRC-32.
    AssetBundleInfoList m_packaged_list;
    bool m_finished = false;
};

}  // namespace UpdateSystem
