/*
 * Queues saves for a worker thread; m_lock guards the open save and its bytes, and m_done tells
 * the main thread that a write has ended.
 */
#include "update/lists/local_version_writer.h"

#include "core/io/file_helper.h"
#include "engine/base/log.h"

namespace UpdateSystem {

LocalVersionWriter::~LocalVersionWriter() {
    Flush();
}

std::shared_ptr<const LocalVersionWriter::Save> LocalVersionWriter::SaveSoon(const std::string& path,
                                                                             engine::Bytes bytes) {
    {
        const std::scoped_lock lock(m_lock);
        if (m_open && m_open->m_path == path) {
            m_open->m_bytes = std::move(bytes);
            return m_open;
        }
    }
    auto save = std::make_shared<Save>();
    save->m_path = path;
    save->m_bytes = std::move(bytes);
    {
        const std::scoped_lock lock(m_lock);
        // Set before the post. Otherwise the worker could finish first, and later bytes would join
        // a save that is never written again.
        m_open = save;
    }
    m_last = save;
    m_worker.Post([this, save](const std::stop_token&) { Write(save); });
    return save;
}

void LocalVersionWriter::SaveNow(const std::string& path, engine::ByteView bytes) {
    Flush();
    GameCore::FileHelper::SaveBytes(path, bytes);
}

void LocalVersionWriter::Flush() {
    // Writes run in order, so waiting for the last one covers those before it.
    if (const std::shared_ptr<Save> last = std::exchange(m_last, nullptr)) {
        last->m_done.wait(false, std::memory_order_acquire);
    }
}

void LocalVersionWriter::Write(const std::shared_ptr<Save>& save) {
    engine::Bytes bytes;
    {
        const std::scoped_lock lock(m_lock);
        // Closed under the same lock that takes the bytes, so a later SaveSoon starts a new write.
        if (m_open == save) {
            m_open = nullptr;
        }
        bytes = std::move(save->m_bytes);
    }
    try {
        GameCore::FileHelper::SaveBytes(save->m_path, bytes);
    } catch (const std::exception& failure) {
        save->m_error = failure.what();
    }
    // Set after a failure too, or Flush would wait forever. The release makes m_error visible to
    // whoever sees true.
    save->m_done.store(true, std::memory_order_release);
    save->m_done.notify_all();
}

}  // namespace UpdateSystem
