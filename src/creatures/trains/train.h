#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "entity/creature/creature_ptr.h"

namespace engine {
class Camera;
class ClipPlayer;
class Transform;
}  // namespace engine

namespace ActorSystem {
class Actor;
}

namespace GameLogic {

class Creature;

/// One ride of a map's train: a route animation moves the carriage, which carries one creature, as a rule
/// the main player, from a teleport point to its destination. A station hands out copies of its trains; the
/// one who asked destroys the copy after the ride.
class Train : public engine::Component {
public:
    static void Describe(engine::Type<Train>& type);

    /// Boards the passenger: its weapons, turning, ground snapping and shadow are put aside, the boarding
    /// effects play at its hands, and for the main player the ride camera takes over from the map camera.
    void GetOn(const engine::Handle<Creature>& passager);
    /// Lets the passenger off and gives back what boarding took, as far as the passenger still exists.
    void GetOff();
    /// The route animation's end.
    void Arrive() { GetOff(); }

    // What the route animation's events call.
    /// The passenger's model runs the animation, staying in it, at the boarding speed.
    void ApplyAnimation(int AnimationID);
    /// At the carriage.
    void PlayEffect(int id);
    void PlaySoundID(int id);

    bool IsRunning() const { return m_running; }
    engine::Handle<Creature> Passager() const;

    engine::Handle<engine::Transform> Carriage;
    engine::Handle<engine::Transform> View;
    /// -1: a train for any id.
    std::int32_t TrainID = -1;
    float AnimationSpeed = 1;
    /// Played at both hands at boarding; 0 for none.
    std::int32_t effectID = 0;
    bool hideWeapon = false;

protected:
    void DidWake() override;
    void FrameStep() override;
    void LateStep() override;

private:
    void SetRouteRunning(bool running);

    bool m_running = false;
    /// The passenger is held by its life alone: a pooled creature may come back as someone else mid-ride.
    CreaturePtr mPassagerPtr;
    engine::Handle<ActorSystem::Actor> mActor;
    engine::Handle<engine::ClipPlayer> mAnimation;
    engine::Handle<engine::Camera> mCamera;
    bool mNeedControlCamera = false;
    std::vector<int> effectHandles;
    bool mSupportTurn = true;
    bool mSupportAnimationDir = true;
    bool mRestoreFog = false;
};

/// The trains that can leave from one station of a map.
class TrainStation : public engine::Component {
public:
    static void Describe(engine::Type<TrainStation>& type);

    /// A copy of one of the trains of that id, chosen at random, or of the trains for any id when none has
    /// it; none without either. The caller destroys the copy.
    engine::Handle<Train> BuyTicket(std::int32_t classid) const;

    std::vector<engine::Handle<Train>> TrainList;
    std::int32_t TrainStationID = 0;
};

/// The stations of a map, placed once in it.
class TrainsServerCenter : public engine::Component {
public:
    static void Describe(engine::Type<TrainsServerCenter>& type);

    /// The first station of that id, or none.
    engine::Handle<TrainStation> FindTrainStation(std::int32_t stationID) const;

    std::vector<engine::Handle<TrainStation>> _trainsStations;
};

}  // namespace GameLogic
