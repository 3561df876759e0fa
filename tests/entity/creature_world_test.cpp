// What a creature asks of the world it is registered in: its target by handle, the creature it faces, and
// the animations the world keeps playing when a body change swaps the skeleton.

#include <gmock/gmock.h>

#include "actor/actor_fixture.h"
#include "actor/model/actor.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "support/engine/frames.h"

namespace GameLogic {
namespace {

// Leaves out the head-over display, so these tests need no HUD side installed.
class Neighbour : public Creature {
public:
    void CreateHUD() override {}
};

REGISTER_CLASS(Neighbour, Creature);

/// Holds the movement layer until it is stopped.
class HeldMove : public Command {
public:
    HeldMove() : Command(eCommandType::eAnyCommandEXT) {}
    // Reporting this layer is what lets the last test treat the creature as moving.
    int CommandLayer() const override { return kMoveCommandLayer; }
};

class CreatureWorld : public ActorSystem::ActorFixture {
protected:
    /// Registered under `handle`, standing at `position`.
    engine::Handle<Neighbour> Add(std::int64_t handle, engine::Vector3 position = {}) {
        // The handle goes into the record, the creature and the manager alike. Lookups go through
        // the manager, so a creature missing there could not be found as a target or faced.
        const auto creature = engine::Node::Create("neighbour")->AddComponent<Neighbour>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MONSTER));
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        creature->ThisTransform().SetPosition(position);
        m_manager->AddEntity(handle, creature);
        return creature;
    }

    // Made by its initialiser, so the manager exists before a test body adds its first creature.
    engine::Handle<EntityManager> m_manager =
        engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
};

TEST_F(CreatureWorld, ATargetByHandleIsTheCreatureRegisteredUnderItAndAnUnknownOneClearsIt) {
    const auto hunter = Add(1);
    const auto prey = Add(2, {5, 0, 0});
    // The explicit std::int64_t selects the overload that takes a handle; a plain 0 could also
    // convert to a null creature.
    hunter->SetCurrentTarget(std::int64_t{2}, false);
    EXPECT_EQ(hunter->CurrentTarget(), prey.Get());
    EXPECT_EQ(hunter->CurrentTargetHandle(), 2);

    // A handle nobody is registered under clears the target; the hunter does not keep its former
    // prey.
    hunter->SetCurrentTarget(std::int64_t{99}, false);
    EXPECT_EQ(hunter->CurrentTarget(), nullptr);
    // Sets a target again so that the handle 0 has something to clear.
    hunter->SetCurrentTarget(std::int64_t{2}, false);
    hunter->SetCurrentTarget(std::int64_t{0}, false);
    EXPECT_EQ(hunter->CurrentTargetHandle(), 0);
}

TEST_F(CreatureWorld, ACreatureFacesAnotherByItsHandleAndNothingWhenTheHandleIsFree) {
    const auto watcher = Add(1);
    Add(2, {5, 0, 0});
    Add(3, {0, 0, -5});
    EXPECT_TRUE(watcher->FaceToEntityNow(2));
    // Angles run from +z toward +x: a neighbour at (5, 0, 0) lies at 90 degrees and one at (0, 0,
    // -5) at 180.
    EXPECT_NEAR(watcher->Dir(), 90, 0.01f);

    EXPECT_FALSE(watcher->FaceToEntityNow(99));
    EXPECT_FALSE(watcher->FaceToEntity(99, 360));
    // Both failed calls must leave the direction from the successful one untouched.
    EXPECT_NEAR(watcher->Dir(), 90, 0.01f);

    EXPECT_TRUE(watcher->FaceToEntity(3, 360));
    // TargetDir is read without running a frame: FaceToEntity sets the goal, where FaceToEntityNow
    // changed Dir itself.
    EXPECT_NEAR(watcher->TargetDir(), 180, 0.01f) << "turns toward it over the frames that follow";
}

TEST_F(CreatureWorld, ASkeletonChangePlaysWhatTheWorldRestoresElseTheCreaturesDefaultElseItsWalkOrIdle) {
    const engine::Handle<ActorSystem::Actor> actor = MakeActor();
    const auto creature = actor->GetNode().AddComponent<Neighbour>();
    creature->SetActor(actor);
    creature->ChangeBody(100);
    Settle();
    // Plays the animation, lets two frames pass, then reports a body change by hand. The result is
    // what the creature chose to play after the change, which need not be what was playing before.
    const auto body_changed_playing = [&](int animation) {
        support::RunFrames(2);
        creature->RunAnimator(animation, false, 1);
        support::RunFrames(2);
        creature->OnBodyPartChanged(static_cast<int>(ActorSystem::eBodyParts::BODY), true);
        // What the creature asked of the model; the clip itself may end in the frames that follow.
        return creature->CurrentAnimationID();
    };

    // 1001 is not on the manager's restore list, the creature has no default and it is not moving,
    // so it falls back to idle, 0.
    EXPECT_EQ(body_changed_playing(1001), 0);
    m_manager->RestoreAnimationWhenChangeBody = {1001};
    EXPECT_EQ(body_changed_playing(1001), 1001);

    // Emptied so that the remaining cases reach the creature's own fallbacks.
    m_manager->RestoreAnimationWhenChangeBody.clear();
    creature->InitialBehaviorTree(2);
    // HeldMove does not finish by itself, so the creature still counts as moving in both checks
    // below.
    creature->RunCommand(engine::MakeShared<HeldMove>());
    EXPECT_EQ(body_changed_playing(0), Command::cWalkAnimationID) << "a moving creature walks on";
    // The held move is still running, so 1001 winning here shows that the default is asked before
    // the walk.
    creature->SetDefaultAnimID(1001);
    EXPECT_EQ(body_changed_playing(0), 1001) << "its own default goes before the walk";
}

}  // namespace
}  // namespace GameLogic
