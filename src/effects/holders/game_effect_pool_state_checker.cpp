/*
 * Switches the cull delay of the effect spawn pool as the player enters and leaves battle. From
 * DidStart to WillDestroy it listens for two global events, and both lead to ChangePoolState.
 * Changes of state that do not touch the battle bit leave the pool alone.
 */
#include "effects/holders/game_effect_pool_state_checker.h"

#include <cstdint>

#include "core/loop/msg_dispatcher.h"
#include "engine/base/numbers.h"
#include "engine/scene/types/type.h"
#include "entity/defines/entity_type.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"

namespace GameEffects {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

constexpr auto kBattleState = static_cast<std::uint32_t>(ConfigData::eEntityState::esStateBattle);

// Tests one bit, so other states set at the same time do not matter. The value must be a number,
// which OnPlayerStateChange checks beforehand.
bool InBattle(const engine::Value& state) {
    // A script may send any number: its low bits are the state's.
    return (engine::TruncateWrapping(state.ToDouble()) & kBattleState) != 0;
}

}  // namespace

REGISTER_CLASS(GameEffectPoolStateChecker, engine::Component);

void GameEffectPoolStateChecker::Describe(engine::Type<GameEffectPoolStateChecker>& type) {
    type.Field("poolName", &GameEffectPoolStateChecker::poolName)
        .Field("oftenCullTime", &GameEffectPoolStateChecker::oftenCullTime)
        .Field("nomalCullTime", &GameEffectPoolStateChecker::nomalCullTime);
}

void GameEffectPoolStateChecker::DidStart() {
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_PLAYER_STATE_CHANGE,
                                    {this, &GameEffectPoolStateChecker::OnPlayerStateChange});
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_PLAYER_DESTORYED,
                                    {this, &GameEffectPoolStateChecker::OnPlayerDestoryedEvent});
}

void GameEffectPoolStateChecker::WillDestroy() {
    // Each removal names the same object and method as its registration in DidStart. Both must be
    // gone before the object is, or the dispatcher would call into a destroyed component.
    MsgDispatcher::RemoveEventListener(GlobalEventType::EVT_PLAYER_STATE_CHANGE,
                                       {this, &GameEffectPoolStateChecker::OnPlayerStateChange});
    MsgDispatcher::RemoveEventListener(GlobalEventType::EVT_PLAYER_DESTORYED,
                                       {this, &GameEffectPoolStateChecker::OnPlayerDestoryedEvent});
    SharedSingletonBehaviour::WillDestroy();
}

void GameEffectPoolStateChecker::ChangePoolState(bool inNomal) {
    // The pool is looked up on each change instead of being kept, so one created after this
    // component started is still found.
    const engine::Handle<PoolSystem::SpawnPool> pool = PoolSystem::PoolKeeper::GetSpawnPool(poolName);
    if (!pool) {
        return;
    }
    pool->SetCullDelayTimeForPrefabPool(inNomal ? nomalCullTime : oftenCullTime);
    // Set only after the pool has taken the delay, so the flag tells what was last applied. It
    // does not block a repeated call, which sets the delay again.
    isInNomal = inNomal;
}

void GameEffectPoolStateChecker::OnPlayerStateChange(const engine::Values& parms) {
    // Both states are needed to see the battle begin or end.
    if (parms.size() < 2 || !parms[0].IsNumber() || !parms[1].IsNumber()) {
        return;
    }
    // The new state comes first and the old one second. With the default times, entering battle
    // sets 180 and leaving it sets 0; when both states agree about battle, neither branch runs.
    const bool now = InBattle(parms[0]);
    const bool before = InBattle(parms[1]);
    if (now && !before) {
        ChangePoolState(false);
    } else if (before && !now) {
        ChangePoolState(true);
    }
}

void GameEffectPoolStateChecker::OnPlayerDestoryedEvent(const engine::Values& /*parms*/) {
    // A player destroyed in battle may never report leaving it, so the normal delay is restored
    // without looking at the state. Outside battle this merely sets the same delay again.
    ChangePoolState(true);
}

}  // namespace GameEffects
