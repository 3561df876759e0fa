/*
 * Answers size and progress questions from two tables: group sizes, filled by InitGroupList, and
 * packs, filled by InitPackInfo, which adds up those group sizes. The order matters, because a
 * group that is still unknown adds 0 to its pack for good. What has been downloaded is not kept
 * here but read from AppDataModel at each question.
 */
#include "update/lists/pack_catalog.h"

#include <algorithm>

#include "config/rows/scene_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/settings/app_data_model.h"
#include "engine/base/log.h"
#include "update/update_defines.h"

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;

// The scripts keep these two in the version file.
constexpr std::string_view kDownloadedSizeKey = "recodeDownloadSize";
constexpr std::string_view kDownloadedFilesKey = "downloadfileCount";

}  // namespace

float ToMebibytes(std::int64_t bytes) {
    return static_cast<float>(bytes) / (1 << 20);
}

void PackCatalog::InitGroupList(const std::vector<int>& pairs) {
    if (pairs.empty()) {
        engine::LogError("group list == null");
    }
    // {3, 1048576, 4, 2097152} gives group 3 a size of 1 MiB and group 4 a size of 2 MiB.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        m_groupListSize.try_emplace(pairs[i], ToMebibytes(engine::At(pairs, i + 1)));
    }
}

float PackCatalog::GetGroupSize(int group_id) const {
    const auto found = m_groupListSize.find(group_id);
    return found == m_groupListSize.end() ? 0 : found->second;
}

float PackCatalog::CheckDownloadInGroup(int group_id) const {
    return AppDataModel::GetGroupVersion(group_id) != 0 ? 0 : GetGroupSize(group_id);
}

void PackCatalog::InitPackInfo() {
    if (UpdateDefines::UpdateLog) {
        engine::Log("init InitPackInfo");
    }
    engine::Guarded([this] {
        const ConfigData::RawDataIntDictionary<ConfigData::resourcegroupconfig> table;
        for (const auto& [id, row] : table.GetData()) {
            AddFile(row->packId, row->groupId);
        }
    });
    if (UpdateDefines::UpdateLog) {
        engine::Log("init InitPackInfo{0}", GetPackSize(1));
    }
}

// Each table row is one file, but a group's size is added only once. Rows for the groups 1, 1 and
// 2, of 5 and 3 MiB, give 3 files and 8 MiB.
void PackCatalog::AddFile(int pack_id, int group_id) {
    PackInfo& pack = m_packInfo[pack_id];
    ++pack.fileCount;
    if (std::ranges::find(pack.groups, group_id) == pack.groups.end()) {
        pack.groups.push_back(group_id);
        pack.size += GetGroupSize(group_id);
    }
}

float PackCatalog::GetPackSize(int pack_id) const {
    const auto pack = m_packInfo.find(pack_id);
    return pack == m_packInfo.end() ? -1 : pack->second.size;
}

float PackCatalog::CheckDownloadInPack(int pack_id) const {
    const auto downloaded = static_cast<float>(AppDataModel::GetVersionJsonByKey(kDownloadedSizeKey, 0));
    const float left = GetPackSize(pack_id) - downloaded;
    // With 40.5 MiB in the pack and 40 recorded, the 0.5 left counts as done. An unknown pack's -1
    // also ends up as 0 here.
    return left < 1 ? 0 : left;
}

bool PackCatalog::CheckDownloadedAll() const {
    // True as well while no pack is known.
    return std::ranges::all_of(m_packInfo,
                               [this](const auto& pack) { return CheckDownloadInPack(pack.first) == 0; });
}

std::optional<std::vector<int>> PackCatalog::GetPackFileCount(int pack_id) const {
    const auto pack = m_packInfo.find(pack_id);
    if (pack == m_packInfo.end()) {
        return std::nullopt;
    }
    return std::vector{AppDataModel::GetVersionJsonByKey(kDownloadedFilesKey, 0), pack->second.fileCount};
}

std::optional<std::vector<int>> PackCatalog::GetNeedDownloadGroupInPack(int pack_id) const {
    const auto pack = m_packInfo.find(pack_id);
    if (pack == m_packInfo.end()) {
        return std::nullopt;
    }
    std::vector<int> groups = pack->second.groups;
    // Works on a copy, so the catalog keeps its groups. Of 1, 2 and 3 with 2 downloaded, 1 and 3
    // remain; a group of unknown size drops out too.
    std::erase_if(groups, [this](int group_id) { return CheckDownloadInGroup(group_id) <= 0; });
    return groups;
}

}  // namespace UpdateSystem
