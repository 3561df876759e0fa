#pragma once

#include <functional>

#include "engine/base/bytes.h"

namespace NetWorkUnit {

/// Cuts the server's byte stream into frames, however it is split. It holds at most one incomplete frame.
class FrameParser {
public:
    /// Gets a frame, header included, whose body has at least the two ids. Valid during the call.
    using FrameHandler = std::function<void(engine::ByteView frame)>;

    explicit FrameParser(FrameHandler handler) : m_handler(std::move(handler)) {}

    void ProcessNetMsg(engine::ByteView chunk);
    std::size_t HeldCount() const { return m_held.size(); }

private:
    /// Answers how many bytes it is done with.
    std::size_t CutFrames(engine::ByteView bytes);
    void Deliver(engine::ByteView frame);
    bool MayLogFault();

    FrameHandler m_handler;
    engine::Bytes m_held;
    int m_logged_faults = 0;
    // The last good frame, for the log.
    int m_last_sid = 0;
    int m_last_pid = 0;
    std::size_t m_last_size = 0;
};

}  // namespace NetWorkUnit
