/*
 * Checks how text becomes geometry, first through a bare TextGenerator and then through Text
 * labels on a canvas. The generator tests read back vertices, indices and line starts for short
 * samples. The label tests set properties, from C++ or Lua, and run frames before reading a mesh
 * or texture. The last two fill the glyph atlas that labels share, to see labels move to its
 * replacement and a shutdown discard it.
 */
#include "engine/base/text/text.h"

#include "canvas_fixture.h"
#include "engine/base/error.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/frame/screen.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using Labels = CanvasFixture;

MeshBuilder MeshOf(std::string_view text, const TextSettings& settings = {.box = {0, 0, 1000, 100}}) {
    MeshBuilder mesh;
    TextGenerator().Generate(text, settings, mesh);
    return mesh;
}

TEST(TextMeshes, HaveFourVerticesForEachUnitAndShowBadTagsLiterally) {
    const std::vector<std::pair<std::string, std::size_t>> drawn_glyphs = {
        {"", 0},
        {"a b\r\n\t中", 3},
        {"😀", 1},
        {"\xFF", 1},
        {"<b><i>a</b></i>", 1},
        {"<color=red>a</color><size=1e30>b</size>", 2},
        {"<quad size=0 ani=x/>a", 1},
        {"<size=-4>a</size>", 0},
        {"<b>a", 4},
        {"a</b>", 5},
        {"<u>a</u>", 8},
        {"<<b>a</b>", 2},
        {"<color=#12>a</color>", 20},
    };
    // Vertices are counted per UTF-16 unit, drawn or not, but indices per drawn glyph. "a
    // b\r\n\t中" has 7 units and 3 visible glyphs, so 28 vertices and 18 indices. A malformed or
    // unpaired tag is drawn as text: "<color=#12>a</color>" gives 20 glyphs.
    for (const auto& [text, glyphs] : drawn_glyphs) {
        const MeshBuilder mesh = MeshOf(text);
        EXPECT_EQ(mesh.VertexCount(), 4 * Utf16Length(text)) << text;
        EXPECT_EQ(mesh.Indices().size(), 6 * glyphs) << text;
    }
}

TEST(TextMeshes, PutPlaceholdersAndColoursOnTheirCharacters) {
    const MeshBuilder mesh = MeshOf("a<quad size=30 ani=x/><color=#ff000080>b</color>c");
    // Unit n owns vertices 4n to 4n+3, tag characters included. The quad tag starts at unit 1, so
    // its square is vertices 4 to 7, with 7 the lower left corner.
    const Vector3 corner = mesh.GetVertex(7).position;
    EXPECT_TRUE(IsNear(mesh.GetVertex(4).position - corner, {0, 30}));
    EXPECT_TRUE(IsNear(mesh.GetVertex(5).position - corner, {30, 30}));
    EXPECT_TRUE(IsNear(mesh.GetVertex(8).position - corner, {30, 0}));
    // The two opening tags take units 1 to 38, which puts b at 39 and c, past the closing tag, at
    // 48. Hex 80 is alpha 128.
    EXPECT_EQ(mesh.GetVertex(39 * 4).color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(mesh.GetVertex(48 * 4).color, (Color32{255, 255, 255, 255}));
}

TEST(TextMeshes, BreakLinesAtTheRightPlaces) {
    const std::vector<std::pair<std::string, std::vector<int>>> line_starts = {
        {"aaa bbb ccc", {0, 4, 8}}, {"a bb\u00A0cc", {0, 2}}, {"一二三四五", {0, 3}},
        {"一二三。四", {0, 2}},     {"0000000", {0, 5}},      {"a\r\n\nb\n", {0, 3, 4, 6}},
    };
    TextGenerator generator;
    for (const auto& [text, expected] : line_starts) {
        // Three Chinese characters of size 10 fill the 30 wide box. A full stop may not start a
        // line, so it pulls 三 down with it and the break falls at 2. A no-break space holds "bb"
        // and "cc" together, and a final newline opens an empty line at 6.
        generator.Arrange(text, {.size = 10, .box = {0, 0, 30, 100}});
        std::vector<int> starts;
        for (const TextGenerator::Line& line : generator.Lines()) {
            starts.push_back(line.first);
        }
        EXPECT_EQ(starts, expected) << text;
    }
}

TEST(TextMeshes, AlignAndTruncate) {
    const MeshBuilder mesh =
        MeshOf("国\n国\n国",
               {.size = 20, .alignment = Alignment::LowerRight, .truncate = true, .box = {0, 0, 100, 50}});
    // Three lines of size 20 do not fit in a height of 50, so the third is dropped and two glyphs
    // of 6 indices remain.
    EXPECT_EQ(mesh.Indices().size(), 12U);
    EXPECT_NEAR(mesh.TriangleBounds().Max().x, 100, 3);
    EXPECT_NEAR(mesh.TriangleBounds().Min().y, 2, 3);
    EXPECT_THROW(Font(ToBytes("no font")), FormatError);
}

// What a script sets on a label is how it lays its text out.
TEST_F(Labels, ScriptsSetHowALabelLaysItsTextOut) {
    const Handle<Text> label = Add<Text>({0, 0, 40, 20});
    label->SetText("one two three four");
    support::LuaSandbox lua;
    lua.SetGlobal("label", label);
    lua.RunLua(R"(
        label.Wraps = false
        one_line = label.PreferredHeight
        label.Wraps = true
        wrapped = label.PreferredHeight
        label.LineSpacing = 2
        spaced = label.PreferredHeight
        label.FontSize, label.FontStyle, label.Alignment = 30, 1, 4
        label.IsRichText, label.Truncates = false, true)");
    EXPECT_GT(lua.Eval<float>("wrapped"), lua.Eval<float>("one_line"));
    EXPECT_GT(lua.Eval<float>("spaced"), lua.Eval<float>("wrapped"));
    EXPECT_TRUE(label->Wraps());
    EXPECT_FLOAT_EQ(label->LineSpacing(), 2);
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_EQ(label->GetFontStyle(), FontStyle::Bold);
    EXPECT_EQ(label->GetAlignment(), Alignment(4));
    EXPECT_FALSE(label->IsRichText());
    EXPECT_TRUE(label->Truncates());
    EXPECT_TRUE(lua.Eval<bool>(
        "label.FontSize == 30 and label.FontStyle == 1 and label.Alignment == 4 and "
        "not label.IsRichText and label.Truncates and label.Wraps and label.LineSpacing == 2"));
}

TEST_F(Labels, MeasureAtOnceWhileInactive) {
    const Handle<Text> label = Add<Text>({0, 0, 100, 10});
    label->GetNode().SetActive(false);
    label->SetFontSize(20);
    // Measured before any text is set, so an empty label still counts as one line high. Six
    // characters of 20 then need 120: two lines at width 100, one at 120.
    const float one_line = label->PreferredHeight();
    label->SetText("一二三四五六");
    EXPECT_EQ(label->PreferredWidth(), 120);
    EXPECT_NEAR(label->PreferredHeight(), 2 * one_line, 1);
    label->GetRectTransform().SetSize({120, 10});
    EXPECT_EQ(label->PreferredHeight(), one_line);
}

TEST_F(Labels, KeepOneTexelToThePixelAtAnyScale) {
    m_canvas->GetNode().AddComponent<CanvasScaler>();
    const Handle<Text> label = Add<Text>({0, 0, 100, 30});
    label->SetText("国");
    for (const int height : {720, 1000}) {
        Screen::SetSize(height * 2, height);
        support::RunFrames();
        // Vertices 3 and 1 are opposite corners of the glyph. Their distance in pixels must equal
        // their distance in texels, or the glyph would be resampled and blur.
        const Vertex& low = label->GetMesh().GetVertex(3);
        const Vertex& high = label->GetMesh().GetVertex(1);
        EXPECT_TRUE(IsNear((high.position - low.position) * m_canvas->ScaleFactor(),
                           (high.uv0 - low.uv0) * label->MainTexture()->Size()));
    }
}

/// Forty glyphs of the largest size, more than the first atlas holds.
std::string TooManyForTheFirstAtlas() {
    std::string text;
    // The size is in bytes: these code points take three each in UTF-8, so the loop stops at 120
    // bytes, which is 40 glyphs.
    for (char32_t code_point = U'龍'; text.size() < std::size_t{40} * 3; --code_point) {
        AppendUtf8(text, code_point);
    }
    return text;
}

TEST_F(Labels, AllMoveToTheNewAtlasWhenItFillsUp) {
    const Handle<Text> bystander = Add<Text>({0, 0, 100, 30});
    bystander->SetText("a");
    support::RunFrames();
    const Shared<Texture> first_atlas = bystander->MainTexture();

    const Handle<Text> large = Add<Text>({0, 0, 100, 30});
    large->SetFontSize(200);
    large->SetText(TooManyForTheFirstAtlas());
    support::RunFrames();
    // Nobody touched the bystander after its first frame, yet its texture must change, since its
    // old coordinates point into the replaced atlas.
    EXPECT_NE(bystander->MainTexture(), first_atlas);
    EXPECT_EQ(bystander->MainTexture(), large->MainTexture());
    EXPECT_EQ(large->GetMesh().Indices().size(), 40U * 6);
}

TEST_F(Labels, StartOnAnEmptyAtlasOfTheFirstSizeAfterTheEngineShutsDown) {
    const Handle<Text> large = Add<Text>({0, 0, 100, 30});
    large->SetFontSize(200);
    large->SetText(TooManyForTheFirstAtlas());
    support::RunFrames();
    const Shared<Texture> grown = large->MainTexture();
    // Without growth here, the width check after the shutdown would prove nothing.
    ASSERT_GT(grown->Width(), 1024);

    ShutDown();
    m_canvas = Node::Create("Canvas")->AddComponent<Canvas>();
    const Handle<Text> label = Add<Text>({0, 0, 100, 30});
    label->SetText("a");
    support::RunFrames();
    EXPECT_NE(label->MainTexture(), grown);
    EXPECT_EQ(label->MainTexture()->Width(), 1024);
    EXPECT_TRUE(IsNear(label->GetMesh().GetVertex(3).uv0, {0, 0}))
        << "its first glyph takes the first corner";
}

}  // namespace

}  // namespace engine
