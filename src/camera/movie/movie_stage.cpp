/*
 * Switches the view between the world and a stage of models, and dresses and commands the models
 * by index. Init and Fini form a pair guarded by IsInitialized: what one hides, disables or
 * reparents for the show, the other brings back for the world. DidWake must have recorded the home
 * positions before CreateModel can place an actor, since both lists share one index. Most actor
 * calls go through ActorAt or CreatureAt, which raise on a bad index or an empty handle before
 * anything is changed. Turning and touch work on the same plate and are driven by the repeating
 * call started in DidStart.
 */
#include "camera/movie/movie_stage.h"

#include "actor/model/body_parts.h"
#include "camera/movie/movie_actor.h"
#include "control/input/player_input.h"
#include "engine/anim/clip_player.h"
#include "engine/base/error.h"
#include "engine/canvas/canvas.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "hud/floating/hud_text_canvas.h"
#include "hud/headover/hud_canvas.h"
#include "ui/core/gui_manager.h"

namespace GameLogic {

REGISTER_CLASS(MovieStage, BehaviorTreeProxyArray);

namespace {

constexpr const char* kMainCameraRootTag = "MainCameraRoot";
constexpr int kCanvasTextRoot = 1;

// Does nothing when there is no PlayerInput instance, so a stage can also run without the world's
// controls.
void SetPlayerInput(bool subscribed) {
    if (const engine::Handle<Framework::PlayerInput> input = Framework::PlayerInput::Instance()) {
        if (subscribed) {
            input->Subscribe();
        } else {
            input->UnSubcribe();
        }
    }
}

void ShowHeadOvers(bool shown) {
    if (const engine::Handle<HUDCanvas> canvas = HUDCanvas::Instance()) {
        canvas->GetNode().SetActive(shown);
    }
}

}  // namespace

// Runtime state such as IsInitialized, the tap handlers and the touch registration flags is left
// out of the described fields.
void MovieStage::Describe(engine::Type<MovieStage>& type) {
    type.Field("Actors", &MovieStage::Actors)
        .Field("StageCamera", &MovieStage::StageCamera)
        .Field("_mainCamera", &MovieStage::_mainCamera)
        .Field("CanvasIndex", &MovieStage::CanvasIndex)
        .Field("mCanvas", &MovieStage::mCanvas)
        .Field("ActorPlane", &MovieStage::ActorPlane)
        .Field("ActorDefaultPosition", &MovieStage::ActorDefaultPosition)
        .Field("show", &MovieStage::show)
        .Field("showAuto", &MovieStage::showAuto)
        .Field("autoSpeed", &MovieStage::autoSpeed)
        .Field("_rotationSpeed", &MovieStage::_rotationSpeed);
}

// Homes are appended in the order of `Actors`, so index i means the same actor in both lists. They
// are world positions, matching the SetPosition call in CreateModel. An empty handle in `Actors`
// raises here.
void MovieStage::DidWake() {
    for (const engine::Handle<MovieActor>& actor : Actors) {
        ActorDefaultPosition.push_back(engine::Require(actor, GetNode()).GetTransform().Position());
    }
}

void MovieStage::DidStart() {
    // A script may have called Init already; the guard there makes this second call harmless.
    Init();
    // The callback holds a handle instead of a bare `this`, so a step that comes after the stage
    // is gone does nothing. At 0.01 seconds per step, an autoSpeed of 1 degree amounts to about
    // 100 degrees per second of game time.
    CallRepeating(0, kAutoRotationInterval, [self = engine::Handle<MovieStage>(this)] {
        if (self) {
            self->UpdateAutoRotation();
        }
    });
}

void MovieStage::FrameStep() {
    Update_Impl();
}

// The gesture events are shared and outlive the stage, so handlers bound to this object have to be
// removed before it goes.
void MovieStage::WillDestroy() {
    CancelDelayedCalls();
    DisbaleTouch();
}

void MovieStage::Init() {
    if (IsInitialized) {
        return;
    }
    // Looked up before IsInitialized is set and before any camera is touched: a CanvasIndex
    // outside the list raises while the stage is still untouched. The default of 10 needs at least
    // 11 canvases.
    engine::Handle<engine::Transform> text_root;
    if (const engine::Handle<CSGUI::CSGUIManager> gui = CSGUI::CSGUIManager::Instance()) {
        text_root = engine::At(gui->UICanvas, CanvasIndex);
    }
    IsInitialized = true;
    if (const engine::Handle<engine::Camera> main = engine::Camera::Main()) {
        main->SetEnabled(false);
    }
    // The world camera is kept in _mainCamera so that Fini can enable it again. Inactive nodes are
    // searched too, since the camera may sit below a node that is switched off.
    if (!_mainCamera) {
        if (const engine::Handle<engine::Node> root = engine::Node::FindWithTag(kMainCameraRootTag)) {
            _mainCamera = root->GetComponentInChildren<engine::Camera>(engine::Inactive::Include);
        }
        // Player input is dropped only along with a camera found here, and Fini subscribes it
        // again only when it holds a camera.
        if (_mainCamera) {
            _mainCamera->SetEnabled(false);
            SetPlayerInput(false);
        }
    }
    if (StageCamera) {
        StageCamera->SetEnabled(true);
    }
    // Floating texts get two parents: one on the user interface canvas picked above, which may be
    // none, and one on the stage's own canvas.
    if (const engine::Handle<CSGUI::CSGUIHUDTextCanvas> texts = CSGUI::CSGUIHUDTextCanvas::Instance()) {
        texts->SetHUDParent(kCanvasTextRoot, text_root);
        if (mCanvas) {
            texts->SetHUDParent(MovieActor::kStageTextRoot, &mCanvas->GetTransform());
        }
        texts->EnableMainHUD(false);
    }
    ShowHeadOvers(false);
}

void MovieStage::Fini() {
    if (!IsInitialized) {
        return;
    }
    IsInitialized = false;
    if (StageCamera) {
        StageCamera->SetEnabled(false);
    }
    if (_mainCamera) {
        // Emptying the field makes the next Init search by tag again instead of relying on a
        // camera from an earlier show.
        std::exchange(_mainCamera, nullptr)->SetEnabled(true);
        SetPlayerInput(true);
    }
    if (const engine::Handle<CSGUI::CSGUIHUDTextCanvas> texts = CSGUI::CSGUIHUDTextCanvas::Instance()) {
        // Detaches the texts from mCanvas, which belongs to the stage and may be destroyed right
        // after this.
        texts->SetHUDParent(MovieActor::kStageTextRoot, nullptr);
        texts->EnableMainHUD(true);
    }
    ShowHeadOvers(true);
}

// Fini has to come first: WillDestroy only cancels delayed calls and touch handlers and would
// leave the world camera and displays off.
void MovieStage::KillSelf() {
    Fini();
    engine::DestroyNow(&GetNode());
}

MovieActor& MovieStage::ActorAt(int index) const {
    return engine::Require(engine::At(Actors, index), GetNode());
}

Creature& MovieStage::CreatureAt(int index) const {
    MovieActor& actor = ActorAt(index);
    return engine::Require(actor.mCreature, actor.GetNode());
}

// Looks through the plate's children, so an actor is found under the name CreateModel gave it once
// it has been parented there. With duplicate names the first child wins.
engine::Handle<engine::Node> MovieStage::FindActor(const std::string& name) const {
    const engine::Transform& plate = engine::Require(ActorPlane, GetNode());
    for (const engine::Handle<engine::Node>& child : plate.GetNode().Children()) {
        if (child->Name() == name) {
            return child;
        }
    }
    return {};
}

void MovieStage::CreateModel(int index, const std::string& name, int dir, int body, int weapon, int wing,
                             const std::optional<std::vector<int>>& attachments) {
    // The four lookups that can raise come before the first change, so a bad index or a missing
    // plate leaves the actor as it was.
    MovieActor& actor = ActorAt(index);
    const engine::Vector3 home = engine::At(ActorDefaultPosition, index);
    engine::Transform& plate = engine::Require(ActorPlane, GetNode());
    Creature& creature = CreatureAt(index);
    // With the plate at height 2, the ground is at 2.25.
    actor.GroundY = plate.Position().y + kGroundAbovePlate;
    engine::Node& node = actor.GetNode();
    // Parenting comes before positioning: KeepLocal shifts the node in the world, and the
    // world-space home then overrides that shift.
    node.SetParent(&plate.GetNode(), engine::Placement::KeepLocal);
    node.GetTransform().SetPosition(home);
    if (dir >= 0) {
        creature.ChangeDir(dir, true);
    }
    creature.InitShadow(0);
    creature.ChangeBody(body);
    creature.ChangeWeapon(weapon);
    creature.ChangeWing(wing);
    if (!name.empty()) {
        node.SetName(name);
    }
    if (attachments) {
        // Steps through pairs and ignores an odd last number: {3, 501, 7} sets part 3 to 501 and
        // skips the 7. Writing `i + 1 < size` also keeps an empty list from wrapping below zero.
        for (std::size_t i = 0; i + 1 < attachments->size(); i += 2) {
            creature.ChangeBodyPart(static_cast<ActorSystem::eBodyParts>((*attachments)[i]),
                                    (*attachments)[i + 1]);
        }
    }
    Framework::EntityLookup& world = *node.GetOrAddComponent<Framework::EntityLookup>();
    world.SetRecordingObjects(true);
    creature.SetEntityWorld(&world);
}

void MovieStage::ChangeModel(int index, int attachmentID) {
    CreatureAt(index).ChangeBody(attachmentID);
}

void MovieStage::ChangeWeapon(int index, int attachmentID) {
    CreatureAt(index).ChangeWeapon(attachmentID);
}

void MovieStage::ChangeWing(int index, int attachmentID) {
    CreatureAt(index).ChangeWing(attachmentID);
}

// The part type is cast without a range check, so the caller must pass a number that eBodyParts
// knows.
void MovieStage::ChangeBodyComponent(int index, int attachmentType, int attachmentID) {
    CreatureAt(index).ChangeBodyPart(static_cast<ActorSystem::eBodyParts>(attachmentType), attachmentID);
}

void MovieStage::SetAnimation(int index, int animationID) {
    CreatureAt(index).RunAnimator(animationID, false, 1);
}

void MovieStage::UseSkill(int index, int animatorID, int skillID, bool moving, engine::Vector3 movePos,
                          engine::Handle<engine::Node> go, const engine::Value& dmg) {
    ActorAt(index).UseSkill(animatorID, skillID, moving, movePos, go, dmg);
}

// The clip player must sit on the stage's own node; without one this raises.
void MovieStage::PlayAnimation(const std::string& clip) {
    engine::Require(GetNode().GetComponent<engine::ClipPlayer>(), GetNode()).Play(clip);
}

void MovieStage::SetRotation(float x, float y, float z) {
    engine::Require(ActorPlane, GetNode()).SetEulerAngles({x, y, z});
}

// Relative to the plate's parent, whereas SetRotation takes world angles.
void MovieStage::SetPostion(float x, float y, float z) {
    engine::Require(ActorPlane, GetNode()).SetLocalPosition({x, y, z});
}

// With two homes, 3 numbers replace the first, 6 replace both, and 4 or 9 raise. An empty list
// passes and changes nothing. Actors do not move here; CreateModel reads the new homes when it
// next places them.
void MovieStage::SetActorOrgPosition(const std::vector<float>& positions) {
    if (positions.size() % 3 != 0 || positions.size() / 3 > ActorDefaultPosition.size()) {
        throw engine::Error("{0} numbers are no x, y, z for each of at most {1} actors", positions.size(),
                            ActorDefaultPosition.size());
    }
    for (std::size_t i = 0; i < positions.size() / 3; ++i) {
        ActorDefaultPosition[i] = {positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]};
    }
}

void MovieStage::SetActiveActor(int index, bool isShow) {
    // Checked ahead of ActorAt, which would raise for the same index. An empty handle inside the
    // range still raises.
    if (index < 0 || index >= static_cast<int>(Actors.size())) {
        return;
    }
    engine::Node& node = ActorAt(index).GetNode();
    if (node.ActiveSelf() != isShow) {
        node.SetActive(isShow);
    }
}

}  // namespace GameLogic
