#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/math/vector.h"

namespace packer {

/// Writes a ".glb" from nodes, skinned or rigid meshes and animations given in the engine's left-handed
/// space; the file gets them mirrored into its own.
class GltfWriter {
public:
    struct Node {
        std::string name;
        /// An earlier node, or -1 for a root of the scene.
        int parent = -1;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale{1};
        int mesh = -1;
        int skin = -1;
    };

    struct Mesh {
        std::string name;
        std::vector<engine::Vector3> positions;
        std::vector<std::uint32_t> indices;
        /// Empty for a rigid mesh; one bone of the skin for each vertex otherwise.
        std::vector<std::uint16_t> bones;
    };

    struct Skin {
        /// Nodes.
        std::vector<int> joints;
    };

    struct Channel {
        int node = 0;
        /// "translation", "rotation" or "scale".
        std::string path;
        std::vector<float> times;
        /// Vectors in x, y and z; rotations as quaternions in x, y, z and w.
        std::vector<engine::Vector4> values;
    };

    struct Event {
        float time = 0;
        std::string method;
        /// None, an int or a text.
        engine::Value argument;
    };

    struct Animation {
        std::string name;
        std::vector<Channel> channels;
        std::vector<Event> events;
        bool loops = false;
    };

    int AddNode(Node node);
    int AddMesh(Mesh mesh);
    int AddSkin(Skin skin);
    void AddAnimation(Animation animation);

    /// The world placement of a node at rest, as the file's bind poses are made from.
    engine::Matrix4 RestWorld(int node) const;
    /// Adds a box of the given centre and half size to a mesh, every corner on one bone.
    static void AddBox(Mesh& mesh, engine::Vector3 center, engine::Vector3 extents, std::uint16_t bone = 0);

    std::string Glb() const;

private:
    std::vector<Node> m_nodes;
    std::vector<Mesh> m_meshes;
    std::vector<Skin> m_skins;
    std::vector<Animation> m_animations;
};

}  // namespace packer
