// Reading a large table file, against a hand-written reader of the same bytes. Both sides record the rows
// they read.

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/rows/combat/behavior_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "config/table/table_layout.h"
#include "engine/io/files.h"
#include "figure.h"
#include "game.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace tolvane::bench {
namespace {

using ConfigData::common_behavior_config;

// Ids run from 1 to this number, so it is also the id of the last row, which both sides look up to
// confirm a full load.
constexpr int kRows = 100'000;
constexpr std::string_view kTable = "bench/behaviors";

/// Rows with every kind of column: a text, a float, a list of ints and a list of texts.
const engine::Path& TableFile() {
    // Built by the first call only; later calls return the same path without writing the table
    // again.
    static const engine::Path path = [] {
        Folders();
        std::string json = "[";
        for (int id = 1; id <= kRows; ++id) {
            // The separator goes before every row but the first, so the array has no trailing
            // comma. Row 100 gets the text "behavior_3" (100 % 97) and the list [100, 3].
            json += (id > 1 ? ",\n" : "") + std::string(R"({"id": )") + std::to_string(id) +
                    R"(, "behavior": "behavior_)" + std::to_string(id % 97) +
                    R"(", "behaviorTime": 1.5, "num": [)" + std::to_string(id) +
                    ", 3], \"str\": [\"Bip01 Head\"]}";
        }
        json += "]";
        return support::WriteTable("common_behavior_config", json, std::string(kTable));
    }();
    return path;
}

void TableReader(benchmark::State& state) {
    // Called ahead of the loop so that writing the file is not timed.
    TableFile();
    std::size_t rows = 0;
    for (auto _ : state) {
        // Constructed and destroyed inside the loop, so each iteration pays for a whole load.
        const ConfigData::RawDataIntDictionary<common_behavior_config> table(kTable);
        rows = table.Get(kRows) ? static_cast<std::size_t>(table.GetData().Size()) : 0;
    }
    RecordWork(rows);
}

/// The plain way: the file into memory, and a loop that checks each read against the end.
class Reader {
public:
    // Keeps pointers into the vector without owning it: the bytes must outlive the reader and must
    // not be resized.
    explicit Reader(const std::vector<char>& bytes)
        : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    template <class Number>
    Number Get() {
        Number number;
        // Copied rather than cast, because a number that follows a text can sit at an unaligned
        // address.
        std::memcpy(&number, Take(sizeof number), sizeof number);
        return number;
    }

    // A 16-bit length, the characters, then one extra byte that is consumed but not returned; a
    // zero length has no extra byte. "Bip01 Head" takes 2 + 10 + 1 = 13 bytes.
    std::string Text() {
        const auto size = Get<std::uint16_t>();
        if (size == 0) {
            return {};
        }
        std::string text(Take(size + 1u), size);
        return text;
    }

    int Count() {
        const auto count = Get<std::int32_t>();
        // An element takes at least one byte, so a count above the bytes left cannot be true.
        // Rejecting it here, with negatives, keeps callers from resizing a list to a huge size.
        if (count < 0 || count > m_end - m_at) {
            throw std::runtime_error("bad count");
        }
        return count;
    }

    bool AtEnd() const { return m_at == m_end; }

private:
    const char* Take(std::size_t count) {
        // Compares sizes before moving, so m_at never passes m_end and the subtraction stays
        // non-negative.
        if (count > static_cast<std::size_t>(m_end - m_at)) {
            throw std::runtime_error("read past the end");
        }
        const char* taken = m_at;
        m_at += count;
        return taken;
    }

    const char* m_at;
    const char* m_end;
};

struct Behavior {
    int id = 0;
    std::string behavior;
    float behaviorTime = 0;
    std::vector<int> num;
    std::vector<std::string> str;
};

// Empty when the file can't be opened or is read short; the reader's first Get then throws.
std::vector<char> ReadWholeFile(const engine::Path& path) {
    std::vector<char> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fseek(file, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
            bytes.clear();
        }
        std::fclose(file);
    }
    return bytes;
}

void HandWrittenReader(benchmark::State& state) {
    const engine::Path& path = TableFile();
    const ConfigData::TableLayout& layout = common_behavior_config::Layout();
    std::size_t read = 0;
    for (auto _ : state) {
        const std::vector<char> bytes = ReadWholeFile(path);
        Reader reader(bytes);
        reader.Get<std::int32_t>();
        reader.Get<std::int32_t>();
        reader.Get<std::int32_t>();
        const auto columns = reader.Get<std::int32_t>();
        const std::string tag = reader.Text();
        const auto count = reader.Get<std::int32_t>();
        // The loop below reads the columns in a fixed order, so a file of another layout must stop
        // here. A negative count would turn huge in the casts for reserve.
        if (columns != layout.MAXKEY || tag != layout.CRC || count < 0) {
            state.SkipWithError("not the layout's file");
            break;
        }

        std::vector<Behavior> rows;
        std::unordered_map<int, std::size_t> by_id;
        rows.reserve(static_cast<std::size_t>(count));
        by_id.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Behavior& row = rows.emplace_back();
            row.id = reader.Get<std::int32_t>();
            row.behavior = reader.Text();
            row.behaviorTime = reader.Get<float>();
            row.num.resize(static_cast<std::size_t>(reader.Count()));
            for (int& number : row.num) {
                number = reader.Get<std::int32_t>();
            }
            row.str.resize(static_cast<std::size_t>(reader.Count()));
            for (std::string& text : row.str) {
                text = reader.Text();
            }
            // The first row with an id wins: emplace leaves the existing entry alone and the new
            // row is dropped, which keeps the indexes in by_id matched to rows.
            if (!by_id.emplace(row.id, rows.size() - 1).second) {
                rows.pop_back();
            }
        }
        // Bytes left over or a missing last row record 0 instead of the row count.
        read = reader.AtEnd() && by_id.contains(kRows) ? by_id.size() : 0;
    }
    RecordWork(read);
}

TOLVANE_FIGURE("table-load", 1.5, TableReader, HandWrittenReader);

}  // namespace
}  // namespace tolvane::bench
