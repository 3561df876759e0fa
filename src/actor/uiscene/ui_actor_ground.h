#pragma once

#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/render/view/camera.h"
#include "engine/scene/component.h"

namespace GameLogic {
class Bloom_ImageEffect;
}

namespace ActorSystem {

/// The showroom camera: a background mode that clears to its colour at the bottom depth, a top mode that
/// draws over what is below it, effects that hang on the camera, and its screen effect's grey and material
/// settings.
class UIActorCamera : public engine::Component {
public:
    static void Describe(engine::Type<UIActorCamera>& type);

    void UseSceneCamera();
    void UseTopSceneCamera();
    void SetCameraFOV(float fov);
    void SetIsGray(bool isGray);
    void SetMaterialValue(const std::string& key, const engine::Value& value);
    /// Replaces the effects played before. Ids that give no effect are skipped.
    void PlayEffect(const std::vector<int>& effectIDs);
    void RemoveEffect();

    engine::Camera* GetCamera() const { return mCamera.Get(); }
    const std::vector<int>& EffectHandles() const { return mEffectHandle; }

    engine::Handle<engine::Camera> mCamera;
    int m_bottomSceneDepth = 0;
    int m_topSceneDepth = 50;
    engine::Handle<GameLogic::Bloom_ImageEffect> cameraBloomEffect;

private:
    void WillDestroy() override;

    std::vector<int> mEffectHandle;
};

/// The showroom's stage: its camera, the background objects, the camera pitch and the screen anchor. It works
/// out where a figure stands to show at a given fraction of the camera's view; the showroom template puts the
/// camera at the origin of the figures' parent space, looking along that space's forward axis pitched down by
/// the stage's pitch.
class UIActorGround : public engine::Component {
public:
    static void Describe(engine::Type<UIActorGround>& type);

    void Show(bool show);
    /// With a background the camera clears to its colour; without one it draws over what lies below it.
    void ShowSceneBack(bool showBack, int index);
    void SetCameraAngle(float angle);
    /// `offset` holds the anchor in normalised view units (-1 to 1 across the view) and the zoom in z.
    void SetCameraPara(float angleX, engine::Vector3 offset);
    /// The local position in the figures' parent space at which a point shows at the view fraction
    /// ((x + anchor x + 1) / 2, (y + anchor y + 1) / 2), zoomed by z times the anchor's zoom. A zoom of 0
    /// gives no finite position.
    engine::Vector3 CalculateActorPosition(float x, float y, float z);
    void SetCameraFOV(float fov);
    void PlayCameraEffect(const std::vector<int>& ids);
    void RemoveCameraEffect();
    /// Null outside the list.
    engine::Handle<engine::Node> GetBackGroundObj(int index) const;
    /// Moves the background's child "3DBackGround" when it has one, else the background itself.
    void SetBackGroundOffset(int index, float x, float y, float z);

    UIActorCamera* SceneCamera() const { return mSceneCamera.Get(); }
    int CurrentBackIndex() const { return mCurBackIndex; }
    float CameraAngleX() const { return mCameraAngleX; }
    engine::Vector3 Offset() const { return mOffset; }

    engine::Handle<UIActorCamera> mSceneCamera;
    std::vector<engine::Handle<engine::Node>> mBackObjs;

private:
    bool IsBackIndex(int index) const;

    int mCurBackIndex = 0;
    float mCameraAngleX = 0;
    engine::Vector3 mOffset{0};
};

}  // namespace ActorSystem
