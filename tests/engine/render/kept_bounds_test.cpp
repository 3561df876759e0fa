/*
 * Counts the triangles of a frame to find out whether each quad was culled or drawn. The tests
 * draw once so that bounds get stored, then change something those bounds depend on: a transform,
 * a parent, a mesh, a filter or the renderer's place in the list. The next count must show the
 * change, and stale bounds would give the old number. The last test reads pixels instead, to check
 * the stored matrix.
 */
#include <functional>

#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/picture.h"

namespace engine {
namespace {

/// Culling keeps a mesh renderer's world bounds from one view to the next: whatever changes them must show
/// in the next frame. The camera sees x and y within 2 of the origin; a quad is 1 wide.
class KeptBounds : public testing::Test {
protected:
    KeptBounds() { Screen::SetSize(64, 64); }

    static Handle<MeshRenderer> AddQuad(Vector3 position) {
        const auto renderer = CreatePrimitive(Primitive::Quad)->GetComponent<MeshRenderer>();
        renderer->GetTransform().SetPosition(position);
        return renderer;
    }

    /// The triangles drawn in a frame: 2 for each quad in view.
    static long Triangles() {
        // The frame has to come first, as the counts are those of the frame drawn last.
        support::DrawFrame();
        return LastDrawCounts().triangles;
    }

    static constexpr Vector3 kInView{0, 0, 0};
    // A quad here spans x 4.5 to 5.5, well past the view's edge at 2.
    static constexpr Vector3 kOutOfView{5, 0, 0};

    Handle<Camera> m_camera = support::OrthographicCamera(2);
};

TEST_F(KeptBounds, FollowTheNodeTheParentAndANewParent) {
    const auto quad = AddQuad(kOutOfView);
    Transform& transform = quad->GetTransform();
    EXPECT_EQ(Triangles(), 0);
    // Nothing changed since the last frame, so this one may use the kept bounds and must give the
    // same answer.
    EXPECT_EQ(Triangles(), 0);
    transform.SetPosition(kInView);
    EXPECT_EQ(Triangles(), 2);
    EXPECT_EQ(Triangles(), 2);

    const Handle<Node> parent = Node::Create("Parent");
    transform.SetParent(parent->GetTransform());
    EXPECT_EQ(Triangles(), 2);
    // Only the parent moves; the quad's own local position stays as it is, yet its world bounds
    // must follow.
    parent->GetTransform().SetPosition(kOutOfView);
    EXPECT_EQ(Triangles(), 0);
    parent->GetTransform().SetPosition(kInView);
    EXPECT_EQ(Triangles(), 2);

    const Handle<Node> away = Node::Create("Away");
    away->GetTransform().SetPosition(kOutOfView);
    // The local position is zero and is kept, so the change of parent alone carries the quad from
    // x 0 to x 5.
    transform.SetParent(away->GetTransform(), Placement::KeepLocal);
    EXPECT_EQ(Triangles(), 0);
    transform.SetParent(parent->GetTransform(), Placement::KeepLocal);
    EXPECT_EQ(Triangles(), 2);
}

TEST_F(KeptBounds, FollowTheMeshItsDataAndTheFilter) {
    // The quad spans x 1.9 to 2.9, so just 0.1 of it is in view and a shift by 1 takes it out.
    const auto quad = AddQuad({2.4f, 0, 0});
    Node& node = quad->GetNode();
    EXPECT_EQ(Triangles(), 2);

    // Moved right by 1, the quad leaves the view.
    Shared<Mesh> mesh = MakeShared<Mesh>(PrimitiveMesh(Primitive::Quad)->Data());
    // The filter gets a copy of the quad's data, so the edits below do not reach the mesh that
    // other quads use.
    node.GetComponent<MeshFilter>()->SetMesh(mesh);
    EXPECT_EQ(Triangles(), 2);
    // The filter still holds the same mesh object, so a change of its vertices has to be noticed
    // by itself. Edit, further down, is the second way to make such a change.
    for (Vertex& vertex : mesh->VerticesToChange(0, mesh->Data().vertices.size())) {
        vertex.position.x += 1;
    }
    EXPECT_EQ(Triangles(), 0);
    mesh->Edit([](MeshData& data) {
        for (Vertex& vertex : data.vertices) {
            vertex.position.x -= 1;
        }
    });
    EXPECT_EQ(Triangles(), 2);

    Shared<Mesh> far = MakeShared<Mesh>(mesh->Data());
    for (Vertex& vertex : far->VerticesToChange(0, far->Data().vertices.size())) {
        vertex.position.x += 1;
    }
    // This mesh was moved before the filter got it, so here the switch of meshes is what must
    // refresh the bounds.
    node.GetComponent<MeshFilter>()->SetMesh(far);
    EXPECT_EQ(Triangles(), 0);
    DestroyNow(node.GetComponent<MeshFilter>());
    EXPECT_EQ(Triangles(), 0);
    node.AddComponent<MeshFilter>()->SetMesh(mesh);
    EXPECT_EQ(Triangles(), 2);
}

TEST_F(KeptBounds, FollowTheFilterForEveryRendererOnTheNode) {
    const auto quad = AddQuad(kInView);
    Node& node = quad->GetNode();
    // The second renderer reads the same filter, so the one quad is drawn twice: 4 triangles.
    node.AddComponent<MeshRenderer>()->SetSharedMaterial(quad->SharedMaterial());
    EXPECT_EQ(Triangles(), 4);
    Shared<Mesh> far = MakeShared<Mesh>(PrimitiveMesh(Primitive::Quad)->Data());
    for (Vertex& vertex : far->VerticesToChange(0, far->Data().vertices.size())) {
        vertex.position.x += 5;
    }
    // One call has to renew the bounds of both renderers; if one kept its old bounds, 2 triangles
    // would remain.
    node.GetComponent<MeshFilter>()->SetMesh(far);
    EXPECT_EQ(Triangles(), 0);
}

// A renderer that leaves the list hands its place, and the bounds kept there, to another.
TEST_F(KeptBounds, StayWithTheirRendererWhenOthersLeaveTheList) {
    const auto first = AddQuad(kInView);
    const auto second = AddQuad(kOutOfView);
    const auto third = AddQuad(kInView);
    EXPECT_EQ(Triangles(), 4);
    // The first in the list leaves while the third is in view and the second is not. If bounds got
    // mixed up between them, the count of 2 or the ones after it would be wrong.
    first->SetEnabled(false);
    EXPECT_EQ(Triangles(), 2);
    third->GetTransform().SetPosition(kOutOfView);
    EXPECT_EQ(Triangles(), 0);
    second->GetTransform().SetPosition(kInView);
    EXPECT_EQ(Triangles(), 2);
    DestroyNow(second->GetNode());
    EXPECT_EQ(Triangles(), 0);
    // The renderer joins the list again after others have moved or gone, so it must not take over
    // bounds left in its new place.
    first->SetEnabled(true);
    third->GetTransform().SetPosition(kInView);
    EXPECT_EQ(Triangles(), 4);
    first->GetNode().SetActive(false);
    EXPECT_EQ(Triangles(), 2);
    first->GetNode().SetActive(true);
    first->GetTransform().SetPosition(kOutOfView);
    EXPECT_EQ(Triangles(), 2);
}

// The matrix kept with the bounds draws the renderer, and goes with them to another place in the list.
TEST_F(KeptBounds, DrawWithTheMatrixKeptWithThem) {
    constexpr Color kBlue{0, 0, 1};
    const auto paint = [](const Handle<MeshRenderer>& quad, Color color) {
        quad->OwnMaterial()->SetShader(Shader::Find("Unlit"));
        quad->OwnMaterial()->SetMainColor(color);
    };
    const auto left = AddQuad({-1, 0, 0});
    const auto right = AddQuad({1, 0, 0});
    paint(left, {1, 0, 0});
    paint(right, kBlue);
    // This frame stores a matrix for both quads before the left one leaves the list.
    support::DrawFrame();
    left->SetEnabled(false);
    const Picture picture = support::DrawFrame();
    // There are 16 pixels to a unit, so x -1 is column 16 and x 1 is column 48. Drawn with the
    // left quad's matrix, the blue one would show at column 16.
    EXPECT_THAT(picture.At(16, 32), support::IsColor(kBlack));
    EXPECT_THAT(picture.At(48, 32), support::IsColor(kBlue));
    right->GetTransform().SetPosition({-1, 0, 0});
    EXPECT_THAT(support::DrawFrame().At(16, 32), support::IsColor(kBlue));
}

}  // namespace
}  // namespace engine
