#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "config/table/raw_data.h"
#include "config/table/raw_data_collection.h"
#include "engine/base/ordered_map.h"

namespace ConfigData {

/// A configuration table, which reads its file on first use. Main thread only.
///
///     RawDataIntDictionary<movieconfig> movies;                       the row class's default file
///     RawDataIntDictionary<attachmentInfo> hats{"config/rawdata/hat"};
///
/// Copies share their rows, but each table that is constructed reads the file anew. A row keeps its address
/// for as long as the table lives, so do not keep a row of a table that was made for one query.
///
/// A file that is missing or does not match the row class raises from the call that reads it. The table then
/// answers from the rows read so far.
template <class Key, class Row>
class RawDataDictionary {
public:
    /// In file order.
    using Rows = engine::OrderedMap<Key, Row*>;

    RawDataDictionary() : RawDataDictionary(std::string_view()) {}
    /// An empty url stands for the default file.
    explicit RawDataDictionary(std::string_view url) : RawDataDictionary(url, 1) {}

    /// A splitter of n > 1 spreads the table over the files "url_0", "url_1", ... of n consecutive keys each.
    RawDataDictionary(std::string_view url, int splitter)
        : m_table(std::make_shared<Table>(Row::Layout(), url, std::same_as<Key, int> ? splitter : 1)) {
        RawDataConfig::Register(m_table);
    }

    /// Null when there is no such row.
    Row* Get(const Key& key) const {
        if (!m_table->IsSplit()) {
            ReadAll();
        } else if constexpr (std::same_as<Key, int>) {
            if (!Data().Contains(key)) {
                m_table->ReadSubTable(key);
            }
        }
        Row* const* row = Data().Find(key);
        return row ? *row : nullptr;
    }

    /// The row of `key`, or else that of `fallback`.
    Row* GetOr(const Key& key, const Key& fallback) const {
        Row* row = Get(key);
        return row ? row : Get(fallback);
    }

    void ReadAll() const { m_table->ReadAll(); }

    const Rows& GetData() const {
        ReadAll();
        return Data();
    }

    /// What has been loaded so far; reads nothing.
    const Rows& Data() const { return m_table->rows; }

    /// Forgets the rows, and the file is not read again, even if it never was. Pointers to them stay good.
    void Clear() {
        m_table->MarkLoaded();
        m_table->rows.Clear();
    }

    /// Takes a row out, after the file that would hold it has been read; it keeps its address for as long as
    /// the table lives. False when there was none.
    bool Remove(const Key& key) {
        Get(key);
        return m_table->rows.Remove(key);
    }

    /// Puts a row in the place of its id, after the file that would hold it has been read. A row that it
    /// replaces keeps its address, and its values.
    Row& Replace(Row row) {
        Get(row.id);
        Row*& slot = m_table->rows.FindOrAdd(row.id);
        slot = &m_table->Store(std::move(row));
        return *slot;
    }

private:
    static_assert(std::derived_from<Row, RawData<Key>>);

    struct Table final : RawDataCollection {
        using RawDataCollection::RawDataCollection;

        void ExpectRows(int count) override {
            rows.Reserve(rows.Size() + static_cast<std::size_t>(count));
            expected_rows = static_cast<std::size_t>(count);
        }

        void ReadRow(RawFile& file) override {
            Row row;
            row.Read(file);
            row.DoneRead();
            Row*& slot = rows.FindOrAdd(row.id);
            if (slot) {
                ReportDuplicate(row.id);
            } else {
                slot = &Store(std::move(row));
            }
        }

        void ForgetRows() override {
            rows.Clear();
            expected_rows = 0;
        }

        /// In blocks that never grow, so that a row keeps its address; a file's rows go into one block.
        Row& Store(Row&& row) {
            if (storage.empty() || storage.back().size() == storage.back().capacity()) {
                constexpr std::size_t kSmallestBlock = 16;
                storage.emplace_back().reserve(std::max(expected_rows, kSmallestBlock));
            }
            return storage.back().emplace_back(std::move(row));
        }

        std::deque<std::vector<Row>> storage;
        std::size_t expected_rows = 0;
        Rows rows;
    };

    std::shared_ptr<Table> m_table;
};

template <class Row>
using RawDataIntDictionary = RawDataDictionary<int, Row>;

}  // namespace ConfigData
