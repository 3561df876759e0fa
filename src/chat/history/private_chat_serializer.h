#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chat/records/chat_records.h"
#include "core/lifetime/ref_containers.h"
#include "engine/base/bytes.h"

// One partner's stored private messages: a count, then each record with its sender, numbers little-endian
// and texts behind a length in groups of seven bits. The writer stores its whole buffer, so a file is at
// least the size it started with, and zero after the last record.

namespace GameLogic {

/// "MM/dd/yyyy HH:mm:ss", which holds no "-".
std::string FormatChatTime(GameCore::DateTime time);
/// Takes that form, and "yyyy-MM-dd HH:mm:ss" too. None for any other text.
std::optional<GameCore::DateTime> ParseChatTime(std::string_view text);

class PrivateChatSerializer {
public:
    static constexpr int kMaxRecords = 50;
    static constexpr int kInitialSize = 1024;

    explicit PrivateChatSerializer(int size = kInitialSize) : m_size(size) {}

    /// The last 50 records of the buffer.
    engine::Bytes GetBytes(const GameCore::RefList<ChatMessageBase>& data) const;

private:
    int m_size;
};

class PrivateChatDeSerializer {
public:
    /// None, never an exception, for data that is cut short or does not hold what the format says. Raises the
    /// message ids handed out later above every id it reads.
    std::optional<std::vector<engine::Shared<ChatStruct>>> GetObject(engine::Bytes data) const;
};

}  // namespace GameLogic
