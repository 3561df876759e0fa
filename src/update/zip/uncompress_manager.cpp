#include "update/zip/uncompress_manager.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "update/zip/crc_verify.h"
#include "update/zip/uncompress.h"

namespace UpdateSystem {
namespace {

/// An archive that cannot be read fails the check.
bool CrcVerifyOp(const CompressTask& task) {
    if (!task.fileCRC) {
        return true;
    }
    engine::OptionalText digest;
    if (task.zipFileName) {
        engine::Guarded([&] { digest = CrcVerify::Instance().GenHash(*task.zipFileName); });
    }
    return digest == task.fileCRC;
}

std::pair<CommonStateCode, engine::OptionalText> Perform(CompressTask& task, const std::stop_token& stop) {
    if (!CrcVerifyOp(task)) {
        return {CommonStateCode::eCRCError,
                engine::Format("the digest of {0} is not {1}", task.zipFileName, task.fileCRC)};
    }
    if (task.isZip) {
        if (engine::OptionalText error =
                Uncompress(true, stop)
                    .TryUnZip(task.zipFileName, task.destFoldName, std::move(task.zipfileContent))) {
            return {CommonStateCode::eUncompressError, std::move(error)};
        }
    }
    return {CommonStateCode::eOK, std::nullopt};
}

}  // namespace

UncompressManager::UncompressManager() {
    // The worker posts to the bus, which only the main thread may create.
    GameCore::MsgDispatcher::Instance();
}

void UncompressManager::SendTask(CompressTask task) {
    m_worker.Post([this, task = std::move(task)](const std::stop_token& stop) mutable {
        auto [code, error] = Perform(task, stop);
        const std::scoped_lock lock(m_finished_lock);
        // Moved, because a script's function may be released on the main thread only.
        m_finished.push_back({std::move(task.finishCallback), code, std::move(error)});
    });
}

std::vector<UncompressManager::FinishTask> UncompressManager::TakeFinished() {
    const std::scoped_lock lock(m_finished_lock);
    return std::exchange(m_finished, {});
}

void UncompressManager::OnUpdate() {
    const std::vector<FinishTask> finished = TakeFinished();
    if (!finished.empty()) {
        // What the worker logged before it finished is heard before its callbacks.
        engine::DeliverThreadLogs();
    }
    for (const FinishTask& task : finished) {
        engine::Guarded([&] { task.callback.CallIfSet(task.code, task.error); });
    }
}

void UncompressManager::End() {
    m_worker.Stop();
    TakeFinished();
}

}  // namespace UpdateSystem
