#include "actor/uiscene/ui_actor.h"

#include "actions/runtime/action_manager.h"
#include "actor/uiscene/scene_effects.h"
#include "actor/uiview/figure_wear.h"
#include "actor/uiview/skill_preview.h"
#include "control/input/player_input.h"
#include "engine/assets/trees/template.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "graphics/shaders/shader_helper.h"
#include "net/messages/wire_structs.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/scene_default.h"
#include "ui/core/gui_manager.h"

namespace ActorSystem {

REGISTER_CLASS(UIActor, engine::Component);

namespace {

engine::Vector3 Yaw(float degrees) {
    return {0, degrees, 0};
}

}  // namespace

void UIActor::Describe(engine::Type<UIActor>& type) {
    type.Field("_modelID", &UIActor::_modelID).Field("_weaponID", &UIActor::_weaponID);
}

void UIActor::DidWake() {
    m_assetRefHolder.SetSleeping(false);
}

void UIActor::WillDestroy() {
    DisbaleActorSimpleTab();
    DisbaleActorDoubleTab();
    RemoveAllEffect();
    AssetRefGameObjectLoaderMono::WillDestroy();
}

engine::Handle<UIActor> UIActor::Create(const std::string& stageAsset, int modelID, int poseID,
                                        int animationID) {
    return Make(stageAsset, modelID, poseID, animationID, 1, engine::Vector3(0), true);
}

engine::Handle<UIActor> UIActor::Create(const std::string& stageAsset, int modelID, int poseID,
                                        int animationID, float modelDistance, float offsetX, float offsetY,
                                        float offsetZ, bool /*hideMainCemara*/) {
    return Make(stageAsset, modelID, poseID, animationID, modelDistance, {offsetX, offsetY, offsetZ}, true);
}

engine::Handle<UIActor> UIActor::Create(const std::string& stageAsset, int modelID, int poseID,
                                        int animationID, float /*modelScale*/, bool /*hideMainCemara*/) {
    return Make(stageAsset, modelID, poseID, animationID, 0, engine::Vector3(0), false);
}

engine::Handle<UIActor> UIActor::Make(const std::string& stageAsset, int modelID, int poseID, int animationID,
                                      float distance, engine::Vector3 offset, bool underUIRoot) {
    const engine::Handle<engine::Node> node = engine::Node::Create("UIActor");
    if (underUIRoot) {
        const engine::Handle<CSGUI::CSGUIManager> manager = CSGUI::CSGUIManager::Instance();
        if (manager && manager->UIActorRoot) {
            node->GetTransform().SetParent(manager->UIActorRoot, engine::Placement::KeepWorld);
        }
    }
    const engine::Handle<UIActor> viewer = node->AddComponent<UIActor>();
    viewer->Init(stageAsset, modelID, poseID, animationID, distance, offset, 0);
    return viewer;
}

bool UIActor::CheckNeedReplaceActor(int curModelID, int preModelID) {
    if (curModelID == preModelID) {
        return false;
    }
    const ConfigData::charModelInfo* current = ActorModelBuilder::GetBodyConfig(curModelID);
    const ConfigData::charModelInfo* previous = ActorModelBuilder::GetBodyConfig(preModelID);
    return current && previous && current->AssetbundleName != previous->AssetbundleName;
}

void UIActor::Init(const std::string& stageAsset, int modelID, int poseID, int animationID, float distance,
                   engine::Vector3 offset, float yaw) {
    if (!GetNode().Parent()) {
        GetNode().KeepAcrossScenes();
    }
    _strStageAsset = stageAsset;
    _modelID = modelID;
    _animationID = animationID;
    _poseID = poseID;
    _modelDistance = distance;
    _rotationY = yaw;
    _modelOffset = offset;
    _actorLayer = SceneMap::SceneDefault::LAYER_3DGUI;
    // The creature first, and with it the viewer in its place: a stage that arrives inside its request takes
    // the creature onto it and records where it stands.
    CreateActor(modelID, yaw);
    LoadStage();
}

void UIActor::InitModelPara(int /*modelID*/) {
    _modelDistance = 1;
    _modelOffset = engine::Vector3(0);
    _rotationY = 0;
}

void UIActor::LoadStage() {
    LoadAsset(_strStageAsset, "", {this, &UIActor::OnLoadStageFinish}, {}, false,
              Loaders::eABLoadPriority::eMid);
}

void UIActor::CreateActor(int modelID, float yaw) {
    const engine::Handle<engine::Node> node = engine::Node::Create("_actorNode");
    node->SetLayer(_actorLayer);
    GetTransform().SetPosition(kViewerPosition);
    node->SetParent(&GetNode(), engine::Placement::KeepLocal);
    node->GetTransform().SetLocalEulerAngles(Yaw(yaw));
    _creature = node->AddComponent<GameLogic::Creature>();
    _creature->SupportDIR = false;
    _creature->SupportDIRAnimation = false;
    _actor = node->AddComponent<Actor>();
    _actor->EnableShadow(true, true);
    _creature->InitActor(_actor);
    _actor->SetBodyLoadCallback({this, &UIActor::OnBodyPartChanged}, {this, &UIActor::OnAttachmentChanged});
    if (modelID > 0) {
        _modelID = modelID;
        _actor->LoadMainAsset(modelID, false);
    }
}

void UIActor::SetActive(bool value) {
    GetNode().SetActive(value);
}

void UIActor::ChangeStage(const std::string& stageAsset) {
    if (stageAsset != _strStageAsset) {
        _strStageAsset = stageAsset;
        LoadStage();
    }
}

void UIActor::OnLoadStageFinish(const engine::Values& /*args*/,
                                const engine::Shared<engine::Template>& asset) {
    if (!asset) {
        return;
    }
    if (_stage) {
        if (_actor) {
            _actor->GetNode().SetParent({}, engine::Placement::KeepLocal);
        }
        engine::DestroyNow(&_stage->GetNode());
    }
    const engine::Handle<engine::Node> instance = engine::Clone(asset->Root(), &GetNode());
    _stage = instance->GetComponent<UIActorStage>();
    if (!_stage) {
        return;
    }
    _stage->Init();
    _stage->SetOffset(_modelDistance, _modelOffset);
    if (_enableRotaion) {
        _stage->EnableTouch(_rationSpeed);
    }
    if (Actor* actor = _actor.Get()) {
        actor->GetTransform().SetParent(_stage->_actorRoot, engine::Placement::KeepLocal);
        actor->RunAnimator(_animationID, false, 1.0f);
        actor->SetAnimationPose(_poseID, true, true);
        actor->GetTransform().SetLocalEulerAngles(Yaw(_rotationY));
        actor->GetNode().SetActive(_modelID > 0);
    }
    PlaceStageActorRoot();
}

void UIActor::PlaceStageActorRoot() {
    if (engine::Transform* root = _stage ? _stage->ActorRoot() : nullptr) {
        root->SetLocalPosition(_initPosition);
        root->SetLocalEulerAngles(_initRotation);
    }
}

void UIActor::ShowActorNode(bool show) {
    engine::Require(_actor, GetNode()).GetNode().SetActive(show);
}

void UIActor::ChangeModel(int modelID) {
    if (CheckNeedReplaceActor(modelID, _modelID)) {
        ChangeSkeleton(modelID);
        return;
    }
    InitModelPara(modelID);
    Actor& actor = engine::Require(_actor, GetNode());
    actor.GetTransform().SetLocalEulerAngles(Yaw(_rotationY));
    if (modelID < 1) {
        _modelID = modelID;
        ShowActorNode(false);
        return;
    }
    if (modelID == _modelID) {
        ShowActorNode(true);
        actor.RunAnimator(_animationID, false, 1.0f);
        actor.SetAnimationPose(_poseID, true, true);
        if (_stage) {
            _stage->SetOffset(_modelDistance, _modelOffset);
        }
        return;
    }
    _modelID = modelID;
    _bodyLoadFinish = false;
    actor.LoadMainAsset(modelID, false);
    // The body may have come inside the call and taken the actor with it to a stage.
    if (_actor) {
        ShowActorNode(true);
    }
}

void UIActor::ChangeSkeleton(int modelID) {
    InitModelPara(modelID);
    if (_actor) {
        _actor->GetTransform().SetLocalEulerAngles(Yaw(_rotationY));
    }
    if (modelID < 1) {
        _modelID = modelID;
        ShowActorNode(false);
        return;
    }
    Actor& actor = engine::Require(_actor, GetNode());
    if (modelID == _modelID) {
        ShowActorNode(true);
        actor.RunAnimator(_animationID, false, 1.0f);
        actor.SetAnimationPose(_poseID, true, true);
        if (_stage) {
            _stage->SetOffset(_modelDistance, _modelOffset);
        }
        return;
    }
    if (_oldActor && _actor) {
        _modelID = modelID;
        _actor->LoadMainAsset(modelID, false);
        return;
    }
    _oldActor = _actor;
    _oldCreature = _creature;
    _modelID = modelID;
    // Cleared first: a pooled body arrives inside CreateActor.
    _bodyLoadFinish = false;
    CreateActor(modelID, _rotationY);
}

void UIActor::OnBodyPartChanged(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    if (_oldActor) {
        // Its effects hang on its body, which goes back to its pool rather than down with it.
        RemoveAllEffect();
        engine::DestroyNow(&_oldActor->GetNode());
    }
    _oldActor = {};
    _oldCreature = {};
    GameLogic::ShaderHelper::EnableHighEffectModel(true);
    _bodyLoadFinish = true;
    Actor& actor = engine::Require(_actor, GetNode());
    actor.RunAnimator(_animationID, false, 1.0f);
    actor.SetAnimationPose(_poseID, true, true);
    actor.ShowEffect(EffectQuality::eHigh);
    if (_stage) {
        actor.GetTransform().SetParent(_stage->_actorRoot, engine::Placement::KeepLocal);
        _stage->SetOffset(_modelDistance, _modelOffset);
    }
    if (_buffID >= 0) {
        AddBuff(_buffID);
    }
    if (!_shader.empty()) {
        AddShaderName(_shader);
    }
    if (!effectInfos.empty()) {
        RemoveAllEffect();
        for (const auto& [hang_point, effect_id] : std::map<std::string, int>(effectInfos)) {
            PlayEffect(hang_point, effect_id, true);
        }
    }
    PlaceStageActorRoot();
}

void UIActor::OnAttachmentChanged(AttachmentSlot& slot, bool changeSkeleton) {
    if (_creature) {
        _creature->OnAttachmentChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
    }
}

void UIActor::LoadWeapon(int id) {
    if (!_actor || (id == _weaponID && _weaponActor == _actor)) {
        return;
    }
    _weaponID = id;
    if (ActorModelBuilder::GetAttachmentConfig(ActorModelBuilder::GetPartName(eBodyParts::HP_LH), id)) {
        WearWeapon(*_actor, id);
        _weaponActor = _actor;
    }
}

void UIActor::LoadAttachment(int part, int id) {
    if (_actor) {
        WearAttachment(*_actor, static_cast<eBodyParts>(part), id);
    }
}

void UIActor::SetPoseID(int poseID) {
    _poseID = poseID;
    if (_bodyLoadFinish && _actor) {
        _actor->SetAnimationPose(poseID, true, true);
    }
}

void UIActor::SetAnimation(int animationID) {
    _animationID = animationID;
    if (_bodyLoadFinish && _actor) {
        _actor->RunAnimator(animationID, false, 1.0f);
    }
}

void UIActor::SetAnimator(int poseID, int animationID) {
    SetPoseID(poseID);
    SetAnimation(animationID);
}

void UIActor::AddShaderName(const std::string& shadename) {
    _shader = shadename;
    if (_creature) {
        _creature->ReplaceShader(shadename);
    }
}

void UIActor::AddBuff(int buffID) {
    _buffID = buffID;
    if (!_bodyLoadFinish || !_creature) {
        return;
    }
    if (_Buffer) {
        _creature->RemoveBuffer(_Buffer->buff_handle);
    } else {
        _Buffer = engine::MakeShared<NetWorkUnit::otherPlayerbufferStruct>();
    }
    _Buffer->buff_handle = _buffHandleID++;
    _Buffer->id = buffID;
    _creature->AddBuffer(_Buffer);
}

void UIActor::RemoveBuff() {
    if (_Buffer) {
        _buffID = -1;
        if (_creature) {
            _creature->RemoveBuffer(_Buffer->buff_handle);
        }
    }
}

std::int64_t UIActor::BuffHandle() const {
    return _Buffer ? _Buffer->buff_handle : -1;
}

void UIActor::PlayEffect(const std::string& hangPoint, int effectID, bool attach) {
    if (!_actor) {
        return;
    }
    if (!_bodyLoadFinish) {
        effectInfos[hangPoint] = effectID;
        return;
    }
    const int handle = _actor->PlayEffect(hangPoint, effectID, attach);
    if (handle == -1 || !attach) {
        return;
    }
    if (const auto found = _effectHandle.find(hangPoint); found != _effectHandle.end()) {
        StopEffectHandle(found->second);
    }
    _effectHandle[hangPoint] = handle;
}

void UIActor::StopEffect(const std::string& hangPoint) {
    if (const auto found = _effectHandle.find(hangPoint); found != _effectHandle.end()) {
        const int handle = found->second;
        _effectHandle.erase(found);
        StopEffectHandle(handle);
    }
}

void UIActor::RemoveAllEffect() {
    for (const auto& [hang_point, handle] : std::exchange(_effectHandle, {})) {
        StopEffectHandle(handle);
    }
}

int UIActor::EffectHandle(const std::string& hangPoint) const {
    const auto found = _effectHandle.find(hangPoint);
    return found != _effectHandle.end() ? found->second : -1;
}

void UIActor::SetRotation(float rotateX, float rotateY, float rotateZ) {
    _initRotation = {rotateX, rotateY, rotateZ};
    if (_bodyLoadFinish) {
        PlaceStageActorRoot();
    }
}

void UIActor::SetPostion(float posX, float posY, float posZ) {
    _initPosition = {posX, posY, posZ};
    if (_bodyLoadFinish) {
        PlaceStageActorRoot();
    }
}

void UIActor::SetRotationSpeed(float speed) {
    _rationSpeed = speed;
    _enableRotaion = true;
    if (_stage) {
        _stage->EnableTouch(speed);
    }
}

void UIActor::DisableRotation() {
    _enableRotaion = false;
    if (_stage) {
        _stage->DisbaleTouch();
    }
}

void UIActor::EnableTouch(bool isUIModel) {
    _isUIModel = isUIModel;
    if (isUIModel) {
        engine::Gestures::SetDeliversUiTouches(true);
    }
}

void UIActor::DisbaleTouch() {
    if (_isUIModel) {
        engine::Gestures::SetDeliversUiTouches(false);
        _isUIModel = false;
    }
    DisbaleActorSimpleTab();
    DisbaleActorDoubleTab();
    DisableRotation();
}

void UIActor::EnableActorSimpleTab() {
    if (!_enableSimpleTab) {
        _enableSimpleTab = true;
        if (OnSimpleTap) {
            engine::Gestures::On(engine::GestureKind::Tap).Add({this, &UIActor::HandleSimpleTap});
        }
    }
}

void UIActor::DisbaleActorSimpleTab() {
    if (std::exchange(_enableSimpleTab, false)) {
        engine::Gestures::On(engine::GestureKind::Tap).Remove({this, &UIActor::HandleSimpleTap});
    }
}

void UIActor::EnableActorDoubleTab() {
    if (!_enableDoubleTab) {
        _enableDoubleTab = true;
        if (OnDoubleTap) {
            engine::Gestures::On(engine::GestureKind::DoubleTap).Add({this, &UIActor::HandleDoubleTap});
        }
    }
}

void UIActor::DisbaleActorDoubleTab() {
    if (std::exchange(_enableDoubleTab, false)) {
        engine::Gestures::On(engine::GestureKind::DoubleTap).Remove({this, &UIActor::HandleDoubleTap});
    }
}

void UIActor::HandleSimpleTap(const engine::Gesture& gesture) {
    // A copy: the handler may change the field or destroy the viewer.
    const TapHandler handler = OnSimpleTap;
    handler.CallIfSet(gesture.position);
}

void UIActor::HandleDoubleTap(const engine::Gesture& gesture) {
    const TapHandler handler = OnDoubleTap;
    handler.CallIfSet(gesture.position);
}

void UIActor::UseSkill(int animatorID, int skillID) {
    if (_bodyLoadFinish) {
        PlaySkillAction(skillID);
        return;
    }
    SkillID = skillID;
    AnimationtorID = animatorID;
}

bool UIActor::PlaySkillAction(int skillID) {
    if (!_actor || !PreviewSkill(*_actor, skillID, true)) {
        return false;
    }
    mActionManager = _actor->GetNode().GetComponent<ActionSystem::ActionManager>();
    return true;
}

void UIActor::SetUICameraSizeByName(float fSize, const std::string& cameraName) {
    _uiCameraSize = fSize;
    _uiCameraName = cameraName;
    _isChangeByName = true;
    if (_stage && _bodyLoadFinish) {
        _stage->AjustCameraSize(fSize, cameraName);
    }
}

void UIActor::SetUICameraSizeByTag(float fSize, const std::string& cameraTag) {
    if (_stage) {
        ChangeUICameraByTag(fSize, cameraTag);
        return;
    }
    _uiCameraSize = fSize;
    _uiCameraTag = cameraTag;
    _isChangeByTag = true;
}

void UIActor::ChangeUICameraByTag(float fSize, const std::string& cameraTag) {
    _isChangeByTag = false;
    if (!_uiCamera) {
        const engine::Handle<engine::Node> tagged = engine::Node::FindWithTag(cameraTag);
        if (!tagged) {
            return;
        }
        _uiCamera = tagged->GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
        if (!_uiCamera) {
            return;
        }
    }
    _uiCamera->SetOrthographicSize(fSize);
}

void UIActor::DestroySelf() {
    GameLogic::ShaderHelper::EnableHighEffectModel(false);
    RemoveAllEffect();
    if (_actor) {
        engine::DestroyNow(&_actor->GetNode());
    }
    engine::DestroyNow(&GetNode());
}

void UIActor::EnableSceneCamera() {
    if (const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance()) {
        maps->EnableMapCamera(true);
    }
    if (const engine::Handle<Framework::PlayerInput> input = Framework::PlayerInput::Instance()) {
        input->Subscribe();
    }
    engine::Environment::Current().fog.enabled = _enableFog;
}

void UIActor::DisableSceneCamera() {
    if (const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance()) {
        maps->EnableMapCamera(false);
    }
    if (const engine::Handle<Framework::PlayerInput> input = Framework::PlayerInput::Instance()) {
        input->UnSubcribe();
    }
    _enableFog = engine::Environment::Current().fog.enabled;
    engine::Environment::Current().fog.enabled = false;
}

void UIActor::OnMessageMapLoadFinish(const engine::Values& /*args*/) {
    if (!_sceneCameraEnable) {
        DisableSceneCamera();
    }
}

void UIActor::PlayAnimation() {
    if (_actor && (!_isWaitAnimationEnd || _actor->IsAnimationIdle())) {
        _actor->RunAnimator(_animationID, false, 1.0f);
    }
}

}  // namespace ActorSystem
