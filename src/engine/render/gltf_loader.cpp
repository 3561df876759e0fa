/*
 * Turns the bytes of a ".glb" model into a template with its meshes and materials. GltfFile parses
 * and checks the data, and ModelBuilder converts it: materials and meshes come first, because the
 * nodes then refer to them by their index in the file. Geometry and poses are mirrored in x on the
 * way, which also reverses the triangles. An exception on this path ends in LoadModel, which
 * reports it to the load context.
 */
#include <numeric>

#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/assets/asset_kind.h"
#include "engine/assets/template.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/render/gltf_file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Limits the recursion of AddNode. Roots have depth 0, so depth 128 is still accepted and 129 is
// refused.
constexpr int kMaxDepth = 128;

/// The file's v runs from the top.
Vector2 Upright(Vector4 uv) {
    // A v of 0.25 becomes 0.75.
    return {uv.x, 1 - uv.y};
}

// Pairs an attribute's name in the file with the function that stores one value of it. Values come
// from GltfFile::Vectors, so a colour without alpha arrives with w as 1. The tangent's w is
// negated because mirroring reverses its handedness. Attributes not listed here are ignored.
const std::pair<const char*, void (*)(Vertex&, Vector4)> kAttributes[] = {
    {"POSITION", [](Vertex& to, Vector4 from) { to.position = GltfFile::Mirrored(Vector3(from)); }},
    {"NORMAL", [](Vertex& to, Vector4 from) { to.normal = GltfFile::Mirrored(Vector3(from)); }},
    {"TANGENT", [](Vertex& to, Vector4 from) { to.tangent = {GltfFile::Mirrored(Vector3(from)), -from.w}; }},
    {"COLOR_0", [](Vertex& to, Vector4 from) { to.color = ToColor32({from.r, from.g, from.b, from.a}); }},
    {"TEXCOORD_0", [](Vertex& to, Vector4 from) { to.uv0 = Upright(from); }},
    {"TEXCOORD_1", [](Vertex& to, Vector4 from) { to.uv1 = Upright(from); }},
};

// Uses the separate position, rotation and scale, with defaults for those that are absent, unless
// the node has a full matrix, which then replaces all three.
void Place(Transform& transform, const tinygltf::Node& node) {
    Vector3 position =
        node.translation.size() == 3 ? Vector3(glm::make_vec3(node.translation.data())) : Vector3();
    Vector3 scale = node.scale.size() == 3 ? Vector3(glm::make_vec3(node.scale.data())) : Vector3(1);
    Quaternion rotation;
    if (node.rotation.size() == 4) {
        const Vector4 parts = glm::make_vec4(node.rotation.data());
        // The file stores x, y, z, w, while the constructor takes w first.
        rotation = {parts.w, parts.x, parts.y, parts.z};
    }
    if (node.matrix.size() == 16) {
        const Matrix4 matrix = glm::make_mat4(node.matrix.data());
        glm::mat3 axes(matrix);
        position = matrix[3];
        // Lengths carry no sign, so a reflection shows only in the determinant and is put on x.
        // Axes of (2, 0, 0), (0, -3, 0) and (0, 0, 4) give the scale (-2, 3, 4) and leave a half
        // turn around z as the rotation.
        scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
        scale.x *= glm::determinant(axes) < 0 ? -1.0f : 1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            axes[axis] = SafeDivide(axes[axis], Vector3(scale[axis]));
        }
        // Needs axes of unit length without reflection, hence the division by the signed scale
        // before it.
        rotation = glm::quat_cast(axes);
    }
    // The scale is passed as it is, since mirroring x on both sides of an axis-aligned scale
    // changes nothing.
    transform.SetLocalPose(GltfFile::Mirrored(position), GltfFile::Mirrored(glm::normalize(rotation)), scale);
}

/// Makes a template of a model's scene, and assets of its meshes and materials.
class ModelBuilder {
public:
    explicit ModelBuilder(ByteView content)
        : m_file(content), m_textures(m_document.images.size()), m_nodes(m_document.nodes.size()) {}

    // Materials and meshes have to exist before AddNode looks them up. The template comes first in
    // the result, followed by the meshes and the materials in file order.
    Assets Build(std::string_view name) {
        for (const tinygltf::Material& material : m_document.materials) {
            m_materials.push_back(MakeMaterial(material));
        }
        for (const tinygltf::Mesh& mesh : m_document.meshes) {
            m_meshes.push_back(MakeMesh(mesh));
        }
        const Shared<Template> model = Template::Create(*Node::CreateDormant(std::string(name)));
        if (!m_document.scenes.empty()) {
            // A negative defaultScene, which means that the file names none, selects scene 0. A
            // file without scenes gives a template with just its root.
            for (const int root : At(m_document.scenes, std::max(0, m_document.defaultScene)).nodes) {
                AddNode(root, model->Root(), 0);
            }
        }
        // TODO(anim): read skins (weights, bind poses, skinned renderers over m_nodes) and clips
        Assets assets{model};
        assets.insert(assets.end(), m_meshes.begin(), m_meshes.end());
        assets.insert(assets.end(), m_materials.begin(), m_materials.end());
        return assets;
    }

private:
    // Blended materials get the "Sprite" shader and the others "Standard"; masked ones also take
    // over the file's cutoff.
    Shared<Material> MakeMaterial(const tinygltf::Material& source) {
        const auto material =
            MakeShared<Material>(Shader::Find(source.alphaMode == "BLEND" ? "Sprite" : "Standard"));
        material->SetName(source.name);
        const auto channel = [&](int i) {
            return static_cast<float>(At(source.pbrMetallicRoughness.baseColorFactor, i));
        };
        material->SetMainColor({channel(0), channel(1), channel(2), channel(3)});
        if (source.alphaMode == "MASK") {
            material->SetFloat("_Cutoff", static_cast<float>(source.alphaCutoff));
        }
        if (const int index = source.pbrMetallicRoughness.baseColorTexture.index; index >= 0) {
            const int image = At(m_document.textures, index).source;
            Shared<Texture>& texture = At(m_textures, image);
            // Decoded on first use and then kept by image index, so materials that use the same
            // image share one texture.
            if (!texture) {
                texture = ImageTexture::Decode(m_file.BufferView(m_document.images[image].bufferView));
            }
            material->SetMainTexture(texture);
        }
        return material;
    }

    // Joins the primitives into one vertex list and one index list, with a submesh of first index
    // and count for each primitive.
    Shared<Mesh> MakeMesh(const tinygltf::Mesh& source) const {
        MeshData whole;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            const MeshData part = ReadPrimitive(primitive);
            whole.submeshes.push_back(
                {Narrow<std::uint32_t>(whole.indices.size()), Narrow<std::uint32_t>(part.indices.size())});
            for (const std::uint32_t index : part.indices) {
                // The vertices are appended after this loop, so their present number is the
                // offset: if 24 are there already, index 0 of the next primitive becomes 24.
                whole.indices.push_back(Narrow<std::uint32_t>(whole.vertices.size() + index));
            }
            whole.vertices.insert(whole.vertices.end(), part.vertices.begin(), part.vertices.end());
        }
        const auto mesh = MakeShared<Mesh>(std::move(whole));
        mesh->SetName(source.name);
        return mesh;
    }

    // Accepts plain triangle lists with positions and refuses strips, fans, lines and points.
    MeshData ReadPrimitive(const tinygltf::Primitive& primitive) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !primitive.attributes.contains("POSITION")) {
            throw FormatError("a mesh is not a list of triangles");
        }
        MeshData data;
        for (const auto& [name, store] : kAttributes) {
            if (const auto attribute = primitive.attributes.find(name);
                attribute != primitive.attributes.end()) {
                const std::vector<Vector4> values = m_file.Vectors(attribute->second);
                // The longest attribute sets the number of vertices; where another is shorter, the
                // remaining vertices keep their default for it.
                data.vertices.resize(std::max(data.vertices.size(), values.size()));
                for (std::size_t i = 0; i < values.size(); ++i) {
                    store(data.vertices[i], values[i]);
                }
            }
        }
        if (primitive.indices >= 0) {
            for (const double index : m_file.Numbers(primitive.indices, 1)) {
                data.indices.push_back(Truncate<std::uint32_t>(index));
            }
        } else {
            data.indices.resize(data.vertices.size());
            // Without indices the vertices are used in order, as 0, 1, 2 and so on.
            std::iota(data.indices.begin(), data.indices.end(), 0);
        }
        // The file's front faces wind the other way.
        for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            // The triangle 0, 1, 2 becomes 0, 2, 1. One or two leftover indices at the end stay
            // untouched.
            std::swap(data.indices[i + 1], data.indices[i + 2]);
        }
        if (!primitive.attributes.contains("NORMAL")) {
            // Runs after the swap, so that the normals are computed from the final winding.
            data.ComputeNormals();
        }
        return data;
    }

    // Makes a node and then its children. The node is entered in m_nodes before its children are
    // visited, so a cycle, or a node with two parents, is caught at the second visit.
    void AddNode(int index, Node& parent, int depth) {
        const tinygltf::Node& source = At(m_document.nodes, index);
        if (m_nodes[index] || depth > kMaxDepth) {
            throw FormatError("node {0} is used twice or lies too deep", index);
        }
        const Handle<Node> node = m_nodes[index] = Node::Create(source.name, parent);
        Place(node->GetTransform(), source);
        if (source.mesh >= 0) {
            node->AddComponent<MeshFilter>()->SetMesh(At(m_meshes, source.mesh));
            node->AddComponent<MeshRenderer>()->SetSharedMaterials(
                MaterialsOf(m_document.meshes[source.mesh]));
        }
        for (const int child : source.children) {
            AddNode(child, *node, depth + 1);
        }
    }

    // One material for each primitive, in the same order as the submeshes from MakeMesh.
    Materials MaterialsOf(const tinygltf::Mesh& mesh) const {
        Materials materials;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            materials.push_back(primitive.material >= 0 ? At(m_materials, primitive.material)
                                                        : Material::Default());
        }
        return materials;
    }

    GltfFile m_file;
    // Has to follow m_file, because members are initialised in the order of their declaration and
    // this one refers into it.
    const tinygltf::Model& m_document = m_file.Document();
    // Each by its index in the file.
    std::vector<Shared<Texture>> m_textures;
    std::vector<Handle<Node>> m_nodes;
    std::vector<Shared<Mesh>> m_meshes;
    Materials m_materials;
};

// Parsing happens in the builder's constructor, so it too has to stay inside the try block.
Assets LoadModel(LoadContext& context) {
    try {
        return ModelBuilder(context.Content()).Build(context.AssetName());
    } catch (const std::exception& error) {
        context.Fail(error.what());
    }
}

// Initialising this constant is what registers the loader.
const bool kRegistered =
    RegisterAssetKind<Template, Mesh, Material>(".glb", &LoadModel, EntryHolds::NamedParts);

}  // namespace
}  // namespace engine
