#pragma once

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chat/records/chat_records.h"
#include "ui/lists/list_clipper.h"

namespace engine {
class Node;
class ScrollRect;
}  // namespace engine

namespace GameLogic {

class CSGUIChatBoxBase;
class ChatTimeScript;

/// The scrolling list of chat rows. It keeps the newest `MaxEntry` message rows, reuses rows through one pool
/// per row template, stamps private messages with time rows, lays out a frame's new rows once after all other
/// work and stacks them by height.
class CSGUIChatBoxList : public CSGUI::CSGUIListClipper {
public:
    static void Describe(engine::Type<CSGUIChatBoxList>& type);

    static inline int NotRecycle = 999;
    static inline int ChatTimeIndex = 555;
    static inline float ChatWinScrollViewSize = 484;
    /// Private messages closer than this to the last stamped one get no time row of their own.
    static constexpr int kTimeRowGapMinutes = 10;

    void OnRecvPlayerMessage(int prefab_index, const engine::Shared<ChatStruct>& data) {
        AppendChat(prefab_index, data);
    }
    /// An index that names no template takes template 0.
    engine::Handle<CSGUIChatBoxBase> OnRecvSystemMessage(int prefab_index, const std::string& iconname,
                                                         const std::string& sender,
                                                         const std::string& message);
    void AppendChat(int prefab_index, const engine::Shared<ChatStruct>& chat);
    /// Empty without templates. The icon is not shown.
    engine::Handle<CSGUIChatBoxBase> AppendText(int prefab_index, const std::string& icon,
                                                const std::string& name, const std::string& inputtext);
    /// Every message row goes back to its pool, and every time row is destroyed.
    void Clear();
    void CleanAllChatTime();
    void OnItemClipped(engine::Handle<engine::RectTransform> rect, int index, bool visible) override;

    engine::Handle<CSGUIChatBoxBase> CreateChatBox(int prefab_index);
    void AppendChatBox(const engine::Handle<CSGUIChatBoxBase>& row, int prefab_index);
    void AddChatTime(const std::string& time);
    void Recycle();
    /// Sizes the row's "ChatField" by the lines of the text without its markup, 16 units a line.
    static void ResetChildField(engine::Node& item, const std::string& txt);
    static int CountLines(const std::string& txt);
    void Reposition();

    int MessageRowCount() const;
    int PooledRowCount(int prefab_index) const;
    const std::vector<engine::Handle<ChatTimeScript>>& TimeRows() const { return _chatTimeList; }

    std::vector<engine::Handle<engine::Node>> ChatPrefab;
    engine::Handle<engine::ScrollRect> ScrollRect;
    int MaxEntry = 10;
    int CurrentChannel = -1;
    engine::Handle<engine::Node> ChatTime;

protected:
    void DidWake() override;
    void LateStep() override;

private:
    engine::Handle<CSGUIChatBoxBase> RowOf(const engine::Handle<engine::RectTransform>& rect) const;
    void DropTimeRow(const engine::Handle<ChatTimeScript>& row);
    /// Out of the list when it holds `MaxEntry` message rows or more: the oldest message row, with a time row
    /// before it gone too. Empty otherwise.
    engine::Handle<CSGUIChatBoxBase> TakeOldestRow();
    /// Back to its template's pool, or only put away when it has none.
    void PutAway(CSGUIChatBoxBase& row);

    std::vector<std::deque<engine::Handle<engine::Node>>> ChatPool;
    std::vector<engine::Handle<CSGUIChatBoxBase>> mLayoutList;
    std::vector<engine::Handle<ChatTimeScript>> _chatTimeList;
    std::optional<bool> isInChatWin;
    /// The row found on each entry's node: a look-up searches the node's components, and a busy frame asks
    /// for every entry's row with each message. A remembered row that is still alive is still the node's.
    mutable std::unordered_map<engine::Handle<engine::RectTransform>, engine::Handle<CSGUIChatBoxBase>>
        m_rowsOf;
    /// The size at which entries of rows that are gone are dropped from `m_rowsOf`.
    mutable std::size_t m_rowsOfPruneAt = kRowsOfFirstPrune;
    static constexpr std::size_t kRowsOfFirstPrune = 64;
};

}  // namespace GameLogic
