#pragma once

#include <map>
#include <string>
#include <vector>

#include "actor/uiscene/ui_actor_ground.h"
#include "actor/uiscene/ui_actor_player.h"
#include "actor/uiscene/ui_actor_stage.h"
#include "engine/render/meshes/line_renderer.h"

namespace GameLogic {
class WaterUpdate;
}
namespace Lua {
class DataProp;
}

namespace ActorSystem {

/// The showroom: one object kept across scene loads in which windows show whole figures before a 3D
/// background. Figures and other objects are addressed by slot indices that the scripts choose; an index
/// without a figure makes a figure operation do nothing. While it is shown the map camera and the player's
/// touches are off.
class UIActorScene : public engine::Component {
public:
    static void Describe(engine::Type<UIActorScene>& type);

    static engine::Handle<UIActorScene> Instance() { return s_instance; }
    /// The scripts may point the statics at another showroom.
    static void SetInstance(engine::Handle<UIActorScene> instance) { s_instance = std::move(instance); }

    /// `offsetX` and `offsetY` are the view fractions, from the left and the bottom, at which figures are
    /// anchored; `offsetZ` is the zoom. `enableRotation` makes no difference.
    void ShowScene(int backType, float cameraAngleX, float offsetX, float offsetY, float offsetZ,
                   bool enableRotation);
    /// Figures stay, cleaned up and hidden, with their models.
    void HideScene();
    void HideModel(bool hide);
    void ShowActor(bool show);
    /// Figures already placed stay where they are.
    void SetCameraAngleX(float angle);
    void SetCameraFOV(float fov);
    void SetCameraIsGray(bool isGray);
    void SetCameraMaterialValue(const std::string& key, const engine::Value& value);
    static void EnableHighEffectModel(bool enable);
    void SetClipPlaneOffset(float value);
    engine::Handle<engine::Node> GetBackGroundObj(int index) const;
    void SetBackGroundOffset(int index, float x, float y, float z);
    void PlayCameraEffect(const std::vector<int>& effectIDs);
    void RemoveCameraEffect();
    void PlayCreateRoleAnimation(int roleId);
    /// None without a stage or its camera.
    engine::Handle<engine::Camera> GetUIActorCamera() const;

    /// Shows a model in a slot: the offsets put the figure's root at the view fraction (anchor + offset) and
    /// zoom it by `offsetZ`. `rotationY` is kept and not applied.
    void ChangeModel(int index, int modelID, int PoseID, int AnimationID, float offsetX, float offsetY,
                     float offsetZ, float rotationY, float idleID);
    /// Below 1 removes both hands; otherwise on the hand that the weapon's row names.
    void LoadWeapon(int index, int weaponID);
    void LoadAttachment(int index, int partID, int id);
    /// Hides the showroom, then destroys the listed figures with their stage objects.
    void DestoryModelAndHide(const std::vector<int>& indexArray);
    void SetStage(int index, const std::string& stage);
    void ShowStage(int index, bool show);
    void DestoryStage(const std::vector<int>& indexArray);
    void SetPose(int index, int poseID);
    void SetAnimation(int index, int animationID);
    void _SetIdle(int index, float idleID);
    void SetRotate(int index, engine::Vector3 rotate);
    void SetRotateSpeed(int index, float speed);
    void EnableRotation(int index, bool enable);
    void UseSkill(int index, int skillID);
    void UseSkillAlone(int index, int skillID);
    void AddBuff(int index, int buffID);
    void RemoveBuff(int index);
    void PlayActorEffect(int index, const std::string& hangPoint, int EffectID, engine::Vector3 offset);
    void StopActorEffect(int index, const std::string& hangPoint);
    void RemoveAllActorEffect(int index);
    void PlayActorRootEffect(int index, const std::vector<int>& EffectID);
    void RemoveActorRootEffect(int index);
    void HideByIndex(int index, bool isShow);
    void UIActorShow(int index, bool isShow);
    /// True puts the figure on the default layer, false on the layer out of the UI.
    void HideByLayer(int index, bool isShow);
    void ClearUIActorRes(int index);
    /// Where the UI camera sees the figure's effect at the hard point; zero when anything is missing.
    engine::Vector3 GetEffectPosByHP(int index, const std::string& hp) const;

    /// `pos` is in normalised view units beside the anchor, with the zoom in z.
    void ChangeOther(int index, const std::string& abName, engine::Vector3 pos, engine::Vector3 rotation);
    void HideOther(int index, bool isShow);
    void _ClearOthers();

    void SetLineRenderer(const std::vector<engine::Vector3>& positions);
    /// One point per bag, from its values under the keys 1, 2 and 3.
    void SetLineRenderer(const std::vector<engine::Shared<Lua::DataProp>>& positions);
    void EnableLineRenderer(bool isShow);
    /// The line follows the figure's effects at the named hard points, every frame.
    void _SetLineRendererByHP(int index, const std::vector<std::string>& hps);
    /// Name k is the bag's text under key k + 1, for as many names as the bag has entries.
    void SetLineRendererByHP(int index, const Lua::DataProp& HPs);

    UIActorPlayer* Player(int index) const;
    UIActorOther* Other(int index) const;
    UIActorGround* Stage() const { return mStage.Get(); }
    engine::Node* ActorRoot() const { return mActorRoot.Get(); }
    engine::Node* LightRoot() const { return mLightRoot.Get(); }
    int PlayerCount() const { return static_cast<int>(mPlayers.size()); }
    int OtherCount() const { return static_cast<int>(mOthers.size()); }
    const std::vector<std::string>& LineHardPoints() const { return HPsName; }
    int LineFigure() const { return curLineAtIndex; }

    engine::Handle<UIActorGround> mStage;
    engine::Handle<engine::Node> mActorRoot;
    engine::Handle<engine::Node> mLightRoot;
    int rendererLOD = 20;
    engine::Handle<engine::LineRenderer> lineRenderer;
    bool isShowLine = false;
    engine::Handle<GameLogic::WaterUpdate> mMirrorReflection;

private:
    void DidWake() override;
    void WillDestroy() override;
    void FrameStep() override;

    static inline engine::Handle<UIActorScene> s_instance;

    std::map<int, engine::Handle<UIActorPlayer>> mPlayers;
    std::map<int, engine::Handle<UIActorOther>> mOthers;
    std::vector<std::string> HPsName;
    int curLineAtIndex = -1;
};

}  // namespace ActorSystem
