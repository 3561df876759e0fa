#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifetime/singleton.h"

namespace ConfigData {
class RawFile;
}

namespace SceneMap {

/// One row of the route table: the teleports that lead from an area of one map to an area of another.
struct AutoSearchPathData {
    std::int32_t srcSceneID = 0;
    std::int32_t dstSceneID = 0;
    std::int32_t srcAreaID = 0;
    std::int32_t dstAreaID = 0;
    std::vector<std::int32_t> Paths;
};

/// Which teleports to take, in walking order, to reach a place in another map or another area of this one.
class TeleportModel : public GameCore::Singleton<TeleportModel> {
public:
    static constexpr std::string_view cData = "config/setting/teleport_path.bytes";

    /// Reads the route table once.
    void InitData();
    /// Rows read before a short file ends stay; a missing file leaves the table empty.
    static void FillTeleportPath(std::vector<AutoSearchPathData>& list);
    static void ReadRows(ConfigData::RawFile& file, std::vector<AutoSearchPathData>& list);
    /// The ids of the first row with these keys.
    const std::vector<std::int32_t>* FindTeleport_Impl(int currentSceneID, int targetSceneID, int srcAreaID,
                                                       int dstAreaID) const;
    /// Each teleport of the route once, after the piece that leads to it. None when a piece of the route
    /// is missing.
    std::optional<std::vector<std::int32_t>> FindTeleport(int currentSceneID, int targetSceneID, int targetX,
                                                          int targetY);
    void RemoveCurrent();
    bool IsEnd() const { return m_currentBigMapPath.empty(); }
    bool IsAutoSearchPath = false;
    const std::vector<std::int32_t>& CurrentBigMapPath() const { return m_currentBigMapPath; }

    /// As the route file, or as text lines such as "1,2,0,0,[7,9,]".
    static void WriteAllPath(const std::string& path, const std::vector<AutoSearchPathData>& paths,
                             bool isByte);
    /// For tests and tools: replaces the table.
    void SetPathData(std::vector<AutoSearchPathData> rows) { m_pathData = std::move(rows); }

private:
    std::optional<std::vector<AutoSearchPathData>> m_pathData;
    std::vector<std::int32_t> m_currentBigMapPath;
};

}  // namespace SceneMap
