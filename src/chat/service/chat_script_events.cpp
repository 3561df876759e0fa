/*
 * Carries chat events to the functions of a bound Lua table and keeps two facts about other
 * players: relation tags and online flags. Each event has its slot in eChatLuaTableEvents, and
 * BindTable connects the slots to functions by name. Before a table is bound, and after
 * _UnBindLua, events are silently dropped. OnHRefClickEvent and OnActorClickEvent look up the
 * service themselves and forward to the methods with a leading underscore.
 */
#include "chat/service/chat_interface.h"
#include "chat/views/chat_window.h"
#include "core/text/language.h"
#include "engine/base/text/format.h"
#include "engine/scene/node.h"
#include "script/calls/callback_tables.h"
#include "script/host/lua_manager.h"

namespace GameLogic {
namespace {

using Slot = eChatLuaTableEvents;

// Language key for a player without a stored tag.
constexpr const char* kNoRelation = "relation_0";

}  // namespace

// Without a host or a script state this returns early, and an existing binding stays in force.
void ChatInterface::_BindLua(const std::string& tablename) {
    const engine::Handle<Lua::LuaManager> host = Lua::LuaManager::Instance();
    lua::State* state = host ? host->GetState() : nullptr;
    if (!state) {
        return;
    }
    BindTable(state->GetTable(tablename));
}

void ChatInterface::BindTable(const engine::lua::Table& table) {
    // The former table is disposed before the new one takes its place, so at most one is bound at
    // a time.
    _UnBindLua();
    // Sized by Slot::MAX, which therefore has to stay above the real slots.
    m_lua_table = std::make_unique<Lua::LuaMethodTable>(table, static_cast<int>(Slot::MAX));
    m_lua_table->SetMethodsByName<Slot>();
}

void ChatInterface::_UnBindLua() {
    // Moving the pointer out empties the member before Dispose runs, so an event raised during the
    // disposal finds no table and does nothing. A second call does nothing either.
    if (const std::unique_ptr<Lua::LuaMethodTable> table = std::move(m_lua_table)) {
        table->Dispose();
    }
}

void ChatInterface::_OnHRefClickEvent(const std::string& which, float x, float y, const std::string& name,
                                      const std::string& args,
                                      const engine::Handle<engine::Node>& gameObject) {
    if (m_lua_table) {
        // The coordinates go ahead of which here, unlike in the method's own parameters; the Lua
        // function receives them in this order.
        m_lua_table->Call(Slot::OnHRefClick, x, y, which, name, args, gameObject);
    }
}

void ChatInterface::_OnShowDialogEvent(std::uint8_t pos, const std::string& text) {
    if (m_lua_table) {
        m_lua_table->Call(Slot::OnShowDialog, pos, text);
    }
}

void ChatInterface::_OnActorClickEvent(const engine::Shared<ChatStruct>& data) {
    // With no callable OnActorClick the focus stays as it was, since the return comes before
    // SetFocusChatStruct.
    if (!m_lua_table || !m_lua_table->Callable(static_cast<int>(Slot::OnActorClick)) || !data) {
        return;
    }
    const engine::Shared<ChatActorInfo> sender = data->actorInfo();
    // Set before the script runs, so the focus is already updated when its handler is called. A
    // record without a sender passes null as the focus and calls no script.
    SetFocusChatStruct(sender);
    if (sender) {
        m_lua_table->Call(Slot::OnActorClick, sender->actorName, sender->actorID, sender->actorlevel,
                          sender->icon, sender->serverID);
    }
}

void ChatInterface::_OnPublicSendEvent(bool result, int channel) {
    if (m_lua_table) {
        m_lua_table->Call(Slot::OnPublicSend, result, channel);
    }
}

void ChatInterface::_OnPrivateSendEvent(bool result, std::uint32_t id, const std::string& name,
                                        const std::string& text) {
    if (m_lua_table) {
        m_lua_table->Call(Slot::OnPrivateSend, result, id, name, text);
    }
}

void ChatInterface::_OnPublicReceEvent(bool result, int channel, std::uint8_t broadcast, std::uint32_t id,
                                       const std::string& name, const std::string& text, int server_id) {
    if (m_lua_table) {
        // The script gets broadcast as the number that came with the message, not as a flag.
        m_lua_table->Call(Slot::OnPublicReceive, result, channel, broadcast, id, name, text, server_id);
    }
}

void ChatInterface::_OnPriveateReceEvent(bool result, std::uint32_t id, const std::string& name,
                                         const std::string& text, std::uint8_t icon, int job,
                                         std::uint16_t level, int server_id) {
    if (m_lua_table) {
        m_lua_table->Call(Slot::OnPirvateReceive, result, id, name, text, icon, job, level, server_id);
    }
}

// The result is not passed on, so the script cannot tell success from failure here.
void ChatInterface::_ShowXiaoXiTongZhi2(bool /*result*/, std::uint32_t id, const std::string& name,
                                        std::uint8_t icon, int job, std::uint16_t level) {
    if (m_lua_table) {
        m_lua_table->Call(Slot::ShowXiaoXiTongZhi2, id, name, icon, job, level);
    }
}

void ChatInterface::_HideXiapXiTongZhi2() {
    if (m_lua_table) {
        m_lua_table->Call(Slot::HideXiapXiTongZhi2);
    }
}

void ChatInterface::_OpenChatWin() {
    if (m_lua_table) {
        m_lua_table->Call(Slot::OpenChatWin);
    }
}

void ChatInterface::OnHRefClickEvent(const std::string& which, float x, float y, const std::string& name,
                                     const std::string& val, const engine::Handle<engine::Node>& gameObject) {
    if (const engine::Handle<ChatInterface> service = Instance()) {
        service->_OnHRefClickEvent(which, x, y, name, val, gameObject);
    }
}

void ChatInterface::OnActorClickEvent(const engine::Shared<ChatStruct>& data) {
    if (const engine::Handle<ChatInterface> service = Instance()) {
        service->_OnActorClickEvent(data);
    }
}

void ChatInterface::_UpdateChatActorRelation(std::uint32_t id, const std::string& relation) {
    mChatActorRelationTag.Set(id, relation);
}

// Adds to the stored tags without clearing them, so a player not named in ids keeps the former
// tag. The tag at relattions[i] belongs to ids[i].
void ChatInterface::_InitChatActorRelationt(const std::vector<std::uint32_t>& ids,
                                            const std::vector<std::string>& relattions) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        mChatActorRelationTag.Set(ids[i], engine::At(relattions, i));
    }
}

// The map holds language keys, not display text; the key is turned into text on each call.
std::string ChatInterface::GetRelationTag(std::uint32_t tag) const {
    const std::string* relation = mChatActorRelationTag.Find(tag);
    return GameCore::Language::Get(relation ? *relation : kNoRelation);
}

// Changes the first entry with this id and stops. The window is refreshed after the change, so it
// can read the new flag; an unknown id refreshes nothing.
void ChatInterface::_SetOnlineFlag(std::uint32_t actorID, bool flag) {
    for (const engine::Shared<ChatActorInfo>& info : mRecentChatActorInfoList.Items()) {
        if (info && info->actorID == actorID) {
            info->online = flag;
            if (const engine::Handle<ChatWindow> window = ChatWindow::Instance()) {
                window->OnRecentChatActorRefresh();
            }
            return;
        }
    }
}

}  // namespace GameLogic
