#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/base/text/text.h"
#include "update/work_queue.h"

namespace UpdateSystem {

/// The scripts know these numbers. Unzipping gives eOK, eCRCError and eUncompressError.
enum class CommonStateCode {
    eNull = -255,
    eHttpProcessing = -1,
    eOK,
    eUnreachable,
    eError,
    eAborted,
    eConnectionTimedOut,
    eTimedOut,
    eDontSupportResume,
    eFileLengthError,
    eCRCError,
    eUncompressError,
    eFileNotInCDNDict,
};

struct CompressTask {
    engine::OptionalText zipFileName = {};
    /// Extracted in place of the file.
    std::optional<engine::Bytes> zipfileContent = {};
    std::string destFoldName = {};
    /// The file's MD5 in lower-case digits. None checks nothing; the empty text is compared like any other.
    engine::OptionalText fileCRC = {};
    /// False for the check alone.
    bool isZip = true;
    /// Gets what failed in words, or none after a success.
    engine::Delegate<void(CommonStateCode, const engine::OptionalText& error)> finishCallback = {};
};

/// Checks and extracts archives on one background thread, in the order sent.
class UncompressManager {
public:
    UncompressManager();

    /// From any thread.
    void SendTask(CompressTask task);
    /// Calls back the tasks that have finished. Main thread, once a frame.
    void OnUpdate();
    /// Stops the worker and waits for it. The tasks that have not called back never will.
    void End();

private:
    struct FinishTask {
        engine::Delegate<void(CommonStateCode, const engine::OptionalText&)> callback;
        CommonStateCode code;
        engine::OptionalText error;
    };

    std::vector<FinishTask> TakeFinished();

    std::mutex m_finished_lock;
    std::vector<FinishTask> m_finished;
    /// Last, so that its thread is joined before the rest goes.
    WorkQueue m_worker;
};

}  // namespace UpdateSystem
