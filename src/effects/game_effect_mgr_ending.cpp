/*
 * Ends, puts to sleep and finds live effects through the handle map, and groups handles under mask
 * names. Stopping takes two steps: the effect is destroyed, which takes it out of the map, and
 * then the registered holders are told to forget it. As an ending effect can change the map, the
 * masks and the holder list, the loops that end effects or notify holders walk copies. A handle
 * that is no longer live is passed over.
 */
#include <algorithm>

#include "effects/effect_holder.h"
#include "effects/game_effect_mgr.h"

namespace GameEffects {

engine::Handle<EffectObjectBase> GameEffectMgr::Find(int handle) const {
    const auto found = effList.find(handle);
    return found == effList.end() ? nullptr : found->second;
}

bool GameEffectMgr::FindEffect(int handle, engine::Handle<EffectObjectBase>& obj) const {
    obj = Find(handle);
    return static_cast<bool>(obj);
}

void GameEffectMgr::ClearEffectHandle(int handle) {
    effList.erase(handle);
}

void GameEffectMgr::StopEffect(int handle) {
    // The handle is looked up first, so holders hear only of effects that were live when the call
    // began. Stopping the same handle again returns here.
    const auto effect = Find(handle);
    if (!effect) {
        return;
    }
    effect->DestroyEffect();
    // A holder may leave the list while it is told.
    const auto holders = mGameEffectHolders;
    for (const auto& holder : holders) {
        if (holder) {
            holder->StopEffect(handle);
        }
    }
}

void GameEffectMgr::StopEffect(int handle, float delay) {
    // Only the number is kept during the wait, and it is looked up when the time is over. An
    // effect that ended meanwhile is ignored, and since handles only grow, the number cannot have
    // passed to a newer effect.
    StartRoutine(DelayedStop(handle, delay));
}

engine::Routine GameEffectMgr::DelayedStop(int handle, float delay) {
    co_await engine::Seconds(delay);
    StopEffect(handle);
}

void GameEffectMgr::SleepEffect(int handle, bool /*DetachOnRemove*/) {
    if (const auto effect = Find(handle)) {
        // Holders are not told here, so an entry for this effect stays in their lists.
        effect->RequestSleep(true);
    }
}

void GameEffectMgr::SleepEffect(int handle, bool /*DetachOnRemove*/, float delay) {
    StopEffect(handle, delay);
}

void GameEffectMgr::StopAllEffect() {
    // Ending an effect takes it out of the map.
    std::vector<engine::Handle<EffectObjectBase>> live;
    live.reserve(effList.size());
    for (const auto& [handle, effect] : effList) {
        if (effect) {
            live.push_back(effect);
        }
    }
    for (const auto& effect : live) {
        // Tested again, because ending an earlier effect in the list may have ended this one too.
        if (effect) {
            effect->DestroyEffect();
        }
    }
    // Holders are told after all the effects have ended, with one notice for everything instead of
    // one for each handle.
    const auto holders = mGameEffectHolders;
    for (const auto& holder : holders) {
        if (holder) {
            holder->StopAllEffect();
        }
    }
}

std::string GameEffectMgr::MarkGUID(int objectLookupID, std::string_view guid, int index) {
    std::string mark = std::to_string(objectLookupID);
    mark += guid;
    mark += std::to_string(index);
    return mark;
}

bool GameEffectMgr::FindEffectByGUID(int objectLookupID, std::string_view guid, int index,
                                     engine::Handle<EffectObjectBase>& obj) const {
    return FindEffectByGUID(MarkGUID(objectLookupID, guid, index), obj);
}

bool GameEffectMgr::FindEffectByGUID(std::string_view userID, engine::Handle<EffectObjectBase>& obj) const {
    // The scan goes through the live effects in handle order. If 7 and 9 carry the same mark, 7 is
    // the answer.
    for (const auto& [handle, effect] : effList) {
        if (effect && effect->userID == userID) {
            obj = effect;
            return true;
        }
    }
    obj = nullptr;
    return false;
}

void GameEffectMgr::AddEffectToMask(const std::string& mask, int handle) {
    if (mask.empty()) {
        return;
    }
    // The first handle filed creates the mask. Duplicates are kept, as stopping a handle twice
    // does nothing the second time.
    effectMaskDic[mask].push_back(handle);
}

void GameEffectMgr::CheckIsContain(const std::string& mask) {
    // Makes sure the mask exists, adding an empty one if needed. Handles already filed under it
    // are kept, and nothing is reported back.
    effectMaskDic.try_emplace(mask);
}

void GameEffectMgr::RemoveEffectByMask(const std::string& mask) {
    effectMaskDic.erase(mask);
}

void GameEffectMgr::StoryEffectByMask(const std::string& mask) {
    const auto found = effectMaskDic.find(mask);
    if (found == effectMaskDic.end()) {
        return;
    }
    // What an ending effect does may file or forget handles under this very mask.
    const std::vector<int> handles = std::move(found->second);
    effectMaskDic.erase(found);
    for (const int handle : handles) {
        StopEffect(handle);
    }
}

void GameEffectMgr::AddGameEffectHolder(engine::Handle<IGameEffectHolder> holder) {
    // A holder is listed once however often it is added, so it gets each notice once.
    if (std::ranges::find(mGameEffectHolders, holder) == mGameEffectHolders.end()) {
        mGameEffectHolders.push_back(holder);
    }
}

void GameEffectMgr::RemoveGameEffectHolder(const engine::Handle<IGameEffectHolder>& holder) {
    std::erase(mGameEffectHolders, holder);
}

}  // namespace GameEffects
