/*
 * Shows one figure on a stand of a showcase on behalf of a window. SetTarget with a model id
 * stores size, offset, rotation, animation and idle, then reuses the present figure or starts a
 * load that builds a new one in MakeFigure. Weapon and skill requests that come before the body is
 * ready wait in _weaponLoadID and _skillID, and OnMainAssetLoaded applies everything stored. The
 * overloads taking a creature hide the component's own figure, keep the creature and snap the
 * stands.
 */
#include "actor/uiview/display_stand_component.h"

#include <glm/gtc/quaternion.hpp>

#include "actor/uiview/figure_model.h"
#include "actor/uiview/figure_wear.h"
#include "actor/uiview/skill_preview.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_lookup.h"
#include "entity/manager/entity_manager.h"
#include "scene/loading/scene_default.h"

namespace CSGUI {

REGISTER_CLASS(CSGUI3DDisplayStandUIComponent, engine::Component);

namespace {

using ActorSystem::ActorModelBuilder;
using ActorSystem::eBodyParts;
using engine::Vector3;

constexpr const char* kFigureHolderName = "HalfBodyImageObj";

}  // namespace

void CSGUI3DDisplayStandUIComponent::Describe(engine::Type<CSGUI3DDisplayStandUIComponent>& type) {
    type.Field("m_showcaseGameObject", &CSGUI3DDisplayStandUIComponent::m_showcaseGameObject)
        .Field("IsRotation", &CSGUI3DDisplayStandUIComponent::IsRotation)
        .Field("RotationSpeed", &CSGUI3DDisplayStandUIComponent::RotationSpeed)
        .Field("m_RendererLayer", &CSGUI3DDisplayStandUIComponent::m_RendererLayer)
        .Field("m_RendererLOD", &CSGUI3DDisplayStandUIComponent::m_RendererLOD);
}

void CSGUI3DDisplayStandUIComponent::DidWake() {
    m_showcase = m_showcaseGameObject ? m_showcaseGameObject->GetComponent<CSGUI3DShowCase>()
                                      : engine::Handle<CSGUI3DShowCase>();
}

void CSGUI3DDisplayStandUIComponent::DidStart() {
    if (m_showcase) {
        m_showcase->SnapAll();
    }
}

// The figure hangs under the stand's model root, so its node is switched here along with the
// component.
void CSGUI3DDisplayStandUIComponent::DidEnable() {
    if (_actor) {
        _actor->GetNode().SetActive(true);
    }
}

void CSGUI3DDisplayStandUIComponent::DidDisable() {
    if (_actor) {
        _actor->GetNode().SetActive(false);
    }
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, int modelID, float size, Vector3 position,
                                               Vector3 rotation, int animationID, float idleId) {
    // Stored before the step is chosen, because both the reuse branch below and OnMainAssetLoaded
    // read these fields instead of the arguments.
    _animationID = animationID;
    _idleID = idleId;
    _size = size;
    _offset = position;
    _rotation = rotation;
    const ActorSystem::FigureModelStep step = ActorSystem::StepToFigureModel(_actor.Get(), _modelID, modelID);
    if (step == ActorSystem::FigureModelStep::Hidden) {
        return;
    }
    // The figure is already there, so only animation and idle are set again. Size, offset and
    // rotation are applied in OnMainAssetLoaded, when a body load ends.
    if (step == ActorSystem::FigureModelStep::ShownAgain) {
        if (m_showcase) {
            m_showcase->SnapAll();
        }
        if (!GetNode().ActiveSelf()) {
            GetNode().SetActive(true);
        }
        if (_animationID > 0) {
            _actor->SetAnimator(_animationID, false);
        }
        if (_idleID > 0) {
            _actor->SetActorIdleId(_idleID);
        }
        return;
    }
    ActorSystem::LoadFigureModel(_actor, _modelID, _bodyLoadFinish, modelID,
                                 [this, index] { MakeFigure(index); });
}

void CSGUI3DDisplayStandUIComponent::MakeFigure(int index) {
    // Checked before the holder is created, so a failure leaves no stray node behind.
    if (!m_showcase) {
        throw engine::NullError("{0} has no showcase", GetNode().Name());
    }
    CSGUI3DDisplayStand& stand = m_showcase->Stand(index);
    const engine::Handle<engine::Node> holder = engine::Node::Create(kFigureHolderName);
    // A display-only creature, in a world of its own.
    const engine::Handle<GameLogic::Creature> creature = holder->AddComponent<GameLogic::Creature>();
    creature->SetEntityWorld(holder->AddComponent<Framework::EntityLookup>());
    _actor = holder->AddComponent<ActorSystem::Actor>();
    _actor->SetRendererLOD(m_RendererLOD);
    // 0 in m_RendererLayer means that no layer was chosen, and the 3D GUI layer is used; any other
    // value is taken as it is.
    _actor->SetLayerMask(m_RendererLayer != 0 ? m_RendererLayer : SceneMap::SceneDefault::LAYER_3DGUI);
    creature->InitActor(_actor);
    _actor->SetBodyLoadCallback({this, &CSGUI3DDisplayStandUIComponent::OnMainAssetLoaded},
                                {this, &CSGUI3DDisplayStandUIComponent::OnPartChangeCallback});
    // KeepLocal keeps the holder's local placement relative to the root. OnMainAssetLoaded later
    // moves this same root, reached as the actor's parent.
    if (const engine::Handle<engine::Transform> root = stand.ModelRoot()) {
        holder->GetTransform().SetParent(root, engine::Placement::KeepLocal);
    }
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, int modelID, int weaponId, int wingId, float size,
                                               Vector3 position, Vector3 rotation, int animationID,
                                               Vector3 /*rootOffset*/, float idleId) {
    // The figure comes first, since weapon and wing need its actor. A negative id leaves that item
    // alone, while 0 is passed on: weapon -1 does nothing here, weapon 0 empties both hands.
    SetTarget(index, modelID, size, position, rotation, animationID, idleId);
    if (weaponId >= 0) {
        LoadWeapon(weaponId);
    }
    if (wingId >= 0) {
        LoadAttachment(static_cast<int>(eBodyParts::HP_WING), wingId);
    }
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, int modelID, int weaponId, int wingId, float size,
                                               float offsetX, float offsetY, float rotation,
                                               int animationID) {
    SetTarget(index, modelID, size, offsetX, offsetY, rotation, animationID);
    // No filter on this path. A weapon of -1 empties both hands once the body is ready; before
    // that it is stored as -1, which OnMainAssetLoaded reads as nothing waiting.
    LoadWeapon(weaponId);
    LoadAttachment(static_cast<int>(eBodyParts::HP_WING), wingId);
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, int modelID, float size, float offsetX,
                                               float offsetY, float rotation, int animationID) {
    // The two offsets become x and y with z at 0, and the single rotation turns about the
    // vertical: a rotation of 180 becomes (0, 180, 0). The idle of -1 is never applied, as only
    // values above 0 are.
    SetTarget(index, modelID, size, {offsetX, offsetY, 0}, {0, rotation, 0}, animationID, -1.0f);
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int /*index*/, engine::Handle<GameLogic::Creature> target,
                                               float /*size*/, Vector3 /*position*/, Vector3 /*rotation*/,
                                               int animationID) {
    _animationID = animationID;
    // The component's own figure gives way even if the creature turns out to have no actor, in
    // which case the call ends below with nothing snapped.
    if (_actor) {
        _actor->GetNode().SetActive(false);
    }
    _target = std::move(target);
    const GameLogic::Creature* entity = _target.Get();
    if (!entity || !entity->hasActor() || !entity->actor()) {
        return;
    }
    if (m_showcase) {
        m_showcase->SnapAll();
    }
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, engine::Handle<GameLogic::Creature> target,
                                               float size, float offsetX, float offsetY, float rotation,
                                               int animationID) {
    SetTarget(index, std::move(target), size, {offsetX, offsetY, 0}, {0, rotation, 0}, animationID);
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, std::int64_t handle, float size, Vector3 position,
                                               Vector3 rotation, int animationID, Vector3 /*rootOffset*/) {
    // If no creature is found for the handle, nothing changes and the earlier figure stays in
    // view.
    if (engine::Handle<GameLogic::Creature> target = GameLogic::EntityManager::FindInWorld(handle)) {
        SetTarget(index, std::move(target), size, position, rotation, animationID);
    }
}

void CSGUI3DDisplayStandUIComponent::SetTarget(int index, std::int64_t handle, float size, float offsetX,
                                               float offsetY, float rotation, int animationID) {
    if (engine::Handle<GameLogic::Creature> target = GameLogic::EntityManager::FindInWorld(handle)) {
        SetTarget(index, std::move(target), size, offsetX, offsetY, rotation, animationID);
    }
}

void CSGUI3DDisplayStandUIComponent::LoadWeapon(int id) {
    // Only the latest request is kept: 5 and then 8 before the body is ready leaves 8 to be worn.
    if (!_bodyLoadFinish) {
        _weaponLoadID = id;
        return;
    }
    // Ids below 1 take the weapon off by loading attachment 0 into both the left and the right
    // slot.
    if (id < 1) {
        LoadAttachment(static_cast<int>(eBodyParts::HP_LH), 0);
        LoadAttachment(static_cast<int>(eBodyParts::HP_RH), 0);
        return;
    }
    if (!_actor) {
        return;
    }
    _weaponID = id;
    ActorSystem::WearWeapon(*_actor, id);
}

void CSGUI3DDisplayStandUIComponent::LoadAttachment(int part, int id) {
    // Unlike a weapon, an attachment is not kept for later: without an actor the request is
    // dropped.
    if (!_actor) {
        return;
    }
    ActorSystem::WearAttachment(*_actor, static_cast<eBodyParts>(part), id);
}

void CSGUI3DDisplayStandUIComponent::ClearCommonComponents() {
    if (_actor) {
        _actor->RemoveAttachment(ActorModelBuilder::GetPartName(eBodyParts::COMMON));
    }
}

void CSGUI3DDisplayStandUIComponent::UseSkill(int skillId) {
    // Stored first so that OnMainAssetLoaded can repeat the call if the body is not ready yet. The
    // reset to -1 below keeps a later body load from playing the same skill again.
    _skillID = skillId;
    if (!_bodyLoadFinish) {
        return;
    }
    _skillID = -1;
    if (_actor) {
        // The figure on the display stand is not held to the ground.
        PreviewSkill(*_actor, skillId, false);
    }
}

void CSGUI3DDisplayStandUIComponent::PlayerAnimation(int animationId) {
    if (animationId > 0 && _actor) {
        _actor->SetAnimator(animationId, true);
    }
}

void CSGUI3DDisplayStandUIComponent::OnDrag(engine::EventData& event) {
    if (!IsRotation || !_actor) {
        return;
    }
    engine::Transform& root = *_actor->GetModelRoot();
    // The sign makes a drag to the right a negative turn: a RotationSpeed of 0.5 and a drag of 20
    // give -10 degrees. The turn is multiplied on the right and so goes about the figure's own
    // vertical axis.
    const float degrees = -(RotationSpeed * event.delta.x);
    root.SetLocalRotation(root.LocalRotation() * glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)));
}

void CSGUI3DDisplayStandUIComponent::OnMainAssetLoaded(ActorSystem::AttachmentSlot& slot,
                                                       bool /*changeSkeleton*/) {
    // Must be set before the steps below, as UseSkill and LoadWeapon would otherwise only store
    // their ids again.
    _bodyLoadFinish = true;
    if (!_actor) {
        return;
    }
    _actor->GetModelRoot()->GetNode().SetActive(true);
    if (_animationID > 0) {
        _actor->SetAnimator(_animationID, false);
    }
    if (_skillID > 0) {
        UseSkill(_skillID);
    }
    if (_idleID > 0) {
        _actor->SetActorIdleId(_idleID);
    }
    // Offset and rotation go to the parent of the actor, so the actor's own local placement stays
    // untouched.
    if (const engine::Handle<engine::Transform> stand_root = _actor->GetTransform().Parent()) {
        stand_root->SetLocalPosition(_offset);
        stand_root->SetLocalEulerAngles(_rotation);
    }
    if (m_showcase) {
        if (engine::Camera* camera = m_showcase->gui3DCamera().Get()) {
            // The size changes the camera's view, not the scale of the figure. Snapping follows
            // because a new orthographic size moves the world point that lies under the 2D
            // element.
            camera->SetOrthographicSize(_size);
        }
        m_showcase->SnapAll();
    }
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
    if (_weaponLoadID != -1) {
        // The waiting id is cleared before the call, so it is worn once and not again at the next
        // body load.
        LoadWeapon(std::exchange(_weaponLoadID, -1));
    }
    if (m_showcase && slot.gameObject()) {
        m_showcase->Apply(*slot.gameObject());
    }
}

void CSGUI3DDisplayStandUIComponent::OnPartChangeCallback(ActorSystem::AttachmentSlot& slot,
                                                          bool /*changeSkeleton*/) {
    if (!_actor) {
        return;
    }
    // A changed part repeats only the animation and the showcase step; size, placement, skill and
    // waiting weapon are handled by the body load alone.
    _actor->GetModelRoot()->GetNode().SetActive(true);
    if (_animationID > 0) {
        _actor->SetAnimator(_animationID, false);
    }
    if (m_showcase && slot.gameObject()) {
        m_showcase->Apply(*slot.gameObject());
    }
}

}  // namespace CSGUI
