#pragma once

#include <unordered_map>

#include "core/lifetime/singleton.h"
#include "engine/base/value.h"
#include "engine/scene/node.h"

namespace engine {
class RectTransform;
}

namespace CSGUI {

class CSGUIWindowLua;

/// Hides the main interface and shows a banner when a boss enters.
class BossBornUIController : public GameCore::Singleton<BossBornUIController> {
public:
    BossBornUIController();

    /// Serves REQ_SHOW_WINDOW from now on.
    void Init();
    /// Also closes its windows.
    void UnRegesterEventListener();

    /// The request is: open or close; unused; the window's name, with "mainwin" for the main interface; an
    /// instance id; (slide-in seconds, final scale, its seconds, fade-out seconds); seconds to full size.
    void OnCreateWindow(const engine::Values& request);

private:
    void ShowMainInterface(bool shown);
    void CloseCached(const std::string& cache_name);
    void OnLoadedUI(const engine::Values& args, const engine::Node& prefab);
    void PlayBanner(engine::Node& window, engine::Vector4 timing, float grow_time);

    engine::Handle<engine::Node> guiRoot;
    std::unordered_map<std::string, engine::Handle<CSGUIWindowLua>> uiCacheDic;
    /// The kinds of UI that it has hidden.
    int currentMaskWindowValue = 0;
    engine::Handle<engine::RectTransform> m_goBossBornBG;
    engine::Handle<engine::RectTransform> m_goBossBornText;
};

}  // namespace CSGUI
