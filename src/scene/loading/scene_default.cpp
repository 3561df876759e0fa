/*
 * Takes the layer numbers from the engine by name and derives TOUCHMASK from three of them; the
 * mask is a snapshot, so a later change to one of those layers needs RecomputeMask again.
 */
#include "scene/loading/scene_default.h"

#include "engine/scene/graph/layers.h"

namespace SceneMap {

void SceneDefault::Initialize() {
    LAYER_TOUCH_GROUND = engine::Layers::Find("TouchGroundLayer");
    LAYER_NAV = engine::Layers::Find("NavMeshLayer");
    LAYER_ACTOR = engine::Layers::Find("ActorLayer");
    LAYER_PLAYER = engine::Layers::Find("PlayerLayer");
    LAYER_SHADOWCAST = engine::Layers::Find("ShadowCaster");
    LAYER_SHADOWRECEIVE = engine::Layers::Find("ShadowReceiver");
    LAYER_3DGUI = engine::Layers::Find("3DGUI");
    LAYER_OUTUI = engine::Layers::Find("OutUI");
    LAYER_WALL = engine::Layers::Find("WALL");
    LAYER_SCENE_VISIBLE = engine::Layers::Find("SCENE_VISIBLE");
    LAYER_SCENE_INVISIBLE = engine::Layers::Find("SCENE_INVISIBLE");
    RecomputeMask();
}

void SceneDefault::RecomputeMask() {
    TOUCHMASK = MaskOf(LAYER_NAV) | MaskOf(LAYER_TOUCH_GROUND) | MaskOf(LAYER_ACTOR);
}

// The range test comes before the shift, since shifting by -1 or by 32 is undefined; layer 9 gives
// 512.
int SceneDefault::MaskOf(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
}

}  // namespace SceneMap
