/*
 * Finds the teleports that lead from the player to a target, using stored routes keyed by source
 * and target scene and area. InitData has to run first, since lookups find nothing before it.
 * Between scenes, the search takes the route stored under areas 0 and 0 and fills in routes
 * between areas where one teleport's exit does not meet the next one's entry. That scene route is
 * also kept in m_currentBigMapPath, which RemoveCurrent shortens from the front. The binary form
 * of WriteAllPath is the layout that ReadRows expects.
 */
#include "scene/routes/teleport_model.h"

#include "config/models/scene_model.h"
#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/io/files.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/scene_player.h"

namespace SceneMap {
namespace {

// A null piece means that no route is stored; it adds nothing, and the search goes on without it.
void Append(std::vector<std::int32_t>& result, const std::vector<std::int32_t>* piece) {
    if (piece) {
        result.insert(result.end(), piece->begin(), piece->end());
    }
}

// Index 0 is compared as the area where a teleport is entered and index 1 as the one where it lets
// out. A missing entry gives -1, the same value that the search uses for an absent player.
int AreaOf(const ConfigData::teleportconfig& row, int which) {
    return which < static_cast<int>(row.areaid.size()) ? row.areaid[static_cast<std::size_t>(which)] : -1;
}

}  // namespace

void TeleportModel::InitData() {
    if (m_pathData) {
        return;
    }
    // Created before the file is read, so after a failed read the table stays empty and later
    // calls do not try again.
    m_pathData.emplace();
    FillTeleportPath(*m_pathData);
}

void TeleportModel::FillTeleportPath(std::vector<AutoSearchPathData>& list) {
    ConfigData::RawFile file;
    try {
        // Only the opening is inside the try: a file that cannot be read is logged and gives no
        // rows, while an error raised by ReadRows goes on to the caller.
        file.ReadData(GameCore::GamePath::WritablePath(), cData);
    } catch (const engine::IoError& error) {
        engine::LogError("{0}", error.what());
        return;
    }
    ReadRows(file, list);
}

void TeleportModel::ReadRows(ConfigData::RawFile& file, std::vector<AutoSearchPathData>& list) {
    // A file shorter than its count fails at its end, and the rows before it stay.
    const int count = file.ReadInt();
    for (int i = 0; i < count; ++i) {
        AutoSearchPathData row;
        row.srcSceneID = file.ReadInt();
        row.dstSceneID = file.ReadInt();
        row.srcAreaID = file.ReadInt();
        row.dstAreaID = file.ReadInt();
        const int ids = file.ReadInt();
        // An id takes four bytes, so with 40 bytes left a count of 10 passes and 11 raises.
        // Dividing the bytes left avoids the overflow that multiplying a corrupt count could
        // cause.
        if (ids < 0 || ids > file.BytesLeft() / 4) {
            throw engine::IoError("read excess sys={0} ids={1}", file.FileName(), ids);
        }
        for (int k = 0; k < ids; ++k) {
            row.Paths.push_back(file.ReadInt());
        }
        list.push_back(std::move(row));
    }
}

const std::vector<std::int32_t>* TeleportModel::FindTeleport_Impl(int currentSceneID, int targetSceneID,
                                                                  int srcAreaID, int dstAreaID) const {
    if (!m_pathData) {
        return nullptr;
    }
    for (const AutoSearchPathData& row : *m_pathData) {
        if (row.srcSceneID == currentSceneID && row.dstSceneID == targetSceneID &&
            row.srcAreaID == srcAreaID && row.dstAreaID == dstAreaID) {
            // The first matching row wins. The pointer leads into m_pathData and holds only while
            // that list is unchanged.
            return &row.Paths;
        }
    }
    return nullptr;
}

std::optional<std::vector<std::int32_t>> TeleportModel::FindTeleport(int currentSceneID, int targetSceneID,
                                                                     int targetX, int targetY) {
    // Set before the search, so it stays set even when no route is found.
    IsAutoSearchPath = true;
    const AStarPathFinder::GridMap& grid = AStarPathFinder::GridMap::Instance();
    const std::optional<engine::Vector3> player = ScenePlayer::Position();
    const int src_area =
        player ? grid.GetAStarGridArea(engine::Truncate(player->x), engine::Truncate(player->z)) : -1;
    const int dst_area = grid.GetAStarGridArea(targetX, targetY);

    std::vector<std::int32_t> result;
    // Within one scene the stored route between the two areas is the whole answer, and
    // m_currentBigMapPath is left alone.
    if (currentSceneID == targetSceneID) {
        const std::vector<std::int32_t>* route =
            FindTeleport_Impl(currentSceneID, currentSceneID, src_area, dst_area);
        return route ? std::optional(*route) : std::nullopt;
    }
    const std::vector<std::int32_t>* route = FindTeleport_Impl(currentSceneID, targetSceneID, 0, 0);
    // Stored before the checks, so a search that finds no scene route also clears the one from an
    // earlier search.
    m_currentBigMapPath = route ? *route : std::vector<std::int32_t>();
    if (!route || route->empty()) {
        return std::nullopt;
    }
    const auto& table = ConfigData::SceneModel::Instance().Teleportconfig;
    std::vector<const ConfigData::teleportconfig*> rows;
    for (const std::int32_t id : *route) {
        const ConfigData::teleportconfig* row = table.Get(id);
        // One unknown id gives up the whole route. Past this loop the rows are not empty, which
        // front and back below rely on.
        if (!row) {
            return std::nullopt;
        }
        rows.push_back(row);
    }

    const ConfigData::teleportconfig& first = *rows.front();
    // For the route 7, 9 with the player in area 1, teleport 7 with areas 2 and 3, and teleport 9
    // entered in area 5, the result is the stored route from 1 to 2, then 7, the route from 3 to
    // 5, then 9.
    if (AreaOf(first, 0) != src_area) {
        Append(result, FindTeleport_Impl(currentSceneID, currentSceneID, src_area, AreaOf(first, 0)));
    }
    result.push_back(first.id);
    // Written as i + 1 < size, so a single teleport gives no round and nothing is subtracted from
    // an unsigned size.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const ConfigData::teleportconfig& a = *rows[i];
        const ConfigData::teleportconfig& b = *rows[i + 1];
        if (a.toSceneid != b.fromSceneid) {
            engine::LogError("tmp1.toSceneid != tmp2.fromSceneid{0}", a.id);
        }
        if (AreaOf(a, 1) != AreaOf(b, 0)) {
            Append(result, FindTeleport_Impl(a.toSceneid, b.fromSceneid, AreaOf(a, 1), AreaOf(b, 0)));
        }
        result.push_back(b.id);
    }

    const ConfigData::teleportconfig* nearest = nullptr;
    std::int64_t best = 0;
    for (const auto& [id, row] : table.GetData()) {
        if (row->toSceneid != targetSceneID) {
            continue;
        }
        // The distance is the sum of both axis differences: an arrival at 130, 180 for a target at
        // 100, 200 gives 30 + 20 = 50. The 64-bit sums keep far apart coordinates from
        // overflowing, and a tie keeps the row met first.
        const std::int64_t distance =
            std::abs(std::int64_t{row->toPosx} - targetX) + std::abs(std::int64_t{row->toPosy} - targetY);
        if (!nearest || distance < best) {
            nearest = row;
            best = distance;
        }
    }
    if (!nearest) {
        return std::nullopt;
    }
    const ConfigData::teleportconfig& last = *rows.back();
    // When another teleport arrives closer to the target than the last one, the route between the
    // two arrival areas is added; the closer teleport's own id is not.
    if (nearest != &last) {
        Append(result, FindTeleport_Impl(nearest->toSceneid, nearest->toSceneid, AreaOf(last, 1),
                                         AreaOf(*nearest, 1)));
    }
    return result;
}

// The flag falls only on a call that finds the path already empty: with two ids left, the third
// call clears it.
void TeleportModel::RemoveCurrent() {
    if (!m_currentBigMapPath.empty()) {
        m_currentBigMapPath.erase(m_currentBigMapPath.begin());
    } else {
        IsAutoSearchPath = false;
    }
}

void TeleportModel::WriteAllPath(const std::string& path, const std::vector<AutoSearchPathData>& paths,
                                 bool isByte) {
    if (isByte) {
        ConfigData::RawFile file;
        file.StartWrite(4096);
        file.WriteInt(static_cast<std::int32_t>(paths.size()));
        for (const AutoSearchPathData& row : paths) {
            file.WriteInt(row.srcSceneID);
            file.WriteInt(row.dstSceneID);
            file.WriteInt(row.srcAreaID);
            file.WriteInt(row.dstAreaID);
            file.WriteInt(static_cast<std::int32_t>(row.Paths.size()));
            for (const std::int32_t id : row.Paths) {
                file.WriteInt(id);
            }
        }
        file.EndWrite(path);
        return;
    }
    std::string text;
    for (const AutoSearchPathData& row : paths) {
        // The text form puts a comma after the last id too: a row 1, 2, 0, 0 with the ids 7 and 9
        // becomes 1,2,0,0,[7,9,].
        text +=
            engine::Format("{0},{1},{2},{3},[", row.srcSceneID, row.dstSceneID, row.srcAreaID, row.dstAreaID);
        for (const std::int32_t id : row.Paths) {
            text += std::to_string(id) + ",";
        }
        text += "]\n";
    }
    engine::ReplaceFile(path, std::string_view(text));
}

}  // namespace SceneMap
