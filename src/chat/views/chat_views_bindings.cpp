/*
 * Registers the chat views with Lua, so that scripts can read their fields and call their methods.
 * The strings are the names scripts use and the member pointers tie them to C++, so a C++ rename
 * leaves scripts working as long as the string stays. Lambdas step in where the two sides differ,
 * as with values kept in the shared Chat() context or a result that must become a table. The last
 * block adds helpers that start from a scene node and lead to the chat component on it.
 */
#include <optional>

#include "chat/records/chat_context.h"
#include "chat/service/chat_handler_base.h"
#include "chat/views/chat_box_list.h"
#include "chat/views/chat_boxes.h"
#include "chat/views/chat_window.h"
#include "chat/views/chat_window_actors.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/lua/bindings.h"
#include "engine/lua/reference.h"
#include "engine/lua/state.h"
#include "engine/scene/node.h"
#include "ui/script/ui_helper.h"
#include "ui/script/window_lua.h"

// The chat views as the scripts see them, and the UI helper's members for them.

namespace GameLogic {
namespace {

/// The badge as a table of its three numbers, or nil.
std::optional<engine::lua::Table> BadgeTable(int level) {
    // A level may have no badge; the empty optional is passed on so that scripts get nil and can
    // test for it.
    const std::optional<ZongShiImageModel> badge = CSGUIChatBox::GetZongShiImg(level);
    if (!badge) {
        return std::nullopt;
    }
    // The table is made in the current Lua state, so this must be called while there is one. A
    // badge with level 3, sprite 12 and sub-number 2 reaches the script as {Level=3, SpriteID=12,
    // SubNum=2}.
    engine::lua::Table entry = engine::Require(engine::lua::State::Current()).NewTable();
    entry.Set("Level", badge->Level);
    entry.Set("SpriteID", badge->SpriteID);
    entry.Set("SubNum", badge->SubNum);
    return entry;
}

// The node itself must carry the item component, as the result is a reference and can't be empty.
// The three ChatActorItem_ helpers below go through here.
ChatWindowActorListItem& ActorItem(const engine::Node& node) {
    return engine::Require(node.GetComponent<ChatWindowActorListItem>());
}

}  // namespace

LUA_BINDINGS(lua) {
    // Reading text takes the field directly, while assigning it goes through SetText, so a script
    // can't change the string behind the box's back. VoiceRegex looks like a static of the class
    // but lives in the Chat() context: an assignment from a script changes the pattern for
    // whatever else reads it there.
    lua.Class<CSGUIChatBoxBase, engine::Component>("CSGUIChatBoxBase")
        .Method("Cleanup", &CSGUIChatBoxBase::Cleanup)
        .Method("DOLayout", &CSGUIChatBoxBase::DOLayout)
        .Property("text", &CSGUIChatBoxBase::text, &CSGUIChatBoxBase::SetText)
        .StaticProperty(
            "VoiceRegex", [] { return Chat().VoiceRegex; },
            [](const std::string& pattern) { Chat().VoiceRegex = pattern; });
    // Cleanup, DOLayout and text come from the base class named here and need no second entry.
    // GetZongShiImg is static in C++ but a method to scripts, so the lambda takes a box it does
    // not use and hands the level to BadgeTable.
    lua.Class<CSGUIChatBox, CSGUIChatBoxBase>("CSGUIChatBox")
        .DescribedFields()
        .Method("OnOpenClick", &CSGUIChatBox::OnOpenClick)
        .Method("PlayVoice", &CSGUIChatBox::PlayVoice)
        .Method("GetZongShiImg", [](const CSGUIChatBox&, int level) { return BadgeTable(level); });

    using List = CSGUIChatBoxList;
    // The static fields are shared by all lists, not kept per list. _preChatStruct is the record
    // in the Chat() context that ChatWindow resets on a channel change; a script that sets it to
    // nil likewise makes the next private message start a new time row.
    lua.Class<List, CSGUI::CSGUIListClipper>("CSGUIChatBoxList")
        .DescribedFields()
        .StaticField("NotRecycle", &List::NotRecycle)
        .StaticField("ChatTimeIndex", &List::ChatTimeIndex)
        .StaticField("ChatWinScrollViewSize", &List::ChatWinScrollViewSize)
        .StaticProperty(
            "_preChatStruct", [] { return Chat().preChatStruct; },
            [](engine::Shared<ChatStruct> chat) { Chat().preChatStruct = std::move(chat); })
        .Method("OnRecvPlayerMessage", &List::OnRecvPlayerMessage)
        .Method("OnRecvSystemMessage", &List::OnRecvSystemMessage)
        .Method("AppendChat", &List::AppendChat)
        .Method("AppendText", &List::AppendText)
        .Method("Clear", &List::Clear)
        .Method("CleanAllChatTime", &List::CleanAllChatTime)
        .Method("OnItemClipped", &List::OnItemClipped);

    // CurrentChannel has a getter alone, so scripts change the channel through SetCurrentChannel
    // or SetCurrentChannelMain; it reads -1 while the window has no handler. Many of these methods
    // are also listed in ChatWindow::Describe. The two lists are separate, so renaming or removing
    // such a method in C++ means editing both.
    lua.Class<ChatWindow, engine::Component>("ChatWindow")
        .DescribedFields()
        .StaticProperty("Instance", &ChatWindow::Instance)
        .StaticProperty("HasInstance", &ChatWindow::HasInstance)
        .Constant("GUANGBOMAXLENGTH", ChatWindow::GUANGBOMAXLENGTH)
        .Static("GetComponent_ChatWindow", &ChatWindow::GetComponent_ChatWindow)
        .Static("ZhuangBeiFormat", &ChatWindow::ZhuangBeiFormat)
        .Static("GetMyActorId", &ChatWindow::GetMyActorId)
        .Property("CurrentChannel", &ChatWindow::CurrentChannel)
        .Method("SetCurrentChannel", &ChatWindow::SetCurrentChannel)
        .Method("SetCurrentChannelMain", &ChatWindow::SetCurrentChannelMain)
        .Method("SetChannelMarker", &ChatWindow::SetChannelMarker)
        .Method("CurrentChannelVirtualClick", &ChatWindow::CurrentChannelVirtualClick)
        .Method("SetInputableChannel", &ChatWindow::SetInputableChannel)
        .Method("DOSend", &ChatWindow::DOSend)
        .Method("DOReq_SendPublicMessage", &ChatWindow::DOReq_SendPublicMessage)
        .Method("SetReplaceText", &ChatWindow::SetReplaceText)
        .Method("OnAddBtnClick", &ChatWindow::OnAddBtnClick)
        .Method("OnMoreCloseClick", &ChatWindow::OnMoreCloseClick)
        .Method("OnZhuangBeiBtnClick", &ChatWindow::OnZhuangBeiBtnClick)
        .Method("OnBiaoQingBtnClick", &ChatWindow::OnBiaoQingBtnClick)
        .Method("ReSetZhuangBeiViewportSize", &ChatWindow::ReSetZhuangBeiViewportSize)
        .Method("OnZhuangBeiItemClick", &ChatWindow::OnZhuangBeiItemClick)
        .Method("SendLocation", &ChatWindow::SendLocation)
        .Method("EmotClick", &ChatWindow::EmotClick)
        .Method("ChatGuangBoOpen", &ChatWindow::ChatGuangBoOpen)
        .Method("ChatGuangBoClose", &ChatWindow::ChatGuangBoClose)
        .Method("ChatGuangBoBtnOk", &ChatWindow::ChatGuangBoBtnOk)
        .Method("OnVoiceSpeakerClick", &ChatWindow::OnVoiceSpeakerClick)
        .Method("OnInputSpeakerClick", &ChatWindow::OnInputSpeakerClick)
        .Method("SetNewMessageNum", &ChatWindow::SetNewMessageNum)
        .Method("NewMessageClick", &ChatWindow::NewMessageClick)
        .Method("ShowEntryTransition", &ChatWindow::ShowEntryTransition)
        .Method("ShowExitTransition", &ChatWindow::ShowExitTransition)
        .Method("OpenPrivateChannelWidthActorId", &ChatWindow::OpenPrivateChannelWidthActorId)
        .Method("OnRecentChatActorAdd", &ChatWindow::OnRecentChatActorAdd)
        .Method("OnRecentChatActorSelected", &ChatWindow::OnRecentChatActorSelected)
        .Method("OnRecentChatActorRefresh", &ChatWindow::OnRecentChatActorRefresh)
        .Method("OnbtnLianxiRenClick", &ChatWindow::OnbtnLianxiRenClick)
        .Method("OpenLianXiRen2", &ChatWindow::OpenLianXiRen2)
        .Method("CloseLianXiRen2", &ChatWindow::CloseLianXiRen2)
        .Method("OnLianXiRenClosePannelClick", &ChatWindow::OnLianXiRenClosePannelClick)
        .Method("SetFirstLianXiRenItem", &ChatWindow::SetFirstLianXiRenItem)
        .Method("OnLianXiRenItemClick", &ChatWindow::OnLianXiRenItemClick)
        .Method("AddLianXiRen", &ChatWindow::AddLianXiRen)
        .Method("GetLianXiRen", &ChatWindow::GetLianXiRen)
        .Method("ClearAllLianXiRen", &ChatWindow::ClearAllLianXiRen)
        .Method("DeleteChat", &ChatWindow::DeleteChat);

    using Recent = ChatWindowActorListDelegate;
    // The fields are not named here: DescribedFields takes them from the class's own description,
    // so a new field is added there and a new method here.
    lua.Class<Recent, engine::Component>("ChatWindowActorListDelegate")
        .DescribedFields()
        .Method("DoReloadData", &Recent::DoReloadData)
        .Method("DoRefreshActiveCellViews", &Recent::DoRefreshActiveCellViews)
        .Method("DoRefreshCellView", &Recent::DoRefreshCellView)
        .Method("InitData", &Recent::InitData)
        .Method("GetCellViewCurIndex", &Recent::GetCellViewCurIndex)
        .Method("JumpToDataIndex", &Recent::JumpToDataIndex);
    // This row builds on CellView while the item registered next builds on ReelkitCellViewLua, so
    // what a script inherits differs between the two.
    lua.Class<ChatWindowActorListRecentItem, engine::CellView>("ChatWindowActorListRecentItem")
        .Method("CallLuaFunction", &ChatWindowActorListRecentItem::CallLuaFunction);
    // Scripts reach these three methods in two ways: on the item itself, or through the
    // ChatActorItem_ helpers with just a node. A changed parameter list has to be carried into
    // those lambdas too.
    lua.Class<ChatWindowActorListItem, CSGUI::ReelkitCellViewLua>("ChatWindowActorListItem")
        .Method("Initialize", &ChatWindowActorListItem::Initialize)
        .Method("RefreshState", &ChatWindowActorListItem::RefreshState)
        .Method("SetMarker", &ChatWindowActorListItem::SetMarker);
    lua.Class<ChatWindowActorInfo, engine::Component>("ChatWindowActorInfo")
        .Method("RefreshChatStruct", &ChatWindowActorInfo::RefreshChatStruct);

    // The script table is called ChatInterface, yet the function behind it belongs to
    // CSGUIChatBoxSimple; look there, not in the C++ class ChatInterface, when changing what it
    // does.
    lua.Statics("ChatInterface").Static("SetBottomChannelName", &CSGUIChatBoxSimple::SetChannelName);

    using CSGUI::UIHelper;
    // The Get functions ask the given node for the component, while the Find functions leave the
    // search to UIHelper::FindComponent. The ChatActorItem_ functions save a script the step of
    // fetching the item, but unlike the Get functions they need it to be there. Their level
    // argument is text, not a number, and is passed on unchanged.
    lua.Statics("UIHelper")
        .Static("FindCSGUIChatBoxBase", &UIHelper::FindComponent<CSGUIChatBoxBase>)
        .Static("GetCSGUIChatBoxBase",
                [](const engine::Node& root) { return root.GetComponent<CSGUIChatBoxBase>(); })
        .Static("FindCSGUIChatBox", &UIHelper::FindComponent<CSGUIChatBox>)
        .Static("GetCSGUIChatBox", [](const engine::Node& root) { return root.GetComponent<CSGUIChatBox>(); })
        .Static("FindCSGUIChatBoxList", &UIHelper::FindComponent<CSGUIChatBoxList>)
        .Static("GetCSGUIChatBoxList",
                [](const engine::Node& root) { return root.GetComponent<CSGUIChatBoxList>(); })
        .Static("ChatActorItem_Initialize",
                [](const engine::Node& tr, const std::string& name, const std::string& level,
                   const std::string& icon, const std::string& state,
                   int whichBG) { ActorItem(tr).Initialize(name, level, icon, state, whichBG); })
        .Static("ChatActorItem_RefreshState", [](const engine::Node& tr, const std::string& state,
                                                 int whichBG) { ActorItem(tr).RefreshState(state, whichBG); })
        .Static("ChatActorItem_SetMarker",
                [](const engine::Node& tr, bool flag) { ActorItem(tr).SetMarker(flag); });
}

}  // namespace GameLogic
