/*
 * Builds four small models in code and writes them as files for the "figure" command. Each builder
 * fills a GltfWriter with nodes, box meshes, skins and clips, then asks it for the finished bytes.
 * The models are made to fit together: the hair repeats the height of the body's head, and the
 * sword lies along the axis that the hand points turn downwards. Node positions are relative to
 * the parent, but box positions are in model space, so moving a bone means moving its box as well.
 */
#include "packer/figure/figure_models.h"

#include "engine/io/files.h"
#include "packer/command.h"
#include "packer/figure/gltf_writer.h"

namespace packer {
namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using Node = GltfWriter::Node;

// Packs the quaternion as x, y, z, w, the order in which the writer unpacks rotation values.
Vector4 Turn(float degrees, Vector3 axis) {
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), axis);
    return {turn.x, turn.y, turn.z, turn.w};
}

// Makes a rotation track with one key per angle, so `times` and `degrees` must have the same
// length.
GltfWriter::Channel Turning(int node, std::vector<float> times, Vector3 axis, std::vector<float> degrees) {
    GltfWriter::Channel channel{node, "rotation", std::move(times), {}};
    for (const float angle : degrees) {
        channel.values.push_back(Turn(angle, axis));
    }
    return channel;
}

// The bones have no rest rotation, so heights simply add up: hips 1, spine 1.3, head and arms 1.7.
std::string Body() {
    GltfWriter file;
    const int root = file.AddNode({.name = "Figure"});
    const int hips = file.AddNode({.name = "Hips", .parent = root, .position = {0, 1, 0}});
    const int spine = file.AddNode({.name = "Spine", .parent = hips, .position = {0, 0.3f, 0}});
    const int head = file.AddNode({.name = "Head", .parent = spine, .position = {0, 0.4f, 0}});
    file.AddNode({.name = "HP_HEAD", .parent = head, .position = {0, 0.3f, 0}});
    // The arms hang at the sides; a hand holds what it carries pointing down and a little out and ahead.
    const int arm_left = file.AddNode({.name = "ArmL", .parent = spine, .position = {-0.3f, 0.4f, 0}});
    // The rotation takes the x axis to the given direction. The sword extends along x from its
    // origin, so it hangs from the hand with its grip there.
    file.AddNode({.name = "HP_LH",
                  .parent = arm_left,
                  .position = {0, -0.5f, 0},
                  .rotation = Quaternion(Vector3(1, 0, 0), glm::normalize(Vector3(-0.3f, -1, 0.3f)))});
    const int arm_right = file.AddNode({.name = "ArmR", .parent = spine, .position = {0.3f, 0.4f, 0}});
    file.AddNode({.name = "HP_RH",
                  .parent = arm_right,
                  .position = {0, -0.5f, 0},
                  .rotation = Quaternion(Vector3(1, 0, 0), glm::normalize(Vector3(0.3f, -1, 0.3f)))});
    const int leg_left = file.AddNode({.name = "LegL", .parent = hips, .position = {-0.15f, 0, 0}});
    const int leg_right = file.AddNode({.name = "LegR", .parent = hips, .position = {0.15f, 0, 0}});
    file.AddNode({.name = "HP_Billboard", .parent = root, .position = {0, 2.2f, 0}});

    GltfWriter::Mesh mesh{.name = "body"};
    // The last argument is a place in the skin's joint list below, not a node index, so 0 is the
    // hips and 6 the right leg. The two lists must be changed together.
    GltfWriter::AddBox(mesh, {0, 1, 0}, {0.2f, 0.1f, 0.1f}, 0);
    GltfWriter::AddBox(mesh, {0, 1.45f, 0}, {0.2f, 0.3f, 0.1f}, 1);
    GltfWriter::AddBox(mesh, {0, 1.85f, 0}, {0.15f, 0.15f, 0.15f}, 2);
    // Spans heights 1.2 to 1.7, from the hand point up to the arm's bone, so the arm swings about
    // its upper end.
    GltfWriter::AddBox(mesh, {-0.3f, 1.45f, 0}, {0.05f, 0.25f, 0.05f}, 3);
    GltfWriter::AddBox(mesh, {0.3f, 1.45f, 0}, {0.05f, 0.25f, 0.05f}, 4);
    GltfWriter::AddBox(mesh, {-0.15f, 0.5f, 0}, {0.06f, 0.5f, 0.06f}, 5);
    GltfWriter::AddBox(mesh, {0.15f, 0.5f, 0}, {0.06f, 0.5f, 0.06f}, 6);
    const int skin = file.AddSkin({{hips, spine, head, arm_left, arm_right, leg_left, leg_right}});
    file.AddNode({.name = "Body", .parent = root, .mesh = file.AddMesh(mesh), .skin = skin});

    const Vector3 across{1, 0, 0};
    // First and last keys are equal, here and in "run", so the loop has no jump.
    file.AddAnimation(
        {.name = "idle", .channels = {Turning(spine, {0, 0.5f, 1}, across, {0, 5, 0})}, .loops = true});
    // The legs swing against each other. The event at 0.15 s falls halfway between 30 and -30
    // degrees, as the legs pass.
    file.AddAnimation({.name = "run",
                       .channels = {Turning(leg_left, {0, 0.3f, 0.6f}, across, {30, -30, 30}),
                                    Turning(leg_right, {0, 0.3f, 0.6f}, across, {-30, 30, -30})},
                       .events = {{0.15f, "Foot_Ground_FrameEventBack", 0}},
                       .loops = true});
    // The event coincides with the key at -90 degrees, where the arm is raised furthest.
    file.AddAnimation({.name = "attack",
                       .channels = {Turning(arm_right, {0, 0.25f, 0.5f}, across, {0, -90, 0})},
                       .events = {{0.25f, "OnAttackHit", {}}}});
    file.AddAnimation({.name = "look", .channels = {Turning(head, {0, 0.5f}, {0, 0, 1}, {0, 90})}});
    // The figure falls on its side and lies there: the hips sink to the ground as the body tips over.
    constexpr float kFallSeconds = 0.5f;
    constexpr float kLyingHips = 0.12f;
    // Spine and legs descend from the hips, so turning that one bone tips the whole body. A
    // translation key replaces the rest position instead of adding to it, hence the first key
    // repeats the hips' height of 1. The fourth component is not written.
    file.AddAnimation(
        {.name = "die",
         .channels = {Turning(hips, {0, kFallSeconds}, {0, 0, 1}, {0, 90}),
                      {hips, "translation", {0, kFallSeconds}, {{0, 1, 0, 0}, {0, kLyingHips, 0, 0}}}}});
    return file.Glb();
}

/// A flat cap on top of the head, skinned to a copy of the body's "Head": its centre lies kHairOffset above
/// the bone.
std::string Hair() {
    GltfWriter file;
    const int root = file.AddNode({.name = "HairRoot"});
    // Equals the height of the body's "Head" at rest, 1 + 0.3 + 0.4.
    const int head = file.AddNode({.name = "Head", .parent = root, .position = {0, 1.7f, 0}});
    GltfWriter::Mesh mesh{.name = "hair"};
    // The centre lies at 2.04 and the half height is 0.04, so the cap's underside is at 2.0,
    // exactly the top of the head's box.
    GltfWriter::AddBox(mesh, Vector3(0, 1.7f, 0) + kHairOffset, {0.17f, 0.04f, 0.17f}, 0);
    file.AddNode(
        {.name = "Hair", .parent = root, .mesh = file.AddMesh(mesh), .skin = file.AddSkin({{head}})});
    return file.Glb();
}

std::string Sword() {
    GltfWriter file;
    GltfWriter::Mesh mesh{.name = "sword"};
    GltfWriter::AddBox(mesh, {0.5f, 0, 0}, {0.5f, 0.03f, 0.03f});
    // AddBox records a bone for each corner. With the list emptied, the writer leaves out joints
    // and weights, and the sword is a rigid mesh without a skin.
    mesh.bones.clear();
    file.AddNode({.name = "Sword", .mesh = file.AddMesh(mesh)});
    return file.Glb();
}

std::string Mount() {
    GltfWriter file;
    const int root = file.AddNode({.name = "Mount"});
    // The box around this bone reaches up to 1.1, and the saddle point is at 1.2, just above it.
    const int spine = file.AddNode({.name = "Spine", .parent = root, .position = {0, 0.8f, 0}});
    file.AddNode({.name = "HP_Mount", .parent = spine, .position = {0, 0.4f, 0}});
    GltfWriter::Mesh mesh{.name = "mount"};
    GltfWriter::AddBox(mesh, {0, 0.8f, 0}, {0.3f, 0.3f, 0.8f}, 0);
    file.AddNode(
        {.name = "MountBody", .parent = root, .mesh = file.AddMesh(mesh), .skin = file.AddSkin({{spine}})});
    // Keys hold full positions, so the rest height of 0.8 is part of each. For "run" the spine
    // goes from 0.8 to 1.0 at 0.25 s and is back at 0.5 s, carrying "HP_Mount" with it.
    const auto bobbing = [&](float period, float height) {
        return GltfWriter::Channel{spine,
                                   "translation",
                                   {0, period / 2, period},
                                   {{0, 0.8f, 0, 0}, {0, 0.8f + height, 0, 0}, {0, 0.8f, 0, 0}}};
    };
    file.AddAnimation({.name = "idle", .channels = {bobbing(1, 0.05f)}, .loops = true});
    file.AddAnimation({.name = "run", .channels = {bobbing(0.5f, 0.2f)}, .loops = true});
    return file.Glb();
}

void WriteFigure(const Arguments& arguments) {
    const engine::Path folder = arguments.at("output");
    std::filesystem::create_directories(folder);
    for (const auto& [name, content] : FigureModels()) {
        engine::ReplaceFile(folder / name, content);
    }
}

[[maybe_unused]] const bool kRegistered = RegisterCommand({
    .name = "figure",
    .help = "Write the small test figure, its hair, sword and mount as .glb files",
    .parameters = {{"output", "The folder to write them into", std::nullopt}},
    .run = &WriteFigure,
});

}  // namespace

std::vector<std::pair<std::string, std::string>> FigureModels() {
    return {{"figure.glb", Body()},
            {"figure_hair.glb", Hair()},
            {"figure_sword.glb", Sword()},
            {"figure_mount.glb", Mount()}};
}

}  // namespace packer
