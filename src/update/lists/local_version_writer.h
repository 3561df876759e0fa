#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/text/text.h"
#include "update/work_queue.h"

namespace UpdateSystem {

/// Puts the local version list on the disk on a thread of its own, so that a download's record does not
/// hold up the frame while the disk syncs. Saves that come faster than the disk join the one write that has
/// not begun yet, which takes the newest records; writes happen in the order asked, so the file never goes
/// back to older records. Main thread only.
class LocalVersionWriter {
public:
    /// A save that a routine can `co_await`.
    class Save {
    public:
        bool IsDone() const { return m_done.load(std::memory_order_acquire); }
        /// Once it is done: none after a success.
        const engine::OptionalText& error() const { return m_error; }

    private:
        friend class LocalVersionWriter;

        std::string m_path;
        engine::Bytes m_bytes;
        engine::OptionalText m_error;
        std::atomic<bool> m_done = false;
    };

    LocalVersionWriter() = default;
    LocalVersionWriter(const LocalVersionWriter&) = delete;
    LocalVersionWriter& operator=(const LocalVersionWriter&) = delete;
    /// Finishes the writes that were asked for.
    ~LocalVersionWriter();

    /// The whole file's bytes. Returns at once.
    std::shared_ptr<const Save> SaveSoon(const std::string& path, engine::Bytes bytes);
    /// After the writes asked before it. Raises as the write does.
    void SaveNow(const std::string& path, engine::ByteView bytes);
    /// Waits for every write asked before.
    void Flush();

private:
    void Write(const std::shared_ptr<Save>& save);

    WorkQueue m_worker;
    std::mutex m_lock;
    /// Posted and not yet begun: a later save of the same file joins it.
    std::shared_ptr<Save> m_open;
    std::shared_ptr<Save> m_last;
};

}  // namespace UpdateSystem
