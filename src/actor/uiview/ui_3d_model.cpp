/*
 * Shows a character model on a window's stage and lets drags turn it. The stage's camera renders
 * into a texture that a raw image displays, and an input component on that image hands drag
 * distances to the model. The model loads its body and parts through an actor on its own node, and
 * finishes placement, collider, face and hand items in the load callbacks. Init of the stage
 * should come before SetMainModel, which passes on its scale, and before ActiveTouch, which needs
 * its raw image.
 */
#include "actor/uiview/ui_3d_model.h"

#include <glm/gtc/quaternion.hpp>

#include "config/models/player_avatar_model.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "net/attributes/actor_attr.h"

namespace ActorSystem {

REGISTER_CLASS(UI3DModel, engine::Component);
REGISTER_CLASS(UI3DModelEventInput, engine::Component);
REGISTER_CLASS(UIModelStage, CSGUI::CSGUIWidgetBase);

namespace {

constexpr const char* kModelLayer = "3dModel";
constexpr int kDepthBits = 24;
constexpr float kBoundsUnit = 100;

engine::Handle<UI3DModel> MakeModel(const char* name) {
    const engine::Handle<engine::Node> node = engine::Node::Create(name);
    node->SetLayer(engine::Layers::Find(kModelLayer));
    return node->AddComponent<UI3DModel>();
}

}  // namespace

void UI3DModel::Describe(engine::Type<UI3DModel>& type) {
    type.Field("_rotationSpeed", &UI3DModel::_rotationSpeed);
}

engine::Handle<UI3DModel> UI3DModel::create(int modelID, float offSetX, float scale) {
    const engine::Handle<UI3DModel> model = MakeModel("UIModel");
    model->Init(modelID, offSetX, scale);
    return model;
}

engine::Handle<UI3DModel> UI3DModel::createPlayer(float offSetX, float scale) {
    const engine::Handle<UI3DModel> model = MakeModel("PetModel");
    model->InitPlayer(offSetX, scale);
    return model;
}

// The callbacks are registered before the first load, because a cached body can arrive inside the
// request itself. Later calls keep the same actor, so a model can be initialised again.
void UI3DModel::EnsureActor() {
    if (_actor) {
        return;
    }
    _actor = GetNode().AddComponent<Actor>();
    _actor->SetBodyLoadCallback({this, &UI3DModel::OnMainAssetLoaded},
                                {this, &UI3DModel::OnAttachmentLoaded});
}

// The fields are set before the load is requested, since OnMainAssetLoaded reads them and may run
// before this returns.
void UI3DModel::Init(int modelID, float offSetX, float scale) {
    _modelID = modelID;
    _offSetX = offSetX;
    _scale = scale;
    EnsureActor();
    _actor->LoadMainAsset(modelID, false);
}

void UI3DModel::InitPlayer(float offSetX, float scale) {
    const engine::Shared<NetWorkUnit::actor_attr> player =
        ConfigData::PlayerAvatarModel::Instance().Attributes();
    if (!player) {
        return;
    }
    _modelID = player->body();
    _offSetX = offSetX;
    _scale = scale;
    EnsureActor();
    // Hair goes before the body because LoadHair also sets _faceID, which the body's callback
    // applies.
    LoadHair(player->hair());
    _actor->LoadMainAsset(_modelID, false);
}

// For 0x02050013 the hat is 2, the face 5 and the hair 19. The value is unsigned, so the shift for
// the hat brings in no sign bits.
void UI3DModel::LoadHair(std::uint32_t hairID) {
    constexpr std::uint32_t kByte = 0xff;
    constexpr std::uint32_t kTwoBytes = 0xffff;
    _faceID = static_cast<int>((hairID >> 16) & kByte);
    _actor->LoadAttachment(eBodyParts::HP_HAIR, static_cast<int>(hairID & kTwoBytes), false);
    _actor->LoadAttachment(eBodyParts::HP_HAT, static_cast<int>(hairID >> 24), false);
}

// The id is stored when the item is requested, so a repeat is dropped even while the first load is
// still running. _animatorIndex waits for the item to arrive: fabaoID 3 gives index 2, applied in
// OnAttachmentLoaded.
void UI3DModel::SwitchWeapon(int fabaoID, int weaponModelID) {
    if (weaponModelID == _weaponModelID || !_actor) {
        return;
    }
    _animatorIndex = fabaoID - 1;
    _weaponModelID = weaponModelID;
    // The row is looked up under the left hand's part name; a missing row or an empty hang point
    // name falls to the right hand.
    const ConfigData::attachmentInfo* row = ActorModelBuilder::GetAttachmentConfig(
        ActorModelBuilder::GetPartName(eBodyParts::HP_LH), weaponModelID);
    const bool left = row && row->GetHPName().value_or("") == "HP_LH";
    _actor->LoadAttachment(left ? eBodyParts::HP_LH : eBodyParts::HP_RH, weaponModelID, false);
}

void UI3DModel::SetModelAction(int id, bool loop) {
    if (_actor) {
        _actor->RunAnimator(id, !loop, 1);
    }
}

void UI3DModel::DestroyModel() {
    engine::Destroy(&GetNode());
}

// The angle is negated, so at speed 1 a drag of 10 pixels to the right turns the model by -10
// degrees. Multiplying on the right turns it about its own axis rather than its parent's.
void UI3DModel::OnDrag(engine::Vector2 delta) {
    engine::Transform& own = GetTransform();
    own.SetLocalRotation(own.LocalRotation() *
                         glm::angleAxis(glm::radians(-(delta.x * _rotationSpeed)), engine::Vector3(0, 1, 0)));
}

void UI3DModel::OnMainAssetLoaded(AttachmentSlot& slot, bool /*changeSkeleton*/) {
    const engine::Handle<engine::Node> body = slot.gameObject();
    if (slot.HasError() || !body) {
        return;
    }
    body->SetLayerOfTree(engine::Layers::Find(kModelLayer));
    body->GetTransform().SetLocalScale({1, 1, 1});
    // Without a body row the model keeps its position and scale and gets no collider here.
    if (const ConfigData::charModelInfo* row = ActorModelBuilder::GetBodyConfig(_modelID)) {
        // A factor of 0 or less counts as 1, so such a row cannot collapse or mirror the model.
        const float n = row->ModelNomalize > 0 ? row->ModelNomalize : 1;
        engine::Transform& own = GetTransform();
        // This is a world position: x and y are replaced, z is kept. The rotation set below is the
        // identity, so a newly arrived body also undoes earlier turning by drag.
        own.SetPosition({_offSetX, row->UIBodyOffset, own.Position().z});
        own.SetLocalScale(engine::Vector3(n * _scale));
        own.SetRotation({1, 0, 0, 0});
        // A capsule already on the body is kept. Bounds holds the centre in its first three values
        // and the radius in the fourth, in hundredths: {0, 90, 0, 40} with n = 1 gives a centre of
        // (0, 0.9, 0) and a radius of 0.4.
        if (!body->GetComponent<engine::CapsuleCollider>() && row->Bounds.size() >= 4) {
            const engine::Handle<engine::CapsuleCollider> capsule =
                body->AddComponent<engine::CapsuleCollider>();
            const std::vector<float>& bounds = row->Bounds;
            capsule->SetCenter(engine::Vector3(bounds[0], bounds[1], bounds[2]) / kBoundsUnit * n);
            capsule->SetRadius(bounds[3] / kBoundsUnit * n);
        }
        _collider = body->GetComponent<engine::CapsuleCollider>();
    }
    // -1 means that no hair id has been decoded, as for a model started by Init alone.
    if (_faceID != -1 && _actor) {
        _actor->ChangeFace(_faceID);
    }
}

void UI3DModel::OnAttachmentLoaded(AttachmentSlot& slot, bool /*changeSkeleton*/) {
    if (slot.HasError()) {
        return;
    }
    if (const engine::Handle<engine::Node> part = slot.gameObject()) {
        part->SetLayerOfTree(engine::Layers::Find(kModelLayer));
    }
    // The other hand is emptied once the new item has arrived, so the old one stays in view while
    // loading and survives a failed load. Hair and hats leave here and do not touch the animator.
    if (!_actor || (slot.BodyPartID != eBodyParts::HP_RH && slot.BodyPartID != eBodyParts::HP_LH)) {
        return;
    }
    // One hand item at a time.
    _actor->RemoveAttachment(slot.BodyPartID == eBodyParts::HP_RH ? "HP_LH" : "HP_RH");
    _actor->SetAnimatorOverrideController(_animatorIndex);
}

void UI3DModelEventInput::OnDrag(engine::EventData& event) {
    if (UI3DModel* model = _ui3DModel.Get()) {
        model->OnDrag(event.delta);
    }
}

void UIModelStage::Describe(engine::Type<UIModelStage>& type) {
    type.Field("_RenderCamera", &UIModelStage::_RenderCamera, engine::Scripted());
}

void UIModelStage::Init(engine::Handle<engine::RawImage> rawImage, float modelScale) {
    if (!rawImage) {
        throw engine::NullError("{0}: Init without a raw image", GetNode().Name());
    }
    _rawImage = rawImage;
    _modelScale = modelScale;
    const engine::Vector2 size = rawImage->GetRectTransform().Size();
    // Whole pixels, the fraction dropped, saturating; the texture holds its sides to what it can make.
    _RenderTex = engine::MakeShared<engine::RenderTexture>(engine::Truncate(size.x), engine::Truncate(size.y),
                                                           kDepthBits);
    if (engine::Camera* camera = _RenderCamera.Get()) {
        camera->SetTarget(_RenderTex);
        // A height of 0 would divide by zero, so the aspect falls back to 1.
        camera->SetAspect(size.y > 0 ? size.x / size.y : 1.0f);
    }
    rawImage->SetTexture(_RenderTex);
}

// The component is looked up on the image each time, so one already there is reused and a second
// is not added.
void UIModelStage::ActiveTouch(bool active) {
    _eventInput =
        _rawImage ? _rawImage->GetComponent<UI3DModelEventInput>() : engine::Handle<UI3DModelEventInput>();
    if (!active) {
        if (_eventInput) {
            engine::Destroy(_eventInput);
            _eventInput = {};
        }
        return;
    }
    if (!_rawImage) {
        return;
    }
    if (!_eventInput) {
        _eventInput = _rawImage->GetNode().AddComponent<UI3DModelEventInput>();
    }
    // The input gets the model of this moment, possibly none; SetMainModel points it at later
    // ones.
    _eventInput->_ui3DModel = _Model;
    _eventInput->_viewWin = &_rawImage->GetRectTransform();
}

void UIModelStage::SetMainModel(int modelID, bool isPlayer) {
    if (UI3DModel* model = _Model.Get()) {
        model->DestroyModel();
        _Model = {};
    }
    // Under the stage before its body is asked for: a cached body arrives inside the request, and places the
    // model in the world.
    const engine::Handle<UI3DModel> model = MakeModel(isPlayer ? "PetModel" : "UIModel");
    model->GetTransform().SetParent(&GetTransform(), engine::Placement::KeepLocal);
    _Model = model;
    // With touch already active, the input would otherwise still refer to the destroyed model and
    // drags would do nothing.
    if (_eventInput) {
        _eventInput->_ui3DModel = model;
    }
    if (isPlayer) {
        model->InitPlayer(0, _modelScale);
    } else {
        model->Init(modelID, 0, _modelScale);
    }
}

void UIModelStage::SetWeapon(int fabaoID, int weaponModelID) {
    if (UI3DModel* model = _Model.Get()) {
        model->SwitchWeapon(fabaoID, weaponModelID);
    }
}

void UIModelStage::DestroyObj() {
    engine::Destroy(&GetNode());
}

}  // namespace ActorSystem
