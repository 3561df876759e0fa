/*
 * Files effect handles under names and keeps the list in step with the effect manager. Waking
 * registers the holder, after which the manager's StopEffect and StopAllEffect calls arrive as
 * notices that only edit the list. The entries are plain numbers that can outlast their effects,
 * so GetEffect asks the manager whether each match is still live.
 */
#include "effects/holders/game_effect_holder.h"

#include <algorithm>

#include "effects/effect_object_base.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(GameEffectHolder, engine::Component);

void GameEffectHolder::DidWake() {
    Register();
}

void GameEffectHolder::WillDestroy() {
    UnRegister(true);
}

void GameEffectHolder::Register() {
    if (IsRegister) {
        return;
    }
    // Without a manager the flag stays false, so a later Register call can try again.
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return;
    }
    IsRegister = true;
    manager->AddGameEffectHolder(this);
}

void GameEffectHolder::UnRegister(bool stopeffects) {
    if (!IsRegister) {
        return;
    }
    IsRegister = false;
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        mHoldingEffect.clear();
        return;
    }
    // Out of the set first, so that the manager's notices leave the list being walked alone.
    manager->RemoveGameEffectHolder(this);
    if (stopeffects) {
        // The list is moved out before the walk, so that effects which file or remove entries as
        // they end do not disturb the loop.
        const std::vector<EffectGUID> holding = std::move(mHoldingEffect);
        for (const EffectGUID& entry : holding) {
            manager->StopEffect(entry.handle);
        }
    }
    // Also drops anything filed while the effects were ending, and covers the case where they are
    // left running.
    mHoldingEffect.clear();
}

void GameEffectHolder::AddEffect(int h, const std::string& name) {
    mHoldingEffect.push_back({h, name});
}

bool GameEffectHolder::GetEffect(const std::string& name, engine::Handle<EffectObjectBase>& obj,
                                 bool remove) {
    obj = nullptr;
    const auto manager = GameEffectMgr::Instance();
    if (!manager) {
        return false;
    }
    for (auto entry = mHoldingEffect.begin(); entry != mHoldingEffect.end(); ++entry) {
        // With entries 3 and 8 both named "aura" and only 8 live, 3 is skipped and 8 is returned.
        // With `remove`, only the entry for 8 goes.
        if (entry->guid != name || !manager->FindEffect(entry->handle, obj)) {
            continue;
        }
        if (remove) {
            // Erasing invalidates the iterator, so the loop must not go on after this.
            mHoldingEffect.erase(entry);
        }
        return true;
    }
    obj = nullptr;
    return false;
}

void GameEffectHolder::DeleteEffect(const std::string& name, float timeout) {
    if (timeout <= 0) {
        SleepFirst(name, true);
    } else {
        StartRoutine(DeleteLater(name, timeout));
    }
}

// The name is taken by value because the routine outlives the call that started it, and a
// reference could dangle by then.
engine::Routine GameEffectHolder::DeleteLater(std::string name, float timeout) {
    co_await engine::Seconds(timeout);
    // The name is resolved after the wait, so this acts on whichever effect is first live under it
    // at that time.
    SleepFirst(name, false);
}

void GameEffectHolder::SleepFirst(const std::string& name, bool remove) {
    engine::Handle<EffectObjectBase> effect;
    if (GetEffect(name, effect, remove)) {
        effect->RequestSleep(true);
    }
}

void GameEffectHolder::RemoveEffect(const std::string& name) {
    // Unlike GetEffect, this does not ask whether the effect is live, and the effect itself plays
    // on.
    const auto entry = std::ranges::find(mHoldingEffect, name, &EffectGUID::guid);
    if (entry != mHoldingEffect.end()) {
        mHoldingEffect.erase(entry);
    }
}

// Called by the manager once the effect has been ended. It must only forget the entry, not stop
// the effect again.
void GameEffectHolder::StopEffect(int handle) {
    const auto entry = std::ranges::find(mHoldingEffect, handle, &EffectGUID::handle);
    if (entry != mHoldingEffect.end()) {
        mHoldingEffect.erase(entry);
    }
}

void GameEffectHolder::StopAllEffect() {
    mHoldingEffect.clear();
}

}  // namespace GameEffects
