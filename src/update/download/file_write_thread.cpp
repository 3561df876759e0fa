#include "update/download/file_write_thread.h"

#include "core/io/file_helper.h"
#include "engine/base/error.h"
#include "engine/io/digest.h"

namespace UpdateSystem {
namespace {

void RequireCrc(engine::ByteView bytes, std::int64_t expected) {
    if (expected == 0) {
        return;
    }
    if (const std::int64_t actual = engine::Crc32(bytes); actual != expected) {
        throw engine::IoError(" crc error {0} != {1}", expected, actual);
    }
}

}  // namespace

void FileWriteRequest::Perform() {
    const std::optional<engine::Bytes> bytes = std::exchange(m_bytes, std::nullopt);
    try {
        if (bytes) {
            RequireCrc(*bytes, m_crc);
            GameCore::FileHelper::SaveBytes(m_filename, *bytes);
        } else {
            RequireCrc(engine::ReadFile(m_filename), m_crc);
        }
    } catch (const std::exception& failure) {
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
        m_pool.SetLimit(static_cast<std::size_t>(s_max_threads));
        m_pool.Post([request](const std::stop_token&) {
            request->Perform();
            request->Done();
        });
    } else {
        m_host.StartRoutine(WriteOnMainThread(request));
    }
    return request;
}

engine::Routine FileWriteThread::WriteOnMainThread(std::shared_ptr<FileWriteRequest> request) {
    const bool reads_back = !request->m_bytes;
    request->Perform();
    co_await engine::EndOfFrame();
    if (reads_back) {
        co_await engine::EndOfFrame();
    }
    request->Done();
}

}  // namespace UpdateSystem
