#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/frame/routine.h"

namespace SceneMap {

/// For scenes tried on their own: brings up the service loop, the log and the bundle layer that start-up
/// would have made, and then allows its interface to show.
class StandaloneSceneStarter : public engine::Component {
public:
    static void Describe(engine::Type<StandaloneSceneStarter>& type);

    bool IsReady() const { return showGUI; }

    std::string assetBundleName;
    std::string sceneName;
    bool showGUI = false;

private:
    void DidStart() override;
    engine::Routine StartBundles();
};

}  // namespace SceneMap
