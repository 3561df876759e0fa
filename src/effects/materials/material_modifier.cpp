/*
 * Drives one shader value on a creature's body materials over time and then gives the materials
 * back their shaders. OnStart finds the shader and runs DOBegin on the body parts, which fills
 * _materials and m_oldShader side by side. OnUpdate turns the elapsed time into a fraction for the
 * derived class's Step, which writes the value or reports the end. DOEnd restores and empties the
 * lists, either from Step or from OnStop.
 */
#include "effects/materials/material_modifier.h"

#include <string>

#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "effects/states/state_effect_host.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/shading/material.h"
#include "engine/scene/node.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"

namespace GameEffects {
namespace {

using GameLogic::ShaderHelper;

constexpr std::string_view kFadeShader = "Custom/Character/CH_Fade";
constexpr std::string_view kDissolveShader = "Custom/Character/CH_Dissolve";
constexpr std::string_view kReappearShader = "Custom/Character/CH_Reappear";
/// The older dissolve begins just below nothing and ends just past everything.
constexpr float kDissolveBegin = -0.01f;
constexpr float kDissolveEnd = 1.01f;

}  // namespace

void MaterialModifier::OnStart(IStateEffectHost& creature) {
    mCreature = &creature;
    mIsRunning = true;
    ActorSystem::Actor* actor = creature.StateActor();
    _actor = actor ? engine::Handle<ActorSystem::Actor>(actor) : nullptr;
    // The edge modifiers keep their time here: restarted after 1 of 2 seconds, they go on from t =
    // 0.5 on the newly collected materials, where the others begin at 0.
    if (StartsOver()) {
        mTimePass = 0;
    }
    _thisShader = GameLogic::ShaderManager::Find(std::string(ShaderName()));
    // The shader has to be looked up before this, as DOBegin reads it. Without a positive duration
    // no material is collected, which keeps OnUpdate from dividing by 0.
    if (_duration > 0 && actor && (_thisShader || BeginsWithoutShader())) {
        actor->FilterAttachment(ActorSystem::eRenderBody::eBody,
                                [this](ActorSystem::AttachmentSlot& part) { DOBegin(part); });
    }
}

void MaterialModifier::DOBegin(ActorSystem::AttachmentSlot& part) {
    const engine::Handle<ActorSystem::AttachmentBehavior> behavior = part.attachmentBehavior();
    if (!behavior) {
        return;
    }
    if (!_thisShader) {
        engine::LogError("Not Exit {0}", ShaderName());
        return;
    }
    const std::vector<engine::Handle<engine::Renderer>> renderers = behavior->RendererArray;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const engine::Handle<engine::Renderer>& renderer = renderers[i];
        if (!renderer) {
            if (const char* warning = MissingRendererWarning()) {
                engine::LogWarning(warning, part.BodyPartName, i);
            }
            continue;
        }
        const engine::Shared<engine::Material> material = renderer->OwnMaterial();
        _materials.push_back(material);
        // The shader must be read before PrepareMaterial switches it, and the two lists must grow
        // together, as DOEnd pairs them by index.
        m_oldShader.push_back(material->GetShader());
        PrepareMaterial(material);
    }
}

StateUpdateFlag MaterialModifier::OnUpdate() {
    // Covers a start that collected nothing, a list emptied by DropDiscarded, and an update that
    // follows DOEnd.
    if (_materials.empty()) {
        return StateUpdateFlag::eDeleteSelf;
    }
    mTimePass += engine::Time::Delta();
    return Step(mTimePass / _duration);
}

void MaterialModifier::OnStop() {
    DOEnd();
    StateEffectBase::OnStop();
}

// May run twice, once from Step and again from OnStop: the second call finds the lists empty and
// changes nothing.
void MaterialModifier::DOEnd() {
    for (std::size_t i = 0; i < _materials.size(); ++i) {
        if (!_materials[i]->IsDiscarded()) {
            _materials[i]->SetShader(m_oldShader[i]);
        }
    }
    // These entries hold their own material instead of an index, so DropDiscarded can shorten the
    // other lists without touching them.
    for (const auto& [material, alpha] : m_ownAlpha) {
        if (!material->IsDiscarded()) {
            material->SetFloat(ShaderHelper::_Alpha, alpha);
        }
    }
    _materials.clear();
    m_oldShader.clear();
    m_ownAlpha.clear();
    _thisShader = nullptr;
    _actor = nullptr;
}

void MaterialModifier::WriteFloat(engine::PropertyId propertyID, float value) {
    for (const engine::Shared<engine::Material>& material : _materials) {
        material->SetFloat(propertyID, value);
    }
}

void MaterialModifier::PrepareFade(const engine::Shared<engine::Material>& material) {
    if (material->HasProperty(ShaderHelper::_Alpha)) {
        // The alpha is saved before it is overwritten below: a material at 0.6 goes to 1, follows
        // the fade, and gets 0.6 back in DOEnd.
        m_ownAlpha.emplace_back(material, material->GetFloat(ShaderHelper::_Alpha));
    } else {
        material->SetShader(_thisShader);
    }
    material->SetFloat(ShaderHelper::_Alpha, 1);
}

bool MaterialModifier::DropDiscarded() {
    bool dropped = false;
    // Going backwards, an erase moves only entries already visited. Three materials are visited as
    // 2, 1, 0, and an empty list ends the loop at once. The old shader goes with its material to
    // keep the indexes paired.
    for (std::size_t i = _materials.size(); i-- > 0;) {
        if (_materials[i]->IsDiscarded()) {
            engine::LogError("material == null");
            _materials.erase(_materials.begin() + static_cast<std::ptrdiff_t>(i));
            m_oldShader.erase(m_oldShader.begin() + static_cast<std::ptrdiff_t>(i));
            dropped = true;
        }
    }
    return dropped;
}

// Fade in.

std::string_view FadeInMaterialModifier::ShaderName() const {
    return kFadeShader;
}

void FadeInMaterialModifier::OnStart(IStateEffectHost& creature) {
    if (ActorSystem::Actor* actor = creature.StateActor(); actor && !actor->GetNode().ActiveSelf()) {
        actor->GetNode().SetActive(true);
    }
    MaterialModifier::OnStart(creature);
}

void FadeInMaterialModifier::PrepareMaterial(const engine::Shared<engine::Material>& material) {
    PrepareFade(material);
}

StateUpdateFlag FadeInMaterialModifier::Step(float t) {
    if (t > 1) {
        // The body is fully shown by now, so its shaders come back in this same update.
        DOEnd();
        return StateUpdateFlag::eDeleteSelf;
    }
    WriteFloat(ShaderHelper::_Alpha, t);
    return StateUpdateFlag::eRunning;
}

// Fade out.

std::string_view FadeOutMaterialModifier::ShaderName() const {
    return kFadeShader;
}

void FadeOutMaterialModifier::PrepareMaterial(const engine::Shared<engine::Material>& material) {
    PrepareFade(material);
}

StateUpdateFlag FadeOutMaterialModifier::Step(float t) {
    if (t > 1) {
        // The shaders are not restored here, as that would bring the body back into view; the
        // materials keep the last alpha written until OnStop.
        return StateUpdateFlag::eFinish;
    }
    // A material that is gone holds the others back for this update.
    if (!DropDiscarded()) {
        WriteFloat(ShaderHelper::_Alpha, 1 - t);
    }
    return StateUpdateFlag::eRunning;
}

// The older dissolve.

std::string_view DissolveMaterialModifier::ShaderName() const {
    return kDissolveShader;
}

void DissolveMaterialModifier::PrepareMaterial(const engine::Shared<engine::Material>& material) {
    material->SetShader(_thisShader);
    material->SetFloat(ShaderHelper::_DissolvePercent, kDissolveBegin);
}

StateUpdateFlag DissolveMaterialModifier::Step(float t) {
    // The value runs slightly past 1 before the end: with a duration of 2 the dissolve finishes
    // once more than 2.02 seconds have passed.
    if (t > kDissolveEnd) {
        return StateUpdateFlag::eFinish;
    }
    WriteFloat(ShaderHelper::_DissolvePercent, t);
    return StateUpdateFlag::eRunning;
}

// Dissolve out and reappear.

std::string_view EdgeShaderModifier::ShaderName() const {
    return kReappearShader;
}

void EdgeShaderModifier::PrepareEdge(engine::Material& material, float percent) const {
    // The shader is switched first, so that the values below are set on the material with its new
    // shader.
    material.SetShader(_thisShader);
    material.SetTexture(ShaderHelper::_NoiseTex, ShaderHelper::Texture2D_Reapper_Noise());
    material.SetColor(ShaderHelper::_EdgeColor, EdgeColor);
    material.SetFloat(ShaderHelper::_EdgeWidth, EdgeWidth);
    material.SetFloat(ShaderHelper::_DissolvePercent, percent);
}

StateUpdateFlag DissolveShaderlModifier::Step(float t) {
    if (1 - t < 0) {
        return StateUpdateFlag::eDeleteSelf;
    }
    // The percent falls here, opposite to the older dissolve: 0.5 of 2 seconds gives 0.75.
    WriteFloat(ShaderHelper::_DissolvePercent, 1 - t);
    return StateUpdateFlag::eRunning;
}

StateUpdateFlag ReappearShaderlModifier::Step(float t) {
    if (t > 1) {
        // This empties the material list, so a further update would return eDeleteSelf from
        // OnUpdate without reaching this step.
        DOEnd();
        return StateUpdateFlag::eFinish;
    }
    WriteFloat(ShaderHelper::_DissolvePercent, t);
    return StateUpdateFlag::eRunning;
}

}  // namespace GameEffects
