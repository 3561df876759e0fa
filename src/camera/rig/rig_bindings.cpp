/*
 * Opens the map camera, its tweener, the radial blur and the camera path classes to Lua, and adds
 * one camera question to the options' table. Calls go straight to the bound C++ method, except
 * where a lambda adapts the signature or looks the rig up first. Those lookups ask
 * MapCamera::Instance() at the time of the call, so scripts may call them while no rig exists. The
 * quoted names are what scripts use, and changing one breaks its callers even though the C++ still
 * builds.
 */
#include "camera/paths/camera_path_manager.h"
#include "camera/rig/map_camera.h"
#include "camera/rig/map_camera_tweener.h"
#include "camera/screen/radial_blur_animation.h"
#include "effects/mapevents/map_event_interface.h"
#include "engine/lua/bindings.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"

// The rows that the rig applies are not open to the scripts, so its row operations answer whether a row was
// found.

namespace GameLogic {

using engine::Ease;

LUA_BINDINGS(lua) {
    // A member of the map events' registry that only the rig can carry out.
    lua.Class<GameEffects::MapEventInterface>("MapEventInterface")
        .Method("PlayMapCameraAnimation",
                [](GameEffects::MapEventInterface& /*events*/) {
                    // The events object is not used. The rig is looked up anew on each call, and
                    // the call does nothing while there is none.
                    if (const engine::Handle<MapCamera> rig = MapCamera::Instance()) {
                        rig->PlayMapCameraAnimation();
                    }
                })
        .Static("PlayMapCameraAnimation", [] {
            // The same action registered as a static, for callers that hold no events object. Both
            // forms must keep doing the same thing.
            if (const engine::Handle<MapCamera> rig = MapCamera::Instance()) {
                rig->PlayMapCameraAnimation();
            }
        });
    // The base named here is the plain component, so the described fields of MapCameraRootBase are
    // brought in by a call of their own. The setter of SupportLustrel is empty: an assignment from
    // a script is accepted and dropped. MapCameraTweener and mapCamera are given a getter alone.
    lua.Class<MapCamera, engine::Component>("MapCamera")
        .DescribedFields()
        .DescribedFields<MapCameraRootBase>()
        .StaticProperty("Instance", &MapCamera::Instance)
        .Property(
            "Target",
            [](const MapCamera& self) {
                // The target is held weakly and may be gone by now, so it is tested before it is
                // read. A script then gets an empty creature handle.
                return self.Target().IsVaildSafe() ? self.Target().Object() : engine::Handle<Creature>();
            },
            &MapCamera::SetTarget)
        .Method("SetLookAt", &MapCamera::SetLookAt)
        .Method("SetMapCameraParams",
                [](MapCamera& self, int id, bool store, float speed, Ease ease) {
                    return self.SetMapCameraParams(id, store, speed, ease) != nullptr;
                })
        .Method("RestoreDefaultCameraParams",
                [](MapCamera& self, float speed, Ease ease) {
                    return self.RestoreDefaultCameraParams(speed, ease) != nullptr;
                })
        .Method("RestoreStoredCameraParams", &MapCamera::RestoreStoredCameraParams)
        .Method("EnableMapCamera", &MapCamera::EnableMapCamera)
        .Method("IsMapCameraEnabled", &MapCamera::IsMapCameraEnabled)
        .Method("StopRender", &MapCamera::StopRender)
        .Method("ResetCameraPositionNow", &MapCamera::ResetCameraPositionNow)
        .Method("ForceUpdate", &MapCamera::ForceUpdate)
        .Method("Zoom", &MapCamera::Zoom)
        .Method("SetDistance", &MapCamera::SetDistance)
        .Method("TestApplyCameraCfg", &MapCamera::TestApplyCameraCfg)
        .Method("SwitchCameraSpaceEffect", &MapCamera::SwitchCameraSpaceEffect)
        .Method("TweenkitZoom", &MapCamera::TweenkitZoom)
        .Method("TweenkitPunch", &MapCamera::TweenkitPunch)
        .Method("TweenkitPunchRelative", &MapCamera::TweenkitPunchRelative)
        .Method("DOShakePosition", &MapCamera::DOShakePosition)
        .Method("DoShakeAction", &MapCamera::DoShakeAction)
        .Method("EnableSwitchSceneEffect", &MapCamera::EnableSwitchSceneEffect)
        .Property("SupportLustrel", &MapCamera::SupportLustrel, [](MapCamera&, bool) {})
        .Property("MapCameraTweener", &MapCamera::Tweener)
        .Property("mapCamera", &MapCamera::mapCamera)
        .Field("followSpeedRatio", &MapCamera::followSpeedRatio)
        .Field("SpotOnPosition", &MapCamera::SpotOnPosition)
        .Field("_LookAtOffset", &MapCamera::_LookAtOffset)
        .Method("EnableDoubleCameraMode", &MapCamera::EnableDoubleCameraMode)
        .Method("OpenBackCamera", &MapCamera::OpenBackCamera);

    // Scripts reach this object through the MapCameraTweener property of the map camera above.
    lua.Class<MapCameraTweener, engine::Component>("MapCameraTweener")
        .Method("StartTweenZoom", &MapCameraTweener::StartTweenZoom)
        .Method("StartTweenRotationSpeed", &MapCameraTweener::StartTweenRotationSpeed)
        .Method("StartTweenTranslationSpeed", &MapCameraTweener::StartTweenTranslationSpeed)
        .Method("StartTweenFOV", &MapCameraTweener::StartTweenFOV);

    // The strengths, eases and durations come from the class's own Describe. A script sets them
    // and then calls Startup; the running animation reads them on each frame, so a later change
    // also takes effect in mid-run.
    lua.Class<RadialBlurAnimation, engine::Component>("RadialBlurAnimation")
        .DescribedFields()
        .Method("Startup", &RadialBlurAnimation::Startup);

    // Only these two calls are bound for the path manager, and none of its fields.
    lua.Class<CameraPathFunc::CameraPathManager, engine::Component>("CameraPathManager")
        .Method("StartPathAnim", &CameraPathFunc::CameraPathManager::StartPathAnim)
        .Method("PathFinish", &CameraPathFunc::CameraPathManager::PathFinish);

    // CallExcute and Clearn must stay spelled this way, since scripts look them up by these
    // strings.
    lua.Class<CameraPathFunc::CameraFuncManager, engine::Component>("CameraFuncManager")
        .Method("CallExcute", &CameraPathFunc::CameraFuncManager::CallExcute)
        .Method("Clearn", &CameraPathFunc::CameraFuncManager::Clearn);
}

// The options' question on the map camera: false while there is none. The scripts may set it, to no effect.
LUA_BINDINGS(lua) {
    // Added as a property of a static table, so scripts read it like a value although it is worked
    // out at each read.
    lua.Statics("OptionInterface")
        .StaticProperty(
            "CameraEffects_SupportBeautify",
            [] {
                // The handle is tested first, and the && keeps SupportBeautify from being called
                // on an empty one.
                const engine::Handle<MapCamera> camera = MapCamera::Instance();
                return camera && camera->SupportBeautify();
            },
            [](bool) {});
}

}  // namespace GameLogic
