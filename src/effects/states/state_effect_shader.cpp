/*
 * Puts a configured shader on the materials of the creature's body and gives each material its
 * earlier shader back at the end. OnStart has OnShaderStart gather the materials, with
 * ShaderBefore choosing what to restore, and only then changes them; OnStop walks the same lists.
 * A look that holds the run-time shader also swaps the creature's run-time row and puts the
 * earlier one back.
 */
#include "effects/states/state_effect_shader.h"

#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "config/rows/looks/shader_rows.h"
#include "effects/states/state_effect_host.h"
#include "engine/base/log.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "graphics/shaders/shader_manager.h"
#include "resources/pools/attachment_pooled_asset.h"

namespace GameEffects {

bool StateEffectShader::supportAlphaModifier() const {
    return mShaderConfig && mShaderConfig->supportAlphaModifier;
}

void StateEffectShader::OnStart(IStateEffectHost& creature) {
    StateEffectBase::OnStart(creature);
    if (mHoldsRuntimeShader) {
        // Read before InitRuntimeShader below replaces it, and before the attachments are
        // gathered, since ShaderBefore needs it.
        mPreviousRuntimeShader = creature.RuntimeShader();
    }
    if (mShaderConfig && !mShaderConfig->name.empty()) {
        // Stored in the member before the gathering, because ShaderBefore compares each material's
        // shader with it.
        mShader = GameLogic::ShaderManager::Find(mShaderConfig->name);
        if (const engine::Shared<engine::Shader> shader = mShader) {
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
            // With no renderer found nothing was changed, and the alpha flag is left alone here.
            mIsApplied = !mOriginalMaterials.empty();
            if (mIsApplied) {
                creature.SetSupportAlphaModifier(mShaderConfig->supportAlphaModifier);
            }
        } else {
            engine::LogWarning("unable to find shader {0}", mShaderConfig->name);
        }
    }
    // The row is taken even if its shader was not found or the body had no renderers.
    if (mHoldsRuntimeShader && mShaderConfig) {
        mTookRuntimeShader = true;
        creature.InitRuntimeShader(mShaderConfig);
    }
}

void StateEffectShader::OnShaderStart(ActorSystem::AttachmentSlot& slot) {
    const engine::Handle<ActorSystem::AttachmentBehavior> behavior = slot.attachmentBehavior();
    if (!behavior) {
        return;
    }
    // The loop walks a copy, so a change to the behavior's own array meanwhile cannot upset it.
    for (const engine::Handle<engine::Renderer>& renderer : std::vector(behavior->RendererArray)) {
        if (renderer) {
            const engine::Shared<engine::Material> material = renderer->OwnMaterial();
            // The lists grow together: entry i of the shaders belongs to entry i of the materials,
            // and OnStop relies on that.
            mOriginalMaterials.push_back(material);
            mOriginalShaders.push_back(ShaderBefore(slot, *renderer, material->GetShader()));
            mSlotList.emplace_back(&slot);
        }
    }
}

// A body part may already show this look's shader when the look starts. Recording that one would
// leave the buff's shader on after the buff ends, so the shader of the earlier run-time row is
// taken, or else that of the part's first material. If neither is found, the shown shader is kept.
engine::Shared<engine::Shader> StateEffectShader::ShaderBefore(const ActorSystem::AttachmentSlot& slot,
                                                               const engine::Renderer& renderer,
                                                               engine::Shared<engine::Shader> shown) const {
    // Without the run-time shader in play, or with a different shader on the material, what is
    // shown is already the right one to restore.
    if (!mHoldsRuntimeShader || !shown || shown != mShader) {
        return shown;
    }
    if (mPreviousRuntimeShader) {
        if (engine::Shared<engine::Shader> before =
                GameLogic::ShaderManager::Find(mPreviousRuntimeShader->name)) {
            return before;
        }
    }
    // Reached when there was no earlier row or its shader cannot be found.
    const engine::Handle<engine::Node> part = slot.gameObject();
    const engine::Handle<PoolSystem::AttachmentPooledAsset> pooled =
        part ? part->GetComponent<PoolSystem::AttachmentPooledAsset>() : nullptr;
    const std::vector<engine::Shared<engine::Material>>* first =
        pooled ? pooled->FirstMaterials(renderer) : nullptr;
    if (first && !first->empty() && first->front()) {
        return first->front()->GetShader();
    }
    return shown;
}

void StateEffectShader::TweenValue(const std::string& vname, float fvalue) {
    // The id is built from the name once and used for all the materials. Before the start and
    // after the stop the list is empty and nothing happens.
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
        // Tested after the row has gone back: only a creature left with no run-time row gets alpha
        // changes allowed here, while InitRuntimeShader has already taken the flag of a row it
        // restored.
        if (!mCreature->RuntimeShader()) {
            mCreature->SetSupportAlphaModifier(true);
        }
    }
    mTookRuntimeShader = false;
    for (std::size_t i = 0; i < mOriginalMaterials.size(); ++i) {
        mOriginalMaterials[i]->SetShader(mOriginalShaders[i]);
    }
    // Emptied so that a later start gathers afresh and no material is held after the look.
    mOriginalMaterials.clear();
    mOriginalShaders.clear();
    mSlotList.clear();
    StateEffectBase::OnStop();
}

}  // namespace GameEffects
