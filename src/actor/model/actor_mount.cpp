/*
 * Seats an actor on a second Actor component that is added to the same node. Mount starts loading
 * the mount's model, OnMountLoadFinish seats the rider once it is there, and LateStep then puts
 * the rider's model root at the saddle point. Dismount undoes the seating. mMountID holds the
 * wanted mount, 0 for none, and survives while mounts are hidden so that ShowMount can bring the
 * mount back.
 */
#include "actor/anim/actor_animation_id.h"
#include "actor/model/actor.h"
#include "actor/model/forwarding.h"
#include "config/models/common_config_model.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"

namespace ActorSystem {

void Actor::Mount(int id, bool queueLoad) {
    // While mounts are hidden or the node is inactive, only the id is noted. ShowMount(true)
    // mounts it later.
    if (!IsShowMount || !GetNode().ActiveInHierarchy()) {
        mMountID = id;
        return;
    }
    if (id == 0) {
        mMountID = 0;
        UnMount(false);
        return;
    }
    // The mount actor is created once and reused, so its load callback is registered only here.
    if (!mMountActor) {
        mMountID = id;
        const engine::Handle<Actor> mount = GetNode().AddComponent<Actor>();
        mount->EnableShadow(mCastShadow, mRecvShadow);
        mount->SetBodyLoadCallback({this, &Actor::OnMountLoadFinish}, {});
        mMountActor = mount;
    } else {
        // UnMount sets mMountID to 0, so the new id must be stored after it. The other way round,
        // row 0 would be loaded and OnMountLoadFinish would refuse to seat the rider.
        UnMount(false);
        mMountID = id;
        mountSwitchCallBack.CallIfSet();
    }
    ForwardTo(mMountActor, [&](Actor& mount) { mount.LoadMainAsset(mMountID, queueLoad); });
}

void Actor::OnMountLoadFinish(AttachmentSlot& /*slot*/, bool /*changeSkeleton*/) {
    // Seated whatever the new row changed: a row of the same bundle with another skin seats the rider too.
    if (mMountID == 0 || !mMountActor) {
        return;
    }
    SetMountGameObjectActive(true);
    MountActor(*mMountActor);
}

void Actor::MountActor(Actor& mount) {
    const ConfigData::commonconfig* common = ConfigData::CommonConfigModel::GetConfig();
    const engine::Handle<engine::Transform> saddle =
        common ? mount.GetAttachmentPoint(common->HP_MOUNT, true) : engine::Handle<engine::Transform>();
    if (!saddle) {
        engine::LogError("Not Exit HP_MOUNT!");
        return;
    }
    if (mActiveMountActor) {
        return;
    }
    _mountHP = saddle;
    mActiveMountActor = &mount;
    ActorModelBuilder* rider = _modelBuilder.Get();
    ActorModelBuilder* carrier = mount._modelBuilder.Get();
    bool pose_changed = false;
    if (rider && carrier) {
        // The rider takes over the mount's pose under the mount's priority, and Dismount removes
        // it by that priority.
        ModelPoseManager& poses = carrier->PoseManager();
        pose_changed =
            rider->PoseManager().AddPose(poses.CurrentPriority(), poses.poseID(), poses.heightOffset());
    }
    if (mount._modelRoot) {
        mount._modelRoot->GetNode().SetActive(true);
    }
    // Runs before the rider's own SetAnimator, so the mount takes the animation the rider arrived
    // with. The rider itself is then reduced to run or idle.
    mount.RunAnimator(CurrentAnimationID(), false, GetSpeed());
    using ActorAnimator::ActorAnimationID;
    SetAnimator(
        CurrentAnimationID() == ActorAnimationID::eRun ? ActorAnimationID::eRun : ActorAnimationID::eIdle,
        false);
    if (pose_changed) {
        ResetAnimationPose();
    }
    if (_modelRoot) {
        // LateStep overwrites the position from now on; Dismount restores this one.
        _beforeMountLocalPostion = _modelRoot->LocalPosition();
    }
    if (carrier && carrier->mainSlot()) {
        mountCallBack.CallIfSet(*carrier->mainSlot(), true);
    }
}

void Actor::UnMount(bool isImmediate) {
    mMountID = 0;
    Dismount(isImmediate);
}

// Keeps mMountID, unlike UnMount, which is what lets ShowMount(false) be followed by
// ShowMount(true) with the same mount.
void Actor::Dismount(bool isImmediate) {
    SetMountGameObjectActive(false);
    _mountHP = {};
    Actor* mount = mMountActor.Get();
    if (!mount) {
        return;
    }
    if (Actor* ridden = mActiveMountActor.Get()) {
        ActorModelBuilder* rider = _modelBuilder.Get();
        ActorModelBuilder* carrier = ridden->_modelBuilder.Get();
        if (rider && carrier && rider->PoseManager().RemovePose(carrier->PoseManager().CurrentPriority())) {
            ResetAnimationPose();
        }
        mActiveMountActor = {};
    }
    SetAnimator(CurrentAnimationID(), false);
    if (_modelRoot) {
        _modelRoot->SetLocalPosition(_beforeMountLocalPostion);
    }
    // A set callback takes over what happens to the mount's model, unless the dismount is
    // immediate; otherwise the model is hidden here.
    if (unMountCallBack && !isImmediate) {
        unMountCallBack();
    } else {
        mount->SetModelRootUnVisible();
    }
}

bool Actor::ShowMount(bool show) {
    if (show == IsShowMount) {
        return false;
    }
    // Must be set before Mount is called, since Mount only notes the id while this is false.
    IsShowMount = show;
    if (mMountID == 0) {
        return false;
    }
    if (show) {
        Mount(mMountID, false);
    } else {
        Dismount(false);
    }
    return true;
}

void Actor::SetMountGameObjectActive(bool active) {
    // Only a real change counts, so an actor adds at most one to s_riders. Calling with true twice
    // adds 1, not 2, and LateStep can rely on 0 meaning that nobody rides.
    if (active != m_isMountGameObjectActive) {
        s_riders += active ? 1 : -1;
        m_isMountGameObjectActive = active;
    }
}

void Actor::LateStep() {
    // Most figures ride nothing, and the first look at this actor's fields would wait on memory.
    if (s_riders == 0) {
        return;
    }
    if (m_isMountGameObjectActive && _modelRoot && _mountHP) {
        _modelRoot->SetPosition(_mountHP->Position());
    }
}

}  // namespace ActorSystem
