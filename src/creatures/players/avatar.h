#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "entity/creature/creature.h"
#include "resources/holders/asset_ref_loader.h"

namespace engine {
class Template;
}

namespace NetWorkUnit {
class actor_attr;
}

namespace ActorSystem {
class AttachmentSlot;
class FlowObject;
class FollowObject;
class MountAnimation;
class WingAnimation;
}  // namespace ActorSystem

namespace GameLogic {

/// The creature of a player character, base of the main player and of the other players. Its looks follow
/// the actor record that the server keeps (body, hair, wing, weapon, mount, halo, rune, hidden outfit parts,
/// the orbiting treasure and the state flag); it has an awake form, a swim and boat state, tracks the map
/// region it stands in, and keeps the attack relation between two players.
class Avatar : public Creature {
public:
    enum class FlowType : std::int32_t { FaBao = 1, Other = 2, Flag = 3 };
    /// The slots of the loaders of the decorations.
    enum class LoaderIndex : std::int32_t { eFabao = 0, eOther = 1, eFlag = 2 };
    /// Outfit parts that are no body part.
    enum class eOutfitParts : std::int32_t { FABAO = -1, HALO = -2, RUNE = -3, FLAG = -4 };

    static constexpr int kFlagModel = 1001;
    static constexpr std::uint32_t kFlagStateBit = 0x400000;
    static constexpr int kReliveBehavior = 2;
    // The swim and boat bits of the swim state.
    static constexpr std::uint32_t kSwimSceneBit = 0x20;
    static constexpr std::uint32_t kInWaterBit = 0x04;
    static constexpr std::uint32_t kLargeBoatBit = 0x10;
    static constexpr std::uint32_t kSmallBoatBit = 0x08;
    static constexpr int kLargeBoat = 24117;
    static constexpr int kSmallBoat = 24116;
    static constexpr int kWaterSound = 31;

    static void Describe(engine::Type<Avatar>& type);

    /// Null when the record is of another kind.
    NetWorkUnit::actor_attr* attribute() const { return m_attribute; }

    bool IsDead() const override;
    std::int32_t BodyID() const override;
    /// The record's attack speed in attacks a second, and its whole 64-bit values; 0 without a record.
    float AttackSpeed() const override;
    std::uint64_t HP() const override;
    std::uint64_t MAXHP() const override;
    std::uint32_t MP() const override;
    bool AwakeState() const { return mAwakeState; }
    /// The other side of the attack relation; null when there is none or it lives another life now.
    Avatar* BeAttackeder() const;
    engine::Handle<ActorSystem::FlowObject> flow() const { return m_flow; }
    engine::Handle<ActorSystem::FollowObject> follow() const { return m_follow; }
    bool IsSwimScene() const { return isSwimScene; }
    bool IsSwimState() const { return isSwimState; }
    bool IsBoat() const { return isBoat; }

    /// Comes back plain: not awake, not swimming, no relation, no decorations.
    void OnRecycle() override;
    void SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) override;
    void OnHPChange(std::uint64_t new_value, std::uint64_t old_value) override;
    void InitComponents(std::int32_t behaviorCount, bool collider2D, bool collider3D) override;
    void InitProperty() override;
    /// Placement and move speed from the record.
    void Relocate() override;
    void InitVisible() override;
    bool IntAttrChangeHandler(int key, std::int32_t old_value) override;
    void AddIntReactionSlots(IntSlotSet& slots) const override;
    bool UIntAttrChangeHandler(int key, std::uint32_t old_value) override;
    /// Announces a change of the fight value.
    void OnLongChange(int key, std::int64_t new_value, std::int64_t old_value) override;
    /// Refuses to show a part that the record hides.
    void HideBodyPart(bool hide, const std::string& key) override;
    void OnBodyPartChanged(int slot, bool changeSkeleton) override;
    void OnAttachmentChanged(int slot, bool changeSkeleton) override;
    bool CommandRelive() override;
    void Mount(std::int32_t id) override;
    /// `isRestoreWeanpon` puts the record's weapon back, unless awake or in a swim scene.
    void UnMount(bool isRestoreWeanpon) override;
    /// Body, hair, wing, weapon, treasure, halo and rune again; not the mount, the flag or the display.
    void RefreshVisible() override;
    /// Enables or disables every treasure copy.
    void SetFlowEnabled(bool flag) override;

    // Mount callbacks of the model.
    virtual void OnMountCallback(int slot, bool changeSkeleton);
    virtual void OnUnMountCallback();
    virtual void OnMountSwitchCallback();
    virtual void MountEffect();
    virtual void UnMountEffect();

    /// The swim and boat bits.
    void ShowSwimState(std::uint32_t bits);

    // The awake form.
    void PlayAwakeCommand(bool isAwake, int modelId, int wingId, int weaponId, int haloId, int runeId);
    bool CommandAwake(int modelId, int wingId, int weaponId, int haloId, int runeId);
    void ChangeAvatar(int modelId, int wingId, int weaponId, int haloId, int runeId, bool hideWing,
                      bool enableWingAni, bool hideFlow);
    void SetWingAnimationEnable(bool enable);

    // Hidden outfit parts: bit n of the show info hides body part n.
    void SetFacadeVisible(std::int32_t newvalue, std::int32_t oldvalue);
    void UpdateFacadeVisible(int part);
    bool IsFacadeVisible(int part) const;

    /// The name board's height for a mount model id, or 0 for none.
    void AdjustBilBoardMountOrNot(int modelId);

    // The treasure and the flag.
    void ChangeFlowObject(FlowType which, int id, LoaderIndex loaderIndex, int flowMode,
                          eOutfitParts outfitPart);
    void OnFlowObjectLoaded(FlowType which, int id, const engine::Shared<engine::Template>& prefab,
                            int flowMode);
    void ChangeFlagObject(int id, int flowMode);
    void OnFlowFlagLoaded(int id, const engine::Shared<engine::Template>& prefab, int flowMode);
    void DestoryFlowObjectByType(FlowType which);
    void ShowFlag(std::uint32_t state);
    /// The copies of the treasure now standing.
    const std::vector<engine::Handle<engine::Node>>& TreasureCopies() const;
    /// The model id shown for a type, 0 for none.
    int ShownFlowModel(FlowType which) const;

    // The attack relation between two players.
    void SetAggressor(Avatar& aggressor);
    void SetAttackeder(Avatar& attacker);
    void RelieveAttack();

    bool IsBodyLoaded() const;
    bool AttackMainPlayer() const { return mAttackMainPlayer; }

    /// The map region last reported, -1 before.
    int LastRegionIdx() const { return lastRegionIdx; }

protected:
    /// The command layers, then the region check.
    void FrameStep() override;
    /// The decorations go, then the creature's own destruction.
    void OnDestroy() override;

    /// Halo and rune from the record: none while awake or in a swim scene.
    int ShownHaloOrRune(int id) const { return (mAwakeState || isSwimScene) ? 0 : id; }
    void ApplyHaloAndRune();
    void CheckRegion();
    /// Every registered creature's head-over display asks its canvas conditions again.
    static void RefreshAllHUDConditions();
    /// Forgets the last region and cell, so that the next check reports the region again.
    void ForgetRegion();

    bool mAwakeState = false;
    bool isSwimScene = false;
    engine::Vector3 lastPos{0, 0, 0};

private:
    void OnBodySlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);
    void OnPartSlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);
    void OnMountSlotLoaded(ActorSystem::AttachmentSlot& slot, bool changeSkeleton);
    /// An effect of the wing's row is in: the wing's fade takes its materials too.
    void OnWingEffectLoaded(engine::Handle<engine::Node> effect);
    void MountRootUnVisible();
    void ApplyLooks();
    /// A copy of the template under the entity root, active.
    engine::Handle<engine::Node> MakeCopy(const engine::Shared<engine::Template>& prefab) const;
    void BuildTreasure(int id, const engine::Shared<engine::Template>& prefab);
    void DestroyTreasure();
    void DestroyDecorations();
    void LoadFlowModel(FlowType which, int id, LoaderIndex loaderIndex, int flowMode,
                       eOutfitParts outfitPart);

    NetWorkUnit::actor_attr* m_attribute = nullptr;
    engine::Handle<ActorSystem::WingAnimation> wingAni;
    bool isBoat = false;
    bool isSwimState = false;
    int lastRegionIdx = -1;
    int lastGridX = -1;
    int lastGridZ = -1;
    engine::Handle<ActorSystem::MountAnimation> _mountAni;
    /// Lives, not objects: the other player may go back to its pool and return as someone else.
    CreaturePtr mAggressor;
    CreaturePtr mBeAttackeder;
    std::map<std::int32_t, engine::Handle<engine::Node>> mFlowObjects;
    std::map<std::int32_t, std::vector<engine::Handle<engine::Node>>> mFlowList;
    std::map<FlowType, std::int32_t> mLoadFlowObjects;
    engine::Handle<ActorSystem::FlowObject> m_flow;
    engine::Handle<ActorSystem::FollowObject> m_follow;
    bool enableFabao = true;
    /// Set on a player who attacked the main player, and on one the main player attacked.
    bool mAttackMainPlayer = false;
    std::array<Loaders::AssetRefGameObjectLoader, 3> m_flowLoaders;
};

}  // namespace GameLogic
