/*
 * Keeps a blob shadow under an entity's root. SetupRoot picks the way of following: a ground
 * shadow hangs under the entity manager and is moved by LateStep through DetectGround, while any
 * other rides along as a child of the root. DetectGround stores its last result in m_placed and
 * answers from it until the root or the grid's heights change.
 */
#include "entity/creature/shadow_node.h"

#include "engine/math/rotation.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
#include "entity/objects/scene_object.h"
#include "scene/grid/grid_map.h"

namespace GameLogic {

namespace {

constexpr engine::Color kPlayerShadowTint{0.3f, 0.3f, 0.3f, 0.3f};
constexpr float kPlayerShadowScale = 0.9f;

}  // namespace

REGISTER_CLASS(ShadowNode, PoolSystem::PooledAsset);

void ShadowNode::Describe(engine::Type<ShadowNode>& type) {
    type.Field("IsOnGround", &ShadowNode::IsOnGround)
        .Field("PlayerShadow", &ShadowNode::PlayerShadow)
        .Field("DefaultShadow", &ShadowNode::DefaultShadow)
        .Field("offset", &ShadowNode::offset)
        .Field("withRotation", &ShadowNode::withRotation)
        .Field("NeedUpdate", &ShadowNode::NeedUpdate);
}

void ShadowNode::SetupRoot(engine::Transform& root, const SceneObject* grounder) {
    // A pooled shadow may come to a new root, so the placement under the previous one must not
    // answer for it.
    m_placed.reset();
    m_grounder = grounder;
    if (IsOnGround) {
        RootNode = root;
        // Outside the root's hierarchy, so that it keeps to the ground when the root jumps.
        const engine::Handle<EntityManager> manager = EntityManager::Instance();
        GetTransform().SetParent(manager ? &manager->GetTransform() : nullptr, engine::Placement::KeepLocal);
        SetEnabled(true);
    } else {
        GetTransform().SetParent(root, engine::Placement::KeepLocal);
        SetEnabled(false);
    }
}

void ShadowNode::LateStep() {
    DetectGround();
}

bool ShadowNode::DetectGround() {
    // RootNode must be set, which SetupRoot does for a shadow that lies on the ground.
    engine::Transform& root = *RootNode;
    const engine::Vector3 position = root.Position();
    const AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
    // With rotation off this stays the default value, so a root that merely turns does not void
    // the stored placement.
    const engine::Quaternion rotation = withRotation ? root.LocalRotation() : engine::Quaternion{};
    if (m_placed && m_placed->root_position == position && m_placed->root_rotation == rotation &&
        m_placed->heights_version == grid.HeightsVersion()) {
        return m_placed->grounded;
    }
    float height = position.y;
    const SceneObject* grounder = m_grounder.Get();
    const bool grounded = grounder ? grounder->GridHeight(position.x, position.z, height)
                                   : grid.DetectGround(position.x, position.z, height);
    engine::Transform& transform = GetTransform();
    if (withRotation) {
        // Only the yaw is taken over: a root at (10, 90, 0) gives (0, 90, 0), so the shadow does
        // not tilt with it.
        transform.SetLocalEulerAngles({0, root.LocalEulerAngles().y, 0});
    }
    // With the root at height 3 over ground at 1 the shadow lies at 1; where no ground is found it
    // lies at 3.
    transform.SetPosition({position.x, grounded ? height : position.y, position.z});
    m_placed = Placed{position, rotation, grid.HeightsVersion(), grounded};
    return grounded;
}

// Expects a mesh renderer on the shadow's own object.
void ShadowNode::SetPlayerShadow() {
    const engine::Handle<engine::MeshRenderer> renderer = GetComponent<engine::MeshRenderer>();
    material = renderer->OwnMaterial();
    material->SetTexture("_MainTex", PlayerShadow);
    material->SetColor("_TintColor", kPlayerShadowTint);
    GetTransform().SetLocalScale({kPlayerShadowScale, kPlayerShadowScale, kPlayerShadowScale});
}

}  // namespace GameLogic
