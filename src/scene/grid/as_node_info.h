#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ConfigData {
class RawFile;
}

namespace AStarPathFinder {

/// One cell of a grid file.
struct ASNodeInfo {
    enum TileProp : std::int32_t { None = 0, Edge = 1, ClientCannotMove = 2 };

    std::int32_t x = 0;
    float y = 0;
    std::int32_t z = 0;
    std::int32_t prop = 0;
    std::int32_t areaID = 0;
    std::int32_t eventID = 0;
};

/// A grid file in memory. Unit length, columns and rows come first; the nodes may stand in any order.
struct ASNodeInfoList {
    static constexpr std::int32_t FileVersion = 0;
    /// The bytes of one node in the file.
    static constexpr int kNodeSize = 24;

    float unitLength = 1;
    std::int32_t numCol = 0;
    std::int32_t numRow = 0;
    std::int32_t walkableNum = 0;
    std::vector<ASNodeInfo> nodeArray;

    /// A wrong version logs an error and reads nothing more. Raises IoError when the data ends early.
    void Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
    /// Heights with at most four decimals.
    void WriteToJson(const std::string& file_name) const;
    static float ConvertToDecimal(float value);
};

}  // namespace AStarPathFinder
