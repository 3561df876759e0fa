/*
 * Puts effects on the UI layer at a fixed depth and keeps what is needed to restore their layers
 * and shaders. CreateAction is reached in two ways: DoAction hooks it to an effect's asset load,
 * and the checker calls it from its frame step for controllers it has not met before. It leaves a
 * mark on the effect's node with the old layers, and ReplayEffectShader writes the old shaders
 * into a mark its caller supplies. ResetToDefaullt plays both lists back.
 */
#include "actor/uiview/ui_effect_controller.h"

#include <algorithm>

#include "config/rows/looks/shader_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "effects/effect_object.h"
#include "effects/particles/particle_system_controller.h"
#include "engine/base/log.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_manager.h"

namespace ActorSystem {

REGISTER_CLASS(UIEffectMark, engine::Component);
REGISTER_CLASS(UIEffectChecker, engine::Component);

UIEffectController::UIEffectController() {
    const ConfigData::RawDataIntDictionary<ConfigData::uishaderreplayconfig> table;
    for (const auto& [id, row] : table.GetData()) {
        engine::Shared<engine::Shader> shader = GameLogic::ShaderManager::Find(row->replayKey);
        if (!shader) {
            shader = engine::Shader::Find(row->replayKey);
        }
        if (shader) {
            shaderDic[row->defaultKey] = std::move(shader);
        }
    }
}

void UIEffectController::CreateAction(engine::Handle<engine::Node> effect) {
    if (!effect) {
        return;
    }
    engine::Transform& transform = effect->GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    // Only z changes: with the default maxZOffset, (3, 4, -7) becomes (3, 4, 0).
    transform.SetLocalPosition({local.x, local.y, maxZOffset});
    UIEffectMark& mark = *effect->AddComponent<UIEffectMark>();
    UIEffectMark::NodeLayers layers;
    for (const engine::Handle<engine::Transform>& part :
         effect->GetComponentsInChildren<engine::Transform>()) {
        engine::Node& node = part->GetNode();
        // The layer has to be read before SetLayer overwrites it, or the mark would restore
        // effectLayer.
        layers.emplace_back(node, node.Layer());
        node.SetLayer(effectLayer);
    }
    mark.SetDefaultLayer(std::move(layers));
}

void UIEffectController::DoAction(const engine::Handle<GameEffects::EffectObject>& effect) {
    if (effect) {
        effect->onAssetLoadFinishAction = {this, &UIEffectController::CreateAction};
    }
}

void UIEffectController::ReplayEffectShader(engine::Node& go, UIEffectMark& mark) const {
    UIEffectMark::MaterialShaders replaced;
    for (const engine::Handle<engine::Renderer>& renderer : go.GetComponentsInChildren<engine::Renderer>()) {
        for (const engine::Shared<engine::Material>& material : renderer->OwnMaterials()) {
            const engine::Shared<engine::Shader>& shader = material->GetShader();
            const std::string& name = shader ? shader->Name() : std::string();
            const auto found = shaderDic.find(name);
            if (found == shaderDic.end()) {
                engine::LogWarning("UI Effect Replay Warning,Want Replay Name:{0}", name);
                continue;
            }
            // The old shader is stored before SetShader runs, because the reference may point at
            // the material's own member.
            replaced.emplace_back(material, shader);
            material->SetShader(found->second);
        }
    }
    // This replaces the mark's list, so a second replay into the same mark would lose the shaders
    // recorded by the first.
    mark.SetDefaultMaterialDic(std::move(replaced));
}

void UIEffectMark::Describe(engine::Type<UIEffectMark>& /*type*/) {}

void UIEffectMark::ResetToDefaullt() {
    for (const auto& [node, layer] : defaultLayerDic) {
        // A node may have been destroyed since it was recorded; the materials below are held by
        // shared pointers and need no such test.
        if (node) {
            node->SetLayer(layer);
        }
    }
    for (const auto& [material, shader] : defaultMatDic) {
        material->SetShader(shader);
    }
    engine::Destroy(this);
}

void UIEffectChecker::FrameStep() {
    for (const auto& controller : GetNode().GetComponentsInChildren<GameEffects::ParticleSystemController>(
             engine::Inactive::Include)) {
        const engine::ObjectId id = controller->Id();
        // A second CreateAction on the same node would record effectLayer as the layer to restore,
        // so an id is handed on once.
        if (std::ranges::find(checkedControllerIds, id) == checkedControllerIds.end()) {
            checkedControllerIds.push_back(id);
            UIEffectController::Instance().CreateAction(controller->GetNode());
        }
    }
}

}  // namespace ActorSystem
