#include "engine/scene/bone_block.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/math/rotation.h"
#include "engine/scene/node.h"

namespace engine {

bool BoneBlock::CanJoin(const Transform& transform) {
    return typeid(transform) == typeid(Transform) && !transform.m_block && !transform.GetNode().IsDestroyed();
}

BoneBlock::BoneBlock(const Transform& root, std::span<Transform* const> bones, std::vector<int>& places) {
    places.assign(bones.size(), kNotBone);
    std::unordered_map<const Transform*, int> place_of;
    std::vector<Transform*> path;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        path.clear();
        Transform* above = bones[i];
        while (above && above != &root) {
            path.push_back(above);
            above = above->m_parent;
        }
        if (!above || path.empty()) {
            continue;
        }
        // Down from the root, so that a parent always comes before its children.
        int parent = kTop;
        bool whole = true;
        for (auto step = path.rbegin(); step != path.rend(); ++step) {
            Transform& transform = **step;
            if (const auto found = place_of.find(&transform); found != place_of.end()) {
                parent = found->second;
                continue;
            }
            if (!CanJoin(transform)) {
                whole = false;
                break;
            }
            const int place = static_cast<int>(m_members.size());
            place_of.emplace(&transform, place);
            m_members.push_back(&transform);
            m_parents.push_back(parent);
            parent = place;
        }
        if (whole) {
            places[i] = place_of.at(bones[i]);
        }
    }

    m_poses.reserve(m_members.size());
    m_worlds.reserve(m_members.size());
    for (const Transform* member : m_members) {
        m_poses.push_back(*member->m_pose);
        m_worlds.push_back(*member->m_world);
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        Transform& member = *m_members[i];
        member.m_pose = &m_poses[i];
        member.m_world = &m_worlds[i];
        member.m_block = this;
        const Node& node = member.GetNode();
        for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
            if (!place_of.contains(&child->GetTransform())) {
                m_outside.push_back(&child->GetTransform());
            }
        }
        for (const auto& component : node.Components().subspan(1)) {
            if (component->Description().HearsMoves()) {
                m_movers.push_back(component.get());
            }
        }
    }
    // Fresh from the start: a stale block must find everything outside it stale too.
    Refresh();
}

BoneBlock::~BoneBlock() {
    Dissolve();
}

const Matrix4& BoneBlock::LocalToWorld(int bone) const {
    Refresh();
    return m_worlds[static_cast<std::size_t>(bone)].local_to_world;
}

int BoneBlock::PlaceOf(const Transform& transform) const {
    if (transform.m_block != this) {
        return kNotBone;
    }
    const auto found = std::ranges::find(m_members, &transform);
    return found == m_members.end() ? kNotBone : static_cast<int>(found - m_members.begin());
}

std::shared_ptr<const BoneBlock> BoneBlock::Holding(const Transform& transform) {
    return transform.m_block ? transform.m_block->weak_from_this().lock() : nullptr;
}

void BoneBlock::SetLocalPose(int bone, Vector3 position, Quaternion rotation, Vector3 scale) {
    TransformPose& pose = m_poses[static_cast<std::size_t>(bone)];
    pose.position = position;
    pose.rotation = glm::normalize(rotation);
    pose.scale = scale;
    MarkMoved();
}

void BoneBlock::Dissolve() {
    if (std::exchange(m_dissolved, true)) {
        return;
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        Transform& member = *m_members[i];
        member.m_own_pose = m_poses[i];
        member.m_own_world = m_worlds[i];
        member.m_pose = &member.m_own_pose;
        member.m_world = &member.m_own_world;
        member.m_block = nullptr;
        member.m_stale = m_stale;
        member.m_move_heard = m_stale;
    }
    m_members.clear();
    m_outside.clear();
    m_movers.clear();
}

void BoneBlock::MarkMoved() {
    if (std::exchange(m_stale, true)) {
        return;
    }
    for (Transform* transform : m_outside) {
        transform->MarkMoved();
    }
    for (Component* component : m_movers) {
        component->DidMove();
    }
}

void BoneBlock::Refresh() const {
    if (!m_stale) {
        return;
    }
    for (std::size_t i = 0; i < m_poses.size(); ++i) {
        const TransformPose& pose = m_poses[i];
        TransformWorld& world = m_worlds[i];
        world.local_to_world = ComposeMatrix(pose.position, pose.rotation, pose.scale);
        world.world_rotation = pose.rotation;
        const int parent = m_parents[i];
        if (parent != kTop) {
            const TransformWorld& above = m_worlds[static_cast<std::size_t>(parent)];
            world.local_to_world = above.local_to_world * world.local_to_world;
            world.world_rotation = above.world_rotation * pose.rotation;
        } else if (const Transform* root = m_members[i]->m_parent) {
            world.local_to_world = root->LocalToWorld() * world.local_to_world;
            world.world_rotation = root->m_world->world_rotation * pose.rotation;
        }
    }
    m_stale = false;
}

}  // namespace engine
