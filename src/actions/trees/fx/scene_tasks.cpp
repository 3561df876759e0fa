/*
 * Changes the look of the scene from behavior trees: sky, ambient light, fog and thunder. The
 * blending tasks share one clock, which turns elapsed time into a fraction from 0 to 1 and hands
 * it to each task's Apply; completion applies 1 again, so an interrupted blend still lands on its
 * end values. Weather works differently: it polls for a thunder node by name, and all its
 * instances share one loading flag and one failure count, which the load callbacks update.
 */
#include "actions/trees/fx/scene_tasks.h"

#include <algorithm>

#include "actions/nodes/render/visibility_actions.h"
#include "effects/lines/thunder.h"
#include "engine/assets/trees/template.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/render/shading/material.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"
#include "resources/assets/asset_loader.h"
#include "resources/holders/clone_utility.h"

namespace TreeTasks {

REGISTER_TASK(SetSkyBoxColor);
REGISTER_TASK(SetShaderColor);
REGISTER_TASK(SetAmbient);
REGISTER_TASK(SetFogParameter);
REGISTER_TASK(Weather);
REGISTER_TASK(ShowSceneObjects);

namespace {

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

engine::Color Blend(engine::Color from, engine::Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

void Switch(GameEffects::Thunder& thunder, bool open) {
    if (open) {
        thunder.Open();
    } else {
        thunder.Close();
    }
}

void RequestThunder(bool open) {
    // Raised before the load call, so that a callback arriving during that call can lower it
    // again. While it is up, Step starts no second load.
    Weather::sThunderLoading = true;
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, Weather::kThunderBundle, "", false,
        [open](const engine::Values&, const engine::Shared<engine::Template>& prefab,
               const Loaders::AssetRef& handle) {
            Weather::sThunderLoading = false;
            if (!prefab) {
                ++Weather::sThunderFailures;
                return;
            }
            const engine::Handle<engine::Node> clone = Loaders::CloneUtility::CloneGameObject(
                prefab->Root(), handle, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
            // Step searches by this name; under another one the clone would not be found and the
            // next update would request a further load.
            clone->SetName(Weather::kThunderName);
            if (const auto thunder = clone->GetComponent<GameEffects::Thunder>()) {
                Switch(*thunder, open);
            }
        },
        {}, Loaders::eABLoadPriority::eMid,
        [] {
            Weather::sThunderLoading = false;
            ++Weather::sThunderFailures;
        });
}

}  // namespace

void SceneLookTask::OnStart() {
    m_elapsed = 0;
    Apply(0);
}

TaskStatus SceneLookTask::OnUpdate() {
    // Also guards the division below. With no duration the start values stay until completion
    // applies the end values.
    if (duration <= 0) {
        return TaskStatus::Success;
    }
    m_elapsed += engine::Time::Delta();
    // With a duration of 2, 0.5 seconds give 0.25, so a blend from 1 to 3 stands at 1.5. A late
    // frame at 2.1 seconds is cut to 1, which applies the exact end and finishes the task.
    const float t = std::min(m_elapsed / duration, 1.0f);
    Apply(t);
    return t < 1 ? TaskStatus::Running : TaskStatus::Success;
}

void SetSkyBoxColor::Apply(float t) {
    static const engine::PropertyId multiplier("_AMultiplier");
    m_value = Lerp(startColor, endColor, t);
    // The material is shared with the scene, so the value stays after the tree.
    if (const engine::Shared<engine::Material>& sky = engine::Environment::Current().sky) {
        sky->SetFloat(multiplier, m_value);
    }
}

void SetShaderColor::Apply(float t) {
    // Below the map's root the search also finds a sky model hidden for a movie.
    const std::size_t root_end = kSkyModelPath.find('/');
    // The path is split at its first slash: "ThisMapOnly" is found globally, and
    // "LOD2/HideWhenChangeMovie/N_XSC_Sky" below it. The search is repeated on each Apply, so a
    // model that appears during the blend is picked up.
    const engine::Handle<engine::Node> map = engine::Node::Find(kSkyModelPath.substr(0, root_end));
    const engine::Handle<engine::Node> sky =
        map ? map->FindChild(kSkyModelPath.substr(root_end + 1)) : nullptr;
    const engine::Handle<engine::Renderer> renderer = sky ? sky->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer) {
        return;
    }
    static const engine::PropertyId tint("_Tint");
    const float value = Lerp(startColor, endColor, t);
    renderer->OwnMaterial()->SetColor(tint, engine::Color{value, value, value, 1});
}

void SetAmbient::Apply(float t) {
    engine::Environment::Current().ambient = Blend(startAmbColor, endAmbColor, t);
}

TaskStatus SetFogParameter::OnUpdate() {
    // Something else may have switched the fog off in the meantime.
    engine::Environment::Current().fog.enabled = true;
    // With no duration the base returns without calling Apply, so the line above is then the only
    // thing that keeps the fog on.
    return SceneLookTask::OnUpdate();
}

void SetFogParameter::OnBehaviorComplete() {
    // Apply switches the fog on, so closing it has to come afterwards.
    Apply(1);
    if (endWithCloseFog) {
        engine::Environment::Current().fog.enabled = false;
    }
}

void SetFogParameter::Apply(float t) {
    engine::Fog& fog = engine::Environment::Current().fog;
    // Both ends bypass the curve, so the blend starts and finishes exactly on the given values
    // whatever the ease.
    const float eased = t <= 0 ? 0 : t >= 1 ? 1 : engine::Evaluate(static_cast<engine::Ease>(ease), t);
    fog.enabled = true;
    fog.color = Blend(startFogColor, endFogColor, eased);
    fog.start = Lerp(startNearDistance, endNearDistance, eased);
    fog.end = Lerp(startFarDistance, endFarDistance, eased);
}

void Weather::OnStart() {
    // Taken before Step, so only failures from this start onwards count: after two old failures it
    // holds 2, and a third makes the task fail. A load begun by another weather task counts too.
    m_failures_seen = sThunderFailures;
    Step();
}

TaskStatus Weather::Step() {
    if (const engine::Handle<engine::Node> node = engine::Node::Find(kThunderName)) {
        const engine::Handle<GameEffects::Thunder> thunder = node->GetComponent<GameEffects::Thunder>();
        if (!thunder) {
            return TaskStatus::Running;
        }
        // The load may have been requested by a task that wanted the opposite state, so the
        // thunder found is switched here if needed.
        if (thunder->IsOpenThunder != bThunder) {
            Switch(*thunder, bThunder);
        }
        return thunder->IsOpenThunder == bThunder ? TaskStatus::Success : TaskStatus::Running;
    }
    if (sThunderFailures != m_failures_seen) {
        return TaskStatus::Failure;
    }
    // Also when an earlier thunder was destroyed: the scene needs one again.
    if (!sThunderLoading) {
        RequestThunder(bThunder);
    }
    return TaskStatus::Running;
}

void ShowSceneObjects::OnStart() {
    // Acts once at the start; the task has no completion step that would bring the earlier state
    // back.
    ActionSystem::ShowSceneSky(isShow);
}

}  // namespace TreeTasks
