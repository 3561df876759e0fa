#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"
#include "engine/math/vector.h"

namespace GameLogic {
class Creature;
}

namespace ActorSystem {

/// The developer's registry of client-only copies of the main player: each clone is another player's avatar
/// on a ring around the player, with a copy of the player's pet, registered with the entity manager under a
/// handle of its own. Only a developer panel adds it.
class ActorCloneManager : public GameCore::SharedSingletonBehaviour<ActorCloneManager> {
public:
    /// The top 16 bits of every handle that the panel makes.
    static constexpr std::int64_t kClientHandleTag = 7;

    static void Describe(engine::Type<ActorCloneManager>& type);

    /// Client handles made by the panel in this run; it never goes back.
    static inline std::int64_t mHandleCount = 0;
    /// 7 in the top 16 bits, the next count in the low 48.
    static std::int64_t NextClientHandle();

    const std::vector<std::int64_t>& HandleList() const { return handleList; }
    const std::unordered_map<std::int64_t, int>& HandleToVocation() const { return handleToVocation; }

    /// The new clone's handle; a `life` of 0 or less keeps it for ever. `vocation` is 0, 1 or 2 and raises
    /// otherwise. Without a main player nothing is made and the answer is 0.
    std::int64_t ClonePlayer(int vocation, float life);
    void DestoryCloneActor(std::int64_t handle);
    void HideCloneActor(std::int64_t handle);
    void ShowCloneActor(std::int64_t handle);
    void HideAllCloneActor();
    void ShowAllCloneActor();

    void ShowOrHidePlayerModel(bool isShow);
    void ShowOrHideAllCloneModel(bool isShow);
    void ShowOrHidePlayerPet(bool isShow);
    void ShowOrHideClonePet(bool isShow);
    void ShowOrHideAllCloneTreasure(bool isShow);
    void PlayerUseMount(bool isUse);
    void AllCloneActorUseMount(bool isUse);

    /// The registered creature of a listed clone, or none when it is not listed, not registered or gone.
    engine::Handle<GameLogic::Creature> FindClone(std::int64_t handle) const;
    /// The live creatures of the listed clones that the entity registry finds, in creation order.
    std::vector<engine::Handle<GameLogic::Creature>> FoundClones() const;

    std::vector<int> vocationToBody;
    std::vector<int> vocationToWeapon;

protected:
    void DidWake() override;

private:
    engine::Vector3 RingPosition(engine::Vector3 center);
    void ClonePet(GameLogic::Creature& clone);
    static void ShowOrHideActorModel(GameLogic::Creature& creature, bool isShow);
    static void ShowOrHidePet(const engine::Handle<GameLogic::Creature>& pet, bool isShow);
    /// The pet in a clone's hierarchy; only among the active ones with `active_only`.
    static engine::Handle<GameLogic::Creature> PetOf(const GameLogic::Creature& clone, bool active_only);
    /// Mounts the player's mount again when `mount` is not 0, and dismounts otherwise.
    static void UseMount(GameLogic::Creature& creature, std::uint32_t mount);

    std::vector<std::int64_t> handleList;
    float raduisOrg = 2;
    float raduisOffset = 2;
    float oneRoundCount = 15;
    float allCloneCount = 0;
    float unitOffsetAngle = 24;
    std::vector<engine::Handle<GameLogic::Creature>> hidePetList;
    std::unordered_map<std::int64_t, int> handleToVocation;
};

/// Counts a clone's life down in scaled time and has the registry destroy it at the end.
class UpdateCheckCloneAvatarLife : public engine::Component {
public:
    static void Describe(engine::Type<UpdateCheckCloneAvatarLife>& type);

    /// Checks only for a `life` above 0; seconds.
    void Init(float life, std::int64_t handle);

    bool IsChecking() const { return isCheck; }
    float LifeLeft() const { return lifeVal; }

protected:
    void FrameStep() override;

private:
    bool isCheck = false;
    float lifeVal = -1;
    std::int64_t handle = 0;
};

}  // namespace ActorSystem
