/*
 * Attaches model parts to a skeleton and applies shadow, layer, sorting and visibility settings to
 * their renderers. AttachmentBehavior hangs its parts on named bones, passing the same bone lookup
 * down to nested parts, and can also serve as a name lookup for its own node tree.
 * AttachmentSkinBehavior binds a skinned renderer to the bones named in its data and releases it
 * again when despawned or when its skeleton is taken away. The codec at the end reads and clones
 * the hang entries.
 */
#include "actor/model/attachment_behavior.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

REGISTER_CLASS(AttachmentBehavior, engine::Component);
REGISTER_CLASS(AttachmentSkinBehavior, AttachmentBehavior);

namespace {

void CacheTree(engine::Node& node,
               std::unordered_map<std::string, engine::Handle<engine::Transform>>& cache) {
    cache.emplace(node.Name(), &node.GetTransform());
    for (engine::Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        CacheTree(*child, cache);
    }
}

}  // namespace

void AttachmentBehavior::Describe(engine::Type<AttachmentBehavior>& type) {
    // The strings are the names the fields are registered under, so they are independent of the
    // C++ names and must match the authored data.
    type.Field("_needControlAnimator", &AttachmentBehavior::_needControlAnimator)
        .Field("mPriority", &AttachmentBehavior::mPriority)
        .Field("mPoseID", &AttachmentBehavior::mPoseID)
        .Field("mHeightOffset", &AttachmentBehavior::mHeightOffset)
        .Field("mCastShadow", &AttachmentBehavior::mCastShadow)
        .Field("RendererArray", &AttachmentBehavior::RendererArray)
        .Field("IsRenderBody", &AttachmentBehavior::IsRenderBody)
        .Field("_hangNodes", &AttachmentBehavior::_hangNodes)
        .Field("BodyPartID", &AttachmentBehavior::BodyPartID)
        .Field("isCacheChildTransform", &AttachmentBehavior::isCacheChildTransform);
}

void AttachmentBehavior::CacheChildTransform() {
    // With isCacheChildTransform set the tree is walked once and later calls keep that result.
    // Without it each call rebuilds the map, which picks up nodes added or renamed since.
    if (isCacheChildTransform && m_hasHardPoints) {
        return;
    }
    m_HardPoints.clear();
    // Depth first, self first: the first node of a name wins.
    CacheTree(GetNode(), m_HardPoints);
    m_hasHardPoints = true;
}

bool AttachmentBehavior::GetHardPoint(const std::string& key, engine::Handle<engine::Transform>& node,
                                      bool /*logError*/) const {
    // Looks only in the map, so CacheChildTransform must have run first. On a miss node is cleared
    // rather than left with the caller's old value.
    const auto found = m_HardPoints.find(key);
    node = found != m_HardPoints.end() ? found->second : engine::Handle<engine::Transform>();
    return static_cast<bool>(node);
}

// Puts the hung parts back under this node, undoing the parenting done by BindMeshToBone. Empty
// entries are logged and skipped.
void AttachmentBehavior::ResetRelationNode() {
    for (std::size_t i = 0; i < _hangNodes.size(); ++i) {
        if (AttachmentBehavior* part = _hangNodes[i]._attachment.Get()) {
            part->GetTransform().SetParent(&GetTransform(), engine::Placement::KeepLocal);
        } else {
            engine::LogError("{0} _hangNodes {1} is Null", GetNode().Name(), i);
        }
    }
}

void AttachmentBehavior::SetActiveObj(bool active) {
    GetNode().SetActive(active);
    // Bound parts sit under skeleton bones, not under this node, so switching this node alone
    // would not reach them.
    for (const HangNode& hang : _hangNodes) {
        if (AttachmentBehavior* part = hang._attachment.Get()) {
            part->GetNode().SetActive(active);
        }
    }
}

void AttachmentBehavior::BindMeshToBone(IHardPointAccessor& boneDict) {
    for (std::size_t i = 0; i < _hangNodes.size(); ++i) {
        AttachmentBehavior* part = _hangNodes[i]._attachment.Get();
        if (!part) {
            engine::LogError("{0} _hangNodes {1} is Null", GetNode().Name(), i);
            continue;
        }
        engine::Handle<engine::Transform> node;
        // A part whose bone is not found keeps its present parent, and its own hang entries are
        // still bound below.
        if (boneDict.GetHardPoint(_hangNodes[i]._hangName, node, true, true) && node) {
            part->GetTransform().SetParent(node, engine::Placement::KeepLocal);
        }
        part->BindMeshToBone(boneDict);
    }
}

// Only passes the call on to the hung parts; the actual release is in AttachmentSkinBehavior.
void AttachmentBehavior::UnbindFrom(const engine::Node& skeleton) {
    for (const HangNode& hang : _hangNodes) {
        if (AttachmentBehavior* part = hang._attachment.Get()) {
            part->UnbindFrom(skeleton);
        }
    }
}

void AttachmentBehavior::EnableShadow(bool cast, bool recv) {
    // A part that is not set to cast shadows is left alone entirely: its receive setting and layer
    // do not change either.
    if (!mCastShadow) {
        return;
    }
    for (const engine::Handle<engine::Renderer>& handle : RendererArray) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetReceivesShadows(recv);
            renderer->SetCastsShadows(cast);
            renderer->GetNode().SetLayer(cast ? SceneMap::SceneDefault::LAYER_SHADOWCAST
                                              : SceneMap::SceneDefault::LAYER_ACTOR);
        }
    }
}

// The shadow layer is a request, not a plain value. Effect renderers get the actor layer instead,
// and the part's own renderers get the shadow layer only if mCastShadow is set. With any other
// layer all of them get that layer.
void AttachmentBehavior::SetRendererLayer(int layer) {
    const bool shadows = layer == SceneMap::SceneDefault::LAYER_SHADOWCAST;
    // Covers every renderer below this node, the part's own included, so it has to run before the
    // loop that gives those their final layer.
    SetEffectNodeLayer(shadows ? SceneMap::SceneDefault::LAYER_ACTOR : layer);
    const int own = shadows ? (mCastShadow ? SceneMap::SceneDefault::LAYER_SHADOWCAST
                                           : SceneMap::SceneDefault::LAYER_ACTOR)
                            : layer;
    for (const engine::Handle<engine::Renderer>& handle : RendererArray) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->GetNode().SetLayer(own);
        }
    }
}

void AttachmentBehavior::SetRendererEnable(bool enable) {
    // RendererArray is walked separately so that entries outside this node's tree are switched as
    // well.
    for (const engine::Handle<engine::Renderer>& handle : RendererArray) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetEnabled(enable);
        }
    }
    SetEffectNodeEnable(enable);
}

void AttachmentBehavior::SetEffectNodeLayer(int layer) {
    // Inactive nodes are included, so an effect switched on later already has the right layer.
    for (const engine::Handle<engine::Renderer>& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->GetNode().SetLayer(layer);
    }
}

void AttachmentBehavior::SetRenderOrder(const std::string& sortingLayerName, int order) {
    static const engine::PropertyId depth_write("_ZWrite");
    for (const engine::Handle<engine::Renderer>& handle : RendererArray) {
        if (engine::Renderer* renderer = handle.Get()) {
            renderer->SetSortingLayerName(sortingLayerName);
            renderer->SetSortingOrder(order);
            // This writes to the shared material, so turning off depth writing reaches whatever
            // else uses that material.
            if (const engine::Shared<engine::Material> material = renderer->SharedMaterial()) {
                material->SetFloat(depth_write, 0);
            }
        }
    }
}

void AttachmentBehavior::SetEffectNodeEnable(bool enable) {
    for (const engine::Handle<engine::Renderer>& renderer :
         GetNode().GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        renderer->SetEnabled(enable);
    }
}

std::vector<engine::PropertyBlock>& AttachmentBehavior::GetMaterialPropertyBlock() {
    // One block per entry of RendererArray, matched by index. The size is taken on the first call
    // that finds renderers, so the array should be filled by then.
    if (_materialPropertyBlock.empty()) {
        _materialPropertyBlock.resize(RendererArray.size());
    }
    return _materialPropertyBlock;
}

void AttachmentSkinBehavior::Describe(engine::Type<AttachmentSkinBehavior>& type) {
    type.Field("_skinedMeshRender", &AttachmentSkinBehavior::_skinedMeshRender)
        .Field("rootBone", &AttachmentSkinBehavior::rootBone)
        .Field("bones", &AttachmentSkinBehavior::bones);
}

// Lets go of the bones and clears m_hasBound, without which DOBindMeshToBone would return early
// and never bind to the next skeleton.
void AttachmentSkinBehavior::OnDespawn() {
    if (engine::SkinnedRenderer* renderer = _skinedMeshRender.Get()) {
        renderer->SetRootBone({});
        renderer->SetBones({});
    }
    m_hasBound = false;
}

void AttachmentSkinBehavior::UnbindFrom(const engine::Node& skeleton) {
    AttachmentBehavior::UnbindFrom(skeleton);
    const engine::SkinnedRenderer* renderer = _skinedMeshRender.Get();
    // Releases only if the bound root bone lies within the given skeleton, so a part bound to
    // another one keeps its bones.
    if (m_hasBound && renderer && renderer->RootBone() &&
        renderer->RootBone()->GetNode().IsWithin(skeleton)) {
        OnDespawn();
    }
}

// Binds all bones or none. Skin weights refer to bones by index, so the list must be complete and
// in the order of the names. If the root or a bone is missing, the renderer is cleared and
// m_hasBound stays false, which allows a later call to try again.
void AttachmentSkinBehavior::DOBindMeshToBone(IHardPointAccessor& boneMap) {
    if (m_hasBound) {
        return;
    }
    engine::SkinnedRenderer* renderer = _skinedMeshRender.Get();
    if (!renderer) {
        engine::LogError("Empty _skinedMeshRender");
        return;
    }
    engine::Handle<engine::Transform> root;
    if (boneMap.GetHardPoint(rootBone, root, false, true) && root) {
        std::vector<engine::Handle<engine::Transform>> found;
        for (const std::string& name : bones) {
            engine::Handle<engine::Transform> bone;
            if (!boneMap.GetHardPoint(name, bone, false, true) || !bone) {
                break;
            }
            found.push_back(bone);
        }
        // With 30 names and the 12th missing, the loop stops with 11 found, and 11 is not 30, so
        // nothing is bound. An empty name list passes as 0 equals 0 and sets just the root.
        if (found.size() == bones.size()) {
            renderer->SetRootBone(root);
            renderer->SetBones(std::move(found));
            m_hasBound = true;
            return;
        }
    }
    renderer->SetBones({});
    renderer->SetRootBone({});
}

}  // namespace ActorSystem

namespace engine {

void FieldCodec<ActorSystem::HangNode>::Read(ActorSystem::HangNode& field, const Authored& value) {
    field._hangName = ReadAs<std::string>(value["_hangName"]);
    field._attachment = ReadAs<Handle<ActorSystem::AttachmentBehavior>>(value["_attachment"]);
}

void FieldCodec<ActorSystem::HangNode>::Copy(ActorSystem::HangNode& to, const ActorSystem::HangNode& from,
                                             const CloneMap& map) {
    to._hangName = from._hangName;
    // The name is copied as it is, but the handle goes through its own codec with the clone map,
    // so that a copy can refer to the cloned part instead of the source's.
    FieldCodec<Handle<ActorSystem::AttachmentBehavior>>::Copy(to._attachment, from._attachment, map);
}

}  // namespace engine
