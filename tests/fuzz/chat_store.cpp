// The private chat that the client keeps on disk: the contact file and a partner's stored messages, loaded
// when the player enters and saved when the player leaves. A contact file that cannot be read is kept as it
// is; a damaged history is kept beside under another name, whole, and what could be read of it takes its
// place; whatever was read is saved so that it loads back to what it gave.
//
// Input: one byte that picks the contact file (even) or the history of a partner who is a contact (odd),
// then the file.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "chat/history/private_chat_serializer.h"
#include "chat/service/chat_interface.h"
#include "core/loop/manager_root.h"
#include "core/persistence/write_user_data_helper.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_input.h"
#include "support/game/chat_views.h"
#include "support/game/game_fixture.h"

namespace {

using GameLogic::ChatInterface;

constexpr std::uint32_t kPlayer = 777;
constexpr std::uint32_t kPartner = 1001;
/// The partner as a contact, so that leaving saves the partner's history.
constexpr std::string_view kPartnerContact = "2-1001-some-one-30-01/02/2024 10:00:00-true-3;";

struct World {
    World() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
        support::WriteChatSettings(
            support::SettingsBytes({{.channel = 4, .recv = {4}, .maxBuf = 50}}, 50, 2));
        service = engine::Node::Create("#GameModeManager")->AddComponent<ChatInterface>();
        service->StartupApplication();
        service->InitialzeChannels();
    }

    support::GameFolders folders;
    engine::Handle<ChatInterface> service;
};

std::string ContactPath() {
    return GameCore::WriteUserDataHelper(std::to_string(kPlayer), "", "LianXiRen").FilePath("LianXiRen");
}

std::string HistoryPath() {
    const std::string partner = std::to_string(kPartner);
    return GameCore::WriteUserDataHelper(std::to_string(kPlayer), partner, "PrivateChat").FilePath(partner);
}

using Contact = std::tuple<std::uint32_t, std::string, std::int32_t, int, bool, int, std::string>;

std::vector<Contact> Contacts(const ChatInterface& service) {
    std::vector<Contact> contacts;
    for (const auto& [id, contact] : service.LianXiRenList()) {
        contacts.emplace_back(id, contact.Name, contact.Level, contact.Job, contact.HasUnReadMsg,
                              contact.Icon, GameLogic::FormatChatTime(contact.LastChatTime));
    }
    return contacts;
}

std::vector<std::string> Texts(ChatInterface& service) {
    std::vector<std::string> texts;
    if (const ChatInterface::MessageList* list = service.PrivateMessages(kPartner)) {
        for (const auto& message : list->Items()) {
            texts.push_back(message.As<GameLogic::ChatStruct>()->msg);
        }
    }
    return texts;
}

/// Loads what is on disk, notes what the service made of it and leaves, which saves.
template <class Seen>
auto EnterAndLeave(ChatInterface& service, Seen seen) {
    service.LoadLocalPricateChatMsg(kPlayer);
    auto result = seen(service);
    service.LeaveGameState();
    return result;
}

void CheckContacts(ChatInterface& service, const engine::Bytes& file) {
    std::error_code error;
    std::filesystem::remove(HistoryPath(), error);
    engine::ReplaceFile(ContactPath(), file);
    const std::vector<Contact> first = EnterAndLeave(service, Contacts);
    const std::vector<Contact> second = EnterAndLeave(service, Contacts);
    if (first != second) {
        std::abort();
    }
}

void CheckHistory(ChatInterface& service, const engine::Bytes& file) {
    const std::string side = HistoryPath() + ".damaged";
    std::error_code error;
    std::filesystem::remove(side, error);
    engine::ReplaceFile(ContactPath(), kPartnerContact);
    engine::ReplaceFile(HistoryPath(), file);
    const bool damaged = !GameLogic::PrivateChatDeSerializer().GetObject(file).damage.empty();
    const std::vector<std::string> loaded = EnterAndLeave(service, Texts);
    if (damaged != engine::FileExists(side) || (damaged && engine::ReadFile(side) != file)) {
        std::abort();
    }
    const GameLogic::ChatHistoryRead saved =
        GameLogic::PrivateChatDeSerializer().GetObject(engine::ReadFile(HistoryPath()));
    std::vector<std::string> stored;
    for (const auto& record : saved.records) {
        stored.push_back(record->msg);
    }
    if (!saved.damage.empty() || stored != loaded) {
        std::abort();
    }
}

}  // namespace

TOLVANE_FUZZ_KEEPS(World)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = fuzz::Kept<World>();
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    const engine::Bytes file(picked->rest.begin(), picked->rest.end());
    if (picked->pick % 2 == 0) {
        CheckContacts(*world.service, file);
    } else {
        CheckHistory(*world.service, file);
    }
    return 0;
}
