#pragma once

#include <cstdint>
#include <string>

#include "config/rows/creature_rows.h"
#include "config/rows/looks/mount_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"
#include "engine/base/delegate.h"

namespace NetWorkUnit {
class actor_attr;
}

namespace ConfigData {

/// What the avatar model needs of the main player's attribute record.
class IAvatarRecord {
public:
    virtual ~IAvatarRecord() = default;
    virtual std::int64_t AvatarHandle() const = 0;
    /// From 1.
    virtual int Job() const = 0;
    virtual void SetLocation(int x, int y) = 0;
};

/// The main player's attribute record, and the defaults of the player classes. Jobs count from 1.
class PlayerAvatarModel : public GameCore::Singleton<PlayerAvatarModel> {
public:
    static std::string GetActorIconName(int sex);

    /// None until the scripts set it. A template only so that this header need not know the record's class.
    template <class Record = NetWorkUnit::actor_attr>
    engine::Shared<Record> Attributes() const {
        return m_record.As<Record>();
    }

    void SetAttribute(engine::Shared<IAvatarRecord> record);
    /// The record's handle at the time it was set; 0 without one.
    std::int64_t PlayerHandle() const { return m_handle; }
    /// Kept for the scripts; nothing native reads it.
    std::int64_t InteractableEntity = 0;
    /// Raises NullError without a record.
    void SetLocation(int x, int y) { m_record->SetLocation(x, y); }
    void EnterState() {}
    void LeaveState() { SetAttribute(nullptr); }

    template <class T>
    using AttributeChanged = engine::Delegate<void(int index, T old_value, T new_value)>;
    // These do nothing: whoever wants to hear of a change listens to the record itself.
    void AddListenerInt(const AttributeChanged<int>&) {}
    void AddListenerUInt(const AttributeChanged<std::uint32_t>&) {}
    void AddListenerULong(const AttributeChanged<std::uint64_t>&) {}
    void RemoveListenerInt(const AttributeChanged<int>&) {}
    void RemoveListenerUInt(const AttributeChanged<std::uint32_t>&) {}
    void RemoveListenerULong(const AttributeChanged<std::uint64_t>&) {}

    actorinitconfig* GetAvatarDefault(int job) const { return m_defaults.Get(job); }
    /// 0 when the tables have none for this mount model and job.
    float GetAdBoardOffset(int model_id, int job) const;

private:
    engine::Shared<IAvatarRecord> m_record;
    std::int64_t m_handle = 0;
    RawDataIntDictionary<actorinitconfig> m_defaults;
    RawDataIntDictionary<mountoffsetconfig> m_mount_offsets;
};

}  // namespace ConfigData
