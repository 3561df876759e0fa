#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace UpdateSystem {

enum class eFileLocation : std::uint8_t { eNone, eStreamingAsset, eWritablePath };

/// As logs write it.
const char* LocationName(eFileLocation location);

/// One entry of a server list.
struct AssetBundleInfo {
    /// Relative to the platform's bundle folder.
    std::string filePath;
    /// The release in which the file last changed.
    int version = 0;
    /// The CRC-32 of its bytes. With 0 they are not checked.
    std::int64_t crc = 0;
    std::int64_t fileSize = 0;
    int group = 0;
    /// The source revision, for people to read.
    int svn = 0;

    /// The order of a published list, on which group downloads rely: by group, and in it newest first.
    bool ComesBefore(const AssetBundleInfo& other) const {
        return group != other.group ? group < other.group : version > other.version;
    }
    /// Where its download is kept.
    std::string GetWritePath() const;

    friend bool operator==(const AssetBundleInfo&, const AssetBundleInfo&) = default;
};

/// What a CDN answers.
struct sCDNData {
    std::string cdnUrl;
    int serverVersion = 0;
    std::string ResourceList;
};

/// Which copy of a bundle the device has.
struct FileAssetInfo {
    int version = 0;
    int group = 0;

    friend bool operator==(const FileAssetInfo&, const FileAssetInfo&) = default;
};

/// A whole server list, in which each path stands once and none leads out of the bundle folder.
class AssetBundleInfoList {
public:
    AssetBundleInfoList() = default;
    explicit AssetBundleInfoList(std::string header) : m_header(std::move(header)) {}

    /// Raises for a path that is repeated or not allowed.
    void Add(AssetBundleInfo entry);

    /// Free text from whoever built the list.
    const std::string& Header() const { return m_header; }
    const std::vector<AssetBundleInfo>& Entries() const { return m_entries; }
    /// Null when it is not listed.
    const AssetBundleInfo* Find(const std::string& path) const;
    /// 0 for an empty list.
    int TopVersion() const { return m_top_version; }

private:
    std::string m_header;
    std::vector<AssetBundleInfo> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
    int m_top_version = 0;
};

/// Raises FormatError for a path that would lead out of the folder that it is joined to.
void RequireContainedPath(const std::string& path);

}  // namespace UpdateSystem
