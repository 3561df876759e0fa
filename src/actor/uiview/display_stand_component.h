#pragma once

#include <cstdint>

#include "actor/model/actor.h"
#include "actor/uiview/show_case.h"
#include "engine/canvas/events/handlers.h"

namespace GameLogic {
class Creature;
}

namespace CSGUI {

/// Puts a creature model on a stand of a showcase, for the UI element that carries it: a figure of its own
/// under the stand's model root, with weapon, wing, animator state, idle pose and skill, turned by dragging.
class CSGUI3DDisplayStandUIComponent : public engine::Component,
                                       public engine::BeginDragHandler,
                                       public engine::DragHandler,
                                       public engine::EndDragHandler {
public:
    static void Describe(engine::Type<CSGUI3DDisplayStandUIComponent>& type);

    /// Model mode on stand `index`. A same model only shows again; size and placement wait for the next body.
    void SetTarget(int index, int modelID, float size, engine::Vector3 position, engine::Vector3 rotation,
                   int animationID, float idleId);
    /// Weapon and wing ids of 0 or more are passed on: 0 removes. The root offset moves nothing on a stand.
    void SetTarget(int index, int modelID, int weaponId, int wingId, float size, engine::Vector3 position,
                   engine::Vector3 rotation, int animationID, engine::Vector3 rootOffset, float idleId = -1);
    /// Every weapon and wing id is passed on.
    void SetTarget(int index, int modelID, int weaponId, int wingId, float size, float offsetX, float offsetY,
                   float rotation, int animationID);
    void SetTarget(int index, int modelID, float size, float offsetX, float offsetY, float rotation,
                   int animationID);
    /// Entity mode: the stand's own figure is hidden and the entity, which stays where it is, becomes the
    /// target; size and placement are not used.
    void SetTarget(int index, engine::Handle<GameLogic::Creature> target, float size,
                   engine::Vector3 position, engine::Vector3 rotation, int animationID);
    void SetTarget(int index, engine::Handle<GameLogic::Creature> target, float size, float offsetX,
                   float offsetY, float rotation, int animationID);
    /// An entity of the entity manager, by handle; an unknown one changes nothing.
    void SetTarget(int index, std::int64_t handle, float size, engine::Vector3 position,
                   engine::Vector3 rotation, int animationID, engine::Vector3 rootOffset);
    void SetTarget(int index, std::int64_t handle, float size, float offsetX, float offsetY, float rotation,
                   int animationID);

    /// Kept until the body has come. Below 1 removes both hands.
    void LoadWeapon(int id);
    void LoadWing(int id) { LoadAttachment(static_cast<int>(ActorSystem::eBodyParts::HP_WING), id); }
    /// Id 0 removes the part.
    void LoadAttachment(int part, int id);
    void ClearCommonComponents();
    /// Waits for the body.
    void UseSkill(int skillId);
    void PlayerAnimation(int animationId);

    void OnBeginDrag(engine::EventData& /*event*/) override {}
    void OnDrag(engine::EventData& event) override;
    void OnEndDrag(engine::EventData& /*event*/) override {}

    ActorSystem::Actor* GetActor() const { return _actor.Get(); }
    const engine::Handle<GameLogic::Creature>& Target() const { return _target; }

    engine::Handle<engine::Node> m_showcaseGameObject;
    bool IsRotation = false;
    float RotationSpeed = 1;
    /// 0 means the 3D-GUI layer.
    int m_RendererLayer = 0;
    int m_RendererLOD = 0;

private:
    void DidWake() override;
    void DidStart() override;
    void DidEnable() override;
    void DidDisable() override;
    void OnMainAssetLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);
    void OnPartChangeCallback(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);
    void MakeFigure(int index);

    engine::Handle<CSGUI3DShowCase> m_showcase;
    engine::Handle<ActorSystem::Actor> _actor;
    engine::Handle<GameLogic::Creature> _target;
    int _modelID = -1;
    int _animationID = -1;
    int _skillID = -1;
    float _idleID = -1;
    float _size = 0;
    engine::Vector3 _offset;
    engine::Vector3 _rotation;
    int _weaponLoadID = 0;
    bool _bodyLoadFinish = false;
    int _weaponID = 0;
};

}  // namespace CSGUI
