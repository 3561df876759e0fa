#pragma once

#include <string>
#include <vector>

#include "actor/uiscene/ui_actor.h"
#include "engine/base/delegate.h"
#include "resources/holders/asset_ref_loader.h"

namespace ActorSystem {

/// Several characters shown together: a group template by asset name and, before it, one window viewer per
/// character slot, each with its own copy of the role display template. The group object outlives scene
/// loads.
class DisplayCharacterGroup : public engine::Component {
public:
    using CreateFinish = engine::Delegate<void(engine::Handle<DisplayCharacterGroup> group)>;

    /// None when either path is empty. `func` hears once, with the group, when its template is in place.
    static engine::Handle<DisplayCharacterGroup> Create(const std::string& stageAssetPath,
                                                        const std::string& roleDisplayAssetPath,
                                                        engine::Vector3 pos, CreateFinish func);

    /// The index just past the viewers appends one; an index beyond it raises IndexError. Wing 0 takes the
    /// wing off.
    void ShowModel(int index, int modelId, int weaponId, int wingId, float scale, engine::Vector3 pos);
    /// Takes the viewers down at once and the group at the end of the frame; the callback never comes after.
    void DestorySelf();

    int ViewerCount() const { return static_cast<int>(actorList.size()); }
    UIActor* Viewer(int index) const;
    bool IsDestroyed() const { return isDestroy; }

private:
    void DidWake() override;
    void Init(const std::string& stageAssetPath, const std::string& rolePath, CreateFinish func);
    void OnGroupLoaded(const engine::Values& args, const engine::Shared<engine::Template>& asset);

    /// The group as its script callback is given it.
    engine::Handle<DisplayCharacterGroup> displayGroup;
    bool isDestroy = false;
    std::string roleDisplayAssetPath;
    std::vector<engine::Handle<UIActor>> actorList;
    engine::Handle<Loaders::AssetRefGameObjectLoaderMono> m_Loader;
    CreateFinish stageCreateFinish;
};

}  // namespace ActorSystem
