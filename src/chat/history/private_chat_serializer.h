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

/// What a history holds, as far as it can be read.
struct ChatHistoryRead {
    std::vector<engine::Shared<ChatStruct>> records;
    /// Empty for a whole history; else what is wrong with it, and where.
    std::string damage;
};

class PrivateChatDeSerializer {
public:
    /// Never raises. Of a damaged history it gives every record that reads whole: those in front of a cut or
    /// of a field that makes no sense, and those after a record whose time alone is damaged. Raises the
    /// message ids handed out later above every id it gives.
    ChatHistoryRead GetObject(engine::Bytes data) const;
};

}  // namespace GameLogic
