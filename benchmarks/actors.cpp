/*
 * Builds a skinned figure whose bones swing through a looping clip, bundles it with a controller,
 * and poses many copies of it with plain matrix code. The constructor clones the model just long
 * enough to copy each animated bone's rest values, bind pose and parent index into a flat list,
 * parents first. Pose walks that list for each actor, sampling the rotation, composing a local
 * matrix, multiplying it onto the parent's and writing the skinning matrix. Key positions carry
 * over between calls, so small steps forward in time are cheap and a step back restarts the
 * search.
 */
#include "actors.h"

#include <algorithm>
#include <cmath>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/math/matrix.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/node.h"
#include "packer/figure/gltf_writer.h"
#include "support/engine/bundle_builder.h"

namespace tolvane::bench {

using engine::Handle;
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

namespace {

/// A clip of one second, keyed at 30 frames a second as exported clips are.
constexpr int kKeys = 31;

}  // namespace

std::string ActorModel() {
    packer::GltfWriter file;
    const int root = file.AddNode({.name = "Actor"});
    const int hips = file.AddNode({.name = "Hips", .parent = root, .position = {0, 1, 0}});
    packer::GltfWriter::Mesh mesh{.name = "body"};
    packer::GltfWriter::Skin skin;
    packer::GltfWriter::Animation walk{.name = "walk", .loops = true};
    for (int limb = 0; limb < kLimbs; ++limb) {
        int parent = hips;
        for (int bone = 0; bone < kBonesPerLimb; ++bone) {
            const int node = file.AddNode({.name = "Bone" + std::to_string(limb) + "_" + std::to_string(bone),
                                           .parent = parent,
                                           .position = {limb == 0 ? 0 : 0.1f, 0.2f, 0}});
            const Matrix4 rest = file.RestWorld(node);
            // The box is bound to the joint about to be added, whose index is the current joint
            // count, so this must come before the push_back below. The first bone gets 0, and the
            // ninth, which opens the second limb, gets 8.
            packer::GltfWriter::AddBox(mesh, Vector3(rest[3]), {0.05f, 0.1f, 0.05f},
                                       static_cast<std::uint16_t>(skin.joints.size()));
            skin.joints.push_back(node);
            packer::GltfWriter::Channel turning{.node = node, .path = "rotation"};
            for (int key = 0; key < kKeys; ++key) {
                // Dividing by one less than the key count puts key 0 at 0 and key 30 at exactly 1.
                const float time = static_cast<float>(key) / (kKeys - 1);
                // Swings up to 20 degrees either way about the x axis. One sine period over the
                // clip brings the last key back to the first, so the loop does not jump, and the
                // node index shifts the phase so that bones differ.
                const Quaternion turn = glm::angleAxis(
                    glm::radians(20 * std::sin(6.2832f * time + static_cast<float>(node))), Vector3(1, 0, 0));
                turning.times.push_back(time);
                turning.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
            }
            walk.channels.push_back(std::move(turning));
            parent = node;
        }
    }
    // The mesh and skin go in only now, once the loops have given them every bone.
    file.AddNode({.name = "Body", .parent = root, .mesh = file.AddMesh(mesh), .skin = file.AddSkin(skin)});
    file.AddAnimation(std::move(walk));
    return file.Glb();
}

const char* const kWalkController = R"({"parameters": [],
    "layers": [{"name": "Base", "default": "walk", "states": [{"name": "walk", "clip": "actor#walk", "loop": true}]}]})";

const engine::Shared<engine::Bundle>& ActorBundle() {
    static const engine::Shared<engine::Bundle> bundle =
        support::MakeBundle({{"actor.glb", ActorModel()}, {"walk.controller", kWalkController}}, "actor.ab");
    return bundle;
}

HandPosedActors::HandPosedActors(int count) : HandPosedActors(count, ActorBundle(), "actor", "actor#walk") {}

HandPosedActors::HandPosedActors(int count, const engine::Shared<engine::Bundle>& bundle,
                                 std::string_view model_name, std::string_view clip_name)
    : m_count(count) {
    const auto clip = bundle->Load<engine::AnimationClip>(clip_name);
    const Handle<engine::Node> model = engine::Clone(bundle->Load<engine::Template>(model_name)->Root());
    const auto body = model->GetComponentInChildren<engine::SkinnedRenderer>();
    m_length = clip->Length();
    // Parents first, which a parent's shorter path ensures.
    std::vector<const engine::Track*> tracks;
    for (const engine::Track& track : clip->Tracks()) {
        tracks.push_back(&track);
    }
    std::ranges::stable_sort(tracks, {}, [](const engine::Track* track) { return track->path.size(); });
    std::vector<std::string> paths;
    for (const engine::Track* track : tracks) {
        engine::Transform& bone = engine::Require(model->FindChild(track->path)).GetTransform();
        const auto slot = std::ranges::find(body->Bones(), Handle<engine::Transform>(bone));
        // The skin may list its bones in another order than the clip lists its tracks, so the bind
        // pose is fetched by the bone's place in the skin.
        const auto index = static_cast<std::size_t>(slot - body->Bones().begin());
        // Cuts the last name off, so "a/b/c" gives "a/b". A path without a slash stays whole and
        // finds no parent, because its own entry is added only after the search.
        const std::string parent_path = track->path.substr(0, track->path.rfind('/'));
        const auto parent = std::ranges::find(paths, parent_path);
        // This list and paths grow together, so a position in paths is also an index here.
        m_bones.push_back(
            {.rotation = &track->rotation,
             .position = bone.LocalPosition(),
             .scale = bone.LocalScale(),
             .bind_pose = body->GetMesh()->Data().bind_poses.at(index),
             .parent = parent == paths.end() ? kNoParent : static_cast<std::size_t>(parent - paths.begin()),
             .parent_rest = bone.Parent()->LocalToWorld()});
        paths.push_back(track->path);
    }
    // The bones point at curves inside the clip, so the clip has to be held for as long as they
    // are.
    m_clip = clip;
    engine::DestroyNow(model);
    m_world.resize(m_bones.size());
    // Palettes and keys hold one run of bones per actor, and the keys start at zero. The world
    // matrices have room for one actor only, and each actor overwrites them in turn.
    m_palettes.resize(static_cast<std::size_t>(count) * m_bones.size());
    m_keys.resize(m_palettes.size());
}

void HandPosedActors::Pose(float time) {
    for (int actor = 0; actor < m_count; ++actor) {
        // With a clip of one second and a time of 0.5, actor 70 is at 1.2 and wraps to 0.2.
        const float local_time = std::fmod(time + static_cast<float>(actor) * 0.01f, m_length);
        Matrix4* palette = &m_palettes[actor * m_bones.size()];
        std::uint16_t* keys = &m_keys[actor * m_bones.size()];
        for (std::size_t i = 0; i < m_bones.size(); ++i) {
            const Bone& bone = m_bones[i];
            // Rotation and scale in the upper block, the position in the last column.
            const glm::mat3 turn = glm::mat3_cast(Sample(*bone.rotation, local_time, keys[i]));
            const Matrix4 local(Vector4(turn[0] * bone.scale.x, 0), Vector4(turn[1] * bone.scale.y, 0),
                                Vector4(turn[2] * bone.scale.z, 0), Vector4(bone.position, 1));
            // The parent's matrix already belongs to this actor, since a parent's index is lower
            // than its child's.
            const Matrix4& parent = bone.parent == kNoParent ? bone.parent_rest : m_world[bone.parent];
            m_world[i] = engine::Multiply(parent, local);
            palette[i] = engine::Multiply(m_world[i], bone.bind_pose);
        }
    }
    benchmark::DoNotOptimize(m_palettes.data());
}

// The curve must have at least one key. The two early returns leave only times before the last
// key, so a key left at the end by the previous frame is reset to 0 and key + 1 stays in range.
Quaternion HandPosedActors::Sample(const engine::Curve<Quaternion>& curve, float time, std::uint16_t& key) {
    const std::vector<float>& times = curve.times;
    if (time <= times.front()) {
        key = 0;
        return curve.values.front();
    }
    if (time >= times.back()) {
        key = static_cast<std::uint16_t>(times.size() - 1);
        return curve.values.back();
    }
    // Forward from last frame's key, or from the start once the loop has come round.
    if (times[key] > time) {
        key = 0;
    }
    while (times[key + 1u] <= time) {
        ++key;
    }
    // Here times[key] <= time < times[key + 1], so the span is above zero. With keys a thirtieth
    // of a second apart, 0.05 lies between keys 1 and 2 with a weight of one half.
    const float span = times[key + 1u] - times[key];
    return glm::slerp(curve.values[key], curve.values[key + 1u], (time - times[key]) / span);
}

}  // namespace tolvane::bench
