/*
 * Checks a component that leaves fading copies of chosen body parts behind an actor. The fixture
 * loads body 100, lets it settle and moves the actor; each test then adds the trail, runs
 * simulated time and inspects the list of ghost nodes it keeps. Handles to those nodes double as
 * the probe for destruction, because a handle turns false once its node is gone.
 */
#include <gmock/gmock.h>

#include "actor/looks/effect_ghost_motion.h"
#include "actor_fixture.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/transform.h"
#include "graphics/shaders/shader_helper.h"
#include "support/engine/frames.h"
#include "support/engine/vectors.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;

class Ghosts : public ActorFixture {
protected:
    // The actor is moved off the origin after its body is in, so a copy left at the world's origin
    // would fail the position check.
    Ghosts() {
        GameLogic::ShaderHelper::Initialize();
        m_actor = MakeActor();
        m_actor->LoadMainAsset(100, false);
        Settle();
        m_actor->GetTransform().SetPosition({3, 0, 4});
    }

    // Parts and colour are set before any frame runs, so the first snapshot already uses them.
    Handle<EffectGhostMotion> Trail(std::vector<eBodyParts> parts) {
        const Handle<EffectGhostMotion> trail = m_actor->GetNode().AddComponent<EffectGhostMotion>();
        trail->includeParts = std::make_shared<const std::vector<eBodyParts>>(std::move(parts));
        trail->ghostColor = {0.8f, 0.6f, 0.4f, 1};
        return trail;
    }

    static engine::Color TintOf(const Node& ghost) {
        return ghost.GetComponent<engine::MeshRenderer>()->Properties().GetColor(
            GameLogic::ShaderHelper::_TintColor);
    }

    Handle<Actor> m_actor;
};

TEST_F(Ghosts, ACopyOfTheChosenPartsStandsAtEachIntervalAndFadesOutOverItsLife) {
    m_actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    const Handle<EffectGhostMotion> trail = Trail({eBodyParts::BODY});
    support::RunFrames(1);
    ASSERT_EQ(trail->Ghosts().size(), 1u) << "the body's one skinned renderer, and not the hair";
    const Handle<Node> first = trail->Ghosts().front();
    const engine::Transform& body = m_actor->FindNode("Figure/Body")->GetTransform();
    support::ExpectNear(first->GetTransform().Position(), body.Position());
    EXPECT_GT(first->GetComponent<engine::MeshFilter>()->GetMesh()->Data().vertices.size(), 0u);
    EXPECT_EQ(TintOf(*first), (engine::Color{0.8f, 0.6f, 0.4f, 1}));

    // Frames of a thirtieth of a second: a snapshot every fourth frame, 0.133 s apart.
    support::RunFrames(4);
    EXPECT_EQ(trail->Ghosts().size(), 2u);
    // Five frames, or 5/30 s, have run by now. The rest of the second brings the first ghost to
    // half of its two-second life, so red falls from 0.8 to 0.4 and alpha from 1 to 0.5.
    support::RunFor(1 - 5.0 / 30, 1.0 / 30);
    const engine::Color half = TintOf(*first);
    EXPECT_NEAR(half.r, 0.4f, 0.03f) << "half its life gone";
    EXPECT_NEAR(half.a, 0.5f, 0.04f);

    // Disabling stops new snapshots but not the fading. The first ghost ends near 2 s and the
    // newest, made near 1 s, lasts until about 3 s, which is why two further runs are needed.
    trail->SetEnabled(false);
    const std::size_t standing = trail->Ghosts().size();
    support::RunFrames(3);
    EXPECT_EQ(trail->Ghosts().size(), standing) << "no more, and none gone yet";
    support::RunFor(1.1);
    EXPECT_FALSE(first) << "gone after its two seconds";
    EXPECT_FALSE(trail->Ghosts().empty()) << "the last ones fade on";
    support::RunFor(1);
    EXPECT_TRUE(trail->Ghosts().empty());
}

TEST_F(Ghosts, PartsThatTheCreatureLacksLeaveNoGhostsUntilTheListsAreBuiltAgain) {
    const Handle<EffectGhostMotion> trail = Trail({eBodyParts::HP_HAIR});
    support::RunFor(0.5);
    EXPECT_TRUE(trail->Ghosts().empty());
    m_actor->LoadAttachment(eBodyParts::HP_HAIR, 5, false);
    Settle();
    // The wing is not among the included parts, so reporting it changed must not rebuild the
    // source list. Only the hair's own notice below does.
    trail->CheckAttachmentDirty(eBodyParts::HP_WING);
    support::RunFor(0.5);
    EXPECT_TRUE(trail->Ghosts().empty()) << "the hair that came later is not among the sources";
    trail->CheckAttachmentDirty(eBodyParts::HP_HAIR);
    // This window is about one interval of 0.133 s long, so exactly one snapshot is expected in
    // it.
    support::RunFor(0.15);
    ASSERT_EQ(trail->Ghosts().size(), 1u);
    const engine::Transform& hair = m_actor->ModelBuilder()
                                        ->GetAttachment(eBodyParts::HP_HAIR)
                                        ->gameObject()
                                        ->GetComponentInChildren<engine::SkinnedRenderer>()
                                        ->GetTransform();
    EXPECT_LT(glm::distance(trail->Ghosts().front()->GetTransform().Position(), hair.Position()), 0.05f)
        << "where the hair stands, give or take the idle's sway since";
}

TEST_F(Ghosts, GhostsOfACreatureThatIsGoneStillFadeOutAndGo) {
    const Handle<EffectGhostMotion> trail = Trail({eBodyParts::BODY});
    trail->ghostLifeCycle = 0.5f;
    support::RunFor(0.35);
    // The list is copied because the trail component dies with the actor, while the handles must
    // still be checked afterwards.
    std::vector<Handle<Node>> ghosts = trail->Ghosts();
    ASSERT_FALSE(ghosts.empty());
    engine::Destroy(&m_actor->GetNode());
    // The newest ghost is at most 0.35 s into the test when the actor goes, and with a life of 0.5
    // s it ends by 0.85 s, before the 0.95 s reached here.
    support::RunFor(0.6);
    for (const Handle<Node>& ghost : ghosts) {
        EXPECT_FALSE(ghost) << "not left standing in the world once its life is over";
    }
}

}  // namespace
}  // namespace ActorSystem
