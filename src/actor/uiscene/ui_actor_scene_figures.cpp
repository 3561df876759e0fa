/*
 * Hands each operation on a showroom figure to the player component in the given slot, so that a
 * caller needs nothing but an index. The figure is looked up through Player on each call and no
 * pointer is kept, so a slot may be emptied or refilled between calls. An empty slot makes an
 * operation end without effect, or with a zero position. LoadWeapon goes further and picks a hand
 * from the attachment configuration, and GetEffectPosByHP carries a point from the showroom camera
 * over to the UI camera.
 */
#include "actor/uiscene/ui_actor_scene.h"
#include "core/loop/game_frame.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

// The row is looked up under the left hand's part name whichever hand the weapon ends up on; the
// hard point name in that row then decides the part. A row whose name maps to HP_RH therefore
// loads the weapon on the right hand.
void UIActorScene::LoadWeapon(int index, int weaponID) {
    UIActorPlayer* player = Player(index);
    if (!player) {
        return;
    }
    // No row is read for ids below 1, so nothing tells which hand is meant and both are addressed.
    // Id 0 reaches HP_LH first and then HP_RH, passed on unchanged.
    if (weaponID < 1) {
        player->LoadAttachment(static_cast<int>(eBodyParts::HP_LH), weaponID);
        player->LoadAttachment(static_cast<int>(eBodyParts::HP_RH), weaponID);
        return;
    }
    // An id without a row ends here and leaves both hands as they were.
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

// Empty slots are skipped without stopping the loop. The figures keep their slots, since only
// their stages are addressed.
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

// The caller gives only the skill; the first argument is fixed at 0, here and in UseSkillAlone.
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

// True shows the figure, whatever the name suggests. The flag sets the active state of the whole
// node, and the slot keeps the figure either way, so a later call can find it and switch it on
// again.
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
    // The zero returned here is also a valid position, so a caller cannot tell a missing effect
    // from one whose result is the origin.
    if (!effect || !scene_camera || !ui_camera) {
        return engine::Vector3(0);
    }
    // Screen coordinates are the common ground of the two cameras. An effect that the showroom
    // camera sees at pixel (400, 300) gives the world point that the UI camera sees at that same
    // pixel, so a widget placed there lines up with the effect.
    const engine::Vector3 screen = scene_camera->WorldToScreenPoint(effect->GetTransform().Position());
    return ui_camera->ScreenToWorldPoint(screen);
}

}  // namespace ActorSystem
