#pragma once

#include <cstdint>
#include <string>

#include "actor/model/body_parts.h"
#include "engine/anim/animation_driver.h"
#include "engine/base/handle.h"
#include "engine/base/ordered_map.h"
#include "entity/objects/movable_scene_object.h"

/// The body layer of a creature. Its members live by topic:
///   creature_base.cpp        animation pass-throughs, materials, followers and the despawn steps
///   creature_body.cpp        body, parts, weapon, hair, flag, the capsule's size and the blob shadow

namespace ActorAnimator {
class ActorAnimControl;
}

namespace GameLogic {

class ShadowNode;

/// What the command and behaviour-tree code asks of a creature's animation.
class IAnimatorObject {
public:
    virtual ~IAnimatorObject() = default;

    /// Null without a model.
    virtual ActorAnimator::ActorAnimControl* BodyAnimator() const = 0;
    /// -1 without a model.
    virtual int CurrentAnimationID() const = 0;
    virtual void SetAnimatorSpeed(float speed) = 0;
    /// A negative id plays nothing.
    virtual void RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) = 0;
    virtual void StopAnimator() = 0;
    virtual void SetAnimatorOverrideController(int id) = 0;
    virtual void SetRuntimeAnimatorController(int id) = 0;
    virtual void ResetAnimation() = 0;
};

/// What a creature looks like: its body model and parts on its actor model, the animation calls, its capsule
/// sized from the body configuration, its blob shadow and its followers. It holds no game rules, and every
/// operation does nothing without a model unless it says otherwise.
class CreatureBase : public MovableSceneObject, public IAnimatorObject {
public:
    static void Describe(engine::Type<CreatureBase>& type);

    CreatureBase();

    engine::Collider* ThisCollider() const override;
    /// Sets the blob shadow up again.
    void ReSetupVisible() override;
    /// Records the id even without a configuration, so that a second call stays silent. Loads queued while
    /// the creature is invisible.
    void ChangeBody(std::int32_t bodyID) override;
    /// Part id 0 takes the part off.
    void ChangeBodyPart(ActorSystem::eBodyParts part, std::int32_t partID) override;

    // IAnimatorObject; RunAnimator, StopAnimator and ResetAnimation are also this class's own virtuals, so an
    // override in a kind answers both.
    ActorAnimator::ActorAnimControl* BodyAnimator() const override;
    int CurrentAnimationID() const override;
    void SetAnimatorSpeed(float speed) override;
    void RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) override;
    void StopAnimator() override;
    void SetAnimatorOverrideController(int id) override;
    void SetRuntimeAnimatorController(int id) override;
    void ResetAnimation() override;

    /// True here.
    virtual bool IsVisible() const { return true; }
    virtual void SetIsVisible(bool /*value*/) {}
    void RunAnimatorIdle() { RunAnimator(0, false, 1); }
    /// 0 takes both hands' parts off; otherwise the weapon goes on the hand its configuration names.
    virtual void ChangeWeapon(std::int32_t new_value);
    /// Only a recorded part is taken off.
    virtual void RemoveBodyPart(ActorSystem::eBodyParts part);
    /// The model's attachment point of that key.
    virtual void HideBodyPart(bool hide, const std::string& key);
    /// None for a negative shadow type; a real shadow when the entity-shadow option is on, else one blob.
    virtual void SetupShadow();

    bool IsAnimationIdle() const;
    int CurrentAnimationPose() const;
    void SwitchToBornAnimator();
    void SwitchToNormalAnimator();
    void SwitchToAnimator(int id, engine::CullingMode mode);
    void SetAnimationPose(int iPose, bool trigger);
    /// These two work without a model's presence test.
    void ReplaceAnimationID(int keyID, int valueID);
    void RemoveAnimationID(int keyID);
    /// The effect handle, -1 without a model.
    std::int32_t PlayEffect(const std::string& hangPoint, std::int32_t effectID, bool attach);

    void HideWeapon(bool hide);
    /// Bits 0 to 15 the hair part, 16 to 23 the face, 24 to 31 the hat byte (kept only).
    void UpdateHair(std::uint32_t hairID);
    void ChangeWing(std::int32_t wingID) { ChangeBodyPart(ActorSystem::eBodyParts::HP_WING, wingID); }
    /// Bit 22 wears the flag hat.
    void ChangeFlag(std::uint32_t newvalue);
    /// Capsule, hit sizes and shadow scale from the body configuration.
    void SetupCharacterController(std::int32_t bodyID);

    void SwitchMaterial(int id);
    void RestoreMaterial();

    // Followers, kept by the entity manager by this creature's handle and a key.
    void CreateFollower(int index, int modelID, float speed, float radiu, bool follow);
    void SetFollowerSpeed(int key, float speed);
    void EnableFollow(int key, bool follow);
    void DestroyFollower(int key);
    void DestroyAllFollower();
    void EnableAllFollow(bool follow);
    void FollowerMount(int key, int mountID);
    void FollowerUnMount(int key) { FollowerMount(key, 0); }

    int DefaultAnimID() const { return mDefaultAnimationID; }
    void SetDefaultAnimID(int id) { mDefaultAnimationID = id; }
    engine::Handle<ShadowNode> ShadowNodeOf() const { return mShadowNode; }
    /// Where the head-over display and the floating texts hang.
    void SetHeadOverNodes(engine::Handle<engine::Node> billBoard, engine::Handle<engine::Node> floatingText) {
        mBillBoardNode = billBoard;
        mFloatingTextNode = floatingText;
    }
    engine::Handle<engine::Node> BillBoardNode() const { return mBillBoardNode; }
    engine::Handle<engine::Node> FloatingTextNode() const { return mFloatingTextNode; }

    /// Body part number to part id; part 0 is the body model.
    engine::OrderedMap<int, int> BodyMountInfo;

protected:
    /// The model after the delay, the blob shadow back to its pool, the followers destroyed; deselects.
    void DODespawnSelf(float delay);
    void DODespawnSelfImmediate();

    engine::Handle<engine::Node> mBillBoardNode;
    engine::Handle<engine::Node> mFloatingTextNode;
    engine::Handle<ShadowNode> mShadowNode;
    std::uint16_t mHairID = 0;
    std::uint8_t mFaceID = 0;
    std::uint8_t mHatID = 0;
    /// 0 for none; the mount layer sets it.
    std::int32_t mMountID = 0;
    /// Played after a skeleton change.
    std::int32_t mDefaultAnimationID = 0;
    /// The hit-mass centre's offset from the position.
    engine::Vector3 mHitMassCenter{0, 0, 0};
};

}  // namespace GameLogic
