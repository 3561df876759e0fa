#pragma once

#include <memory>
#include <vector>

#include "actor/model/body_parts.h"
#include "engine/base/delegate.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/component.h"

namespace ActorSystem {

/// Leaves fading copies of chosen body parts behind a creature while it is enabled: at every interval a
/// snapshot of their meshes, a skinned one baked in its present pose, stands where the part stood.
class EffectGhostMotion : public engine::Component {
public:
    static void Describe(engine::Type<EffectGhostMotion>& type);

    /// The lists of sources are built again at the next frame when the part is among those copied.
    void CheckAttachmentDirty(eBodyParts partID);
    const std::vector<engine::Handle<engine::Node>>& Ghosts() const { return ghostObjs; }

    /// Seconds between snapshots, and of a ghost's life.
    float ghostInterval = 0.1f;
    float ghostLifeCycle = 2.0f;
    engine::Color ghostColor{1, 1, 1, 1};
    /// Shared with whoever sets it; none copies nothing.
    std::shared_ptr<const std::vector<eBodyParts>> includeParts;

private:
    void DidWake() override;
    void FrameStep() override;
    void RebuildSources();
    void TakeSnapshot();
    void FinishGhost(engine::Node& ghost, const engine::Node& source);
    void FadeOutCallback(engine::Node& go);

    float lastGenerateTime = 0;
    engine::Shared<engine::Shader> ghostShader;
    std::vector<engine::Handle<engine::Node>> ghostObjs;
    std::vector<engine::Handle<engine::SkinnedRenderer>> smrs;
    std::vector<engine::Handle<engine::MeshFilter>> mfs;
    bool isAttachmentDirty = false;
};

/// Fades a ghost's tint to nothing over its life, and then hands the ghost back.
class GhostFadeOut : public engine::Component {
public:
    using FadeOutCallback = engine::Delegate<void(engine::Node& go)>;

    float lifeCycle = 2.0f;
    engine::Color startColor{0, 0, 0, 0};
    /// Without one the ghost stays, with its last tint; one whose generator is gone destroys the ghost.
    FadeOutCallback fadeOutCallback;

private:
    void DidStart() override;
    void FrameStep() override;
    void SetTint(engine::Color tint);

    float startTime = 0;
    engine::Handle<engine::MeshRenderer> meshRenderer;
};

}  // namespace ActorSystem
