#include "creatures/monsters/monster.h"
#include "creatures/pets/pet.h"
#include "creatures/players/other_player.h"
#include "creatures/players/player_avatar.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"

// The entity facade's typed getters: a creature of a lookup id as one of the kinds, or nil when it is of
// another kind or none has the id.

namespace GameLogic {
namespace {

template <class Kind>
engine::Handle<Kind> CreatureAsKind(int id) {
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        return {};
    }
    return engine::Handle<Kind>(dynamic_cast<Kind*>(creature.Get()));
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("EntityInterface")
        .Static("GetMonster", &CreatureAsKind<Monster>)
        .Static("GetHumanMonster", &CreatureAsKind<HumanMonster>)
        .Static("GetPlayerAvatar", &CreatureAsKind<PlayerAvatar>)
        .Static("GetOtherPlayer", &CreatureAsKind<OtherPlayer>)
        .Static("GetOtherPet", &CreatureAsKind<OtherPet>)
        .Static("GetPlayerPet", &CreatureAsKind<PlayerPet>);
    // TODO(creatures): GetCollectableCreature and GetCollectableMapObject, once the collectable creature
    // and the map object kinds exist
    // TODO(creatures): PlayerAvatar_StartAIModule, PlayerAvatar_StopAIModule, PlayerAvatar_StartNormalAttack
    // and PlayerAvatar_StopNormalAttack, on the main player's AI hook-up, each logging "<name> o = null"
    // without a main player
}

}  // namespace GameLogic
