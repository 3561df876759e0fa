/*
 * Turns ".glb" and ".gltf" models into a template, meshes, materials and animation clips.
 * ModelBuilder works through the document in a fixed order: materials, meshes with their skin
 * weights, nodes, the binding of skins to bones, and last the clips. Tables indexed like the
 * file's own arrays carry results from one step to the next, so a later step can look up what an
 * earlier one made. Positions, turns and bind poses are all mirrored in x alike, and must stay so
 * to fit together. Exceptions are reported by LoadModel.
 */
#include <cmath>
#include <numeric>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/anim/animation_clip.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/render/meshes/gltf_file.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// AddNode calls itself for each level, so this bounds its use of the stack. A chain of 129 nodes,
// with depths 0 to 128, still loads.
constexpr int kMaxDepth = 128;
// The count of numbers in a 4 by 4 matrix, used both as the accessor's width and as the step
// between matrices.
constexpr int kMatrixSize = 16;
// ReadWeights stores bone numbers in a std::uint8_t, which holds no more than this.
constexpr float kMaxBoneNumber = 255;

/// The file's v runs from the top.
Vector2 Upright(Vector4 uv) {
    // The top of the picture, v = 0 in the file, becomes 1.
    return {uv.x, 1 - uv.y};
}

// ReadPrimitive goes through this table and calls the function for each value of an attribute that
// the file has. Missing components are already filled from (0, 0, 0, 1), so an RGB colour comes
// out opaque. Mirroring reverses the tangent's handedness, hence the negated w. Joints and weights
// are not here, because ReadWeights has to read them together.
const std::pair<const char*, void (*)(Vertex&, Vector4)> kAttributes[] = {
    {"POSITION", [](Vertex& to, Vector4 from) { to.position = GltfFile::Mirrored(Vector3(from)); }},
    {"NORMAL", [](Vertex& to, Vector4 from) { to.normal = GltfFile::Mirrored(Vector3(from)); }},
    {"TANGENT", [](Vertex& to, Vector4 from) { to.tangent = {GltfFile::Mirrored(Vector3(from)), -from.w}; }},
    {"COLOR_0", [](Vertex& to, Vector4 from) { to.color = ToColor32({from.r, from.g, from.b, from.a}); }},
    {"TEXCOORD_0", [](Vertex& to, Vector4 from) { to.uv0 = Upright(from); }},
    {"TEXCOORD_1", [](Vertex& to, Vector4 from) { to.uv1 = Upright(from); }},
};

// Sets a node's local pose from its separate parts or, if it has 16 matrix numbers, from the
// matrix alone.
void Place(Transform& transform, const tinygltf::Node& node) {
    Vector3 position =
        node.translation.size() == 3 ? Vector3(glm::make_vec3(node.translation.data())) : Vector3();
    Vector3 scale = node.scale.size() == 3 ? Vector3(glm::make_vec3(node.scale.data())) : Vector3(1);
    Quaternion rotation;
    if (node.rotation.size() == 4) {
        const Vector4 parts = glm::make_vec4(node.rotation.data());
        // The file's order is x, y, z, w, but the constructor starts with w.
        rotation = {parts.w, parts.x, parts.y, parts.z};
    }
    if (node.matrix.size() == 16) {
        const Matrix4 matrix = glm::make_mat4(node.matrix.data());
        glm::mat3 axes(matrix);
        // The fourth column of the matrix holds the translation.
        position = matrix[3];
        scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
        // The lengths above are never negative, so a mirrored matrix is known by its negative
        // determinant. For axes scaled by -2, 3 and 4 the lengths are 2, 3 and 4 and the
        // determinant is -24, so x becomes -2, and dividing by it gives an unmirrored axis again.
        scale.x *= glm::determinant(axes) < 0 ? -1.0f : 1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            axes[axis] = SafeDivide(axes[axis], Vector3(scale[axis]));
        }
        // Expects a pure rotation, which the axes are only after the scale has been divided out.
        rotation = glm::quat_cast(axes);
    }
    // A scale along the axes is the same after mirroring, so it needs no conversion. MakeClip
    // treats scale curves likewise.
    transform.SetLocalPose(GltfFile::Mirrored(position), GltfFile::Mirrored(glm::normalize(rotation)), scale);
}

/// Makes a template of a model's scene, and assets of its meshes and materials.
class ModelBuilder {
public:
    // The tables get the sizes of the file's arrays at once, so they can be filled in any order by
    // index. A skin of -1 marks a mesh that no node wears with one.
    explicit ModelBuilder(ByteView content)
        : m_file(content),
          m_textures(m_document.images.size()),
          m_nodes(m_document.nodes.size()),
          m_paths(m_document.nodes.size()),
          m_skin_of_mesh(m_document.meshes.size(), -1) {}

    // Each step relies on the earlier ones: materials and meshes are looked up by AddNode,
    // BindSkins needs the finished nodes, and MakeClip needs their paths. The returned list holds
    // the template, the meshes, the materials and then the clips.
    Assets Build(std::string_view name) {
        for (const tinygltf::Material& material : m_document.materials) {
            m_materials.push_back(MakeMaterial(material));
        }
        // A mesh carries the weights of the first skin that it is worn with.
        for (const tinygltf::Node& node : m_document.nodes) {
            if (node.mesh >= 0 && node.skin >= 0 && At(m_skin_of_mesh, node.mesh) < 0) {
                // Called for its range check alone; MakeMesh later indexes the skins with this
                // number directly.
                At(m_document.skins, node.skin);
                m_skin_of_mesh[node.mesh] = node.skin;
            }
        }
        for (std::size_t i = 0; i < m_document.meshes.size(); ++i) {
            m_meshes.push_back(MakeMesh(m_document.meshes[i], m_skin_of_mesh[i]));
        }
        const Shared<Template> model = Template::Create(*Node::CreateDormant(std::string(name)));
        if (!m_document.scenes.empty()) {
            // If the file names no default scene, the number is negative and scene 0 is used.
            for (const int root : At(m_document.scenes, std::max(0, m_document.defaultScene)).nodes) {
                AddNode(root, model->Root(), 0);
            }
        }
        BindSkins();
        Assets assets{model};
        assets.insert(assets.end(), m_meshes.begin(), m_meshes.end());
        assets.insert(assets.end(), m_materials.begin(), m_materials.end());
        for (std::size_t i = 0; i < m_document.animations.size(); ++i) {
            assets.push_back(MakeClip(m_document.animations[i], i));
        }
        return assets;
    }

private:
    // The alpha mode picks the shader: "BLEND" takes "Sprite", and the rest take "Standard".
    // "MASK" additionally sets the cutoff.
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
            // A material names a texture and the texture names an image. The cache is kept by
            // image, so two textures over the same image are decoded once.
            const int image = At(m_document.textures, index).source;
            Shared<Texture>& texture = At(m_textures, image);
            if (!texture) {
                texture = ImageTexture::Decode(m_file.BufferView(m_document.images[image].bufferView));
            }
            material->SetMainTexture(texture);
        }
        return material;
    }

    // Joins a mesh's primitives, each as a submesh, and adds a bind pose for each joint when the
    // mesh has a skin. A skin of -1 leaves bind poses and weights empty.
    Shared<Mesh> MakeMesh(const tinygltf::Mesh& source, int skin) const {
        MeshData whole;
        if (skin >= 0) {
            const tinygltf::Skin& bones = m_document.skins[skin];
            const std::size_t count = bones.joints.size();
            // The identity stays in place when the skin gives no matrices of its own.
            whole.bind_poses.assign(count, Matrix4(1));
            if (bones.inverseBindMatrices >= 0) {
                const std::vector<double> numbers = m_file.Numbers(bones.inverseBindMatrices, kMatrixSize);
                // More matrices than joints are accepted and the surplus is ignored; fewer would
                // leave bones without a pose.
                if (numbers.size() < count * kMatrixSize) {
                    throw FormatError("a skin has fewer bind poses than bones");
                }
                for (std::size_t i = 0; i < count; ++i) {
                    Matrix4 matrix;
                    for (int k = 0; k < kMatrixSize; ++k) {
                        // The numbers run column by column: k = 13 is column 3, row 1, the
                        // translation along y.
                        matrix[k / 4][k % 4] = static_cast<float>(numbers[i * kMatrixSize + k]);
                    }
                    // Mirrored just like the nodes' poses; otherwise the two would not cancel out
                    // in the bind position.
                    whole.bind_poses[i] = GltfFile::Mirrored(matrix);
                }
            }
        }
        for (const tinygltf::Primitive& primitive : source.primitives) {
            const MeshData part = ReadPrimitive(primitive, skin >= 0);
            // Taken before the indices are appended, so the first number is where this primitive's
            // indices begin.
            whole.submeshes.push_back(
                {Narrow<std::uint32_t>(whole.indices.size()), Narrow<std::uint32_t>(part.indices.size())});
            for (const std::uint32_t index : part.indices) {
                // Moves the index past the vertices joined so far: after a primitive of 100
                // vertices, the next one's index 5 becomes 105.
                whole.indices.push_back(Narrow<std::uint32_t>(whole.vertices.size() + index));
            }
            whole.vertices.insert(whole.vertices.end(), part.vertices.begin(), part.vertices.end());
            // Either all primitives of the mesh are read with weights or none is, so whole.skin is
            // empty or runs parallel to whole.vertices.
            whole.skin.insert(whole.skin.end(), part.skin.begin(), part.skin.end());
        }
        const auto mesh = MakeShared<Mesh>(std::move(whole));
        mesh->SetName(source.name);
        return mesh;
    }

    // Reads one triangle list into engine form. The steps build on each other: attributes fix the
    // number of vertices, the indices are rewound, and missing normals are then computed from the
    // result.
    MeshData ReadPrimitive(const tinygltf::Primitive& primitive, bool skinned) const {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES || !primitive.attributes.contains("POSITION")) {
            throw FormatError("a mesh is not a list of triangles");
        }
        MeshData data;
        for (const auto& [name, store] : kAttributes) {
            if (const auto attribute = primitive.attributes.find(name);
                attribute != primitive.attributes.end()) {
                const std::vector<Vector4> values = m_file.Vectors(attribute->second);
                // Grows to the longest attribute and never shrinks, so a shorter one cannot cut
                // off vertices already read.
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
            // A primitive without indices draws its vertices one after another, so the indices
            // simply count up from 0.
            std::iota(data.indices.begin(), data.indices.end(), 0);
        }
        // The file's front faces wind the other way.
        for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            // Swapping two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1.
            std::swap(data.indices[i + 1], data.indices[i + 2]);
        }
        if (!primitive.attributes.contains("NORMAL")) {
            data.ComputeNormals();
        }
        if (skinned) {
            // Has to come after the attributes, because the number of weights must equal the final
            // number of vertices.
            data.skin = ReadWeights(primitive, data.vertices.size());
        }
        return data;
    }

    // Returns exactly count entries. Vertices beyond the end of either attribute, or all of them
    // if one attribute is absent, keep a default SkinWeights.
    std::vector<SkinWeights> ReadWeights(const tinygltf::Primitive& primitive, std::size_t count) const {
        std::vector<SkinWeights> skin(count);
        const auto joints = primitive.attributes.find("JOINTS_0");
        const auto weights = primitive.attributes.find("WEIGHTS_0");
        if (joints == primitive.attributes.end() || weights == primitive.attributes.end()) {
            return skin;
        }
        const std::vector<Vector4> bones = m_file.Vectors(joints->second);
        const std::vector<Vector4> shares = m_file.Vectors(weights->second);
        for (std::size_t v = 0; v < count && v < bones.size() && v < shares.size(); ++v) {
            // Negative weights count as 0, and the rest are scaled to a sum of 1: (2, 1, 1, 0)
            // becomes (0.5, 0.25, 0.25, 0). If nothing positive is left, the first bone takes the
            // whole weight, which also avoids a division by 0.
            Vector4 share = glm::max(shares[v], Vector4(0));
            const float total = share.x + share.y + share.z + share.w;
            share = total > 0 ? share / total : Vector4(1, 0, 0, 0);
            for (int i = 0; i < 4; ++i) {
                // Written so that a NaN is refused as well.
                if (!(bones[v][i] >= 0 && bones[v][i] <= kMaxBoneNumber)) {
                    throw FormatError("a vertex names bone {0}", bones[v][i]);
                }
                // The range check just above is what makes this conversion well defined.
                skin[v].bones[i] = static_cast<std::uint8_t>(bones[v][i]);
            }
            skin[v].weights = share;
        }
        return skin;
    }

    // Makes a node with its path, pose and renderer, then its children. At the time of the call,
    // the last entry of m_parents is the parent's index, or the stack is empty for a root.
    void AddNode(int index, Node& parent, int depth) {
        const tinygltf::Node& source = At(m_document.nodes, index);
        // Each node may be made once. Since its entry is filled before its children are visited, a
        // cycle ends here as well.
        if (m_nodes[index] || depth > kMaxDepth) {
            throw FormatError("node {0} is used twice or lies too deep", index);
        }
        // A node without a name gets one, so that animations can find it.
        const std::string name = source.name.empty() ? fmt::format("node{0}", index) : source.name;
        const Handle<Node> node = m_nodes[index] = Node::Create(name, parent);
        // A root's path is its own name. A child "Spine" below a root "Hips" gets "Hips/Spine";
        // the template's own root is not part of it.
        m_paths[index] = depth == 0 ? name : m_paths[m_parents.back()] + "/" + name;
        Place(node->GetTransform(), source);
        if (source.mesh >= 0 && source.skin >= 0) {
            const Handle<SkinnedRenderer> renderer = node->AddComponent<SkinnedRenderer>();
            renderer->SetMesh(At(m_meshes, source.mesh));
            renderer->SetSharedMaterials(MaterialsOf(m_document.meshes[source.mesh]));
            // The bones may be nodes that do not exist yet, so the renderer is only noted here and
            // BindSkins completes it.
            m_skinned.emplace_back(renderer, source.skin);
        } else if (source.mesh >= 0) {
            node->AddComponent<MeshFilter>()->SetMesh(At(m_meshes, source.mesh));
            node->AddComponent<MeshRenderer>()->SetSharedMaterials(
                MaterialsOf(m_document.meshes[source.mesh]));
        }
        // Pushed before the children and popped after them, so that a child finds its direct
        // parent at the back.
        m_parents.push_back(index);
        for (const int child : source.children) {
            AddNode(child, *node, depth + 1);
        }
        m_parents.pop_back();
    }

    /// The bones are nodes anywhere in the model, made only once all the nodes are.
    void BindSkins() {
        for (const auto& [renderer, skin_index] : m_skinned) {
            const tinygltf::Skin& skin = m_document.skins[skin_index];
            std::vector<Handle<Transform>> bones;
            // Keeps the order of the joints, because both the bone numbers in the vertices and the
            // bind poses of the mesh count by it.
            for (const int joint : skin.joints) {
                const Handle<Node> bone = At(m_nodes, joint);
                if (!bone) {
                    throw FormatError("bone {0} is not in the scene", joint);
                }
                bones.emplace_back(&bone->GetTransform());
            }
            // The skin's own skeleton node comes first, then its first joint, and -1 stands for
            // neither. Unlike a missing bone, a root outside the scene is no error: the renderer's
            // root bone is just not set.
            const int root = skin.skeleton >= 0 ? skin.skeleton : (skin.joints.empty() ? -1 : skin.joints[0]);
            if (root >= 0 && At(m_nodes, root)) {
                renderer->SetRootBone(&m_nodes[root]->GetTransform());
            }
            renderer->SetBones(std::move(bones));
        }
    }

    // Collects the channels into one track for each node path, with up to three curves: position,
    // rotation and scale. A later channel for the same path and target replaces the earlier curve.
    Shared<AnimationClip> MakeClip(const tinygltf::Animation& source, std::size_t index) const {
        auto clip =
            MakeShared<AnimationClip>(source.name.empty() ? fmt::format("animation{0}", index) : source.name);
        std::vector<Track> tracks;
        // Finds the track by path or appends an empty one. Appending may move the vector's
        // contents, so the returned reference holds only until the next call; the loop below
        // fetches it anew for each channel.
        const auto track_of = [&](int node) -> Track& {
            // The range check here also covers m_nodes, which has the same size.
            const std::string& path = At(m_paths, node);
            if (!m_nodes[node]) {
                throw FormatError("an animation moves node {0}, which is not in the scene", node);
            }
            for (Track& track : tracks) {
                if (track.path == path) {
                    return track;
                }
            }
            return tracks.emplace_back(Track{path, {}, {}, {}});
        };
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            // Channels of morph weights are passed over before anything of them is read or a track
            // is made.
            if (channel.target_path == "weights") {
                continue;
            }
            const tinygltf::AnimationSampler& sampler = At(source.samplers, channel.sampler);
            Track& track = track_of(channel.target_node);
            const std::vector<double> times = m_file.Numbers(sampler.input, 1);
            std::vector<Vector4> values = m_file.Vectors(sampler.output);
            if (sampler.interpolation == "CUBICSPLINE") {
                // In-tangent, value, out-tangent: the values alone are kept.
                std::vector<Vector4> middle;
                // Each key has three values, so two keys give six, of which numbers 1 and 4 are
                // kept.
                for (std::size_t i = 1; i < values.size(); i += 3) {
                    middle.push_back(values[i]);
                }
                values = std::move(middle);
            }
            // Compared after the tangents are gone, when each time must have exactly one value.
            if (values.size() != times.size()) {
                throw FormatError("an animation sampler has {0} times and {1} values", times.size(),
                                  values.size());
            }
            // Both linear and cubic samplers count as not stepped, so a cubic curve goes on with
            // its key values alone.
            const bool stepped = sampler.interpolation == "STEP";
            std::vector<float> seconds(times.begin(), times.end());
            if (channel.target_path == "translation") {
                track.position = {seconds, {}, stepped, {}};
                for (const Vector4& value : values) {
                    track.position.values.push_back(GltfFile::Mirrored(Vector3(value)));
                }
            } else if (channel.target_path == "rotation") {
                track.rotation = {seconds, {}, stepped, {}};
                for (const Vector4& value : values) {
                    // Reordered to put w first and brought to unit length before it is mirrored.
                    const Quaternion turn = SafeQuaternion({value.w, value.x, value.y, value.z});
                    track.rotation.values.push_back(GltfFile::Mirrored(turn));
                }
            } else if (channel.target_path == "scale") {
                track.scale = {seconds, {}, stepped, {}};
                for (const Vector4& value : values) {
                    // Scales are taken over unmirrored, as in Place.
                    track.scale.values.push_back(Vector3(value));
                }
            }
        }
        clip->SetTracks(std::move(tracks));
        // Comes after SetTracks, so that the clip already has its tracks when the length is
        // extended.
        ReadExtras(source.extras, *clip);
        return clip;
    }

    // Gives a turn of unit length. A length of 0, NaN or infinity cannot be divided by and yields
    // the default Quaternion() instead.
    static Quaternion SafeQuaternion(Quaternion turn) {
        const float length = glm::length(turn);
        return length > 0 && std::isfinite(length) ? turn / length : Quaternion();
    }

    /// The events, the loop flag and the length that a clip's "extras" may hold.
    static void ReadExtras(const tinygltf::Value& extras, AnimationClip& clip) {
        // Extras are optional, and a clip without them keeps its defaults. A "loop" or "length" of
        // the wrong type is skipped, whereas a malformed event raises an error.
        if (!extras.IsObject()) {
            return;
        }
        if (const tinygltf::Value& loop = extras.Get("loop"); loop.IsBool()) {
            clip.SetLoops(loop.Get<bool>());
        }
        if (const tinygltf::Value& length = extras.Get("length"); length.IsNumber()) {
            clip.ExtendTo(static_cast<float>(length.GetNumberAsDouble()));
        }
        const tinygltf::Value& list = extras.Get("events");
        if (!list.IsArray()) {
            return;
        }
        std::vector<ClipEvent> events;
        for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
            const tinygltf::Value& record = list.Get(static_cast<int>(i));
            const tinygltf::Value& time = record.Get("time");
            const tinygltf::Value& method = record.Get("method");
            if (!time.IsNumber() || !method.IsString()) {
                throw FormatError("event {0} of clip \"{1}\" needs a time and a method", i, clip.Name());
            }
            ClipEvent event{static_cast<float>(time.GetNumberAsDouble()), method.Get<std::string>(), {}};
            const tinygltf::Value& argument = record.Get("argument");
            // The argument may be absent, which leaves the event's own one empty. A number such as
            // 1.5 is neither an int nor a text and is refused.
            if (argument.IsInt()) {
                event.argument = argument.Get<int>();
            } else if (argument.IsString()) {
                event.argument = argument.Get<std::string>();
            } else if (argument.Type() != tinygltf::NULL_TYPE) {
                throw FormatError("event {0} of clip \"{1}\" takes an int or a text", i, clip.Name());
            }
            events.push_back(std::move(event));
        }
        clip.SetEvents(std::move(events));
    }

    // Lines up with the submeshes, since both follow the order of the primitives. A primitive
    // without a material gets the default one, so that no place is skipped.
    Materials MaterialsOf(const tinygltf::Mesh& mesh) const {
        Materials materials;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            materials.push_back(primitive.material >= 0 ? At(m_materials, primitive.material)
                                                        : Material::Default());
        }
        return materials;
    }

    GltfFile m_file;
    // Refers into m_file and must be declared after it, and before the tables, whose sizes the
    // constructor takes from it.
    const tinygltf::Model& m_document = m_file.Document();
    // Each by its index in the file.
    std::vector<Shared<Texture>> m_textures;
    // An empty handle means that the node is not part of the chosen scene; BindSkins and MakeClip
    // test for this.
    std::vector<Handle<Node>> m_nodes;
    /// From the scene's roots down, as animations name them.
    std::vector<std::string> m_paths;
    // The indices of the nodes from the root down to the one whose children are being made.
    std::vector<int> m_parents;
    // For each mesh the skin whose bind poses and weights it carries, or -1.
    std::vector<int> m_skin_of_mesh;
    // The skinned renderers that still wait for their bones, each with the index of its skin.
    std::vector<std::pair<Handle<SkinnedRenderer>, int>> m_skinned;
    std::vector<Shared<Mesh>> m_meshes;
    Materials m_materials;
};

// Constructing the builder parses the file and Build converts it; the message of an exception from
// either goes to the load context.
Assets LoadModel(LoadContext& context) {
    try {
        return ModelBuilder(context.Content()).Build(context.AssetName());
    } catch (const std::exception& error) {
        context.Fail(error.what());
    }
}

// Registration happens while this constant is initialised. Both endings share one loader, because
// GltfFile tells binary from text by the content. The second is registered only if the first call
// returns true.
const bool kRegistered =
    RegisterAssetKind<Template, Mesh, Material, AnimationClip>(".glb", &LoadModel, EntryHolds::NamedParts) &&
    RegisterAssetKind<Template, Mesh, Material, AnimationClip>(".gltf", &LoadModel, EntryHolds::NamedParts);

}  // namespace
}  // namespace engine
