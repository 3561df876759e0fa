/*
 * Exercises the base creature in two settings: with a real actor model that wears body parts, and
 * without a model, where body rows give the capsule, hit sizes and shadow. A change of body or
 * part passes from the creature to the model, which loads it over time, so the tests settle before
 * they read it back. The creature also keeps its own record of what it asked for, and the tests
 * compare that record with what the model wears, because the two may differ. Log captures are in
 * place before the calls whose messages they count.
 */
#include "entity/creature/creature_base.h"

#include <gmock/gmock.h>

#include "actor/actor_fixture.h"
#include "actor/model/actor_model_builder.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/shadow_node.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace GameLogic {
namespace {

using ActorSystem::ActorModelBuilder;
using ActorSystem::eBodyParts;

/// The least creature: visible or not as the test says, with a capsule and a blob shadow put on by hand.
class BodyCreature : public CreatureBase {
public:
    void CreateHUD() override {}
    void DespawnSelf(float /*delay*/) override {}
    void DespawnSelfImmediate() override {}
    bool IsVisible() const override { return visible; }
    // Notes the part and then lets the base do the work, which shows that the base class removes
    // parts through this virtual method and not by a direct call.
    void RemoveBodyPart(eBodyParts part) override {
        removed.push_back(part);
        CreatureBase::RemoveBodyPart(part);
    }

    void UseCapsule(engine::Handle<engine::CapsuleCollider> capsule) { _mCharacterController = capsule; }
    void UseShadow(engine::Handle<ShadowNode> shadow) { mShadowNode = shadow; }
    engine::Vector3 HitMassCenter() const { return mHitMassCenter; }
    // Answers 0 for a part without a record, so tests that must tell absence from an id ask
    // BodyMountInfo itself.
    int Recorded(eBodyParts part) const {
        const int* id = BodyMountInfo.Find(static_cast<int>(part));
        return id ? *id : 0;
    }

    bool visible = true;
    std::vector<eBodyParts> removed;
};

REGISTER_CLASS(BodyCreature, CreatureBase);

class CreatureBodies : public ActorSystem::ActorFixture {
protected:
    /// A creature with an actor model wearing body 100.
    engine::Handle<BodyCreature> Dressed() {
        // The creature sits on the actor's node and gets the actor before the body, since a
        // creature without a model ignores ChangeBody.
        const engine::Handle<ActorSystem::Actor> actor = MakeActor();
        const auto creature = actor->GetNode().AddComponent<BodyCreature>();
        creature->SetActor(actor);
        creature->ChangeBody(100);
        Settle();
        return creature;
    }

    // Reads what the model wears, where Recorded reads what the creature asked for; 0 means
    // nothing is attached.
    static int Worn(const BodyCreature& creature, const std::string& key) {
        return creature.actor()->GetAttachmentID(key);
    }
};

TEST_F(CreatureBodies, TheBodyLoadsOnceAndAMissingOneIsRecordedSoItLogsOnce) {
    const auto creature = Dressed();
    EXPECT_EQ(Worn(*creature, "BODY"), 100);
    const engine::Handle<engine::Node> body = creature->actor()->mainAsset();
    creature->ChangeBody(100);
    Settle();
    EXPECT_EQ(creature->actor()->mainAsset(), body) << "the same body is not loaded again";

    support::LogCapture log;
    // The first call records 999 although no such body exists. The second finds the same id
    // recorded and returns without another message.
    creature->ChangeBody(999);
    creature->ChangeBody(999);
    EXPECT_EQ(log.Count("unable to find body config 999"), 1);
    EXPECT_EQ(creature->Recorded(eBodyParts::BODY), 999);
    Settle();
    EXPECT_EQ(Worn(*creature, "BODY"), 100) << "the model keeps its body";
}

TEST_F(CreatureBodies, PartsGoOnAndComeOffThroughTheActor) {
    const auto creature = Dressed();
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
    Settle();
    EXPECT_EQ(Worn(*creature, "HP_HAIR"), 5);
    EXPECT_EQ(creature->Recorded(eBodyParts::HP_HAIR), 5);

    // Id 0 means take the part off.
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 0);
    EXPECT_THAT(creature->removed, testing::ElementsAre(eBodyParts::HP_HAIR)) << "through the virtual slot";
    EXPECT_EQ(Worn(*creature, "HP_HAIR"), 0);
    EXPECT_FALSE(creature->BodyMountInfo.Contains(static_cast<int>(eBodyParts::HP_HAIR)));

    // Taking off a part that was never worn must neither queue a load nor leave a record behind.
    creature->ChangeBodyPart(eBodyParts::HP_WING, 0);
    EXPECT_TRUE(creature->actor()->ModelBuilder()->LoadQueue().empty());
    EXPECT_EQ(creature->BodyMountInfo.Size(), 1u) << "only the body; the wing was never put on";
}

TEST_F(CreatureBodies, AnInvisibleCreatureQueuesItsLoads) {
    const auto creature = Dressed();
    // Hidden only after dressing, so the body itself loads at once and the hair is the single
    // queued load. Settling does not empty the queue; FlushLoadQueue does.
    creature->visible = false;
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 6);
    EXPECT_EQ(creature->actor()->ModelBuilder()->LoadQueue().size(), 1u);
    Settle();
    EXPECT_EQ(Worn(*creature, "HP_HAIR"), 0);
    creature->actor()->FlushLoadQueue();
    Settle();
    EXPECT_EQ(Worn(*creature, "HP_HAIR"), 6);
}

TEST_F(CreatureBodies, AWeaponGoesOnTheHandItsConfigurationNames) {
    const auto creature = Dressed();
    // Weapon 8 belongs to the left hand and 7 to the right, so the second call does not replace
    // the first. Id 0 later clears both hands.
    creature->ChangeWeapon(8);
    creature->ChangeWeapon(7);
    Settle();
    EXPECT_EQ(Worn(*creature, "HP_LH"), 8);
    EXPECT_EQ(Worn(*creature, "HP_RH"), 7);

    support::LogCapture log;
    creature->ChangeWeapon(77);
    EXPECT_EQ(log.Count("unable to find weapon 77"), 1);

    creature->ChangeWeapon(0);
    EXPECT_EQ(Worn(*creature, "HP_LH"), 0);
    EXPECT_EQ(Worn(*creature, "HP_RH"), 0);
}

TEST_F(CreatureBodies, APackedHairValueChangesOnlyWhatDiffers) {
    const auto creature = Dressed();
    // The hair id 5 sits in the low 16 bits and the face 2 starts at bit 16.
    creature->UpdateHair(5u | (2u << 16) | (1u << 24));
    Settle();
    EXPECT_EQ(Worn(*creature, "HP_HAIR"), 5);
    EXPECT_EQ(creature->actor()->CurrentFace(), 2);

    // Removing the part does not clear the remembered packed value, so an equal value brings no
    // hair back.
    creature->RemoveBodyPart(eBodyParts::HP_HAIR);
    creature->UpdateHair(5u | (2u << 16) | (1u << 24));
    Settle();
    EXPECT_EQ(Worn(*creature, "HP_HAIR"), 0) << "the same hair bits ask for nothing";
}

TEST_F(CreatureBodies, TheFlagBitWearsTheHatOnce) {
    const auto creature = Dressed();
    support::LogCapture log;
    // Bit 22 stands for hat 1001. The creature records it even though the model cannot load it,
    // and that record stops the second request.
    creature->ChangeFlag(1u << 22);
    // The test figure has no such hat, so the model complains each time it is asked.
    const std::size_t complaints = log.All().size();
    EXPECT_GE(complaints, 1u);
    creature->ChangeFlag(1u << 22);
    EXPECT_EQ(log.All().size(), complaints) << "asked of the model once";
    EXPECT_EQ(creature->Recorded(eBodyParts::HP_HAT), 1001);
    creature->ChangeFlag(0);
    EXPECT_FALSE(creature->BodyMountInfo.Contains(static_cast<int>(eBodyParts::HP_HAT)));
}

TEST_F(CreatureBodies, AnimationPassesToTheModelAndANegativeIdPlaysNothing) {
    const auto creature = Dressed();
    creature->RunAnimator(1001, false, 1);
    support::RunFrames(2);
    EXPECT_EQ(creature->CurrentAnimationID(), 1001);
    // The negative id is dropped, so animation 1001 remains the current one.
    creature->RunAnimator(-1, false, 1);
    support::RunFrames(2);
    EXPECT_EQ(creature->CurrentAnimationID(), 1001);
    EXPECT_TRUE(creature->BodyAnimator());
}

// The node has no actor. Requests leave no record, not even for body 100, which loads when there
// is a model, and the reads give -1, 0, false or an empty handle.
TEST_F(CreatureBodies, WithoutAModelNothingIsAskedAndTheReadsAnswerNeutrally) {
    const auto creature = engine::Node::Create("bare")->AddComponent<BodyCreature>();
    creature->ChangeBody(100);
    creature->ChangeBodyPart(eBodyParts::HP_HAIR, 5);
    creature->ChangeWeapon(7);
    creature->RunAnimatorIdle();
    EXPECT_TRUE(creature->BodyMountInfo.IsEmpty());
    EXPECT_EQ(creature->CurrentAnimationID(), -1);
    EXPECT_EQ(creature->CurrentAnimationPose(), 0);
    EXPECT_FALSE(creature->IsAnimationIdle());
    EXPECT_EQ(creature->PlayEffect("HP_HEAD", 1, true), -1);
    EXPECT_FALSE(creature->BodyAnimator());
}

/// Body rows of every shape the capsule reads, without any model.
class CreatureCapsules : public support::GameFixture {
protected:
    // Bounds lists the centre x, y, z, then radius, height and an optional axis. Row 1 has five
    // values, row 2 all six with its own hit sizes, row 3 no list and row 4 one that ends after
    // the centre.
    CreatureCapsules() {
        support::WriteTable("commonconfig", R"([{"id": 0}])");
        support::WriteTable("charactermodelconfig", R"([
            {"id": 1, "Bounds": [0, 1, 0.5, 0.4, 1.8], "ShadowScale": 2},
            {"id": 2, "Bounds": [0, 0.5, 0, 0.3, 2, 2], "HitRadius": 0.7, "HitHeight": 1.5},
            {"id": 3},
            {"id": 4, "Bounds": [0, 1, 0]}])");
        for (const char* table :
             {"zhibaomodelconfig", "wingshowconfig", "haloconfig", "runeconfig", "shaderconfig"}) {
            support::WriteTable(table, "[]");
        }
        // The model configuration is shared by all builders, so rows loaded earlier are cleared
        // first.
        ActorModelBuilder::ClearModelConfig();
        ActorModelBuilder::LoadModelConfig(
            R"({"bodyConfig": "config/rawdata/charactermodelconfig", "loadConfig": []})");
        capsule = creature->GetNode().AddComponent<engine::CapsuleCollider>();
        creature->UseCapsule(capsule);
    }

    engine::Handle<BodyCreature> creature = engine::Node::Create("c")->AddComponent<BodyCreature>();
    engine::Handle<engine::CapsuleCollider> capsule;
};

TEST_F(CreatureCapsules, TheCapsuleAndHitSizesComeFromTheBodyConfiguration) {
    creature->SetupCharacterController(1);
    EXPECT_EQ(capsule->Center(), engine::Vector3(0, 1, 0.5f));
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.4f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    EXPECT_EQ(capsule->Direction(), engine::Axis::Y) << "five values leave the axis";
    // Without hit sizes of its own the body takes the capsule's radius, and the hit centre lies at
    // half the height: 1.8 / 2 = 0.9.
    EXPECT_FLOAT_EQ(creature->HitMassRaduis(), 0.4f);
    EXPECT_FLOAT_EQ(creature->HitMassCenter().y, 0.9f);
    EXPECT_FLOAT_EQ(creature->mShadowScale, 2);
    EXPECT_EQ(creature->ThisCollider(), capsule.Get());

    // Axis 2 is Z. HitHeight 1.5 is used as the centre's y as it stands, not halved, and the
    // shadow scale falls back to 1 instead of keeping the 2 of body 1.
    creature->SetupCharacterController(2);
    EXPECT_EQ(capsule->Direction(), engine::Axis::Z);
    EXPECT_FLOAT_EQ(creature->HitMassRaduis(), 0.7f);
    EXPECT_FLOAT_EQ(creature->HitMassCenter().y, 1.5f);
    EXPECT_FLOAT_EQ(creature->mShadowScale, 1);
}

TEST_F(CreatureCapsules, AMissingOrShortBoundsListChangesNoSize) {
    // Gives the capsule known sizes first, so that the radius 0.4 at the end proves the failed
    // setups left them alone.
    creature->SetupCharacterController(1);
    support::LogCapture log;
    for (const int body : {3, 4}) {
        creature->SetupCharacterController(body);
        EXPECT_EQ(log.Count("unable to find body Bounds config " + std::to_string(body)), 1);
    }
    // Body 5 has no row at all, which is reported differently from a row with unusable Bounds.
    creature->SetupCharacterController(5);
    EXPECT_EQ(log.Count("unable to find body config 5"), 1);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.4f);
    EXPECT_FLOAT_EQ(creature->HitMassRaduis(), 0.4f);
}

TEST_F(CreatureCapsules, TheBlobShadowIsKeptScaledAndGivenBackForRealShadows) {
    const auto shadow = engine::Node::Create("blob")->AddComponent<ShadowNode>();
    shadow->GetNode().SetActive(false);
    creature->UseShadow(shadow);
    creature->SetupCharacterController(1);
    EXPECT_FALSE(shadow->GetNode().ActiveSelf()) << "a negative shadow type has none: the blob is left alone";

    // Type 0 turns the blob on, at the scale 2 that body 1 set; the second call must keep the same
    // blob.
    creature->mShadowType = 0;
    creature->SetupShadow();
    creature->SetupShadow();
    EXPECT_EQ(creature->ShadowNodeOf(), shadow) << "one blob, kept";
    EXPECT_TRUE(shadow->GetNode().ActiveSelf());
    EXPECT_EQ(shadow->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));

    // The option is a global switch, so it is put back before the check and other tests see it
    // off. While it is on, setting up visibility again releases the blob.
    OptionInterface::EnableEntityShadow = true;
    creature->ReSetupVisible();
    OptionInterface::EnableEntityShadow = false;
    EXPECT_FALSE(creature->ShadowNodeOf());
}

}  // namespace
}  // namespace GameLogic
