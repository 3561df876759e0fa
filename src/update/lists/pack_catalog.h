#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace UpdateSystem {

float ToMebibytes(std::int64_t bytes);

/// What the download screens ask about groups and packs. A pack is a set of groups, which the resource group
/// table defines. Sizes are in MiB.
class PackCatalog {
public:
    /// Pairs of a group and its size in bytes. A group keeps the first size that it was given.
    void InitGroupList(const std::vector<int>& pairs);
    /// 0 for an unknown group.
    float GetGroupSize(int group_id) const;
    /// What is left: all of it, or 0 once the group has been downloaded at any version.
    float CheckDownloadInGroup(int group_id) const;

    /// After InitGroupList. A second call counts the files again. An error is logged.
    void InitPackInfo();
    /// -1 for an unknown pack.
    float GetPackSize(int pack_id) const;
    /// What is left by the scripts' own record; less than 1 counts as 0.
    float CheckDownloadInPack(int pack_id) const;
    bool CheckDownloadedAll() const;

    // These two give none for an unknown pack.
    /// The files downloaded by the scripts' own record, and the pack's files.
    std::optional<std::vector<int>> GetPackFileCount(int pack_id) const;
    std::optional<std::vector<int>> GetNeedDownloadGroupInPack(int pack_id) const;

private:
    struct PackInfo {
        float size = 0;
        int fileCount = 0;
        /// In the order of the table.
        std::vector<int> groups;
    };

    void AddFile(int pack_id, int group_id);

    std::map<int, float> m_groupListSize;
    std::map<int, PackInfo> m_packInfo;
};

}  // namespace UpdateSystem
