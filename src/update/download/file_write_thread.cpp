/*
 * Checks bytes against a CRC and saves them, or checks a file that is already on the disk, and
 * reports through a request shared with the caller. WriteFile chooses between the pool and a
 * routine on the main thread. Both call Perform before Done, because the done flag is what
 * publishes the error to the waiting side.
 */
#include "update/download/file_write_thread.h"

#include "core/io/file_helper.h"
#include "engine/base/error.h"
#include "engine/io/digest.h"

namespace UpdateSystem {
namespace {

/// The error, or none.
engine::OptionalText CheckCrc(std::string_view pattern, engine::ByteView bytes, std::int64_t expected) {
    if (expected == 0) {
        return std::nullopt;
    }
    if (const std::int64_t actual = engine::Crc32(bytes); actual != expected) {
        return engine::Format(pattern, expected, actual);
    }
    return std::nullopt;
}

}  // namespace

void FileWriteRequest::Perform() {
    // Taken out of the request, so that the memory is freed when this returns, even while the
    // caller keeps the request.
    const std::optional<engine::Bytes> bytes = std::exchange(m_bytes, std::nullopt);
    try {
        if (bytes) {
            m_error = CheckCrc("[w] crc error {0} != {1}", *bytes, m_crc);
            if (!m_error) {
                GameCore::FileHelper::SaveBytes(m_filename, *bytes);
            }
        } else {
            m_error = CheckCrc("[r] crc error {0} != {1}", engine::ReadFile(m_filename), m_crc);
        }
    } catch (const std::exception& failure) {
        // An exception that left here would skip Done, and the waiting routine would never go on.
        m_error = std::string(bytes ? "[w]" : "[r]") + failure.what();
    }
}

void FileWriteThread::SetMaxThreads(int count) {
    if (count >= 1) {
        s_max_threads = count;
    }
}

std::shared_ptr<FileWriteRequest> FileWriteThread::WriteFile(std::string filename,
                                                             std::optional<engine::Bytes> bytes,
                                                             std::int64_t crc) {
    auto request = std::make_shared<FileWriteRequest>(std::move(filename), std::move(bytes), crc);
    if (s_UseThread) {
        // Passed on at each write, so a changed maximum applies from the next one.
        m_pool.SetLimit(static_cast<std::size_t>(s_max_threads));
        m_pool.Post([request](const std::stop_token&) {
            request->Perform();
            request->Done();
        });
    } else {
        m_host.StartRoutine(FileWritterCoroutine(request));
    }
    return request;
}

engine::Routine FileWriteThread::FileWritterCoroutine(std::shared_ptr<FileWriteRequest> request) {
    // Read first, because Perform empties m_bytes.
    const bool reads_back = !request->m_bytes;
    request->Perform();
    co_await engine::EndOfFrame();
    if (reads_back) {
        co_await engine::EndOfFrame();
    }
    request->Done();
}

}  // namespace UpdateSystem
