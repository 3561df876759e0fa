#pragma once

#include <string>
#include <vector>

#include "effects/states/state_effect_base.h"
#include "engine/base/handle.h"

namespace ActorSystem {
class AttachmentSlot;
}

namespace ConfigData {
struct shaderconfig;
}

namespace engine {
class Material;
class Renderer;
class Shader;
}  // namespace engine

namespace GameEffects {

/// A shader row put over every body material, with the row's colours and values, and taken off again at
/// the end. The buff's row also becomes the creature's run-time shader while the look lasts, so that new
/// body parts get it too; at the end the row that was there before comes back.
class StateEffectShader : public StateEffectBase {
public:
    int slotID() const override { return SlotId(StateEffectSlotType::eShader); }
    /// The row's flag.
    bool supportAlphaModifier() const override;
    void OnStart(IStateEffectHost& creature) override;
    void OnStop() override;

    /// Collects one part's materials.
    void OnShaderStart(ActorSystem::AttachmentSlot& slot);
    /// Sets the float property on every material the state manages.
    void TweenValue(const std::string& vname, float fvalue);
    /// Whether the look also holds the creature's run-time shader, as a buff's does.
    void SetHoldsRuntimeShader(bool holds) { mHoldsRuntimeShader = holds; }

    const ConfigData::shaderconfig* mShaderConfig = nullptr;
    // Three lists of equal length: a material, the shader it had, and its part.
    std::vector<engine::Shared<engine::Material>> mOriginalMaterials;
    std::vector<engine::Shared<engine::Shader>> mOriginalShaders;
    std::vector<engine::Handle<ActorSystem::AttachmentSlot>> mSlotList;

private:
    /// What a material that shows this look's shader had before the look: a new part gets the run-time
    /// shader before the look restarts on it.
    engine::Shared<engine::Shader> ShaderBefore(const ActorSystem::AttachmentSlot& slot,
                                                const engine::Renderer& renderer,
                                                engine::Shared<engine::Shader> shown) const;

    engine::Shared<engine::Shader> mShader;
    bool mHoldsRuntimeShader = false;
    /// The run-time shader before this look took it over.
    const ConfigData::shaderconfig* mPreviousRuntimeShader = nullptr;
    bool mTookRuntimeShader = false;
};

}  // namespace GameEffects
