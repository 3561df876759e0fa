#pragma once

#include <cstdint>

#include "actor/model/actor.h"
#include "engine/canvas/events/handlers.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/render/shading/render_texture.h"

namespace GameLogic {
class Bloom_ImageEffect;
class Creature;
}  // namespace GameLogic

namespace ActorSystem {

class FollowCamera;

/// A raw image that shows a live figure, filmed by an orthographic follow camera into a render texture: a
/// creature model by id, on a figure holder of its own far from the world, or an entity of the world.
/// Placements follow the follow camera's convention: size is the orthographic size, the position's z is the
/// camera distance, the rotation is in Euler degrees. The "2D" forms pass (offsetX, offsetY, 0) and
/// (0, rotation, 0).
class RawImageEx : public engine::RawImage,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    static void Describe(engine::Type<RawImageEx>& type);

    RawImageEx();

    /// The model is loaded once; showing the same model again only places the camera again. -1 hides it.
    void SetTarget(int modelID, float size, engine::Vector3 position, engine::Vector3 rotation,
                   int animationID);
    /// Weapon and wing ids of 0 or less are skipped; layer -1 means the 3D-GUI layer.
    void SetTarget(int modelID, int weaponId, int wingId, float size, engine::Vector3 position,
                   engine::Vector3 rotation, int animationID, int layer, engine::Vector3 rootOffset);
    void SetTarget(int modelID, float size, float offsetX, float offsetY, float rotation, int animationID);
    void SetTarget(int modelID, float size, float offsetX, float offsetY, float rotation, int animationID,
                   engine::Vector3 rootOffset);
    /// Weapon and wing are passed on whatever they are, and the layer is taken as it stands.
    void SetTarget(int modelID, int weaponId, int wingId, float size, float offsetX, float offsetY,
                   float rotation, int animationID, int layer);
    void SetTarget(int modelID, int weaponId, int wingId, float size, float offsetX, float offsetY,
                   float rotation, int animationID, engine::Vector3 rootOffset);
    /// An entity of the world, filmed through its own actor's follow camera, of which the portrait holds one
    /// reference until it shows something else. An entity without an actor stays the target, with no picture.
    void SetTarget(engine::Handle<GameLogic::Creature> target, float size, engine::Vector3 position,
                   engine::Vector3 rotation, int animationID);
    void SetTarget(engine::Handle<GameLogic::Creature> target, float size, float offsetX, float offsetY,
                   float rotation, int animationID);
    /// An entity of the entity manager, by its handle. An unknown handle changes nothing.
    void SetTarget(std::int64_t handle, float size, engine::Vector3 position, engine::Vector3 rotation,
                   int animationID, int layer, engine::Vector3 rootOffset);
    void SetTarget(std::int64_t handle, float size, float offsetX, float offsetY, float rotation,
                   int animationID);

    /// Kept until the body has come; the last one wins. 0 removes nothing.
    void LoadWeapon(int id);
    void LoadWing(int id) { LoadAttachment(static_cast<int>(eBodyParts::HP_WING), id); }
    /// Id 0 removes the part.
    void LoadAttachment(int part, int id);
    void UseSkill(int skillId);
    void PlayerAnimation(int animationId);
    void SetBloomEffectEnable(bool value);
    /// bloomType 0 alpha gloss, 1 threshold; resolution 0 low, 1 high; blurType 0 standard, 1 SGX.
    void SetBloomEffectParams(float intensity, int bloomType, int resolution, int blurType);
    /// Tears the picture down: the next show builds a new figure holder and a new texture.
    void SelfDestoryAsset();

    void OnBeginDrag(engine::EventData& /*event*/) override {}
    void OnDrag(engine::EventData& event) override;
    void OnEndDrag(engine::EventData& /*event*/) override {}

    Actor* OwnActor() const { return _actor.Get(); }
    const engine::Handle<GameLogic::Creature>& Target() const { return _target; }
    FollowCamera* GetFollowCamera() const { return mfollowCamera.Get(); }
    const engine::Shared<engine::RenderTexture>& RenderTexture() const { return _renderTex; }
    int ModelID() const { return _modelID; }

    /// Dragging turns the own figure, by this many degrees a pixel.
    bool IsRotation = false;
    float RotationSpeed = 1;
    /// Filmed beside the 3D-GUI layer; the 3D-GUI layer itself at first.
    int CameraLayer;
    engine::Vector3 halfBodyRootOffset{-200, -200, -200};

protected:
    /// Nothing without a picture: an empty portrait shows no blank quad.
    void PopulateMesh(engine::MeshBuilder& mesh) override;
    void DidWake() override;
    void DidEnable() override;
    void DidDisable() override;
    void WillDestroy() override;

private:
    void OnMainAssetLoaded(AttachmentSlot& slot, bool changeSkeleton);
    void OnPartChangeCallback(AttachmentSlot& slot, bool changeSkeleton);
    void MapLayer(int layer);
    void EnsureRenderTexture();
    /// Points the actor's follow camera at the texture and places it at the body's camera point.
    FollowCamera& Film(Actor& actor, float size, engine::Vector3 position, engine::Vector3 rotation);
    void AddBloom(FollowCamera& camera, bool enabled);
    void ShowPicture();
    void MakeFigureHolder();
    /// Gives the shown entity's camera reference back, when it has an actor, and forgets the entity.
    void ReleaseTarget();
    /// What destroying does, short of the widget itself.
    void TearDown();
    engine::Node* FigureHolder() const;

    engine::Shared<engine::RenderTexture> _renderTex;
    engine::Handle<Actor> _actor;
    engine::Handle<GameLogic::Creature> _target;
    int _modelID = -1;
    int _animationID = -1;
    float _size = 0;
    engine::Vector3 _offset;
    engine::Vector3 _rotation;
    engine::Handle<FollowCamera> mfollowCamera;
    engine::Handle<GameLogic::Bloom_ImageEffect> mBloom;
    int _weaponLoadID = 0;
    bool _bodyLoadFinish = false;
    int _weaponID = 0;
};

}  // namespace ActorSystem
