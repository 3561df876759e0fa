#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime/singleton.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/component.h"

namespace GameEffects {
class EffectObject;
}

namespace ActorSystem {

class UIEffectMark;

/// Brings a particle effect that is shown in a window picture onto the UI effect layer, at depth 0, in a way
/// its mark can undo; on request it also swaps the effect's shaders for their UI forms.
class UIEffectController final : public GameCore::Singleton<UIEffectController> {
public:
    /// Reads the UI shader replacement table: a row whose replacement shader is not to be found is left out,
    /// and a later row with the same world shader wins.
    UIEffectController();

    /// Nothing for none.
    void CreateAction(engine::Handle<engine::Node> effect);
    /// The effect's node is changed as soon as its asset is in.
    void DoAction(const engine::Handle<GameEffects::EffectObject>& effect);
    /// Gives every material of the active renderers under `go` the replacement of its shader, recording the
    /// old shaders in `mark`; a shader without one is logged and kept.
    void ReplayEffectShader(engine::Node& go, UIEffectMark& mark) const;

    float maxZOffset = 0;
    int effectLayer = 20;
    std::map<std::string, engine::Shared<engine::Shader>> shaderDic;
};

/// Remembers what the UI effect controller changed on an effect, to put it back.
class UIEffectMark final : public engine::Component {
public:
    using NodeLayers = std::vector<std::pair<engine::Handle<engine::Node>, int>>;
    using MaterialShaders =
        std::vector<std::pair<engine::Shared<engine::Material>, engine::Shared<engine::Shader>>>;

    static void Describe(engine::Type<UIEffectMark>& type);

    void SetDefaultLayer(NodeLayers dic) { defaultLayerDic = std::move(dic); }
    void SetDefaultMaterialDic(MaterialShaders dic) { defaultMatDic = std::move(dic); }
    /// Puts the layers back, then the shaders, and goes.
    void ResetToDefaullt();

    NodeLayers defaultLayerDic;
    /// The renderers' own copies made for the replacement, with the shaders they had.
    MaterialShaders defaultMatDic;

protected:
    /// Lets go of the copies.
    void WillDestroy() override { defaultMatDic.clear(); }
};

/// On the figure holder of a window picture: hands every particle effect controller that appears under it,
/// active or not, to the UI effect controller, once.
class UIEffectChecker final : public engine::Component {
public:
    static void Describe(engine::Type<UIEffectChecker>& /*type*/) {}

    std::vector<engine::ObjectId> checkedControllerIds;

protected:
    void FrameStep() override;
    void WillDestroy() override { checkedControllerIds.clear(); }
};

}  // namespace ActorSystem
