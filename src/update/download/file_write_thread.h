#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/text/text.h"
#include "engine/scene/component.h"
#include "update/work_queue.h"

namespace UpdateSystem {

/// A write that a routine can `co_await`.
class FileWriteRequest {
public:
    FileWriteRequest(std::string filename, std::optional<engine::Bytes> bytes, std::int64_t crc)
        : m_filename(std::move(filename)), m_bytes(std::move(bytes)), m_crc(crc) {}

    bool IsDone() const { return m_done.load(std::memory_order_acquire); }
    /// Once it is done: none after a success.
    const engine::OptionalText& error() const { return m_error; }

private:
    friend class FileWriteThread;

    void Perform();
    void Done() { m_done.store(true, std::memory_order_release); }

    std::string m_filename;
    std::optional<engine::Bytes> m_bytes;
    std::int64_t m_crc;
    engine::OptionalText m_error;
    std::atomic<bool> m_done = false;
};

/// Checks downloads and puts them in place, on the main thread or on a pool.
class FileWriteThread {
public:
    /// The main thread, unless the scripts ask for the pool. On the main thread a check and a write that wait
    /// for the disk hold up the frame, and with it every other download.
    static inline bool s_UseThread = false;

    /// Bounds the pool. Less than 1 is ignored.
    static void SetMaxThreads(int count);

    /// `host` runs the writes of the main thread, and must outlive the writer.
    explicit FileWriteThread(engine::Component& host) : m_host(host) {}

    /// Replaces the file, unless the bytes fail the check. Without bytes it checks the file that is there. A
    /// `crc` of 0 checks nothing.
    std::shared_ptr<FileWriteRequest> WriteFile(std::string filename, std::optional<engine::Bytes> bytes,
                                                std::int64_t crc);
    /// Waits for the writes that have begun on the pool, and drops the others.
    void Stop() { m_pool.Stop(); }

private:
    static engine::Routine FileWritterCoroutine(std::shared_ptr<FileWriteRequest> request);

    static inline int s_max_threads = 4;

    engine::Component& m_host;
    WorkQueue m_pool;
};

}  // namespace UpdateSystem
