/*
 * Turns animation curves into transforms in three stages: binding resolves each track's path to a
 * target index, sampling writes curve values into a pose at those indices, and applying copies the
 * animated parts to the nodes. The target list, the rest pose and every pose share one index
 * order, and that list grows and is never reordered, so indices stay valid from one binding to the
 * next. Binding also works out what lets sampling take shortcuts, such as keys shared by all
 * curves. The bone block is built lazily by the first apply after a binding, and again when it is
 * no longer intact.
 */
#include "engine/anim/pose.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/anim/prefetch.h"
#include "engine/base/work_counts.h"
#include "engine/scene/bone_block.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"

namespace engine {

// Works in place, node by node. A weight of 0.25 takes a position of 2 toward 10 to 4. The loop
// runs to the size of `pose` and indexes `other` unchecked, so a shorter `other` would be read
// past its end. Rotations are normalised again so that rounding does not build up over repeated
// blends.
void Blend(Pose& pose, const Pose& other, float weight) {
    for (std::size_t i = 0; i < pose.size(); ++i) {
        LocalPose& to = pose[i];
        const LocalPose& from = other[i];
        to.position += (from.position - to.position) * weight;
        to.scale += (from.scale - to.scale) * weight;
        to.rotation = glm::normalize(glm::slerp(to.rotation, from.rotation, weight));
    }
}

BoundClips::BoundClips() = default;
BoundClips::~BoundClips() = default;

// Targets, rest pose and path table are kept from earlier bindings, and the flags for animated
// parts are only ever added to. Dropping the bone block makes the next Apply gather the bones anew
// with the new flags.
void BoundClips::Bind(const Node& root, std::span<const Shared<AnimationClip>> clips) {
    m_clips.clear();
    m_root = const_cast<Node*>(&root);
    m_bones.reset();
    for (const Shared<AnimationClip>& clip : clips) {
        // An empty clip still gets an entry, so that clip indices match those of the list passed
        // in.
        BoundClip& bound = m_clips.emplace_back(BoundClip{clip, {}});
        if (!clip) {
            continue;
        }
        bound.tracks.reserve(clip->Tracks().size());
        for (const Track& track : clip->Tracks()) {
            const std::size_t target = FindTarget(root, track.path);
            if (target == kNoTarget || target >= kUnbound) {
                // A placeholder keeps the bound tracks parallel to the clip's own; leaving it out
                // would shift every later track onto the wrong curves.
                bound.tracks.push_back({.target = kUnbound});
                continue;
            }
            // Taken only after FindTarget has returned, since that may grow m_targets and move its
            // elements.
            Target& animated = m_targets[target];
            animated.position |= !track.position.IsEmpty();
            animated.rotation |= !track.rotation.IsEmpty();
            animated.scale |= !track.scale.IsEmpty();
            bound.tracks.push_back({.target = static_cast<std::uint32_t>(target)});
        }
    }
    // This needs a second pass, because coverage is judged against the parts that all the clips
    // animate. If the first clip only turns a node and the second also moves it, the first does
    // not cover everything, which cannot be known until the second has been bound.
    for (BoundClip& bound : m_clips) {
        bound.covers_all = bound.clip && Covers(bound, m_targets);
        bound.in_order = bound.clip && !bound.tracks.empty();
        for (std::size_t i = 0; i < bound.tracks.size(); ++i) {
            // One track out of place, or unbound, clears this for the whole clip. It lets sampling
            // use the track index as the pose index.
            bound.in_order = bound.in_order && bound.tracks[i].target == i;
        }
        bound.keys_shared = bound.clip && SharesKeys(*bound.clip);
        bound.keys = bound.clip ? KeyCount(*bound.clip) : 0;
    }
}

std::int64_t BoundClips::KeyCount(const AnimationClip& clip) {
    std::int64_t keys = 0;
    for (const Track& track : clip.Tracks()) {
        // Only feeds the work counts. A track with 30 position keys, 30 rotation keys and 2 scale
        // keys counts as 30.
        keys += static_cast<std::int64_t>(
            std::max({track.position.times.size(), track.rotation.times.size(), track.scale.times.size()}));
    }
    return keys;
}

// Compares the times exactly, against the first curve that has any. A clip with no keys at all
// passes too, which is why Sample must cope with a shared clip for which SharedTimes finds
// nothing.
bool BoundClips::SharesKeys(const AnimationClip& clip) {
    const std::vector<float>* first = nullptr;
    const auto same = [&first](const auto& curve) {
        if (curve.IsEmpty()) {
            return true;
        }
        if (!first) {
            first = &curve.times;
        }
        return curve.times == *first;
    };
    return std::ranges::all_of(clip.Tracks(), [&](const Track& track) {
        return same(track.position) && same(track.rotation) && same(track.scale);
    });
}

// Parts are gathered per target before they are compared, so two tracks bound to the same node can
// cover it together, one with its position and the other with its rotation.
bool BoundClips::Covers(const BoundClip& clip, std::span<const Target> targets) {
    std::vector<Target> covered(targets.size());
    const std::vector<Track>& tracks = clip.clip->Tracks();
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const std::uint32_t target = clip.tracks[i].target;
        if (target == kUnbound) {
            continue;
        }
        Target& parts = covered[target];
        parts.position |= !tracks[i].position.IsEmpty();
        parts.rotation |= !tracks[i].rotation.IsEmpty();
        parts.scale |= !tracks[i].scale.IsEmpty();
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target& animated = targets[i];
        const Target& parts = covered[i];
        if ((animated.position && !parts.position) || (animated.rotation && !parts.rotation) ||
            (animated.scale && !parts.scale)) {
            return false;
        }
    }
    return true;
}

const Shared<AnimationClip>& BoundClips::Clip(std::size_t index) const {
    // A static empty handle, so that the returned reference stays valid for an index out of range.
    static const Shared<AnimationClip> kNone;
    return index < m_clips.size() ? m_clips[index].clip : kNone;
}

// An empty path means the root itself. A path that leads nowhere is not remembered, so the next
// binding looks for it again.
std::size_t BoundClips::FindTarget(const Node& root, const std::string& path) {
    if (const auto found = m_targets_by_path.find(path); found != m_targets_by_path.end()) {
        return found->second;
    }
    const Handle<Node> node = path.empty() ? Handle<Node>(const_cast<Node&>(root)) : root.FindChild(path);
    if (!node) {
        return kNoTarget;
    }
    const Transform& transform = node->GetTransform();
    const std::size_t index = m_targets.size();
    // Target and rest pose are appended together, as one index serves both. The rest pose is
    // therefore the node's local pose at this moment, whatever was applied to it before.
    m_targets.push_back({const_cast<Transform*>(&transform)});
    m_rest.push_back({transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()});
    m_targets_by_path.emplace(path, index);
    return index;
}

// An unknown index or an empty clip leaves the pose as it was. The pose must already reach every
// bound target, since elements are indexed without a check.
void BoundClips::Sample(std::size_t clip, float time, Pose& pose) const {
    if (clip >= m_clips.size()) {
        return;
    }
    const BoundClip& sampled = m_clips[clip];
    if (!sampled.clip) {
        return;
    }
    const std::vector<Track>& tracks = sampled.clip->Tracks();
    WorkCounts& work = Work();
    work.tracks += static_cast<std::int64_t>(tracks.size());
    work.keys += sampled.keys;
    // The rotations, which take most of the time, are mixed four at a time, and written by the end.
    RotationMixer rotations;
    const auto sample = [&](const Track& track, LocalPose& local, std::uint32_t& key) {
        if (!track.position.IsEmpty()) {
            local.position = track.position.At(time, key);
        }
        if (!track.rotation.IsEmpty()) {
            rotations.Add(track.rotation, KeyPlace::Find(track.rotation.times, time, key), local.rotation);
        }
        if (!track.scale.IsEmpty()) {
            local.scale = track.scale.At(time, key);
        }
    };
    // Where every curve has the same times, the time is placed among them once, on the first curve, and
    // the other curves' times are not read. Any key gives the same values.
    const auto sample_at = [&rotations](const Track& track, LocalPose& local, const KeyPlace& place) {
        if (!track.position.IsEmpty()) {
            local.position = track.position.At(place);
        }
        if (!track.rotation.IsEmpty()) {
            rotations.Add(track.rotation, place, local.rotation);
        }
        if (!track.scale.IsEmpty()) {
            local.scale = track.scale.At(place);
        }
    };
    const std::vector<float>* times = sampled.keys_shared ? SharedTimes(tracks) : nullptr;
    // No curve has a key, so there is nothing to write.
    if (sampled.keys_shared && !times) {
        return;
    }
    const KeyPlace place = times ? KeyPlace::Find(*times, time, sampled.key) : KeyPlace{};
    const std::vector<TurnQuad>& turns = sampled.clip->Turns();
    // Packed turns cover the spans between two neighbouring keys. A time placed before the first
    // key or after the last has no such span and goes through the curves below.
    if (times && !turns.empty() && place.next > 0 && place.next < times->size()) {
        SampleTurns(sampled, place, pose);
        return;
    }
    // A clip exported as most are, every node keyed at the same times and bound in the clip's order, is
    // sampled without a look at its bound tracks.
    if (sampled.in_order && times) {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            sample_at(tracks[i], pose[i], place);
        }
        return;
    }
    for (std::size_t i = 0; i < sampled.tracks.size(); ++i) {
        const BoundTrack& bound = sampled.tracks[i];
        if (bound.target == kUnbound) {
            continue;
        }
        if (times) {
            sample_at(tracks[i], pose[bound.target], place);
        } else {
            // Each track keeps its own key hint here, as the curves have no common times.
            sample(tracks[i], pose[bound.target], bound.key);
        }
    }
}

void BoundClips::SampleTurns(const BoundClip& sampled, const KeyPlace& place, Pose& pose) {
    const std::vector<Track>& tracks = sampled.clip->Tracks();
    const auto target = [&](std::size_t track) -> LocalPose* {
        if (sampled.in_order) {
            return &pose[track];
        }
        const std::uint32_t bound = sampled.tracks[track].target;
        return bound == kUnbound ? nullptr : &pose[bound];
    };
    const std::size_t quads = sampled.clip->TurnQuadsPerSpan();
    // The quads of one span lie together, and the span that ends at key `next` has index next - 1.
    // With 5 quads per span and next = 2, reading starts at quad 5.
    const TurnQuad* span = &sampled.clip->Turns()[(place.next - 1) * quads];
    const std::array<float, 4> weights = {place.weight, place.weight, place.weight, place.weight};
    std::array<Quaternion, 4> mixed;
    for (std::size_t quad = 0; quad < quads; ++quad) {
        span[quad].Mix(weights, mixed);
        // The last quad may be partly filled: with 6 tracks, the second quad serves tracks 4 and 5
        // and its other two lanes are ignored. A lane is written without a look at the track's
        // rotation curve.
        for (std::size_t lane = 0, track = quad * 4; lane < 4 && track < tracks.size(); ++lane, ++track) {
            if (LocalPose* local = target(track)) {
                local->rotation = mixed[lane];
            }
        }
    }
    // Each part of a node takes the last track's curve for it, as when the tracks are sampled one by one.
    for (std::size_t track = 0; track < tracks.size(); ++track) {
        const Track& curves = tracks[track];
        if (curves.position.IsEmpty() && curves.scale.IsEmpty()) {
            continue;
        }
        if (LocalPose* local = target(track)) {
            if (!curves.position.IsEmpty()) {
                local->position = curves.position.At(place);
            }
            if (!curves.scale.IsEmpty()) {
                local->scale = curves.scale.At(place);
            }
        }
    }
}

const std::vector<float>* BoundClips::SharedTimes(const std::vector<Track>& tracks) {
    for (const Track& track : tracks) {
        for (const std::vector<float>* times :
             {&track.position.times, &track.rotation.times, &track.scale.times}) {
            if (!times->empty()) {
                return times;
            }
        }
    }
    return nullptr;
}

// Fills m_placed before it looks at the root, so that Apply can still write through the transforms
// when the root is gone.
void BoundClips::GatherBones() {
    m_bones.reset();
    m_placed.clear();
    m_placed_first = BoneBlock::kNotBone;
    std::vector<Transform*> animated;
    animated.reserve(m_targets.size());
    for (const Target& target : m_targets) {
        const auto parts =
            static_cast<std::uint8_t>((target.position ? kPosition : 0) | (target.rotation ? kRotation : 0) |
                                      (target.scale ? kScale : 0));
        m_placed.push_back({.bone = BoneBlock::kNotBone, .parts = parts});
        // A target that no clip animates is passed as null, which keeps the indices of `animated`
        // and m_placed the same.
        animated.push_back(parts != 0 ? target.transform.Get() : nullptr);
    }
    const Node* root = m_root.Get();
    if (!root) {
        return;
    }
    std::vector<int> places;
    m_bones = std::make_shared<BoneBlock>(root->GetTransform(), animated, places);
    for (std::size_t i = 0; i < m_placed.size(); ++i) {
        // A bone beyond the packed range is posed through its transform, which writes the same place.
        if (places[i] <= std::numeric_limits<std::int16_t>::max()) {
            m_placed[i].bone = static_cast<std::int16_t>(places[i]);
        }
    }
    // Looks for an unbroken run, such as places 3, 4, 5 with equal parts. A single gap or a
    // differing part means posing has to read m_placed.
    bool in_order = !m_placed.empty() && m_placed.front().bone != BoneBlock::kNotBone;
    for (std::size_t i = 0; in_order && i < m_placed.size(); ++i) {
        in_order = m_placed[i].bone == m_placed.front().bone + static_cast<int>(i) &&
                   m_placed[i].parts == m_placed.front().parts;
    }
    if (in_order) {
        m_placed_first = m_placed.front().bone;
        m_placed_parts = m_placed.front().parts;
    }
    m_posed = std::ranges::count_if(m_placed, [](const Placed& placed) { return placed.parts != 0; });
}

// Round 2 reads the block itself to find its poses, so it pays off only once round 1 has had time
// to fetch it. m_placed is skipped when the bones form a run, because Apply then does without it.
void BoundClips::Prefetch(int round) const {
    if (round == 1) {
        PrefetchLines(m_clips.data(), m_clips.size() * sizeof(BoundClip));
        PrefetchLines(m_bones.get(), m_bones ? sizeof(BoneBlock) : 0);
        if (m_placed_first == BoneBlock::kNotBone) {
            PrefetchLines(m_placed.data(), m_placed.size() * sizeof(Placed));
        }
    } else if (round == 2 && m_bones && m_bones->Size() > 0) {
        PrefetchLines<true>(&m_bones->Pose(0), m_bones->Size() * sizeof(TransformPose));
    }
}

void BoundClips::Apply(const Pose& pose) {
    if (!m_bones || !m_bones->IsIntact()) {
        GatherBones();
    }
    // A pose made before a later binding added targets is shorter than m_placed; the targets
    // beyond its end are left alone.
    const std::size_t count = std::min(m_placed.size(), pose.size());
    WorkCounts& work = Work();
    ++work.poses;
    work.bones += count == m_placed.size() ? m_posed : static_cast<std::int64_t>(count);
    // Bones side by side in the block, all animated alike, are set in one pass.
    if (m_placed_first != BoneBlock::kNotBone && m_bones && m_bones->IsIntact()) {
        if (m_placed_parts != 0) {
            m_bones->SetLocalPoses(m_placed_first, std::span(pose).first(count),
                                   (m_placed_parts & kPosition) != 0, (m_placed_parts & kRotation) != 0,
                                   (m_placed_parts & kScale) != 0);
        }
        return;
    }
    // Reached when the bones form no run or the block is not usable even after gathering.
    for (std::size_t i = 0; i < count; ++i) {
        const Placed placed =
            m_placed_first != BoneBlock::kNotBone
                ? Placed{.bone = static_cast<std::int16_t>(m_placed_first + static_cast<int>(i)),
                         .parts = m_placed_parts}
                : m_placed[i];
        if (placed.parts == 0) {
            continue;
        }
        const bool position = (placed.parts & kPosition) != 0;
        const bool rotation = (placed.parts & kRotation) != 0;
        const bool scale = (placed.parts & kScale) != 0;
        const LocalPose& local = pose[i];
        // Asked again for each bone, so that a block which stops being intact midway sends the
        // remaining bones through their transforms.
        if (placed.bone != BoneBlock::kNotBone && m_bones && m_bones->IsIntact()) {
            const TransformPose& now = m_bones->Pose(placed.bone);
            // All three parts are set in one call, so those the clips do not animate are handed
            // back their current values.
            m_bones->SetLocalPose(placed.bone, position ? local.position : now.position,
                                  rotation ? local.rotation : now.rotation, scale ? local.scale : now.scale);
            continue;
        }
        Transform* transform = m_targets[i].transform.Get();
        // The node's transform no longer exists; its place in the pose stays and is passed over.
        if (!transform) {
            continue;
        }
        transform->SetLocalPose(position ? local.position : transform->LocalPosition(),
                                rotation ? local.rotation : transform->LocalRotation(),
                                scale ? local.scale : transform->LocalScale());
    }
}

}  // namespace engine
