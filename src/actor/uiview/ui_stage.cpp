/*
 * Builds a model under a stage's own root node, and moves floating texts out when a stage is
 * destroyed. Create and RefreshData store the wanted model, scale and animation, then both go
 * through CreatActor, which starts a load if the model id differs from the last one handled.
 * Loading ends in OnMainAssetLoaded, which applies animation, layer, position, rotation and scale
 * from the fields as they stand at that moment.
 */
#include "actor/uiview/ui_stage.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "hud/floating/hud_controller.h"
#include "hud/floating/hud_text_canvas.h"
#include "scene/loading/scene_default.h"

namespace ActorSystem {

REGISTER_CLASS(UIStageActor, engine::Component);
REGISTER_CLASS(UIMovieStage, engine::Component);

engine::Handle<UIStageActor> UIStageActor::Create(engine::Node& node, int index,
                                                  engine::Handle<engine::Transform> parent,
                                                  engine::Handle<FollowCamera> followCamera, int modelID,
                                                  engine::Vector3 pos, float scale, int animationID,
                                                  engine::Quaternion rotation) {
    const engine::Handle<UIStageActor> stage_actor = node.AddComponent<UIStageActor>();
    stage_actor->Init(index, parent, followCamera, modelID, pos, scale, animationID, rotation);
    stage_actor->CreatActor();
    return stage_actor;
}

void UIStageActor::Init(int index, engine::Handle<engine::Transform> parent,
                        engine::Handle<FollowCamera> followCamera, int modelID, engine::Vector3 pos,
                        float scale, int animationID, engine::Quaternion rotation) {
    _index = index;
    _parent_root = parent;
    _FollowCamera = followCamera;
    _modelID = modelID;
    _pos = pos;
    _scale = scale;
    _animationID = animationID;
    _rotation = rotation;
}

// With an unchanged model id the new scale and animation are just stored, and wait for the next
// body load.
void UIStageActor::RefreshData(int modelID, float scale, int animationID) {
    _modelID = modelID;
    _scale = scale;
    _animationID = animationID;
    CreatActor();
}

void UIStageActor::CreatActor() {
    // The root is made on first use, and again after -1 has destroyed it: ids 5, -1, 5 load the
    // model, remove the root with its actor, then build a new root and load again.
    if (!actor_root) {
        const engine::Handle<engine::Node> node =
            engine::Node::Create("ActorTransform_" + std::to_string(_index));
        actor_root = &node->GetTransform();
        actor_root->SetParent(_parent_root, engine::Placement::KeepWorld);
    }
    // Both ids start at -1, so a stage actor created without a model gets its root and stops here.
    if (_modelID == _lastmodelID) {
        return;
    }
    if (_modelID == -1) {
        engine::DestroyNow(&actor_root->GetNode());
        _actor = {};
    } else {
        _actor = actor_root->GetNode().GetOrAddComponent<Actor>();
        // The callback is set before the load starts, so that a load finishing at once would still
        // reach it.
        _actor->SetBodyLoadCallback({this, &UIStageActor::OnMainAssetLoaded}, {});
        _actor->LoadMainAsset(_modelID, false);
    }
    _lastmodelID = _modelID;
}

void UIStageActor::LoadAttachment(int part, int partid) {
    if (_actor) {
        _actor->LoadAttachment(static_cast<eBodyParts>(part), partid, false);
    }
}

int UIStageActor::CheckActor(int instanceId) const {
    return instanceId == GetNode().InstanceId() ? _index : -1;
}

void UIStageActor::OnMainAssetLoaded(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    Actor* actor = _actor.Get();
    if (!actor) {
        return;
    }
    if (_animationID > 0) {
        actor->SetAnimator(_animationID, false);
    }
    actor->SetLayerMask(SceneMap::SceneDefault::LAYER_3DGUI);
    if (actor_root) {
        actor_root->SetLocalPosition(_pos);
        actor_root->SetLocalRotation(_rotation);
    }
    actor->GetTransform().SetLocalScale(engine::Vector3(_scale));
}

void UIMovieStage::WillDestroy() {
    // The texts shown on the stage outlive it.
    const engine::Handle<CSGUI::CSGUIHUDTextCanvas> canvas = CSGUI::CSGUIHUDTextCanvas::Instance();
    // Without a canvas there is nowhere to move the texts, and they go with the stage.
    if (!canvas) {
        return;
    }
    for (const engine::Handle<CSGUI::CSGUIHUDController>& text :
         GetNode().GetComponentsInChildren<CSGUI::CSGUIHUDController>()) {
        if (text) {
            text->GetNode().SetParent(&canvas->GetNode(), engine::Placement::KeepLocal);
        }
    }
}

}  // namespace ActorSystem
