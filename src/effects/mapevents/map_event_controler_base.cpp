/*
 * Paces the ground checks of the derived controllers. LateStep runs EveryFrame on each step and
 * Poll once CheckTime has passed, or WhileOff alone when isOn is false. DidWake finds the owner,
 * and WillDestroy also leaves the registry.
 */
#include "effects/mapevents/map_event_controler_base.h"

#include "effects/mapevents/map_event_interface.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/grid/grid_map.h"

namespace GameEffects {

REGISTER_CLASS(MapEventControlerBase, engine::Component);

void MapEventControlerBase::DidWake() {
    mOwner = GetNode().GetComponent<IMapEventOwner>();
    TimeCounter = 0;
}

void MapEventControlerBase::WillDestroy() {
    mOwner = nullptr;
    MapEventInterface::Instance().Remove(this);
}

bool MapEventControlerBase::IsPlayerVaild() const {
    return mOwner && GetNode().ActiveInHierarchy();
}

int MapEventControlerBase::EventIndex(GroundEventType type) const {
    return AStarPathFinder::GridMap::Instance().GetAstarGridEventByType(GetTransform().Position(),
                                                                        static_cast<int>(type));
}

void MapEventControlerBase::LateStep() {
    if (!isOn) {
        WhileOff();
        return;
    }
    EveryFrame();
    const float now = engine::Time::Now();
    // The wait counts from the last poll itself: after one at 10.1 with CheckTime 0.3, the next
    // comes at 10.4 or later.
    if (now >= TimeCounter + CheckTime) {
        TimeCounter = now;
        Poll();
    }
}

}  // namespace GameEffects
