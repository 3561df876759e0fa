#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/assets/trees/template.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/view/camera.h"
#include "engine/scene/bone_block.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/transform.h"
#include "figure_fixture.h"
#include "packer/figure/figure_models.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/picture.h"
#include "support/engine/vectors.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0};

using support::Centre;
using support::ExpectNear;

std::string ReadWhole(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A skinned model that somebody else wrote: two bones of one place, the second turning about z, with bind
// poses that shift the strip half a unit. At 1 s the second bone has turned 90 degrees.
TEST(Skinning, TheTestModelOfAnotherAuthorBendsAsItsFileSays) {
    const std::string content = ReadWhole("/usr/share/assimp/models/glTF2/simple_skin/simple_skin.gltf");
    ASSERT_FALSE(content.empty()) << "assimp-testmodels is not installed";
    const auto bundle = support::MakeBundle({{"simple_skin.gltf", content}}, "skin.ab");
    const Handle<Node> model = Clone(bundle->Load<Template>("simple_skin")->Root());
    const Handle<SkinnedRenderer> renderer = model->GetComponentInChildren<SkinnedRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->IsBound());
    EXPECT_EQ(renderer->Bones().size(), 2u);
    EXPECT_EQ(renderer->RootBone(), renderer->Bones()[0]);
    const MeshData& data = renderer->GetMesh()->Data();
    ASSERT_EQ(data.vertices.size(), 10u);
    EXPECT_EQ(data.skin[2].weights, Vector4(0.75f, 0.25f, 0, 0));

    const Handle<ClipPlayer> player = model->AddComponent<ClipPlayer>();
    player->SetClip(bundle->Load<AnimationClip>("simple_skin#animation0"));
    ASSERT_TRUE(player->Play());
    player->Step(1);
    const Shared<Mesh> baked = renderer->Bake();
    ASSERT_EQ(baked->Data().vertices.size(), 10u);
    EXPECT_TRUE(baked->Data().skin.empty());
    // Mirrored into this engine's space: x changes sign.
    ExpectNear(baked->Data().vertices[0].position, {0.5f, 0, 0});
    ExpectNear(baked->Data().vertices[8].position, {1, 0.5f, 0});
    ExpectNear(baked->Data().vertices[9].position, {1, 1.5f, 0});
}

TEST_F(FigureTest, HairFollowsTheBoneOfAnotherInstanceAndBakesWhereItIs) {
    const Handle<Animator> body = SpawnAnimated();
    const Handle<Node> hair = Spawn("figure_hair");
    const Handle<SkinnedRenderer> renderer = hair->GetComponentInChildren<SkinnedRenderer>();
    Transform& head = body->GetNode().FindChild("Figure/Hips/Spine/Head")->GetTransform();
    renderer->SetBones({&head});
    renderer->SetRootBone(&head);
    body->SetInt(kStateId, 2);
    body->SetTrigger(kBreak);
    body->Step(0);
    body->Step(1);
    // Above the bone, turned 90 degrees about z: as far to its left.
    const Vector3 turned(-packer::kHairOffset.y, 0, 0);
    ExpectNear(Centre(*renderer->Bake()), head.Position() + turned);
    ExpectNear(head.Position(), {0, 1.7f, 0});

    // Relative to the renderer's place and turn, with its scale in the shape.
    Transform& own = renderer->GetTransform();
    own.SetPosition({1, 0, 0});
    own.SetEulerAngles({0, 90, 0});
    own.SetLocalScale(Vector3(3));
    const Vector3 world = head.Position() + turned;
    ExpectNear(Centre(*renderer->Bake()), glm::inverse(own.Rotation()) * (world - Vector3(1, 0, 0)));
    EXPECT_TRUE(renderer->WorldBounds().Contains(world));

    // Bones that are short or gone are no error: nothing is drawn or baked.
    renderer->SetBones({});
    EXPECT_FALSE(renderer->IsBound());
    renderer->SetBones({&head});
    DestroyNow(Handle<Node>(&body->GetNode()));
    EXPECT_FALSE(renderer->IsBound());
    EXPECT_TRUE(renderer->Bake()->Data().vertices.empty());
    renderer->WorldBounds();
}

TEST_F(FigureTest, BonesSetAgainAreReadWhereTheyAre) {
    const Handle<Animator> body = SpawnAnimated();
    body->Step(0);
    const auto bone = [&](const char* path) {
        return Handle<Transform>(body->GetNode().FindChild(path)->GetTransform());
    };
    const Handle<SkinnedRenderer> hair = Spawn("figure_hair")->GetComponentInChildren<SkinnedRenderer>();
    hair->SetBones({bone("Figure/Hips/Spine/Head")});
    const Vector3 on_head = Centre(*hair->Bake());
    hair->SetBones({bone("Figure/Hips")});
    const Handle<SkinnedRenderer> fresh = Spawn("figure_hair")->GetComponentInChildren<SkinnedRenderer>();
    fresh->SetBones({bone("Figure/Hips")});
    const Vector3 on_hips = Centre(*hair->Bake());
    ExpectNear(on_hips, Centre(*fresh->Bake()));
    EXPECT_GT(glm::distance(on_hips, on_head), 0.1f);
}

/// A figure whose bones share one block, and its twin whose bones stay plain transforms, to hold the
/// block's answers against.
struct BlockedFigure {
    Handle<Node> figure;
    Handle<SkinnedRenderer> skin;
    Handle<Node> plain;
    Handle<SkinnedRenderer> plain_skin;
    std::shared_ptr<BoneBlock> block;
    /// Every bone found its place in the block.
    bool intact = false;
};

BlockedFigure SpawnBlocked(const std::function<Handle<Node>()>& spawn) {
    BlockedFigure twins;
    twins.figure = spawn();
    twins.skin = twins.figure->GetComponentInChildren<SkinnedRenderer>();
    twins.plain = spawn();
    twins.plain_skin = twins.plain->GetComponentInChildren<SkinnedRenderer>();
    if (!twins.skin) {
        return twins;
    }
    std::vector<Transform*> bones;
    for (const Handle<Transform>& bone : twins.skin->Bones()) {
        bones.push_back(bone.Get());
    }
    std::vector<int> places;
    twins.block = std::make_shared<BoneBlock>(twins.figure->GetTransform(), bones, places);
    twins.intact = std::ranges::count(places, BoneBlock::kNotBone) == 0;
    return twins;
}

TEST_F(FigureTest, ASkinWhoseBonesShareABlockDrawsAndBoundsThemAsTheyAreAndNothingOnceOneIsGone) {
    const BlockedFigure twins = SpawnBlocked([this] { return Spawn(); });
    ASSERT_TRUE(twins.skin && twins.plain_skin && twins.intact);
    const auto& [figure, skin, plain, plain_skin, block, intact] = twins;

    const View view;
    DrawList items;
    for (const float turn : {0.0f, 30.0f}) {
        for (const Handle<SkinnedRenderer>& each : {skin, plain_skin}) {
            each->Bones().front()->SetLocalEulerAngles({0, 0, turn});
            each->Bones().back()->SetLocalEulerAngles({0, 0, turn});
        }
        figure->GetTransform().SetPosition({turn, 0, 1});
        plain->GetTransform().SetPosition({turn, 0, 1});
        items.clear();
        skin->AddDrawItems(view, items);
        ASSERT_FALSE(items.empty());
        const std::vector<Matrix4>& bind_poses = skin->GetMesh()->Data().bind_poses;
        ASSERT_EQ(items.front().bones.size(), bind_poses.size());
        for (std::size_t i = 0; i < bind_poses.size(); ++i) {
            EXPECT_EQ(items.front().bones[i], skin->Bones()[i]->LocalToWorld() * bind_poses[i])
                << "bone " << i;
        }
        const Bounds bounds = skin->WorldBounds();
        EXPECT_EQ(bounds.center, plain_skin->WorldBounds().center);
        EXPECT_EQ(bounds.extents, plain_skin->WorldBounds().extents);
        EXPECT_GT(glm::length(bounds.extents), 0.0f);
    }

    DestroyNow(Handle<Node>(&skin->Bones().back()->GetNode()));
    EXPECT_FALSE(block->IsIntact());
    // Asked before the next draw looks for the block again.
    EXPECT_EQ(skin->WorldBounds().extents, Vector3());
    items.clear();
    skin->AddDrawItems(view, items);
    EXPECT_TRUE(items.empty());
}

TEST_F(FigureTest, ASkinsBoundsFollowAChangeOfItsMeshData) {
    const BlockedFigure twins = SpawnBlocked([this] { return Spawn(); });
    ASSERT_TRUE(twins.skin && twins.intact);
    const Handle<SkinnedRenderer>& skin = twins.skin;
    skin->SetRootBone(skin->Bones().front());
    const MeshData original = skin->GetMesh()->Data();
    const auto mesh = MakeShared<Mesh>(original);
    skin->SetMesh(mesh);
    const View view;
    DrawList items;
    skin->AddDrawItems(view, items);
    const Bounds before = skin->WorldBounds();
    ASSERT_GT(glm::length(before.extents), 0.0f);

    // Twice as large about the mesh's origin: so are the extents, whatever the root's bind pose.
    mesh->Edit([](MeshData& data) {
        for (Vertex& vertex : data.vertices) {
            vertex.position *= 2.0f;
        }
    });
    EXPECT_EQ(skin->WorldBounds().extents, before.extents * 2.0f);
    // Another mesh of the first data.
    skin->SetMesh(MakeShared<Mesh>(original));
    EXPECT_EQ(skin->WorldBounds().extents, before.extents);
}

// A skin keeps the block it last found without holding it: once the block is gone its bones are read as
// plain transforms again, and then from the next block that holds them.
TEST_F(FigureTest, ASkinOutlivesTheBlockItFoundAndFindsTheNext) {
    BlockedFigure twins = SpawnBlocked([this] { return Spawn(); });
    ASSERT_TRUE(twins.skin && twins.plain_skin && twins.intact);
    const View view;
    DrawList items;
    const auto expect_as_plain = [&](const char* after) {
        for (const Handle<SkinnedRenderer>& each : {twins.skin, twins.plain_skin}) {
            each->Bones().back()->SetLocalEulerAngles(
                {0, 0, each->Bones().back()->LocalEulerAngles().z + 10});
        }
        EXPECT_EQ(twins.skin->WorldBounds().center, twins.plain_skin->WorldBounds().center) << after;
        items.clear();
        twins.skin->AddDrawItems(view, items);
        ASSERT_FALSE(items.empty()) << after;
        const std::vector<Matrix4>& bind_poses = twins.skin->GetMesh()->Data().bind_poses;
        for (std::size_t i = 0; i < bind_poses.size(); ++i) {
            EXPECT_EQ(items.front().bones[i], twins.plain_skin->Bones()[i]->LocalToWorld() * bind_poses[i])
                << after << ", bone " << i;
        }
    };
    expect_as_plain("in the block");
    twins.block.reset();
    expect_as_plain("with the block gone");
    std::vector<Transform*> bones;
    for (const Handle<Transform>& bone : twins.skin->Bones()) {
        bones.push_back(bone.Get());
    }
    std::vector<int> places;
    twins.block = std::make_shared<BoneBlock>(twins.figure->GetTransform(), bones, places);
    expect_as_plain("in the next block");
    EXPECT_EQ(BoneBlock::Holding(*twins.skin->Bones().front()), twins.block);
}

// Culling and the draw list both ask for a skin's bounds in a frame: the second asking must still see every
// move made in between, of the bones and of what they hang from, however many came without a read.
TEST_F(FigureTest, ASkinInABlockBoundsItsBonesWhereTheyAreAfterEveryMove) {
    const BlockedFigure twins = SpawnBlocked([this] { return Spawn(); });
    ASSERT_TRUE(twins.skin && twins.plain_skin && twins.intact);
    const auto& [figure, skin, plain, plain_skin, block, intact] = twins;
    // The bounds follow a bone of the block, as a body's follow its hips.
    for (const Handle<SkinnedRenderer>& each : {skin, plain_skin}) {
        each->SetRootBone(each->Bones().front());
    }
    const auto expect_as_plain = [&](const char* after) {
        const Bounds bounds = skin->WorldBounds();
        EXPECT_EQ(bounds.center, plain_skin->WorldBounds().center) << after;
        EXPECT_EQ(bounds.extents, plain_skin->WorldBounds().extents) << after;
    };
    const View view;
    DrawList items;
    // A draw finds the block, whose bones the bounds then read.
    skin->AddDrawItems(view, items);
    expect_as_plain("the first asking");
    const Vector3 at_rest = skin->WorldBounds().center;
    expect_as_plain("asking again");

    for (const Handle<Node>& each : {figure, plain}) {
        each->GetTransform().SetPosition({3, 0, 0});
    }
    expect_as_plain("the figure's move");
    ExpectNear(skin->WorldBounds().center, at_rest + Vector3(3, 0, 0));

    // Two moves before the next read: the second finds the first not yet read.
    for (const Handle<Node>& each : {figure, plain}) {
        each->GetTransform().SetPosition({5, 0, 0});
        each->GetTransform().SetPosition({7, 0, 2});
    }
    expect_as_plain("two moves of the figure");

    skin->AddDrawItems(view, items);
    const Vector3 drawn = skin->WorldBounds().center;
    for (const Handle<SkinnedRenderer>& each : {skin, plain_skin}) {
        Transform& root = *each->RootBone();
        root.SetLocalPosition(root.LocalPosition() + Vector3(0, 1, 0));
        root.SetLocalEulerAngles({0, 0, 30});
    }
    expect_as_plain("the root bone's move after a draw");
    EXPECT_GT(glm::distance(skin->WorldBounds().center, drawn), 0.5f);

    // Another root bone, set once the draw has found the block, takes the bounds with it.
    skin->AddDrawItems(view, items);
    for (const Handle<SkinnedRenderer>& each : {skin, plain_skin}) {
        each->SetRootBone(each->Bones().back());
    }
    expect_as_plain("another root bone");
    skin->AddDrawItems(view, items);
    expect_as_plain("another root bone, drawn");
    // The root's place in the block comes with the bones' own: any of them may be the root.
    for (std::size_t i = 0; i < skin->Bones().size(); ++i) {
        for (const Handle<SkinnedRenderer>& each : {skin, plain_skin}) {
            each->SetRootBone(each->Bones()[i]);
        }
        skin->AddDrawItems(view, items);
        expect_as_plain(("bone " + std::to_string(i) + " as the root").c_str());
    }
}

TEST_F(FigureTest, TheGpuBendsTheSkinAsTheBakeDoes) {
    Screen::SetSize(128, 128);
    const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 2.2f, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    const Handle<Node> body = Spawn();
    body->GetComponentInChildren<SkinnedRenderer>()->SetEnabled(false);
    const Handle<SkinnedRenderer> hair = Spawn("figure_hair")->GetComponentInChildren<SkinnedRenderer>();
    hair->OwnMaterial()->SetShader(Shader::Find("Unlit"));
    hair->OwnMaterial()->SetMainColor(kRed);
    Transform& head = body->FindChild("Figure/Hips/Spine/Head")->GetTransform();
    hair->SetBones({&head});
    hair->SetRootBone(&head);
    // Turned a quarter about z, the cap on top of the head goes to its left side.
    head.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(Centre(*hair->Bake()), {-packer::kHairOffset.y, 1.7f, 0});
    // Four units over 128 pixels, from (-2, 0.2) at the bottom left.
    const Picture picture = support::DrawFrame();
    EXPECT_THAT(picture.At(53, 48), support::IsColor(kRed)) << "left of the head, where the bake has it";
    EXPECT_THAT(picture.At(64, 59), testing::Not(support::IsColor(kRed))) << "on top, where it was bound";
}

TEST_F(FigureTest, AClipPlayerPlaysByNameAndStopsAtTheEnd) {
    const Handle<Node> figure = Spawn();
    const Handle<ClipPlayer> player = figure->AddComponent<ClipPlayer>();
    player->AddClip(Clip("look"));
    EXPECT_FALSE(player->Play("missing"));
    ASSERT_TRUE(player->Play("look"));
    player->Step(0.25f);
    const Transform& head = figure->FindChild("Figure/Hips/Spine/Head")->GetTransform();
    EXPECT_NEAR(glm::degrees(glm::angle(head.LocalRotation())), 45, 0.01f);
    player->Step(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(glm::degrees(glm::angle(head.LocalRotation())), 90, 0.01f);
}

}  // namespace
}  // namespace engine
