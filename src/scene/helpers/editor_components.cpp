#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace SceneEditor {

/// Records cameras in the editor; in the game it only complains.
class SESceneCameraRecorder : public engine::Component {
private:
    void DidWake() override {
        engine::LogError("SESceneCameraRecorder is for editor only name:{0}", GetNode().Name());
    }
};

/// Logs where its node stands in the tree.
class DebugNodePath : public engine::Component {
private:
    void DidEnable() override {
        std::vector<std::string> names;
        for (const engine::Node* node = &GetNode(); node; node = node->RawParent()) {
            names.insert(names.begin(), node->Name());
        }
        engine::LogError("“{0}”节点路径：{1}", GetNode().Name(), engine::Join(names, "/"));
    }
};

REGISTER_CLASS(SESceneCameraRecorder, engine::Component);
REGISTER_CLASS(DebugNodePath, engine::Component);

}  // namespace SceneEditor
