/*
 * Runs the showroom: it swaps the map view for a lit stage with its own camera and keeps figures
 * and other objects by index under mActorRoot. ShowScene and HideScene belong together, since the
 * first turns the map camera and player input off and the second turns them on again. ChangeModel
 * and ChangeOther create an entry in mPlayers or mOthers the first time an index is used and reuse
 * it afterwards. Stage, actor root and light root are fetched through Require and have to be set,
 * while the map, input and sound services may be absent and are then skipped.
 */
#include "actor/uiscene/ui_actor_scene.h"

#include <fmt/format.h>

#include "camera/water/water_update.h"
#include "control/input/player_input.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "scene/loading/map_manager.h"
#include "sound/sound_manager.h"

namespace ActorSystem {

REGISTER_CLASS(UIActorScene, engine::Component);

namespace {

constexpr const char* kCreateRoleRoot = "AnimationRoot";
/// The tree variable that the role-creation animation plays by: the role id plus one.
constexpr const char* kSelectVariable = "Select";

/// Half a view across in the normalised units of the stage, from a fraction of the view.
constexpr float kViewFractionToUnits = 2;

// Does nothing without a map manager, so ShowScene and HideScene also run where no map exists.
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
        .Field("rendererLOD", &UIActorScene::rendererLOD, engine::Scripted())
        .Field("lineRenderer", &UIActorScene::lineRenderer, engine::Scripted())
        .Field("mMirrorReflection", &UIActorScene::mMirrorReflection);
}

void UIActorScene::DidWake() {
    // The object that woke last becomes the shared instance, and it stays alive when scenes
    // change.
    s_instance = this;
    GetNode().KeepAcrossScenes();
    if (mStage) {
        mStage->Show(false);
    }
}

void UIActorScene::WillDestroy() {
    // Another object may have taken over the instance since, and the end of an older one must not
    // clear it.
    if (s_instance.Get() == this) {
        s_instance = {};
    }
}

void UIActorScene::ShowScene(int backType, float cameraAngleX, float offsetX, float offsetY, float offsetZ,
                             bool /*enableRotation*/) {
    engine::Require(mLightRoot, GetNode()).SetActive(true);
    UIActorGround& stage = engine::Require(mStage, GetNode());
    stage.ShowSceneBack(true, backType);
    // View fractions are centred and scaled: 0.5 becomes 0, 0.75 becomes 0.5 and 1 becomes 1.
    // offsetZ goes through unchanged.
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
    // The entries stay registered, so a figure keeps its model and ChangeModel can show it again
    // without a load if the id is the same. This loop does not touch the objects in mOthers.
    for (const auto& [index, player] : mPlayers) {
        if (player) {
            player->ShowActor(false);
        }
    }
}

// Switches the same node as ShowActor, in the opposite sense, so the last call of the two decides.
// ChangeModel and ChangeOther switch it on again.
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
    // Two things are required in turn: the stage, then the camera that it holds.
    engine::Require(engine::Require(mStage, GetNode()).mSceneCamera, GetNode()).SetIsGray(isGray);
}

void UIActorScene::SetCameraMaterialValue(const std::string& key, const engine::Value& value) {
    engine::Require(engine::Require(mStage, GetNode()).mSceneCamera, GetNode()).SetMaterialValue(key, value);
}

void UIActorScene::EnableHighEffectModel(bool enable) {
    GameLogic::ShaderHelper::EnableHighEffectModel(enable);
}

void UIActorScene::SetClipPlaneOffset(float value) {
    // The mirror is optional; without one the value is dropped and not kept for later.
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
        // Runs before the root is looked up, so effect sounds stop even when there is no animation
        // to play.
        sounds->StopAllEffect();
    }
    const engine::Handle<engine::Node> root = engine::Node::Find(kCreateRoleRoot);
    if (!root) {
        return;
    }
    // Nothing more happens without the tree.
    if (const engine::Handle<engine::BehaviorTree> tree = root->GetComponent<engine::BehaviorTree>()) {
        // Set before Start, so that the tree already has the chosen role when it begins to run.
        tree->SetVariableValue(kSelectVariable, roleId + 1);
        tree->Start();
    }
}

// Unlike the camera setters, this requires nothing: a missing stage or camera gives an empty
// handle, which the caller has to test.
engine::Handle<engine::Camera> UIActorScene::GetUIActorCamera() const {
    const UIActorGround* stage = mStage.Get();
    const UIActorCamera* camera = stage ? stage->SceneCamera() : nullptr;
    return camera ? camera->mCamera : engine::Handle<engine::Camera>();
}

UIActorPlayer* UIActorScene::Player(int index) const {
    const auto found = mPlayers.find(index);
    // Null stands both for an unknown index and for an entry whose handle is empty. ChangeModel
    // treats the two alike, creating a figure and overwriting the entry.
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
    // Scaled like the camera offset in ShowScene but not centred: 0.15 becomes 0.3, and 0 stays 0.
    const engine::Vector3 offset{offsetX * kViewFractionToUnits, offsetY * kViewFractionToUnits, offsetZ};
    if (UIActorPlayer* player = Player(index)) {
        player->ShowActor(true);
        // Has to run before ChangeModel. For a different id it drops the old creature, so the old
        // model does not stay in view while the new body loads. For the same id it does nothing,
        // and ChangeModel only applies the new state to the body already worn.
        player->CheckResource(modelID);
        player->ChangeModel(modelID, PoseID, AnimationID, rotationY, offset, idleID);
        return;
    }
    const engine::Handle<engine::Node> node =
        engine::Node::Create(fmt::format("UIPlayer{0}", index), &actor_root);
    const engine::Handle<UIActorPlayer> player = node->AddComponent<UIActorPlayer>();
    // Set before Init, which creates the actor and passes this value on to it.
    player->rendererLOD = rendererLOD;
    player->Init(mStage, mActorRoot);
    // Registered before the model is asked for: a pooled body arrives inside the call.
    mPlayers[index] = player;
    player->ChangeModel(modelID, PoseID, AnimationID, rotationY, offset, idleID);
}

void UIActorScene::DestoryModelAndHide(const std::vector<int>& indexArray) {
    // Runs while all the figures are still registered, so those not listed in indexArray are
    // hidden as well, though they are not destroyed.
    HideScene();
    for (const int index : indexArray) {
        const auto found = mPlayers.find(index);
        if (found == mPlayers.end()) {
            continue;
        }
        // Copied because erasing the entry makes found invalid. An index listed twice is no longer
        // found the second time and is skipped.
        const engine::Handle<UIActorPlayer> player = found->second;
        mPlayers.erase(found);
        if (player) {
            player->DestorySelf();
        }
    }
}

void UIActorScene::ChangeOther(int index, const std::string& abName, engine::Vector3 pos,
                               engine::Vector3 rotation) {
    engine::Node& actor_root = engine::Require(mActorRoot, GetNode());
    actor_root.SetActive(true);
    engine::Handle<UIActorOther> other = Other(index);
    if (other) {
        // A reused object may have been switched off by HideOther, so it is activated before it
        // gets its new asset and place.
        other->GetNode().SetActive(true);
    } else {
        const engine::Handle<engine::Node> node =
            engine::Node::Create(fmt::format("UIOther{0}", index), &actor_root);
        other = node->AddComponent<UIActorOther>();
        mOthers[index] = other;
    }
    other->SetObject(abName);
    engine::Transform& placed = other->GetTransform();
    // pos goes in unscaled, unlike the offset in ChangeModel: an x of 0.5 here matches an offsetX
    // of 0.25 there.
    placed.SetLocalPosition(engine::Require(mStage, GetNode()).CalculateActorPosition(pos.x, pos.y, pos.z));
    placed.SetLocalEulerAngles(rotation);
}

void UIActorScene::HideOther(int index, bool isShow) {
    if (UIActorOther* other = Other(index)) {
        // isShow is the new active state itself, so true shows the object and false hides it.
        other->GetNode().SetActive(isShow);
    }
}

void UIActorScene::_ClearOthers() {
    // The map is emptied before anything is destroyed, so a lookup by index cannot return an
    // object on its way out, and the next ChangeOther creates a new one.
    for (const auto& [index, other] : std::exchange(mOthers, {})) {
        if (other) {
            other->DestroySelf();
        }
    }
}

}  // namespace ActorSystem
