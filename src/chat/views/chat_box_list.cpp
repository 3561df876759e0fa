#include "chat/views/chat_box_list.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "chat/records/chat_context.h"
#include "chat/views/chat_boxes.h"
#include "core/timing/date_time.h"
#include "engine/base/error.h"
#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/images/image_loaders.h"

namespace GameLogic {

REGISTER_CLASS(CSGUIChatBoxList, CSGUI::CSGUIListClipper);

namespace {

constexpr engine::Vector2 kTimeRowPlace{-250, 1.6f};
constexpr int kUnitsPerLine = 16;
constexpr float kLineHeight = 28;
constexpr float kMinFieldHeight = 100;

/// What lies between a "<" and the first ">" after it, as the pattern "<.*?>" sees it: a tag when it is
/// valid UTF-8 on one line. Which characters end a line is the pattern library's choice, so a span with any
/// character that may is left to the pattern.
enum class TagSpan { Tag, NotTag, Unsure };

TagSpan ClassifyTagSpan(std::string_view span) {
    constexpr std::string_view kLineEnds[] = {"\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"};
    // Printable ASCII, as most markup is, holds none of them.
    if (std::ranges::all_of(span, [](char c) { return c >= ' ' && static_cast<unsigned char>(c) < 0x80; })) {
        return TagSpan::Tag;
    }
    for (const std::string_view end : kLineEnds) {
        if (engine::Contains(span, end)) {
            return TagSpan::Unsure;
        }
    }
    return engine::ToValidUtf8(span) == span ? TagSpan::Tag : TagSpan::NotTag;
}

/// The text with every tag taken out, as the pattern "<.*?>" would take them; none when only the pattern can
/// tell.
std::optional<std::string> WithoutTags(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        switch (ClassifyTagSpan(text.substr(open + 1, close - open - 1))) {
            case TagSpan::Unsure:
                return std::nullopt;
            case TagSpan::NotTag:
                continue;
            case TagSpan::Tag:
                plain.append(text, copied, open - copied);
                copied = close + 1;
                open = close;
                break;
        }
    }
    plain.append(text, copied);
    return plain;
}

/// "MM-dd HH:mm"
std::string TimeRowText(GameCore::DateTime time) {
    // "yyyy-MM-dd HH:mm:ss" without the year and the seconds.
    return GameCore::FormatDateTime(time).substr(5, 11);
}

}  // namespace

void CSGUIChatBoxList::Describe(engine::Type<CSGUIChatBoxList>& type) {
    type.Field("ChatPrefab", &CSGUIChatBoxList::ChatPrefab)
        .Field("ScrollRect", &CSGUIChatBoxList::ScrollRect)
        .Field("MaxEntry", &CSGUIChatBoxList::MaxEntry)
        .Field("CurrentChannel", &CSGUIChatBoxList::CurrentChannel, engine::Scripted())
        .Field("ChatTime", &CSGUIChatBoxList::ChatTime, engine::Scripted());
}

void CSGUIChatBoxList::DidWake() {
    if (!ScrollRect) {
        ScrollRect = GetNode().GetComponentInChildren<engine::ScrollRect>(engine::Inactive::Include);
    }
    ChatPool.assign(ChatPrefab.size(), {});
    if (ScrollRect) {
        const engine::Handle<CSGUIChatBoxList> self(this);
        ScrollRect->ValueChanged().Add([self](engine::Vector2) {
            if (self) {
                self->SetNeedUpdateClip(true);
            }
        });
    }
}

engine::Handle<CSGUIChatBoxBase> CSGUIChatBoxList::RowOf(
    const engine::Handle<engine::RectTransform>& rect) const {
    if (!rect) {
        return {};
    }
    engine::Handle<CSGUIChatBoxBase>& known = m_rowsOf[rect];
    if (!known) {
        known = rect->GetNode().GetComponent<CSGUIChatBoxBase>();
        if (m_rowsOf.size() >= m_rowsOfPruneAt) {
            const engine::Handle<CSGUIChatBoxBase> found = known;
            std::erase_if(m_rowsOf, [](const auto& entry) { return !entry.first || !entry.second; });
            m_rowsOfPruneAt = std::max(kRowsOfFirstPrune, 2 * m_rowsOf.size());
            return found;
        }
    }
    return known;
}

int CSGUIChatBoxList::MessageRowCount() const {
    return static_cast<int>(std::count_if(ItemList.begin(), ItemList.end(), [this](const auto& rect) {
        const engine::Handle<CSGUIChatBoxBase> row = RowOf(rect);
        return row && !dynamic_cast<const ChatTimeScript*>(&*row);
    }));
}

int CSGUIChatBoxList::PooledRowCount(int prefab_index) const {
    return static_cast<int>(engine::At(ChatPool, prefab_index).size());
}

engine::Handle<CSGUIChatBoxBase> CSGUIChatBoxList::CreateChatBox(int prefab_index) {
    const engine::Handle<engine::Node>& prefab = engine::At(ChatPrefab, prefab_index);
    if (ChatPool.size() < ChatPrefab.size()) {
        ChatPool.resize(ChatPrefab.size());
    }
    std::deque<engine::Handle<engine::Node>>& pool = ChatPool[static_cast<std::size_t>(prefab_index)];
    if (static_cast<int>(ItemList.size()) >= MaxEntry) {
        if (const engine::Handle<CSGUIChatBoxBase> oldest = TakeOldestRow()) {
            // A row that would go into an empty pool and straight out again is reused where it stands:
            // putting it away and back would switch its node off and on for nothing. A row clipped out of
            // view is switched on, as one from the pool is.
            if (pool.empty() && oldest->PrefabIndex == prefab_index && prefab_index != NotRecycle) {
                oldest->Cleanup();
                oldest->GetNode().SetActive(true);
                return oldest;
            }
            PutAway(*oldest);
        }
    }
    while (!pool.empty()) {
        const engine::Handle<engine::Node> node = pool.front();
        pool.pop_front();
        if (node) {
            node->SetActive(true);
            return engine::Require(node->GetComponent<CSGUIChatBoxBase>());
        }
    }
    const engine::Handle<engine::Node> node = engine::Clone(engine::Require(prefab));
    const engine::Handle<CSGUIChatBoxBase> row = node->GetComponent<CSGUIChatBoxBase>();
    if (!row) {
        engine::DestroyNow(node);
        throw engine::Error("the chat row template {0} has no chat row", prefab_index);
    }
    return row;
}

void CSGUIChatBoxList::PutAway(CSGUIChatBoxBase& row) {
    row.Cleanup();
    row.GetNode().SetActive(false);
    const int index = row.PrefabIndex;
    if (index != NotRecycle && index >= 0 && index < static_cast<int>(ChatPool.size())) {
        ChatPool[static_cast<std::size_t>(index)].push_back(&row.GetNode());
    }
}

void CSGUIChatBoxList::DropTimeRow(const engine::Handle<ChatTimeScript>& row) {
    std::erase(_chatTimeList, row);
    if (!row) {
        return;
    }
    const engine::Handle<engine::RectTransform> rect = row->GetNode().GetComponent<engine::RectTransform>();
    std::erase(ItemList, rect);
    std::erase(mLayoutList, engine::Handle<CSGUIChatBoxBase>(row));
    row->GetNode().SetParent({});
    engine::Destroy(&row->GetNode());
}

void CSGUIChatBoxList::Recycle() {
    if (const engine::Handle<CSGUIChatBoxBase> oldest = TakeOldestRow()) {
        PutAway(*oldest);
    }
}

engine::Handle<CSGUIChatBoxBase> CSGUIChatBoxList::TakeOldestRow() {
    // Rows destroyed from outside leave dead entries behind: they go first, in the pass that counts the
    // message rows, since each look-up of a row costs a search of its node. Time rows are only ever made by
    // this list, so without any there is none to tell apart.
    const bool has_time_rows = !_chatTimeList.empty();
    int message_rows = 0;
    std::erase_if(ItemList, [&](const auto& rect) {
        const engine::Handle<CSGUIChatBoxBase> row = RowOf(rect);
        if (row && !(has_time_rows && dynamic_cast<const ChatTimeScript*>(&*row))) {
            ++message_rows;
        }
        return !row;
    });
    if (message_rows < MaxEntry || ItemList.empty()) {
        return {};
    }
    if (const auto time_row =
            engine::Handle<ChatTimeScript>(dynamic_cast<ChatTimeScript*>(RowOf(ItemList.front()).Get()))) {
        DropTimeRow(time_row);
    }
    if (ItemList.empty()) {
        return {};
    }
    const engine::Handle<CSGUIChatBoxBase> oldest = RowOf(ItemList.front());
    ItemList.erase(ItemList.begin());
    return oldest;
}

void CSGUIChatBoxList::AppendChatBox(const engine::Handle<CSGUIChatBoxBase>& row, int prefab_index) {
    CSGUIChatBoxBase& box = engine::Require(row);
    box.PrefabIndex = prefab_index;
    box.GetNode().SetParent(&engine::Require(Content).GetNode(), engine::Placement::KeepLocal);
    ItemList.push_back(box.GetNode().GetComponent<engine::RectTransform>());
    // A busy frame reuses the same rows many times over: each is laid out once, with its last text.
    if (std::ranges::find(mLayoutList, row) == mLayoutList.end()) {
        mLayoutList.push_back(row);
    }
    if (ScrollRect) {
        ScrollRect->SetVerticalPosition(0);
    }
}

engine::Handle<CSGUIChatBoxBase> CSGUIChatBoxList::AppendText(int prefab_index, const std::string& /*icon*/,
                                                              const std::string& name,
                                                              const std::string& inputtext) {
    if (ChatPrefab.empty()) {
        return {};
    }
    const engine::Handle<CSGUIChatBoxBase> row = CreateChatBox(prefab_index);
    row->SetText(inputtext);
    AppendChatBox(row, prefab_index);
    if (dynamic_cast<CSGUIChatBox*>(row.Get()) || !engine::Contains(name, "BottomPanel")) {
        ResetChildField(row->GetNode(), row->text());
    }
    return row;
}

engine::Handle<CSGUIChatBoxBase> CSGUIChatBoxList::OnRecvSystemMessage(int prefab_index,
                                                                       const std::string& /*iconname*/,
                                                                       const std::string& sender,
                                                                       const std::string& message) {
    const bool known = prefab_index >= 0 && prefab_index < static_cast<int>(ChatPrefab.size());
    return AppendText(known ? prefab_index : 0, {}, sender, message);
}

void CSGUIChatBoxList::AppendChat(int prefab_index, const engine::Shared<ChatStruct>& chat) {
    if (ChatPrefab.empty()) {
        return;
    }
    // Owned here: a row or a script may drop the caller's reference.
    const engine::Shared<ChatStruct> record = chat;
    // A script may pass nothing: refused before a row is taken, so that the oldest row stays.
    engine::Require(record);
    const engine::Handle<CSGUIChatBoxBase> row = CreateChatBox(prefab_index);
    row->SetMessageData(record);
    auto* bubble = dynamic_cast<CSGUIChatBox*>(row.Get());
    if (bubble && row->GetNode().FindChild("top")) {
        if (CurrentChannel == static_cast<int>(eChatChannel::ePrivate)) {
            const engine::Shared<ChatStruct>& stamped = Chat().preChatStruct;
            if (!stamped ||
                stamped->receiveTime + std::chrono::minutes(kTimeRowGapMinutes) < record->receiveTime) {
                Chat().preChatStruct = record;
                AddChatTime(TimeRowText(record->receiveTime));
            }
        }
        if (bubble->ChannelIcon) {
            bubble->ChannelIcon->GetNode().SetActive(CurrentChannel == static_cast<int>(eChatChannel::eAll));
        }
    }
    AppendChatBox(row, prefab_index);
    if (bubble) {
        ResetChildField(row->GetNode(), record->msg);
    }
}

void CSGUIChatBoxList::AddChatTime(const std::string& time) {
    const engine::Handle<engine::Node> node = engine::Clone(engine::Require(ChatTime));
    const engine::Handle<ChatTimeScript> row = node->GetComponent<ChatTimeScript>();
    if (!row) {
        engine::DestroyNow(node);
        throw engine::Error("the time row template has no time row");
    }
    _chatTimeList.push_back(row);
    if (const auto rect = node->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(kTimeRowPlace);
    }
    row->ChangeText(time);
    AppendChatBox(row, ChatTimeIndex);
}

void CSGUIChatBoxList::CleanAllChatTime() {
    // Time rows may still wait for their layout: the late step skips them once they are gone.
    for (const engine::Handle<ChatTimeScript>& row : std::vector(_chatTimeList)) {
        DropTimeRow(row);
    }
    _chatTimeList.clear();
}

void CSGUIChatBoxList::Clear() {
    // Time rows are never pooled: a caller that left them in goes through the same end as CleanAllChatTime.
    for (const engine::Handle<engine::RectTransform>& rect : std::vector(ItemList)) {
        const engine::Handle<CSGUIChatBoxBase> row = RowOf(rect);
        if (!row) {
            continue;
        }
        if (auto* time_row = dynamic_cast<ChatTimeScript*>(row.Get())) {
            DropTimeRow(time_row);
        } else {
            PutAway(*row);
        }
    }
    ItemList.clear();
}

void CSGUIChatBoxList::OnItemClipped(engine::Handle<engine::RectTransform> rect, int /*index*/,
                                     bool visible) {
    engine::Require(rect).GetNode().SetActive(visible);
}

int CSGUIChatBoxList::CountLines(const std::string& txt) {
    // Closing tags are tags too: one pass takes every tag, and none can be left behind on its line.
    static const engine::Regex tags("<.*?>");
    const std::optional<std::string> untagged = WithoutTags(txt);
    const std::u16string plain = engine::ToUtf16(untagged ? *untagged : tags.Replace(txt, ""));
    int lines = 1;
    int run = 0;
    for (const char16_t unit : plain) {
        // A line feed ends the line, and so does the unit after a full line.
        if (unit == u'\n' || ++run > kUnitsPerLine) {
            ++lines;
            run = 0;
        }
    }
    return lines;
}

void CSGUIChatBoxList::ResetChildField(engine::Node& item, const std::string& txt) {
    const engine::Handle<engine::Node> field = item.FindChild("ChatField");
    if (!field) {
        return;
    }
    if (const auto rect = field->GetComponent<engine::RectTransform>()) {
        rect->SetSize(engine::RectAxis::Vertical,
                      std::max(kLineHeight * static_cast<float>(CountLines(txt)), kMinFieldHeight));
    }
}

void CSGUIChatBoxList::Reposition() {
    if (!isInChatWin) {
        const engine::Handle<engine::Node> parent = GetNode().Parent();
        isInChatWin = parent && engine::Contains(engine::ToLower(parent->Name()), "uichatwindow");
    }
    std::vector<engine::RectTransform*> rows;
    float total = 0;
    for (const engine::Handle<engine::RectTransform>& rect : ItemList) {
        if (rect) {
            rows.push_back(&*rect);
            total += rect->Size().y;
        }
    }
    engine::RectTransform& content = engine::Require(Content);
    if (*isInChatWin && total < ChatWinScrollViewSize) {
        // Few rows hang from the top of the view, at the height the scripts give it.
        float top = ChatWinScrollViewSize;
        for (engine::RectTransform* row : rows) {
            top -= row->Size().y;
            row->SetAnchoredPosition({row->AnchoredPosition().x, top});
        }
        content.SetSize(engine::RectAxis::Vertical, total);
        SetNeedUpdateClip(true);
        return;
    }
    float y = 0;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        (*row)->SetAnchoredPosition({(*row)->AnchoredPosition().x, y});
        y += (*row)->Size().y;
    }
    content.SetSize(engine::RectAxis::Vertical, y);
    SetNeedUpdateClip(true);
}

void CSGUIChatBoxList::LateStep() {
    if (!mLayoutList.empty()) {
        // A row's layout may reach a script that appends again: the pass takes the rows as they were.
        const std::vector<engine::Handle<CSGUIChatBoxBase>> rows = std::exchange(mLayoutList, {});
        for (const engine::Handle<CSGUIChatBoxBase>& row : rows) {
            if (row) {
                row->DOLayout();
            }
        }
        Reposition();
    }
    UpdateClip();
}

}  // namespace GameLogic
