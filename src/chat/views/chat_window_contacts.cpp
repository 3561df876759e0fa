/*
 * Keeps the choice of private partner in step between the chat service, its contact table and the
 * entries in the window's grid. A click on an entry switches to the private channel, reads the
 * actor id from the entry's "actorId" label and passes it to _SetCurrentPrivateActor, which marks
 * the contact as read, tells the service and moves the highlight. Contacts belong to the service;
 * GetLianXiRen writes them out as one text, newest first. Unread state exists twice, as a flag on
 * the contact and as a red point on the entry, and both have to be changed together.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "chat/handlers/chat_message_handlers.h"
#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/views/chat_window.h"
#include "chat/views/chat_window_actors.h"
#include "core/persistence/write_user_data_helper.h"
#include "core/timing/date_time.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "ui/script/window_lua.h"

// The private side of the chat window: the contact grid, the recent partners and the choice of partner.

namespace GameLogic {
namespace {

// The window's channel methods take plain integers, hence the conversion from the enum.
constexpr int kPrivate = static_cast<int>(eChatChannel::ePrivate);
constexpr const char* kHistoryFolder = "PrivateChat";
/// Takes the place of ";" and "-" in a name, which would end the entry or the field.
constexpr const char* kFullWidthSemicolon = "\xEF\xBC\x9B";
constexpr const char* kFullWidthHyphen = "\xEF\xBC\x8D";

// For methods that cannot work without the chat service; they get a reference and do not test it
// themselves.
ChatInterface& Service() {
    return engine::Require(ChatInterface::Instance());
}

// A missing child and a child without a text component both give an empty string, so callers
// cannot tell them from a blank label.
std::string LabelText(const engine::Node& entry, std::string_view child) {
    if (const engine::Handle<engine::Node> label = entry.FindChild(child)) {
        if (const engine::Handle<engine::Text> text = label->GetComponent<engine::Text>()) {
            return text->GetText();
        }
    }
    return {};
}

void ShowChild(const engine::Node& entry, std::string_view child, bool shown) {
    if (const engine::Handle<engine::Node> part = entry.FindChild(child)) {
        part->SetActive(shown);
    }
}

// Changes only the written-out copy; the contact keeps its real name. In UTF-8 the bytes of ";"
// and "-" never occur inside a longer character, so a plain replacement cannot damage other
// letters.
std::string ContactName(const std::string& name) {
    return engine::ReplaceAll(engine::ReplaceAll(name, ";", kFullWidthSemicolon), "-", kFullWidthHyphen);
}

}  // namespace

// Without a target the title is blanked, so the previous partner's name does not linger.
void ChatWindow::SetTitleToPrivateTarget() {
    if (!TitleNameText) {
        return;
    }
    const engine::Shared<ChatActorInfo>& target = Service().CurrentPrivateChatTarget();
    TitleNameText->SetText(target ? target->actorName : std::string());
}

// Handlers of other kinds give an empty handle here and are left as they are.
void ChatWindow::UnpauseHandler() {
    if (const engine::Handle<ChatMessageHandler> handler = ChatHandler.As<ChatMessageHandler>()) {
        handler->SetPause(false);
    }
}

// The unread flag is cleared before RefreshTongZhi, so a refresh that looks at the contacts finds
// this one read. An actor who is not a contact still becomes the partner; there is just no flag to
// clear.
void ChatWindow::_SetCurrentPrivateActor(std::uint32_t actorId, const std::string& actorName) {
    ChatInterface& service = Service();
    if (LianXiRenItem* contact = service.LianXiRenList().Find(actorId)) {
        contact->HasUnReadMsg = false;
    }
    service.RefreshTongZhi();
    service.SetPrivateChatActorIdAndName(actorId, actorName);
    service.SetCurrentChatByActorID(actorId);
    SetCurrentLianXiRenItem(std::to_string(actorId));
}

void ChatWindow::OpenPrivateChannelWidthActorId(const std::string& actorid, const std::string& actorName) {
    const auto id = engine::Parse<std::uint32_t>(actorid);
    SetCurrentChannelMain(kPrivate, true);
    _SetCurrentPrivateActor(id, actorName);
    // The name is read back from the service after the selection, so what gets stored is the name
    // the service holds by then, which need not be the argument.
    Service().SetPrivateChatActorIdAndName(id, Service().actorName());
}

// Does the same as OnRecentChatActorSelected and also reloads the list, because its number of rows
// may have changed.
void ChatWindow::OnRecentChatActorAdd() {
    CurrentChannelVirtualClick(kPrivate);
    SetTitleToPrivateTarget();
    OnRecentChatActorRefresh();
}

void ChatWindow::OnRecentChatActorSelected() {
    CurrentChannelVirtualClick(kPrivate);
    SetTitleToPrivateTarget();
}

// DoReloadData requires a Scroller, so both handles are tested first.
void ChatWindow::OnRecentChatActorRefresh() {
    if (RecentChatActorList && RecentChatActorList->Scroller) {
        RecentChatActorList->DoReloadData(0);
    }
}

void ChatWindow::OnbtnLianxiRenClick() {
    if (PannelLianXiRen) {
        PannelLianXiRen->SetActive(!PannelLianXiRen->ActiveSelf());
    }
}

void ChatWindow::OpenLianXiRen2() {
    if (PannelLianXiRen) {
        PannelLianXiRen->SetActive(true);
    }
}

void ChatWindow::CloseLianXiRen2() {
    if (PannelLianXiRen) {
        PannelLianXiRen->SetActive(false);
    }
}

void ChatWindow::OnLianXiRenClosePannelClick() {
    if (PannelLianXiRen && PannelLianXiRen->ActiveSelf()) {
        PannelLianXiRen->SetActive(false);
    }
}

// The channel switch, the unpausing and the removal of the red point come before the id is read.
// An entry without a usable id therefore still opens the private channel, but the partner stays
// the same.
void ChatWindow::_OnLianXiRenItemClick(const engine::Handle<engine::Node>& obj) {
    const engine::Node& entry = engine::Require(obj);
    SetCurrentChannelMain(kPrivate, true);
    UnpauseHandler();
    ShowChild(entry, "redpoint", false);
    // Fills the shared handle again if it was cleared or its window is gone, so that code going
    // through Instance finds this window.
    if (!s_instance) {
        s_instance = this;
        s_hasInstance = true;
    }
    const std::optional<std::uint32_t> id = engine::TryParse<std::uint32_t>(LabelText(entry, "actorId"));
    if (!id) {
        engine::LogWarning("[chat] the contact entry {0} names no actor", entry.Name());
        return;
    }
    _SetCurrentPrivateActor(*id, LabelText(entry, "Name"));
}

void ChatWindow::OnLianXiRenItemClick(const engine::Handle<engine::Node>& obj) {
    _OnLianXiRenItemClick(obj);
    ChatInterface& service = Service();
    // Announces at most one contact that is still unread. The one just opened had its flag cleared
    // by the click, so if B and C are waiting, B is announced now and C has to wait for a later
    // click.
    for (const auto& [id, contact] : service.LianXiRenList()) {
        if (contact.HasUnReadMsg) {
            service._ShowXiaoXiTongZhi2(true, contact.ActorId, contact.Name, contact.Icon, contact.Job,
                                        static_cast<std::uint16_t>(contact.Level));
            return;
        }
    }
}

// An empty grid resets the partner id to 0 but keeps the name. Id 0 means that nobody is chosen,
// so the first entry is opened as if clicked, through the private method so that no notice for
// another unread contact follows. With a partner already chosen, only the highlight is restored
// and the handler resumed.
void ChatWindow::SetFirstLianXiRenItem() {
    ChatInterface& service = Service();
    if (!LianXiRenGirdLayout || LianXiRenGirdLayout->ChildCount() == 0) {
        service.SetPrivateChatActorIdAndName(0, service.actorName());
        return;
    }
    if (service.actorId() == 0) {
        _OnLianXiRenItemClick(LianXiRenGirdLayout->Child(0));
        return;
    }
    SetCurrentLianXiRenItem(std::to_string(service.actorId()));
    UnpauseHandler();
}

void ChatWindow::SetCurrentLianXiRenItem(const std::string& actorId) {
    if (!LianXiRenGirdLayout) {
        return;
    }
    // Visits all entries, so the old highlight goes off in the same pass that turns the new one
    // on. The ids are compared as text: "42" matches the label "42" but not "042". An id without
    // an entry leaves nothing highlighted.
    for (const engine::Handle<engine::Node>& entry : LianXiRenGirdLayout->Children()) {
        ShowChild(*entry, "curr", LabelText(*entry, "actorId") == actorId);
    }
}

void ChatWindow::AddLianXiRen(std::uint8_t job, std::uint32_t actorId, const std::string& name, int level,
                              std::uint8_t icon) {
    ChatInterface& service = Service();
    // Runs before the insertion and is told which actor is about to be added.
    service.CleanOldestLianXiRen(actorId);
    // The contact starts as read, with the present time as its last chat, which normally puts it
    // first in GetLianXiRen.
    service.LianXiRenList().Set(actorId, LianXiRenItem{.Job = job,
                                                       .ActorId = actorId,
                                                       .Name = name,
                                                       .Level = level,
                                                       .Icon = icon,
                                                       .LastChatTime = GameCore::LocalNow(),
                                                       .HasUnReadMsg = false});
    service.RefreshTongZhi();
}

// Each contact becomes job-id-name-level-unread-icon followed by ";". Job 2, actor 1001, name Ann,
// level 30, unread, icon 4 gives "2-1001-Ann-30-true-4;". The order of the fields is the format,
// so whatever splits this text has to change along with it. The call also updates the contact
// counter label.
std::string ChatWindow::GetLianXiRen() {
    const auto& contacts = Service().LianXiRenList();
    // Sorting pointers leaves the service's table in its own order and copies no records. They
    // point into that table, so it must not change before the text is built.
    std::vector<const LianXiRenItem*> sorted;
    sorted.reserve(contacts.Size());
    for (const auto& [id, contact] : contacts) {
        sorted.push_back(&contact);
    }
    // The latest chat comes first; the stable sort keeps contacts with equal times in table order.
    std::ranges::stable_sort(sorted, [](const LianXiRenItem* a, const LianXiRenItem* b) {
        return a->LastChatTime > b->LastChatTime;
    });
    std::string text;
    for (const LianXiRenItem* contact : sorted) {
        text += std::to_string(contact->Job) + "-" + std::to_string(contact->ActorId) + "-" +
                ContactName(contact->Name) + "-" + std::to_string(contact->Level) + "-" +
                (contact->HasUnReadMsg ? "true" : "false") + "-" + std::to_string(contact->Icon) + ";";
    }
    // The text component is looked up once and kept; the lookup repeats only while the handle is
    // empty or dead.
    if (!lianxirenTxt && LianXiRenNum) {
        lianxirenTxt = LianXiRenNum->GetComponent<engine::Text>();
    }
    if (lianxirenTxt) {
        lianxirenTxt->SetText(std::to_string(contacts.Size()) + "/" +
                              std::to_string(ChatInterface::kMaxContacts));
    }
    return text;
}

std::map<std::uint32_t, engine::Handle<engine::Node>> ChatWindow::GridEntries() const {
    std::map<std::uint32_t, engine::Handle<engine::Node>> entries;
    if (LianXiRenGirdLayout) {
        for (const engine::Handle<engine::Node>& entry : LianXiRenGirdLayout->Children()) {
            // Entries whose label is not a number are left out, and if two carry the same id,
            // emplace keeps the first.
            if (const auto id = engine::TryParse<std::uint32_t>(LabelText(*entry, "actorId"))) {
                entries.emplace(*id, entry);
            }
        }
    }
    return entries;
}

void ChatWindow::LianXiRenAddRedPoint(
    std::uint32_t actorid, const std::optional<std::map<std::uint32_t, engine::Handle<engine::Node>>>& objs) {
    ChatInterface& service = Service();
    // Messages from the partner being talked to are already on screen, so they set neither the
    // flag nor the red point.
    if (actorid == service.actorId()) {
        return;
    }
    if (LianXiRenItem* contact = service.LianXiRenList().Find(actorid)) {
        contact->HasUnReadMsg = true;
    }
    // The flag above and the red point below are set independently, since a contact may have no
    // entry in the grid. A map passed in by the caller saves a walk over the grid, but its handles
    // may be dead, hence the extra test.
    const std::map<std::uint32_t, engine::Handle<engine::Node>> entries = objs ? *objs : GridEntries();
    if (const auto entry = entries.find(actorid); entry != entries.end() && entry->second) {
        ShowChild(*entry->second, "redpoint", true);
    }
}

void ChatWindow::ClearAllLianXiRen() {
    ChatInterface& service = Service();
    service.SetPrivateChatActorIdAndName(0, "");
    service.ClearMChatPrivateMessageLookup();
    service.RecentChatActorInfoList().Clear();
    service.SetCurrentPrivateChatTarget(nullptr);
    service.LianXiRenList().Clear();
    // Comes after the service's lists and target are emptied, so the forced switch works on the
    // cleared state.
    SetCurrentChannelMain(kPrivate, true);
    // Id 0 stands for no player, so there is no history folder to remove.
    if (service.MainPlayerID() != 0) {
        const std::string folder =
            GameCore::WriteUserDataHelper(std::to_string(service.MainPlayerID()), "", kHistoryFolder)
                .StorePath();
        std::error_code error;
        // With an error code argument, file system failures are reported instead of thrown, and a
        // folder that does not exist is no error. A failed removal is only logged, and the lists
        // in memory stay cleared.
        std::filesystem::remove_all(folder, error);
        if (error) {
            engine::LogWarning("[chat] the private history {0} stays: {1}", folder, error.message());
        }
    }
    UnpauseHandler();
}

void ChatWindow::DeleteChat(std::uint32_t actorId) {
    ChatInterface& service = Service();
    // Only deleting the current partner resets the choice; a conversation with someone else goes
    // on.
    if (actorId == service.actorId()) {
        service.SetPrivateChatActorIdAndName(0, "");
        service.SetCurrentPrivateChatTarget(nullptr);
    }
    GameCore::RefList<ChatActorInfo>& recent = service.RecentChatActorInfoList();
    // Walks backwards because RemoveAt shifts the later items down. Removing index 1 of four moves
    // items 2 and 3, which have already been checked; a forward loop would skip one. All matching
    // records go, not just the first.
    for (int i = recent.Count() - 1; i >= 0; --i) {
        if (recent[i] && recent[i]->actorID == actorId) {
            recent.RemoveAt(i);
        }
    }
    service.LianXiRenList().Remove(actorId);
    SetCurrentChannelMain(kPrivate, true);
}

void ChatWindow::ExtenOpen(const engine::Handle<engine::Node>& obj) {
    const engine::Node& entry = engine::Require(obj);
    // An unreadable id is passed to the script as 0, whereas a click on such an entry stops with a
    // warning.
    const std::uint32_t id = engine::TryParse<std::uint32_t>(LabelText(entry, "actorId")).value_or(0);
    if (winlua) {
        winlua->Call("ExtenOpen", id, entry.GetTransform().Position());
    }
}

// The script gets one string, id-name-job-level, such as "1001-Ann-2-30", and not separate
// arguments as in ExtenOpen.
void ChatWindow::ExtenOpen2(std::uint32_t actorId, const std::string& name, int job, std::uint16_t level) {
    if (winlua) {
        winlua->Call("ExtenOpen2", std::to_string(actorId) + "-" + name + "-" + std::to_string(job) + "-" +
                                       std::to_string(level));
    }
}

}  // namespace GameLogic
