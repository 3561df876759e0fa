/*
 * Loads models, sprites and materials from bundles built in memory and checks what arrives, along
 * with the rules for changing meshes and materials afterwards. Malformed content must throw
 * instead of loading, and the mesh tests also pin down what state a refused change leaves behind.
 * The material tests follow one slot of a renderer, which holds either a shared material or the
 * renderer's own.
 */
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/trees/template.h"
#include "engine/render/meshes/mesh.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/shading/shader.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

/// One triangle that faces +z, whose accessor claims `count` vertices.
std::string TriangleModel(int count) {
    // The buffer has room for 36 bytes, which is three corners of 12 bytes. A larger `count` makes
    // the accessor claim data that is not there, while the rest of the model stays valid.
    std::string json = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "part", "mesh": 0, "translation": [2, 0, 0]}], "buffers": [{"byteLength": 36}],
        "meshes": [{"name": "shape", "primitives": [{"attributes": {"POSITION": 0}}]}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
                       std::to_string(count) + "}]}";
    // Chunks of a binary glTF must end on a multiple of four bytes, and JSON is padded with
    // spaces: 61 bytes would become 64.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Takes the first four bytes of the value in memory, which is the little-endian word the
    // format wants only on a little-endian machine.
    const auto word = [](std::size_t value) { return std::string(reinterpret_cast<char*>(&value), 4); };
    // Each chunk is its length, its four-byte type and its data. The type BIN ends in a zero byte,
    // so the string needs its length given.
    const std::string chunks = word(json.size()) + "JSON" + json + word(sizeof(corners)) +
                               std::string("BIN\0", 4) +
                               std::string(reinterpret_cast<const char*>(corners), sizeof(corners));
    // The total length in the header counts the header's own 12 bytes as well.
    return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

TEST(Content, ModelsAreMirroredAndChecked) {
    const auto bundle =
        support::MakeBundle({{"good.glb", TriangleModel(3)}, {"bad.glb", TriangleModel(300)}});
    // Loading negates x, so the node's 2 becomes -2.
    EXPECT_EQ(bundle->Load<Template>("good")->Root().FindChild("part")->GetTransform().Position().x, -2);
    // The model carries no normals, so this one is worked out from the triangle. Mirroring x alone
    // would turn its face to -z; it still has to face +z.
    EXPECT_EQ(bundle->Load<Mesh>("good#shape")->Data().vertices[0].normal, kForward);
    EXPECT_THROW(bundle->Load<Template>("bad"), FormatError);
}

TEST(Content, ReplacedIndicesAreCheckedAndARefusalChangesNothing) {
    Mesh mesh(PrimitiveMesh(Primitive::Quad)->Data());
    const std::vector<std::uint32_t> before = mesh.Data().indices;
    const std::uint64_t revision = mesh.IndexRevision();
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        std::vector<Submesh> submeshes;
        bool in_range;
    };
    // The quad's vertices are 0 to 3, so 4 is the first index beyond them. The submesh asks for
    // six indices where there are three. `in_range` picks the call that takes the caller's word
    // for the range, so the bad index goes to the checking call instead.
    const Case refused[] = {
        {"an index beyond the vertices", {0, 1, 4}, {}, false},
        {"a part of a triangle", {0, 1}, {}, true},
        {"a submesh beyond the indices", {0, 1, 2}, {{0, 6}}, true},
    };
    for (const Case& c : refused) {
        // The swap can change its arguments, so it gets copies, and the case stays intact for
        // comparing them after the refusal.
        std::vector<std::uint32_t> indices = c.indices;
        std::vector<Submesh> submeshes = c.submeshes;
        EXPECT_THROW(
            c.in_range ? mesh.SwapIndicesInRange(indices, submeshes) : mesh.SwapIndices(indices, submeshes),
            FormatError)
            << c.what;
        EXPECT_EQ(indices, c.indices) << c.what;
        EXPECT_EQ(mesh.Data().indices, before) << c.what;
        EXPECT_EQ(mesh.IndexRevision(), revision) << c.what;
    }
    std::vector<std::uint32_t> indices{3, 2, 1};
    std::vector<Submesh> submeshes{{0, 3}};
    // A successful swap hands the mesh's former indices back in the caller's vector and raises the
    // revision.
    mesh.SwapIndicesInRange(indices, submeshes);
    EXPECT_EQ(mesh.Data().indices, (std::vector<std::uint32_t>{3, 2, 1}));
    EXPECT_EQ(indices, before);
    EXPECT_GT(mesh.IndexRevision(), revision);
}

TEST(Content, AnEditThatVouchesForItsIndicesIsCheckedForAllElse) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        std::vector<Submesh> submeshes;
        bool in_range;
        bool refused;
    };
    const Case cases[] = {
        {"an index beyond the vertices", {0, 1, 4}, {}, false, true},
        {"a part of a triangle", {0, 1}, {}, true, true},
        {"a submesh beyond the indices", {0, 1, 2}, {{0, 6}}, true, true},
        {"indices in range", {3, 2, 1}, {{0, 3}}, true, false},
    };
    for (const Case& c : cases) {
        // A new mesh for each case, since a refused edit does not leave the old one usable for the
        // next.
        Mesh mesh(PrimitiveMesh(Primitive::Quad)->Data());
        const auto change = [&](MeshData& data) {
            data.indices = c.indices;
            data.submeshes = c.submeshes;
        };
        // The accepted case ends here; the checks after it describe a refusal.
        if (!c.refused) {
            mesh.EditInRange(change);
            EXPECT_EQ(mesh.Data().indices, c.indices) << c.what;
            continue;
        }
        EXPECT_THROW(c.in_range ? mesh.EditInRange(change) : mesh.Edit(change), FormatError) << c.what;
        // Unlike a refused swap, which keeps the old contents, a refused edit leaves the mesh
        // empty.
        EXPECT_TRUE(mesh.Data().vertices.empty()) << c.what;
        EXPECT_TRUE(mesh.Data().indices.empty()) << c.what;
    }
}

TEST(Content, PrimitivesFaceOutwards) {
    for (const Enumerator& primitive : Enumerators<Primitive>()) {
        const MeshData& data = PrimitiveMesh(static_cast<Primitive>(primitive.value))->Data();
        for (std::size_t i = 0; i < data.indices.size(); i += 3) {
            const auto corner = [&](int n) { return data.vertices[data.indices[i + n]]; };
            // The cross product of two edges gives the side that the corner order faces, which
            // must agree with the stored normal.
            const Vector3 facing =
                glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            // The small negative limit lets through triangles with almost no area, whose product
            // is near 0 and may round to either side.
            ASSERT_GT(glm::dot(facing, corner(0).normal), -1e-6f) << primitive.name;
        }
    }
}

TEST(Content, SheetsAndMaterialsLoadAndSurviveAShaderSwap) {
    const auto bundle = support::MakeBundle(
        {{"icons.png", std::string(AsText(Picture::Filled(8, 4, {}).ToPng()))},
         {"icons.sprite", R"({"sprites": {"coin": {"rect": [4, 0, 4, 4]}}})"},
         {"stone.material", R"({"shader": "Standard", "textures": {"_MainTex": "icons"}})"}});
    // The coin takes the right half of a picture 8 wide and 4 high: 4 / 8 = 0.5 for the offset and
    // the width, 4 / 4 = 1 for the height.
    EXPECT_EQ(bundle->Load<Sprite>("coin")->OuterUv(), (Rect{0.5f, 0, 0.5f, 1}));
    const auto material = bundle->Load<Material>("stone");
    // `_Alpha` is missing under the first shader and reads 1 after the swap, so the new shader
    // brings its default, and the queue follows the shader too. The texture set before must stay.
    EXPECT_FALSE(material->HasProperty("_Alpha"));
    material->SetShader(Shader::Find("Custom/Character/CH_Fade"));
    EXPECT_EQ(material->MainTexture()->Width(), 8);
    EXPECT_EQ(material->GetFloat("_Alpha"), 1);
    EXPECT_EQ(material->Queue(), RenderQueue::kTransparent);
}

TEST(Content, ASpriteIsItsRectangleUnlessItCarriesAnOutlineOfWholeTriangles) {
    const auto bundle = support::MakeBundle(
        {{"icons.png", std::string(AsText(Picture::Filled(8, 4, {}).ToPng()))},
         {"icons.sprite", R"({"sprites": {"coin": {"rect": [4, 0, 4, 4], "pivot": [0, 0]},
             "spike": {"rect": [0, 0, 4, 4], "pixelsPerUnit": 2, "vertices": [[0, 0], [2, 4], [4, 0]],
                       "triangles": [0, 1, 2]}}})"},
         {"broken.png", std::string(AsText(Picture::Filled(4, 4, {}).ToPng()))},
         {"broken.sprite", R"({"vertices": [[0, 0], [2, 4], [4, 0]], "triangles": [0, 1, 3]})"}});
    const auto coin = bundle->Load<Sprite>("coin");
    // Four pixels make 0.04 units, so 100 pixels go to a unit when the sheet does not say. The
    // pivot at (0, 0) puts the lower left corner at the origin.
    EXPECT_EQ(coin->MeshVertices(), (std::vector<Vector2>{{0, 0}, {0, 0.04f}, {0.04f, 0.04f}, {0.04f, 0}}));
    EXPECT_EQ(coin->MeshUv(), (std::vector<Vector2>{{0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(coin->MeshTriangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));

    const auto spike = bundle->Load<Sprite>("spike");
    // No pivot is given, so the middle (2, 2) is taken off before dividing by 2 pixels per unit:
    // (0, 0) becomes (-1, -1) and (2, 4) becomes (0, 1).
    EXPECT_EQ(spike->MeshVertices(), (std::vector<Vector2>{{-1, -1}, {0, 1}, {1, -1}}));
    // The coordinates refer to the whole picture and not to the sprite's rectangle, so pixel x 2
    // of 8 is 0.25.
    EXPECT_EQ(spike->MeshUv(), (std::vector<Vector2>{{0, 0}, {0.25f, 1}, {0.5f, 0}}));
    EXPECT_EQ(spike->MeshTriangles(), (std::vector<int>{0, 1, 2}));

    EXPECT_THROW(bundle->Load<Sprite>("broken"), std::exception) << "a triangle names a missing vertex";
    // Built by hand to show that the constructor itself refuses two indices, without a bundle
    // involved.
    SpriteLayout half_triangle;
    half_triangle.vertices = {{0, 0}, {1, 1}};
    half_triangle.triangles = {0, 1};
    EXPECT_THROW(Sprite(MakeShared<ImageTexture>(Picture::Filled(4, 4, {})), half_triangle), Error);
}

TEST(Content, TheOwnMaterialTakesTheSlotUntilASharedOneIsAssigned) {
    const auto renderer = CreatePrimitive(Primitive::Cube)->GetComponent<Renderer>();
    const Shared<Material> shared = renderer->SharedMaterial();
    // The first call makes a material for this renderer and puts it in the slot, where
    // `SharedMaterial` then finds it. Later calls return the same one.
    const Shared<Material> own = renderer->OwnMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->OwnMaterial(), own);
    EXPECT_EQ(renderer->SharedMaterial(), own);

    // Assigning a shared material ends the own one's use, so the next request makes another and
    // does not bring the old one back.
    renderer->SetSharedMaterial(shared);
    const Shared<Material> fresh = renderer->OwnMaterial();
    EXPECT_NE(fresh, shared);
    EXPECT_NE(fresh, own);

    fresh->SetMainColor({0, 1, 0, 1});
    // An unknown shader name must still give something that can be set, and the colour has to
    // survive the way through it to a real shader.
    fresh->SetShader(Shader::Find("no such shader"));
    fresh->SetShader(Shader::Find("Custom/Effects/Additive"));
    EXPECT_EQ(fresh->MainColor(), (Color{0, 1, 0, 1}));
    EXPECT_NE(shared->MainColor(), fresh->MainColor());
}

TEST(Content, ScriptsWriteToTheOwnMaterial) {
    support::LuaSandbox lua;
    const auto renderer = CreatePrimitive(Primitive::Cube)->GetComponent<Renderer>();
    lua.SetGlobal("renderer", renderer);
    lua.RunLua("renderer.material:SetFloat('_Cutoff', 0.5)");
    // Read through `SharedMaterial`, because the script's write has put the own material into that
    // slot. The default material must keep its 0, or the write would show on other objects.
    EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(Material::Default()->GetFloat("_Cutoff"), 0);
}

}  // namespace
}  // namespace engine
