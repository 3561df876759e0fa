#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "resources/pools/pooled_asset.h"

/// The blob shadow. Its members live in shadow_node.cpp.

namespace engine {
class Material;
class Texture;
class Transform;
}  // namespace engine

namespace GameLogic {

class SceneObject;

/// The pooled blob shadow of an entity. One that lies on the ground follows its root from outside the root's
/// hierarchy, on the ground grid's height; any other is a child of the root.
class ShadowNode : public PoolSystem::PooledAsset {
public:
    static void Describe(engine::Type<ShadowNode>& type);

    /// Under the entity manager's object and enabled when it lies on the ground, else under `root` and
    /// disabled. Keeps no world placement either way. `grounder`, when given, is the object that `root`
    /// places: the shadow asks the ground grid through it, which may know the answer already.
    void SetupRoot(engine::Transform& root, const SceneObject* grounder = nullptr);
    /// Moves under the root onto the grid's height, or the root's own where the grid has none. Answers
    /// whether the grid had one.
    bool DetectGround();
    /// The main player's look: its texture, a grey tint and a smaller scale.
    void SetPlayerShadow();

    /// The root it follows; set only when it lies on the ground.
    engine::Handle<engine::Transform> RootNode;
    bool IsOnGround = false;
    engine::Shared<engine::Texture> PlayerShadow;
    engine::Shared<engine::Texture> DefaultShadow;
    /// The material in use after SetPlayerShadow.
    engine::Shared<engine::Material> material;
    engine::Vector3 offset{0, 0.1f, 0};
    /// It turns with its root's yaw.
    bool withRotation = false;
    bool NeedUpdate = false;

protected:
    void LateStep() override;

private:
    /// Where the root stood, and how it turned, when the shadow was last placed under it, on which grid,
    /// and whether that grid had ground there. Most roots stand still most of the time, and then the
    /// shadow stays as it was placed. Dropped by SetupRoot.
    struct Placed {
        engine::Vector3 root_position;
        engine::Quaternion root_rotation;
        std::uint32_t heights_version = 0;
        bool grounded = false;
    };
    std::optional<Placed> m_placed;
    /// Set by SetupRoot; empty for a root that no scene object places.
    engine::Handle<const SceneObject> m_grounder;
};

}  // namespace GameLogic
