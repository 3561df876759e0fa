/*
 * Gives scene objects their show, hide and destroy behaviour, in a timed base component and two
 * variants for sound and animation. The base counts frame time while active and switches itself
 * off when its time is up, which destroys its children. The sound variant goes by its node's
 * active state and registers with the sound manager, while the animation variant goes by whether
 * its clip is playing. What destroying removes differs too: the children, the whole node, or just
 * the component.
 */
#include "scene/streaming/dynamic_obj_base.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "scene/loading/map_manager.h"
#include "sound/sound_manager.h"

namespace GameLogic {

void DynamicObjBase::Describe(engine::Type<DynamicObjBase>& type) {
    type.Field("_index", &DynamicObjBase::_index)
        .Field("_removeTime", &DynamicObjBase::_removeTime)
        .Field("_activeObj", &DynamicObjBase::_activeObj);
}

void DynamicObjBase::DidWake() {
    const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance();
    // Only an index above 0 registers, so the default of -1 and an index of 0 stay out.
    // WillDestroy tests the same condition to keep adding and removing paired.
    if (_index > 0 && maps) {
        maps->AddTriggerredObj(*this);
    }
}

void DynamicObjBase::WillDestroy() {
    const engine::Handle<SceneMap::MapManager> maps = SceneMap::MapManager::Instance();
    if (_index > 0 && maps) {
        maps->RemoveTriggerredObj(_index);
    }
}

void DynamicObjBase::FrameStep() {
    if (!_activeObj) {
        return;
    }
    _passTime += engine::Time::Delta();
    // With a _removeTime of 2 and steps of 0.5, the fourth step ends it. A _removeTime of 0 ends
    // it on the first active frame.
    if (_passTime >= _removeTime) {
        SetObjActive(false);
    }
}

void DynamicObjBase::SetObjActive(bool active) {
    // Activating an active object returns here, so it does not extend the running time.
    if (active == _activeObj) {
        return;
    }
    _activeObj = active;
    _passTime = 0;
    if (active) {
        GetNode().SetActive(true);
    } else {
        DestroyObj();
    }
}

bool DynamicObjBase::IsObjActive() {
    return GetNode().ActiveSelf();
}

void DynamicObjBase::DestroyObj() {
    for (const engine::Handle<engine::Node>& child : GetNode().Children()) {
        engine::Destroy(child);
    }
}

void SceneSoundObj::DidWake() {
    _audio = GetComponent<engine::AudioSource>();
    if (_audio) {
        if (const auto sounds = GameEffects::SoundManager::Instance()) {
            sounds->AddSceneSound(_audio);
        }
    }
}

void SceneSoundObj::WillDestroy() {
    if (_audio) {
        if (const auto sounds = GameEffects::SoundManager::Instance()) {
            sounds->RemoveSceneSound(_audio);
        }
    }
}

void SceneSoundObj::SetObjActive(bool active) {
    if (GetNode().ActiveSelf() == active) {
        return;
    }
    GetNode().SetActive(active);
    _removeMark = !active;
    if (!active) {
        // In this class _removeTime counts up towards _killTime, where the base uses it as the
        // limit. Each hiding starts the count again.
        _removeTime = 0;
    }
}

void SceneSoundObj::FrameStep() {
    if (!_removeMark) {
        return;
    }
    _removeTime += engine::Time::Delta();
    if (_removeTime > _killTime) {
        DestroyObj();
    }
}

bool SceneSoundObj::IsObjActive() {
    return GetNode().ActiveSelf();
}

void SceneSoundObj::DestroyObj() {
    engine::Destroy(engine::Handle<engine::Node>(&GetNode()));
}

void SceneAnimationObj::DidWake() {
    // The base call registers the index, which the inherited WillDestroy later removes.
    DynamicObjBase::DidWake();
    _animation = GetNode().GetComponent<engine::ClipPlayer>();
}

bool SceneAnimationObj::Playing() const {
    return _animation && _animation->IsPlaying();
}

void SceneAnimationObj::SetObjActive(bool active) {
    // A clip that has ended by itself counts as inactive, so activating again replays it.
    if (active == Playing()) {
        return;
    }
    if (!_animation) {
        return;
    }
    if (active) {
        _animation->Play();
    } else {
        _animation->Stop();
    }
}

bool SceneAnimationObj::IsObjActive() {
    return GetNode().ActiveSelf() && Playing();
}

void SceneAnimationObj::DestroyObj() {
    engine::Destroy(engine::Handle<engine::Component>(this));
}

void SceneAnimationObj::Test() {
    if (_animation) {
        _animation->Play();
    }
}

REGISTER_CLASS(DynamicObjBase, engine::Component);
REGISTER_CLASS(SceneSoundObj, DynamicObjBase);
REGISTER_CLASS(SceneAnimationObj, DynamicObjBase);

}  // namespace GameLogic
