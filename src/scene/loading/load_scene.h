#pragma once

#include <string>

#include "engine/scene/component.h"

namespace SceneMap {

/// The component of the loading scene "LoadScene": it starts the map loader, and tells the event bus how the
/// load goes. Progress and the finish need no live component.
class LoadScene : public engine::Component {
public:
    static inline engine::Handle<LoadScene> mSingleton;
    static inline std::int32_t sceneID = 0;
    static inline std::string nextSceneName;
    static inline std::string nextSceneDataName;
    static inline bool mIsSceneReady = false;

    static bool IsSceneReady() { return mIsSceneReady; }

    void LoadNextScene();
    /// Raises UILOADING_PROGRESS with iState / iMax.
    static void UpdateLoadInfo(int iState, int iMax, const std::string& info);
    static void LoadFinish(bool ret, const std::string& info);

private:
    void DidStart() override;
    void WillDestroy() override;
};

}  // namespace SceneMap
