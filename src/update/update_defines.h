#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/base/delegate.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"

namespace engine {
class WebRequest;
}

namespace UpdateSystem {

/// The patcher's constants and switches, its log, and its test of a finished request. Main thread only.
class UpdateDefines {
public:
    /// The content that ships inside the package.
    static constexpr int BASE_GROUP = 0;
    /// The key of a group's version in the version file.
    static constexpr const char* VERSION_CONFIG_GROUP_FMT = "g{0}";
    static constexpr const char* server_filename = "assetbundleServerInfo.bytes";
    static constexpr const char* local_filename = "localFileListVersion.bytes";
    /// The bundle that the game starts with.
    static constexpr const char* baseBundleName = "base.ab";
    static constexpr int responseCodeOK = 200;

    /// Leaves a JSON dump beside each list file.
    static inline bool IsSaveAsJson = false;
    static inline bool UpdateLog = false;
    /// The update log also goes to "updatelog.txt" in the writable root.
    static inline bool UpdateLogFile = false;
    /// Allows byte tracking.
    static inline bool logWWW = true;
    static inline bool logWWWOnGUI = false;
    /// Logs failed requests as errors.
    static inline bool logErrorEnable = false;

    // In seconds.
    static inline int webRequestTimeout = 30;
    static inline int downloadAssetbundleTimeout = 1200;

    // Every answer is held whole in memory, so none may be endless. A longer one is a transport error.
    /// For the texts of plain requests: CDN data, versions, statistics.
    static constexpr std::int64_t kLongestTextAnswer = 16 << 20;
    /// For a file whose size nobody gave.
    static constexpr std::int64_t kLongestUnsizedFile = std::int64_t{512} << 20;
    /// For a file of `file_size` bytes: room for an error page, and for telling the size of a file that is
    /// merely the wrong one. Without a size, kLongestUnsizedFile.
    static std::int64_t LongestAnswerFor(std::optional<std::int64_t> file_size);

    /// Byte tracking starts only while the scripts have installed this.
    static inline engine::Delegate<void(int group_id, int downloaded)> groupDownloadProgress;
    /// The bytes that have arrived for each tracked group.
    static inline std::map<int, std::int64_t> totalGroupDownloaded;
    static void StartWWWLogGroup(int group_id);
    static void StopWWWLogGroup(int group_id);

    /// Only the status 200 is a success, after which `error` is none.
    static bool IsWebRequestFinishOK(const engine::WebRequest& request, engine::OptionalText& error);

    /// Does nothing while UpdateLog is off.
    template <class... Args>
    static void WriteUpdateLog(std::string_view pattern, const Args&... args) {
        if (UpdateLog) {
            WriteLine(engine::Format(pattern, args...));
        }
    }

private:
    static void WriteLine(const std::string& line);
};

}  // namespace UpdateSystem
