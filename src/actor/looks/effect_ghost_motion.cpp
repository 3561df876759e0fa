/*
 * Ghost trail for a creature. One component keeps two source lists, skinned renderers and mesh
 * filters, and at each interval turns every live source into a separate ghost node. Each ghost
 * carries a second component that dims its tint every frame and, when its life is over, calls back
 * to the generator, which forgets and destroys it. The generator's settings are copied into a
 * ghost at its birth, so later changes reach new ghosts only.
 */
#include "actor/looks/effect_ghost_motion.h"

#include <algorithm>

#include "actor/model/attachment_behavior.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"

namespace ActorSystem {

REGISTER_CLASS(EffectGhostMotion, engine::Component);
REGISTER_CLASS(GhostFadeOut, engine::Component);

namespace {

constexpr const char* kGhostShader = "Custom/Effects/Additive";
constexpr const char* kGhostName = "Ghost";

}  // namespace

void EffectGhostMotion::Describe(engine::Type<EffectGhostMotion>& type) {
    type.Field("ghostInterval", &EffectGhostMotion::ghostInterval)
        .Field("ghostLifeCycle", &EffectGhostMotion::ghostLifeCycle)
        .Field("ghostColor", &EffectGhostMotion::ghostColor);
}

// The flag starts raised so that the first frame builds the source lists.
void EffectGhostMotion::DidWake() {
    ghostShader = GameLogic::ShaderManager::Find(kGhostShader);
    isAttachmentDirty = true;
}

// Only raises a flag, so several parts changing within one frame cost a single rebuild.
void EffectGhostMotion::CheckAttachmentDirty(eBodyParts partID) {
    if (includeParts && std::ranges::find(*includeParts, partID) != includeParts->end()) {
        isAttachmentDirty = true;
    }
}

// Rebuilding comes first so that a snapshot in the same frame copies the current parts.
void EffectGhostMotion::FrameStep() {
    if (std::exchange(isAttachmentDirty, false)) {
        RebuildSources();
    }
    if (engine::Time::Now() - lastGenerateTime > ghostInterval) {
        // The clock restarts from now rather than advancing by the interval, so a long frame
        // yields one snapshot, not a burst: with an interval of 0.1, a frame of 0.25 seconds
        // leaves one ghost.
        lastGenerateTime = engine::Time::Now();
        TakeSnapshot();
    }
}

void EffectGhostMotion::RebuildSources() {
    mfs.clear();
    smrs.clear();
    if (!includeParts) {
        return;
    }
    for (const engine::Handle<AttachmentBehavior>& part :
         GetNode().GetComponentsInChildren<AttachmentBehavior>()) {
        if (std::ranges::find(*includeParts, part->BodyPartID) == includeParts->end()) {
            continue;
        }
        for (const engine::Handle<engine::Renderer>& renderer : part->RendererArray) {
            // A plain mesh is remembered by its filter, whose node is cloned later; a skinned one
            // by its renderer, which has to be baked afresh for each snapshot.
            if (dynamic_cast<engine::MeshRenderer*>(renderer.Get())) {
                if (const engine::Handle<engine::MeshFilter> filter =
                        renderer->GetComponent<engine::MeshFilter>()) {
                    mfs.push_back(filter);
                }
            } else if (auto* skinned = dynamic_cast<engine::SkinnedRenderer*>(renderer.Get())) {
                smrs.emplace_back(skinned);
            }
        }
    }
}

void EffectGhostMotion::TakeSnapshot() {
    for (const engine::Handle<engine::SkinnedRenderer>& source : smrs) {
        if (!source) {
            continue;
        }
        const engine::Handle<engine::Node> ghost = engine::Node::Create(kGhostName);
        ghost->AddComponent<engine::MeshFilter>()->SetMesh(source->Bake());
        ghost->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(source->SharedMaterial());
        FinishGhost(*ghost, source->GetNode());
    }
    for (const engine::Handle<engine::MeshFilter>& source : mfs) {
        if (source) {
            FinishGhost(*engine::Clone(source->GetNode()), source->GetNode());
        }
    }
}

void EffectGhostMotion::FinishGhost(engine::Node& ghost, const engine::Node& source) {
    const engine::Transform& from = source.GetTransform();
    ghost.GetTransform().SetPosition(from.Position());
    ghost.GetTransform().SetRotation(from.Rotation());
    // These fields must be filled in before DidStart runs, because it applies startColor straight
    // away.
    const engine::Handle<GhostFadeOut> fade = ghost.AddComponent<GhostFadeOut>();
    fade->lifeCycle = ghostLifeCycle;
    fade->startColor = ghostColor;
    fade->fadeOutCallback = {this, &EffectGhostMotion::FadeOutCallback};
    // A shader that is not registered leaves the copy as it was drawn.
    if (const engine::Handle<engine::MeshRenderer> renderer = ghost.GetComponent<engine::MeshRenderer>();
        renderer && ghostShader) {
        // The shader goes on the ghost's own material, since the shared one also belongs to the
        // source.
        renderer->OwnMaterial()->SetShader(ghostShader);
    }
    ghostObjs.emplace_back(&ghost);
}

void EffectGhostMotion::FadeOutCallback(engine::Node& go) {
    // The handle leaves the list first, while the node it is compared with still exists.
    std::erase(ghostObjs, engine::Handle<engine::Node>(&go));
    engine::DestroyNow(&go);
}

void GhostFadeOut::DidStart() {
    startTime = engine::Time::Now();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer) {
        engine::DestroyNow(&GetNode());
        return;
    }
    SetTint(startColor);
}

void GhostFadeOut::FrameStep() {
    const float elapsed = engine::Time::Now() - startTime;
    if (elapsed > lifeCycle) {
        // Three cases: a live generator takes the ghost back, a vanished one leaves the ghost to
        // destroy itself, and with no callback set nothing happens.
        if (fadeOutCallback.IsAlive()) {
            fadeOutCallback(GetNode());
        } else if (fadeOutCallback) {
            // Its generator went with its creature: nobody is left to take it back.
            engine::DestroyNow(&GetNode());
        }
        // The node, and this component with it, may be gone by now, so no member may be touched
        // after the callback.
        return;
    }
    if (meshRenderer) {
        // Falls linearly from 1 to 0: with a life of 2 seconds, 0.5 seconds in gives k = 0.75.
        // Colour and alpha shrink together.
        const float k = (lifeCycle - elapsed) / lifeCycle;
        SetTint({startColor.r * k, startColor.g * k, startColor.b * k, startColor.a * k});
    }
}

void GhostFadeOut::SetTint(engine::Color tint) {
    // Starts from the renderer's present properties so that setting the tint keeps the others.
    engine::PropertyBlock block = meshRenderer->Properties();
    block.SetColor(GameLogic::ShaderHelper::_TintColor, tint);
    meshRenderer->SetProperties(block);
}

}  // namespace ActorSystem
