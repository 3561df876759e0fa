/*
 * Keeps ints, floats, strings and typed records in memory, and writes them to or reads them from
 * one binary file. The file is a bare sequence of four sections and an end marker, so ReadSections
 * and SaveData must agree on order and types. Records are rebuilt through factories registered by
 * type name, which is why registration has to come before LoadData. Loading goes through the
 * ordinary setters, and so merges the file into what memory already holds.
 */
#include "core/persistence/local_persistence.h"

#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "core/persistence/system_setting_data.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

namespace LocalPersistences {
namespace {

using ConfigData::RawFile;

constexpr int kInitialBufferSize = 4096;
// Written after the last section. Finding another number there on loading shows that the reads did
// not line up with the writes.
constexpr int kEndMarker = 0;

std::string FilePath() {
    return GameCore::GamePath::WritablePath() + "localPersistence.bytes";
}

// The limit counts bytes, not characters, and a text of exactly the maximum length passes.
void RequireStorable(const std::string& text) {
    if (text.size() > RawFile::MAX_STRING_LENGTH) {
        throw engine::FormatError("a text of {0} bytes is too long for the persistence store", text.size());
    }
}

template <class T>
T ValueOr(const engine::OrderedMap<std::string, T>& section, const std::string& key, T fallback) {
    const T* value = section.Find(key);
    return value ? *value : fallback;
}

/// The count is not checked against the bytes left, so that a file that was cut still gives its first
/// entries.
template <class ReadEntry>
void ReadSection(RawFile& file, ReadEntry read_entry) {
    // A count of zero or less reads nothing. The key is consumed here, and the callback must take
    // exactly the value that follows it.
    for (int left = file.ReadInt(); left > 0; --left) {
        read_entry(file.ReadString());
    }
}

template <class T, class WriteValue>
void WriteSection(RawFile& file, const engine::OrderedMap<std::string, T>& section, WriteValue write_value) {
    file.WriteInt(static_cast<int>(section.Size()));
    for (const auto& [key, value] : section) {
        file.WriteString(key);
        // Lets the writer be either a RawFile member function or a free function such as
        // WriteRecord.
        std::invoke(write_value, file, value);
    }
}

void WriteRecord(RawFile& file, const engine::Shared<DataObject>& record) {
    // The type name goes before the body, because loading needs it to create the object that reads
    // the body.
    file.WriteString(record->DBType());
    record->Write(file);
}

}  // namespace

const std::string LocalPersistence::keySystemSettingData = SystemSettingData::kTypeName;

void LocalPersistence::Init() {
    RegisterDBDataType(SystemSettingData::kTypeName, &SystemSettingData::Create);
}

void LocalPersistence::RegisterDBDataType(const std::string& type, CreateDBData create) {
    m_factories.Add(type, std::move(create));
}

engine::Shared<DataObject> LocalPersistence::Create(const std::string& type) const {
    const CreateDBData* create = m_factories.Find(type);
    return create ? (*create)() : nullptr;
}

int LocalPersistence::GetInt(const std::string& key, int fallback) const {
    return ValueOr(m_ints, key, fallback);
}

float LocalPersistence::GetFloat(const std::string& key, float fallback) const {
    return ValueOr(m_floats, key, fallback);
}

std::string LocalPersistence::GetString(const std::string& key, std::string fallback) const {
    return ValueOr(m_strings, key, std::move(fallback));
}

engine::Shared<DataObject> LocalPersistence::GetDBData(const std::string& key) const {
    const engine::Shared<DataObject>* record = m_records.Find(key);
    // The key doubles as the type name, as it does for keySystemSettingData. Until SetDBData
    // stores a record, each call runs the factory again, so changes to an earlier result are not
    // seen here.
    return record ? *record : Create(key);
}

void LocalPersistence::SetInt(const std::string& key, int value) {
    RequireStorable(key);
    m_ints.Set(key, value);
}

void LocalPersistence::SetFloat(const std::string& key, float value) {
    RequireStorable(key);
    m_floats.Set(key, value);
}

void LocalPersistence::SetString(const std::string& key, std::string value) {
    RequireStorable(key);
    RequireStorable(value);
    m_strings.Set(key, std::move(value));
}

void LocalPersistence::SetDBData(const std::string& key, engine::Shared<DataObject> data, bool force_write) {
    RequireStorable(key);
    const std::string& type = data->DBType();
    const engine::Shared<DataObject>* stored = m_records.Find(key);
    // A first record is accepted whatever its type. After that, an unforced call with a different
    // type leaves the stored record as it is, without an error.
    if (force_write || !stored || (*stored)->DBType() == type) {
        m_records.Set(key, std::move(data));
    }
}

bool LocalPersistence::LoadData() {
    if (!engine::FileExists(FilePath())) {
        return false;
    }
    bool intact = false;
    try {
        RawFile file;
        file.ReadFileOnly(FilePath());
        ReadSections(file);
        // Reached only if no section raised, so the flag stays false both after an exception and
        // after a wrong marker.
        intact = file.ReadInt() == kEndMarker;
    } catch (const engine::Error& error) {
        engine::LogWarning("{0}", error.what());
    }
    if (!intact) {
        engine::LogError("LocalPersistence Read Error!");
    }
    // True means that a file was there, not that it was intact; entries set before a failure stay
    // in memory.
    return true;
}

void LocalPersistence::ReadSections(RawFile& file) {
    ReadSection(file, [&](const std::string& key) { SetInt(key, file.ReadInt()); });
    ReadSection(file, [&](const std::string& key) { SetFloat(key, file.ReadFloat()); });
    ReadSection(file, [&](const std::string& key) { SetString(key, file.ReadString()); });
    ReadSection(file, [&](const std::string& key) {
        if (const engine::Shared<DataObject> record = Create(file.ReadString())) {
            record->Read(file);
            // Forced, so that the record from the file also replaces one of another type already
            // in memory.
            SetDBData(key, record, true);
        }
    });
}

void LocalPersistence::SaveData() const {
    RawFile file;
    file.StartWrite(kInitialBufferSize);
    // Each section is a count followed by key and value pairs: a single int 5 under "a" is written
    // as 1, "a", 5. A new section or a changed order needs the same change in ReadSections.
    WriteSection(file, m_ints, &RawFile::WriteInt);
    WriteSection(file, m_floats, &RawFile::WriteFloat);
    WriteSection(file, m_strings, &RawFile::WriteString);
    WriteSection(file, m_records, &WriteRecord);
    file.WriteInt(kEndMarker);
    file.EndWrite(FilePath());
}

}  // namespace LocalPersistences
