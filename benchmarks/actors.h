#pragma once

// The actor that the animation figures share: five limbs of eight bones, each bone turning through its own
// loop of a one-second walk, and the same walk posed by hand.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/base/handle.h"
#include "engine/math/vector.h"

namespace engine {
class Bundle;
}

namespace tolvane::bench {

constexpr int kLimbs = 5;
constexpr int kBonesPerLimb = 8;
constexpr int kBones = kLimbs * kBonesPerLimb;
constexpr float kActorFrameSeconds = 1.0f / 30;

/// The actor's model, with its clip "walk".
std::string ActorModel();

/// A controller that loops the walk and nothing else.
extern const char* const kWalkController;

/// The model and that controller in one bundle, "actor" and "walk", made once.
const engine::Shared<engine::Bundle>& ActorBundle();

/// The walk's keys sampled per bone into local, world and skinning matrices, parents first, for `count`
/// actors, each a little ahead of the one before: as plain code does it, each bone's local matrix composed
/// straight from its rotation, scale and position, and each track sampled from where the last frame left it.
class HandPosedActors {
public:
    explicit HandPosedActors(int count);
    /// The same for the model `model` of `bundle` and its clip `clip`.
    HandPosedActors(int count, const engine::Shared<engine::Bundle>& bundle, std::string_view model,
                    std::string_view clip);

    void Pose(float time);

    /// The skinning matrices of every bone of every actor, actor by actor.
    const std::vector<engine::Matrix4>& Palettes() const { return m_palettes; }

private:
    static constexpr std::size_t kNoParent = -1;

    struct Bone {
        const engine::Curve<engine::Quaternion>* rotation;
        engine::Vector3 position;
        engine::Vector3 scale;
        engine::Matrix4 bind_pose;
        /// An earlier bone, or none for one below a node that the clip leaves alone.
        std::size_t parent;
        engine::Matrix4 parent_rest;
    };

    /// The rotation at `time`, from key `key` on, which it moves to the key before `time`.
    static engine::Quaternion Sample(const engine::Curve<engine::Quaternion>& curve, float time,
                                     std::uint16_t& key);

    int m_count;
    engine::Shared<engine::AnimationClip> m_clip;
    std::vector<Bone> m_bones;
    float m_length = 1;
    std::vector<engine::Matrix4> m_world;
    std::vector<engine::Matrix4> m_palettes;
    /// Each actor's place in each bone's track.
    std::vector<std::uint16_t> m_keys;
};

}  // namespace tolvane::bench
