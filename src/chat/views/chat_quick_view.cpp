/*
 * Shows chat either in a list or as a one-line ticker. AppendText picks the side by layout number
 * and hides the other; ticker texts wait in a queue that GetNextOneline drains one slide at a
 * time. The end of a slide calls GetNextOneline again, so the loop feeds itself until the queue is
 * empty and currentOnline falls back to -1, which lets AppendText start it again.
 */
#include "chat/views/chat_quick_view.h"

#include <algorithm>

#include "chat/views/chat_box_list.h"
#include "chat/views/chat_boxes.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/ease.h"

namespace GameLogic {

REGISTER_CLASS(UIChatQuickView, CSGUI::CSGUIWindowBase);

void UIChatQuickView::Describe(engine::Type<UIChatQuickView>& type) {
    type.Field("chatBoxList", &UIChatQuickView::chatBoxList)
        .Field("oneLinerRoot", &UIChatQuickView::oneLinerRoot)
        .Field("oneLiner", &UIChatQuickView::oneLiner);
}

void UIChatQuickView::AppendText(int layout, int prefab_index, const std::string& icon,
                                 const std::string& name, const std::string& inputtext) {
    if (layout == 0) {
        CSGUIChatBoxList& list = engine::Require(chatBoxList);
        list.GetNode().SetActive(true);
        if (oneLinerRoot) {
            oneLinerRoot->SetActive(false);
        }
        list.AppendText(prefab_index, icon, name, inputtext);
        return;
    }
    if (chatBoxList) {
        chatBoxList->GetNode().SetActive(false);
    }
    if (oneLinerRoot) {
        oneLinerRoot->SetActive(true);
    }
    oneLinerCache.push_back({prefab_index, icon, name, inputtext});
    // A running ticker picks up the new entry when its slide ends; calling GetNextOneline here as
    // well would cut off the row on show.
    if (currentOnline == -1) {
        GetNextOneline();
    }
}

void UIChatQuickView::GetNextOneline() {
    mShowTween = {};
    if (ShowingOneLiner) {
        ShowingOneLiner->GetNode().SetActive(false);
    }
    if (oneLinerCache.empty()) {
        currentOnline = -1;
        return;
    }
    // Two rows take turns: -1 and 1 lead to 0, and 0 leads to 1, so oneLiner must hold at least
    // two rows.
    currentOnline = currentOnline == 0 ? 1 : 0;
    const Entry entry = std::move(oneLinerCache.front());
    oneLinerCache.pop_front();
    CSGUIChatBoxBase& row = engine::Require(engine::At(oneLiner, currentOnline));
    ShowingOneLiner = &row;
    row.GetNode().SetActive(true);
    row.SetText(entry.text);
    const engine::RectTransform& field = engine::Require(row.ChatFieldRectTransform);
    // The scroll covers the text's offset plus its width: 10 and 310 give 320 units, or 10 seconds
    // at 32 a second. An end of 16 would take half a second and is held to 1.
    const float end = field.AnchoredPosition().x + field.Size().x;
    engine::RectTransform& place = engine::Require(row.GetNode().GetComponent<engine::RectTransform>());
    place.SetAnchoredPosition({0, kStartY});
    const engine::Handle<UIChatQuickView> self(this);
    mShowTween =
        engine::Sequence::Create(self)
            .Append(engine::Tweens::MoveAnchoredAxis(place, engine::RectAxis::Vertical, 0, kRiseSeconds))
            .Append(engine::Tweens::MoveAnchoredAxis(place, engine::RectAxis::Horizontal, -end,
                                                     std::max(end / kScrollSpeed, kMinScrollSeconds))
                        .SetEase(engine::Ease::Linear))
            .OnComplete([self] {
                if (self) {
                    self->GetNextOneline();
                }
            });
}

void UIChatQuickView::WillDestroy() {
    // The slide is stopped before the base class teardown, so that its completion can't start
    // another row meanwhile.
    if (mShowTween) {
        mShowTween.Kill(false);
    }
    mShowTween = {};
    CSGUIWindowBase::WillDestroy();
}

}  // namespace GameLogic
