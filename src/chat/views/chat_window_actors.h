#pragma once

#include <string>
#include <vector>

#include "chat/records/chat_records.h"
#include "engine/base/delegate.h"
#include "engine/canvas/controls/scrolling/recycling_list.h"
#include "engine/scene/component.h"
#include "ui/script/reelkit_lua.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace CSGUI {
class CSGUIImage;
class CSGUIWindowLua;
}  // namespace CSGUI

namespace GameLogic {

/// The sender information panel: who wrote the bubble last clicked.
class ChatWindowActorInfo : public engine::Component {
public:
    static void Describe(engine::Type<ChatWindowActorInfo>& type);

    /// Always true.
    bool RefreshChatStruct(const ChatActorInfo& info);

    engine::Handle<CSGUI::CSGUIImage> HeadIcon;
    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Text> ServerIDText;
    engine::Handle<engine::Text> LevelText;
    engine::Handle<engine::Text> ActorID;
    std::vector<engine::Handle<CSGUI::CSGUIImage>> VipIcons;

protected:
    void DidWake() override;
};

/// A cell of the recent partners' list.
class ChatWindowActorListRecentItem : public engine::CellView {
public:
    static void Describe(engine::Type<ChatWindowActorListRecentItem>& type);

    void SetData(const ChatActorInfo& info);
    /// Calls the window's script function `key` with the cell's data index and cell index.
    void CallLuaFunction(const std::string& key);

    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Text> LevelText;
    engine::Handle<engine::Text> StateText;
    std::vector<engine::Shared<engine::Sprite>> BGSpriteList;
    engine::Handle<CSGUI::CSGUIImage> HeadIcon;
    engine::Handle<engine::Image> BGImage;
    engine::Handle<engine::Image> Marker;
    engine::Shared<engine::Sprite> OnlineSprite;
    engine::Shared<engine::Sprite> OfflineSprite;
    engine::Handle<CSGUI::CSGUIWindowLua> mWinLua;
};

/// A contact cell whose content the scripts fill.
class ChatWindowActorListItem : public CSGUI::ReelkitCellViewLua {
public:
    static void Describe(engine::Type<ChatWindowActorListItem>& type);

    /// A negative `whichBG` keeps the background.
    void Initialize(const std::string& name, const std::string& level, const std::string& icon,
                    const std::string& state, int whichBG);
    /// A negative `whichBG` clears the background.
    void RefreshState(const std::string& state, int whichBG);
    void SetMarker(bool flag);

    engine::Handle<engine::Text> NameText;
    engine::Handle<engine::Text> LevelText;
    engine::Handle<engine::Text> StateText;
    std::vector<engine::Shared<engine::Sprite>> BGSpriteList;
    engine::Handle<CSGUI::CSGUIImage> HeadIcon;
    engine::Handle<engine::Image> BGImage;
    engine::Handle<engine::Image> Marker;
};

/// Feeds the recent partners of the chat service to a recycling list.
class ChatWindowActorListDelegate : public engine::Component, public engine::ListDelegate {
public:
    static void Describe(engine::Type<ChatWindowActorListDelegate>& type);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int data_index) override;
    engine::Handle<engine::CellView> GetCellView(engine::RecyclingList& list, int data_index,
                                                 int cell_index) override;

    void DoReloadData(float scrollPositionFactor);
    void DoRefreshActiveCellViews();
    void DoRefreshCellView(int dataIndex);
    void InitData(int n, float h);
    int GetCellViewCurIndex() const;
    /// `callback` runs when the jump ends.
    void JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                         int tweenType, float tweenTime, engine::Action callback);

    engine::Handle<engine::RecyclingList> Scroller;
    int NumberOfCells = 0;
    float CellHeight = 0;
    engine::Handle<CSGUI::CSGUIWindowLua> WinLua;
    engine::Handle<ChatWindowActorListRecentItem> CellPrefab;

protected:
    void DidWake() override;
};

}  // namespace GameLogic
