#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/math/rotation.h"
#include "engine/scene/transform.h"

namespace engine {

/// The bones of one skeleton kept together: their poses lie side by side, parents before children, their
/// matrices likewise in an array of their own, and they share one staleness. Moving the skeleton marks one
/// flag instead of every bone, and reading any bone's matrix refreshes them all in one forward pass. A skin
/// and its bounds may read the matrices without that pass keeping them, see FillPalette. A change
/// to the tree around the bones (a bone or a child of one reparented or destroyed, a component added to or
/// removed from a bone, a transform replaced) dissolves the block, and its bones go on as plain transforms
/// with the same values.
class BoneBlock : public std::enable_shared_from_this<BoneBlock> {
public:
    static constexpr int kNotBone = -1;

    /// Gathers the nodes on the paths from below `root` down to each of `bones`, stopping at a node whose
    /// transform is of a derived class or in another block. `places` gets each bone's place in the block,
    /// or kNotBone for one that is missing, not below `root`, or was stopped at.
    BoneBlock(const Transform& root, std::span<Transform* const> bones, std::vector<int>& places);
    ~BoneBlock();
    BoneBlock(const BoneBlock&) = delete;
    BoneBlock& operator=(const BoneBlock&) = delete;

    /// False once dissolved. A block that gathered no bones stays intact.
    bool IsIntact() const { return !m_dissolved; }
    std::size_t Size() const { return m_members.size(); }

    const TransformPose& Pose(int bone) const { return m_poses[static_cast<std::size_t>(bone)]; }
    /// What the bone's Transform::LocalToWorld gives.
    const Matrix4& LocalToWorld(int bone) const;
    /// The same, but while the bones are stale it is made from the poses above the bone alone, and kept
    /// only until the next move: for a skin's bounds, which follow one bone and are asked for by culling
    /// and by the draw list. A read all the same for who hears of moves.
    Matrix4 WorldMatrix(int bone) const;
    /// Writes `palette[i]` = LocalToWorld(places[i]) * bind_poses[i] for each of the bind poses. The first
    /// skin drawn after a move makes the matrices where they stay in the cache and keeps none, since most
    /// skeletons are read by their skin alone, once a frame, and every matrix kept would cost a cache line
    /// that a crowd has long evicted by then; a second read before the next move keeps them.
    void FillPalette(std::span<const int> places, std::span<const Matrix4> bind_poses,
                     std::span<Matrix4> palette) const;
    /// The same for a skin whose bones lie in the block in its own order, from `first` on: most skins.
    void FillPalette(int first, std::span<const Matrix4> bind_poses, std::span<Matrix4> palette) const;
    /// The bone's place, or kNotBone when the transform is not in this block.
    int PlaceOf(const Transform& transform) const;
    /// The block that holds the transform, when one does and is shared.
    static std::shared_ptr<const BoneBlock> Holding(const Transform& transform);
    /// What Transform::SetLocalPose does to the bone. Inline: an animator sets every bone of its body each
    /// frame.
    void SetLocalPose(int bone, Vector3 position, Quaternion rotation, Vector3 scale) {
        TransformPose& pose = m_poses[static_cast<std::size_t>(bone)];
        pose.position = position;
        pose.rotation = glm::normalize(rotation);
        pose.scale = scale;
        MarkMoved();
    }

    /// What SetLocalPose does to the `count` bones from `first` on, marked moved once for them all:
    /// `write(pose, i)` sets bone `first + i`'s pose in place and leaves its rotation of unit length. Inline,
    /// for an animator that sets a whole skeleton each frame.
    template <class Write>
    void WriteLocalPoses(int first, std::size_t count, Write write) {
        const auto begin = static_cast<std::size_t>(first);
        if (first < 0 || begin + count > m_poses.size()) {
            throw std::out_of_range("bones beyond the block");
        }
        TransformPose* poses = m_poses.data() + begin;
        for (std::size_t i = 0; i < count; ++i) {
            write(poses[i], i);
        }
        MarkMoved();
    }

    /// Gives each bone its values back. Harmless when dissolved already.
    void Dissolve();

private:
    friend class Transform;

    static constexpr int kTop = -1;

    /// A derived transform keeps a second view of its values, which a bone's state would bypass.
    static bool CanJoin(const Transform& transform);

    /// Inline up to the telling, which only the first move after a read does.
    void MarkMoved() {
        m_apart_place = kNotBone;
        m_stale = true;
        m_read_apart = false;
        if (!(m_heard && m_outside_heard)) {
            TellMoved();
        }
    }
    /// Tells the transforms outside the block of a move, unless they heard of one since the matrices were
    /// last kept, and the movers, unless they heard of one since the bones were last read.
    void TellMoved();
    void Refresh() const;
    /// A read now makes the matrices apart and keeps none: see FillPalette.
    bool ReadsApart() const { return m_stale && !m_read_apart; }
    /// After such a read: the next keeps them, and the movers hear of the next move.
    void ReadApart() const {
        m_read_apart = true;
        m_heard = false;
    }
    /// The bone's matrix made from the poses above it alone.
    Matrix4 ApartWorld(int bone) const;
    /// Writes the bones' matrices from their poses, parents first, into `worlds`, of one for each bone.
    void Compose(std::span<Matrix4> worlds) const;
    /// FillPalette with the bone of bind pose i at `place(i)`.
    template <class Place>
    void FillPaletteAt(Place place, std::span<const Matrix4> bind_poses, std::span<Matrix4> palette) const;

    // The fields that posing, culling and drawing read come first, so that each of them finds the block's
    // state in the fewest cache lines, next to its shared count: the lists that only changes to the tree
    // read lie last.

    /// The matrices kept in m_worlds are out of date.
    mutable bool m_stale = true;
    /// The bones moved since they were last read, and the movers have heard of it. A read that keeps no
    /// matrices clears it all the same.
    mutable bool m_heard = true;
    /// The bones moved since they were last read into m_worlds, and the transforms of m_outside have heard
    /// of it: so they are all stale. A read that keeps no matrices leaves it, as it leaves them stale; a
    /// transform outside is made current only through a read that keeps them, which clears it.
    mutable bool m_outside_heard = true;
    /// The matrices were made for a reader and not kept since the bones last moved.
    mutable bool m_read_apart = false;
    bool m_dissolved = false;
    /// The bone whose matrix m_apart_matrix holds, or kNotBone.
    mutable int m_apart_place = kNotBone;
    /// The bone that ApartWorld last made, and its places from the top down to it, kept here so that the
    /// next time it needs none of m_parents, which culling would load for it alone. The tree around the
    /// bones never changes while the block is intact, so neither does the path.
    mutable int m_path_bone = kNotBone;
    mutable std::uint8_t m_path_length = 0;
    mutable std::array<std::int16_t, 4> m_path{};
    std::vector<TransformPose> m_poses;
    /// A bone's parent as its place in the block, or kTop for a bone right below the root.
    std::vector<int> m_parents;
    /// What the bones right below the root hang from, kept at hand: reading it through a bone would load
    /// the bone's transform for it. A change to the tree that gives them another dissolves the block.
    const Transform* m_root = nullptr;
    mutable std::vector<TransformWorld> m_worlds;
    /// The matrix that WorldMatrix made while the bones were stale, of the bone at m_apart_place, if any.
    /// A move of the bones, or of anything above them, reaches MarkMoved once it was read, which drops it.
    mutable Matrix4 m_apart_matrix{1};
    std::vector<Transform*> m_members;
    /// Transforms whose parent is a bone but which are not bones: marked with the block.
    std::vector<Transform*> m_outside;
    /// Components on the bones' nodes other than their transforms, told when the block moves.
    std::vector<Component*> m_movers;
};

}  // namespace engine
