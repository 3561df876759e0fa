#include "engine/anim/pose.h"

#include "engine/scene/bone_block.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"

namespace engine {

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

void BoundClips::Bind(const Node& root, std::span<const Shared<AnimationClip>> clips) {
    m_clips.clear();
    m_root = const_cast<Node*>(&root);
    m_bones.reset();
    for (const Shared<AnimationClip>& clip : clips) {
        BoundClip& bound = m_clips.emplace_back(BoundClip{clip, {}});
        if (!clip) {
            continue;
        }
        for (const Track& track : clip->Tracks()) {
            const std::size_t target = FindTarget(root, track.path);
            if (target == kNoTarget) {
                continue;
            }
            Target& animated = m_targets[target];
            animated.position |= !track.position.IsEmpty();
            animated.rotation |= !track.rotation.IsEmpty();
            animated.scale |= !track.scale.IsEmpty();
            bound.tracks.push_back({.track = &track, .target = static_cast<std::uint32_t>(target)});
        }
    }
    for (BoundClip& bound : m_clips) {
        bound.covers_all = bound.clip && Covers(bound, m_targets);
    }
}

bool BoundClips::Covers(const BoundClip& clip, std::span<const Target> targets) {
    std::vector<Target> covered(targets.size());
    for (const BoundTrack& bound : clip.tracks) {
        Target& parts = covered[bound.target];
        parts.position |= !bound.track->position.IsEmpty();
        parts.rotation |= !bound.track->rotation.IsEmpty();
        parts.scale |= !bound.track->scale.IsEmpty();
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
    static const Shared<AnimationClip> kNone;
    return index < m_clips.size() ? m_clips[index].clip : kNone;
}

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
    m_targets.push_back({const_cast<Transform*>(&transform)});
    m_rest.push_back({transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()});
    m_targets_by_path.emplace(path, index);
    return index;
}

void BoundClips::Sample(std::size_t clip, float time, Pose& pose) const {
    if (clip >= m_clips.size()) {
        return;
    }
    for (const BoundTrack& bound : m_clips[clip].tracks) {
        const Track& track = *bound.track;
        LocalPose& local = pose[bound.target];
        if (!track.position.IsEmpty()) {
            local.position = track.position.At(time, bound.key);
        }
        if (!track.rotation.IsEmpty()) {
            local.rotation = track.rotation.At(time, bound.key);
        }
        if (!track.scale.IsEmpty()) {
            local.scale = track.scale.At(time, bound.key);
        }
    }
}

void BoundClips::GatherBones() {
    m_bones.reset();
    const Node* root = m_root.Get();
    if (!root) {
        return;
    }
    std::vector<Transform*> animated;
    animated.reserve(m_targets.size());
    for (const Target& target : m_targets) {
        const bool moves = target.position || target.rotation || target.scale;
        animated.push_back(moves ? target.transform.Get() : nullptr);
    }
    std::vector<int> places;
    m_bones = std::make_shared<BoneBlock>(root->GetTransform(), animated, places);
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        m_targets[i].bone = places[i];
    }
}

void BoundClips::Apply(const Pose& pose) {
    if (!m_bones || !m_bones->IsIntact()) {
        GatherBones();
    }
    for (std::size_t i = 0; i < m_targets.size() && i < pose.size(); ++i) {
        const Target& target = m_targets[i];
        if (!(target.position || target.rotation || target.scale)) {
            continue;
        }
        const LocalPose& local = pose[i];
        if (target.bone != BoneBlock::kNotBone && m_bones && m_bones->IsIntact()) {
            const TransformPose& now = m_bones->Pose(target.bone);
            m_bones->SetLocalPose(target.bone, target.position ? local.position : now.position,
                                  target.rotation ? local.rotation : now.rotation,
                                  target.scale ? local.scale : now.scale);
            continue;
        }
        Transform* transform = target.transform.Get();
        if (!transform) {
            continue;
        }
        transform->SetLocalPose(target.position ? local.position : transform->LocalPosition(),
                                target.rotation ? local.rotation : transform->LocalRotation(),
                                target.scale ? local.scale : transform->LocalScale());
    }
}

}  // namespace engine
