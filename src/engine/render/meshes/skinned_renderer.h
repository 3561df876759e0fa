#pragma once

#include <memory>
#include <vector>

#include "engine/render/meshes/mesh.h"
#include "engine/render/view/renderer.h"

namespace engine {

class BoneBlock;

/// Draws a mesh that is bent by bones, which are ordinary transforms anywhere in the scene. Its own transform
/// does not move it. While any bone is missing it draws nothing.
class SkinnedRenderer final : public Renderer {
public:
    static void Describe(Type<SkinnedRenderer>& type);

    const Shared<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(Shared<Mesh> mesh) {
        m_mesh = std::move(mesh);
        m_root_found_mesh = nullptr;
    }
    /// Matched by index to the mesh's bind poses.
    const std::vector<Handle<Transform>>& Bones() const { return m_bones; }
    void SetBones(std::vector<Handle<Transform>> bones) {
        m_bones = std::move(bones);
        m_block.reset();
        m_root_found_mesh = nullptr;
    }
    /// What the bounds follow.
    Handle<Transform> RootBone() const { return m_root_bone; }
    void SetRootBone(Handle<Transform> bone) {
        m_root_bone = bone;
        m_block.reset();
        m_root_found_mesh = nullptr;
    }

    /// There is a skinned mesh, and a living bone for each of its bind poses.
    bool IsBound() const;

    /// The present pose as a rigid mesh, relative to the renderer's position and rotation and with the scale
    /// baked in. It has no vertices when the renderer is not bound.
    Shared<Mesh> Bake() const;

    Bounds WorldBounds() const override;
    bool IsVisibleInShownLayer(const View& view) const override;
    void AddDrawItems(const View& view, DrawList& items) override;

private:
    /// From the mesh's space to the world's, for each bone.
    void FillPalette(std::vector<Matrix4>& palette) const;
    /// The block that holds the bones, found again whenever it dissolved or the bones were set; null when
    /// none does.
    const BoneBlock* BonesBlock() const;
    /// The block that was last found, while it lives and is intact, without a search for one; else null.
    const BoneBlock* LastBlock() const;
    /// A skinned mesh, and at least as many bones as it has bind poses, alive or not.
    bool HasBonesForMesh() const;
    /// IsBound, without a look at each bone while one intact block holds them all: destroying any of them
    /// breaks it up first.
    bool CanDraw() const;
    /// WorldBounds, and in `bound` whether the skin is bound as CanDraw finds it, but only through the block
    /// that was last found, without a search for one: the bounds are asked for far more often than a block
    /// forms, and culling needs both.
    Bounds BoundsAsLastFound(bool& bound) const;
    /// The mesh's bounds in the root bone's space, with room for its limbs to move.
    Bounds BoundsAroundRoot() const;
    /// The root bone, or the first bone without one; null when there is none or it is gone.
    const Transform* BoundsRoot() const;
    /// The root bone's bind pose, or none.
    const Matrix4* RootBindPose() const;

    Shared<Mesh> m_mesh;
    std::vector<Handle<Transform>> m_bones;
    Handle<Transform> m_root_bone;
    /// Reused by every frame's drawing.
    mutable std::vector<Matrix4> m_palette;
    // The bones' places in their block, which reads them side by side. Bones are only ever set whole, by
    // SetBones or as a field of a new renderer, so a block that is still intact still holds them.
    mutable std::weak_ptr<const BoneBlock> m_block;
    /// What m_block points to, read while m_block has not expired. A reader asks the weak pointer whether the
    /// block lives and takes no reference: taking one costs two atomic operations, and nothing a reader calls
    /// between the question and its last use of the block can destroy it.
    mutable const BoneBlock* m_block_seen = nullptr;
    mutable std::vector<int> m_block_places;
    /// Every bone has its place in m_block.
    mutable bool m_block_holds_all = false;
    /// The first bone's place when every bone lies at the place after the one before, else -1.
    mutable int m_block_first = -1;
    /// The place in m_block of the bone that the bounds follow, or kNotBone.
    mutable int m_root_place = -1;
    // The mesh that the root bone's bind pose was found for, as bones are set (see m_block), and its index
    // or -1.
    mutable const Mesh* m_root_found_mesh = nullptr;
    mutable int m_root_index = -1;
};

}  // namespace engine
