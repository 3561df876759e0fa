/*
 * Runs a train ride from ticket to exit. A station is looked up by number and clones one of its
 * trains; the clone wakes disabled and waits for GetOn, which stores the passenger and enables it.
 * From then on FrameStep checks that the passenger still exists and LateStep keeps it on the
 * carriage, while the route animation's events call the animation, effect and sound methods.
 * GetOff undoes the boarding from values that GetOn saved, so a change to one of the two usually
 * needs its counterpart in the other.
 */
#include "creatures/trains/train.h"

#include <cmath>

#include "actor/model/actor.h"
#include "camera/rig/map_camera.h"
#include "config/models/common_config_model.h"
#include "config/rows/common_rows.h"
#include "core/loop/global_event_type.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/creature_effects.h"
#include "engine/anim/clip_player.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/math/rotation.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "sound/sound_manager.h"
#include "ui/core/gui_manager.h"

namespace GameLogic {

namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

constexpr int kFullCircle = 360;
/// The animation that a passenger is left in.
constexpr int kIdleAnimation = 0;

bool IsMainPlayer(const Creature& creature) {
    return creature.EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER;
}

void SetTouchActive(bool active) {
    if (const engine::Handle<CSGUI::CSGUIManager> gui = CSGUI::CSGUIManager::Instance()) {
        gui->SetTouchActive(active);
    }
}

}  // namespace

REGISTER_CLASS(Train, engine::Component);
REGISTER_CLASS(TrainStation, engine::Component);
REGISTER_CLASS(TrainsServerCenter, engine::Component);

void Train::Describe(engine::Type<Train>& type) {
    // The strings are the names under which data and animation events reach these members, so they
    // must stay even if a member is renamed.
    type.Field("Carriage", &Train::Carriage)
        .Field("View", &Train::View)
        .Field("TrainID", &Train::TrainID)
        .Field("AnimationSpeed", &Train::AnimationSpeed)
        .Field("effectID", &Train::effectID)
        .Field("hideWeapon", &Train::hideWeapon)
        .Method("ApplyAnimation", &Train::ApplyAnimation)
        .Method("PlayEffect", &Train::PlayEffect)
        .Method("PlaySoundID", &Train::PlaySoundID)
        .Method("Arrive", &Train::Arrive);
}

void TrainStation::Describe(engine::Type<TrainStation>& type) {
    type.Field("TrainList", &TrainStation::TrainList).Field("TrainStationID", &TrainStation::TrainStationID);
}

void TrainsServerCenter::Describe(engine::Type<TrainsServerCenter>& type) {
    type.Field("_trainsStations", &TrainsServerCenter::_trainsStations);
}

engine::Handle<TrainStation> TrainsServerCenter::FindTrainStation(std::int32_t stationID) const {
    for (const engine::Handle<TrainStation>& station : _trainsStations) {
        // Entries may be empty handles, which are passed over.
        if (station && station->TrainStationID == stationID) {
            return station;
        }
    }
    return nullptr;
}

engine::Handle<Train> TrainStation::BuyTicket(std::int32_t classid) const {
    std::vector<engine::Handle<Train>> candidates;
    // Exact matches come first, then the trains for any id. With train ids 5, 5 and -1, a request
    // for 5 draws between the first two, and a request for 7 gets the third.
    for (const std::int32_t wanted : {classid, std::int32_t{-1}}) {
        for (const engine::Handle<Train>& train : TrainList) {
            if (train && train->TrainID == wanted) {
                candidates.push_back(train);
            }
        }
        // Stopping here keeps the trains for any id out of the draw when an exact match exists.
        if (!candidates.empty()) {
            break;
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const Train& chosen =
        *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    // The listed train serves as a template and is never ridden itself. The copy is switched on
    // explicitly, so it does not matter whether the template is active.
    const engine::Handle<engine::Node> copy = engine::Clone(chosen.GetNode());
    copy->SetActive(true);
    return copy->GetComponent<Train>();
}

void Train::DidWake() {
    mAnimation = GetNode().GetComponent<engine::ClipPlayer>();
    mCamera = View ? View->GetNode().GetComponent<engine::Camera>() : nullptr;
    // Has to follow the lookup of mAnimation, because SetRouteRunning does nothing while that is
    // empty.
    SetRouteRunning(false);
    // A train rides only once it has a passenger.
    SetEnabled(false);
}

void Train::SetRouteRunning(bool running) {
    if (mAnimation) {
        mAnimation->SetEnabled(running);
    }
}

// Resolves the stored pointer at each call. The result can be empty although a passenger was set,
// namely when that creature's life has ended.
engine::Handle<Creature> Train::Passager() const {
    return mPassagerPtr.Object();
}

void Train::GetOn(const engine::Handle<Creature>& passager) {
    if (!passager) {
        throw engine::Error("a train needs a passenger");
    }
    SetRouteRunning(true);
    // Stored before EnableTrain, so that the check after that call can tell whether the passenger
    // survived it.
    mPassagerPtr = passager->ThisWeakPtr();
    mActor = passager->actor();
    if (hideWeapon) {
        passager->HideWeapon(true);
    }
    passager->EnableTrain(true);
    // The boarding itself may take the passenger away.
    if (!mPassagerPtr.IsVaild()) {
        return;
    }
    if (effectID != 0) {
        // The common settings' hard points: the settings table has only its row 0.
        if (const ConfigData::commonconfig* settings = ConfigData::CommonConfigModel::GetConfig()) {
            // The handles are kept because GetOff stops the effects by them.
            effectHandles.push_back(passager->PlayEffect(settings->HP_TAG_LH, effectID, true));
            effectHandles.push_back(passager->PlayEffect(settings->HP_TAG_RH, effectID, true));
        }
    }
    if (mActor) {
        // Replaces the configured speed with the passenger's own; FrameStep then holds the model
        // to it. Without an actor the configured value stays.
        AnimationSpeed = mActor->GetSpeed();
    }
    // Both flags must be saved before they are cleared below. Otherwise GetOff would restore false
    // and the passenger would stay unable to turn.
    mSupportTurn = passager->SupportDIR;
    mSupportAnimationDir = passager->SupportDIRAnimation;
    passager->SupportDIR = false;
    passager->SupportDIRAnimation = false;
    passager->SetOnGround(false);
    passager->ChangeDir(0, true);
    passager->SetIsShadowNodeVisible(false);

    m_running = true;
    // Enabling starts FrameStep, which reports an error if no passenger is set, so mPassagerPtr
    // has to be filled by now.
    SetEnabled(true);
    SetRouteRunning(true);
    if (IsMainPlayer(*passager)) {
        // Remembered for GetOff, which may run when the passenger can no longer be asked whether
        // it is the main player.
        mNeedControlCamera = true;
        if (mCamera) {
            mCamera->SetEnabled(true);
        }
        if (const engine::Handle<MapCamera> map = MapCamera::Instance()) {
            map->EnableMapCamera(false);
        }
        SetTouchActive(false);
    } else {
        // Another creature's ride must not take over the view, so the camera of this train stays
        // off.
        if (mCamera) {
            mCamera->SetEnabled(false);
        }
        mNeedControlCamera = false;
    }
    engine::Fog& fog = engine::Environment::Current().fog;
    // Read before fog is forced on. In a scene without fog this saves false, and GetOff switches
    // the fog off again.
    mRestoreFog = fog.enabled;
    fog.enabled = true;
    MsgDispatcher::SendMessage(GlobalEventType::GAMELOGIC_TRAIN_START);
}

void Train::GetOff() {
    // Depends on the flag and not on the passenger, so the view and touch input come back even if
    // the creature vanished during the ride.
    if (mNeedControlCamera) {
        if (mCamera) {
            mCamera->SetEnabled(false);
        }
        if (const engine::Handle<MapCamera> map = MapCamera::Instance()) {
            map->ResetCameraPositionNow();
            map->EnableMapCamera(true);
        }
        SetTouchActive(true);
    }
    // An empty pointer means that nobody boarded or that the ride was already ended. Returning
    // here leaves the fog alone and sends no second end message.
    if (mPassagerPtr == CreaturePtr{}) {
        return;
    }
    const engine::Handle<Creature> passager = Passager();
    if (passager) {
        passager->SupportDIR = mSupportTurn;
        passager->SupportDIRAnimation = mSupportAnimationDir;
        passager->WakeLateStep();
        passager->SetOnGround(true);
        passager->SetIsShadowNodeVisible(true);
        // LateStep has been turning the transform with the carriage, so the facing is read back
        // from it in whole degrees: a yaw of 365.7 becomes 5.7, then 5.
        const float yaw = std::fmod(engine::ToEuler(passager->ThisTransform().Rotation()).y,
                                    static_cast<float>(kFullCircle));
        const auto dir = static_cast<std::int32_t>(yaw);
        passager->ChangeDir(dir, true);
        // Only the main player's facing is the server's business.
        if (IsMainPlayer(*passager)) {
            passager->Req_Turn(static_cast<std::uint16_t>(dir));
        }
    }
    // Outside the passenger check, since the effects are stopped by handle and must end even when
    // the creature is gone.
    for (const int handle : effectHandles) {
        CreatureEffects::Stop(handle);
    }
    effectHandles.clear();
    if (passager && hideWeapon) {
        passager->HideWeapon(false);
    }
    if (mActor) {
        mActor->RunAnimator(kIdleAnimation, false, AnimationSpeed);
    }
    // Resolved afresh instead of reusing the handle above, so a passenger lost during the calls in
    // between is left alone.
    if (const engine::Handle<Creature> still = Passager()) {
        still->EnableTrain(false);
    }
    // Cleared only after the last lookup. From here on a further GetOff returns early.
    mPassagerPtr = {};
    mActor = nullptr;
    m_running = false;
    SetEnabled(false);
    engine::Fog& fog = engine::Environment::Current().fog;
    if (fog.enabled != mRestoreFog) {
        fog.enabled = mRestoreFog;
    }
    MsgDispatcher::SendMessage(GlobalEventType::GAMELOGIC_TRAIN_END);
}

void Train::FrameStep() {
    // Must come before the next check, as Passager() is empty in both cases. GetOff returns early
    // without a stored pointer and would leave the train enabled, logging this error every frame.
    if (mPassagerPtr == CreaturePtr{}) {
        SetEnabled(false);
        engine::LogError("train {0} with no passager", TrainID);
        return;
    }
    // Someone boarded but no longer exists: the ride ends early, and GetOff restores what does not
    // need the creature.
    if (!Passager()) {
        GetOff();
        return;
    }
    // Undoes speed changes made elsewhere during the ride.
    if (mActor && mActor->GetSpeed() != AnimationSpeed) {
        mActor->SetSpeed(AnimationSpeed);
    }
}

// The pose is copied anew each time and the passenger is not parented to the carriage, so GetOff
// has nothing to detach. Without a carriage the passenger stays where it is.
void Train::LateStep() {
    const engine::Handle<Creature> passager = Passager();
    if (passager && Carriage) {
        passager->ThisTransform().SetPosition(Carriage->Position());
        passager->ThisTransform().SetRotation(Carriage->Rotation());
    }
}

void Train::ApplyAnimation(int AnimationID) {
    // Drops animation events that come before boarding or after GetOff, when the train is
    // disabled.
    if (Enabled() && mActor) {
        mActor->RunAnimator(AnimationID, false, AnimationSpeed);
    }
}

void Train::PlayEffect(int id) {
    if (!Carriage) {
        return;
    }
    // The identity rotation keeps the effect upright whatever way the carriage faces. It is not
    // added to effectHandles, so GetOff does not stop it.
    CreatureEffects::PlayWorld(id, Carriage->Position(), engine::Quaternion{1, 0, 0, 0});
}

void Train::PlaySoundID(int id) {
    if (const engine::Handle<GameEffects::SoundManager> sound = GameEffects::SoundManager::Instance()) {
        sound->PlayEffect(id, false, 0);
    }
}

}  // namespace GameLogic
