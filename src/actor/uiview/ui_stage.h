#pragma once

#include "actor/model/actor.h"
#include "actor/uiview/follow_camera.h"

namespace ActorSystem {

/// A model on a numbered root of a stage: an actor on a node "ActorTransform_<index>" under the stage's
/// parent transform, rebuilt only when its model id changes; -1 takes it away.
class UIStageActor : public engine::Component {
public:
    /// Adds one to `node` and builds its actor.
    static engine::Handle<UIStageActor> Create(engine::Node& node, int index,
                                               engine::Handle<engine::Transform> parent,
                                               engine::Handle<FollowCamera> followCamera, int modelID,
                                               engine::Vector3 pos, float scale, int animationID,
                                               engine::Quaternion rotation);

    /// Stores only.
    void Init(int index, engine::Handle<engine::Transform> parent, engine::Handle<FollowCamera> followCamera,
              int modelID, engine::Vector3 pos, float scale, int animationID, engine::Quaternion rotation);
    void RefreshData(int modelID, float scale, int animationID);
    void CreatActor();
    void LoadAttachment(int part, int partid);
    /// The index, when `instanceId` is that of this component's node; else -1.
    int CheckActor(int instanceId) const;

    Actor* GetActor() const { return _actor.Get(); }
    engine::Transform* ActorRoot() const { return actor_root.Get(); }

private:
    void OnMainAssetLoaded(AttachmentSlot& slot, bool changeSkeleton);

    engine::Handle<engine::Transform> actor_root;
    int _index = 0;
    engine::Handle<engine::Transform> _parent_root;
    engine::Handle<Actor> _actor;
    int _modelID = -1;
    int _animationID = -1;
    engine::Vector3 _pos{0};
    engine::Quaternion _rotation{1, 0, 0, 0};
    engine::Handle<FollowCamera> _FollowCamera;
    float _scale = 1;
    int _lastmodelID = -1;
};

/// Floating texts that a stage's objects carry outlive the stage.
class UIMovieStage : public engine::Component {
private:
    void WillDestroy() override;
};

}  // namespace ActorSystem
