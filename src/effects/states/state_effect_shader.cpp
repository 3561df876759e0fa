#include "effects/states/state_effect_shader.h"

#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "config/rows/looks/shader_rows.h"
#include "effects/states/state_effect_host.h"
#include "engine/base/log.h"
#include "engine/render/shading/material.h"
#include "graphics/shaders/shader_manager.h"

namespace GameEffects {

bool StateEffectShader::supportAlphaModifier() const {
    return mShaderConfig && mShaderConfig->supportAlphaModifier;
}

void StateEffectShader::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    if (mShaderConfig && !mShaderConfig->name.empty()) {
        if (const engine::Shared<engine::Shader> shader =
                GameLogic::ShaderManager::Find(mShaderConfig->name)) {
            if (ActorSystem::Actor* actor = creature.StateActor()) {
                actor->FilterAttachment(ActorSystem::eRenderBody::eBody,
                                        [this](ActorSystem::AttachmentSlot& slot) { OnShaderStart(slot); });
            }
            for (const engine::Shared<engine::Material>& material : mOriginalMaterials) {
                material->SetShader(shader);
                for (const ConfigData::shaderconfig_color& color : mShaderConfig->colors) {
                    material->SetColor(color.hash, color.color);
                }
                for (const ConfigData::shaderconfig_floats& value : mShaderConfig->floats) {
                    material->SetFloat(value.hash, value.value);
                }
            }
            mIsApplied = !mOriginalMaterials.empty();
            if (mIsApplied) {
                creature.SetSupportAlphaModifier(mShaderConfig->supportAlphaModifier);
            }
        } else {
            engine::LogWarning("unable to find shader {0}", mShaderConfig->name);
        }
    }
    if (mHoldsRuntimeShader && mShaderConfig) {
        mPreviousRuntimeShader = creature.RuntimeShader();
        mTookRuntimeShader = true;
        creature.InitRuntimeShader(mShaderConfig);
    }
}

void StateEffectShader::OnShaderStart(ActorSystem::AttachmentSlot& slot) {
    const engine::Handle<ActorSystem::AttachmentBehavior> behavior = slot.attachmentBehavior();
    if (!behavior) {
        return;
    }
    for (const engine::Handle<engine::Renderer>& renderer : std::vector(behavior->RendererArray)) {
        if (renderer) {
            const engine::Shared<engine::Material> material = renderer->OwnMaterial();
            mOriginalMaterials.push_back(material);
            mOriginalShaders.push_back(material->GetShader());
            mSlotList.emplace_back(&slot);
        }
    }
}

void StateEffectShader::TweenValue(const std::string& vname, float fvalue) {
    const engine::PropertyId id(vname);
    for (const engine::Shared<engine::Material>& material : mOriginalMaterials) {
        material->SetFloat(id, fvalue);
    }
}

void StateEffectShader::OnStop() {
    if (mCreature) {
        // The run-time shader goes back to what it was, unless a later look has taken it since.
        if (mTookRuntimeShader && mCreature->RuntimeShader() == mShaderConfig) {
            mCreature->InitRuntimeShader(mPreviousRuntimeShader);
        }
        if (!mCreature->RuntimeShader()) {
            mCreature->SetSupportAlphaModifier(true);
        }
    }
    mTookRuntimeShader = false;
    for (std::size_t i = 0; i < mOriginalMaterials.size(); ++i) {
        mOriginalMaterials[i]->SetShader(mOriginalShaders[i]);
    }
    mOriginalMaterials.clear();
    mOriginalShaders.clear();
    mSlotList.clear();
    StateEffectBase::OnStop();
}

}  // namespace GameEffects
