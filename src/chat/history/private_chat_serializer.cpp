/*
 * Turns a private chat history into bytes and back, and defines the text form of chat times. The
 * layout is a count followed by the records, with no markers between them, so the writer and the
 * reader must handle the same fields in the same order. Reading is tolerant: it returns the
 * records it could read together with a note of the first damage, and leaves it to the caller to
 * decide what happens to the file.
 */
#include "chat/history/private_chat_serializer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "core/io/serializer.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"

namespace GameLogic {
// Splits the time into its day and the rest of that day, and writes the month first: 5 March 2024,
// 07:08:09 becomes "03/05/2024 07:08:09".
std::string FormatChatTime(GameCore::DateTime time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// Accepts the form FormatChatTime writes and also a year-first one with hyphens. The text is
// copied because sscanf needs a terminating null, which a string_view does not promise.
std::optional<GameCore::DateTime> ParseChatTime(std::string_view text) {
    const std::string terminated(text);
    int month = 0;
    int day = 0;
    int year = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int consumed = 0;
    // NOLINTBEGIN(bugprone-unchecked-string-to-number-conversion): every field is checked below.
    const bool parsed = std::sscanf(terminated.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year,
                                    &hours, &minutes, &seconds, &consumed) == 6 ||
                        std::sscanf(terminated.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day,
                                    &hours, &minutes, &seconds, &consumed) == 6;
    // NOLINTEND(bugprone-unchecked-string-to-number-conversion)
    if (!parsed || consumed != static_cast<int>(terminated.size())) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    constexpr int kHoursADay = 24;
    constexpr int kSixty = 60;
    // Two digits can still be out of range: ok() refuses a date such as 02/30, and the clock
    // fields are checked by hand.
    if (!date.ok() || hours < 0 || hours >= kHoursADay || minutes < 0 || minutes >= kSixty || seconds < 0 ||
        seconds >= kSixty) {
        return std::nullopt;
    }
    return std::chrono::local_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

engine::Bytes PrivateChatSerializer::GetBytes(const GameCore::RefList<ChatMessageBase>& data) const {
    GameCore::Serialzer writer(m_size);
    const std::vector<engine::Shared<ChatMessageBase>>& items = data.Items();
    // Drops from the front, so the end of the list survives: with five items over the limit, the
    // first five are left out.
    const std::size_t skipped = items.size() > kMaxRecords ? items.size() - kMaxRecords : 0;
    // Collected before anything is written, because the count comes first and must not include
    // messages that are not a ChatStruct.
    std::vector<const ChatStruct*> records;
    for (std::size_t i = skipped; i < items.size(); ++i) {
        if (const auto* record = dynamic_cast<const ChatStruct*>(items[i].get())) {
            records.push_back(record);
        }
    }
    writer.WriteInt(static_cast<std::int32_t>(records.size()));
    for (const ChatStruct* record : records) {
        writer.WriteUInt(record->id);
        writer.WriteString(record->msg);
        writer.WriteBool(record->read);
        writer.WriteByte(record->channelID);
        writer.WriteString(FormatChatTime(record->receiveTime));
        // A record without a sender is written with a default one. Leaving the fields out would
        // shift everything the reader takes after them.
        const ChatActorInfo empty_sender;
        const ChatActorInfo& sender = record->actorInfo() ? *record->actorInfo() : empty_sender;
        writer.WriteUInt(sender.actorID);
        writer.WriteUShort(sender.actorlevel);
        writer.WriteString(sender.actorName);
        writer.WriteByte(sender.icon);
        writer.WriteInt(sender.Job());
        writer.WriteBool(sender.online);
        writer.WriteInt(sender.serverID);
        writer.WriteInt(static_cast<std::int32_t>(sender.vipinfo.size()));
        for (const std::uint8_t byte : sender.vipinfo) {
            writer.WriteByte(byte);
        }
    }
    return writer.GetBuffer();
}

namespace {

/// One record, or none when its time is damaged: the bytes around it are still in their places. Raises
/// IoError for a record that is cut short or holds a count that cannot be.
engine::Shared<ChatStruct> ReadRecord(GameCore::DeSerialzer& reader, std::string& damage) {
    auto record = engine::MakeShared<ChatStruct>(eChatMessageType::ePrivate);
    // From the participants' free-list, which each visit's history goes back to when the game is left: new
    // records would make it grow by a whole history with every visit.
    engine::Shared<ChatActorInfo> sender = ChatActorInfo::Create();
    sender->SetIsGuangBo(false);
    record->id = reader.ReadUInt();
    record->msg = reader.ReadString();
    record->read = reader.ReadBool();
    record->channelID = reader.ReadByte();
    const std::string time = reader.ReadString();
    // A bad time is not acted on until the whole record has been read, so that the reader stands
    // at the start of the next one.
    const std::optional<GameCore::DateTime> received = ParseChatTime(time);
    sender->actorID = reader.ReadUInt();
    sender->actorlevel = reader.ReadUShort();
    sender->actorName = reader.ReadString();
    sender->icon = reader.ReadByte();
    sender->SetJob(reader.ReadInt());
    sender->online = reader.ReadBool();
    sender->serverID = reader.ReadInt();
    const std::int32_t vip_count = reader.ReadInt();
    // Each entry takes one byte, so a count above the bytes left must be damaged: 500 with 40 left
    // is refused before the loop starts.
    if (vip_count < 0 || static_cast<std::size_t>(vip_count) > reader.BytesLeft()) {
        throw engine::IoError("{0} VIP bytes", vip_count);
    }
    for (std::int32_t k = 0; k < vip_count; ++k) {
        sender->vipinfo.push_back(reader.ReadByte());
    }
    if (!received) {
        damage = engine::Format("received at '{0}'", time);
        return nullptr;
    }
    record->receiveTime = *received;
    record->SetActorInfo(sender);
    return record;
}

}  // namespace

ChatHistoryRead PrivateChatDeSerializer::GetObject(engine::Bytes data) const {
    GameCore::DeSerialzer reader;
    reader.SetData(std::move(data));
    ChatHistoryRead read;
    // Keeps only the first damage found; later notes are ignored.
    const auto note = [&](std::string text) {
        if (read.damage.empty()) {
            read.damage = std::move(text);
        }
    };
    std::int32_t count = 0;
    try {
        count = reader.ReadInt();
    } catch (const engine::IoError&) {
        note("it is cut short before its count");
        // There are no records, but the damage is noted, so the caller can tell this from a sound,
        // empty history.
        return read;
    }
    if (count > PrivateChatSerializer::kMaxRecords || count < 0) {
        // The records may be whole behind a damaged count: as many are taken as read.
        note(engine::Format("its count is {0}", count));
        // The limit only bounds the loop now; reading normally ends earlier, when the data runs
        // out and a record raises IoError.
        count = PrivateChatSerializer::kMaxRecords;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        try {
            std::string damage;
            if (engine::Shared<ChatStruct> record = ReadRecord(reader, damage)) {
                ChatMessageBase::RaiseGuid(record->id);
                read.records.push_back(std::move(record));
            } else {
                // Only this record is lost: its bytes were read to the end, so the loop goes on
                // with the next.
                note(engine::Format("record {0} of {1} is {2}", i + 1, count, damage));
            }
        } catch (const engine::IoError& error) {
            note(engine::Format("record {0} of {1} cannot be read: {2}", i + 1, count, error.what()));
            // The record broke off partway, so where the next one starts is unknown. The records
            // before it are still returned.
            break;
        }
    }
    return read;
}

}  // namespace GameLogic
