#pragma once

#include <string>

#include "core/lifetime/singleton.h"
#include "core/persistence/data_object.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_map.h"

namespace LocalPersistences {

/// Small values that survive a restart, in "localPersistence.bytes". One key can hold a value of each kind.
/// Nothing reaches the file before SaveData, and nothing is ever removed.
///
/// The setters raise FormatError for a key or a text that is too long for the file, as it would make every
/// later save fail.
class LocalPersistence final : public GameCore::Singleton<LocalPersistence> {
public:
    using CreateDBData = engine::Delegate<engine::Shared<DataObject>()>;

    static const std::string keySystemSettingData;

    /// Registers the settings record. Call it once, before LoadData.
    void Init();
    /// Raises KeyError for a type that is registered already.
    void RegisterDBDataType(const std::string& type, CreateDBData create);
    /// Empty for an unknown type.
    engine::Shared<DataObject> Create(const std::string& type) const;

    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    std::string GetString(const std::string& key, std::string fallback) const;
    /// Without a stored record, a new one of the type that the key names, which is not stored.
    engine::Shared<DataObject> GetDBData(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    /// Replaces a record of another type only when forced.
    void SetDBData(const std::string& key, engine::Shared<DataObject> data, bool force_write);

    /// Over the values in memory. False when there is no file. Of a damaged one it keeps what it could read,
    /// and logs an error.
    bool LoadData();
    void SaveData() const;

private:
    template <class T>
    using Section = engine::OrderedMap<std::string, T>;

    void ReadSections(ConfigData::RawFile& file);

    Section<int> m_ints;
    Section<float> m_floats;
    Section<std::string> m_strings;
    Section<engine::Shared<DataObject>> m_records;
    engine::OrderedMap<std::string, CreateDBData> m_factories;
};

}  // namespace LocalPersistences
