#pragma once

#include <cstdint>

#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"
#include "entity/modules/entity_module.h"

/// The save module. Its members live in object_save_module.cpp.

namespace GameLogic {

/// The kind of a resource made on a creature's behalf.
enum class CREATURE_RES_TYPE : std::int32_t {
    /// An effect handle of the effect manager, in the low 32 bits.
    RES_UIEFFECT = 0,
    RES_PREFAB = 1,
    RES_OTHER = 2,
};

/// Releases the resource of a handle; answers whether it did.
using ResHandleDelegate = engine::Delegate<bool(std::int64_t handle)>;

/// One saved resource.
struct ResSaveData {
    ResSaveData() = default;
    ResSaveData(std::int64_t handle, CREATURE_RES_TYPE type, ResHandleDelegate clear)
        : m_Handle(handle), m_ResType(type), m_ClearFuc(std::move(clear)) {}

    /// Nothing without a release function. Afterwards the handle is -1 when the resource was released, and
    /// its negation when it was not.
    void RelaseRes();

    std::int64_t m_Handle = 0;
    CREATURE_RES_TYPE m_ResType = CREATURE_RES_TYPE::RES_OTHER;
    ResHandleDelegate m_ClearFuc;
};

/// Told of one saved resource.
using FindHandleResDelegte = engine::Delegate<void(const ResSaveData& data)>;

/// A register of the resources made on a creature's behalf, with one release function per kind.
class ObjectSaveModule : public EntityModule::IEntityModule {
public:
    /// Replaces the kind's earlier function; an empty one makes HandleResource skip the kind's records.
    void ResgisFuc(CREATURE_RES_TYPE type, ResHandleDelegate function);
    /// A handle that is saved already is logged and keeps its first record.
    void SaveData(CREATURE_RES_TYPE type, std::int64_t handle, ResHandleDelegate function);
    /// Each record of the kind, in the order saved, goes to the kind's registered function when `UseAllFuc`
    /// and one is registered (its answer ignored), else to `callback` when one is given.
    void HandleResource(CREATURE_RES_TYPE type, bool UseAllFuc, const FindHandleResDelegte& callback);
    /// Stops the saved effects, drops the other records without a call, and empties the register.
    void ClearSaveObject();
    /// Empties the register; the release functions stay.
    void OnRecycle() override { m_ResDic.Clear(); }

    const engine::OrderedMap<std::int64_t, ResSaveData>& SavedResources() const { return m_ResDic; }

private:
    engine::OrderedMap<std::int64_t, ResSaveData> m_ResDic;
    engine::OrderedMap<CREATURE_RES_TYPE, ResHandleDelegate> m_HandleClearfucDic;
};

}  // namespace GameLogic
