/*
 * Gives scripts typed access to live creatures and a few direct orders to the main player. The
 * getters share one template, which finds the creature under its id and then casts it to the kind
 * that the binding names. The orders fetch the main player anew on each call, so no pointer to it
 * is kept between calls. Without a main player the AI and attack orders log and do nothing, while
 * the targeting calls quietly answer false.
 */
#include "control/player/player_avatar_control.h"
#include "creatures/monsters/monster.h"
#include "creatures/objects/collectable_creature.h"
#include "creatures/objects/map_object.h"
#include "creatures/pets/pet.h"
#include "creatures/players/other_player.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/log.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"

// The entity facade's typed getters: a creature of a lookup id as one of the kinds, or nil when it is of
// another kind or none has the id. And the facades' calls on the main player's AI and targeting.

namespace GameLogic {
namespace {

// An object of a class derived from Kind passes the cast as well, so the creature may be of a
// narrower kind than the one asked for.
template <class Kind>
engine::Handle<Kind> CreatureAsKind(int id) {
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        return {};
    }
    // A creature of another kind turns into a null pointer here, which makes the same empty answer
    // as an unknown id.
    return engine::Handle<Kind>(dynamic_cast<Kind*>(creature.Get()));
}

PlayerAvatar* MainPlayer() {
    using GameState::PlayerAvatarControl;
    // HasPlayer is asked first, so the player's handle is not fetched while there is none. The
    // cast yields null if that creature is not a PlayerAvatar.
    return PlayerAvatarControl::HasPlayer()
               ? dynamic_cast<PlayerAvatar*>(PlayerAvatarControl::PlayerAvatar().Get())
               : nullptr;
}

/// The main player, or null after logging that `call` found none.
PlayerAvatar* MainPlayerFor(const char* call) {
    PlayerAvatar* player = MainPlayer();
    if (!player) {
        engine::LogError("{0} o = null", call);
    }
    return player;
}

bool TargetNextEnemy(int targetMaxCount, int sortType) {
    PlayerAvatar* player = MainPlayer();
    // The null test must stay on the left: it answers false before the call is made on a missing
    // player.
    return player && player->TargetNextEnemy(targetMaxCount, sortType);
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Statics("EntityInterface")
        .Static("GetMonster", &CreatureAsKind<Monster>)
        .Static("GetHumanMonster", &CreatureAsKind<HumanMonster>)
        .Static("GetPlayerAvatar", &CreatureAsKind<PlayerAvatar>)
        .Static("GetOtherPlayer", &CreatureAsKind<OtherPlayer>)
        .Static("GetOtherPet", &CreatureAsKind<OtherPet>)
        .Static("GetPlayerPet", &CreatureAsKind<PlayerPet>)
        .Static("PlayerAvatar_StartAIModule",
                [](int machine, const engine::OptionalText& state, bool forceUpdate,
                   const engine::OptionalText& errorState) {
                    if (PlayerAvatar* player = MainPlayerFor("PlayerAvatar_StartAIModule")) {
                        player->StartAIModule(machine, state, forceUpdate, errorState);
                    }
                })
        .Static("PlayerAvatar_StopAIModule",
                [] {
                    if (PlayerAvatar* player = MainPlayerFor("PlayerAvatar_StopAIModule")) {
                        player->StopAIModule();
                    }
                })
        .Static("PlayerAvatar_StartNormalAttack",
                [] {
                    if (PlayerAvatar* player = MainPlayerFor("PlayerAvatar_StartNormalAttack")) {
                        player->StartNormalAttack();
                    }
                })
        .Static("PlayerAvatar_StopNormalAttack",
                [] {
                    if (PlayerAvatar* player = MainPlayerFor("PlayerAvatar_StopNormalAttack")) {
                        player->StopNormalAttack();
                    }
                })
        .Static("GetCollectableCreature", &CreatureAsKind<CollectableCreature>)
        .Static("GetCollectableMapObject", &CreatureAsKind<MapObject>);

    // PlayerTargetNextEnemy fixes the sort type at 2, and the Ex form lets the script choose it.
    lua.Statics("GameInterface")
        .Static("PlayerTargetNextEnemy",
                [](int targetMaxCount) { return TargetNextEnemy(targetMaxCount, 2); })
        .Static("PlayerTargetNextEnemyEx", &TargetNextEnemy);
}

}  // namespace GameLogic
