// The game's tree tasks as the content packer knows them: their kinds and fields, without their code, so
// that it can check a tree against them.

#include "actions/trees/anim/animator_tasks.h"
#include "actions/trees/anim/interface_tasks.h"
#include "actions/trees/anim/message_tasks.h"
#include "actions/trees/anim/story_tasks.h"
#include "actions/trees/data/data_tasks.h"
#include "actions/trees/flow/flow_tasks.h"
#include "actions/trees/flow/tree_control_tasks.h"
#include "actions/trees/fx/camera_tasks.h"
#include "actions/trees/fx/effect_tasks.h"
#include "actions/trees/fx/scene_tasks.h"
#include "actions/trees/fx/shader_tasks.h"
#include "actions/trees/fx/visibility_tasks.h"
#include "actions/trees/move/placement_tasks.h"
#include "actions/trees/move/tween_tasks.h"
#include "actions/trees/move/walk_tasks.h"

namespace TreeTasks {
namespace {

// Nothing reads the value. The constant exists so that DESCRIBE_TASKS is evaluated as a
// namespace-scope initialiser, with no call from elsewhere, and [[maybe_unused]] keeps the unread
// name from raising a warning. The constants below work the same way and are initialised from top
// to bottom.
[[maybe_unused]] const bool kFlow = DESCRIBE_TASKS(IfConditionBool, IsTrue, UntilTrue, Switcher,
                                                   RepeaterUntilTimeout, WaitEx, WaitMs, SetTimeScale);

// A task that stands in none of these lists is not described here, even when its header is
// included, so a new task has to be added to one of them as well. Which list it joins changes only
// the order of description.
[[maybe_unused]] const bool kTrees =
    DESCRIBE_TASKS(StartBehaviorTreeInChildren, StartExternalBehavior, StopExternalBehavior, StopThisBehavior,
                   MakeRuntimeActionManager, SendEventSelf);

[[maybe_unused]] const bool kData =
    DESCRIBE_TASKS(GetEntities, FindEntity, GetPlayerAvatar, GetSkillOnMeDirPos, RandomVector3,
                   RandomArrayNumber, RandomArrayString, TaskDialogReader, EvalIsEntityType, EvalIsFriendly,
                   EvalIsEnemy, EvalIsMonsterType, EvalCompareEntityAttrToList, EvalCompareEntityAttrToValue,
                   EvalComparePlayerAttrToValue, EvalCompareEntityAttrToPlayer);

// Each name has to be declared by one of the headers included above, so a task in a new header
// needs its include too.
[[maybe_unused]] const bool kFx = DESCRIBE_TASKS(
    MapCameraLockAt, SetCameraParams, RadialBlurCamera, RadialBlurOtherCamera, ZoomCamera, ShakeCamera,
    PunchCamera, SwitchToSpawnCamera, SwitchToMapCamera, SwitchCamera, MapCameraAnimator, PlayEffectBase,
    PlayEffectOnSelfActor, PlayEffectOnGameObject, PlayEffect, PlayEffectOnActorGameObject, StopEffect,
    PlaySoundEffect, StopSoundEffect, Dissolve_Real, DissolveShader, ReappearShader, FadeInShader,
    FadeOutShader, FlashColor, TweenShaderFloat, SetShaderFromConfig, SetShaderColor, SetSkyBoxColor,
    SetAmbient, SetFogParameter, Weather, SwitchMaterial, HideModel, SetCreatureVisible,
    SetCreatureNodeActive, ShowSceneObjects, Sink, BulletTime, GhostMotion);

// A derived task describes its parents' fields again through their templates, so each kind stands
// here with its full set: WalkToEntityForServer has 3 from MoveTo, 5 from WalkTo and 2 of its own,
// 10 in all. Fields that nothing reads, such as SetTargetPointWhenEnds, are described too, so that
// a tree that sets one still names a known field. GetAStarPath is a decorator and not a walk, but
// WalkToEntityForServer refers to one through referencedTask.
[[maybe_unused]] const bool kMove =
    DESCRIBE_TASKS(MoveTo, MoveToWithCheck, WalkTo, WalkToEntityForServer, WalkToClient, GetAStarPath, FlyTo,
                   JumpToTarget, DoJumpTween, DoMoveTweenCreature, DoMoveTweenCreatureWithCheck,
                   DoMoveTweenCreatureWithRotation, DoMoveTweenCreatureForward, DoMoveTween, MoveTween,
                   AddFlowForce, LockToTargetDir, FaceToLockTarget, ChangeDir, SetCreaturePosition, StopMove,
                   ChangeParent, ProjectileTransform, MoveEffectByDirection, OnTrain);

[[maybe_unused]] const bool kAnimators =
    DESCRIBE_TASKS(RunAnimator, RunStoryAnimator, RunEffectAnimator, IsAnimatorPlay, EnableAnimator,
                   PauseAnimator, SwitchAnimator, SetAnimatorParams, AnimatorSpeedPingPong,
                   SwitchToBornAnimator, SwitchToNormalAnimator, CreateSceneModel, CreateSceneObject);

[[maybe_unused]] const bool kStory =
    DESCRIBE_TASKS(StoryStart, StoryEnd, JumpOpen, ActiveTriggeredObj, DeactiveTriggeredObj);

[[maybe_unused]] const bool kMessages = DESCRIBE_TASKS(
    SendGameMessage, SendGameMessageEX, SendUIMessage, SendServerMessage, ChangeNetSend, OnAIManagerEvent,
    OnCommandHit, OnCommandKick, OnCommandSkillMainEffect, OnCreatureCommandEvent, EnableBuff,
    EnablePlayerInput, MovieActorUseSkill, ProcessMovieActorSkillQueue);

[[maybe_unused]] const bool kInterface =
    DESCRIBE_TASKS(ShowHUDEntryName, FloatText, FlowDamage, DisplayHUDDamage, MaskWindow, UICloseWindow,
                   TweenkitUIBase, TweenkitUIFade, TweenkitUIMove, PlayTweenkitAnimation);

}  // namespace
}  // namespace TreeTasks
