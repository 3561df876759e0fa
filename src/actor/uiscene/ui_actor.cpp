/*
 * Builds a model viewer from two loads that may finish in either order: a body on a display actor,
 * and a stage to hang it on. Init stores the settings, then starts the body and the stage.
 * OnBodyPartChanged and OnLoadStageFinish each apply the stored pose, animation and placement, and
 * whichever runs second finds the other's result and joins the two. A model change either reloads
 * the current actor or, for another bundle, builds a second one and keeps the first in _oldActor
 * until the new body arrives.
 */
#include "actor/uiscene/ui_actor.h"

#include "engine/assets/trees/template.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "graphics/shaders/shader_helper.h"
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
    type.Field("_modelID", &UIActor::_modelID, engine::Scripted())
        .Field("_weaponID", &UIActor::_weaponID, engine::Scripted());
}

void UIActor::DidWake() {
    m_assetRefHolder.SetSleeping(false);
}

// The viewer's own taps and effects are released first, and the base class clean-up runs last.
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

// Passes false for underUIRoot, so the node has no parent and Init keeps it across scene loads.
// The model distance starts at 0 here, not 1.
engine::Handle<UIActor> UIActor::Create(const std::string& stageAsset, int modelID, int poseID,
                                        int animationID, float /*modelScale*/, bool /*hideMainCemara*/) {
    return Make(stageAsset, modelID, poseID, animationID, 0, engine::Vector3(0), false);
}

engine::Handle<UIActor> UIActor::Make(const std::string& stageAsset, int modelID, int poseID, int animationID,
                                      float distance, engine::Vector3 offset, bool underUIRoot) {
    const engine::Handle<engine::Node> node = engine::Node::Create("UIActor");
    if (underUIRoot) {
        const engine::Handle<CSGUI::CSGUIManager> manager = CSGUI::CSGUIManager::Instance();
        // Without a manager or its root the node stays parentless, and Init then treats it like a
        // viewer made outside the UI.
        if (manager && manager->UIActorRoot) {
            node->GetTransform().SetParent(manager->UIActorRoot, engine::Placement::KeepWorld);
        }
    }
    const engine::Handle<UIActor> viewer = node->AddComponent<UIActor>();
    viewer->Init(stageAsset, modelID, poseID, animationID, distance, offset, 0);
    return viewer;
}

// Compares bundles, not ids: two different ids that share a bundle answer false, so ChangeModel
// can reuse the actor. A missing row on either side also answers false.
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
    // Every setting is stored before CreateActor, because a body that arrives inside that call
    // already reads the pose, animation, distance and offset.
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

// Puts a fresh node with a creature and an actor under the viewer and overwrites _creature and
// _actor. A caller that still needs the previous pair must save it first, as ChangeSkeleton does.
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
    // Both callbacks are set before the load below, which may deliver the body before it returns.
    // _actor is assigned by then too, so OnBodyPartChanged works on the new actor.
    _actor->SetBodyLoadCallback({this, &UIActor::OnBodyPartChanged}, {this, &UIActor::OnAttachmentChanged});
    // An id of 0 or less gives an actor without a body; _modelID keeps what the caller stored.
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
        // The new name is stored at once, so asking again for the same stage during its load
        // starts no second one. The old stage stays until the new asset arrives.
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
            // The actor is taken off the old stage first, since destroying the stage's node would
            // take its children down too.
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
        // KeepLocal lets the actor take its place from the stage's root. The yaw is set again a
        // few lines below from _rotationY.
        actor->GetTransform().SetParent(_stage->_actorRoot, engine::Placement::KeepLocal);
        actor->RunAnimator(_animationID, false, 1.0f);
        actor->SetAnimationPose(_poseID, true, true);
        actor->GetTransform().SetLocalEulerAngles(Yaw(_rotationY));
        // With no model chosen, such as _modelID 0 or -1, the actor hangs on the stage but stays
        // hidden.
        actor->GetNode().SetActive(_modelID > 0);
    }
    PlaceStageActorRoot();
}

// Applies the stored position and rotation to the stage's actor root. It runs after a stage or a
// body arrives, because a newly cloned stage starts with the placement of its template.
void UIActor::PlaceStageActorRoot() {
    if (engine::Transform* root = _stage ? _stage->ActorRoot() : nullptr) {
        root->SetLocalPosition(_initPosition);
        root->SetLocalEulerAngles(_initRotation);
    }
}

void UIActor::ShowActorNode(bool show) {
    if (_actor) {
        _actor->GetNode().SetActive(show);
    }
}

// False means only that another model was asked for. A match answers true even when the actor is
// gone, and nothing is loaded in either case.
bool UIActor::ShowSameModel(int modelID) {
    if (modelID != _modelID) {
        return false;
    }
    if (Actor* actor = _actor.Get()) {
        actor->GetNode().SetActive(true);
        actor->RunAnimator(_animationID, false, 1.0f);
        actor->SetAnimationPose(_poseID, true, true);
        if (_stage) {
            _stage->SetOffset(_modelDistance, _modelOffset);
        }
    }
    return true;
}

// Resets distance, offset and yaw to 1, zero and 0 on every call, so values given at creation last
// only until the first model change. An id below 1 hides the actor and is stored. Going from 5 to
// 0 and back to 5 through ChangeModel therefore loads 5 again, since the stored id is 0 by then.
bool UIActor::ChangeModelParams(int modelID) {
    InitModelPara(modelID);
    if (_actor) {
        _actor->GetTransform().SetLocalEulerAngles(Yaw(_rotationY));
    }
    if (modelID < 1) {
        _modelID = modelID;
        ShowActorNode(false);
        return true;
    }
    return ShowSameModel(modelID);
}

void UIActor::ChangeModel(int modelID) {
    // Must come before ChangeModelParams, which may overwrite the _modelID compared here.
    if (CheckNeedReplaceActor(modelID, _modelID)) {
        ChangeSkeleton(modelID);
        return;
    }
    // A creature that went with something else (a scene load, a script) leaves nothing to change.
    if (ChangeModelParams(modelID) || !_actor) {
        return;
    }
    _modelID = modelID;
    // Cleared before the load: OnBodyPartChanged may set it to true inside the call, and clearing
    // it afterwards would lose that.
    _bodyLoadFinish = false;
    _actor->LoadMainAsset(modelID, false);
    // The body may have come inside the call and taken the actor with it to a stage.
    ShowActorNode(true);
}

void UIActor::ChangeSkeleton(int modelID) {
    if (ChangeModelParams(modelID)) {
        return;
    }
    // A swap is already under way, so the actor that waits for its body is given the new id
    // instead of building a third. If A is on show and B is asked for, then C, A stays in
    // _oldActor while B's actor loads C.
    if (_oldActor && _actor) {
        _modelID = modelID;
        _actor->LoadMainAsset(modelID, false);
        return;
    }
    _oldActor = _actor;
    _oldCreature = _creature;
    // Its own body may still be on the way: that one is not the new body, and its parts are its creature's.
    if (Actor* old = _oldActor.Get()) {
        old->SetBodyLoadCallback({}, [creature = _oldCreature](AttachmentSlot& slot, bool changeSkeleton) {
            // The lambda holds its own handle to the old creature, because _creature will name the
            // new one. The test covers a creature destroyed before its late part arrives.
            if (creature) {
                creature->OnAttachmentChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
            }
        });
    }
    _modelID = modelID;
    // Cleared first: a pooled body arrives inside CreateActor.
    _bodyLoadFinish = false;
    // The new actor starts under the viewer, not the stage; OnBodyPartChanged moves it there once
    // it has a body. _rotationY is 0 here, as ChangeModelParams has just reset it.
    CreateActor(modelID, _rotationY);
}

// Finishes every body load, whether a first load, a reload or a swap. The old actor goes first;
// then the stored animation, pose, buff, shader and effects are put on the new body.
void UIActor::OnBodyPartChanged(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    if (_oldActor) {
        // Its effects hang on its body, which goes back to its pool rather than down with it.
        RemoveAllEffect();
        engine::DestroyNow(&_oldActor->GetNode());
    }
    // Cleared even when the old actor was already destroyed, so the next ChangeSkeleton starts a
    // new swap.
    _oldActor = {};
    _oldCreature = {};
    GameLogic::ShaderHelper::EnableHighEffectModel(true);
    _bodyLoadFinish = true;
    Actor& actor = engine::Require(_actor, GetNode());
    actor.RunAnimator(_animationID, false, 1.0f);
    actor.SetAnimationPose(_poseID, true, true);
    actor.ShowEffect(EffectQuality::eHigh);
    // If the stage has not come yet, the actor waits under the viewer and OnLoadStageFinish hangs
    // it there later.
    if (_stage) {
        actor.GetTransform().SetParent(_stage->_actorRoot, engine::Placement::KeepLocal);
        _stage->SetOffset(_modelDistance, _modelOffset);
    }
    // -1 stands for no buff, so 0 counts as an id and is added.
    if (_buffID >= 0) {
        AddBuff(_buffID);
    }
    if (!_shader.empty()) {
        AddShaderName(_shader);
    }
    if (!effectInfos.empty()) {
        RemoveAllEffect();
        // Loops over a copy, so changes that PlayEffect makes to effectInfos cannot invalidate the
        // iteration.
        for (const auto& [hang_point, effect_id] : std::map<std::string, int>(effectInfos)) {
            PlayEffect(hang_point, effect_id, true);
        }
    }
    PlaceStageActorRoot();
}

// Reads _creature at call time, so it serves the current actor only. ChangeSkeleton gives a
// replaced actor its own callback.
void UIActor::OnAttachmentChanged(AttachmentSlot& slot, bool changeSkeleton) {
    if (_creature) {
        _creature->OnAttachmentChanged(static_cast<int>(slot.BodyPartID), changeSkeleton);
    }
}

void UIActor::DestroySelf() {
    GameLogic::ShaderHelper::EnableHighEffectModel(false);
    // Effects are stopped while the body they hang on still exists, then the actor goes, then the
    // viewer. Nothing may use this object after the last call.
    RemoveAllEffect();
    if (_actor) {
        engine::DestroyNow(&_actor->GetNode());
    }
    engine::DestroyNow(&GetNode());
}

}  // namespace ActorSystem
