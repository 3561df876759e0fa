#pragma once

#include <map>
#include <string>
#include <vector>

#include "actor/model/actor.h"
#include "actor/model/hang_points.h"
#include "engine/input/gestures.h"
#include "resources/holders/asset_ref_loader.h"
#include "scene/loading/scene_default.h"

namespace ActionSystem {
class ActionManager;
}
namespace ConfigData {
struct skillaction;
struct skillconfig;
}  // namespace ConfigData
namespace Framework {
class EntityLookup;
}
namespace GameLogic {
class Avatar;
}
namespace NetWorkUnit {
struct otherPlayerbufferStruct;
}

namespace ActorSystem {

class UIActorGround;

/// One figure of the showroom: a display creature in an entity world of its own, placed by the stage at a
/// fraction of the showroom camera's view. What is asked of it before its body has come (pose, animation,
/// idle variant, buff, a skill, effects) is applied when the body comes. A different model starts from a
/// fresh display creature, so the old model goes at once.
class UIActorPlayer : public Loaders::AssetRefGameObjectLoaderMono {
public:
    static void Describe(engine::Type<UIActorPlayer>& type);

    /// `stageRoot` is the parent of the figure's stage object.
    void Init(engine::Handle<UIActorGround> ground, engine::Handle<engine::Node> stageRoot);
    /// `offset` is the placement: x and y in normalised view units beside the stage's anchor, z the zoom.
    /// `rotaionY` is kept and not applied. A model id below 1 only hides the model.
    void ChangeModel(int modelID, int poseID, int animationID, float rotaionY, engine::Vector3 offset,
                     float idleID);
    /// Pose 1, animation 0; the skill plays once the body is there.
    void ChangeModel(int modelID, int skillID, float rotaionY, engine::Vector3 offset);
    /// Another id destroys the shown model at once and makes a fresh display creature.
    void CheckResource(int modelID);
    /// False stops the skill, hides the parts and takes effects, buff and stage away.
    void ShowActor(bool show);
    /// Every renderer of the figure, inactive ones too.
    void SetLayer(int layer);
    /// An id below 1 removes the part.
    void LoadAttachment(int part, int id);
    void SetPose(int poseID);
    void SetAnimation(int animationID);
    /// Lasts until the next time the remembered state is applied.
    void SetIdleID(float id);
    /// Euler degrees; 180 is added to y, as the figure faces the camera.
    void SetRotate(engine::Vector3 rotate);
    /// Degrees per pixel of horizontal swipe; 0 switches swipe rotation off.
    void SetRotateSpeed(float speed);
    void EnableRotate(bool enable);
    void RegisterRotate();
    void UnRegisterRotate();
    void UseSkill(int animatorID, int skillID);
    /// Does not restart the same skill while its behaviour time runs.
    void UseSkillAlone(int animatorID, int skillID);
    /// A skill above 0 to play when the remembered state is next applied.
    void SetSkill(int animatorID, int skillID);
    bool CheckSkillBehaviorTreeRuning() const { return skillBehaviorTreeRunTime > 0; }
    bool CheckSkillIsRunning() const;
    /// Counts the skill's behaviour time down by one frame.
    void UpdateSkillBehaviorTreeRunTime();
    /// One display buff; each add takes a new handle.
    void AddBuff(int buffID);
    void RemoveBuff();
    /// One effect per hard point, at `offset` from it.
    void PlayEffect(const std::string& hangPoint, int effectID, engine::Vector3 offset);
    void StopEffet(const std::string& hangPoint);
    /// Effects still waiting for the body are kept.
    void RemoveAllEffect();
    /// The live effect object at the hard point, or null.
    engine::Handle<engine::Node> GetEffect(const std::string& hangPoint) const;
    /// Replaces the effects played before.
    void PlayRootEffect(const std::vector<int>& effectIDs);
    void RemoveRootEffect();
    /// A decoration by asset name at the figure; the same name only shows it again, an empty one hides it.
    void SetStage(const std::string& stage);
    void ShowStage(bool show);
    void DestoryStage();
    void ApplyStage();
    /// Destroys the creatures of the figure's entity world and stops the effects recorded in it.
    void ClearResoure();
    void DestorySelf();
    void HideAllAttachment(bool hide);
    /// True destroys the display creature and forgets it.
    void ShowModel(bool show);

    Actor* GetActor() const { return mActor.Get(); }
    GameLogic::Avatar* GetCreature() const { return mCreature.Get(); }
    Framework::EntityLookup* EntityWorld() const { return mEntityWorld.Get(); }
    engine::Node* StageObject() const { return mStage.Get(); }
    engine::Transform* EffectRoot() const { return mEffectRoot.Get(); }
    bool BodyLoaded() const { return mLoadBodyFinish; }
    int ModelID() const { return mModelID; }
    int BuffID() const { return mBuffID; }
    /// The handle of the display buff last added, or -1.
    std::int64_t BuffHandle() const;
    const std::vector<int>& RootEffectHandles() const { return mRootEffectHandles; }
    int EffectHandle(const std::string& hangPoint) const;

    int rendererLOD = 20;
    int mSkillID = -1;
    int AnimationtorID = 0;

private:
    void DidWake() override;
    void DidEnable() override;
    void DidDisable() override;
    void FrameStep() override;
    void WillDestroy() override;

    void CreateActor();
    void CaculateLocation();
    /// True, with the figure hidden, for a model id below 1.
    bool HideForNoModel(int modelID);
    /// Shows the model, loading its body unless it is the one shown already.
    void WearModel(int modelID, bool highEffectOnSameModel);
    void Apply();
    bool PlaySkillAction(int skillID);
    void PlayLoadedEffect(const std::string& hangPoint, int effectID, engine::Vector3 offset);
    void OnBodyModelChanged(AttachmentSlot& slot, bool changeSkeleton);
    void OnAttachmentChanged(AttachmentSlot& slot, bool changeSkeleton);
    void OnRotate(const engine::Gesture& gesture);
    void OnStageLoaded(const engine::Values& args, const engine::Shared<engine::Template>& asset);

    engine::Handle<UIActorGround> mGround;
    engine::Handle<Actor> mActor;
    engine::Handle<GameLogic::Avatar> mCreature;
    engine::Handle<engine::Transform> mActorRoot;
    engine::Handle<engine::Transform> mEffectRoot;
    engine::Handle<engine::Node> mStageRoot;
    bool mLoadBodyFinish = false;
    int mModelID = -1;
    int mPoseID = 1;
    float mIdleID = 1;
    int mAnimationID = 0;
    engine::Vector3 mRootOffset{0.3f, 0.1f, 1};
    float mRotationY = 30;
    engine::Vector3 mRotation{0};
    int mBuffID = -1;
    std::int64_t mBuffHandle = 0;
    engine::Shared<NetWorkUnit::otherPlayerbufferStruct> mBuffer;
    std::map<std::string, EffectOffset> mEffectInfos;
    std::map<std::string, int> mEffecthandles;
    std::vector<int> mRootEffectHandles;
    std::string mStageName;
    engine::Handle<engine::Node> mStage;
    engine::Handle<Framework::EntityLookup> mEntityWorld;
    int m_layer = SceneMap::SceneDefault::LAYER_3DGUI;
    /// The rows of the skill last previewed.
    const ConfigData::skillconfig* _mConfig = nullptr;
    const ConfigData::skillaction* _mAction = nullptr;
    int oldSkillID = -1;
    float skillBehaviorTreeRunTime = 0;
    engine::Handle<ActionSystem::ActionManager> mActionManager;
    float mRotateSpeed = 3;
    bool mEnableRotate = false;
};

}  // namespace ActorSystem
