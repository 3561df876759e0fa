#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/value.h"

namespace ConfigData {

class RawFile;
struct TableLayout;

/// The half of a table that knows nothing of its row class: where its files are, and how they are checked.
class RawDataCollection {
public:
    /// The data source and the root folder of this moment fix the path.
    RawDataCollection(const TableLayout& layout, std::string_view url, int splitter);
    virtual ~RawDataCollection();
    RawDataCollection(const RawDataCollection&) = delete;
    RawDataCollection& operator=(const RawDataCollection&) = delete;

    /// As it was asked for, before the root and the extension were added.
    const std::string& Url() const { return m_url; }
    bool IsSplit() const { return m_splitter > 1; }

    /// Only the first call reads, even if it fails. The rows in front of an error stay.
    void ReadAll() {
        if (!m_loaded) {
            FindFilesAgain();
            ReadFile(m_file_url);
        }
    }

    /// Reads the file of a split table that would hold the key.
    void ReadSubTable(int key);

    /// From now on ReadAll reads nothing.
    void MarkLoaded() { m_loaded = true; }

    /// Forgets the rows, which keep their addresses, and the next use reads the file again from the data
    /// source and below the root of that moment. The game reads each table once; this is for one that starts
    /// afresh in the same process.
    void Unload();

protected:
    /// Comes before the rows of a file are read; `count` is no more than the rows that its bytes can hold.
    virtual void ExpectRows(int count) = 0;
    virtual void ReadRow(RawFile& file) = 0;
    /// Empties the index of the rows; the rows themselves stay where they are.
    virtual void ForgetRows() = 0;
    void ReportDuplicate(const engine::Value& id) const;

private:
    void FindFiles();
    /// After Unload.
    void FindFilesAgain() {
        if (m_unloaded) {
            FindFiles();
        }
    }
    std::string FileUrl(std::string_view sub_table) const;
    void ReadFile(const std::string& url);
    /// The header's checks, then every row. Errors name the file, and the row.
    void ReadRows(ConfigData::RawFile& file, const std::string& url);

    const TableLayout& m_layout;
    std::string m_url;
    int m_splitter;
    bool m_from_bundle;
    std::string m_root;
    /// With "{0}" for the number of a split table's file.
    std::string m_file_url;
    bool m_loaded = false;
    bool m_unloaded = false;
};

/// The root folder of tables on disk, and the first table that was made for each url.
class RawDataConfig {
public:
    /// Ends in a slash. Set it before any table is made.
    static inline std::string s_RootPath;

    /// Keeps the table for the rest of the process, unless its url has one already.
    static void Register(std::shared_ptr<RawDataCollection> table);

    /// Loads a table that has not been loaded yet. Raises KeyError for a url that no table was made for.
    static void ReloadRawData(const std::string& url);
    /// In the order of their making. An error stops the rest.
    static void ReloadAllRawData();

    /// Unloads every table that lives (RawDataCollection::Unload), for a game that starts afresh in the same
    /// process, and then raises Unloaded.
    static void UnloadAll();
    /// Lets go of the tables that Register keeps, for a game that starts afresh in the same process with its
    /// models made anew. A table that something else holds lives on, rows and all.
    static void ForgetRegistered();
    /// For what a model keeps of its tables' rows, which it lets go when it hears of this.
    static engine::Event<>& Unloaded();
};

}  // namespace ConfigData
