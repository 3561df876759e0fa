#pragma once

#include <string>
#include <vector>

namespace ConfigData {

class RawFile;
struct Column;
struct TableLayout;

using Columns = std::vector<Column>;

/// The base of every table row. A row class declares its fields and these two, which TABLE_LAYOUT defines:
///
///     static const TableLayout& Layout();
///     void Read(RawFile& file);
///
/// A list that the file does not have is an empty vector.
template <class TKey>
struct RawData {
    using Key = TKey;

    TKey id{};

    /// Called once after Read. A row class hides it to derive data from its columns; an error fails the load.
    void DoneRead() {}
};

/// Tables hold distances in centimetres and times in milliseconds.
inline constexpr float TOMETER = 0.01f;
inline constexpr float TOSEC = 0.001f;

}  // namespace ConfigData
