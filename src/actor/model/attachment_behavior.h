#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "actor/model/body_parts.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/shading/property_block.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/types/field_codec.h"
#include "engine/scene/types/type.h"
#include "resources/pools/attachment_pooled_asset.h"

namespace ActorSystem {

class AttachmentBehavior;

/// Finds a node by hard-point name. The model builder and the slots answer it.
class IHardPointAccessor {
public:
    virtual ~IHardPointAccessor() = default;
    virtual bool GetHardPoint(const std::string& name, engine::Handle<engine::Transform>& node, bool findAll,
                              bool logError) = 0;
};

/// A sub-part of a part's template that hangs on one of the body's hard points.
struct HangNode {
    std::string _hangName;
    engine::Handle<AttachmentBehavior> _attachment;
};

/// What the rest of the game sees of a model part: its renderers, its pose and height, its hang nodes, and a
/// cache of its nodes by name for hard-point look-ups.
class AttachmentBehavior : public engine::Component, public PoolSystem::IPooledAttachment {
public:
    static void Describe(engine::Type<AttachmentBehavior>& type);

    virtual void CacheChildTransform();
    bool GetHardPoint(const std::string& key, engine::Handle<engine::Transform>& node, bool logError) const;
    void ResetRelationNode();
    void SetActiveObj(bool active);
    virtual void BindMeshToBone(IHardPointAccessor& boneDict);
    virtual void BindMeshToGameObject(IHardPointAccessor& /*bone*/) {}
    /// Lets go of the bones that lie in `skeleton`, here and in the hang nodes' sub-parts, so that the next
    /// binding finds them on another body.
    virtual void UnbindFrom(const engine::Node& skeleton);
    void EnableShadow(bool cast, bool recv);
    void SetRendererLayer(int layer);
    void SetRendererEnable(bool enable);
    /// Puts every renderer of the part into one sorting slot, and turns depth writing off in the materials
    /// that it shares with others.
    void SetRenderOrder(const std::string& sortingLayerName, int order);
    void SetEffectNodeLayer(int layer);
    void SetEffectNodeEnable(bool enable);
    /// One block a renderer, made on the first call; empty while there are no renderers.
    std::vector<engine::PropertyBlock>& GetMaterialPropertyBlock();
    void OnDespawn() override {}

    bool _needControlAnimator = false;
    int mPriority = -1;
    int mPoseID = 0;
    float mHeightOffset = 0;
    bool mCastShadow = true;
    std::vector<engine::Handle<engine::Renderer>> RendererArray;
    eRenderBody IsRenderBody = eRenderBody::eNone;
    std::vector<HangNode> _hangNodes;
    eBodyParts BodyPartID = eBodyParts::UNKNOWN;
    bool isCacheChildTransform = true;

private:
    std::vector<engine::PropertyBlock> _materialPropertyBlock;
    bool m_hasHardPoints = false;
    std::unordered_map<std::string, engine::Handle<engine::Transform>> m_HardPoints;
};

/// A skinned mesh whose bones are given by name, bound to whichever skeleton has them.
class AttachmentSkinBehavior : public AttachmentBehavior {
public:
    static void Describe(engine::Type<AttachmentSkinBehavior>& type);

    void BindMeshToBone(IHardPointAccessor& boneDict) override { DOBindMeshToBone(boneDict); }
    void BindMeshToGameObject(IHardPointAccessor& boneMap) override { DOBindMeshToBone(boneMap); }
    /// Unbinds, so that the skin is bound again in its next life.
    void OnDespawn() override;
    void UnbindFrom(const engine::Node& skeleton) override;
    bool IsBound() const { return m_hasBound; }

    engine::Handle<engine::SkinnedRenderer> _skinedMeshRender;
    std::string rootBone;
    /// In the mesh's bone order.
    std::vector<std::string> bones;

private:
    void DOBindMeshToBone(IHardPointAccessor& boneMap);

    bool m_hasBound = false;
};

}  // namespace ActorSystem

namespace engine {

template <>
struct FieldCodec<ActorSystem::HangNode> {
    static void Read(ActorSystem::HangNode& field, const Authored& value);
    static void Copy(ActorSystem::HangNode& to, const ActorSystem::HangNode& from, const CloneMap& map);
};

}  // namespace engine
