/*
 * Gives Lua scripts access to the staged-model classes by tying script-side names to C++ members.
 * Each class is registered with its base, and the chain runs from the scheduler through the
 * behavior-tree array and MovieStage to the two stages derived from it. A script typically starts
 * with MovieStageScene: Create makes the node, Load fetches the templates, and the finish callback
 * is the point from which GetMovieAnimationStage can hand out the stage. The strings are what
 * scripts look up, so a C++ member may be renamed freely while its string must keep its exact
 * spelling.
 */
#include "camera/movie/actor_fake_skill_stage.h"
#include "camera/movie/movie_actor.h"
#include "camera/movie/movie_animation_stage.h"
#include "camera/movie/movie_stage_scene.h"
#include "engine/lua/bindings.h"
#include "engine/scene/node.h"

// The stages, their actors and the scene that loads a fake battle.

namespace GameLogic {

LUA_BINDINGS(lua) {
    using Trees = BehaviorTreeProxyArray;
    // The setters and event senders carry their argument types in their names, so a script picks
    // the C++ signature by name and not by the values it passes. MovieStage names this class as
    // its base.
    lua.Class<Trees, GameCore::Scheduler>("BehaviorTreeProxyArray")
        .Method("InitBehaviors", &Trees::InitBehaviors)
        .Method("DisableBehavior", &Trees::DisableBehavior)
        .Method("SetupBehavior", &Trees::SetupBehavior)
        .Method("EnableBehavior", &Trees::EnableBehavior)
        .Method("GetBehaviorState", &Trees::GetBehaviorState)
        .Method("SetBehaviorValueInt", &Trees::SetBehaviorValueInt)
        .Method("SetBehaviorValueBool", &Trees::SetBehaviorValueBool)
        .Method("SetBehaviorValueFloat", &Trees::SetBehaviorValueFloat)
        .Method("SetBehaviorValueString", &Trees::SetBehaviorValueString)
        .Method("SetBehaviorValueTransform", &Trees::SetBehaviorValueTransform)
        .Method("SetBehaviorValueStringArray", &Trees::SetBehaviorValueStringArray)
        .Method("SetBehaviorValue", &Trees::SetBehaviorValue)
        .Method("SetBehaviorValueVector3", &Trees::SetBehaviorValueVector3)
        .Method("SetBehaviorValueXZ", &Trees::SetBehaviorValueXZ)
        .Method("SetBehaviorValueGameObject", &Trees::SetBehaviorValueGameObject)
        .Method("SendBehaviorEvent", &Trees::SendBehaviorEvent)
        .Method("SendBehaviorEventString", &Trees::SendBehaviorEventString)
        .Method("SendBehaviorEventVector3", &Trees::SendBehaviorEventVector3)
        .Method("SendBehaviorEventStringArray", &Trees::SendBehaviorEventStringArray)
        .Method("SendBehaviorEventStringString", &Trees::SendBehaviorEventStringString)
        .Method("SendBehaviorEventStringVector3", &Trees::SendBehaviorEventStringVector3)
        .Method("SendBehaviorEventVector3Vector3", &Trees::SendBehaviorEventVector3Vector3);

    // The tap fields belong before the matching enable call: EnableActorSimpleTab and
    // EnableActorDoubleTab register with the gestures only if a handler is already set. Once
    // registered, a replaced handler takes effect at the next tap, because the field is read when
    // the tap arrives. SetAutoRotaion and AutoRotaion do the same thing, one forwarding to the
    // other. The actor calls count from 0, as `Actors` does.
    lua.Class<MovieStage, Trees>("MovieStage")
        .Field("OnSimpleTap", &MovieStage::OnSimpleTap)
        .Field("OnDoubleTap", &MovieStage::OnDoubleTap)
        .Method("Init", &MovieStage::Init)
        .Method("Fini", &MovieStage::Fini)
        .Method("KillSelf", &MovieStage::KillSelf)
        .Method("CreateModel", &MovieStage::CreateModel)
        .Method("ChangeModel", &MovieStage::ChangeModel)
        .Method("ChangeWeapon", &MovieStage::ChangeWeapon)
        .Method("ChangeWing", &MovieStage::ChangeWing)
        .Method("ChangeBodyComponent", &MovieStage::ChangeBodyComponent)
        .Method("SetAnimation", &MovieStage::SetAnimation)
        .Method("UseSkill", &MovieStage::UseSkill)
        .Method("PlayAnimation", &MovieStage::PlayAnimation)
        .Method("SetRotation", &MovieStage::SetRotation)
        .Method("SetPostion", &MovieStage::SetPostion)
        .Method("SetRotationSpeed", &MovieStage::SetRotationSpeed)
        .Method("UnRotationTouch", &MovieStage::UnRotationTouch)
        .Method("SetAutoRotaion", &MovieStage::SetAutoRotaion)
        .Method("AutoRotaion", &MovieStage::AutoRotaion)
        .Method("EnableTouch", &MovieStage::EnableTouch)
        .Method("DisbaleTouch", &MovieStage::DisbaleTouch)
        .Method("EnableActorSimpleTab", &MovieStage::EnableActorSimpleTab)
        .Method("DisbaleActorSimpleTab", &MovieStage::DisbaleActorSimpleTab)
        .Method("EnableActorDoubleTab", &MovieStage::EnableActorDoubleTab)
        .Method("DisbaleActorDoubleTab", &MovieStage::DisbaleActorDoubleTab)
        .Method("SetActorOrgPosition", &MovieStage::SetActorOrgPosition)
        .Method("SetActiveActor", &MovieStage::SetActiveActor);

    // MovieStage::UseSkill looks an actor up by index and forwards to this UseSkill, so the two
    // share a name but not an argument list: the stage's version takes the index first.
    lua.Class<MovieActor, Framework::EntityLookup>("MovieActor")
        .Method("UseSkill", &MovieActor::UseSkill)
        .Method("Move", &MovieActor::Move);

    using Battle = MovieAnimationStage;
    lua.Class<Battle, MovieStage>("MovieAnimationStage")
        .DescribedFields()
        .Field("selfNextActionTime", &Battle::selfNextActionTime)
        .Field("enemyNextActionTime", &Battle::enemyNextActionTime)
        .Method("ScheduleInput", &Battle::ScheduleInput)
        .Method("RunBattleAnimation", &Battle::RunBattleAnimation)
        .Method("BindOnPlayback", &Battle::BindOnPlayback)
        .Method("BindBattleComplete", &Battle::BindBattleComplete)
        .Method("JumpMovie", &Battle::JumpMovie)
        .Method("RunPreDefineAction", &Battle::RunPreDefineAction)
        .Method("MoveActor", &Battle::MoveActor)
        .Method("PlayTargetAniamtor", &Battle::PlayTargetAniamtor)
        .Method("SetIsRealWorld", &Battle::SetIsRealWorld)
        .Method("RunNextPlayback", &Battle::RunNextPlayback);

    // Load reports back through its callback, possibly before it returns when there is nothing to
    // fetch. Show and Hide only switch the loaded nodes on and off, while the unload calls destroy
    // them.
    lua.Class<MovieStageScene, GameCore::Scheduler>("MovieStageScene")
        .Static("Create", &MovieStageScene::Create)
        .Method("Load", &MovieStageScene::Load)
        .Method("UnLoadStage", &MovieStageScene::UnLoadStage)
        .Method("UnLoadBG", &MovieStageScene::UnLoadBG)
        .Method("UnLoad", &MovieStageScene::UnLoad)
        .Method("GetMovieAnimationStage", &MovieStageScene::GetMovieAnimationStage)
        .Method("Show", &MovieStageScene::Show)
        .Method("Hide", &MovieStageScene::Hide)
        .Method("KillSelf", &MovieStageScene::KillSelf);

    lua.Class<ActorFakeSkillStage, MovieStage>("ActorFakeSkillStage");

    // Lets a script that holds just a node get the typed stage from it or from the nodes below it.
    // No engine::Inactive argument is passed here, unlike the lookup in
    // MovieStageScene::OnStageLoaded, so the default treatment of inactive nodes applies.
    lua.Statics("CastHelper").Static("GetMovieAnimationStage", [](const engine::Node& go) {
        return go.GetComponentInChildren<MovieAnimationStage>();
    });
}

}  // namespace GameLogic
