/*
 * Registers three component classes for scripts: the showroom UIActorScene, UIActor and
 * DisplayCharacterGroup. Nearly all showroom entries are statics whose lambda fetches the one
 * instance through Showroom() at the moment of the call and forwards the arguments to a member, so
 * a script needs no instance in hand. The entries that change a model go through two helpers,
 * ChangeModel and ChangeModelAndWear, which fix the order of model, weapon and wing. UIActor and
 * DisplayCharacterGroup are bound mostly straight to their members and therefore work on the
 * object the script holds.
 */
#include <optional>

#include "actor/uiscene/display_character_group.h"
#include "actor/uiscene/ui_actor.h"
#include "actor/uiscene/ui_actor_scene.h"
#include "engine/base/error.h"
#include "engine/lua/bindings.h"
#include "script/calls/data_prop.h"

// The showroom, whose members the scripts reach as statics of the one instance, the window viewers and the
// groups of displayed characters.

namespace ActorSystem {
namespace {

using engine::Vector3;
using IndexList = std::optional<std::vector<int>>;

// Asks for the instance anew on each call and keeps no copy, so a showroom set later through the
// Instance property is the one the next script call reaches.
UIActorScene& Showroom() {
    const engine::Handle<UIActorScene> showroom = UIActorScene::Instance();
    // An empty handle becomes an error here, before the dereference below. Each static that goes
    // through this function therefore fails with the same message when no showroom exists, and the
    // lambdas need no check of their own.
    if (!showroom) {
        throw engine::NullError("there is no UIActorScene");
    }
    return *showroom;
}

// Common end of the script entries that place a model. The idle value is passed on as given;
// entries that take none from the script pass 0.
void ChangeModel(int index, int model, int pose, int animation, float x, float y, float z, float rotation,
                 float idle) {
    Showroom().ChangeModel(index, model, pose, animation, x, y, z, rotation, idle);
}

/// The model, then its weapon, then its wing.
void ChangeModelAndWear(int index, int model, int weapon, std::optional<int> wing, int pose, int animation,
                        float x, float y, float z, float rotation, float idle) {
    // The same index goes to all three calls, so the weapon and the wing are addressed to the
    // place that has just been given its model.
    ChangeModel(index, model, pose, animation, x, y, z, rotation, idle);
    // The weapon id is not filtered: zero and negative ids reach LoadWeapon too.
    Showroom().LoadWeapon(index, weapon);
    // An empty optional means that the caller has no wing argument, and the wing is then left
    // alone. A wing id of 0 is still a value: it leads to LoadAttachment(index, HP_WING, 0), while
    // std::nullopt leads to no call.
    if (wing) {
        Showroom().LoadAttachment(index, static_cast<int>(eBodyParts::HP_WING), *wing);
    }
}

}  // namespace

// Where a name is registered more than once, the entries differ in their number of arguments:
// ChangeModel takes 8, 9, 10 or 11, SetRotate 2 or 4. A new overload should keep to this, as two
// forms of equal length could differ only in the types of their arguments.
LUA_BINDINGS(lua) {
    // The quoted names are what scripts call, so their spelling is part of the interface and must
    // stay as it is even if a C++ member is renamed. Entries made with Method need an instance,
    // those made with Static do not. The bool of HideByIndex, HideOther and HideByLayer is handed
    // on without being inverted.
    lua.Class<UIActorScene, engine::Component>("UIActorScene")
        .DescribedFields()
        .StaticProperty("Instance", &UIActorScene::Instance, &UIActorScene::SetInstance)
        .Field("isShowLine", &UIActorScene::isShowLine)
        .Method("GetUIActorCamera", &UIActorScene::GetUIActorCamera)
        .Method("_SetIdle", &UIActorScene::_SetIdle)
        .Method("_ClearOthers", &UIActorScene::_ClearOthers)
        .Static("ShowScene", [](int back, float angle, float x, float y, float z,
                                bool rotation) { Showroom().ShowScene(back, angle, x, y, z, rotation); })
        .Static("HideScene", [] { Showroom().HideScene(); })
        .Static("HideModel", [](bool hide) { Showroom().HideModel(hide); })
        .Static("ShowActor", [](bool show) { Showroom().ShowActor(show); })
        .Static("SetCameraAngleX", [](float angle) { Showroom().SetCameraAngleX(angle); })
        .Static("SetCameraFOV", [](float fov) { Showroom().SetCameraFOV(fov); })
        .Static("SetCameraIsGray", [](bool gray) { Showroom().SetCameraIsGray(gray); })
        .Static("SetCameraMaterialValue",
                [](const std::string& key, const engine::Value& value) {
                    // The value travels on as the engine::Value it came in as; its type is not
                    // checked at this point.
                    Showroom().SetCameraMaterialValue(key, value);
                })
        .Static("EnableHighEffectModel", &UIActorScene::EnableHighEffectModel)
        .Static("SetClipPlaneOffset", [](float value) { Showroom().SetClipPlaneOffset(value); })
        .Static("GetBackGroundObj", [](int index) { return Showroom().GetBackGroundObj(index); })
        .Static("SetBackGroundOffset",
                [](int index, float x, float y, float z) { Showroom().SetBackGroundOffset(index, x, y, z); })
        .Static("PlayCameraEffect",
                [](int /*index*/, const IndexList& ids) {
                    // The index is accepted so that the argument list keeps its shape, and then
                    // dropped: a call with index 3 and ids 7 and 8 passes on only 7 and 8. A
                    // missing list becomes an empty one, and the showroom is still called.
                    Showroom().PlayCameraEffect(ids.value_or(std::vector<int>{}));
                })
        .Static("RemoveCameraEffect", [] { Showroom().RemoveCameraEffect(); })
        .Static("PlayCreateRoleAnimation", [](int role) { Showroom().PlayCreateRoleAnimation(role); })
        .Static("ChangeModel",
                [](int index, int model, int pose, int animation, float x, float y, float z, float rotation) {
                    // The form with 8 arguments: neither weapon nor wing is touched, and idle is
                    // 0.
                    ChangeModel(index, model, pose, animation, x, y, z, rotation, 0);
                })
        .Static("ChangeModel",
                [](int index, int model, int weapon, int pose, int animation, float x, float y, float z,
                   float rotation) {
                    // The form with 9 arguments puts the weapon third, which moves pose and
                    // animation to the fourth and fifth places. It has no wing, hence std::nullopt
                    // rather than an id.
                    ChangeModelAndWear(index, model, weapon, std::nullopt, pose, animation, x, y, z, rotation,
                                       0);
                })
        .Static("ChangeModel",
                [](int index, int model, int weapon, int wing, int pose, int animation, float x, float y,
                   float z, float rotation) {
                    // With 10 arguments the wing is always a value, so LoadAttachment runs even
                    // for a wing of 0.
                    ChangeModelAndWear(index, model, weapon, wing, pose, animation, x, y, z, rotation, 0);
                })
        .Static("ChangeModel",
                [](int index, int model, int weapon, int wing, int pose, int animation, float x, float y,
                   float z, float rotation, const std::string& stage) {
                    // The form with 11 arguments differs from the one with 10 only by the stage
                    // name at its end.
                    ChangeModelAndWear(index, model, weapon, wing, pose, animation, x, y, z, rotation, 0);
                    // The stage is set after the model, weapon and wing, for the same index.
                    Showroom().SetStage(index, stage);
                })
        .Static("ChangeModelAndIdle",
                [](int index, int model, int pose, int animation, float x, float y, float z, float rotation,
                   float idle) { ChangeModel(index, model, pose, animation, x, y, z, rotation, idle); })
        .Static("ChangeModelAndIdle",
                [](int index, int model, int weapon, int wing, int pose, int animation, float x, float y,
                   float z, float rotation, float idle) {
                    // Same order of arguments as the ChangeModel form with a wing, with the
                    // script's idle at the end in place of the fixed 0. The shorter
                    // ChangeModelAndIdle above has neither weapon nor wing and so calls
                    // ChangeModel alone.
                    ChangeModelAndWear(index, model, weapon, wing, pose, animation, x, y, z, rotation, idle);
                })
        .Static("ChangeModelAndPlaySkill",
                [](int index, int model, int weapon, int wing, float x, float y, float z, float rotation,
                   int skill) {
                    // The script gives no pose or animation here, so they are fixed at pose 1 and
                    // animation 0, and idle is 0.
                    ChangeModelAndWear(index, model, weapon, wing, 1, 0, x, y, z, rotation, 0);
                    // The skill is asked for right after the model, weapon and wing, with no wait
                    // in between, so it must follow them to be addressed to the new model at this
                    // index.
                    Showroom().UseSkill(index, skill);
                })
        .Static("LoadWeapon", [](int index, int weapon) { Showroom().LoadWeapon(index, weapon); })
        .Static("LoadAttachment",
                [](int index, int part, int id) { Showroom().LoadAttachment(index, part, id); })
        .Static("DestoryModelAndHide",
                [](const IndexList& indices) {
                    // A missing list turns into an empty vector, so the showroom gets a call with
                    // no indices instead of no call. DestoryStage treats its list the same way.
                    Showroom().DestoryModelAndHide(indices.value_or(std::vector<int>{}));
                })
        .Static("SetStage", [](int index, const std::string& stage) { Showroom().SetStage(index, stage); })
        .Static("ShowStage", [](int index, bool show) { Showroom().ShowStage(index, show); })
        .Static(
            "DestoryStage",
            [](const IndexList& indices) { Showroom().DestoryStage(indices.value_or(std::vector<int>{})); })
        .Static("SetPose", [](int index, int pose) { Showroom().SetPose(index, pose); })
        .Static("SetAnimation", [](int index, int animation) { Showroom().SetAnimation(index, animation); })
        .Static("SetRotate",
                [](int index, float x, float y, float z) { Showroom().SetRotate(index, Vector3(x, y, z)); })
        .Static("SetRotate", [](int index, Vector3 rotate) { Showroom().SetRotate(index, rotate); })
        .Static("SetRotateSpeed", [](int index, float speed) { Showroom().SetRotateSpeed(index, speed); })
        .Static("EnableRotation", [](int index, bool enable) { Showroom().EnableRotation(index, enable); })
        .Static("UseSkill", [](int index, int skill) { Showroom().UseSkill(index, skill); })
        .Static("UseSkillAlone", [](int index, int skill) { Showroom().UseSkillAlone(index, skill); })
        .Static("AddBuff", [](int index, int buff) { Showroom().AddBuff(index, buff); })
        .Static("RemoveBuff", [](int index) { Showroom().RemoveBuff(index); })
        .Static("PlayActorEffect",
                [](int index, const std::string& hang_point, int effect, float x, float y, float z) {
                    // Scripts pass the position as three numbers, which are joined into one vector
                    // here; SetRotate offers both forms.
                    Showroom().PlayActorEffect(index, hang_point, effect, Vector3(x, y, z));
                })
        .Static(
            "StopActorEffect",
            [](int index, const std::string& hang_point) { Showroom().StopActorEffect(index, hang_point); })
        .Static("RemoveAllActorEffect", [](int index) { Showroom().RemoveAllActorEffect(index); })
        .Static("PlayActorRootEffect",
                [](int index, const IndexList& ids) {
                    // Unlike PlayCameraEffect, this one hands the index on, since the effects
                    // belong to one displayed actor. A missing list again becomes an empty one.
                    Showroom().PlayActorRootEffect(index, ids.value_or(std::vector<int>{}));
                })
        .Static("RemoveActorRootEffect", [](int index) { Showroom().RemoveActorRootEffect(index); })
        .Static("HideByIndex", [](int index, bool show) { Showroom().HideByIndex(index, show); })
        .Static("UIActorShow", [](int index, bool show) { Showroom().UIActorShow(index, show); })
        .Static("HideByLayer", [](int index, bool show) { Showroom().HideByLayer(index, show); })
        .Static("ClearUIActorRes", [](int index) { Showroom().ClearUIActorRes(index); })
        .Static("GetEffectPosByHP",
                [](int index, const std::string& hp) { return Showroom().GetEffectPosByHP(index, hp); })
        .Static("SetShader", [](int /*index*/, const std::string& /*path*/, const std::string& /*main*/,
                                const std::string& /*rim*/, int /*rim_value*/, bool /*open*/) {})
        .Static("ChangeOther", [](int index, const std::string& bundle, Vector3 pos,
                                  Vector3 rotation) { Showroom().ChangeOther(index, bundle, pos, rotation); })
        .Static("HideOther", [](int index, bool show) { Showroom().HideOther(index, show); })
        .Static("ClearOthers", [] { Showroom()._ClearOthers(); })
        .Static("SetLineRenderer",
                [](const Lua::DataPropArray& positions) { Showroom().SetLineRenderer(positions); })
        .Static("EnableLineRenderer", [](bool show) { Showroom().EnableLineRenderer(show); })
        .Static("SetLineRendererByHP", [](int index, const engine::Shared<Lua::DataProp>& hps) {
            // The shared pointer may be empty. The call then does nothing at all: Showroom() is
            // not reached either, so no error is raised even when there is no showroom.
            if (hps) {
                // The member takes the object itself, not the pointer, which is why the check
                // above has to come first.
                Showroom().SetLineRendererByHP(index, *hps);
            }
        });

    // Create is wrapped in lambdas because each one picks a UIActor::Create overload by its
    // argument list, with 2, 4, 6 or 9 arguments. The other entries name a member directly, so a
    // change to that member's parameters also changes what scripts must pass.
    lua.Class<UIActor, engine::Component>("UIActor")
        .DescribedFields()
        .Static("Create", [](const std::string& stage, int model) { return UIActor::Create(stage, model); })
        .Static("Create", [](const std::string& stage, int model, int pose,
                             int animation) { return UIActor::Create(stage, model, pose, animation); })
        .Static("Create",
                [](const std::string& stage, int model, int pose, int animation, float distance, float x,
                   float y, float z, bool hide) {
                    // In this form with 9 arguments the fifth is a distance, followed by a
                    // position.
                    return UIActor::Create(stage, model, pose, animation, distance, x, y, z, hide);
                })
        .Static("Create",
                [](const std::string& stage, int model, int pose, int animation, float scale, bool hide) {
                    // In this form with 6 arguments the fifth is a scale instead, so the same
                    // place in the list means something else than in the longer form.
                    return UIActor::Create(stage, model, pose, animation, scale, hide);
                })
        .Static("CheckNeedReplaceActor", &UIActor::CheckNeedReplaceActor)
        .Field("OnSimpleTap", &UIActor::OnSimpleTap)
        .Field("OnDoubleTap", &UIActor::OnDoubleTap)
        .Method("SetActive", &UIActor::SetActive)
        .Method("ChangeStage", &UIActor::ChangeStage)
        .Method("ChangeModel", &UIActor::ChangeModel)
        .Method("ChangeSkeleton", &UIActor::ChangeSkeleton)
        .Method("LoadWeapon", &UIActor::LoadWeapon)
        .Method("LoadAttachment", &UIActor::LoadAttachment)
        .Method("SetPoseID", &UIActor::SetPoseID)
        .Method("SetAnimation", &UIActor::SetAnimation)
        .Method("SetAnimator", &UIActor::SetAnimator)
        .Method("AddShaderName", &UIActor::AddShaderName)
        .Method("AddBuff", &UIActor::AddBuff)
        .Method("RemoveBuff", &UIActor::RemoveBuff)
        .Method("PlayEffect", &UIActor::PlayEffect)
        .Method("StopEffect", &UIActor::StopEffect)
        .Method("RemoveAllEffect", &UIActor::RemoveAllEffect)
        .Method("SetRotation", &UIActor::SetRotation)
        .Method("SetPostion", &UIActor::SetPostion)
        .Method("SetRotationSpeed", &UIActor::SetRotationSpeed)
        .Method("DisableRotation", &UIActor::DisableRotation)
        .Method("EnableTouch", &UIActor::EnableTouch)
        .Method("DisbaleTouch", &UIActor::DisbaleTouch)
        .Method("EnableActorSimpleTab", &UIActor::EnableActorSimpleTab)
        .Method("DisbaleActorSimpleTab", &UIActor::DisbaleActorSimpleTab)
        .Method("EnableActorDoubleTab", &UIActor::EnableActorDoubleTab)
        .Method("DisbaleActorDoubleTab", &UIActor::DisbaleActorDoubleTab)
        .Method("UseSkill", &UIActor::UseSkill)
        .Method("SetUICameraSizeByName", &UIActor::SetUICameraSizeByName)
        .Method("SetUICameraSizeByTag", &UIActor::SetUICameraSizeByTag)
        .Method("WaitAnimationEnd", &UIActor::WaitAnimationEnd)
        .Method("SetClipPlaneOffset", &UIActor::SetClipPlaneOffset)
        .Method("SetAutoRotaion", &UIActor::SetAutoRotaion)
        .Method("DestroySelf", &UIActor::DestroySelf);

    // Scripts get a group from Create and then work on that object; there is no shared instance
    // behind these entries as there is for the showroom.
    lua.Class<DisplayCharacterGroup, engine::Component>("DisplayCharacterGroup")
        .Static("Create", &DisplayCharacterGroup::Create)
        .Method("ShowModel", &DisplayCharacterGroup::ShowModel)
        .Method("DestorySelf", &DisplayCharacterGroup::DestorySelf);
}

}  // namespace ActorSystem
