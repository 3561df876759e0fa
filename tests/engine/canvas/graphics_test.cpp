/*
 * Draws small canvases of images, text, masks and groups, and checks both what comes out (meshes,
 * hits, batches) and how much work it took (rebuilds, reads, revisions, allocations). The batching
 * tests change a component, call Draw, which runs frames before it collects the canvas's draw
 * items, and then look at the merged mesh those items point to. Tests of incremental updates draw
 * once beforehand and reset their counters or changed ranges, since the first build would
 * otherwise be counted along with the update. Small Graphic subclasses make countable or
 * switchable what the stock graphics keep to themselves.
 */
#include <ctime>
#include <functional>
#include <ranges>

#include <sanitizer/allocator_interface.h>

#include "canvas_fixture.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/graphics/outline.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/types/type.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

// Counts how often its mesh is populated and leaves the mesh itself to Graphic, so it draws like a
// plain one.
class CountingGraphic : public Graphic {
public:
    int rebuilds = 0;

private:
    void PopulateMesh(MeshBuilder& mesh) override {
        ++rebuilds;
        Graphic::PopulateMesh(mesh);
    }
};

REGISTER_CLASS(CountingGraphic, Graphic);

/// One quad, its triangles named in one order or, turned, in another.
class TurningGraphic : public Graphic {
public:
    // Setting this tells nobody: the mesh keeps its old order until SetVerticesDirty is called.
    bool turned = false;

private:
    void PopulateMesh(MeshBuilder& mesh) override {
        const Rect& area = GetRectTransform().GetRect();
        for (const Vector2& share : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            mesh.AddVertex(VertexAt(area, {255, 255, 255, 255}, kWholeTexture, share));
        }
        // Unturned, the indices are 0 1 2 and 2 3 0; turned, they are 1 2 3 and 3 0 1. Both cover
        // the same quad with the same four vertices, so only the indices can differ.
        mesh.AddTriangle(turned ? 1 : 0, turned ? 2 : 1, turned ? 3 : 2);
        mesh.AddTriangle(turned ? 3 : 2, turned ? 0 : 3, turned ? 1 : 0);
    }
};

REGISTER_CLASS(TurningGraphic, Graphic);

/// Counts how often the batches ask what it draws with.
class CountingReads : public Graphic {
public:
    // Mutable because the count goes up in a const getter.
    mutable int reads = 0;

    const Shared<Texture>& MainTexture() const override {
        ++reads;
        return Graphic::MainTexture();
    }
};

REGISTER_CLASS(CountingReads, Graphic);

class Graphics : public CanvasFixture {
protected:
    DrawList Draw() {
        // The frames must run first, so that changes made since the last call are in the batches
        // before the items are collected.
        support::RunFrames();
        DrawList items;
        m_canvas->AddDrawItems(View(), items);
        return items;
    }
};

// What a script sets on an image, a raw image and a mask is what they draw and hit with.
TEST_F(Graphics, ScriptsSetWhatImagesAndMasksDrawAndHit) {
    const Handle<Image> image = Add<Image>({0, 0, 10, 10});
    const Handle<RawImage> raw = Add<RawImage>({0, 0, 10, 10});
    const Handle<Mask> mask = image->GetNode().AddComponent<Mask>();
    const Shared<Sprite> sprite = MakeSprite();
    const Shared<Sprite> other = MakeSprite();
    // Only the sprite is set here. The script's first assert relies on that: without an override,
    // OverrideSprite answers the sprite itself.
    image->SetSprite(sprite);
    support::LuaSandbox lua;
    lua.SetGlobal("image", image);
    lua.SetGlobal("raw", raw);
    lua.SetGlobal("mask", mask);
    lua.SetGlobal("other", other);
    lua.RunLua(R"(
        assert(image.OverrideSprite == image.Sprite)
        image.OverrideSprite = other
        image:SetNativeSize()
        image:SetAlpha(0.25)
        image.IsRaycastTarget, image.PreservesAspect = false, true
        image.ImageType, image.FillAmount, image.MinimumHitAlpha = 3, 0.5, 0.75
        raw.UvRect = {x = 0.5, y = 0, width = 0.5, height = 1}
        mask.ShowsGraphic = false)");
    // The override stands in front of the sprite and does not replace it.
    EXPECT_EQ(image->OverrideSprite(), other);
    EXPECT_EQ(image->GetSprite(), sprite);
    // The native size comes from the 32 by 32 picture of MakeSprite and takes the place of the 10
    // by 10 area.
    EXPECT_EQ(image->GetRectTransform().Size(), Vector2(32, 32));
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    EXPECT_FALSE(image->IsRaycastTarget());
    EXPECT_TRUE(image->PreservesAspect());
    // A script gives the type as a number, and 3 is Filled.
    EXPECT_EQ(image->GetImageType(), ImageType::Filled);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(image->MinimumHitAlpha(), 0.75f);
    EXPECT_EQ(raw->UvRect().x, 0.5f);
    EXPECT_EQ(raw->UvRect().width, 0.5f);
    EXPECT_FALSE(mask->ShowsGraphic());
    EXPECT_TRUE(lua.Eval<bool>(
        "image.OverrideSprite == other and not image.IsRaycastTarget and image.PreservesAspect and "
        "image.ImageType == 3 and image.FillAmount == 0.5 and image.MinimumHitAlpha == 0.75 and "
        "raw.UvRect.x == 0.5 and raw.UvRect.height == 1 and not mask.ShowsGraphic"));
    // Clearing the override with nil uncovers the sprite that was set at the start.
    lua.RunLua("image.OverrideSprite = nil");
    EXPECT_EQ(image->OverrideSprite(), sprite);
}

TEST_F(Graphics, ImageTypesMakeTheirMeshes) {
    const Handle<Image> image = Add({0, 0, 40, 16});
    // Held as a reference through all the rebuilds below, so each check sees the image's current
    // mesh.
    const MeshBuilder& mesh = image->GetMesh();
    image->SetImageType(ImageType::Tiled);
    image->SetSprite(MakeSprite({.rect = {16, 0, 16, 16}}));
    support::RunFrames();
    // A width of 40 takes tiles of 16, 16 and a cut one of 8, and the height of 16 takes one row:
    // 3 quads of 4 vertices.
    ASSERT_EQ(mesh.VertexCount(), 3 * 4);
    // Vertex 10 is the third corner of the cut tile. Its u is (16 + 8) / 32 = 0.75, as the sprite
    // starts at 16 and half a tile is shown, and its v is 16 / 32 = 0.5.
    EXPECT_TRUE(IsNear(mesh.GetVertex(10).uv0, {0.75f, 0.5f}));

    image->SetImageType(ImageType::Sliced);
    image->SetOverrideSprite(MakeSprite({.border = Vector4(10)}));
    support::RunFrames();
    // Borders of 10 above and below need 20 units, but the area is 16 high. They shrink to 8 each
    // and leave no middle row, so 3 columns by 2 rows make 6 quads.
    ASSERT_EQ(mesh.VertexCount(), 6 * 4);
    // The far corner of the first corner piece: the width of 40 has room for the full border of
    // 10, while the height gives only 8.
    EXPECT_TRUE(IsNear(mesh.GetVertex(2).position, {10, 8}));

    image->SetImageType(ImageType::Filled);
    image->SetFill({.method = FillMethod::Horizontal, .origin = FillOrigin::Right, .amount = 0.25f});
    support::RunFrames();
    // A quarter of 40 is 10, and filling from the right puts it at 30 to 40.
    EXPECT_TRUE(IsNear(mesh.TriangleBounds().Min(), {30, 0}));

    // Without the override the native size is that of the 16 by 16 sprite again. The fill still
    // ends at the right edge, so the outline's one unit puts the upper corner at 17, 17.
    image->SetOverrideSprite({});
    image->SetNativeSize();
    image->GetNode().AddComponent<Outline>();
    support::RunFrames();
    EXPECT_TRUE(IsNear(mesh.TriangleBounds().Max(), {17, 17}));
}

// An outline is drawn by the default shader from one more quad a glyph where that shows the same picture;
// anywhere else it is made of four copies of the mesh.
TEST_F(Graphics, AnOutlineAddsOneQuadAGlyphWhereTheShaderCanDrawIt) {
    const Handle<Text> label = Add<Text>({0, 0, 200, 40});
    label->SetText("ab c");
    label->GetNode().AddComponent<Outline>();
    const Handle<Image> image = Add({0, 50, 20, 20});
    image->GetNode().AddComponent<Outline>();
    support::RunFrames();
    constexpr int kCharacters = 4;
    constexpr int kGlyphs = 3;
    // The space keeps its quad in the mesh but gets no outline quad: 4 * (4 + 3) = 28 vertices.
    EXPECT_EQ(label->GetMesh().VertexCount(), 4 * (kCharacters + kGlyphs));
    // An image has no glyphs, so it takes the copies: its own quad and four more, 20 vertices.
    EXPECT_EQ(image->GetMesh().VertexCount(), 4 * 5);

    // With an effect after it, which would read its quads as glyphs: here the second outline is drawn by
    // the shader around the first one's copies.
    const Handle<Outline> second = label->GetNode().AddComponent<Outline>();
    support::RunFrames();
    // The first outline turns 4 character quads into 20, of which 15 show a glyph. The second adds
    // one quad for each of those 15: 4 * (20 + 15) = 140 vertices.
    EXPECT_EQ(label->GetMesh().VertexCount(), 4 * (kCharacters * 5 + kGlyphs * 5));
    // A disabled effect no longer counts as one that follows, so the first outline goes back to
    // the cheaper form.
    second->SetEnabled(false);
    support::RunFrames();
    EXPECT_EQ(label->GetMesh().VertexCount(), 4 * (kCharacters + kGlyphs));

    // With a material set on the label, even one made from this shader, the outline is made of
    // copies again, the space included: 4 * 4 * 5 = 80 vertices.
    label->SetMaterial(MakeShared<Material>(Shader::Find("UI/Default")));
    support::RunFrames();
    EXPECT_EQ(label->GetMesh().VertexCount(), 4 * kCharacters * 5);
}

TEST_F(Graphics, HitsGoThroughMasksGroupsAndAlpha) {
    const Handle<RectMask> clip = Add<RectMask>({0, 0, 100, 100});
    const Handle<Image> image = Add({50, 0, 100, 100}, clip);
    // A z scale of 0 leaves the transform's matrix without an inverse, and hits must still be
    // found on the flat image.
    image->GetTransform().SetLocalScale({1, 1, 0});
    // The image spans 50 to 150 and the clip ends at 100, so 90 lies in both and 110 in the image
    // alone.
    EXPECT_TRUE(image->IsHit({90, 50}, {}));
    EXPECT_FALSE(image->IsHit({110, 50}, {}));
    // A canvas that overrides sorting takes the image out of the clip of its ancestors, so 110 is
    // hit now.
    image->GetNode().AddComponent<Canvas>()->SetOverridesSorting(true);
    EXPECT_TRUE(image->IsHit({110, 50}, {}));

    // One opaque and one clear pixel, stretched over 50 to 150, meet at x = 100: 90 falls on alpha
    // 1 and 110 on alpha 0, either side of the minimum of 0.5.
    const Picture left_half{2, 1, {{0, 0, 0, 255}, {0, 0, 0, 0}}};
    image->SetSprite(MakeShared<Sprite>(MakeShared<ImageTexture>(left_half)));
    image->SetMinimumHitAlpha(0.5f);
    support::RunFrames();
    EXPECT_TRUE(image->IsHit({90, 50}, {}));
    EXPECT_FALSE(image->IsHit({110, 50}, {}));

    // Unlike the clip, the group still reaches the image through the canvas in between.
    clip->GetNode().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_FALSE(image->IsHit({90, 50}, {}));
}

TEST_F(Graphics, ACanvasListsItsOwnInTheOrderOfTheTree) {
    using List = std::vector<Handle<Graphic>>;
    const Handle<Transform> plain = Node::Create("Plain", m_canvas->GetNode())->GetTransform();
    const Handle<Image> a = Add({}, plain);
    const Handle<Image> b = Add({}, plain);
    const Handle<Canvas> nested = Add<Canvas>({});
    const Handle<Image> inner = Add({}, nested);
    // The nested canvas lists `inner` itself, so it is absent here.
    EXPECT_EQ(m_canvas->Graphics(), (List{a, b}));
    b->GetNode().SetSiblingIndex(0);
    EXPECT_EQ(m_canvas->Graphics(), (List{b, a}));
    // The nested canvas does not override sorting yet, so depth runs on through the whole tree: b
    // is 0, a is 1 and inner is 2.
    EXPECT_EQ(inner->Depth(), 2);

    nested->SetOverridesSorting(true);
    nested->SetSortingOrder(3);
    // The new parent takes `a` as its last child, so it comes after `inner`, and it moves from one
    // canvas's list to the other's.
    a->GetNode().SetParent(nested->GetNode());
    EXPECT_EQ(nested->Graphics(), (List{inner, a}));
    EXPECT_EQ(m_canvas->Graphics(), (List{b}));
    EXPECT_GT(nested->SortKey(), m_canvas->SortKey());

    // Switching off the outer canvas empties the nested one too, even though that sorts on its
    // own.
    m_canvas->SetEnabled(false);
    EXPECT_TRUE(nested->Graphics().empty());
    m_canvas->SetEnabled(true);
    // This destroys the canvas component and leaves its node, so the graphics below fall to the
    // outer canvas. They follow `b` because the plain node is the earlier sibling.
    DestroyNow(nested);
    EXPECT_EQ(m_canvas->Graphics(), (List{b, inner, a}));
}

TEST_F(Graphics, BatchesOvertakeOnlyWhatTheyDoNotOverlap) {
    const Shared<Sprite> sprite = MakeSprite();
    Handle<Image> button;
    // Makes 20 buttons, 30 high and 35 apart, so that none touches another.
    for (float y = 0; y < 700; y += 35) {
        button = Add({0, y, 100, 30});
        button->SetSprite(sprite);
        Add<Text>({0, 0, 100, 30}, button)->SetText("Log in");
    }
    // All the images share a sprite and all the labels a font. With nothing overlapping, they
    // merge into one batch of images and one of text.
    EXPECT_EQ(Draw().size(), 2U);
    // The last button now lies over the first. Its image must be drawn after the first one's
    // label, so it can't join the early batch, and its own label needs a batch after that: 4 in
    // all.
    button->GetRectTransform().SetAnchoredPosition({0, 0});
    EXPECT_EQ(Draw().size(), 4U);
    // A fully faded button drops out of the batches, and its overlap with it.
    button->GetNode().AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Draw().size(), 2U);
}

TEST_F(Graphics, OnlyWhatChangedIsRebuilt) {
    const Handle<RectMask> clip = Add<RectMask>({0, 0, 100, 100});
    const Handle<CountingGraphic> graphic = Add<CountingGraphic>({50, 0, 10, 10}, clip);
    // The list is a temporary. The reference relies on the canvas keeping the same merged mesh
    // from frame to frame.
    const Mesh& batches = *Draw().at(0).mesh;
    const std::uint64_t revision = batches.Revision();
    support::RunFrames(3);
    EXPECT_EQ(batches.Revision(), revision);

    // The clip now ends at 40 while the graphic starts at 50, so nothing is left to draw.
    clip->GetRectTransform().SetSize({40, 100});
    EXPECT_TRUE(Draw().empty());
    graphic->GetTransform().SetLocalPosition({});
    EXPECT_EQ(Draw().size(), 1U);
    // The one rebuild is the first. Being clipped away, moving and coming back all reuse the
    // graphic's own mesh.
    EXPECT_EQ(graphic->rebuilds, 1);
}

// A canvas works its fading out again only when a group changes: its alpha, or its switch.
TEST_F(Graphics, AGroupThatChangesOrIsSwitchedFadesItsGraphicsInTheNextFrame) {
    const Handle<CanvasGroup> fade = Add<CanvasGroup>({0, 0, 100, 100});
    Add({0, 0, 10, 10}, fade);
    // Each call runs frames and reads the first vertex, so calling it twice also checks a frame in
    // which nothing changed.
    const auto alpha = [&] { return Draw().at(0).mesh->Data().vertices.at(0).color.a; };
    fade->SetAlpha(0.5f);
    EXPECT_NEAR(alpha(), 128, 1);
    // The fade must hold when nothing changes; applied a second time it would give about 64.
    EXPECT_NEAR(alpha(), 128, 1);
    fade->SetEnabled(false);
    EXPECT_EQ(alpha(), 255);
    fade->SetEnabled(true);
    EXPECT_NEAR(alpha(), 128, 1);
    fade->SetAlpha(0.25f);
    EXPECT_NEAR(alpha(), 64, 1);
}

// A move finds again where a graphic lies and reads nothing else of it: a change of its looks with the move
// or after it still reaches what is drawn.
TEST_F(Graphics, WhatChangesWithOrAfterAMoveIsDrawn) {
    const Handle<Image> image = Add({0, 0, 10, 10});
    Add({20, 0, 10, 10});
    const auto move = [&] {
        image->GetTransform().SetLocalPosition(image->GetTransform().LocalPosition() + Vector3(1, 0, 0));
    };
    const auto first_vertex = [&] { return Draw().at(0).mesh->Data().vertices.at(0); };
    const float x = first_vertex().position.x;
    move();
    EXPECT_EQ(first_vertex().position.x, x + 1);

    const Shared<Sprite> sprite = MakeSprite();
    move();
    image->SetSprite(sprite);
    DrawList items = Draw();
    // The sprite's texture sets this image apart from the second one, which has none, so the
    // single batch splits in two.
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items.at(0).texture, sprite->GetTexture().get());
    // Two moves so far, the second in the same frame as the new sprite: both must arrive.
    EXPECT_EQ(items.at(0).mesh->Data().vertices.at(0).position.x, x + 2);

    move();
    EXPECT_EQ(first_vertex().position.x, x + 3);
    image->SetTint({1, 0, 0, 1});
    EXPECT_EQ(first_vertex().color, Color32(255, 0, 0, 255));
    move();
    image->SetColor({0, 0, 1, 1});
    const Vertex moved = first_vertex();
    EXPECT_EQ(moved.position.x, x + 4);
    // The color is multiplied by the tint set before: blue times red leaves black, with full
    // alpha.
    EXPECT_EQ(moved.color, Color32(0, 0, 0, 255));
    image->SetSprite(nullptr);
    move();
    EXPECT_EQ(Draw().at(0).texture, nullptr);
}

// The merged mesh keeps a run of vertices for each graphic: a move rewrites that run alone, a change of
// batches takes new indices alone, and a mesh of another size lays the runs out anew.
TEST_F(Graphics, AMoveRewritesTheMovedVerticesAlone) {
    const Shared<Sprite> sprite = MakeSprite();
    const Handle<Image> left = Add({0, 0, 10, 10});
    const Handle<Image> middle = Add({20, 0, 10, 10});
    const Handle<Image> right = Add({40, 0, 10, 10});
    left->SetSprite(sprite);
    right->SetSprite(sprite);
    const Handle<CanvasGroup> fade = right->GetNode().AddComponent<CanvasGroup>();
    // The left and right images share a batch although the middle one is listed between them,
    // because it overlaps neither.
    ASSERT_EQ(Draw().size(), 2U);
    const Mesh& batches = *Draw().at(0).mesh;
    const std::uint64_t shape = batches.ShapeRevision();
    std::uint64_t indices = batches.IndexRevision();
    // Taking the range also resets it, so the next call tells only of what changed after this
    // point.
    batches.TakeChangedVertices();
    // A copy, since the mesh is rewritten in place by the draws that follow.
    const std::vector<Vertex> before = batches.Data().vertices;
    const auto moved_by = [&](std::size_t vertex) {
        return batches.Data().vertices.at(vertex).position - before.at(vertex).position;
    };

    middle->GetTransform().SetLocalPosition(middle->GetTransform().LocalPosition() + Vector3(5, 0, 0));
    EXPECT_EQ(Draw().size(), 2U);
    const VertexRange changed = batches.TakeChangedVertices();
    // Runs follow the order of the graphics at 4 vertices each: left 0 to 3, middle 4 to 7, right
    // 8 to 11. The end is one past the last.
    EXPECT_EQ(changed.first, 4U);
    EXPECT_EQ(changed.end, 8U);
    for (std::size_t vertex = 0; vertex < before.size(); ++vertex) {
        EXPECT_EQ(moved_by(vertex), vertex / 4 == 1 ? Vector3(5, 0, 0) : Vector3()) << vertex;
    }
    // At 25 to 35 the middle image is still clear of the right one at 40, so the batches stay as
    // they were.
    EXPECT_EQ(batches.IndexRevision(), indices);

    // Over the right one, the middle one keeps it from joining the left one's batch.
    middle->GetTransform().SetLocalPosition(middle->GetTransform().LocalPosition() + Vector3(15, 0, 0));
    EXPECT_EQ(Draw().size(), 3U);
    EXPECT_EQ(batches.TakeChangedVertices().first, 4U);
    EXPECT_NE(batches.IndexRevision(), indices);
    indices = batches.IndexRevision();
    // The same vertex counts in the same runs: only the grouping is new, so the shape stays.
    EXPECT_EQ(batches.ShapeRevision(), shape);

    fade->SetAlpha(0.5f);
    EXPECT_EQ(Draw().size(), 3U);
    const VertexRange faded = batches.TakeChangedVertices();
    // Only the right image is in the group, and fading it touches neither the middle run nor the
    // indices.
    EXPECT_EQ(faded.first, 8U);
    EXPECT_EQ(faded.end, 12U);
    EXPECT_NEAR(batches.Data().vertices.at(8).color.a, 128, 1);
    EXPECT_EQ(batches.IndexRevision(), indices);

    // A sliced image of 10 by 10 with borders of 4 takes more than one quad, so its run no longer
    // fits and the mesh is laid out again.
    middle->SetSprite(MakeSprite({.border = Vector4(4)}));
    middle->SetImageType(ImageType::Sliced);
    Draw();
    EXPECT_NE(batches.ShapeRevision(), shape);
    EXPECT_GT(batches.Data().vertices.size(), before.size());
}

// A bar that fills gets new vertices in its run and leaves the indices of the batches alone; a mesh that
// names its vertices in another order gets new indices.
TEST_F(Graphics, ABarThatFillsRewritesItsVerticesAndNoIndices) {
    const Handle<Image> bar = Add({0, 0, 100, 10});
    bar->SetImageType(ImageType::Filled);
    // Starts full, so the bar is one quad before and after the change and its run keeps its size.
    bar->SetFill({.method = FillMethod::Horizontal, .origin = FillOrigin::Left, .amount = 1});
    const Handle<TurningGraphic> quad = Add<TurningGraphic>({0, 20, 10, 10});
    // Neither graphic has a texture, so they share one batch and one list of indices.
    ASSERT_EQ(Draw().size(), 1U);
    const Mesh& batches = *Draw().at(0).mesh;
    const std::uint64_t indices = batches.IndexRevision();
    batches.TakeChangedVertices();

    bar->SetFillAmount(0.25f);
    Draw();
    EXPECT_EQ(batches.IndexRevision(), indices);
    const VertexRange changed = batches.TakeChangedVertices();
    EXPECT_EQ(changed.first, 0U);
    EXPECT_EQ(changed.end, 4U);
    // The bar's run is the first four vertices; the distance between their smallest and largest x
    // is its width, 100 * 0.25 = 25.
    const auto [left, right] =
        std::ranges::minmax(batches.Data().vertices | std::views::take(4) |
                            std::views::transform([](const Vertex& v) { return v.position.x; }));
    EXPECT_FLOAT_EQ(right - left, 25);

    quad->turned = true;
    quad->SetVerticesDirty();
    Draw();
    EXPECT_NE(batches.IndexRevision(), indices);
    // The bar keeps 0 1 2 2 3 0. The quad's run starts at vertex 4, so its turned order 1 2 3 3 0
    // 1 becomes 5 6 7 7 4 5.
    const std::vector<std::uint32_t> turned{0, 1, 2, 2, 3, 0, 5, 6, 7, 7, 4, 5};
    EXPECT_EQ(batches.Data().indices, turned);
}

TEST_F(Graphics, ARebuildReadsOnlyTheGraphicsThatChanged) {
    std::vector<Handle<CountingReads>> graphics;
    for (int i = 0; i < 4; ++i) {
        graphics.push_back(Add<CountingReads>({i * 20.0f, 0, 10, 10}));
    }
    Draw();
    const auto reads = [&] {
        std::vector<int> counts;
        for (const Handle<CountingReads>& graphic : graphics) {
            // Reading a count also sets it back to 0, so each call tells only of the draws since
            // the last one.
            counts.push_back(std::exchange(graphic->reads, 0));
        }
        return counts;
    };
    // Throws away the reads of the first build, which would hide those of the update.
    reads();
    graphics[1]->GetTransform().SetLocalPosition(graphics[1]->GetTransform().LocalPosition() +
                                                 Vector3(0, 5, 0));
    graphics[2]->SetTint({1, 0.5f, 0.5f, 1});
    Draw();
    // The moved one is found again, but what it draws with is not read.
    EXPECT_EQ(reads(), (std::vector{0, 0, 1, 0}));

    // A change of the contents reads every one again.
    Add<CountingReads>({0, 40, 10, 10});
    Draw();
    EXPECT_EQ(reads(), (std::vector{1, 1, 1, 1}));
}

// The batches that the graphics' notices keep up to date are those that reading every graphic again makes,
// whatever a frame changed: places, looks, sizes, the picture's edge, a clip and a mask.
TEST_F(Graphics, NoticedChangesBatchAsAWholeRebuildDoes) {
    const Shared<Sprite> first = MakeSprite();
    const Shared<Sprite> second = MakeSprite();
    const Handle<RectMask> clip = Add<RectMask>({0, 0, 120, 200});
    std::vector<Handle<Image>> images;
    for (int i = 0; i < 12; ++i) {
        // Steps of 15 with a size of 20 make neighbors within a group of three overlap, and their
        // sprites alternate, so drawing order limits what can merge. Images 0, 4 and 8 lie under
        // the clip.
        images.push_back(Add({i * 15.0f, (i % 3) * 15.0f, 20, 20}, i % 4 == 0 ? clip : Handle<Component>()));
        images.back()->SetSprite(i % 2 == 0 ? first : second);
    }
    const Handle<Text> label = Add<Text>({0, 0, 60, 30}, images[3]);
    label->SetText("12");
    const auto move = [](const Handle<Image>& image, Vector3 by) {
        image->GetTransform().SetLocalPosition(image->GetTransform().LocalPosition() + by);
    };
    const Shared<Material> material = MakeShared<Material>(Shader::Find("UI/Default"));
    // These run in order, each on top of those before it. Image 9 goes 5000 units out of the
    // picture and later comes back; image 4 moves from x = 60 to 260, past the clip's width of
    // 120.
    const std::vector<std::function<void()>> changes{
        [&] { move(images[5], {37, 11, 0}); },
        [&] { move(images[1], {0, 30, 0}); },
        [&] { images[2]->SetSprite(second); },
        [&] { images[7]->SetTint({1, 0.5f, 0.5f, 1}); },
        [&] { move(images[9], {-5000, 0, 0}); },
        [&] {
            move(images[9], {5000, 0, 0});
            move(images[10], {-150, 0, 0});
        },
        [&] { label->SetText("1234"); },
        [&] { images[0]->SetColor({0.5f, 1, 1, 1}); },
        [&] { images[6]->SetMaterial(material); },
        [&] { move(images[4], {200, 0, 0}); },
        [&] { images[11]->GetNode().AddComponent<Mask>(); },
        [&] { move(images[8], {-20, 10, 0}); },
    };
    // Returns copies of everything compared, because the next draw writes over the mesh that the
    // items point to.
    const auto batched = [&] {
        const DrawList drawn = Draw();
        std::vector<std::tuple<const Texture*, const Material*, int>> items;
        for (const DrawItem& item : drawn) {
            items.emplace_back(item.texture, item.material, item.submesh);
        }
        const MeshData& data = drawn.at(0).mesh->Data();
        std::vector<std::tuple<Vector3, Vector2, Color32>> vertices;
        for (const Vertex& vertex : data.vertices) {
            vertices.emplace_back(vertex.position, vertex.uv0, vertex.color);
        }
        return std::tuple(items, vertices, data.indices, data.submeshes);
    };
    // Builds the batches once, so that even the first change is an update and not a first build.
    batched();
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        const auto noticed = batched();
        // Drops what the notices kept up to date, so the second result comes from reading every
        // graphic again. Nothing else changes in between, so any difference is a change that went
        // unnoticed.
        m_canvas->InvalidateBatches();
        EXPECT_EQ(noticed, batched()) << "after change " << i;
    }
}

TEST_F(Graphics, AnUnchangedCanvasCostsUnderATenthOfARebuild) {
    std::vector<Handle<Image>> images;
    for (int i = 0; i < 2000; ++i) {
        images.push_back(Add({static_cast<float>(i), 0, 1, 1}));
    }
    // Does the first build here, so that the idle measurement does not include it.
    Canvas::UpdateAll();
    const auto processor_time = [] {
        // Processor time rather than wall time, so that waiting for other processes does not
        // count.
        const std::clock_t start = std::clock();
        Canvas::UpdateAll();
        return std::clock() - start;
    };
    const std::clock_t idle = processor_time();
    // Makes all 2000 meshes stale, so the second measurement is a full rebuild on the same machine
    // and needs no fixed time limit.
    for (const Handle<Image>& image : images) {
        image->SetVerticesDirty();
    }
    EXPECT_LT(idle * 10, processor_time());
}

#if __has_feature(address_sanitizer)
TEST_F(Graphics, AnUnchangedCanvasAllocatesNothing) {
    Add<Text>({0, 0, 50, 50}, Add<CanvasGroup>({}, Add<RectMask>({0, 0, 100, 100})))->SetText("idle");
    // The first draw makes the buffers and the list's storage, which the measured pass must reuse.
    DrawList items = Draw();
    items.clear();

    // The hooks stay installed for the rest of the process, so they count only while asked to.
    static thread_local bool counting = false;
    // Per thread, so that allocations made by other threads are not counted.
    static thread_local int allocations = 0;
    // A static initializer runs once, so repeating the test in one process does not install the
    // hooks again.
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { allocations += counting ? 1 : 0; },
        [](const volatile void*) {});
    allocations = 0;
    counting = true;
    Canvas::UpdateAll();
    m_canvas->AddDrawItems(View(), items);
    // Switched off before the check, whose own allocations must not count.
    counting = false;
    EXPECT_EQ(allocations, 0);
}
#endif

}  // namespace

}  // namespace engine
