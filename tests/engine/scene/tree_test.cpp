/*
 * Checks the node tree and its transforms: child order, lookup, world placement and the notices
 * components get when their node moves. Many tests alternate moves and reads, and compare the
 * outcome with known coordinates or with a twin whose matrices are rebuilt after each move. Reads
 * matter for the notices too: once a move is told, further ones stay silent until the transform is
 * read again, which is why tests call LocalToWorld or Position before a move they expect to be
 * heard. Small listener components registered here count or log those notices.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/math/rotation.h"
#include "engine/scene/types/type.h"
#include "probe.h"

namespace engine {
namespace {

// Allows for rounding in arithmetic on matrices and rotations. Where a test demands identical
// values it uses EXPECT_EQ or SameBits instead.
MATCHER_P3(IsAt, x, y, z, "") {
    return glm::distance(arg, Vector3(x, y, z)) < 1e-4f;
}

class FlatTransform : public Transform {};
REGISTER_CLASS(FlatTransform, Transform);

class Sticker : public Component {
public:
    // Adding a Sticker to a node with a plain Transform swaps that transform for a FlatTransform,
    // and handles to the old one go dead.
    static void Describe(Type<Sticker>& type) { type.Requires<FlatTransform>(); }
};
REGISTER_CLASS(Sticker, Component);

class MoveCounter : public Component {
public:
    void DidMove() override { ++moves; }
    int moves = 0;
};
REGISTER_CLASS(MoveCounter, Component);

// Has no DidMove of its own, so it hears moves only if an inherited override counts as one.
class InheritedMoveCounter : public MoveCounter {};
REGISTER_CLASS(InheritedMoveCounter, MoveCounter);

// Joins the names in child order and checks on the way that each child's own index agrees with its
// place.
std::string ChildNames(const Node& node) {
    std::string names;
    for (int i = 0; i < node.ChildCount(); ++i) {
        EXPECT_EQ(node.Child(i)->SiblingIndex(), i);
        names += node.Child(i)->Name();
    }
    return names;
}

TEST(Tree, KeepsTheOrderOfChildrenThroughEveryChange) {
    const auto root = Node::Create("root");
    const auto a = Node::Create("a", root);
    const auto b = Node::Create("b", root);
    EXPECT_EQ(ChildNames(*root), "ab");
    const auto c = Node::Create("c", root);
    EXPECT_EQ(ChildNames(*root), "abc");
    c->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(*root), "cab");
    // The index is the place after the move: with c taken out, ab remains, and c goes in at 1. An
    // index past the end, as below, means last.
    c->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(*root), "acb");
    a->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(*root), "cba");
    a->SetParent(b);
    DestroyNow(c);
    EXPECT_EQ(ChildNames(*root), "b");

    EXPECT_THROW(root->Child(1), IndexError);
    // Refused because it would close a loop: a is below b, and b is below root.
    EXPECT_THROW(root->SetParent(a), Error);
}

TEST(Tree, FindsByPathAndSkipsTheInactiveWhereAsked) {
    const auto root = Node::Create("root");
    Node::Create("twin", root);
    // The second of two nodes with one name holds the leaf, so a search that gave up at the first
    // twin would miss it.
    const auto twin = Node::Create("twin", root);
    const auto leaf = Probe::Make("leaf", twin);
    const Handle<Node> leaf_node = leaf->GetNode();

    EXPECT_EQ(Node::Find("twin/leaf"), leaf_node);
    // A leading slash ties the path to a node without a parent, and both twins have one.
    EXPECT_FALSE(Node::Find("/twin"));
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), leaf);
    EXPECT_EQ(leaf_node->GetComponent("Probe"), Handle<Component>(leaf));
    root->SetTag("kept");
    leaf_node->SetTag("kept");
    EXPECT_EQ(Node::FindAllWithTag("kept"), (std::vector<Handle<Node>>{root, leaf_node}));

    // Makes leaf inactive too, which hides it from Find, FindAllWithTag and the default component
    // search. Inactive::Include and FindChild still reach it.
    twin->SetActive(false);
    EXPECT_FALSE(Node::Find("leaf"));
    EXPECT_EQ(Node::FindAllWithTag("kept"), std::vector<Handle<Node>>{root});
    EXPECT_FALSE(root->GetComponentInChildren<Probe>());
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(Inactive::Include), std::vector{leaf});
    EXPECT_EQ(root->FindChild("twin/leaf"), leaf_node);
}

TEST(Transform, FollowsItsParentAndKeepsWhatReparentingAsks) {
    Transform& parent = Node::Create("parent")->GetTransform();
    Transform& child = Node::Create("child", parent.GetNode())->GetTransform();
    child.SetLocalPosition({0, 0, 1});
    EXPECT_THAT(child.Position(), IsAt(0, 0, 1));

    // A turn of 90 about y takes z to x, so the child's (0, 0, 1), doubled, lands 2 along x from
    // 10.
    parent.SetLocalPose({10, 0, 0}, FromEuler({0, 90, 0}), Vector3(2));
    EXPECT_THAT(child.Position(), IsAt(12, 0, 0));
    EXPECT_THAT(child.Forward(), IsAt(1, 0, 0));
    EXPECT_THAT(child.InverseTransformPoint({14, 0, 0}), IsAt(0, 0, 1));
    EXPECT_THAT(Vector3(child.WorldToLocal() * Vector4(14, 0, 0, 1)), IsAt(0, 0, 1));

    // Without a Placement the child stays where it is in the world, so its local values take on
    // the parent's turn and scale.
    child.SetParent({});
    EXPECT_THAT(child.LocalPosition(), IsAt(12, 0, 0));
    EXPECT_THAT(child.LocalScale(), IsAt(2, 2, 2));
    // Here the local (12, 0, 0) is kept instead: doubled to 24 and turned from x to -z, it ends at
    // (10, 0, -24).
    child.SetParent(parent, Placement::KeepLocal);
    EXPECT_THAT(child.Position(), IsAt(10, 0, -24));
}

TEST(Transform, PassesAPointThroughALevelThatNeitherTurnsNorScales) {
    Transform& top = Node::Create("top")->GetTransform();
    Transform& middle = Node::Create("middle", top.GetNode())->GetTransform();
    Transform& child = Node::Create("child", middle.GetNode())->GetTransform();
    // On the way down to local values, (5, 5, 5) less top's position is (5, 4, 5), turned back
    // (-5, 4, 5), halved (-2.5, 2, 2.5), and less middle's 2 along x (-4.5, 2, 2.5).
    top.SetLocalPose({0, 1, 0}, FromEuler({0, 90, 0}), Vector3(2));
    middle.SetLocalPosition({2, 0, 0});
    child.SetPosition({5, 5, 5});
    EXPECT_THAT(child.Position(), IsAt(5, 5, 5));
    EXPECT_THAT(child.LocalPosition(), IsAt(-4.5f, 2, 2.5f));
    top.SetLocalPose({0, 1, 0}, Quaternion(), Vector3(1));
    child.SetPosition({5, 5, 5});
    EXPECT_THAT(child.LocalPosition(), IsAt(3, 4, 5));
}

TEST(Transform, PlacesAPointUnderACurrentParentThatStaysAtTheOriginMovesOrTurns) {
    Transform& top = Node::Create("top")->GetTransform();
    Transform& middle = Node::Create("middle", top.GetNode())->GetTransform();
    Transform& child = Node::Create("child", middle.GetNode())->GetTransform();
    // Reads the parent's matrix first, so that SetPosition meets a current parent; the test before
    // this one leaves it stale.
    const auto place = [&](Vector3 local) {
        (void)middle.LocalToWorld();
        child.SetPosition({5, 5, 5});
        EXPECT_THAT(child.LocalPosition(), IsAt(local.x, local.y, local.z));
        EXPECT_THAT(child.Position(), IsAt(5, 5, 5));
    };
    place({5, 5, 5});
    top.SetLocalPosition({0, 1, 0});
    middle.SetLocalPosition({2, 0, 0});
    place({3, 4, 5});
    top.SetLocalPose({0, 1, 0}, FromEuler({0, 90, 0}), Vector3(2));
    place({-4.5f, 2, 2.5f});
    // Back at the origin but still turned and scaled: a parent without a shift must not pass for
    // one without effect. (5, 5, 5) turns back to (-5, 5, 5) and halves.
    top.SetLocalPose({}, FromEuler({0, 90, 0}), Vector3(2));
    middle.SetLocalPosition({});
    place({-2.5f, 2.5f, 2.5f});
}

TEST(Transform, ReadsAMovedPositionBackAsItsWorldMatrixPlacesIt) {
    Transform& top = Node::Create("top")->GetTransform();
    Transform& middle = Node::Create("middle", top.GetNode())->GetTransform();
    Transform& child = Node::Create("child", middle.GetNode())->GetTransform();
    // A scale that differs by axis above a turned level gives a matrix with shear, and the uneven
    // decimals make a different order of arithmetic show in the last bits.
    top.SetLocalPose({0.1f, -3.7f, 12.3f}, FromEuler({13, 71, -5}), {1.3f, 0.7f, 2.9f});
    middle.SetLocalPose({-2.35f, 0.6f, 1.15f}, FromEuler({-41, 17, 33}), Vector3(0.3f));
    for (const Vector3& position :
         {Vector3(1.01f, -7.3f, 0.33f), Vector3(-1234.56f, 0.07f, 98.7f), Vector3(1e-3f, 3e4f, -0.5f)}) {
        child.SetLocalPosition(position);
        // Read first while the child alone has moved, then while its parent has too.
        for (Transform* moved : {&child, &middle}) {
            // Scaling the child leaves its position as it was but makes its matrix stale; scaling
            // middle moves the child as well.
            moved->SetLocalScale(moved->LocalScale() * 1.1f);
            const Vector3 read_back = child.Position();
            // Bit for bit: a second read, which rebuilds the matrix, must not move it by a rounding.
            EXPECT_EQ(child.Position(), read_back);
            EXPECT_EQ(read_back, Vector3(child.LocalToWorld()[3]));
        }
    }
}

// Compares the bits because == takes 0.0 and -0.0 for equal, and a NaN for unequal to itself.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool SameBits(const Matrix4& a, const Matrix4& b) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!SameBits(a[column][row], b[column][row])) {
                return false;
            }
        }
    }
    return true;
}

TEST(Transform, ReadsWhatTheWholeRefreshGivesBitForBitInEveryOrderOfMovesAndReads) {
    enum class Step { MoveTop, MoveChild, ReadTop, ReadChild, MatrixOfTop, MatrixOfChild };
    using enum Step;
    const std::vector<std::vector<Step>> cases = {
        {MoveChild, ReadChild, ReadChild, MatrixOfChild, ReadChild},
        {MoveChild, MatrixOfChild, ReadChild, ReadChild},
        {MoveChild, ReadChild, MoveTop, ReadChild, ReadTop, MatrixOfChild},
        {MoveChild, ReadChild, MoveChild, ReadChild, MoveTop, MoveChild, ReadChild},
        {MoveTop, ReadChild, ReadTop, MatrixOfTop, ReadChild, MatrixOfChild},
        {MoveTop, ReadTop, ReadTop, MatrixOfTop, ReadTop},
        {MoveTop, MatrixOfTop, ReadTop, MoveTop, ReadTop, ReadChild},
        {ReadChild, MoveTop, ReadTop, MoveTop, ReadChild, ReadChild, MatrixOfTop},
        {MatrixOfChild, MoveTop, MoveChild, ReadTop, ReadChild, MoveTop, ReadChild, MatrixOfChild},
    };
    const std::vector<Vector3> places = {{1.01f, -7.3f, 0.33f}, {-1234.56f, 0.07f, 98.7f},
                                         {1e-3f, 3e4f, -0.5f},  {-0.0f, 0.0f, -0.0f},
                                         {0.1f, -3.7f, 12.3f},  {-2.35f, 0.6f, 1.15f}};
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // The same tree twice: the subject is read as the case says, its twin rebuilds both matrices at every
        // move, as the whole refresh does.
        const auto make = [] {
            Transform& top = Node::Create("top")->GetTransform();
            Transform& child = Node::Create("child", top.GetNode())->GetTransform();
            top.SetLocalPose({0.1f, -3.7f, 12.3f}, FromEuler({13, 71, -5}), {1.3f, 0.7f, 2.9f});
            child.SetLocalPose({-2.35f, 0.6f, 1.15f}, FromEuler({-41, 17, 33}), Vector3(0.3f));
            return std::pair<Transform*, Transform*>{&top, &child};
        };
        const auto [top, child] = make();
        const auto [twin_top, twin_child] = make();
        std::size_t moves = 0;
        for (const Step step : cases[index]) {
            SCOPED_TRACE(testing::Message() << "case " << index << ", step " << static_cast<int>(step));
            // Indexed by moves, not steps, so each move within a case gets a new place. In the
            // third case MoveChild takes the first place and MoveTop the second, with an x angle
            // of 5 degrees.
            const Vector3 place = places[moves % places.size()];
            switch (step) {
                case MoveTop: {
                    const Quaternion turn = FromEuler({5.0f * static_cast<float>(moves), 33, -7});
                    top->SetLocalPose(place, turn, {0.9f, 1.7f, 1.1f});
                    twin_top->SetLocalPose(place, turn, {0.9f, 1.7f, 1.1f});
                    ++moves;
                    break;
                }
                case MoveChild:
                    child->SetLocalPosition(place);
                    twin_child->SetLocalPosition(place);
                    ++moves;
                    break;
                case ReadTop:
                    // The last column of the matrix holds the position, so the twin's value comes
                    // from its full matrix and not from its own Position.
                    EXPECT_TRUE(SameBits(top->Position(), Vector3(twin_top->LocalToWorld()[3])));
                    break;
                case ReadChild:
                    EXPECT_TRUE(SameBits(child->Position(), Vector3(twin_child->LocalToWorld()[3])));
                    break;
                case MatrixOfTop:
                    EXPECT_TRUE(SameBits(top->LocalToWorld(), twin_top->LocalToWorld()));
                    break;
                case MatrixOfChild:
                    EXPECT_TRUE(SameBits(child->LocalToWorld(), twin_child->LocalToWorld()));
                    break;
            }
            // Brings the twin up to date after each step, so that it never has more than one move
            // to catch up on.
            static_cast<void>(twin_top->LocalToWorld());
            static_cast<void>(twin_child->LocalToWorld());
        }
        SCOPED_TRACE(testing::Message() << "case " << index << ", at the end");
        EXPECT_TRUE(SameBits(child->Position(), Vector3(twin_child->LocalToWorld()[3])));
        EXPECT_TRUE(SameBits(child->LocalToWorld(), twin_child->LocalToWorld()));
        EXPECT_TRUE(SameBits(top->LocalToWorld(), twin_top->LocalToWorld()));
    }
}

TEST(Transform, TellsItsComponentsOfTheFirstMoveAfterEachReadOfWhichAPeekIsNone) {
    Transform& parent = Node::Create("parent")->GetTransform();
    Transform& child = Node::Create("child", parent.GetNode())->GetTransform();
    const Handle<MoveCounter> counter = child.GetNode().AddComponent<MoveCounter>();
    static_cast<void>(child.LocalToWorld());
    child.SetPosition({1, 0, 0});
    EXPECT_EQ(counter->moves, 1);
    // A peek at a placed point asks nothing.
    EXPECT_EQ(child.PeekPosition(), Vector3(1, 0, 0));
    // Only a peek came since the last move, so this one is not told, though the position changes.
    child.SetPosition({2, 0, 0});
    EXPECT_EQ(counter->moves, 1);
    EXPECT_EQ(child.PeekPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(child.Position(), Vector3(2, 0, 0));
    child.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(counter->moves, 2);
    // A position read back leaves the matrix stale, and is a read all the same.
    EXPECT_EQ(child.Position(), Vector3(3, 0, 0));
    EXPECT_EQ(child.Position(), Vector3(3, 0, 0));
    child.SetLocalPosition({4, 0, 0});
    EXPECT_EQ(counter->moves, 3);
    // The child has not been read since it moved to 4, so its parent's move adds no notice.
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(counter->moves, 3);
    // Under a parent that moved since, a peek places the point afresh, as a read does.
    EXPECT_EQ(child.PeekPosition(), Vector3(4, 1, 0));
    EXPECT_EQ(child.PeekPosition(), Vector3(4, 1, 0));
    EXPECT_EQ(child.Position(), Vector3(4, 1, 0));
    parent.SetLocalPosition({0, 2, 0});
    EXPECT_EQ(counter->moves, 4);
}

/// Moves its node's parent whenever its node's move is heard.
class ParentMover : public Component {
public:
    // The parent's move makes this node stale again, but with no read since the notice it is not
    // told a second time, so the calls do not recurse. The node must have a parent.
    void DidMove() override { GetNode().GetTransform().Parent()->SetLocalPosition(shift); }
    Vector3 shift;
};
REGISTER_CLASS(ParentMover, Component);

TEST(Transform, PlacesAWorldPositionAtOnceAsTheWholeRefreshWouldAndTellsTheMoveAsBefore) {
    const std::vector<Vector3> places = {
        {1.01f, -7.3f, 0.33f}, {-0.0f, 0.0f, -0.0f}, {1e-3f, 3e4f, -0.5f}, {-1234.56f, -0.0f, 98.7f}};
    // Under no parent, and under one at the origin; the twin rebuilds its matrix after every move.
    for (const bool under_parent : {false, true}) {
        SCOPED_TRACE(under_parent);
        const auto make = [&] {
            const Handle<Node> node =
                under_parent ? Node::Create("child", Node::Create("top")) : Node::Create("alone");
            return &node->GetTransform();
        };
        Transform& subject = *make();
        Transform& twin = *make();
        const Handle<MoveCounter> counter = subject.GetNode().AddComponent<MoveCounter>();
        static_cast<void>(subject.LocalToWorld());
        for (const Vector3& place : places) {
            subject.SetPosition(place);
            twin.SetPosition(place);
            // The negative zeros matter here: adding a parent's 0.0 to -0.0 gives 0.0, so a
            // shortcut that skipped the addition would differ from the matrix in the sign bit.
            EXPECT_TRUE(SameBits(subject.Position(), Vector3(twin.LocalToWorld()[3])));
            EXPECT_TRUE(SameBits(subject.LocalToWorld(), twin.LocalToWorld()));
        }
        EXPECT_EQ(counter->moves, 4);
        // Moves with no read between them are heard once.
        subject.SetPosition({1, 0, 0});
        subject.SetPosition({2, 0, 0});
        EXPECT_EQ(counter->moves, 5);
        EXPECT_EQ(subject.Position(), Vector3(2, 0, 0));
        subject.SetLocalPosition({3, 0, 0});
        EXPECT_EQ(counter->moves, 6);
        EXPECT_EQ(subject.Position(), Vector3(3, 0, 0));
    }
}

TEST(Transform, APositionPlacedAtOnceFollowsAParentMovedWhileTheMoveIsTold) {
    Transform& top = Node::Create("top")->GetTransform();
    Transform& child = Node::Create("child", top.GetNode())->GetTransform();
    child.GetNode().AddComponent<ParentMover>()->shift = {0, 5, 0};
    static_cast<void>(child.Position());
    // With top at the origin the local position becomes (2, 0, 0). During the notice top goes to
    // (0, 5, 0), so a world position kept from before the notice would be out of date, and the
    // read has to give (2, 5, 0).
    child.SetPosition({2, 0, 0});
    EXPECT_EQ(child.Position(), Vector3(2, 5, 0));
    EXPECT_EQ(child.LocalPosition(), Vector3(2, 0, 0));
}

TEST(Transform, KeepsCountOfTheComponentsThatHearMovesThroughEveryChange) {
    const auto parent = Node::Create("parent");
    const auto node = Node::Create("node", parent);
    const auto moved = [](const Handle<Node>& target) {
        static_cast<void>(target->GetTransform().LocalToWorld());
        target->GetTransform().SetLocalPosition(target->GetTransform().LocalPosition() + Vector3(1, 0, 0));
    };
    node->AddComponent<Probe>();
    EXPECT_FALSE(node->HearsMoves());
    const auto own = node->AddComponent<MoveCounter>();
    const auto inherited = node->AddComponent<InheritedMoveCounter>();
    // Sticker replaces the transform, which the count leaves out.
    node->AddComponent<Sticker>();
    EXPECT_TRUE(node->HearsMoves());
    moved(node);
    EXPECT_EQ(own->moves, 1);
    EXPECT_EQ(inherited->moves, 1);

    DestroyNow(own);
    EXPECT_TRUE(node->HearsMoves());
    const auto copy = Clone(*node, parent);
    EXPECT_TRUE(copy->HearsMoves());
    const auto copied = copy->GetComponent<InheritedMoveCounter>();
    // The clone's counter starts at 0 rather than at its source's 1, so one move makes it 1.
    moved(copy);
    EXPECT_EQ(copied->moves, 1);

    static_cast<void>(node->GetTransform().LocalToWorld());
    // A change of parent is told as a move, even though the world placement is kept.
    node->SetParent(copy);
    EXPECT_EQ(inherited->moves, 2);
    static_cast<void>(node->GetTransform().LocalToWorld());
    // A parent's move reaches the listener below it, so node's counter goes from 2 to 3 while its
    // local position stays the same.
    moved(copy);
    EXPECT_EQ(inherited->moves, 3);

    DestroyNow(inherited);
    EXPECT_FALSE(node->HearsMoves());
    EXPECT_TRUE(copy->HearsMoves());
    EXPECT_FALSE(Clone(*node)->HearsMoves());
}

/// Reads every transform of the tree, moves its root and checks that each node heard the move once and
/// follows it, as a walk down the node's own lists would have it.
void ExpectAMoveToReachTheWholeTree(Node& root, const std::string& tree) {
    SCOPED_TRACE(tree);
    std::vector<Node*> nodes;
    // Goes parent first, then through the children in order, and the names met must spell tree.
    // For r with children a, b and c, and d below c, that is rabcd.
    const std::function<void(Node&)> gather = [&](Node& node) {
        nodes.push_back(&node);
        for (const Handle<Node>& child : node.Children()) {
            gather(*child);
        }
    };
    gather(root);
    std::string names;
    std::vector<int> before;
    std::vector<Vector3> places;
    for (Node* node : nodes) {
        names += node->Name();
        // A node new to the tree gets its counter here, while the others keep theirs with its
        // total. The check therefore compares with the value noted before the move.
        const Handle<MoveCounter> counter = node->GetOrAddComponent<MoveCounter>();
        before.push_back(counter->moves);
        places.push_back(node->GetTransform().Position());
        static_cast<void>(node->GetTransform().LocalToWorld());
    }
    EXPECT_EQ(names, tree);
    const Vector3 shift(0, 0, 1);
    // A local shift of 1 along z is also 1 in the world, because nothing in these trees is turned
    // or scaled. That holds for the clone too, which is passed as root while it has a parent.
    root.GetTransform().SetLocalPosition(root.GetTransform().LocalPosition() + shift);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(nodes[i]->Name());
        EXPECT_EQ(nodes[i]->GetComponent<MoveCounter>()->moves, before[i] + 1);
        EXPECT_THAT(nodes[i]->GetTransform().Position(), IsAt(places[i].x, places[i].y, places[i].z + 1));
    }
}

TEST(Transform, AMoveReachesEveryNodeOfTheTreeThroughEveryChangeToIt) {
    const auto root = Node::Create("r");
    const auto a = Node::Create("a", root);
    const auto b = Node::Create("b", root);
    const auto c = Node::Create("c", root);
    const auto d = Node::Create("d", c);
    ExpectAMoveToReachTheWholeTree(*root, "rabcd");
    c->SetSiblingIndex(0);
    ExpectAMoveToReachTheWholeTree(*root, "rcdab");
    // Already at 1, so the order has to stay as it is.
    a->SetSiblingIndex(1);
    ExpectAMoveToReachTheWholeTree(*root, "rcdab");
    b->SetSiblingIndex(0);
    ExpectAMoveToReachTheWholeTree(*root, "rbcda");
    b->SetSiblingIndex(99);
    ExpectAMoveToReachTheWholeTree(*root, "rcdab");

    // Out of the tree, into it below another child, and back as the last child.
    const auto apart = Node::Create("e");
    a->SetParent(apart);
    ExpectAMoveToReachTheWholeTree(*root, "rcdb");
    ExpectAMoveToReachTheWholeTree(*apart, "ea");
    apart->SetParent(d);
    ExpectAMoveToReachTheWholeTree(*root, "rcdeab");
    a->SetParent(root);
    ExpectAMoveToReachTheWholeTree(*root, "rcdeba");

    // A transform replaced in the middle, at the end, and on a node with children.
    b->AddComponent<Sticker>();
    ExpectAMoveToReachTheWholeTree(*root, "rcdeba");
    a->AddComponent<Sticker>();
    ExpectAMoveToReachTheWholeTree(*root, "rcdeba");
    c->AddComponent<Sticker>();
    ExpectAMoveToReachTheWholeTree(*root, "rcdeba");
    // The copied subtree goes to the end of root's children, and only its top node's name gets the
    // suffix.
    ExpectAMoveToReachTheWholeTree(*Clone(*c, root), "c(Clone)de");

    // Children destroyed first, in the middle and last, and one added after them.
    DestroyNow(root->Child(0));
    // Child 0 was c, and its d and e went with it; the d and e here are the clone's.
    ExpectAMoveToReachTheWholeTree(*root, "rbac(Clone)de");
    DestroyNow(a);
    ExpectAMoveToReachTheWholeTree(*root, "rbc(Clone)de");
    DestroyNow(root->Child(1));
    ExpectAMoveToReachTheWholeTree(*root, "rb");
    Node::Create("f", root);
    ExpectAMoveToReachTheWholeTree(*root, "rbf");
}

/// Writes its mark when its node's move is heard, then does what it is given.
class MoveLogger : public Component {
public:
    void DidMove() override {
        *log += mark;
        if (then) {
            // The exchange empties the member before the call, so the function runs once. It lives
            // in a temporary meanwhile, so it may destroy this component without destroying itself
            // as it runs.
            std::exchange(then, nullptr)();
        }
    }
    std::string* log = nullptr;
    char mark = '?';
    std::function<void()> then;
};
REGISTER_CLASS(MoveLogger, Component);

TEST(Transform, TellsTheListenersInTheirOrderWhileTheyAddAndDestroyComponents) {
    const auto node = Node::Create("node");
    std::string log;
    const auto logger = [&](char mark) {
        const Handle<MoveLogger> added = node->AddComponent<MoveLogger>();
        added->log = &log;
        added->mark = mark;
        return added;
    };
    const auto moved = [&](const char* expected) {
        static_cast<void>(node->GetTransform().LocalToWorld());
        log.clear();
        node->GetTransform().SetLocalPosition(node->GetTransform().LocalPosition() + Vector3(1, 0, 0));
        EXPECT_EQ(log, expected);
    };
    const auto a = logger('a');
    // Stands between a and b but hears no moves, so it must not disturb the order of the
    // listeners.
    node->AddComponent<Probe>();
    const auto b = logger('b');
    const auto c = logger('c');
    const auto e = logger('e');
    moved("abce");
    // One destroyed before its turn hears nothing; one added now hears the next move.
    Handle<MoveLogger> d;
    // Runs in b's turn, before that of c, so c leaves no mark. The new d goes behind e and is
    // passed over this time, which gives abe now and abed on the next move.
    b->then = [&] {
        DestroyNow(c);
        d = logger('d');
    };
    moved("abe");
    moved("abed");
    // One that destroys itself and one that heard before it: the rest still hear.
    e->then = [&] {
        // Both b and e wrote their marks before this runs, so this move still logs abed; from the
        // next one on only a and d are left.
        DestroyNow(b);
        DestroyNow(e);
    };
    moved("abed");
    moved("ad");
    // The last but one goes, and the one left hears alone.
    a->then = [&] { DestroyNow(d); };
    moved("a");
    // The first call used up the function in a, so d is not destroyed a second time.
    moved("a");
    DestroyNow(a);
    EXPECT_FALSE(node->HearsMoves());
    moved("");
    DestroyNow(node);
}

TEST(Transform, ReadsTheAnglesOfEveryNewRotation) {
    Transform& transform = Node::Create("turning")->GetTransform();
    EXPECT_THAT(transform.LocalEulerAngles(), IsAt(0, 0, 0));
    transform.SetLocalEulerAngles({0, 90, 0});
    EXPECT_THAT(transform.LocalEulerAngles(), IsAt(0, 90, 0));
    // A new rotation must replace the angles read before it, whether it comes alone or within a
    // pose. An angle of 200 reads back as 200, not as -160.
    transform.SetLocalRotation(FromEuler({0, 45, 0}));
    EXPECT_THAT(transform.LocalEulerAngles(), IsAt(0, 45, 0));
    transform.SetLocalPose({}, FromEuler({30, 200, 0}), Vector3(1));
    EXPECT_THAT(transform.LocalEulerAngles(), IsAt(30, 200, 0));
    // The same angles as the first time: having been set once must not make them pass for no
    // change now.
    transform.SetLocalEulerAngles({0, 90, 0});
    EXPECT_THAT(transform.LocalEulerAngles(), IsAt(0, 90, 0));
}

TEST(Transform, UnderAParentOfScaleZeroStaysFiniteAndKeepsItsScale) {
    Transform& hidden = Node::Create("hidden")->GetTransform();
    hidden.SetLocalScale(Vector3(0));
    Transform& child = Node::Create("child")->GetTransform();
    child.SetParent(hidden);
    // Under scale 0 no local position leads to (1, 2, 3), and undoing the scale would divide by 0.
    // The local position becomes 0 instead, and the child's own scale stays 1.
    child.SetPosition({1, 2, 3});

    EXPECT_THAT(child.LocalPosition(), IsAt(0, 0, 0));
    EXPECT_THAT(child.LocalScale(), IsAt(1, 1, 1));
}

TEST(Transform, GivesWayToTheKindThatAComponentRequires) {
    const auto node = Node::Create("node");
    const auto child = Node::Create("child", node);
    const Handle<Transform> old = node->GetTransform();
    old->SetPosition({1, 0, 0});
    // Reads the child under the old transform, so that it has a placed position when its parent's
    // transform is swapped.
    EXPECT_THAT(child->GetTransform().Position(), IsAt(1, 0, 0));

    const Handle<MoveCounter> before = node->AddComponent<MoveCounter>();
    const Handle<Sticker> sticker = node->AddComponent<Sticker>();
    EXPECT_FALSE(old);
    const Handle<FlatTransform> flat = node->GetComponent<FlatTransform>();
    EXPECT_THAT(flat->Position(), IsAt(1, 0, 0));
    // Every component reaches the new one, whether it came before it, with it or after it, and in a clone.
    const Handle<MoveCounter> after = node->AddComponent<MoveCounter>();
    for (const Component* component : std::initializer_list<const Component*>{
             before.Get(), sticker.Get(), after.Get(), &node->GetTransform()}) {
        EXPECT_EQ(&component->GetTransform(), flat.Get()) << component->ClassName();
    }
    const Handle<Node> copy = Clone(*node);
    // The clone's Sticker has to find the clone's own transform, not that of the source.
    EXPECT_EQ(&copy->GetComponent<Sticker>()->GetTransform(), copy->GetComponent<FlatTransform>().Get());
    // The child was attached under the old transform; it must now follow the new one from (1, 0,
    // 0) to (2, 0, 0).
    node->GetTransform().SetPosition({2, 0, 0});
    EXPECT_THAT(child->GetTransform().Position(), IsAt(2, 0, 0));
    // A transform cannot be destroyed by itself. It goes with its node, or when another kind takes
    // its place.
    EXPECT_THROW(DestroyNow(node->GetTransform()), Error);
}

}  // namespace
}  // namespace engine
