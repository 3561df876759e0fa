#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/base/handle.h"

namespace engine {

class BoneBlock;
class Node;
class Transform;

struct LocalPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};
};

/// One for each node that a BoundClips has bound.
using Pose = std::vector<LocalPose>;

/// Moves `pose` toward `other`, which has the same size, by a weight from 0 to 1.
void Blend(Pose& pose, const Pose& other, float weight);

/// A set of clips with their tracks tied to the nodes of one tree.
class BoundClips {
public:
    BoundClips();
    ~BoundClips();
    BoundClips(const BoundClips&) = delete;
    BoundClips& operator=(const BoundClips&) = delete;

    /// Replaces the clips, of which any may be empty. A path that was found once stays tied to that node
    /// however it is renamed or moved, and keeps its place in a pose.
    void Bind(const Node& root, std::span<const Shared<AnimationClip>> clips);

    std::size_t ClipCount() const { return m_clips.size(); }
    /// Empty for a clip that was not given.
    const Shared<AnimationClip>& Clip(std::size_t index) const;

    /// The nodes as they were when first bound.
    const Pose& Rest() const { return m_rest; }
    /// Overwrites the parts of `pose` that the clip has curves for.
    void Sample(std::size_t clip, float time, Pose& pose) const;
    /// Whether the clip has curves for every part that Apply writes: sampled onto any pose of the right size,
    /// it gives what it gives on the rest pose.
    bool CoversAll(std::size_t clip) const { return clip < m_clips.size() && m_clips[clip].covers_all; }
    /// Writes the parts that any of the clips has curves for, and no others.
    void Apply(const Pose& pose);
    /// Asks the memory for what Sample and Apply read and write: round 1 the clips and the bone block,
    /// round 2 the bones' poses. Changes nothing.
    void Prefetch(int round) const;

private:
    static constexpr std::size_t kNoTarget = -1;

    struct Target {
        Handle<Transform> transform;
        bool position = false;
        bool rotation = false;
        bool scale = false;
    };

    /// What Apply writes to the target of the same index, packed so that posing a skeleton reads a few cache
    /// lines besides the bones themselves.
    struct Placed {
        /// The target's place in m_bones, or BoneBlock::kNotBone.
        std::int16_t bone;
        /// Which parts the clips animate, as bits of kPosition, kRotation and kScale.
        std::uint8_t parts;
    };

    static constexpr std::uint8_t kPosition = 1;
    static constexpr std::uint8_t kRotation = 2;
    static constexpr std::uint8_t kScale = 4;

    static constexpr std::uint32_t kUnbound = -1;

    /// One for each of the clip's tracks, in the clip's order, so that the track is the one of the same
    /// index and sampling reads the clip's curves as they lie.
    struct BoundTrack {
        /// The track's node, or kUnbound when the clip's path leads nowhere.
        std::uint32_t target;
        /// Where the track's curves were last sampled, which they share, as their keys mostly lie at the
        /// same times. Only a shortcut: sampling gives the same values without it.
        mutable std::uint32_t key = 0;
    };

    struct BoundClip {
        Shared<AnimationClip> clip;
        std::vector<BoundTrack> tracks;
        bool covers_all = false;
        /// Track i is bound to node i, for every track: the tracks need not be read.
        bool in_order = false;
        /// Every curve of the clip has the keys of the first one, and one key serves them all.
        bool keys_shared = false;
        /// No track has a position or scale curve.
        bool turns_only = false;
        /// Where the curves were last sampled, when keys_shared.
        mutable std::uint32_t key = 0;
        /// The keys of all its tracks, of each track's longest curve.
        std::int64_t keys = 0;
    };

    std::size_t FindTarget(const Node& root, const std::string& path);
    static bool Covers(const BoundClip& clip, std::span<const Target> targets);
    static bool SharesKeys(const AnimationClip& clip);
    /// The times of the first curve that has keys, or null when none has.
    static const std::vector<float>* SharedTimes(const std::vector<Track>& tracks);
    static std::int64_t KeyCount(const AnimationClip& clip);
    /// Sample for a clip with its turns packed, at a place between two of its keys.
    static void SampleTurns(const BoundClip& sampled, const KeyPlace& place, Pose& pose);
    /// Keeps the animated nodes together in one block, gathered again when it was dissolved.
    void GatherBones();

    std::unordered_map<std::string, std::size_t> m_targets_by_path;
    std::vector<Target> m_targets;
    /// One for each target, made when the bones are gathered.
    std::vector<Placed> m_placed;
    /// When every target is a bone at the place after the one before, with the same parts animated: the first
    /// one's place, so that posing reads none of m_placed. Else BoneBlock::kNotBone.
    int m_placed_first = -1;
    std::uint8_t m_placed_parts = 0;
    /// The targets that the clips animate.
    std::int64_t m_posed = 0;
    Pose m_rest;
    std::vector<BoundClip> m_clips;
    Handle<Node> m_root;
    /// Empty until the first pose is applied after binding.
    std::shared_ptr<BoneBlock> m_bones;
};

}  // namespace engine
