/*
 * Shows a 3D figure inside a UI image by filming an actor with a FollowCamera into a render
 * texture that the image draws. The actor is either the portrait's own, made on first need and
 * loaded by model id, or that of a live entity, borrowed until ReleaseTarget. A model that has to
 * load is filmed when OnMainAssetLoaded runs, with the size, placement and animation that
 * SetTarget stored; a model shown again and an entity are filmed at once. Each path runs Film,
 * AddBloom and ShowPicture in that order, since the later steps need the camera and texture that
 * Film provides.
 */
#include "actor/uiview/raw_image_ex.h"

#include <glm/gtc/quaternion.hpp>

#include "actor/uiview/figure_model.h"
#include "actor/uiview/figure_wear.h"
#include "actor/uiview/follow_camera.h"
#include "actor/uiview/skill_preview.h"
#include "actor/uiview/ui_effect_controller.h"
#include "config/models/common_config_model.h"
#include "engine/base/numbers.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_lookup.h"
#include "entity/manager/entity_manager.h"
#include "graphics/screen/bloom_image_effect.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

REGISTER_CLASS(RawImageEx, engine::RawImage);

namespace {

using engine::Vector3;

constexpr const char* kFigureHolderName = "HalfBodyImageObj";
constexpr int kDepthBits = 24;

Vector3 Flat(float offsetX, float offsetY) {
    return {offsetX, offsetY, 0};
}

// A single rotation value is a turn about the y axis, in degrees.
Vector3 Turned(float rotation) {
    return {0, rotation, 0};
}

/// The actor of an entity that is still there, or null.
Actor* ActorOf(const engine::Handle<GameLogic::Creature>& creature) {
    const GameLogic::Creature* entity = creature.Get();
    return entity && entity->hasActor() ? entity->actor().Get() : nullptr;
}

}  // namespace

void RawImageEx::Describe(engine::Type<RawImageEx>& type) {
    type.Field("IsRotation", &RawImageEx::IsRotation)
        .Field("RotationSpeed", &RawImageEx::RotationSpeed)
        .Field("CameraLayer", &RawImageEx::CameraLayer)
        .Field("halfBodyRootOffset", &RawImageEx::halfBodyRootOffset);
}

RawImageEx::RawImageEx() : CameraLayer(SceneMap::SceneDefault::LAYER_3DGUI) {}

void RawImageEx::MapLayer(int layer) {
    CameraLayer = layer == -1 ? SceneMap::SceneDefault::LAYER_3DGUI : layer;
}

engine::Node* RawImageEx::FigureHolder() const {
    return _actor ? &_actor->GetNode() : nullptr;
}

void RawImageEx::SetTarget(int modelID, float size, Vector3 position, Vector3 rotation, int animationID) {
    _animationID = animationID;
    // An entity shown until now gives back its follow camera before the portrait's own figure
    // takes over.
    ReleaseTarget();
    // Kept in fields because a model that has to load is filmed later, from OnMainAssetLoaded.
    _size = size;
    _offset = position;
    _rotation = rotation;
    const FigureModelStep step = StepToFigureModel(_actor.Get(), _modelID, modelID);
    // _modelID keeps its value here, so asking for the hidden model again shows it without a load.
    if (step == FigureModelStep::Hidden) {
        return;
    }
    if (step == FigureModelStep::ShownAgain) {
        AddBloom(Film(*_actor, _size, position, rotation), true);
        ShowPicture();
        if (_animationID > 0) {
            _actor->SetAnimator(_animationID, false);
        }
        return;
    }
    if (_actor) {
        // The old body shows until the new one has come.
        _actor->GetModelRoot()->GetNode().SetActive(true);
        if (_animationID > 0) {
            _actor->SetAnimator(_animationID, false);
        }
    }
    LoadFigureModel(_actor, _modelID, _bodyLoadFinish, modelID, [this] { MakeFigureHolder(); });
}

void RawImageEx::SetTarget(int modelID, int weaponId, int wingId, float size, Vector3 position,
                           Vector3 rotation, int animationID, int layer, Vector3 rootOffset) {
    // Set before the model is asked for, because MakeFigureHolder may run inside that call and
    // reads the offset.
    halfBodyRootOffset = rootOffset;
    MapLayer(layer);
    SetTarget(modelID, size, position, rotation, animationID);
    // Comes after SetTarget, which clears _bodyLoadFinish for a new model: the weapon then waits
    // for the new body instead of going on the old one.
    if (weaponId > 0) {
        LoadWeapon(weaponId);
    }
    if (wingId > 0) {
        LoadAttachment(static_cast<int>(eBodyParts::HP_WING), wingId);
    }
}

void RawImageEx::SetTarget(int modelID, float size, float offsetX, float offsetY, float rotation,
                           int animationID) {
    SetTarget(modelID, size, Flat(offsetX, offsetY), Turned(rotation), animationID);
}

void RawImageEx::SetTarget(int modelID, float size, float offsetX, float offsetY, float rotation,
                           int animationID, Vector3 rootOffset) {
    halfBodyRootOffset = rootOffset;
    SetTarget(modelID, size, offsetX, offsetY, rotation, animationID);
}

void RawImageEx::SetTarget(int modelID, int weaponId, int wingId, float size, float offsetX, float offsetY,
                           float rotation, int animationID, int layer) {
    CameraLayer = layer;
    SetTarget(modelID, size, offsetX, offsetY, rotation, animationID);
    LoadWeapon(weaponId);
    LoadAttachment(static_cast<int>(eBodyParts::HP_WING), wingId);
}

void RawImageEx::SetTarget(int modelID, int weaponId, int wingId, float size, float offsetX, float offsetY,
                           float rotation, int animationID, Vector3 rootOffset) {
    halfBodyRootOffset = rootOffset;
    SetTarget(modelID, size, offsetX, offsetY, rotation, animationID);
    LoadWeapon(weaponId);
    LoadAttachment(static_cast<int>(eBodyParts::HP_WING), wingId);
}

void RawImageEx::SetTarget(engine::Handle<GameLogic::Creature> target, float size, Vector3 position,
                           Vector3 rotation, int animationID) {
    _animationID = animationID;
    // Given back before it is taken, even for the same entity, so that a portrait holds one reference.
    ReleaseTarget();
    // The portrait's own figure is switched off but kept, together with its model id.
    if (engine::Node* holder = FigureHolder()) {
        holder->SetActive(false);
    }
    _target = target;
    Actor* actor = ActorOf(_target);
    // The entity stays the target, but with no actor to film the picture remains as it was.
    if (!actor) {
        return;
    }
    AddBloom(Film(*actor, size, position, rotation), false);
    ShowPicture();
}

void RawImageEx::SetTarget(engine::Handle<GameLogic::Creature> target, float size, float offsetX,
                           float offsetY, float rotation, int animationID) {
    SetTarget(std::move(target), size, Flat(offsetX, offsetY), Turned(rotation), animationID);
}

void RawImageEx::SetTarget(std::int64_t handle, float size, Vector3 position, Vector3 rotation,
                           int animationID, int layer, Vector3 rootOffset) {
    const engine::Handle<GameLogic::Creature> target = GameLogic::EntityManager::FindInWorld(handle);
    // Looked up before any field changes, so an unknown handle keeps the present target and
    // picture.
    if (!target) {
        return;
    }
    halfBodyRootOffset = rootOffset;
    MapLayer(layer);
    SetTarget(target, size, position, rotation, animationID);
}

void RawImageEx::SetTarget(std::int64_t handle, float size, float offsetX, float offsetY, float rotation,
                           int animationID) {
    if (const engine::Handle<GameLogic::Creature> target = GameLogic::EntityManager::FindInWorld(handle)) {
        SetTarget(target, size, offsetX, offsetY, rotation, animationID);
    }
}

// For an entity that is gone, or has no actor, there is no camera to give back and just the handle
// is dropped.
void RawImageEx::ReleaseTarget() {
    if (Actor* actor = ActorOf(_target)) {
        actor->DisableFollowCamera();
    }
    _target = {};
}

// Builds the portrait's own figure on a separate node: a creature, its actor and an entity lookup.
// The actor is added first because InitActor is handed it.
void RawImageEx::MakeFigureHolder() {
    const engine::Handle<engine::Node> holder = engine::Node::Create(kFigureHolderName);
    holder->GetTransform().SetPosition(halfBodyRootOffset);
    // A display-only creature, in a world of its own.
    const engine::Handle<GameLogic::Creature> creature = holder->AddComponent<GameLogic::Creature>();
    _actor = holder->AddComponent<Actor>();
    creature->SetEntityWorld(holder->AddComponent<Framework::EntityLookup>());
    creature->InitActor(_actor);
    holder->AddComponent<UIEffectChecker>();
    // The holder outlives a change of scene, so TearDown has to destroy it explicitly.
    holder->KeepAcrossScenes();
    // Set before LoadFigureModel asks for the first body, so its arrival cannot be missed.
    _actor->SetBodyLoadCallback({this, &RawImageEx::OnMainAssetLoaded},
                                {this, &RawImageEx::OnPartChangeCallback});
}

// The rect is measured when there is no texture yet: 200.7 by 99.9 gives 200 by 99 pixels. A later
// change of the rect's size has no effect on the texture until SelfDestoryAsset has dropped it.
void RawImageEx::EnsureRenderTexture() {
    if (_renderTex) {
        return;
    }
    const engine::Vector2 size = GetRectTransform().Size();
    // Whole pixels, the fraction dropped, saturating; the texture holds its sides to what it can make.
    _renderTex = engine::MakeShared<engine::RenderTexture>(engine::Truncate(size.x), engine::Truncate(size.y),
                                                           kDepthBits);
}

FollowCamera& RawImageEx::Film(Actor& actor, float size, Vector3 position, Vector3 rotation) {
    EnsureRenderTexture();
    FollowCamera& camera = *actor.SetFollowCameraRenderTexture(_renderTex);
    const ConfigData::commonconfig* common = ConfigData::CommonConfigModel::GetConfig();
    // Without a config row the point is null, and SetCamera then places the camera by the offset
    // alone and follows nothing.
    const engine::Handle<engine::Transform> point =
        common ? actor.GetAttachmentPoint(common->HP_BODY_CAMERA, false)
               : engine::Handle<engine::Transform>();
    camera.SetCamera(size, position, rotation, point);
    mfollowCamera = &camera;
    return camera;
}

void RawImageEx::AddBloom(FollowCamera& camera, bool enabled) {
    // One bloom a camera, taken again by later shows.
    mBloom = camera.GetNode().GetOrAddComponent<GameLogic::Bloom_ImageEffect>();
    mBloom->SetEnabled(enabled);
}

// Adds no vertices while there is no texture, so the picture vanishes once TearDown has cleared
// the texture and marked the vertices dirty.
void RawImageEx::PopulateMesh(engine::MeshBuilder& mesh) {
    if (GetTexture()) {
        RawImage::PopulateMesh(mesh);
    }
}

void RawImageEx::ShowPicture() {
    SetTexture(_renderTex);
    SetVerticesDirty();
    // Film has made _renderTex by now. If this is the node's first activation, DidWake finds the
    // texture and does not switch the node off again.
    if (!GetNode().ActiveSelf()) {
        GetNode().SetActive(true);
    }
}

// Before the body has come the id is just noted, and the last one wins: 5 and then 7 puts on 7
// alone. OnMainAssetLoaded calls again with the noted id.
void RawImageEx::LoadWeapon(int id) {
    if (!_bodyLoadFinish) {
        _weaponLoadID = id;
        return;
    }
    // Id 0 takes nothing off here, and the weapon put on last is not loaded a second time.
    if (id == 0 || !_actor || id == _weaponID) {
        return;
    }
    _weaponID = id;
    ActorSystem::WearWeapon(*_actor, id);
}

// Unlike a weapon, an attachment does not wait for the body; it goes to the actor straight away.
void RawImageEx::LoadAttachment(int part, int id) {
    if (!_actor) {
        return;
    }
    ActorSystem::WearAttachment(*_actor, static_cast<eBodyParts>(part), id);
}

void RawImageEx::UseSkill(int skillId) {
    if (_actor) {
        PreviewSkill(*_actor, skillId, true);
    }
}

// Does not touch _animationID, so the next body to arrive starts in the state that SetTarget was
// given.
void RawImageEx::PlayerAnimation(int animationId) {
    if (animationId > 0 && _actor) {
        _actor->SetAnimator(animationId, true);
    }
}

void RawImageEx::SetBloomEffectEnable(bool value) {
    if (mBloom) {
        mBloom->SetEnabled(value);
    }
}

void RawImageEx::SetBloomEffectParams(float intensity, int bloomType, int resolution, int blurType) {
    GameLogic::Bloom_ImageEffect* bloom = mBloom.Get();
    if (!bloom) {
        return;
    }
    bloom->intensity = intensity;
    bloom->bloomType = bloomType == 0 ? GameLogic::Bloom_ImageEffect::BloomType::AlphaGloss
                                      : GameLogic::Bloom_ImageEffect::BloomType::Threshhold;
    bloom->resolution = resolution == 0 ? GameLogic::Bloom_ImageEffect::Resolution::Low
                                        : GameLogic::Bloom_ImageEffect::Resolution::High;
    bloom->blurType = blurType == 0 ? GameLogic::Bloom_ImageEffect::BlurType::Standard
                                    : GameLogic::Bloom_ImageEffect::BlurType::Sgx;
}

void RawImageEx::OnMainAssetLoaded(AttachmentSlot& slot, bool /*changeSkeleton*/) {
    // Must come before the LoadWeapon call below, which would otherwise just note the weapon
    // again.
    _bodyLoadFinish = true;
    if (!_actor) {
        return;
    }
    if (_animationID > 0) {
        _actor->SetAnimator(_animationID, false);
    }
    FollowCamera& camera = Film(*_actor, _size, _offset, _rotation);
    AddBloom(camera, true);
    // Adds CameraLayer to the layers the camera films already; the 3D-GUI layer is not replaced.
    camera.SetCameraMask(SceneMap::SceneDefault::MaskOf(CameraLayer));
    ShowPicture();
    if (_weaponLoadID != -1) {
        // Emptied to -1 while it is read, so a later body does not bring back a weapon meant for
        // this one.
        LoadWeapon(std::exchange(_weaponLoadID, -1));
    }
    if (const engine::Handle<engine::Node> body = slot.gameObject()) {
        // The whole tree moves to the layer that FollowCamera films by default, as objects on
        // layers outside its mask would be missing from the picture.
        body->SetLayerOfTree(SceneMap::SceneDefault::LAYER_3DGUI);
    }
}

// Weapons and wings can arrive after the body, so a changed part is put on the 3D-GUI layer by
// itself.
void RawImageEx::OnPartChangeCallback(AttachmentSlot& slot, bool /*changeSkeleton*/) {
    if (const engine::Handle<engine::Node> part = slot.gameObject()) {
        part->SetLayerOfTree(SceneMap::SceneDefault::LAYER_3DGUI);
    }
}

void RawImageEx::OnDrag(engine::EventData& event) {
    if (!IsRotation || !_actor) {
        return;
    }
    engine::Transform& root = *_actor->GetModelRoot();
    // At speed 1 a drag of 30 to the right turns the model by -30 degrees about its own y axis.
    // LoadFigureModel undoes the turn when another model is loaded.
    const float degrees = -(RotationSpeed * event.delta.x);
    root.SetLocalRotation(root.LocalRotation() * glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)));
}

void RawImageEx::DidWake() {
    RawImage::DidWake();
    // An empty portrait does not show.
    if (GetNode().ActiveSelf() && !_renderTex) {
        GetNode().SetActive(false);
    }
}

void RawImageEx::DidEnable() {
    RawImage::DidEnable();
    // The holder is not a child of the portrait's node, so it does not follow the portrait's
    // active state unless switched here and in DidDisable.
    if (engine::Node* holder = FigureHolder()) {
        holder->SetActive(true);
    }
}

void RawImageEx::DidDisable() {
    RawImage::DidDisable();
    if (engine::Node* holder = FigureHolder()) {
        holder->SetActive(false);
    }
}

// Lets go of the entity, the picture and the portrait's own figure. Shared by WillDestroy and
// SelfDestoryAsset, and harmless to run twice, since the handles it tests are empty after the
// first time.
void RawImageEx::TearDown() {
    ReleaseTarget();
    SetTexture(nullptr);
    SetVerticesDirty();
    if (Actor* actor = _actor.Get()) {
        // Cleared before the node is destroyed, so a body still loading cannot call back into a
        // portrait that has been torn down.
        actor->SetBodyLoadCallback({}, {});
        engine::DestroyNow(&actor->GetNode());
    }
    _actor = {};
    mfollowCamera = {};
    mBloom = {};
}

void RawImageEx::WillDestroy() {
    RawImage::WillDestroy();
    TearDown();
}

// Empties the portrait but leaves it usable: the next model gets a new holder and texture, and
// ShowPicture switches the node on again.
void RawImageEx::SelfDestoryAsset() {
    TearDown();
    _modelID = -1;
    _animationID = -1;
    _size = 0;
    _offset = {};
    _rotation = {};
    // Released after TearDown, when the image no longer draws the texture and the entity's camera
    // has been given back.
    if (_renderTex) {
        _renderTex->Release();
        _renderTex = nullptr;
    }
    GetNode().SetActive(false);
}

}  // namespace ActorSystem
