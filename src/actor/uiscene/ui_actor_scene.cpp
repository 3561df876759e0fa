#include "actor/uiscene/ui_actor_scene.h"

#include <fmt/format.h>

#include "actor/uiview/figure_wear.h"
#include "camera/water/water_update.h"
#include "control/input/player_input.h"
#include "core/loop/game_frame.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "scene/loading/map_manager.h"
#include "script/calls/data_prop.h"
#include "sound/sound_manager.h"

namespace ActorSystem {

REGISTER_CLASS(UIActorScene, engine::Component);

namespace {

constexpr const char* kCreateRoleRoot = "AnimationRoot";

/// Half a view across in the normalised units of the stage, from a fraction of the view.
constexpr float kViewFractionToUnits = 2;

void EnableMapCamera(bool enable) {
    if (const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance()) {
        maps->EnableMapCamera(enable);
    }
}

void EnablePlayerInput(bool enable) {
    if (const engine::Handle<Framework::PlayerInput> input = Framework::PlayerInput::Instance()) {
        if (enable) {
            input->Subscribe();
        } else {
            input->UnSubcribe();
        }
    }
}

}  // namespace

void UIActorScene::Describe(engine::Type<UIActorScene>& type) {
    type.Field("mStage", &UIActorScene::mStage)
        .Field("mActorRoot", &UIActorScene::mActorRoot)
        .Field("mLightRoot", &UIActorScene::mLightRoot)
        .Field("rendererLOD", &UIActorScene::rendererLOD)
        .Field("lineRenderer", &UIActorScene::lineRenderer)
        .Field("mMirrorReflection", &UIActorScene::mMirrorReflection);
}

void UIActorScene::DidWake() {
    s_instance = this;
    GetNode().KeepAcrossScenes();
    if (mStage) {
        mStage->Show(false);
    }
}

void UIActorScene::WillDestroy() {
    if (s_instance.Get() == this) {
        s_instance = {};
    }
}

void UIActorScene::ShowScene(int backType, float cameraAngleX, float offsetX, float offsetY, float offsetZ,
                             bool /*enableRotation*/) {
    engine::Require(mLightRoot, GetNode()).SetActive(true);
    UIActorGround& stage = engine::Require(mStage, GetNode());
    stage.ShowSceneBack(true, backType);
    stage.SetCameraPara(cameraAngleX, {(offsetX - 0.5f) * kViewFractionToUnits,
                                       (offsetY - 0.5f) * kViewFractionToUnits, offsetZ});
    stage.Show(true);
    EnableMapCamera(false);
    EnablePlayerInput(false);
}

void UIActorScene::HideScene() {
    EnableMapCamera(true);
    EnablePlayerInput(true);
    engine::Require(mStage, GetNode()).Show(false);
    engine::Require(mLightRoot, GetNode()).SetActive(false);
    for (const auto& [index, player] : mPlayers) {
        if (player) {
            player->ShowActor(false);
        }
    }
}

void UIActorScene::HideModel(bool hide) {
    engine::Require(mActorRoot, GetNode()).SetActive(!hide);
}

void UIActorScene::ShowActor(bool show) {
    engine::Require(mActorRoot, GetNode()).SetActive(show);
}

void UIActorScene::SetCameraAngleX(float angle) {
    engine::Require(mStage, GetNode()).SetCameraAngle(angle);
}

void UIActorScene::SetCameraFOV(float fov) {
    engine::Require(mStage, GetNode()).SetCameraFOV(fov);
}

void UIActorScene::SetCameraIsGray(bool isGray) {
    engine::Require(engine::Require(mStage, GetNode()).mSceneCamera, GetNode()).SetIsGray(isGray);
}

void UIActorScene::SetCameraMaterialValue(const std::string& key, const engine::Value& value) {
    engine::Require(engine::Require(mStage, GetNode()).mSceneCamera, GetNode()).SetMaterialValue(key, value);
}

void UIActorScene::EnableHighEffectModel(bool enable) {
    GameLogic::ShaderHelper::EnableHighEffectModel(enable);
}

void UIActorScene::SetClipPlaneOffset(float value) {
    if (mMirrorReflection) {
        mMirrorReflection->m_ClipPlaneOffset = value;
    }
}

engine::Handle<engine::Node> UIActorScene::GetBackGroundObj(int index) const {
    return engine::Require(mStage, GetNode()).GetBackGroundObj(index);
}

void UIActorScene::SetBackGroundOffset(int index, float x, float y, float z) {
    engine::Require(mStage, GetNode()).SetBackGroundOffset(index, x, y, z);
}

void UIActorScene::PlayCameraEffect(const std::vector<int>& effectIDs) {
    engine::Require(mStage, GetNode()).PlayCameraEffect(effectIDs);
}

void UIActorScene::RemoveCameraEffect() {
    engine::Require(mStage, GetNode()).RemoveCameraEffect();
}

void UIActorScene::PlayCreateRoleAnimation(int roleId) {
    if (const engine::Handle<GameEffects::SoundManager> sounds = GameEffects::SoundManager::Instance()) {
        sounds->StopAllEffect();
    }
    const engine::Handle<engine::Node> root = engine::Node::Find(kCreateRoleRoot);
    if (!root) {
        return;
    }
    // TODO(engine): take the behaviour tree on `root`, set its integer variable "Select" to roleId + 1 and
    // enable it; nothing more happens without the tree.
    static_cast<void>(roleId);
}

engine::Handle<engine::Camera> UIActorScene::GetUIActorCamera() const {
    const UIActorGround* stage = mStage.Get();
    const UIActorCamera* camera = stage ? stage->SceneCamera() : nullptr;
    return camera ? camera->mCamera : engine::Handle<engine::Camera>();
}

UIActorPlayer* UIActorScene::Player(int index) const {
    const auto found = mPlayers.find(index);
    return found != mPlayers.end() ? found->second.Get() : nullptr;
}

UIActorOther* UIActorScene::Other(int index) const {
    const auto found = mOthers.find(index);
    return found != mOthers.end() ? found->second.Get() : nullptr;
}

void UIActorScene::ChangeModel(int index, int modelID, int PoseID, int AnimationID, float offsetX,
                               float offsetY, float offsetZ, float rotationY, float idleID) {
    engine::Node& actor_root = engine::Require(mActorRoot, GetNode());
    actor_root.SetActive(true);
    const engine::Vector3 offset{offsetX * kViewFractionToUnits, offsetY * kViewFractionToUnits, offsetZ};
    if (UIActorPlayer* player = Player(index)) {
        player->ShowActor(true);
        player->CheckResource(modelID);
        player->ChangeModel(modelID, PoseID, AnimationID, rotationY, offset, idleID);
        return;
    }
    const engine::Handle<engine::Node> node =
        engine::Node::Create(fmt::format("UIPlayer{0}", index), &actor_root);
    const engine::Handle<UIActorPlayer> player = node->AddComponent<UIActorPlayer>();
    player->rendererLOD = rendererLOD;
    player->Init(mStage, mActorRoot);
    // Registered before the model is asked for: a pooled body arrives inside the call.
    mPlayers[index] = player;
    player->ChangeModel(modelID, PoseID, AnimationID, rotationY, offset, idleID);
}

void UIActorScene::LoadWeapon(int index, int weaponID) {
    UIActorPlayer* player = Player(index);
    if (!player) {
        return;
    }
    if (weaponID < 1) {
        player->LoadAttachment(static_cast<int>(eBodyParts::HP_LH), weaponID);
        player->LoadAttachment(static_cast<int>(eBodyParts::HP_RH), weaponID);
        return;
    }
    if (const ConfigData::attachmentInfo* row = ActorModelBuilder::GetAttachmentConfig(
            ActorModelBuilder::GetPartName(eBodyParts::HP_LH), weaponID)) {
        player->LoadAttachment(
            static_cast<int>(ActorModelBuilder::GetPartEnum(row->GetHPName().value_or(""))), weaponID);
    }
}

void UIActorScene::LoadAttachment(int index, int partID, int id) {
    if (UIActorPlayer* player = Player(index)) {
        player->LoadAttachment(partID, id);
    }
}

void UIActorScene::DestoryModelAndHide(const std::vector<int>& indexArray) {
    HideScene();
    for (const int index : indexArray) {
        const auto found = mPlayers.find(index);
        if (found == mPlayers.end()) {
            continue;
        }
        const engine::Handle<UIActorPlayer> player = found->second;
        mPlayers.erase(found);
        if (player) {
            player->DestorySelf();
        }
    }
}

void UIActorScene::SetStage(int index, const std::string& stage) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetStage(stage);
    }
}

void UIActorScene::ShowStage(int index, bool show) {
    if (UIActorPlayer* player = Player(index)) {
        player->ShowStage(show);
    }
}

void UIActorScene::DestoryStage(const std::vector<int>& indexArray) {
    for (const int index : indexArray) {
        if (UIActorPlayer* player = Player(index)) {
            player->DestoryStage();
        }
    }
}

void UIActorScene::SetPose(int index, int poseID) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetPose(poseID);
    }
}

void UIActorScene::SetAnimation(int index, int animationID) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetAnimation(animationID);
    }
}

void UIActorScene::_SetIdle(int index, float idleID) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetIdleID(idleID);
    }
}

void UIActorScene::SetRotate(int index, engine::Vector3 rotate) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetRotate(rotate);
    }
}

void UIActorScene::SetRotateSpeed(int index, float speed) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetRotateSpeed(speed);
    }
}

void UIActorScene::EnableRotation(int index, bool enable) {
    if (UIActorPlayer* player = Player(index)) {
        player->EnableRotate(enable);
    }
}

void UIActorScene::UseSkill(int index, int skillID) {
    if (UIActorPlayer* player = Player(index)) {
        player->UseSkill(0, skillID);
    }
}

void UIActorScene::UseSkillAlone(int index, int skillID) {
    if (UIActorPlayer* player = Player(index)) {
        player->UseSkillAlone(0, skillID);
    }
}

void UIActorScene::AddBuff(int index, int buffID) {
    if (UIActorPlayer* player = Player(index)) {
        player->AddBuff(buffID);
    }
}

void UIActorScene::RemoveBuff(int index) {
    if (UIActorPlayer* player = Player(index)) {
        player->RemoveBuff();
    }
}

void UIActorScene::PlayActorEffect(int index, const std::string& hangPoint, int EffectID,
                                   engine::Vector3 offset) {
    if (UIActorPlayer* player = Player(index)) {
        player->PlayEffect(hangPoint, EffectID, offset);
    }
}

void UIActorScene::StopActorEffect(int index, const std::string& hangPoint) {
    if (UIActorPlayer* player = Player(index)) {
        player->StopEffet(hangPoint);
    }
}

void UIActorScene::RemoveAllActorEffect(int index) {
    if (UIActorPlayer* player = Player(index)) {
        player->RemoveAllEffect();
    }
}

void UIActorScene::PlayActorRootEffect(int index, const std::vector<int>& EffectID) {
    if (UIActorPlayer* player = Player(index)) {
        player->PlayRootEffect(EffectID);
    }
}

void UIActorScene::RemoveActorRootEffect(int index) {
    if (UIActorPlayer* player = Player(index)) {
        player->RemoveRootEffect();
    }
}

void UIActorScene::HideByIndex(int index, bool isShow) {
    if (UIActorPlayer* player = Player(index)) {
        player->GetNode().SetActive(isShow);
    }
}

void UIActorScene::UIActorShow(int index, bool isShow) {
    if (UIActorPlayer* player = Player(index)) {
        player->ShowActor(isShow);
    }
}

void UIActorScene::HideByLayer(int index, bool isShow) {
    if (UIActorPlayer* player = Player(index)) {
        player->SetLayer(isShow ? SceneMap::SceneDefault::LAYER_DEFAULT
                                : SceneMap::SceneDefault::LAYER_OUTUI);
    }
}

void UIActorScene::ClearUIActorRes(int index) {
    if (UIActorPlayer* player = Player(index)) {
        player->ClearResoure();
    }
}

engine::Vector3 UIActorScene::GetEffectPosByHP(int index, const std::string& hp) const {
    const UIActorPlayer* player = Player(index);
    const engine::Handle<engine::Node> effect =
        player ? player->GetEffect(hp) : engine::Handle<engine::Node>();
    const engine::Handle<engine::Camera> scene_camera = GetUIActorCamera();
    const engine::Handle<engine::Camera> ui_camera = GameCore::GameFrame::UICamera();
    if (!effect || !scene_camera || !ui_camera) {
        return engine::Vector3(0);
    }
    const engine::Vector3 screen = scene_camera->WorldToScreenPoint(effect->GetTransform().Position());
    return ui_camera->ScreenToWorldPoint(screen);
}

void UIActorScene::ChangeOther(int index, const std::string& abName, engine::Vector3 pos,
                               engine::Vector3 rotation) {
    engine::Node& actor_root = engine::Require(mActorRoot, GetNode());
    actor_root.SetActive(true);
    engine::Handle<UIActorOther> other = Other(index);
    if (other) {
        other->GetNode().SetActive(true);
    } else {
        const engine::Handle<engine::Node> node =
            engine::Node::Create(fmt::format("UIOther{0}", index), &actor_root);
        other = node->AddComponent<UIActorOther>();
        mOthers[index] = other;
    }
    other->SetObject(abName);
    engine::Transform& placed = other->GetTransform();
    placed.SetLocalPosition(engine::Require(mStage, GetNode()).CalculateActorPosition(pos.x, pos.y, pos.z));
    placed.SetLocalEulerAngles(rotation);
}

void UIActorScene::HideOther(int index, bool isShow) {
    if (UIActorOther* other = Other(index)) {
        other->GetNode().SetActive(isShow);
    }
}

void UIActorScene::_ClearOthers() {
    for (const auto& [index, other] : std::exchange(mOthers, {})) {
        if (other) {
            other->DestroySelf();
        }
    }
}

void UIActorScene::SetLineRenderer(const std::vector<engine::Vector3>& positions) {
    engine::LineRenderer& line = engine::Require(lineRenderer, GetNode());
    line.SetPointCount(static_cast<int>(positions.size()));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        line.SetPoint(static_cast<int>(i), positions[i]);
    }
    line.SetEnabled(true);
    isShowLine = true;
}

void UIActorScene::SetLineRenderer(const std::vector<engine::Shared<Lua::DataProp>>& positions) {
    std::vector<engine::Vector3> points;
    points.reserve(positions.size());
    for (const engine::Shared<Lua::DataProp>& bag : positions) {
        // A list entry that held no table is a point at the origin.
        points.push_back(
            bag ? engine::Vector3(bag->GetSingle(1, 0), bag->GetSingle(2, 0), bag->GetSingle(3, 0))
                : engine::Vector3(0));
    }
    SetLineRenderer(points);
}

void UIActorScene::EnableLineRenderer(bool isShow) {
    engine::Require(lineRenderer, GetNode()).SetEnabled(isShow);
    isShowLine = isShow;
}

void UIActorScene::_SetLineRendererByHP(int index, const std::vector<std::string>& hps) {
    const UIActorPlayer* player = Player(index);
    if (!player) {
        return;
    }
    HPsName = hps;
    curLineAtIndex = index;
    std::vector<engine::Vector3> points;
    points.reserve(hps.size());
    for (const std::string& hp : hps) {
        const engine::Handle<engine::Node> effect = player->GetEffect(hp);
        points.push_back(effect ? effect->GetTransform().Position() : engine::Vector3(0));
    }
    SetLineRenderer(points);
}

void UIActorScene::SetLineRendererByHP(int index, const Lua::DataProp& HPs) {
    const std::size_t count = HPs.Entries().size();
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const engine::Value* value = HPs.Find(static_cast<int>(k + 1));
        names.push_back(!value                     ? std::string()
                        : value->Is<std::string>() ? value->As<std::string>()
                                                   : value->ToString());
    }
    _SetLineRendererByHP(index, names);
}

void UIActorScene::FrameStep() {
    const UIActorPlayer* player = isShowLine && !HPsName.empty() ? Player(curLineAtIndex) : nullptr;
    engine::LineRenderer* line = lineRenderer.Get();
    if (!player || !line) {
        return;
    }
    line->SetPointCount(static_cast<int>(HPsName.size()));
    for (std::size_t i = 0; i < HPsName.size(); ++i) {
        if (const engine::Handle<engine::Node> effect = player->GetEffect(HPsName[i])) {
            line->SetPoint(static_cast<int>(i), effect->GetTransform().Position());
        }
    }
}

}  // namespace ActorSystem
