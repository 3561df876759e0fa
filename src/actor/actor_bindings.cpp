/*
 * Gives the scripts their calls for dressing, animating and showing figures, and for loading the
 * model tables. Component classes are bound method by method, mostly straight to the C++ members,
 * while the statics are small lambdas that adapt arguments first. A script loads the model config
 * through ActorModelBuilder, then works on Actor for the parts and on ActorBehavior for its
 * behaviour tree. The quoted names are what scripts call, so changing one breaks them even though
 * the C++ still compiles.
 */
#include "actor/anim/actor_behavior.h"
#include "actor/model/actor.h"
#include "actor/model/actor_model_builder.h"
#include "actor/model/preload_asset_loaders.h"
#include "actor/uiview/ui_3d_model.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "engine/base/bytes.h"
#include "engine/lua/bindings.h"

// Until the creatures wear actors themselves, the scripts dress a figure of their own with these calls.

namespace ActorSystem {

LUA_BINDINGS(lua) {
    // LoadMainAsset and SetAnimator are overloaded, so the casts pick the one overload that
    // scripts get; without them the member pointer would be ambiguous.
    lua.Class<Actor, engine::Component>("Actor")
        .Method("LoadMainAsset", static_cast<void (Actor::*)(int, bool)>(&Actor::LoadMainAsset))
        .Method("LoadAttachment",
                [](Actor& self, int part, int id, bool queue_load) {
                    // Scripts pass the body part as a plain number, which has to be one of the
                    // eBodyParts values, since the cast takes it as it is.
                    self.LoadAttachment(static_cast<eBodyParts>(part), id, queue_load);
                })
        .Method("FlushLoadQueue", &Actor::FlushLoadQueue)
        .Method("SetAnimator", static_cast<void (Actor::*)(int, float, bool, bool)>(&Actor::SetAnimator))
        .Method("EnableShadow", &Actor::EnableShadow)
        .Method("SetLayerMask", &Actor::SetLayerMask)
        .Method("Mount", &Actor::Mount)
        .Method("UnMount", &Actor::UnMount);

    // The value setters and event senders have one name for each argument type, such as
    // SetBehaviorValueInt and SetBehaviorValueFloat, so the script picks the C++ type by the name
    // it calls.
    lua.Class<ActorBehavior, engine::Component>("ActorBehavior")
        .Method("HasBehaviorTree", &ActorBehavior::HasBehaviorTree)
        .Method("SetBehaviorEvent", &ActorBehavior::SetBehaviorEvent)
        .Method("SetCurrentBehavior", &ActorBehavior::SetCurrentBehavior)
        .Method("EnableBehavior", &ActorBehavior::EnableBehavior)
        .Method("DisableBehavior", &ActorBehavior::DisableBehavior)
        .Method("GetBehaviorState", &ActorBehavior::GetBehaviorState)
        .Method("SetBehaviorValueInt", &ActorBehavior::SetBehaviorValueInt)
        .Method("SetBehaviorValueBool", &ActorBehavior::SetBehaviorValueBool)
        .Method("SetBehaviorValueFloat", &ActorBehavior::SetBehaviorValueFloat)
        .Method("SetBehaviorValueString", &ActorBehavior::SetBehaviorValueString)
        .Method("SetBehaviorValueTransform", &ActorBehavior::SetBehaviorValueTransform)
        .Method("SetBehaviorValueVector3", &ActorBehavior::SetBehaviorValueVector3)
        .Method("SetBehaviorValueStringArray", &ActorBehavior::SetBehaviorValueStringArray)
        .Method("GetBehaviorValueVector3", &ActorBehavior::GetBehaviorValueVector3)
        .Method("SendBehaviorEvent", &ActorBehavior::SendBehaviorEvent)
        .Method("SendBehaviorEventString", &ActorBehavior::SendBehaviorEventString)
        .Method("SendBehaviorEventVector3", &ActorBehavior::SendBehaviorEventVector3)
        .Method("SendBehaviorEventStringString", &ActorBehavior::SendBehaviorEventStringString)
        .Method("SendBehaviorEventStringVector3", &ActorBehavior::SendBehaviorEventStringVector3)
        .Method("SendBehaviorEventVector3Vector3", &ActorBehavior::SendBehaviorEventVector3Vector3)
        .Method("SendBehaviorEventStringArray", &ActorBehavior::SendBehaviorEventStringArray);

    // Bound without methods of its own: a script can hold one, but gets only what
    // engine::Component offers.
    lua.Class<UI3DModel, engine::Component>("UI3DModel");
    lua.Class<UIModelStage, CSGUI::CSGUIWidgetBase>("UIModelStage")
        .DescribedFields()
        .Method("Init", &UIModelStage::Init)
        .Method("ActiveTouch", &UIModelStage::ActiveTouch)
        .Method("SetMainModel", &UIModelStage::SetMainModel)
        .Method("SetWeapon", &UIModelStage::SetWeapon)
        .Method("DestroyObj", &UIModelStage::DestroyObj)
        .Field("_Model", &UIModelStage::_Model);

    lua.Statics("ActorModelBuilder")
        // The data asset that names the body and part tables, by its path, such as
        // "config/setting/body_parts.json".
        .Static("LoadModelConfig", [](const std::string& path) {
            // The path is taken relative to the writable folder. The bytes stay in a local so that
            // they outlive the text made from them until LoadModelConfig returns.
            const engine::Bytes text =
                ConfigData::DataLoader::ReadData(GameCore::GamePath::WritablePath(), path);
            ActorModelBuilder::LoadModelConfig(engine::AsText(text));
        });
}

// The game facade's old stage for figures in windows; the windows now carry their own.
LUA_BINDINGS(lua) {
    auto facade = lua.Statics("GameInterface");
    // Both calls stay bound and do nothing, so that scripts that still make them run on without an
    // error.
    facade.Static("UIActorScene_Show", [](int, int) {});
    facade.Static("UIActorScene_Hide", [] {});
}

// The scene facade's preloading of the figures that a scene will show.
LUA_BINDINGS(lua) {
    lua.Statics("SceneInterface").Static("PreloadModelAssetList", [](std::optional<std::vector<int>> ids) {
        // A script may leave the list out; the loader then gets an empty one and not an absent
        // one.
        GameLogic::PreloadModelAssetLoader::Instance().PreloadModelAssetList(
            ids.value_or(std::vector<int>()));
    });
}

}  // namespace ActorSystem
