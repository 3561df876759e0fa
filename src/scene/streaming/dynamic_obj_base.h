#pragma once

#include "engine/scene/component.h"
#include "scene/streaming/i_scene_obj.h"

namespace engine {
class AudioSource;
class ClipPlayer;
}  // namespace engine

namespace GameLogic {

/// A scene object that shows for a while and then empties itself. With an index above 0 it is driven by
/// triggers, and the map manager finds it by that index.
class DynamicObjBase : public engine::Component, public ISceneObj {
public:
    static void Describe(engine::Type<DynamicObjBase>& type);

    int Index() const { return _index; }
    void SetObjActive(bool active) override;
    bool IsObjActive() override;
    /// Destroys the children; the object itself stays.
    void DestroyObj() override;

protected:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

    std::int32_t _index = -1;
    float _removeTime = 0;
    float _passTime = 0;
    bool _activeObj = false;
};

/// A 3D sound of the map, which destroys itself 10 s after it was hidden.
class SceneSoundObj : public DynamicObjBase {
public:
    static inline float _killTime = 10;

    void SetObjActive(bool active) override;
    bool IsObjActive() override;
    void DestroyObj() override;

private:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;

    engine::Handle<engine::AudioSource> _audio;
    bool _removeMark = false;
};

/// Plays its node's animation while active.
class SceneAnimationObj : public DynamicObjBase {
public:
    void SetObjActive(bool active) override;
    bool IsObjActive() override;
    /// Removes this component only.
    void DestroyObj() override;
    void Test();

private:
    void DidWake() override;
    bool Playing() const;

    engine::Handle<engine::ClipPlayer> _animation;
};

}  // namespace GameLogic
