/*
 * Finds, checks and reads the files behind a table, and leaves the making of rows to the derived
 * class through ExpectRows and ReadRow. The path is worked out when the table is made, and again
 * on the first read after an unload. Two process-wide lists go with this: one shares ownership of
 * the first table for each url, the other holds bare pointers to the living tables, so that all of
 * them can be unloaded.
 */
#include "config/table/raw_data_collection.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config/table/table_layout.h"
#include "core/io/data_loader.h"
#include "core/io/raw_file.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"

namespace ConfigData {
namespace {

auto& RegisteredTables() {
    return engine::Immortal<engine::OrderedMap<std::string, std::shared_ptr<RawDataCollection>>>();
}

/// Every table that has been made and not destroyed, registered or not.
std::vector<RawDataCollection*>& LiveTables() {
    return engine::Immortal<std::vector<RawDataCollection*>>();
}

}  // namespace

RawDataCollection::RawDataCollection(const TableLayout& layout, std::string_view url, int splitter)
    : m_layout(layout), m_url(url.empty() ? layout.url : url), m_splitter(splitter), m_from_bundle(false) {
    FindFiles();
    LiveTables().push_back(this);
}

RawDataCollection::~RawDataCollection() {
    // Without this, UnloadAll would call through a dangling pointer.
    std::erase(LiveTables(), this);
}

void RawDataCollection::ReadSubTable(int key) {
    FindFilesAgain();
    // The division drops the remainder: with a splitter of 100, key 250 is looked for in the file
    // ending in "_2".
    ReadFile(FileUrl("_" + std::to_string(key / m_splitter)));
}

void RawDataCollection::Unload() {
    ForgetRows();
    m_loaded = false;
    m_unloaded = true;
}

void RawDataCollection::FindFiles() {
    m_from_bundle = DataLoader::s_data_from_bundle;
    m_root = RawDataConfig::s_RootPath;
    // For a split table the "{0}" is never filled in here; ReadSubTable builds the real path
    // itself.
    m_file_url = FileUrl(IsSplit() ? "_{0}" : "");
    m_unloaded = false;
}

void RawDataCollection::ReportDuplicate(const engine::Value& id) const {
    engine::LogError("duplicate id {0} in {1}", id, m_file_url);
}

std::string RawDataCollection::FileUrl(std::string_view sub_table) const {
    const std::string name = m_url + std::string(sub_table);
    // With the root "data/", the url "config/rawdata/hat" becomes "data/config/rawdata/hat.data";
    // a bundle takes the url unchanged.
    return m_from_bundle ? name : m_root + name + ".data";
}

void RawDataCollection::ReadFile(const std::string& url) {
    // Set ahead of the reading, so that an error below still counts as the one attempt.
    m_loaded = true;

    RawFile file;
    if (m_from_bundle) {
        engine::Bytes bytes = DataLoader::ReadData(url);
        // An empty asset stands for a table with no rows.
        if (bytes.empty()) {
            return;
        }
        file.ReadFile(std::move(bytes), DataLoader::DescribeData(url));
    } else if (!file.ReadFile(url)) {
        throw engine::IoError("Reader File {0} Failed", url);
    }
    ReadRows(file, url);
}

void RawDataCollection::ReadRows(RawFile& file, const std::string& url) {
    const TableHeader& header = file.Header();
    // Columns carry no names in the rows and are read by position, so another count would shift
    // the values.
    if (header.MaxKeys != m_layout.MAXKEY) {
        throw engine::FormatError("Reader File {0} KeyCount Not match expected {1} get {2}", url,
                                  m_layout.MAXKEY, header.MaxKeys);
    }
    if (RawFile::s_IsCheckKeyCRC && header.CRC != m_layout.CRC) {
        throw engine::FormatError("Reader File {0} CRC Not match expected {1} get {2}", m_file_url,
                                  m_layout.CRC, header.CRC);
    }

    // Every row takes a byte at least, so a damaged count cannot make room for more than the file holds.
    ExpectRows(std::clamp(header.EntryCount, 0, file.BytesLeft()));
    for (int i = 0; i < header.EntryCount; ++i) {
        try {
            ReadRow(file);
        } catch (const engine::Error& error) {
            // Rows are counted from 1 here. The byte is where reading stopped, not where the row
            // began.
            throw engine::FormatError("{0}: row {1} of {2}, at byte {3}: {4}", file.FileName(), i + 1,
                                      header.EntryCount, file.Tell(), error.what());
        }
    }
    // Bytes left over mean that the rows were not read as they were written, even if none raised
    // an error.
    if (!file.EndOfFile()) {
        throw engine::FormatError("Reader File excess {0}", m_file_url);
    }
}

void RawDataConfig::Register(std::shared_ptr<RawDataCollection> table) {
    std::shared_ptr<RawDataCollection>& first = RegisteredTables().FindOrAdd(table->Url());
    // A url that is new gets a null pointer from FindOrAdd; for one already taken, this table is
    // not kept.
    if (!first) {
        first = std::move(table);
    }
}

void RawDataConfig::ReloadRawData(const std::string& url) {
    RegisteredTables().At(url)->ReadAll();
}

void RawDataConfig::ReloadAllRawData() {
    // A snapshot, since loading one table may make another.
    for (const std::string& url : RegisteredTables().Keys()) {
        ReloadRawData(url);
    }
}

void RawDataConfig::UnloadAll() {
    for (RawDataCollection* table : LiveTables()) {
        table->Unload();
    }
    // Raised after the loop, so that a table which a listener reads again is not emptied straight
    // away.
    Unloaded().Raise();
}

void RawDataConfig::ForgetRegistered() {
    // Moved out first: a table's destructor takes it off the live tables, which must not change meanwhile.
    const auto kept = std::move(RegisteredTables());
    // A moved-from map need not be empty, so it is reset. The old tables are let go only when
    // `kept` goes out of scope, after this.
    RegisteredTables() = {};
}

engine::Event<>& RawDataConfig::Unloaded() {
    return engine::Immortal<engine::Event<>>();
}

}  // namespace ConfigData
