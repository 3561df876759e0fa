/*
 * Switches the bloom of the map camera's child camera on or off, looking up the camera and its
 * bloom afresh on each call, so no handle is kept between calls.
 */
#include "effects/materials/image_effect_manager.h"

#include "camera/rig/map_camera.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "graphics/screen/bloom_image_effect.h"

namespace GameEffects {

void ImageEffectManager::SetEnableBloom(bool enable) {
    const engine::Handle<GameLogic::MapCamera> map_camera = GameLogic::MapCamera::Instance();
    if (!map_camera || !map_camera->ChildCamera) {
        return;
    }
    if (const auto bloom = map_camera->ChildCamera->GetNode().GetComponent<GameLogic::Bloom_ImageEffect>()) {
        bloom->SetEnabled(enable);
    }
}

}  // namespace GameEffects
