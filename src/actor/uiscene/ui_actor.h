#pragma once

#include <map>
#include <string>

#include "actor/model/actor.h"
#include "actor/uiscene/ui_actor_stage.h"
#include "engine/base/delegate.h"
#include "engine/input/gestures.h"
#include "resources/holders/asset_ref_loader.h"

namespace ActionSystem {
class ActionManager;
}
namespace ConfigData {
struct skillaction;
struct skillconfig;
}  // namespace ConfigData
namespace GameLogic {
class Creature;
}
namespace NetWorkUnit {
struct otherPlayerbufferStruct;
}

namespace ActorSystem {

/// A model viewer that a window makes for itself, far from the world: a stage template by asset name with a
/// display creature hung on the stage's actor root. What is asked before the body has come (pose, animation,
/// buff, shader, effects, placement) is applied when it comes. A model of another bundle gets a fresh display
/// creature, and the old model stays on show until the new body is there.
class UIActor : public Loaders::AssetRefGameObjectLoaderMono {
public:
    /// Handlers of taps on the screen, with the tap's position in screen pixels.
    using TapHandler = engine::Delegate<void(engine::Vector2 position)>;

    static constexpr engine::Vector3 kViewerPosition{-80, -80, -80};

    static void Describe(engine::Type<UIActor>& type);

    /// Under the UI manager's actor root.
    static engine::Handle<UIActor> Create(const std::string& stageAsset, int modelID, int poseID = 0,
                                          int animationID = 0);
    /// `hideMainCemara` makes no difference.
    static engine::Handle<UIActor> Create(const std::string& stageAsset, int modelID, int poseID,
                                          int animationID, float modelDistance, float offsetX, float offsetY,
                                          float offsetZ, bool hideMainCemara);
    /// A root object that outlives scene loads. `modelScale` and `hideMainCemara` make no difference.
    static engine::Handle<UIActor> Create(const std::string& stageAsset, int modelID, int poseID,
                                          int animationID, float modelScale, bool hideMainCemara);
    /// True when the two models have rows and their bundles differ.
    static bool CheckNeedReplaceActor(int curModelID, int preModelID);

    void SetActive(bool value);
    void ChangeStage(const std::string& stageAsset);
    void ChangeModel(int modelID);
    void ChangeSkeleton(int modelID);
    /// On the hand that the weapon's row names; an id without a row leaves the loaded weapon.
    void LoadWeapon(int id);
    /// Id 0 removes the part.
    void LoadAttachment(int part, int id);
    void SetPoseID(int poseID);
    void SetAnimation(int animationID);
    void SetAnimator(int poseID, int animationID);
    /// A shader configuration by id; the empty name gives the model its own materials back.
    void AddShaderName(const std::string& shadename);
    /// One display buff; each add takes a new handle.
    void AddBuff(int buffID);
    void RemoveBuff();
    /// Before the body has come the effect is remembered, and played attached after every body that comes.
    void PlayEffect(const std::string& hangPoint, int effectID, bool attach);
    void StopEffect(const std::string& hangPoint);
    /// The remembered effects stay.
    void RemoveAllEffect();
    /// Euler degrees of the stage's actor root.
    void SetRotation(float rotateX, float rotateY, float rotateZ);
    void SetPostion(float posX, float posY, float posZ);
    /// Degrees per pixel of horizontal swipe, turning the stage.
    void SetRotationSpeed(float speed);
    void DisableRotation();
    /// True lets gestures that begin on the user interface through.
    void EnableTouch(bool isUIModel);
    void DisbaleTouch();
    void EnableActorSimpleTab();
    void DisbaleActorSimpleTab();
    void EnableActorDoubleTab();
    void DisbaleActorDoubleTab();
    /// Before the body has come the request is only recorded.
    void UseSkill(int animatorID, int skillID);
    void SetUICameraSizeByName(float fSize, const std::string& cameraName);
    void SetUICameraSizeByTag(float fSize, const std::string& cameraTag);
    void WaitAnimationEnd(bool isWaitAnimEnd) { _isWaitAnimationEnd = isWaitAnimEnd; }
    void SetClipPlaneOffset(float /*value*/) {}
    void SetAutoRotaion(float /*speed*/, bool /*isAuto*/) {}
    /// Takes the model and the viewer down at once.
    void DestroySelf();

    void EnableSceneCamera();
    void DisableSceneCamera();
    void OnMessageMapLoadFinish(const engine::Values& args);
    void PlayAnimation();

    Actor* GetActor() const { return _actor.Get(); }
    Actor* OldActor() const { return _oldActor.Get(); }
    GameLogic::Creature* GetCreature() const { return _creature.Get(); }
    UIActorStage* Stage() const { return _stage.Get(); }
    const std::string& StageAsset() const { return _strStageAsset; }
    bool BodyLoaded() const { return _bodyLoadFinish; }
    /// The handle of the display buff last added, or -1.
    std::int64_t BuffHandle() const;
    int EffectHandle(const std::string& hangPoint) const;

    int _modelID = -1;
    int _weaponID = -1;
    TapHandler OnSimpleTap;
    TapHandler OnDoubleTap;
    int SkillID = 0;
    int AnimationtorID = 0;

private:
    void DidWake() override;
    void WillDestroy() override;

    static engine::Handle<UIActor> Make(const std::string& stageAsset, int modelID, int poseID,
                                        int animationID, float distance, engine::Vector3 offset,
                                        bool underUIRoot);
    void Init(const std::string& stageAsset, int modelID, int poseID, int animationID, float distance,
              engine::Vector3 offset, float yaw);
    void InitModelPara(int modelID);
    void LoadStage();
    void CreateActor(int modelID, float yaw);
    bool PlaySkillAction(int skillID);
    void ChangeUICameraByTag(float fSize, const std::string& cameraTag);
    void ShowActorNode(bool show);
    /// The steps that a model change and a skeleton change share: true when nothing is left to load.
    bool ChangeModelParams(int modelID);
    /// True for the model shown already, which is shown again with its animation, pose and placement.
    bool ShowSameModel(int modelID);
    void PlaceStageActorRoot();
    void OnLoadStageFinish(const engine::Values& args, const engine::Shared<engine::Template>& asset);
    void OnBodyPartChanged(AttachmentSlot& slot, bool changeSkeleton);
    void OnAttachmentChanged(AttachmentSlot& slot, bool changeSkeleton);
    void HandleSimpleTap(const engine::Gesture& gesture);
    void HandleDoubleTap(const engine::Gesture& gesture);

    engine::Handle<Actor> _actor;
    engine::Handle<GameLogic::Creature> _creature;
    /// The actor that `_weaponID` was put on.
    engine::Handle<Actor> _weaponActor;
    engine::Handle<UIActorStage> _stage;
    std::string _strStageAsset;
    int _actorLayer = 0;
    bool _bodyLoadFinish = false;
    int _animationID = 0;
    int _poseID = -1;
    float _modelDistance = 1;
    engine::Vector3 _modelOffset{0};
    float _rotationY = 0;
    int _buffID = -1;
    std::int64_t _buffHandleID = 0;
    engine::Shared<NetWorkUnit::otherPlayerbufferStruct> _Buffer;
    std::string _shader;
    bool _enableRotaion = false;
    float _rationSpeed = 1;
    bool _enableFog = false;
    engine::Handle<Actor> _oldActor;
    engine::Handle<GameLogic::Creature> _oldCreature;
    std::map<std::string, int> effectInfos;
    std::map<std::string, int> _effectHandle;
    bool _isWaitAnimationEnd = false;
    bool _isUIModel = false;
    bool _sceneCameraEnable = true;
    engine::Vector3 _initPosition{0};
    engine::Vector3 _initRotation{0};
    bool _enableSimpleTab = false;
    bool _enableDoubleTab = false;
    /// The rows of the skill last previewed.
    const ConfigData::skillconfig* _mConfig = nullptr;
    const ConfigData::skillaction* _mAction = nullptr;
    engine::Handle<ActionSystem::ActionManager> mActionManager;
    float _uiCameraSize = 1;
    std::string _uiCameraName;
    std::string _uiCameraTag;
    engine::Handle<engine::Camera> _uiCamera;
    bool _isChangeByTag = false;
    bool _isChangeByName = false;
};

}  // namespace ActorSystem
