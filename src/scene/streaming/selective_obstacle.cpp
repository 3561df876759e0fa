/*
 * Switches navigation obstacles for ways that only some players may take, and shows an NPC's model
 * on a map. An obstacle is disabled on waking, so a way stays open until SetActive(true) closes
 * it; Init is the step that creates and shapes the obstacle beforehand.
 */
#include "scene/streaming/selective_obstacle.h"

#include "engine/assets/trees/template.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/loading/scene_default.h"

namespace SceneMap {

void SelectiveObstacle::Describe(engine::Type<SelectiveObstacle>& type) {
    type.Field("mType", &SelectiveObstacle::mType).Field("mValue", &SelectiveObstacle::mValue);
}

// On a node without an obstacle the handle stays empty, and SetActive then does nothing.
void SelectiveObstacle::DidWake() {
    mObstacle = GetComponent<engine::NavMeshObstacle>();
    if (mObstacle) {
        mObstacle->SetEnabled(false);
    }
}

void SelectiveObstacle::SetActive(bool value) {
    if (mObstacle && mObstacle->Enabled() != value) {
        mObstacle->SetEnabled(value);
    }
}

void SelectiveObstacle::Init() {
    mObstacle = GetNode().GetOrAddComponent<engine::NavMeshObstacle>();
    mObstacle->SetCenter({0, 0, 0});
    mObstacle->SetSize({1, 100, 1});
    mObstacle->SetCarving(true);
    mObstacle->SetCarveOnlyStationary(true);
    mObstacle->SetCarvingMoveThreshold(0.1f);
    mObstacle->SetCarvingTimeToStationary(0.5f);
    // When the wall layer has no mask bit, the node keeps the layer it had.
    if (SceneDefault::MaskOf(SceneDefault::LAYER_WALL) != 0) {
        GetNode().SetLayer(SceneDefault::LAYER_WALL);
    }
}

void SceneNPC::Describe(engine::Type<SceneNPC>& type) {
    type.Field("posx", &SceneNPC::posx)
        .Field("posz", &SceneNPC::posz)
        .Field("modelID", &SceneNPC::modelID)
        .Field("modelAssetBundle", &SceneNPC::modelAssetBundle)
        .Field("modelName", &SceneNPC::modelName)
        .Field("showModel", &SceneNPC::showModel);
}

void SceneNPC::DidStart() {
    GetNode().SetName("npc");
}

void SceneNPC::FlushShowModle(engine::Shared<engine::Template> model) {
    // The old clone goes first, so that one model at most stands under the node; an empty template
    // just removes it.
    if (_npcModel) {
        engine::DestroyNow(_npcModel);
    }
    showModel = std::move(model);
    if (showModel) {
        _npcModel = engine::Clone(showModel->Root(), engine::Handle<engine::Node>(&GetNode()));
    }
}

REGISTER_CLASS(SelectiveObstacle, engine::Component);
REGISTER_CLASS(SceneNPC, engine::Component);

}  // namespace SceneMap
