/*
 * Builds a stage object that loads its scenery asynchronously and carries a row of character
 * viewers as children. Create makes the node and starts the load; OnGroupLoaded clones the
 * template under it and reports once. ShowModel does not wait for that load, so characters may be
 * placed before the scenery is there. DestorySelf ends both paths through the isDestroy flag.
 */
#include "actor/uiscene/display_character_group.h"

#include "engine/assets/trees/template.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(DisplayCharacterGroup, engine::Component);

engine::Handle<DisplayCharacterGroup> DisplayCharacterGroup::Create(const std::string& stageAssetPath,
                                                                    const std::string& roleDisplayAssetPath,
                                                                    engine::Vector3 pos, CreateFinish func) {
    // Refused before the node is made, so a failed call leaves nothing behind in the scene.
    if (stageAssetPath.empty() || roleDisplayAssetPath.empty()) {
        return {};
    }
    const engine::Handle<engine::Node> node = engine::Node::Create("DisplayCharacterGroup");
    node->GetTransform().SetPosition(pos);
    const engine::Handle<DisplayCharacterGroup> group = node->AddComponent<DisplayCharacterGroup>();
    group->Init(stageAssetPath, roleDisplayAssetPath, std::move(func));
    return group;
}

void DisplayCharacterGroup::DidWake() {
    // A scene change will not clear the group away, so its owner has to end it with DestorySelf.
    GetNode().KeepAcrossScenes();
}

void DisplayCharacterGroup::Init(const std::string& stageAssetPath, const std::string& rolePath,
                                 CreateFinish func) {
    // All fields are set before the load is requested, so OnGroupLoaded finds them ready whenever
    // it runs.
    isDestroy = false;
    displayGroup = this;
    roleDisplayAssetPath = rolePath;
    stageCreateFinish = std::move(func);
    m_Loader = GetNode().GetOrAddComponent<Loaders::AssetRefGameObjectLoaderMono>();
    m_Loader->LoadAsset(stageAssetPath, "", {this, &DisplayCharacterGroup::OnGroupLoaded}, {}, true,
                        Loaders::eABLoadPriority::eMid);
}

void DisplayCharacterGroup::OnGroupLoaded(const engine::Values& /*args*/,
                                          const engine::Shared<engine::Template>& asset) {
    // A failed load also ends here: no template is cloned and the callback is not called.
    if (!asset || isDestroy) {
        return;
    }
    engine::Clone(asset->Root(), &GetNode());
    // Dropped before the call: the script may destroy the group inside it.
    const CreateFinish finish = std::exchange(stageCreateFinish, nullptr);
    finish.CallIfSet(displayGroup);
}

// Gives null when the viewer in that slot has been destroyed, since the list holds handles and
// does not keep viewers alive.
UIActor* DisplayCharacterGroup::Viewer(int index) const {
    return engine::At(actorList, index).Get();
}

void DisplayCharacterGroup::ShowModel(int index, int modelId, int weaponId, int wingId, float scale,
                                      engine::Vector3 pos) {
    if (isDestroy) {
        throw engine::Error("{0}: ShowModel after DestorySelf", GetNode().Name());
    }
    // Slots are filled densely: the next free index appends a viewer.
    if (index < 0 || index > static_cast<int>(actorList.size())) {
        throw engine::IndexError("{0}: character slot {1} of {2}", GetNode().Name(), index, actorList.size());
    }
    engine::Handle<UIActor> viewer;
    if (index < static_cast<int>(actorList.size())) {
        viewer = actorList[static_cast<std::size_t>(index)];
        // Only the model changes on a reused viewer; weapon, wing, position and scale are set
        // again below, as for a new one.
        engine::Require(viewer, GetNode()).ChangeModel(modelId);
    } else {
        viewer = UIActor::Create(roleDisplayAssetPath, modelId, 0, 0);
        // Being a child of the group, the viewer moves with it, and the position and scale given
        // below are relative to the group.
        viewer->GetTransform().SetParent(&GetTransform(), engine::Placement::KeepLocal);
        viewer->GetTransform().SetLocalRotation({1, 0, 0, 0});
        actorList.push_back(viewer);
    }
    UIActor& shown = engine::Require(viewer, GetNode());
    shown.LoadWeapon(weaponId);
    shown.LoadAttachment(static_cast<int>(eBodyParts::HP_WING), wingId);
    shown.GetTransform().SetLocalPosition(pos);
    shown.GetTransform().SetLocalScale(engine::Vector3(scale));
}

void DisplayCharacterGroup::DestorySelf() {
    // Set first, because the node lives on until the end of the frame: a load that finishes in
    // between is ignored, and ShowModel raises an error.
    isDestroy = true;
    stageCreateFinish = nullptr;
    engine::Destroy(&GetNode());
    // The list is emptied before the walk, so ViewerCount is already 0 while the viewers are being
    // destroyed, and code they call cannot change the list being walked.
    for (const engine::Handle<UIActor>& viewer : std::exchange(actorList, {})) {
        if (viewer) {
            viewer->DestroySelf();
        }
    }
}

}  // namespace ActorSystem
