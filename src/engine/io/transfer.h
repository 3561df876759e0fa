#pragma once

#include <atomic>
#include <memory>

#include "engine/io/web_request.h"

namespace engine {

/// The half of a WebRequest that works on the transfer thread.
class Transfer {
public:
    struct Outcome {
        int status = 0;
        OptionalText error;
        Bytes body;
    };

    explicit Transfer(RequestOptions options);
    ~Transfer();

    // From any thread.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    std::int64_t ReceivedBytes() const { return m_received; }
    std::int64_t TotalBytes() const { return m_total; }

    /// Gives the libcurl handle to run, or null when the outcome is known without the network.
    void* Begin();
    /// Releases the handle, which has run to this libcurl result and is in use no more.
    void End(int result);

    /// For the main thread, once it has been told of the end.
    Outcome TakeOutcome() { return std::move(m_outcome); }

private:
    struct Connection;

    void ReadLocalFile();
    void Connect();
    void AttachForm();
    void RequireAllowedSize(std::uintmax_t size) const;
    bool Receive(ByteView bytes);
    bool AllowNextHop();

    const RequestOptions m_options;
    std::unique_ptr<Connection> m_connection;
    Outcome m_outcome;
    std::atomic<bool> m_cancelled = false;
    std::atomic<std::int64_t> m_received = 0;
    std::atomic<std::int64_t> m_total = 0;
};

}  // namespace engine
