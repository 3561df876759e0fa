/*
 * Judges finished requests, limits how long an answer may be, keeps the byte count of each tracked
 * group and writes the update log, steered by static switches that scripts and managers share.
 */
#include "update/update_defines.h"

#include <algorithm>
#include <limits>

#include "core/io/game_path.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/io/web_request.h"

namespace UpdateSystem {

void UpdateDefines::StartWWWLogGroup(int group_id) {
    if (logWWW && groupDownloadProgress) {
        // `try_emplace` leaves an existing count alone, so a second start does not set it back to
        // 0.
        totalGroupDownloaded.try_emplace(group_id, 0);
    }
}

void UpdateDefines::StopWWWLogGroup(int group_id) {
    if (logWWW) {
        totalGroupDownloaded.erase(group_id);
    }
}

std::int64_t UpdateDefines::LongestAnswerFor(std::optional<std::int64_t> file_size) {
    constexpr std::int64_t kRoom = 16 << 20;
    if (!file_size) {
        return kLongestUnsizedFile;
    }
    // Clamping before the addition prevents an overflow. A negative size gives 16 MiB, 100 MiB
    // give 116 MiB, and the largest possible size gives itself.
    return std::clamp<std::int64_t>(*file_size, 0, std::numeric_limits<std::int64_t>::max() - kRoom) + kRoom;
}

bool UpdateDefines::IsWebRequestFinishOK(const engine::WebRequest& request, engine::OptionalText& error) {
    // Tested first, since a status means nothing when the transfer itself failed.
    if (request.TransportError()) {
        error = engine::Format("[request] url = {0}\n{1}", request.Url(), request.TransportError());
    } else if (request.Status() == responseCodeOK) {
        error.reset();
        return true;
    } else {
        if (logErrorEnable && !request.Body().empty()) {
            engine::LogError("[responseCode] url = {0}\n{1}", request.Url(), request.Text());
        }
        error =
            engine::Format("[responseCode] url = {0}\nresponseCode = {1}", request.Url(), request.Status());
    }
    if (logErrorEnable) {
        // Both branches that lead here have set `error`, so it can be dereferenced.
        engine::LogError(*error);
    }
    return false;
}

void UpdateDefines::WriteLine(const std::string& line) {
    engine::Log(line);
    if (!UpdateLogFile) {
        return;
    }
    // A log that cannot be written must not stop the update.
    engine::Guarded([&] {
        engine::AppendToFile(GameCore::GamePath::WritablePath() + "updatelog.txt",
                             engine::Format("[{0:u}]{1}\n", engine::Time::WallMilliseconds() / 1000, line));
    });
}

}  // namespace UpdateSystem
