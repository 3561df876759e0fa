/*
 * Keeps a player's private chats on disk between visits: one file of contacts and one history file
 * for each partner. Loading fills the contact list first, then reads each history into its message
 * buffer and the recent list, which falls back on the contacts for a partner's details. Saving
 * writes the same files back from memory. A file that could not be read is remembered as such, and
 * saving leaves it alone, so what it holds is not replaced by the little that is in memory.
 * Nothing is saved while the main player's id is 0.
 */
#include <filesystem>
#include <system_error>

#include "chat/history/private_chat_serializer.h"
#include "chat/service/chat_interface.h"
#include "core/persistence/write_user_data_helper.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/io/files.h"

// The contact file holds "job-id-name-level-time-unread-icon;" for each contact. A name may hold "-", so the
// fields are taken from both ends; the time is written without one.

namespace GameLogic {
namespace {

constexpr const char* kContactFolder = "LianXiRen";
constexpr const char* kContactFile = "LianXiRen";
constexpr const char* kHistoryFolder = "PrivateChat";
constexpr std::size_t kContactFields = 7;
/// Takes the place of ";" in a name, which would end the entry.
constexpr const char* kFullWidthSemicolon = "\xEF\xBC\x9B";
/// How much of a contact entry that cannot be read a warning shows.
constexpr std::size_t kShownEntryBytes = 80;

// Each entry ends with its own semicolon, so entries can simply be appended to one another. The
// name is the one free text here, and only its semicolons need replacing, because ParseContact
// copes with hyphens.
std::string ContactEntry(const LianXiRenItem& contact) {
    return engine::Format("{0}-{1}-{2}-{3}-{4}-{5}-{6};", static_cast<int>(contact.Job), contact.ActorId,
                          engine::ReplaceAll(contact.Name, ";", kFullWidthSemicolon), contact.Level,
                          FormatChatTime(contact.LastChatTime), contact.HasUnReadMsg ? "true" : "false",
                          static_cast<int>(contact.Icon));
}

// Only the id and the level are required; a job, time or icon that cannot be parsed falls back to
// its default. "5-42-Al-ex-30-T-true-2" gives eight pieces, so last is 7: the level is piece 4,
// and pieces 2 and 3 join again as the name "Al-ex".
std::optional<LianXiRenItem> ParseContact(const std::string& entry) {
    const std::vector<std::string> pieces = engine::Split(entry, "-");
    if (pieces.size() < kContactFields) {
        return std::nullopt;
    }
    const std::size_t last = pieces.size() - 1;
    const std::optional<std::uint32_t> id = engine::TryParse<std::uint32_t>(pieces[1]);
    const std::optional<std::int32_t> level = engine::TryParse<std::int32_t>(pieces[last - 3]);
    if (!id || !level) {
        return std::nullopt;
    }
    LianXiRenItem contact;
    contact.ActorId = *id;
    contact.Level = *level;
    contact.Job = engine::TryParse<std::uint8_t>(pieces[0]).value_or(0);
    // The range stops before the level, at last - 3. With exactly seven pieces it holds one piece,
    // so the subtraction cannot go below the start.
    const std::vector<std::string> name_pieces(pieces.begin() + 2,
                                               pieces.begin() + static_cast<long>(last) - 3);
    contact.Name = engine::Join(name_pieces, "-");
    contact.LastChatTime = ParseChatTime(pieces[last - 2]).value_or(GameCore::DateTime{});
    contact.HasUnReadMsg = engine::EqualsIgnoringCase(pieces[last - 1], "true");
    contact.Icon = engine::TryParse<std::uint8_t>(pieces[last]).value_or(0);
    return contact;
}

/// A name beside `path` that nothing holds yet, for a damaged history that is kept.
std::filesystem::path SideName(const std::filesystem::path& path) {
    std::filesystem::path side = path;
    side += ".damaged";
    // Tries ".damaged", then ".damaged-2", ".damaged-3" and so on, so copies kept from earlier
    // damage are not overwritten.
    for (int i = 2; engine::FileExists(side) || engine::FolderExists(side); ++i) {
        side = path;
        side += engine::Format(".damaged-{0}", i);
    }
    return side;
}

/// The records of a history. A damaged one is kept beside it under another name, and the records that could
/// be read take its place, so that new messages go on being saved. None for a file that cannot be read at
/// all, or whose damaged copy cannot be kept: that is left as it is.
std::optional<std::vector<engine::Shared<ChatStruct>>> ReadHistory(const std::filesystem::path& path) {
    ChatHistoryRead read;
    try {
        read = PrivateChatDeSerializer().GetObject(engine::ReadFile(path));
        if (read.damage.empty()) {
            return std::move(read.records);
        }
        // The serializer takes a list of the base message type, so the records are put into one
        // before being written back.
        GameCore::RefList<ChatMessageBase> readable;
        for (const engine::Shared<ChatStruct>& record : read.records) {
            readable.Add(record);
        }
        const std::filesystem::path side = SideName(path);
        // The copy must come before the replacement. If it throws, the catch below returns with
        // the original file untouched; the other way round, the unreadable part would be lost.
        std::filesystem::copy_file(path, side);
        engine::ReplaceFile(path, PrivateChatSerializer().GetBytes(readable));
        engine::LogWarning(
            "[chat] the history {0} is damaged: {1}. Its {2} readable records are kept, and the "
            "damaged file as {3}",
            path.string(), read.damage, read.records.size(), side.filename().string());
        return std::move(read.records);
    } catch (const std::exception& error) {
        engine::LogWarning("[chat] the history {0} cannot be read and is kept as it is: {1}", path.string(),
                           error.what());
    }
    return std::nullopt;
}

}  // namespace

// Finds the partner's buffer or creates it. The loader passes true for from_load because it reads
// the history itself; reading it here as well would put every record in twice.
ChatInterface::MessageList& ChatInterface::PrivateBuffer(std::uint32_t partner, bool from_load) {
    if (const engine::Shared<MessageList>* buffer = mChatPrivateMessageLookup.Find(partner)) {
        return **buffer;
    }
    // The buffer is entered in the lookup even when no history can be read, so the caller gets a
    // usable list either way and the file is tried only on creation.
    MessageList& buffer = *mChatPrivateMessageLookup.Set(partner, engine::MakeShared<MessageList>());
    // A partner trimmed from the recent list comes back with what was stored, which the next save keeps.
    if (!from_load && m_MainPlayerID != 0 && !m_unreadableHistories.contains(partner)) {
        const std::string id = std::to_string(partner);
        GameCore::WriteUserDataHelper folder(std::to_string(m_MainPlayerID), id, kHistoryFolder);
        const std::string path = folder.FilePath(id);
        if (engine::FileExists(path)) {
            if (const auto records = ReadHistory(path)) {
                for (const engine::Shared<ChatStruct>& record : *records) {
                    AddPrivateChatBuffer(buffer, record);
                }
            } else {
                // From now on WriteLocalChat refuses this partner, whose buffer lacks what the
                // file still holds.
                m_unreadableHistories.insert(partner);
            }
        }
    }
    return buffer;
}

// Writes the whole buffer over the partner's file, which is why a history that was never read must
// not get this far. A partner without a buffer has nothing to save and keeps the file already
// there.
void ChatInterface::WriteLocalChat(std::uint32_t targetactorId) {
    const MessageList* buffer = PrivateMessages(targetactorId);
    if (m_MainPlayerID == 0 || !buffer) {
        return;
    }
    if (m_unreadableHistories.contains(targetactorId)) {
        engine::LogWarning("[chat] the history of {0} is not written over: it could not be read",
                           targetactorId);
        return;
    }
    const std::string id = std::to_string(targetactorId);
    try {
        GameCore::WriteUserDataHelper(std::to_string(m_MainPlayerID), id, kHistoryFolder)
            .WriteAllBytes(id, PrivateChatSerializer(PrivateChatSerializer::kInitialSize).GetBytes(*buffer));
    } catch (const engine::Error& error) {
        // The failure is logged and not passed on, so SaveContacts still gets to the remaining
        // contacts.
        engine::LogError("[chat] the history of {0} was not saved: {1}", targetactorId, error.what());
    }
}

// Saves the history of each contact along with the contact file. The histories are written in the
// loop, before the checks below, so an unreadable contact file does not stop them from being
// saved.
void ChatInterface::SaveContacts() {
    std::string text;
    for (const auto& [id, contact] : mLianXiRenList) {
        text += ContactEntry(contact);
        WriteLocalChat(id);
    }
    if (m_MainPlayerID == 0) {
        return;
    }
    if (m_contactsUnreadable) {
        engine::LogWarning("[chat] the contacts are not written over: they could not be read");
        return;
    }
    try {
        GameCore::WriteUserDataHelper(std::to_string(m_MainPlayerID), "", kContactFolder)
            .WriteAllBytes(kContactFile, engine::AsBytes(text));
    } catch (const engine::Error& error) {
        engine::LogError("[chat] the contacts were not saved: {0}", error.what());
    }
}

// Saving works from the contacts and buffers in memory, so it has to come before they are
// forgotten.
void ChatInterface::ClearMChatPrivateMessageLookup() {
    SaveContacts();
    ForgetPrivateChat();
}

// Makes the given actor the main player and loads that player's files. The id is set first because
// the other methods build their paths from it, and the marks and contacts of the player before are
// dropped so that they do not affect this one.
void ChatInterface::LoadLocalPricateChatMsg(std::uint32_t actorid) {
    m_MainPlayerID = actorid;
    m_unreadableHistories.clear();
    mLianXiRenList.Clear();
    const std::string player = std::to_string(actorid);
    const std::string contact_path =
        GameCore::WriteUserDataHelper(player, "", kContactFolder).FilePath(kContactFile);
    // Stays false when there is no contact file: a new player has nothing to protect, and the
    // first save may create it.
    m_contactsUnreadable = false;
    std::string contacts;
    try {
        contacts = engine::FileExists(contact_path) ? engine::ReadTextFile(contact_path) : std::string();
    } catch (const engine::IoError& error) {
        engine::LogError("[chat] the contacts are kept as they are, unread: {0}", error.what());
        m_contactsUnreadable = true;
    }
    {
        // One warning for all, however many there are: a damaged file may hold millions.
        int skipped = 0;
        std::string first_skipped;
        for (const std::string& entry : engine::Split(contacts, ";")) {
            // The last entry also ends with a semicolon, so splitting can leave an empty piece
            // that is no damage and is not counted.
            if (entry.empty()) {
                continue;
            }
            if (const std::optional<LianXiRenItem> contact = ParseContact(entry)) {
                mLianXiRenList.Set(contact->ActorId, *contact);
            } else if (skipped++ == 0) {
                first_skipped = entry.substr(0, kShownEntryBytes);
            }
        }
        if (skipped > 0) {
            engine::LogWarning("[chat] {0} contact entries name no id or level, the first: {1}", skipped,
                               first_skipped);
        }
    }
    const std::string history_root = GameCore::WriteUserDataHelper(player, "", kHistoryFolder).StorePath();
    std::error_code error;
    // With an error code the constructor reports a folder that cannot be opened instead of
    // throwing; the contacts loaded so far are kept.
    const std::filesystem::directory_iterator folders(history_root, error);
    if (error) {
        engine::LogError("[chat] the histories in {0} cannot be listed: {1}", history_root, error.message());
        return;
    }
    engine::Shared<ChatStruct> previous;
    for (const std::filesystem::directory_entry& folder : folders) {
        if (!folder.is_directory(error)) {
            continue;
        }
        const std::string name = folder.path().filename().string();
        // A history bears the same name as its folder, the partner's id: partner 42 is stored as
        // 42/42 under the history root.
        const std::filesystem::path file = folder.path() / name;
        if (!engine::FileExists(file)) {
            continue;
        }
        const std::optional<std::vector<engine::Shared<ChatStruct>>> records = ReadHistory(file);
        const std::optional<std::uint32_t> partner = engine::TryParse<std::uint32_t>(name);
        if (!partner) {
            continue;
        }
        if (!records) {
            // Without this mark the next save would replace the file with a buffer that never
            // received its records. No buffer or recent entry is made for the partner here.
            m_unreadableHistories.insert(*partner);
            continue;
        }
        MessageList& buffer = PrivateBuffer(*partner, true);
        engine::Shared<ChatActorInfo> recent;
        // A record can carry a sender other than the partner, so the first one sent by the partner
        // supplies the details for the recent list.
        for (const engine::Shared<ChatStruct>& record : *records) {
            if (record->actorInfo() && record->actorInfo()->actorID == *partner) {
                recent = record->actorInfo();
                break;
            }
        }
        if (!recent) {
            // No record came from the partner, so the details come from the contact list. If the
            // partner is not there either, the entry is given just the id.
            recent = AllocChatActorInfo(*partner);
            if (const LianXiRenItem* contact = mLianXiRenList.Find(*partner)) {
                recent->actorName = contact->Name;
                recent->actorlevel = engine::Truncate<std::uint16_t>(contact->Level);
                recent->icon = contact->Icon;
                recent->SetJob(contact->Job);
            }
        }
        const auto& items = mRecentChatActorInfoList.Items();
        // The partner may be in the recent list already, and a second entry for the same id must
        // not be added.
        if (std::ranges::none_of(items,
                                 [&](const auto& entry) { return entry && entry->actorID == *partner; })) {
            mRecentChatActorInfoList.Add(recent);
        }
        for (const engine::Shared<ChatStruct>& record : *records) {
            // Drops a record that repeats the text and time of the one added just before it. "hi"
            // stored twice in a row at 12:00:05 is added once, while the same pair with another
            // message between them is kept whole.
            if (previous && previous->msg == record->msg && previous->receiveTime == record->receiveTime) {
                continue;
            }
            AddPrivateChatBuffer(buffer, record);
            previous = record;
        }
    }
}

}  // namespace GameLogic
