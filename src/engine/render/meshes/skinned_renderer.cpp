/*
 * Draws a mesh bent by bones, and can bake its present pose into a rigid mesh. FillPalette makes
 * one matrix for each bind pose, from the mesh's rest space to the world, and both AddDrawItems
 * and Bake use it. Where a BoneBlock holds the bones, their matrices are read from it; BonesBlock
 * finds the block and refreshes all that is remembered about it. Culling goes through
 * BoundsAsLastFound, which uses the last block found but never searches for one. FillPalette needs
 * a mesh and living bones, so its callers check CanDraw or IsBound first.
 */
#include "engine/render/meshes/skinned_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/work_counts.h"
#include "engine/scene/bone_block.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(SkinnedRenderer, Renderer);

namespace {

/// How much larger than the mesh at rest its bounds are taken, so that limbs may move.
constexpr float kLimbRoom = 1.5f;

}  // namespace

void SkinnedRenderer::Describe(Type<SkinnedRenderer>& type) {
    type.Field("mesh", &SkinnedRenderer::m_mesh)
        .Field("bones", &SkinnedRenderer::m_bones)
        .Field("rootBone", &SkinnedRenderer::m_root_bone);
}

bool SkinnedRenderer::HasBonesForMesh() const {
    // More bones than bind poses are allowed; the extra ones are not used for skinning.
    return m_mesh && !m_mesh->Data().skin.empty() && m_bones.size() >= m_mesh->Data().bind_poses.size();
}

bool SkinnedRenderer::IsBound() const {
    if (!HasBonesForMesh()) {
        return false;
    }
    // Only bones with a bind pose must be alive: with 20 bind poses and 22 bones, the last two may
    // be gone.
    const std::size_t needed = m_mesh->Data().bind_poses.size();
    for (std::size_t i = 0; i < needed; ++i) {
        if (!m_bones[i]) {
            return false;
        }
    }
    return true;
}

const BoneBlock* SkinnedRenderer::LastBlock() const {
    // The order matters: m_block_seen may be followed only once m_block is known not to have
    // expired.
    return !m_block.expired() && m_block_seen->IsIntact() ? m_block_seen : nullptr;
}

// The pointer returned owns nothing, and the local reference ends here. While no intact block is
// known, each call searches again.
const BoneBlock* SkinnedRenderer::BonesBlock() const {
    if (const BoneBlock* block = LastBlock()) {
        return block;
    }
    std::shared_ptr<const BoneBlock> block;
    // The first living bone that lies in a block decides which block is used; bones outside it are
    // marked kNotBone below.
    for (const Handle<Transform>& bone : m_bones) {
        if (const Transform* alive = bone.Get()) {
            block = BoneBlock::Holding(*alive);
        }
        if (block) {
            break;
        }
    }
    m_block = block;
    m_block_seen = block.get();
    m_block_places.clear();
    for (const Handle<Transform>& bone : m_bones) {
        const Transform* alive = bone.Get();
        m_block_places.push_back(block && alive ? block->PlaceOf(*alive) : BoneBlock::kNotBone);
    }
    m_block_holds_all =
        block && std::ranges::find(m_block_places, BoneBlock::kNotBone) == m_block_places.end();
    m_block_first = m_block_holds_all && !m_block_places.empty() ? m_block_places.front() : -1;
    const Transform* root = BoundsRoot();
    m_root_place = block && root ? block->PlaceOf(*root) : BoneBlock::kNotBone;
    // Places 5, 6, 7 keep m_block_first at 5. With 5, 7, 8 the second is not 5 + 1, so it becomes
    // -1 and the places are read one by one.
    for (std::size_t i = 0; m_block_first >= 0 && i < m_block_places.size(); ++i) {
        if (m_block_places[i] != m_block_first + static_cast<int>(i)) {
            m_block_first = -1;
        }
    }
    return block.get();
}

bool SkinnedRenderer::CanDraw() const {
    // BonesBlock must run before m_block_holds_all is read, since it may refresh it.
    return HasBonesForMesh() && ((BonesBlock() && m_block_holds_all) || IsBound());
}

void SkinnedRenderer::FillPalette(std::vector<Matrix4>& palette) const {
    const std::vector<Matrix4>& bind_poses = m_mesh->Data().bind_poses;
    palette.resize(bind_poses.size());
    // Bones in a block are read there, side by side, without a visit to each transform.
    const BoneBlock* block = BonesBlock();
    // From the cheapest way to the dearest: one unbroken run in the block, scattered places in the
    // block, then each bone by itself.
    if (block && m_block_first >= 0) {
        block->FillPalette(m_block_first, bind_poses, palette);
        return;
    }
    if (block && m_block_holds_all) {
        block->FillPalette(m_block_places, bind_poses, palette);
        return;
    }
    for (std::size_t i = 0; i < bind_poses.size(); ++i) {
        const int place = block ? m_block_places[i] : BoneBlock::kNotBone;
        const Matrix4& bone =
            place != BoneBlock::kNotBone ? block->LocalToWorld(place) : m_bones[i]->LocalToWorld();
        // The bind pose takes a vertex from the mesh's space into the bone's at rest, and the
        // bone's matrix takes it from there to the world.
        palette[i] = bone * bind_poses[i];
    }
}

const Transform* SkinnedRenderer::BoundsRoot() const {
    const Transform* root = m_root_bone.Get();
    // A root bone that was set but is gone also gives way to the first bone.
    return root || m_bones.empty() ? root : m_bones.front().Get();
}

const Matrix4* SkinnedRenderer::RootBindPose() const {
    const MeshData& data = m_mesh->Data();
    // The search runs once for each mesh, and a failed one is remembered as -1. The setters clear
    // m_root_found_mesh to force a new search.
    if (m_root_found_mesh != m_mesh.get()) {
        m_root_found_mesh = m_mesh.get();
        m_root_index = -1;
        for (std::size_t i = 0; i < data.bind_poses.size() && i < m_bones.size(); ++i) {
            if (m_bones[i] == m_root_bone) {
                m_root_index = static_cast<int>(i);
                break;
            }
        }
    }
    // The index is checked again because the cache goes by the mesh's address, and its bind poses
    // may have become fewer since.
    return m_root_index >= 0 && static_cast<std::size_t>(m_root_index) < data.bind_poses.size()
               ? &data.bind_poses[static_cast<std::size_t>(m_root_index)]
               : nullptr;
}

Bounds SkinnedRenderer::BoundsAroundRoot() const {
    Bounds bounds = m_mesh->GetBounds();
    if (const Matrix4* bind_pose = RootBindPose()) {
        bounds = bounds.Transformed(*bind_pose);
    }
    // Grows about the centre: an extent of 2 becomes 3.
    bounds.extents *= kLimbRoom;
    return bounds;
}

Bounds SkinnedRenderer::WorldBounds() const {
    bool bound = false;
    return BoundsAsLastFound(bound);
}

Bounds SkinnedRenderer::BoundsAsLastFound(bool& bound) const {
    const BoneBlock* block = LastBlock();
    const bool in_block = block != nullptr;
    bound = (in_block && m_block_holds_all && HasBonesForMesh()) || IsBound();
    if (!bound) {
        // A box without size at the renderer's own position, as there is no pose to measure.
        return {GetTransform().Position(), Vector3()};
    }
    // A root bone in a block gives its matrix without the block's pass over every bone: the skin's own
    // drawing reads them all.
    const int place = in_block ? m_root_place : BoneBlock::kNotBone;
    // The root may lie outside the block or there may be no block; its transform is then asked
    // directly.
    if (place == BoneBlock::kNotBone) {
        return BoundsAroundRoot().Transformed(BoundsRoot()->LocalToWorld());
    }
    // Culling and the draw list both ask: the block gives the second the matrix that it made for the first.
    return BoundsAroundRoot().Transformed(block->WorldMatrix(place));
}

bool SkinnedRenderer::IsVisibleInShownLayer(const View& view) const {
    // One unbound is seen nowhere.
    bool bound = false;
    // One call gives both answers, so the bones are not checked twice. `bound` is set before any
    // return.
    const Bounds bounds = BoundsAsLastFound(bound);
    return bound && view.frustum.Intersects(bounds);
}

void SkinnedRenderer::AddDrawItems(const View& /*view*/, DrawList& items) {
    if (!CanDraw()) {
        return;
    }
    FillPalette(m_palette);
    WorkCounts& work = Work();
    ++work.palettes;
    work.palette_bones += static_cast<std::int64_t>(m_palette.size());
    // The palette already leads to the world, so the model matrix is the identity.
    AddForEachMaterial({.mesh = m_mesh.get(), .model = Matrix4(1), .bones = m_palette}, items);
}

Shared<Mesh> SkinnedRenderer::Bake() const {
    if (!IsBound()) {
        return MakeShared<Mesh>();
    }
    std::vector<Matrix4> palette;
    FillPalette(palette);
    const Transform& own = GetTransform();
    // Scale is left out of the inverse, so it stays in the baked vertices. For an unrotated
    // renderer at x = 3, a vertex at world x = 5 is baked at x = 2.
    const Matrix4 to_local =
        glm::inverse(glm::translate(Matrix4(1), own.Position()) * glm::mat4_cast(own.Rotation()));
    for (Matrix4& matrix : palette) {
        matrix = to_local * matrix;
    }
    // A copy: the shared mesh keeps its rest pose.
    MeshData data = m_mesh->Data();
    for (std::size_t v = 0; v < data.vertices.size(); ++v) {
        const SkinWeights& skin = data.skin[v];
        // Starts from zero, not the identity, as it is a weighted sum. With weights that add up to
        // 1 it stays an affine matrix.
        Matrix4 blended(0);
        for (int i = 0; i < 4; ++i) {
            blended += palette[skin.bones[i]] * skin.weights[i];
        }
        Vertex& vertex = data.vertices[v];
        vertex.position = Vector3(blended * Vector4(vertex.position, 1));
        // Normals take the inverse transpose and tangents the plain matrix, because tangents lie
        // along the surface. The tangent's w is a sign, not a direction, and is kept.
        const glm::mat3 axes = glm::inverseTranspose(glm::mat3(blended));
        vertex.normal = Normalized(axes * vertex.normal);
        vertex.tangent = Vector4(Normalized(glm::mat3(blended) * Vector3(vertex.tangent)), vertex.tangent.w);
    }
    // Only after the loop, which reads the weights. Without them the result counts as a rigid
    // mesh.
    data.skin.clear();
    data.bind_poses.clear();
    auto mesh = MakeShared<Mesh>(std::move(data));
    mesh->SetName(m_mesh->Name());
    return mesh;
}

}  // namespace engine
