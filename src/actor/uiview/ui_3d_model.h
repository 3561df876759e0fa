#pragma once

#include <cstdint>

#include "actor/model/actor.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/physics/collider.h"
#include "engine/render/view/camera.h"
#include "ui/core/widget_base.h"

namespace ActorSystem {

/// A model for a window's stage: an actor on its own node, on the layer "3dModel", scaled by its body row and
/// turned by dragging. It holds one hand item at a time.
class UI3DModel : public engine::Component {
public:
    static void Describe(engine::Type<UI3DModel>& type);

    /// A node "UIModel" with the model `modelID`, or "PetModel" with the main player's body and hair.
    static engine::Handle<UI3DModel> create(int modelID, float offSetX, float scale);
    static engine::Handle<UI3DModel> createPlayer(float offSetX, float scale);

    void Init(int modelID, float offSetX, float scale);
    /// Nothing without a main player.
    void InitPlayer(float offSetX, float scale);
    /// Goes to the left hand when its left-hand row hangs it there, else to the right; a repeat does nothing.
    void SwitchWeapon(int fabaoID, int weaponModelID);
    /// A looping state does not leave by itself.
    void SetModelAction(int id, bool loop);
    void DestroyModel();
    /// Turns the model about its up axis, by the horizontal drag in pixels.
    void OnDrag(engine::Vector2 delta);
    Actor* GetActor() const { return _actor.Get(); }

    float _rotationSpeed = 1;

private:
    /// Bits 0 to 15 the hair, 16 to 23 the face, 24 to 31 the hat.
    void LoadHair(std::uint32_t hairID);
    void EnsureActor();
    void OnMainAssetLoaded(AttachmentSlot& slot, bool changeSkeleton);
    void OnAttachmentLoaded(AttachmentSlot& slot, bool changeSkeleton);

    int _modelID = 0;
    float _scale = 1;
    float _offSetX = 0;
    engine::Handle<engine::CapsuleCollider> _collider;
    engine::Handle<Actor> _actor;
    int _faceID = -1;
    int _animatorIndex = -1;
    int _weaponModelID = -1;
};

/// Passes drags on a stage's raw image to its model.
class UI3DModelEventInput : public engine::Component, public engine::DragHandler {
public:
    void OnDrag(engine::EventData& event) override;

    engine::Handle<UI3DModel> _ui3DModel;
    engine::Handle<engine::RectTransform> _viewWin;
};

/// A window's stage: a camera of its own renders one model into a texture that a raw image shows.
class UIModelStage : public CSGUI::CSGUIWidgetBase {
public:
    static void Describe(engine::Type<UIModelStage>& type);

    /// A texture of the raw image's size for the camera, shown by the image.
    void Init(engine::Handle<engine::RawImage> rawImage, float modelScale);
    /// Dragging on the raw image turns the model while active.
    void ActiveTouch(bool active);
    /// The old model goes first. For the player, its own body and hair, whatever `modelID` says.
    void SetMainModel(int modelID, bool isPlayer);
    void SetWeapon(int fabaoID, int weaponModelID);
    void DestroyObj();
    const engine::Shared<engine::RenderTexture>& RenderTexture() const { return _RenderTex; }

    engine::Handle<engine::Camera> _RenderCamera;
    engine::Handle<UI3DModel> _Model;

private:
    engine::Shared<engine::RenderTexture> _RenderTex;
    engine::Handle<engine::RawImage> _rawImage;
    engine::Handle<UI3DModelEventInput> _eventInput;
    float _modelScale = 1;
};

}  // namespace ActorSystem
