#include "entity/creature/shadow_node.h"

#include "engine/math/rotation.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/shading/texture.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/manager/entity_manager.h"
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

void ShadowNode::SetupRoot(engine::Transform& root) {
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
    engine::Transform& root = *RootNode;
    const engine::Vector3 position = root.Position();
    float height = position.y;
    const bool grounded = AStarPathFinder::GridMap::Instance().DetectGround(position.x, position.z, height);
    if (withRotation) {
        GetTransform().SetLocalEulerAngles({0, root.LocalEulerAngles().y, 0});
    }
    GetTransform().SetPosition({position.x, grounded ? height : position.y, position.z});
    return grounded;
}

void ShadowNode::SetPlayerShadow() {
    const engine::Handle<engine::MeshRenderer> renderer = GetComponent<engine::MeshRenderer>();
    material = renderer->OwnMaterial();
    material->SetTexture("_MainTex", PlayerShadow);
    material->SetColor("_TintColor", kPlayerShadowTint);
    GetTransform().SetLocalScale({kPlayerShadowScale, kPlayerShadowScale, kPlayerShadowScale});
}

}  // namespace GameLogic
