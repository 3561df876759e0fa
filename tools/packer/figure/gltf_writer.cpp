/*
 * Collects nodes, meshes, skins and animations in engine space and writes them as one binary glTF
 * file. The Add methods return indices that later parts use to refer to earlier ones, and these
 * become the indices in the file unchanged. Only Glb converts: it mirrors x throughout, appends
 * numeric data to a shared binary chunk through Buffer, and describes that data in the JSON
 * document. Since it is const and builds everything afresh, it leaves the collected parts as they
 * were.
 */
#include "packer/figure/gltf_writer.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace packer {
namespace {

using engine::Matrix4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

// These three are component type codes of the glTF standard, and must match the element type of
// the vector handed to Buffer::Add.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr std::size_t kAlignment = 4;

// Flipping one axis changes handedness. The same flip has to reach positions, turns, matrices and
// triangle winding, or the parts would no longer agree.
Vector3 Mirrored(Vector3 vector) {
    return {-vector.x, vector.y, vector.z};
}

/// Engine quaternions mirror into the file's as (x, -y, -z, w).
Vector4 MirroredTurn(Quaternion turn) {
    // A turn about x looks the same in the mirror, while turns about y and z reverse: 90 degrees
    // about z becomes -90.
    return {turn.x, -turn.y, -turn.z, turn.w};
}

// Goes from file space to engine space, applies the matrix, and goes back. The mirror is its own
// inverse, so the same matrix serves on both sides.
Matrix4 Mirrored(const Matrix4& matrix) {
    const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    return mirror * matrix * mirror;
}

/// The binary chunk and the accessors that point into it.
class Buffer {
public:
    explicit Buffer(nlohmann::json& document) : m_document(document) {}

    // Appends the items and returns the index of their accessor. `count` is in elements of `type`,
    // not in items: a box's 8 positions are 24 floats with a count of 8.
    template <class T>
    int Add(const std::vector<T>& items, const char* type, int component, std::size_t count) {
        const std::size_t offset = m_bytes.size();
        m_bytes.resize(offset + items.size() * sizeof(T));
        std::memcpy(m_bytes.data() + offset, items.data(), items.size() * sizeof(T));
        // Pads the end so that the next block starts on a multiple of four. Three 16-bit items
        // take 6 bytes and are padded to 8, while the view's byteLength stays 6.
        m_bytes.resize((m_bytes.size() + kAlignment - 1) / kAlignment * kAlignment, '\0');
        const int view = static_cast<int>(m_document["bufferViews"].size());
        m_document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", items.size() * sizeof(T)}});
        m_document["accessors"].push_back(
            {{"bufferView", view}, {"componentType", component}, {"type", type}, {"count", count}});
        return static_cast<int>(m_document["accessors"].size()) - 1;
    }

    const std::string& Bytes() const { return m_bytes; }

private:
    // Held by reference, so the document must outlive the buffer.
    nlohmann::json& m_document;
    std::string m_bytes;
};

// The argument is written only when it is an integer or a string; otherwise the key is left out.
nlohmann::json EventJson(const GltfWriter::Event& event) {
    nlohmann::json json{{"time", event.time}, {"method", event.method}};
    if (event.argument.Is<std::int32_t>()) {
        json["argument"] = event.argument.As<std::int32_t>();
    } else if (event.argument.Is<std::string>()) {
        json["argument"] = event.argument.As<std::string>();
    }
    return json;
}

// The four bytes of a number as the host stores them, which fits the format on a little-endian
// machine. Values must fit in 32 bits.
std::string Word(std::size_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    return std::string(reinterpret_cast<const char*>(&word), sizeof(word));
}

}  // namespace

int GltfWriter::AddNode(Node node) {
    // A negative parent marks a root. With three nodes present the new one gets index 3, so a
    // parent of 3 or more is refused. Parents therefore come before their children, which lets
    // RestWorld end and Glb attach children to entries already written.
    if (node.parent >= static_cast<int>(m_nodes.size())) {
        throw engine::Error("node {0} must come after its parent", node.name);
    }
    m_nodes.push_back(std::move(node));
    return static_cast<int>(m_nodes.size()) - 1;
}

int GltfWriter::AddMesh(Mesh mesh) {
    m_meshes.push_back(std::move(mesh));
    return static_cast<int>(m_meshes.size()) - 1;
}

int GltfWriter::AddSkin(Skin skin) {
    m_skins.push_back(std::move(skin));
    return static_cast<int>(m_skins.size()) - 1;
}

void GltfWriter::AddAnimation(Animation animation) {
    m_animations.push_back(std::move(animation));
}

// Climbs from the node to its root, putting each parent's transform on the left, so that the
// node's own applies first. The result is in engine space, not mirrored.
Matrix4 GltfWriter::RestWorld(int node) const {
    Matrix4 world(1);
    for (int at = node; at >= 0; at = m_nodes[at].parent) {
        const Node& part = m_nodes[at];
        world = glm::translate(Matrix4(1), part.position) * glm::mat4_cast(part.rotation) *
                glm::scale(Matrix4(1), part.scale) * world;
    }
    return world;
}

// `extents` are half sizes, and the whole box follows one bone, given as a place in the skin's
// joint list.
void GltfWriter::AddBox(Mesh& mesh, Vector3 center, Vector3 extents, std::uint16_t bone) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number choose the sides for x, y and z: corner 5 is +x, -y, +z.
        const Vector3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        mesh.positions.push_back(center + sign * extents);
        mesh.bones.push_back(bone);
    }
    // Two triangles a face, wound for the engine's clockwise fronts.
    static constexpr std::uint32_t kFaces[][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : kFaces) {
        // Splits a face into two triangles that share a diagonal: 0, 2, 3, 1 gives 0, 2, 3 and 0,
        // 3, 1. Adding `first` lets several boxes share a mesh; the second box's corners start at
        // 8.
        for (const std::uint32_t index : {face[0], face[1], face[2], face[0], face[2], face[3]}) {
            mesh.indices.push_back(first + index);
        }
    }
}

std::string GltfWriter::Glb() const {
    nlohmann::json document{{"asset", {{"version", "2.0"}}},
                            {"bufferViews", nlohmann::json::array()},
                            {"accessors", nlohmann::json::array()}};
    Buffer buffer(document);
    nlohmann::json roots = nlohmann::json::array();
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        const Vector3 position = Mirrored(node.position);
        const Vector4 turn = MirroredTurn(node.rotation);
        nlohmann::json json{{"name", node.name},
                            {"translation", {position.x, position.y, position.z}},
                            {"rotation", {turn.x, turn.y, turn.z, turn.w}},
                            {"scale", {node.scale.x, node.scale.y, node.scale.z}}};
        if (node.mesh >= 0) {
            json["mesh"] = node.mesh;
        }
        if (node.skin >= 0) {
            json["skin"] = node.skin;
        }
        document["nodes"].push_back(json);
        if (node.parent < 0) {
            roots.push_back(i);
        } else {
            // The parent's entry exists already, because AddNode refuses a parent that comes
            // later.
            document["nodes"][node.parent]["children"].push_back(i);
        }
    }
    document["scenes"] = {{{"nodes", roots}}};
    for (const Mesh& mesh : m_meshes) {
        std::vector<float> positions;
        for (const Vector3& position : mesh.positions) {
            const Vector3 mirrored = Mirrored(position);
            positions.insert(positions.end(), {mirrored.x, mirrored.y, mirrored.z});
        }
        // Mirroring turns the winding, which the reader turns back.
        std::vector<std::uint32_t> indices = mesh.indices;
        // Swapping the last two corners reverses a triangle: 0, 2, 3 becomes 0, 3, 2.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
        nlohmann::json attributes{{"POSITION", buffer.Add(positions, "VEC3", kFloat, mesh.positions.size())}};
        if (!mesh.bones.empty()) {
            std::vector<std::uint16_t> joints;
            std::vector<float> weights;
            // The format has four joints per vertex. The first gets the full weight and the rest
            // none, so boxes move rigidly with their bones.
            for (const std::uint16_t bone : mesh.bones) {
                joints.insert(joints.end(), {bone, 0, 0, 0});
                weights.insert(weights.end(), {1, 0, 0, 0});
            }
            attributes["JOINTS_0"] = buffer.Add(joints, "VEC4", kUnsignedShort, mesh.bones.size());
            attributes["WEIGHTS_0"] = buffer.Add(weights, "VEC4", kFloat, mesh.bones.size());
        }
        document["meshes"].push_back(
            {{"name", mesh.name},
             {"primitives",
              {{{"attributes", attributes},
                {"indices", buffer.Add(indices, "SCALAR", kUnsignedInt, indices.size())}}}}});
    }
    for (const Skin& skin : m_skins) {
        std::vector<float> matrices;
        for (const int joint : skin.joints) {
            // Takes a vertex from model space into the joint's own space at rest. Bones must have
            // their final rest pose by now, as it is computed from the nodes.
            const Matrix4 inverse = Mirrored(glm::inverse(RestWorld(joint)));
            for (int k = 0; k < 16; ++k) {
                // Column by column, as the file wants: the first index is the column, so the
                // translation lands at places 12 to 14.
                matrices.push_back(inverse[k / 4][k % 4]);
            }
        }
        document["skins"].push_back(
            {{"joints", skin.joints},
             {"inverseBindMatrices", buffer.Add(matrices, "MAT4", kFloat, skin.joints.size())}});
    }
    for (const Animation& animation : m_animations) {
        nlohmann::json channels = nlohmann::json::array();
        nlohmann::json samplers = nlohmann::json::array();
        for (const Channel& channel : animation.channels) {
            const bool turns = channel.path == "rotation";
            std::vector<float> values;
            for (const Vector4& value : channel.values) {
                if (turns) {
                    // The key stores x, y, z, w, but the quaternion's constructor takes w first.
                    const Vector4 mirrored = MirroredTurn({value.w, value.x, value.y, value.z});
                    values.insert(values.end(), {mirrored.x, mirrored.y, mirrored.z, mirrored.w});
                } else {
                    const Vector3 vector =
                        channel.path == "translation" ? Mirrored(Vector3(value)) : Vector3(value);
                    values.insert(values.end(), {vector.x, vector.y, vector.z});
                }
            }
            const int input = buffer.Add(channel.times, "SCALAR", kFloat, channel.times.size());
            const int output = buffer.Add(values, turns ? "VEC4" : "VEC3", kFloat, channel.values.size());
            // Read before the sampler is appended, so the size is the index that the sampler is
            // about to get.
            channels.push_back(
                {{"sampler", samplers.size()}, {"target", {{"node", channel.node}, {"path", channel.path}}}});
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
        }
        nlohmann::json events = nlohmann::json::array();
        for (const Event& event : animation.events) {
            events.push_back(EventJson(event));
        }
        // glTF has no place of its own for looping or events, so they go into "extras", which
        // other readers may ignore.
        document["animations"].push_back({{"name", animation.name},
                                          {"channels", channels},
                                          {"samplers", samplers},
                                          {"extras", {{"loop", animation.loops}, {"events", events}}}});
    }
    // Has to follow the last Add, because only then is the chunk's length final.
    document["buffers"] = {{{"byteLength", buffer.Bytes().size()}}};
    std::string json = document.dump();
    // Chunks must end on a multiple of four, and spaces keep the JSON valid. The length written
    // next includes them.
    json.resize((json.size() + kAlignment - 1) / kAlignment * kAlignment, ' ');
    // The length of 4 is given because a plain C string would end before the zero byte that
    // belongs to the tag.
    const std::string chunks = Word(json.size()) + "JSON" + json + Word(buffer.Bytes().size()) +
                               std::string("BIN\0", 4) + buffer.Bytes();
    // The total covers the 12 bytes of this header, made up of tag, version and length, plus both
    // chunks with their own headers.
    return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
}

}  // namespace packer
