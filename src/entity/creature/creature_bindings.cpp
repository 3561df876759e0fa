#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"

namespace GameLogic {

// What the scripts read and set on any creature that they hold; the kinds add their own members.
LUA_BINDINGS(lua) {
    lua.Class<Creature, SceneObject>("Creature")
        .Field("mDamageTaken", &Creature::mDamageTaken)
        .Property("CanMount", &Creature::CanMount)
        .Method("SetAbnormalCondition", [](Creature& self, int cond, bool v, bool shootEvent) {
            self.SetAbnormalCondition(cond, v, shootEvent);
        });
}

}  // namespace GameLogic
