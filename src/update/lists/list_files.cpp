/*
 * Turns the server list and the local version table into bytes and back, with an optional JSON
 * dump beside each. Both formats are a plain sequence of fields without names, so a reader must
 * take them in exactly the order in which its writer put them. Reading goes through
 * RequireContainedPath and a duplicate check for each path, for the server list by way of
 * AssetBundleInfoList::Add.
 */
#include "update/lists/list_files.h"

#include "core/io/file_helper.h"
#include "core/io/serializer.h"
#include "engine/assets/json.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "update/update_defines.h"

namespace UpdateSystem {
namespace {

using GameCore::DeSerialzer;
using GameCore::FileHelper;
using GameCore::Serialzer;

// Written with WriteString, so that the reader's last ReadString finds a string there; its text is
// not compared.
constexpr std::string_view kTrailer = "\r\nFILEEND";
constexpr int kCompact = -1;
constexpr int kIndented = 2;

// A count of 0 is valid and gives an empty list. A negative one must raise, or the loops would
// take it for empty.
int ReadCount(DeSerialzer& reader) {
    const int count = reader.ReadInt();
    if (count < 0) {
        throw engine::FormatError("the list has the negative count {0}", count);
    }
    return count;
}

// Fills the caller's table directly, so when the third of five records is damaged, the first two
// remain in it.
void ReadLocalVersions(const std::string& path, LocalVersions& records) {
    DeSerialzer reader;
    reader.SetData(engine::ReadFile(path));
    for (int left = ReadCount(reader); left > 0; --left) {
        const std::string name = reader.ReadString();
        RequireContainedPath(name);
        // A braced list is evaluated from left to right, so the version is read before the group,
        // as it was written.
        const FileAssetInfo record{.version = reader.ReadInt(), .group = reader.ReadInt()};
        if (!records.try_emplace(name, record).second) {
            throw engine::KeyError("the bundle '{0}' is recorded twice", name);
        }
    }
}

void WriteDump(const std::string& path, const engine::JsonValue& json, int indent) {
    FileHelper::SaveFile(path, json.Dump({.indent = indent, .replace_invalid_text = true}));
}

void DumpAsJson(const std::string& path, const LocalVersions& records, int indent) {
    if (!UpdateDefines::IsSaveAsJson) {
        return;
    }
    auto json = engine::JsonValue::Record();
    for (const auto& [name, record] : records) {
        json.Set(name, engine::JsonValue::Record().Set("version", record.version).Set("group", record.group));
    }
    WriteDump(path, json, indent);
}

}  // namespace

AssetBundleInfoList ReadAssetbundleInfoList(engine::ByteView bytes) {
    DeSerialzer reader;
    reader.SetData({bytes.begin(), bytes.end()});
    AssetBundleInfoList list(reader.ReadString());
    const int count = ReadCount(reader);
    if (UpdateDefines::UpdateLog) {
        engine::Log("ReadAssetbundleInfoList count:{0}", count);
    }
    for (int i = 0; i < count; ++i) {
        // The braces fix the order of these reads, which a function call's arguments would not. It
        // must match the order in SaveAssetbundleInfoList.
        list.Add({.filePath = reader.ReadString(),
                  .version = reader.ReadInt(),
                  .crc = reader.ReadLong(),
                  .fileSize = reader.ReadLong(),
                  .group = reader.ReadInt(),
                  .svn = reader.ReadInt()});
    }
    // The trailer must be there, whatever it says.
    reader.ReadString();
    engine::Log("ReadAssetbundleInfoList top version {0} {1}", list.TopVersion(), list.Header());
    return list;
}

void SaveAssetbundleInfoList(const std::string& path, const AssetBundleInfoList& list) {
    Serialzer writer(0);
    writer.WriteString(list.Header());
    writer.WriteInt(engine::Narrow<int>(list.Entries().size()));
    for (const AssetBundleInfo& entry : list.Entries()) {
        writer.WriteString(entry.filePath);
        writer.WriteInt(entry.version);
        writer.WriteLong(entry.crc);
        writer.WriteLong(entry.fileSize);
        writer.WriteInt(entry.group);
        writer.WriteInt(entry.svn);
    }
    writer.WriteString(kTrailer);
    FileHelper::SaveBytes(path, writer.GetBuffer());
    // Comes after the real file, so a failure in the dump cannot keep the list from being saved.
    DumpAsJson(path + ".SaveAssetbundleInfoList.json", list);
}

bool LoadLocalVersionFile(const std::string& path, LocalVersions& records) {
    // Cleared first, so that a missing file leaves no records from an earlier load.
    records.clear();
    if (!engine::FileExists(path)) {
        return true;
    }
    const bool whole = engine::Guarded([&] { ReadLocalVersions(path, records); });
    // Also runs after damage and then shows the records that could still be read.
    DumpAsJson(path + ".LoadLocalVersionFile.json", records, kIndented);
    return whole;
}

void SaveLocalVersionFile(const std::string& path, const LocalVersions& records) {
    FileHelper::SaveBytes(path, LocalVersionFileBytes(path, records));
}

// Separate from the saving, so the bytes can go to a writer that takes a whole file, as
// LocalVersionWriter does. The map is sorted by path, so equal tables give equal bytes. An empty
// table is just the count 0.
engine::Bytes LocalVersionFileBytes(const std::string& path, const LocalVersions& records) {
    Serialzer writer(0);
    writer.WriteInt(engine::Narrow<int>(records.size()));
    for (const auto& [name, record] : records) {
        writer.WriteString(name);
        writer.WriteInt(record.version);
        writer.WriteInt(record.group);
    }
    DumpAsJson(path + ".SaveLocalVersionFile.json", records, kCompact);
    return writer.GetBuffer();
}

// Writes a list and not a record keyed by path, which keeps the entries in their published order.
void DumpAsJson(const std::string& path, const AssetBundleInfoList& list) {
    if (!UpdateDefines::IsSaveAsJson) {
        return;
    }
    auto json = engine::JsonValue::List();
    for (const AssetBundleInfo& entry : list.Entries()) {
        json.Add(engine::JsonValue::Record()
                     .Set("filePath", entry.filePath)
                     .Set("version", entry.version)
                     .Set("crc", entry.crc)
                     .Set("fileSize", entry.fileSize)
                     .Set("group", entry.group)
                     .Set("svn", entry.svn));
    }
    WriteDump(path, json, kCompact);
}

}  // namespace UpdateSystem
