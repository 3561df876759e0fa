#include "packer/figure/crowd_model.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/io/files.h"
#include "packer/command.h"
#include "packer/figure/gltf_writer.h"

namespace packer {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Node = GltfWriter::Node;

constexpr float kTurn = 6.2832f;
constexpr float kBoneLength = 0.12f;
constexpr float kHipsHeight = 1;
constexpr Vector3 kBoneBox{0.04f, 0.06f, 0.04f};

struct Limb {
    const char* name;
    /// The first bone's place on the hips and the way the limb points at rest, as a turn about z in degrees
    /// from straight up.
    Vector3 start;
    float pointing;
    /// Which way its swings go: a right limb swings against the left.
    float side;
};

constexpr std::array<Limb, kCrowdLimbs> kLimbs{{
    {"Neck", {0, 0.1f, 0}, 0, 1},
    {"ArmL", {-0.1f, 0.35f, 0}, 100, 1},
    {"ArmR", {0.1f, 0.35f, 0}, -100, -1},
    {"LegL", {-0.1f, 0, 0}, 180, -1},
    {"LegR", {0.1f, 0, 0}, 180, 1},
}};

/// A clip's turn of one bone, about its own x axis, in degrees, at a share of the clip from 0 to 1.
using Swing = std::function<float(int limb, int bone, float share)>;

float Wave(float share, float phase) {
    return std::sin(kTurn * share + phase);
}

/// The bone's place in its chain, from 1 at the hips down to a little at the tip.
float Reach(int bone) {
    return 1 - 0.1f * static_cast<float>(bone);
}

float Idle(int limb, int bone, float share) {
    return 3 * Wave(share, 0.4f * static_cast<float>(limb + bone));
}

float Walk(int limb, int bone, float share) {
    const float side = kLimbs[static_cast<std::size_t>(limb)].side;
    if (limb == 0) {
        return 3 * Wave(share, 1 + 0.3f * static_cast<float>(bone));
    }
    const bool leg = limb >= 3;
    const float first = leg ? 25.0f : 20.0f;
    return side * (bone == 0 ? first : 6 * Reach(bone)) * Wave(share, 0.25f * static_cast<float>(bone));
}

/// The arms rise ahead and come back, the legs brace and the neck nods.
float Attack(int limb, int bone, float share) {
    const float rise = std::sin(0.5f * kTurn * share);
    if (limb == 0) {
        return 8 * rise;
    }
    if (limb >= 3) {
        return (bone == 0 ? -10.0f : 3.0f) * rise;
    }
    return (bone == 0 ? -80.0f : -6 * Reach(bone)) * rise;
}

/// Every limb folds forward, the tips most, and the body ends in a heap.
float Die(int limb, int bone, float share) {
    const float fold = share * share;
    if (limb >= 3) {
        return (bone == 0 ? -70.0f : 15.0f) * fold;
    }
    return (limb == 0 ? 10.0f : 20.0f) * (0.5f + 0.1f * static_cast<float>(bone)) * fold;
}

struct ClipShape {
    const char* name;
    float seconds;
    bool loops;
    Swing swing;
    std::vector<GltfWriter::Event> events;
};

}  // namespace

std::string CrowdModel() {
    GltfWriter file;
    const int root = file.AddNode({.name = "Crowd"});
    const int hips = file.AddNode({.name = "Hips", .parent = root, .position = {0, kHipsHeight, 0}});
    file.AddNode({.name = "HP_Billboard", .parent = root, .position = {0, 2.2f, 0}});
    GltfWriter::Mesh mesh{.name = "crowd"};
    GltfWriter::Skin skin;
    /// The bones, limb by limb from the hips out, with their turns at rest.
    std::vector<Quaternion> rest;
    for (const Limb& limb : kLimbs) {
        int parent = hips;
        for (int bone = 0; bone < kCrowdBonesPerLimb; ++bone) {
            const Quaternion turn = bone == 0 ? glm::angleAxis(glm::radians(limb.pointing), Vector3(0, 0, 1))
                                              : Quaternion(1, 0, 0, 0);
            const int node = file.AddNode({.name = std::string(limb.name) + "_" + std::to_string(bone),
                                           .parent = parent,
                                           .position = bone == 0 ? limb.start : Vector3(0, kBoneLength, 0),
                                           .rotation = turn});
            GltfWriter::AddBox(mesh, Vector3(file.RestWorld(node)[3]), kBoneBox,
                               static_cast<std::uint16_t>(skin.joints.size()));
            skin.joints.push_back(node);
            rest.push_back(turn);
            parent = node;
        }
    }
    // The head sits on the neck's tip.
    file.AddNode(
        {.name = "HP_HEAD", .parent = skin.joints[kCrowdBonesPerLimb - 1], .position = {0, 0.1f, 0}});
    file.AddNode({.name = "Body", .parent = root, .mesh = file.AddMesh(mesh), .skin = file.AddSkin(skin)});

    const ClipShape clips[] = {
        {"idle", 2, true, &Idle, {}},
        {"walk", 1, true, &Walk, {{0.25f, "Foot_Ground_FrameEventBack", 0}}},
        {"attack", 0.6f, false, &Attack, {{0.3f, "OnAttackHit", {}}}},
        {"die", 0.8f, false, &Die, {}},
    };
    for (const ClipShape& shape : clips) {
        GltfWriter::Animation clip{.name = shape.name, .events = shape.events, .loops = shape.loops};
        for (int limb = 0; limb < kCrowdLimbs; ++limb) {
            for (int bone = 0; bone < kCrowdBonesPerLimb; ++bone) {
                const auto index =
                    static_cast<std::size_t>(limb) * kCrowdBonesPerLimb + static_cast<std::size_t>(bone);
                GltfWriter::Channel channel{.node = skin.joints[index], .path = "rotation"};
                for (int key = 0; key < kCrowdKeys; ++key) {
                    const float share = static_cast<float>(key) / (kCrowdKeys - 1);
                    const Quaternion turn =
                        rest[index] *
                        glm::angleAxis(glm::radians(shape.swing(limb, bone, share)), Vector3(1, 0, 0));
                    channel.times.push_back(share * shape.seconds);
                    channel.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
                }
                clip.channels.push_back(std::move(channel));
            }
        }
        file.AddAnimation(std::move(clip));
    }
    return file.Glb();
}

namespace {

void WriteCrowdBody(const Arguments& arguments) {
    const engine::Path folder = arguments.at("output");
    std::filesystem::create_directories(folder);
    engine::ReplaceFile(folder / "crowd_body.glb", CrowdModel());
}

[[maybe_unused]] const bool kRegistered = RegisterCommand({
    .name = "crowd-body",
    .help = "Write the crowd's body of five limbs of eight bones as crowd_body.glb",
    .parameters = {{"output", "The folder to write it into", std::nullopt}},
    .run = &WriteCrowdBody,
});

}  // namespace

}  // namespace packer
