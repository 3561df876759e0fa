#pragma once

#include <map>

#include "effects/effect_ptr.h"
#include "effects/mapevents/ground_rows.h"
#include "effects/mapevents/map_event_controler_base.h"

namespace engine {
class Transform;
}

namespace GameEffects {

/// Shows the screen effect of the ground under the main player on the map camera, and pauses it when the
/// player leaves that ground. The effect made for a ground is kept, hidden, and shown again on return.
class MapEvent_Ground_CameraEffectControler : public MapEventControlerBase {
public:
    bool IsEffectVaild(int _id) const override;
    /// The effects kept for the last map's grounds end: the new map's grounds mean other effects.
    void ResetEffectConfig() override;

    bool IsCameraParentVaild() const { return static_cast<bool>(cameraParent); }
    bool IsEffectObjVaild(int _id) const;
    /// None when no effect lives for the ground.
    engine::Handle<EffectObjectBase> GetEffectObj(int _id) const;
    /// The effect of the ground, made or shown again; none when the ground has none.
    engine::Handle<EffectObjectBase> CreateEffect(int eventId);
    /// Hides it at once, or after its particles had a second to fade.
    void PauseEffect(const engine::Handle<EffectObjectBase>& effect);
    static void ResumeEffect(const engine::Handle<EffectObjectBase>& effect);
    void DelayHideEffect();

    engine::Handle<EffectObjectBase> Shown() const { return oldEffectObject.Object(); }

private:
    void DidWake() override;
    void Poll() override;
    void Show(engine::Handle<EffectObjectBase> effect);

    GroundRows<SceneMap::Ground_CameraEffectConfig> effectList{
        &SceneMap::MapResInfo::_Ground_CameraEffectConfig};
    std::map<int, EffectPtr> effectObjList;
    engine::Handle<engine::Transform> cameraParent;
    EffectPtr oldEffectObject;
    EffectPtr tempEffectObj;
    engine::RoutineHandle m_delayHide;
};

}  // namespace GameEffects
