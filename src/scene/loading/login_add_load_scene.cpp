#include "engine/scene/types/type.h"
#include "scene/loading/scene_loader.h"

namespace SceneMap {

/// Adds the login screen's backdrop scene beside the login scene, and takes it away again.
class LoginAddLoadScene : public engine::Component {
public:
    static void Describe(engine::Type<LoginAddLoadScene>& type) {
        type.Field("sceneABName", &LoginAddLoadScene::sceneABName)
            .Field("sceneName", &LoginAddLoadScene::sceneName)
            .Field("isActive", &LoginAddLoadScene::isActive);
    }

private:
    void DidStart() override {
        if (const auto loader = SceneLoader::Instance()) {
            loader->LoadScene(sceneABName, sceneName, isActive, engine::SceneLoadMode::Additive, "e");
        }
    }

    void WillDestroy() override {
        if (const auto loader = SceneLoader::Instance()) {
            loader->UnLoadScene(sceneName);
        }
    }

    std::string sceneABName = "scenemap/132/132.ab";
    std::string sceneName = "132";
    bool isActive = true;
};

/// Marks a scene that is being edited.
class EditorScene : public engine::Component {};

REGISTER_CLASS(LoginAddLoadScene, engine::Component);
REGISTER_CLASS(EditorScene, engine::Component);

}  // namespace SceneMap
