/*
 * Keeps saved resources in a map keyed by handle and passes them on by kind. SaveData fills the
 * map, HandleResource visits the records of one kind, and ClearSaveObject empties it and stops the
 * effects. Both of the latter work on records taken out of reach beforehand, so a called function
 * may change the register.
 */
#include "entity/modules/object_save_module.h"

#include <utility>

#include "effects/game_effect_mgr.h"
#include "engine/base/enum_names.h"
#include "engine/base/log.h"

namespace GameLogic {

void ResSaveData::RelaseRes() {
    if (!m_ClearFuc) {
        return;
    }
    // Copied: the release function may replace this record's own.
    const ResHandleDelegate release = m_ClearFuc;
    m_Handle = release(m_Handle) ? -1 : -m_Handle;
}

void ObjectSaveModule::ResgisFuc(CREATURE_RES_TYPE type, ResHandleDelegate function) {
    m_HandleClearfucDic.Set(type, std::move(function));
}

void ObjectSaveModule::SaveData(CREATURE_RES_TYPE type, std::int64_t handle, ResHandleDelegate function) {
    // The handle alone is the key, so two kinds cannot share one handle number.
    if (m_ResDic.Contains(handle)) {
        engine::Log("创建器资源类型{0}存储异常", engine::EnumName(type));
        return;
    }
    m_ResDic.Add(handle, ResSaveData(handle, type, std::move(function)));
}

void ObjectSaveModule::HandleResource(CREATURE_RES_TYPE type, bool UseAllFuc,
                                      const FindHandleResDelegte& callback) {
    // Null sends the records to `callback`. An empty registered function still gives a non-null
    // pointer, so it shuts the callback out as well.
    const ResHandleDelegate* registered = UseAllFuc ? m_HandleClearfucDic.Find(type) : nullptr;
    // A copy: the functions may save or clear records.
    const ResHandleDelegate function = registered ? *registered : ResHandleDelegate();
    std::vector<ResSaveData> records;
    for (const auto& [handle, data] : m_ResDic) {
        if (data.m_ResType == type) {
            records.push_back(data);
        }
    }
    for (const ResSaveData& data : records) {
        if (registered) {
            if (function) {
                function(data.m_Handle);
            }
        } else if (callback) {
            callback(data);
        }
    }
}

void ObjectSaveModule::ClearSaveObject() {
    // Emptied first: stopping an effect may reach code that saves or clears records.
    const engine::OrderedMap<std::int64_t, ResSaveData> saved = std::exchange(m_ResDic, {});
    const engine::Handle<GameEffects::GameEffectMgr> effects = GameEffects::GameEffectMgr::Instance();
    for (const auto& [handle, data] : saved) {
        // With no effect manager the effect records are dropped like the others.
        if (data.m_ResType == CREATURE_RES_TYPE::RES_UIEFFECT && effects) {
            // The cast keeps the low 32 bits: key 0x100000005 stops effect 5.
            effects->StopEffect(static_cast<int>(static_cast<std::uint32_t>(handle)));
        }
    }
}

}  // namespace GameLogic
