#include "engine/scene/bone_block.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

class BoneMoveCounter : public Component {
public:
    int moves = 0;

private:
    void DidMove() override { ++moves; }
};
REGISTER_CLASS(BoneMoveCounter, Component);

/// Counts its notices where the count outlives it, and acts on the first.
class BoneMoveHook : public Component {
public:
    int* heard = nullptr;
    std::function<void()> on_move;

private:
    void DidMove() override {
        ++*heard;
        if (on_move) {
            std::exchange(on_move, nullptr)();
        }
    }
};
REGISTER_CLASS(BoneMoveHook, Component);

class BentTransform : public Transform {};
REGISTER_CLASS(BentTransform, Transform);

constexpr int kLimbs = 2;
constexpr int kBonesPerLimb = 3;

/// root, hips, two limbs of three bones below the hips, and a prop hung on the middle bone of the first.
struct Skeleton {
    explicit Skeleton(const char* name) : root(Node::Create(name)), hips(Node::Create("hips", root)) {
        for (int limb = 0; limb < kLimbs; ++limb) {
            Handle<Node> parent = hips;
            for (int bone = 0; bone < kBonesPerLimb; ++bone) {
                parent = Node::Create("bone", parent);
                parent->GetTransform().SetLocalPosition({limb == 0 ? 0.1f : -0.1f, 0.3f, 0});
                bones.push_back(parent);
            }
        }
        prop = Node::Create("prop", bones[1]);
        prop->GetTransform().SetLocalPosition({0, 0, 0.2f});
    }

    std::vector<Transform*> BoneTransforms() const {
        std::vector<Transform*> transforms;
        for (const Handle<Node>& bone : bones) {
            transforms.push_back(&bone->GetTransform());
        }
        return transforms;
    }

    /// Every node that is still alive, in one order for both skeletons.
    std::vector<Handle<Node>> Nodes() const {
        std::vector<Handle<Node>> nodes{root, hips, prop};
        nodes.insert(nodes.end(), bones.begin(), bones.end());
        return nodes;
    }

    Handle<Node> root;
    Handle<Node> hips;
    std::vector<Handle<Node>> bones;
    Handle<Node> prop;
};

/// The same skeleton twice: one with its bones in a block, one plain, to hold the first to the second.
class BoneBlockTest : public ::testing::Test {
protected:
    BoneBlockTest() : m_block(blocked.root->GetTransform(), blocked.BoneTransforms(), m_places) {}

    /// Poses every bone through the block on one side and through its transform on the other.
    void Pose(float turn) {
        for (std::size_t i = 0; i < blocked.bones.size(); ++i) {
            const Quaternion rotation = FromEuler({turn * static_cast<float>(i + 1), 10, 0});
            const Vector3 position(0, 0.3f, 0.01f * turn);
            m_block.SetLocalPose(m_places[i], position, rotation, Vector3(1));
            plain.bones[i]->GetTransform().SetLocalPose(position, rotation, Vector3(1));
        }
    }

    void Both(const std::function<void(Skeleton&)>& change) {
        change(blocked);
        change(plain);
    }

    void ExpectSameMatrices() {
        const auto blocked_nodes = blocked.Nodes();
        const auto plain_nodes = plain.Nodes();
        for (std::size_t i = 0; i < blocked_nodes.size(); ++i) {
            if (!plain_nodes[i]) {
                EXPECT_FALSE(blocked_nodes[i]);
                continue;
            }
            const Transform& mine = blocked_nodes[i]->GetTransform();
            const Transform& theirs = plain_nodes[i]->GetTransform();
            EXPECT_EQ(mine.LocalToWorld(), theirs.LocalToWorld()) << "node " << i;
            EXPECT_EQ(mine.Rotation(), theirs.Rotation()) << "node " << i;
            EXPECT_EQ(mine.LocalPosition(), theirs.LocalPosition()) << "node " << i;
        }
    }

    Skeleton blocked{"blocked"};
    Skeleton plain{"plain"};
    std::vector<int> m_places;
    BoneBlock m_block;
};

TEST_F(BoneBlockTest, BonesGiveTheMatricesOfPlainTransformsThroughMovesPosesAndHandWork) {
    ASSERT_EQ(m_block.Size(), 1u + blocked.bones.size());
    for (int place : m_places) {
        EXPECT_NE(place, BoneBlock::kNotBone);
    }
    ExpectSameMatrices();

    // Each step first reads one node only, so that the next one finds part of the tree fresh and part stale.
    const std::vector<std::function<void(Skeleton&)>> steps{
        [](Skeleton& s) {
            s.root->GetTransform().SetLocalPose({3, 0, 1}, FromEuler({0, 90, 0}), Vector3(2));
        },
        [](Skeleton& s) { s.hips->GetTransform().SetLocalPosition({0, 1, 0}); },
        [](Skeleton& s) { s.bones[4]->GetTransform().SetPosition({1, 2, 3}); },
        [](Skeleton& s) { s.bones[1]->GetTransform().SetLocalScale(Vector3(0)); },
        [](Skeleton& s) { s.prop->GetTransform().SetLocalEulerAngles({0, 0, 45}); },
        [](Skeleton& s) { s.root->GetTransform().RotateAround({0, 0, 0}, {0, 1, 0}, 30); },
    };
    float turn = 0;
    for (const auto& step : steps) {
        Both([](Skeleton& s) { (void)s.prop->GetTransform().Position(); });
        Both(step);
        ExpectSameMatrices();
        Pose(turn += 7);
        ExpectSameMatrices();
    }
    EXPECT_TRUE(m_block.IsIntact());
}

/// Equal in every bit, which tells 0 from -0 where == does not.
bool SameBits(const Matrix4& a, const Matrix4& b) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (std::bit_cast<std::uint32_t>(a[column][row]) !=
                std::bit_cast<std::uint32_t>(b[column][row])) {
                return false;
            }
        }
    }
    return true;
}

// A bone's matrix made alone, for a skin's bounds, follows the bone's path from the top: asked again after
// a move, for a bone deeper than the path kept, and for one bone after another, it gives the transforms'
// bits.
TEST_F(BoneBlockTest, ABoneMadeAloneFollowsItsPathAfterEveryMove) {
    constexpr int kDepth = 7;
    const auto chain = [](const char* name) {
        std::vector<Handle<Node>> nodes{Node::Create(name)};
        for (int i = 0; i < kDepth; ++i) {
            nodes.push_back(Node::Create("bone", nodes.back()));
            nodes.back()->GetTransform().SetLocalPosition({0.1f, 0.3f * static_cast<float>(i), 0});
        }
        return nodes;
    };
    const std::vector<Handle<Node>> mine = chain("mine");
    const std::vector<Handle<Node>> theirs = chain("theirs");
    std::vector<Transform*> bones;
    for (int i = 1; i <= kDepth; ++i) {
        bones.push_back(&mine[static_cast<std::size_t>(i)]->GetTransform());
    }
    std::vector<int> places;
    BoneBlock block(mine[0]->GetTransform(), bones, places);
    ASSERT_TRUE(block.IsIntact());
    float turn = 0;
    for (const int bone : {2, 2, kDepth - 1, kDepth - 1, 0, 3, 3}) {
        turn += 17;
        for (const auto* nodes : {&mine, &theirs}) {
            (*nodes)[0]->GetTransform().SetLocalPose({turn, 0, 1}, FromEuler({0, turn, 0}), Vector3(0.5f));
        }
        for (int i = 0; i < kDepth; ++i) {
            const Quaternion rotation = FromEuler({turn, 0, turn * static_cast<float>(i)});
            block.SetLocalPose(places[static_cast<std::size_t>(i)], {0.1f, 0.3f, 0}, rotation, Vector3(1));
            theirs[static_cast<std::size_t>(i) + 1]->GetTransform().SetLocalPose({0.1f, 0.3f, 0}, rotation,
                                                                                 Vector3(1));
        }
        const Matrix4 expected = theirs[static_cast<std::size_t>(bone) + 1]->GetTransform().LocalToWorld();
        EXPECT_TRUE(SameBits(block.WorldMatrix(places[static_cast<std::size_t>(bone)]), expected))
            << "bone " << bone << " at " << turn;
    }
}

// A skin draws from matrices made apart and kept nowhere, and its bounds follow one bone made alone: both
// give the bits that the bones' transforms give, and count as reads for whatever hears of the next move.
TEST_F(BoneBlockTest, ReadsThatKeepNoMatricesGiveTheSameBitsAndCountAsReads) {
    Skeleton mine("apart");
    Skeleton theirs("plain");
    const Handle<BoneMoveCounter> on_bone = mine.bones[2]->AddComponent<BoneMoveCounter>();
    std::vector<int> places;
    BoneBlock block(mine.root->GetTransform(), mine.BoneTransforms(), places);
    ASSERT_TRUE(block.IsIntact());
    const auto both = [&](const std::function<void(Skeleton&)>& change) {
        change(mine);
        change(theirs);
    };
    // The skin lists the bones in an order of its own, as a mesh may.
    const std::vector<int> skin_places(places.rbegin(), places.rend());
    std::vector<Matrix4> bind_poses;
    for (std::size_t i = 0; i < skin_places.size(); ++i) {
        bind_poses.push_back(
            ComposeMatrix({0.1f, -0.3f * static_cast<float>(i), 0}, FromEuler({5, 0, 40}), Vector3(1.5f)));
    }
    const auto theirs_of = [&](std::size_t skin_bone) -> const Transform& {
        return theirs.bones[theirs.bones.size() - 1 - skin_bone]->GetTransform();
    };
    // A skin whose bones follow each other in the block reads them by the first one's place.
    for (std::size_t i = 0; i < places.size(); ++i) {
        ASSERT_EQ(places[i], places[0] + static_cast<int>(i));
    }
    // The first of the two reads makes the matrices apart, the second keeps them.
    const auto expect_palette = [&](const char* when, bool in_order_first = false) {
        std::vector<Matrix4> palette(bind_poses.size());
        std::vector<Matrix4> in_order(bind_poses.size());
        if (in_order_first) {
            block.FillPalette(places[0], bind_poses, in_order);
        }
        block.FillPalette(skin_places, bind_poses, palette);
        if (!in_order_first) {
            block.FillPalette(places[0], bind_poses, in_order);
        }
        for (std::size_t i = 0; i < palette.size(); ++i) {
            EXPECT_TRUE(SameBits(palette[i], theirs_of(i).LocalToWorld() * bind_poses[i]))
                << when << ", bone " << i;
            EXPECT_TRUE(SameBits(in_order[i], theirs.bones[i]->GetTransform().LocalToWorld() * bind_poses[i]))
                << when << ", bone " << i << " in order";
        }
    };
    const auto expect_same = [&](const char* when) {
        const auto my_nodes = mine.Nodes();
        const auto their_nodes = theirs.Nodes();
        for (std::size_t i = 0; i < my_nodes.size(); ++i) {
            const Transform& my = my_nodes[i]->GetTransform();
            const Transform& their = their_nodes[i]->GetTransform();
            EXPECT_TRUE(SameBits(my.LocalToWorld(), their.LocalToWorld())) << when << ", node " << i;
            EXPECT_EQ(my.Rotation(), their.Rotation()) << when << ", node " << i;
        }
    };

    for (const float turn : {10.0f, -35.0f}) {
        both([&](Skeleton& s) {
            s.root->GetTransform().SetLocalPose({turn, 0, 1}, FromEuler({0, turn, 0}), Vector3(0.5f));
            s.hips->GetTransform().SetLocalRotation(FromEuler({turn, 0, 0}));
        });
        for (std::size_t i = 0; i < mine.bones.size(); ++i) {
            const Quaternion rotation = FromEuler({0, 0, turn * static_cast<float>(i)});
            block.SetLocalPose(places[i], {0.1f, 0.3f, 0}, rotation, Vector3(1));
            theirs.bones[i]->GetTransform().SetLocalPose({0.1f, 0.3f, 0}, rotation, Vector3(1));
        }
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(
                SameBits(block.WorldMatrix(places[i]), theirs.bones[i]->GetTransform().LocalToWorld()))
                << "bone " << i;
        }
        expect_palette("made apart");
        expect_palette("kept");
        both([&](Skeleton& s) { s.hips->GetTransform().SetLocalScale(Vector3(turn / 10)); });
        expect_palette("in order, made apart", true);
        expect_same("read through the transforms");
    }

    // Read by the palette or one bone's matrix alone since the last move: the next move is heard, and only
    // it.
    for (const auto& read : std::vector<std::function<void()>>{[&] { expect_palette("alone"); },
                                                               [&] { (void)block.WorldMatrix(places[5]); }}) {
        both([](Skeleton& s) { s.hips->GetTransform().SetLocalPosition({0, 2, 0}); });
        const int heard = on_bone->moves;
        read();
        both([](Skeleton& s) { s.hips->GetTransform().SetLocalPosition({0, 3, 0}); });
        both([](Skeleton& s) { s.hips->GetTransform().SetLocalPosition({0, 4, 0}); });
        EXPECT_EQ(on_bone->moves, heard + 1);
    }

    // Dissolved after such a read, the bones go on with their values and hear the next move.
    const int heard = on_bone->moves;
    expect_palette("before dissolving");
    block.Dissolve();
    both([](Skeleton& s) { s.bones[1]->GetTransform().SetLocalScale(Vector3(2)); });
    EXPECT_EQ(on_bone->moves, heard + 1);
    expect_same("dissolved");
    DestroyNow(mine.root);
    DestroyNow(theirs.root);
}

TEST_F(BoneBlockTest, ChangesToTheTreeAroundTheBonesDissolveItAndLoseNothing) {
    struct Case {
        const char* name;
        std::function<void(Skeleton&)> change;
    };
    const Case cases[] = {
        {"a bone moved to the other limb", [](Skeleton& s) { s.bones[2]->SetParent(s.bones[3]); }},
        {"a bone taken out of the tree", [](Skeleton& s) { s.bones[0]->SetParent({}); }},
        {"a node hung on a bone", [](Skeleton& s) { Node::Create("effect", s.bones[5]); }},
        {"the prop taken down", [](Skeleton& s) { s.prop->SetParent(s.root); }},
        {"the prop destroyed", [](Skeleton& s) { DestroyNow(s.prop); }},
        {"a bone destroyed", [](Skeleton& s) { DestroyNow(s.bones[4]); }},
        {"a component added to a bone", [](Skeleton& s) { s.bones[1]->AddComponent<BoneMoveCounter>(); }},
        {"a bone's transform replaced", [](Skeleton& s) { s.bones[3]->AddComponent<BentTransform>(); }},
        {"the root's transform replaced", [](Skeleton& s) { s.root->AddComponent<BentTransform>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skeleton mine("mine");
        Skeleton theirs("theirs");
        std::vector<int> places;
        BoneBlock block(mine.root->GetTransform(), mine.BoneTransforms(), places);
        const auto expect_same = [&](const char* when) {
            const auto my_nodes = mine.Nodes();
            const auto their_nodes = theirs.Nodes();
            for (std::size_t i = 0; i < my_nodes.size(); ++i) {
                ASSERT_EQ(static_cast<bool>(my_nodes[i]), static_cast<bool>(their_nodes[i]));
                if (my_nodes[i]) {
                    const Transform& my = my_nodes[i]->GetTransform();
                    const Transform& their = their_nodes[i]->GetTransform();
                    EXPECT_EQ(my.LocalToWorld(), their.LocalToWorld()) << when << ", node " << i;
                    EXPECT_EQ(my.Rotation(), their.Rotation()) << when << ", node " << i;
                }
            }
        };
        for (Skeleton* s : {&mine, &theirs}) {
            s->root->GetTransform().SetLocalPosition({1, 0, 0});
            s->bones[0]->GetTransform().SetLocalRotation(FromEuler({0, 0, 20}));
        }
        // Read first, so that the block breaks up fresh and its bones keep matrices that nothing makes again.
        expect_same("before");
        for (Skeleton* s : {&mine, &theirs}) {
            c.change(*s);
        }
        EXPECT_FALSE(block.IsIntact());
        expect_same("dissolved");
        for (Skeleton* s : {&mine, &theirs}) {
            s->root->GetTransform().SetLocalPosition({2, 0, 0});
            s->hips->GetTransform().SetLocalRotation(FromEuler({0, 30, 0}));
        }
        expect_same("moved since");
        DestroyNow(mine.root);
        DestroyNow(theirs.root);
    }
}

TEST_F(BoneBlockTest, ComponentsOnAndBelowTheBonesHearThatTheyMoved) {
    Skeleton s("counted");
    const Handle<BoneMoveCounter> on_bone = s.bones[2]->AddComponent<BoneMoveCounter>();
    const Handle<BoneMoveCounter> below = s.prop->AddComponent<BoneMoveCounter>();
    std::vector<int> places;
    BoneBlock block(s.root->GetTransform(), s.BoneTransforms(), places);
    ASSERT_TRUE(block.IsIntact());

    // Notices go to what was read since it last moved: what is stale already hears nothing new.
    (void)s.prop->GetTransform().Position();
    s.root->GetTransform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(on_bone->moves, 1);
    EXPECT_EQ(below->moves, 1);
    block.SetLocalPose(places[0], {}, FromEuler({0, 0, 10}), Vector3(1));
    EXPECT_EQ(on_bone->moves, 1);

    (void)s.prop->GetTransform().Position();
    block.SetLocalPose(places[0], {}, FromEuler({0, 0, 20}), Vector3(1));
    EXPECT_EQ(on_bone->moves, 2);
    EXPECT_EQ(below->moves, 2);
    EXPECT_EQ(
        s.prop->GetTransform().LocalToWorld(),
        s.bones[1]->GetTransform().LocalToWorld() * ComposeMatrix({0, 0, 0.2f}, Quaternion(), Vector3(1)));
}

TEST_F(BoneBlockTest, ListenersThatChangeTheTreeOrEachOtherWhileTheyHearLeaveTheRestToHearTheMove) {
    // The prop, outside the block, is told first; its listener destroys one listener on a bone, which
    // dissolves the block, and the listeners of the moment that are left still hear the move.
    Skeleton s("hooked");
    int on_prop = 0;
    int kept = 0;
    int destroyed = 0;
    const auto hook = [](const Handle<Node>& node, int& heard) {
        const Handle<BoneMoveHook> added = node->AddComponent<BoneMoveHook>();
        added->heard = &heard;
        return added;
    };
    const Handle<BoneMoveHook> first = hook(s.prop, on_prop);
    const Handle<BoneMoveHook> doomed = hook(s.bones[0], destroyed);
    (void)hook(s.bones[2], kept);
    first->on_move = [doomed] { DestroyNow(doomed); };
    std::vector<int> places;
    BoneBlock block(s.root->GetTransform(), s.BoneTransforms(), places);
    ASSERT_TRUE(block.IsIntact());

    // Read since the block last moved, so that the prop hears of the next move.
    (void)s.prop->GetTransform().Position();
    block.SetLocalPose(places[0], {}, FromEuler({0, 0, 10}), Vector3(1));
    EXPECT_EQ(on_prop, 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(block.IsIntact());
    EXPECT_EQ(
        s.prop->GetTransform().LocalToWorld(),
        s.bones[1]->GetTransform().LocalToWorld() * ComposeMatrix({0, 0, 0.2f}, Quaternion(), Vector3(1)));
}

TEST_F(BoneBlockTest, AChildPlacedUnderADissolvedBoneFollowsWhereTheBlockPutIt) {
    const Handle<Node> root = Node::Create("root");
    const Handle<Node> bone = Node::Create("bone", root);
    Transform& prop = Node::Create("prop", bone)->GetTransform();
    // Under a bone that stands at the origin a world position is the local one.
    static_cast<void>(bone->GetTransform().LocalToWorld());
    prop.SetPosition({1, 2, 3});
    EXPECT_EQ(prop.LocalPosition(), Vector3(1, 2, 3));

    std::vector<int> places;
    const std::vector<Transform*> bones{&bone->GetTransform()};
    BoneBlock block(root->GetTransform(), bones, places);
    block.SetLocalPose(places[0], {5, 0, 0}, Quaternion(), Vector3(1));
    static_cast<void>(block.LocalToWorld(places[0]));
    block.Dissolve();
    prop.SetPosition({1, 2, 3});
    EXPECT_EQ(prop.LocalPosition(), Vector3(-4, 2, 3));
    EXPECT_EQ(prop.Position(), Vector3(1, 2, 3));
    DestroyNow(root);
}

TEST_F(BoneBlockTest, GathersOnlyTheBonesBelowItsRootThatNoOtherBlockHolds) {
    Skeleton s("partly");
    s.bones[3]->AddComponent<BentTransform>();
    const Handle<Node> stranger = Node::Create("stranger");
    std::vector<int> first_places;
    BoneBlock first(s.root->GetTransform(), std::vector<Transform*>{&s.bones[0]->GetTransform()},
                    first_places);

    std::vector<Transform*> asked = s.BoneTransforms();
    asked.push_back(&stranger->GetTransform());
    asked.push_back(&s.root->GetTransform());
    asked.push_back(nullptr);
    std::vector<int> places;
    BoneBlock second(s.root->GetTransform(), asked, places);

    // The first limb went to the first block; the second stops at the bent bone.
    const std::vector<int> none(asked.size(), BoneBlock::kNotBone);
    EXPECT_EQ(places, none);
    EXPECT_EQ(first.Size(), 2u);
    EXPECT_EQ(second.Size(), 0u);
    EXPECT_TRUE(second.IsIntact());

    s.root->GetTransform().SetLocalPosition({0, 0, 5});
    const Vector3 expected(s.bones[4]->GetTransform().LocalToWorld() * Vector4(-0.1f, 0.3f, 0, 1));
    EXPECT_LT(glm::distance(s.bones[5]->GetTransform().Position(), expected), 1e-5f);
    EXPECT_FLOAT_EQ(s.bones[5]->GetTransform().Position().z, 5);
    DestroyNow(stranger);
}

}  // namespace
}  // namespace engine
