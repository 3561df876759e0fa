/*
 * Fills the chat window's views of people: the panel about a sender, the cells for recent
 * partners, the contact cells fed by scripts, and the delegate that ties the partner list to the
 * chat service. The recycling list asks the delegate for a row count, a height and a cell; the
 * delegate gets a cell for its prefab, gives it the script window and has it copy one
 * ChatActorInfo into its labels and images. The records stay in the service, so a change there
 * shows only after a reload or a new SetData or RefreshChatStruct call.
 */
#include "chat/views/chat_window_actors.h"

#include <cstddef>

#include "chat/service/chat_interface.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"
#include "ui/script/window_lua.h"

namespace GameLogic {

REGISTER_CLASS(ChatWindowActorInfo, engine::Component);
REGISTER_CLASS(ChatWindowActorListRecentItem, engine::CellView);
REGISTER_CLASS(ChatWindowActorListItem, CSGUI::ReelkitCellViewLua);
REGISTER_CLASS(ChatWindowActorListDelegate, engine::Component);

namespace {

// An empty handle is skipped, so a layout may leave out a label that is filled through here.
void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

// std::to_string promotes the 8-bit number to int, so icon 7 gives "icon_head_7"; appending the
// value directly would add it as a character.
std::string HeadIconName(std::uint8_t icon) {
    return "icon_head_" + std::to_string(icon);
}

}  // namespace

// The strings are the keys the members are registered under. They are separate from the C++
// identifiers, so renaming a member leaves its key as it was.
void ChatWindowActorInfo::Describe(engine::Type<ChatWindowActorInfo>& type) {
    type.Field("HeadIcon", &ChatWindowActorInfo::HeadIcon)
        .Field("NameText", &ChatWindowActorInfo::NameText)
        .Field("ServerIDText", &ChatWindowActorInfo::ServerIDText)
        .Field("LevelText", &ChatWindowActorInfo::LevelText)
        .Field("ActorID", &ChatWindowActorInfo::ActorID)
        .Field("VipIcons", &ChatWindowActorInfo::VipIcons);
}

// Shows the record the service has in focus at the moment of waking. Without a service or a
// focused record the widgets keep their present content, and a later change of focus needs its own
// call to RefreshChatStruct.
void ChatWindowActorInfo::DidWake() {
    if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
        if (const engine::Shared<ChatActorInfo> focused = service->FocusChatStruct()) {
            RefreshChatStruct(*focused);
        }
    }
}

bool ChatWindowActorInfo::RefreshChatStruct(const ChatActorInfo& info) {
    if (HeadIcon) {
        HeadIcon->SetIcon(HeadIconName(info.icon));
    }
    SetLabel(LevelText, std::to_string(info.actorlevel));
    SetLabel(ActorID, std::to_string(info.actorID));
    SetLabel(NameText, info.actorName);
    SetLabel(ServerIDText, std::to_string(info.serverID));
    // vipinfo is a flat run of pairs, kind then level, while next counts the icon slots used. With
    // {1, 0, 2, 3} and three slots, the first pair is skipped, the first slot shows "icon_vip_2_3"
    // and the other two are switched off below. Testing i + 1 against the size ignores an unpaired
    // last value and copes with an empty list, where size() - 1 would wrap around. Pairs beyond
    // the last slot are not shown.
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < info.vipinfo.size() && next < VipIcons.size(); i += 2) {
        const int kind = info.vipinfo[i];
        const int level = info.vipinfo[i + 1];
        // Level 0 shows no icon and must not advance next, so that the visible icons stay packed
        // at the front.
        if (level == 0) {
            continue;
        }
        // next moves on before the handle is tested, so an empty slot still uses up its pair.
        if (const engine::Handle<CSGUI::CSGUIImage>& icon = VipIcons[next++]) {
            // An icon left over by an earlier sender was switched off, and one that already shows this
            // picture is not loaded again, which would switch it back on.
            if (const auto image = icon->GetNode().GetComponent<engine::Image>()) {
                image->SetEnabled(true);
            }
            icon->SetIcon("icon_vip_" + std::to_string(kind) + "_" + std::to_string(level));
        }
    }
    // next now points at the first slot without a picture. The rest may still show the previous
    // sender's icons, so their images are disabled; the nodes themselves stay active.
    for (; next < VipIcons.size(); ++next) {
        if (VipIcons[next]) {
            if (const auto image = VipIcons[next]->GetNode().GetComponent<engine::Image>()) {
                image->SetEnabled(false);
            }
        }
    }
    return true;
}

void ChatWindowActorListRecentItem::Describe(engine::Type<ChatWindowActorListRecentItem>& type) {
    type.Field("NameText", &ChatWindowActorListRecentItem::NameText)
        .Field("LevelText", &ChatWindowActorListRecentItem::LevelText)
        .Field("StateText", &ChatWindowActorListRecentItem::StateText)
        .Field("BGSpriteList", &ChatWindowActorListRecentItem::BGSpriteList)
        .Field("HeadIcon", &ChatWindowActorListRecentItem::HeadIcon)
        .Field("BGImage", &ChatWindowActorListRecentItem::BGImage)
        .Field("Marker", &ChatWindowActorListRecentItem::Marker)
        .Field("OnlineSprite", &ChatWindowActorListRecentItem::OnlineSprite)
        .Field("OfflineSprite", &ChatWindowActorListRecentItem::OfflineSprite)
        .Method("CallLuaFunction", &ChatWindowActorListRecentItem::CallLuaFunction);
}

// The list reuses cells for different partners, so the background and the marker are set for both
// outcomes. Setting them only when a partner is online or has a new message would leave the former
// partner's look in place.
void ChatWindowActorListRecentItem::SetData(const ChatActorInfo& info) {
    SetLabel(NameText, info.actorName);
    SetLabel(LevelText, std::to_string(info.actorlevel));
    if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
        SetLabel(StateText, service->GetRelationTag(info.actorID));
    }
    if (HeadIcon) {
        HeadIcon->SetIcon(HeadIconName(info.icon));
    }
    if (BGImage) {
        BGImage->SetSprite(info.online ? OnlineSprite : OfflineSprite);
    }
    if (Marker) {
        Marker->SetEnabled(ChatInterface::GetNewMessage(info.actorID));
    }
}

// mWinLua is handed over by the delegate in GetCellView; until then a call here does nothing.
void ChatWindowActorListRecentItem::CallLuaFunction(const std::string& key) {
    if (mWinLua) {
        mWinLua->Call(key, dataIndex, cellIndex);
    }
}

void ChatWindowActorListItem::Describe(engine::Type<ChatWindowActorListItem>& type) {
    type.Field("NameText", &ChatWindowActorListItem::NameText)
        .Field("LevelText", &ChatWindowActorListItem::LevelText)
        .Field("StateText", &ChatWindowActorListItem::StateText)
        .Field("BGSpriteList", &ChatWindowActorListItem::BGSpriteList)
        .Field("HeadIcon", &ChatWindowActorListItem::HeadIcon)
        .Field("BGImage", &ChatWindowActorListItem::BGImage)
        .Field("Marker", &ChatWindowActorListItem::Marker);
}

// Here icon is the complete icon name, whereas SetData of the recent cell builds the name from a
// number.
void ChatWindowActorListItem::Initialize(const std::string& name, const std::string& level,
                                         const std::string& icon, const std::string& state, int whichBG) {
    SetLabel(NameText, name);
    SetLabel(LevelText, level);
    SetLabel(StateText, state);
    if (whichBG >= 0 && BGImage) {
        BGImage->SetSprite(engine::At(BGSpriteList, whichBG));
    }
    if (HeadIcon) {
        HeadIcon->SetIcon(icon);
    }
}

// Touches only the state text and the background, so the name, level and icon set by Initialize
// stay.
void ChatWindowActorListItem::RefreshState(const std::string& state, int whichBG) {
    SetLabel(StateText, state);
    if (BGImage) {
        BGImage->SetSprite(whichBG >= 0 ? engine::At(BGSpriteList, whichBG) : nullptr);
    }
}

void ChatWindowActorListItem::SetMarker(bool flag) {
    if (Marker) {
        Marker->SetEnabled(flag);
    }
}

void ChatWindowActorListDelegate::Describe(engine::Type<ChatWindowActorListDelegate>& type) {
    type.Field("Scroller", &ChatWindowActorListDelegate::Scroller)
        .Field("NumberOfCells", &ChatWindowActorListDelegate::NumberOfCells, engine::Scripted())
        .Field("CellHeight", &ChatWindowActorListDelegate::CellHeight, engine::Scripted())
        .Field("WinLua", &ChatWindowActorListDelegate::WinLua)
        .Field("CellPrefab", &ChatWindowActorListDelegate::CellPrefab);
}

// This is the only place where the delegate attaches itself, so Scroller has to be assigned before
// the component wakes.
void ChatWindowActorListDelegate::DidWake() {
    if (Scroller) {
        Scroller->SetDelegate(*this);
    }
}

// Counted afresh from the service's list on every request; without a service the list has no rows.
int ChatWindowActorListDelegate::GetNumberOfCells(engine::RecyclingList& /*list*/) {
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    return service ? service->RecentChatActorInfoList().Count() : 0;
}

// All rows share one height. It starts at 0, so it has to come from the registered field or from
// InitData before the rows are laid out.
float ChatWindowActorListDelegate::GetCellViewSize(engine::RecyclingList& /*list*/, int /*data_index*/) {
    return CellHeight;
}

engine::Handle<engine::CellView> ChatWindowActorListDelegate::GetCellView(engine::RecyclingList& list,
                                                                          int data_index,
                                                                          int /*cell_index*/) {
    const engine::Handle<engine::CellView> view = list.GetCellView(CellPrefab);
    // The cast gives null for an empty view or a cell of another class; such a view goes back to
    // the list unfilled.
    const auto cell = engine::Handle<ChatWindowActorListRecentItem>(
        dynamic_cast<ChatWindowActorListRecentItem*>(view.Get()));
    if (!cell) {
        return view;
    }
    cell->mWinLua = WinLua;
    if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
        const auto& partners = service->RecentChatActorInfoList();
        // The partners may have become fewer since the list last counted them. If it counted five
        // and three remain, a request for index 4 returns the cell without new data instead of
        // reading past the end.
        if (data_index >= 0 && data_index < partners.Count()) {
            if (const engine::Shared<ChatActorInfo> partner = partners[data_index]) {
                cell->SetData(*partner);
            }
        }
    }
    return view;
}

// Scroller is mandatory here, unlike in DidWake, which tolerates an empty handle.
// ChatWindow::OnRecentChatActorRefresh tests it before calling.
void ChatWindowActorListDelegate::DoReloadData(float scrollPositionFactor) {
    engine::Require(Scroller).ReloadData(scrollPositionFactor);
}

void ChatWindowActorListDelegate::DoRefreshActiveCellViews() {
    engine::Require(Scroller).RefreshActiveCellViews();
}

// A row that has no cell view at the moment is left alone; GetCellView reads the current record
// when the list next asks for that row.
void ChatWindowActorListDelegate::DoRefreshCellView(int dataIndex) {
    if (const engine::Handle<engine::CellView> view =
            engine::Require(Scroller).GetCellViewAtDataIndex(dataIndex)) {
        view->RefreshCellView();
    }
}

// The height is stored before the reload, so that GetCellViewSize already answers with the new
// value while the list lays out its rows.
void ChatWindowActorListDelegate::InitData(int n, float h) {
    NumberOfCells = n;
    CellHeight = h;
    DoReloadData(0);
}

// The result is a cell view index worked out from the scroll position. GetCellView receives the
// cell index and the data index as separate values, so do not use one for the other.
int ChatWindowActorListDelegate::GetCellViewCurIndex() const {
    const engine::RecyclingList& list = engine::Require(Scroller);
    return list.GetCellViewIndexAtPosition(list.ScrollPosition());
}

// The callback arrives by value and is moved into the options, so this object keeps no copy of it.
void ChatWindowActorListDelegate::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                                  bool useSpacing, int tweenType, float tweenTime,
                                                  engine::Action callback) {
    engine::Require(Scroller).JumpToDataIndex(dataIndex, {.view_offset = scrollerOffset,
                                                          .cell_offset = cellOffset,
                                                          .use_spacing = useSpacing,
                                                          .ease = tweenType,
                                                          .seconds = tweenTime,
                                                          .completed = std::move(callback)});
}

}  // namespace GameLogic
