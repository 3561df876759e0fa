/*
 * Changes how creatures and objects are drawn, either by writing shader values straight to
 * materials or by handing a timed effect to the creature's state effects. OnStart or OnAwake
 * gathers the materials and resets the clock; OnUpdate then adds the frame time, writes the next
 * value and reports the status. Dissolve_Real, ReappearShader, FlashColor and TweenShaderFloat
 * fail in OnUpdate when their setup found nothing to change. Two tasks also undo their work:
 * Dissolve_Real at the end of a run with `bStop`, SetShaderFromConfig when the tree completes.
 */
#include "actions/trees/fx/shader_tasks.h"

#include <algorithm>

#include "actor/model/actor.h"
#include "actor/model/attachment_behavior.h"
#include "actor/model/attachment_slot.h"
#include "config/models/common_config_model.h"
#include "effects/states/state_effect_manager.h"
#include "effects/states/state_effect_shader.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "entity/creature/creature.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "skills/buffer_control.h"

namespace TreeTasks {

REGISTER_TASK(Dissolve_Real);
REGISTER_TASK(DissolveShader);
REGISTER_TASK(ReappearShader);
REGISTER_TASK(FadeInShader);
REGISTER_TASK(FadeOutShader);
REGISTER_TASK(FlashColor);
REGISTER_TASK(TweenShaderFloat);
REGISTER_TASK(SetShaderFromConfig);
REGISTER_TASK(SwitchMaterial);
REGISTER_TASK(HideModel);

using GameLogic::ShaderHelper;

namespace {

constexpr const char* kReappearShader = "Custom/Character/CH_Reappear";
constexpr std::string_view kShadowRenderer = "Shadow";
// Built on the first call and kept, so no property id is constructed during static initialization,
// whose order between source files is not fixed.
engine::PropertyId StartTime() {
    static const engine::PropertyId id("_StartTime");
    return id;
}

engine::PropertyId DissolveSpeed() {
    static const engine::PropertyId id("_DissolveSpeed");
    return id;
}

engine::PropertyId MainTexOpacity() {
    static const engine::PropertyId id("_MainTexOpacity");
    return id;
}

// Counts single fades, not whole flashes: one out and one back in use up the two.
constexpr int kFlashesPerWake = 2;

/// The model root of the owner's model, or the owner itself without a model.
engine::Node& ModelOf(const engine::Task& task) {
    const engine::Handle<GameLogic::Creature> creature = task.GetNode().GetComponent<GameLogic::Creature>();
    const engine::Handle<ActorSystem::Actor> actor = creature ? creature->actor() : nullptr;
    const engine::Handle<engine::Transform> root = actor ? actor->GetModelRoot() : nullptr;
    return root ? root->GetNode() : task.GetNode();
}

void SetOnAll(const std::vector<engine::Shared<engine::Material>>& materials, engine::PropertyId id,
              float value) {
    for (const engine::Shared<engine::Material>& material : materials) {
        material->SetFloat(id, value);
    }
}

}  // namespace

// `m_dissolving` is emptied before the early returns, so a run with no duration, shader or target
// fails in OnUpdate instead of driving the materials of the run before. `m_materials` and
// `m_shaders` are kept on purpose across runs, as they still hold the shaders to give back.
void Dissolve_Real::OnStart() {
    m_elapsed = 0;
    // OnUpdate divides by this copy, which stays above zero for the run even if `Duration` is
    // changed meanwhile.
    m_duration = Duration;
    m_dissolving.clear();
    if (m_duration <= 0) {
        return;
    }
    const engine::Shared<engine::Shader> shader = GameLogic::ShaderManager::Find(kReappearShader);
    if (!shader) {
        engine::LogError("Not Exit Custom/Character/CH_Reappear");
        return;
    }
    const engine::Handle<engine::Node> object = target.Get();
    if (!object) {
        return;
    }
    for (const engine::Handle<engine::Renderer>& renderer :
         object->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        // Matches any name that contains the word, with this exact case; such renderers keep their
        // materials and do not dissolve.
        if (renderer->GetNode().Name().find(kShadowRenderer) != std::string::npos) {
            continue;
        }
        for (const engine::Shared<engine::Material>& material : renderer->OwnMaterials()) {
            // A run that did not stop left its shader on: the first one is the one to give back.
            if (std::find(m_materials.begin(), m_materials.end(), material) == m_materials.end()) {
                // The two lists grow together, so index i in one belongs to index i in the other;
                // Finish relies on that.
                m_materials.push_back(material);
                m_shaders.push_back(material->GetShader());
            }
            m_dissolving.push_back(material);
            material->SetShader(shader);
            material->SetTexture(ShaderHelper::_NoiseTex, ShaderHelper::Texture2D_Reapper_Noise());
            material->SetColor(ShaderHelper::_EdgeColor, EdgeColor);
            material->SetFloat(ShaderHelper::_EdgeWidth, EdgeWidth);
            material->SetFloat(StartTime(), engine::Time::Now());
            material->SetFloat(ShaderHelper::_DissolvePercent, 1);
        }
    }
}

TaskStatus Dissolve_Real::OnUpdate() {
    if (m_dissolving.empty()) {
        return TaskStatus::Failure;
    }
    m_elapsed += engine::Time::Delta();
    // Runs from 1 down to 0: with a duration of 2 seconds and 0.5 elapsed, 0.75 is left.
    const float percent = 1 - m_elapsed / m_duration;
    if (percent > 0) {
        SetOnAll(m_dissolving, ShaderHelper::_DissolvePercent, percent);
        return TaskStatus::Running;
    }
    // The last frame usually overshoots into a negative percent, so the exact end value is written
    // before finishing.
    SetOnAll(m_dissolving, ShaderHelper::_DissolvePercent, 0);
    Finish();
    return TaskStatus::Success;
}

// Without `bStop` the dissolved look stays on and the saved shaders are kept for a later run that
// does stop. With it, `target` is read again and may be empty by now; the shaders are given back
// all the same, since the lists hold the materials themselves.
void Dissolve_Real::Finish() {
    if (!bStop) {
        return;
    }
    if (const engine::Handle<engine::Node> object = target.Get()) {
        object->SetActive(false);
    }
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        m_materials[i]->SetShader(m_shaders[i]);
    }
    m_materials.clear();
    m_shaders.clear();
    // With this list empty, another OnUpdate without a new OnStart returns Failure.
    m_dissolving.clear();
}

// Only starts the effect: the creature's state effects carry it from here, and without a creature
// nothing happens.
void DissolveShader::OnStart() {
    if (GameLogic::Creature* creature = OwnCreature()) {
        creature->stateEffect().EnableDissolve_Real(Duration, EdgeColor, EdgeWidth);
    }
}

void ReappearShader::OnStart() {
    // Cleared first, so a repeated run cannot report the success of an earlier one.
    m_prepared = false;
    const engine::Shared<engine::Shader> shader = GameLogic::ShaderManager::Find(kReappearShader);
    if (!shader) {
        engine::LogError("Not Exit Custom/Character/CH_Reappear");
        return;
    }
    const GameLogic::Creature* creature = OwnCreature();
    const engine::Handle<ActorSystem::Actor> actor = creature ? creature->actor() : nullptr;
    if (!actor) {
        return;
    }
    // The shader plays the appearance by itself from its start time; a pooled part gets its own materials
    // back when it returns to its pool.
    actor->FilterAttachment(ActorSystem::eRenderBody::eBody, [&](ActorSystem::AttachmentSlot& part) {
        const engine::Handle<ActorSystem::AttachmentBehavior> behavior = part.attachmentBehavior();
        if (!behavior) {
            return;
        }
        for (const engine::Handle<engine::Renderer>& renderer : behavior->RendererArray) {
            if (!renderer) {
                continue;
            }
            const engine::Shared<engine::Material> material = renderer->OwnMaterial();
            material->SetShader(shader);
            material->SetTexture(ShaderHelper::_NoiseTex, ShaderHelper::Texture2D_Reapper_Noise());
            material->SetColor(ShaderHelper::_EdgeColor, EdgeColor);
            material->SetFloat(ShaderHelper::_EdgeWidth, EdgeWidth);
            material->SetFloat(StartTime(), engine::Time::Now());
            material->SetFloat(DissolveSpeed(), Duration);
            // One prepared renderer is enough for success; parts without a behavior and empty
            // renderer entries are passed over.
            m_prepared = true;
        }
    });
}

void FadeInShader::OnAwake() {
    CreatureTask::OnAwake();
    if (GameLogic::Creature* creature = OwnCreature()) {
        // Times of 1 and 2.5 seconds give a fade of 2.5.
        creature->stateEffect().EnableFadeIn(std::max(Duration.Get(), FadeInTime.Get()), false);
    }
}

void FadeOutShader::OnStart() {
    if (GameLogic::Creature* creature = OwnCreature()) {
        creature->stateEffect().EnableFadeOut(static_cast<float>(Duration.Get()), false);
    }
}

// The materials are collected once per tree start, so renderers added to the model later do not
// flash. `Now` is left as configured, which lets the first fade begin partway through.
void FlashColor::OnAwake() {
    m_materials.clear();
    for (const engine::Handle<engine::Renderer>& renderer :
         ModelOf(*this).GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        for (const engine::Shared<engine::Material>& material : renderer->OwnMaterials()) {
            m_materials.push_back(material);
        }
    }
    m_flashes = kFlashesPerWake;
    m_fading_out = true;
}

TaskStatus FlashColor::OnUpdate() {
    if (m_materials.empty()) {
        return TaskStatus::Failure;
    }
    Now += engine::Time::Delta();
    // A zero duration is over at once rather than dividing by it.
    const float t = Duration > 0 ? std::min(Now / Duration, 1.0f) : 1.0f;
    // With a duration of 0.5 and `Now` at 0.2, t is 0.4: opacity 0.6 on the way out, 0.4 on the
    // way in.
    SetOnAll(m_materials, MainTexOpacity(), m_fading_out ? 1 - t : t);
    // The direction turns and the clock restarts from 0, dropping any time beyond the duration. A
    // zero duration therefore still takes two updates, one at opacity 0 and one at 1.
    if (t >= 1) {
        m_fading_out = !m_fading_out;
        Now = 0;
        --m_flashes;
    }
    return m_flashes > 0 ? TaskStatus::Running : TaskStatus::Success;
}

// Callers restart the clock in OnStart and call this once per update, since each call adds a whole
// frame.
float ShaderTweenTask::Step(bool& over) {
    m_elapsed += engine::Time::Delta();
    // A duration of 0 or less is over at once, on the end value, rather than dividing by it.
    const float t = Duration > 0 ? m_elapsed / Duration : 1.0f;
    // Landing exactly on t = 1 is not yet over: the end value is written and one more update
    // follows. Past 1, the value is held at the end by the clamp below.
    over = Duration <= 0 || t > 1;
    return engine::EaseBetween(StartValue, EndValue, std::min(t, 1.0f), static_cast<engine::Ease>(EaseFunc));
}

void TweenShaderFloat::OnStart() {
    const engine::Handle<engine::Node> chosen = targetGameObject.Get();
    engine::Node& object = chosen ? *chosen : GetNode();
    // The renderer is looked up again only when the chosen object changed or the remembered
    // renderer is gone.
    if (m_object.Get() != &object || !m_renderer) {
        m_object = &object;
        m_renderer = object.GetComponent<engine::Renderer>();
    }
    // Without a property name the clock keeps its old time, so a repeated run may be over on its
    // first update.
    if (!ValueName.empty()) {
        RestartClock();
    }
}

TaskStatus TweenShaderFloat::OnUpdate() {
    if (!m_renderer) {
        return TaskStatus::Failure;
    }
    bool over = false;
    const float value = Step(over);
    const engine::PropertyId property(ValueName);
    for (const engine::Shared<engine::Material>& material : m_renderer->OwnMaterials()) {
        material->SetFloat(property, value);
    }
    return over ? TaskStatus::Success : TaskStatus::Running;
}

// A missing creature or config row leaves no look to tween, yet the task still waits out its
// duration and succeeds.
void SetShaderFromConfig::OnStart() {
    GameLogic::Creature* creature = OwnCreature();
    if (creature) {
        if (const ConfigData::shaderconfig* row = ConfigData::CommonConfigModel::GetShader(ShaderName)) {
            m_look = std::make_shared<GameEffects::StateEffectShader>();
            m_look->mShaderConfig = row;
            // The look carries its own handle, by which OnBehaviorComplete later ends this state
            // and no other.
            m_look->SetHandle(GameLogic::BufferControl::GeneraterClientBufferHandle());
            creature->stateEffect().EnableState(m_look);
        }
    }
    if (ShaderName.empty()) {
        // OnUpdate takes a zero duration as done, so a task without a shader name succeeds at
        // once.
        Duration = 0;
    } else {
        RestartClock();
    }
}

// Success ends only the tween; the look stays on the creature until the tree completes. With no
// duration the tween writes no value at all.
TaskStatus SetShaderFromConfig::OnUpdate() {
    if (Duration <= 0) {
        return TaskStatus::Success;
    }
    bool over = false;
    const float value = Step(over);
    if (m_look) {
        m_look->TweenValue(ValueName, value);
    }
    return over ? TaskStatus::Success : TaskStatus::Running;
}

void SetShaderFromConfig::OnBehaviorComplete() {
    // Moving the look out leaves the member empty, so a second completion ends nothing, and the
    // look is released even when the creature is gone.
    const std::shared_ptr<GameEffects::StateEffectShader> look = std::move(m_look);
    GameLogic::Creature* creature = OwnCreature();
    if (look && creature) {
        creature->stateEffect().EndBuff(look->Handle());
    }
}

void SwitchMaterial::OnStart() {
    if (GameLogic::Creature* creature = OwnCreature()) {
        creature->SwitchMaterial(MaterialID);
    }
}

// Unlike ModelOf, this does not fall back to the owner: without a model, that would switch off the
// whole object.
void HideModel::OnStart() {
    const engine::Handle<GameLogic::Creature> creature = GetNode().GetComponent<GameLogic::Creature>();
    const engine::Handle<ActorSystem::Actor> actor = creature ? creature->actor() : nullptr;
    if (const engine::Handle<engine::Transform> root = actor ? actor->GetModelRoot() : nullptr) {
        root->GetNode().SetActive(false);
    }
}

}  // namespace TreeTasks
