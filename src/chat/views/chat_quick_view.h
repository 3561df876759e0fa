#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "ui/core/window_base.h"

namespace engine {
class Node;
}

namespace GameLogic {

class CSGUIChatBoxBase;
class CSGUIChatBoxList;

/// A view that shows chat through a chat list.
class ChatUIInterface {
public:
    virtual ~ChatUIInterface() = default;
    virtual engine::Handle<CSGUIChatBoxList> ChatBoxList() const = 0;
};

/// A small chat window: a chat list, or a one-line ticker whose texts slide in from below one after another
/// and scroll out to the left.
class UIChatQuickView : public CSGUI::CSGUIWindowBase, public ChatUIInterface {
public:
    static void Describe(engine::Type<UIChatQuickView>& type);

    /// Ticker rows scroll this many units a second, and for at least `kMinScrollSeconds`.
    static constexpr float kScrollSpeed = 32;
    static constexpr float kMinScrollSeconds = 1;
    static constexpr float kRiseSeconds = 0.25f;
    static constexpr float kStartY = -50;

    /// Layout 0 is the list; any other the ticker.
    void AppendText(int layout, int prefab_index, const std::string& icon, const std::string& name,
                    const std::string& inputtext);
    void GetNextOneline();
    engine::Handle<CSGUIChatBoxList> ChatBoxList() const override { return chatBoxList; }

    /// −1 while the ticker is idle, else the ticker row in use.
    int CurrentOnline() const { return currentOnline; }
    const engine::Tween& ShowTween() const { return mShowTween; }
    std::size_t QueuedTexts() const { return oneLinerCache.size(); }

    engine::Handle<CSGUIChatBoxList> chatBoxList;
    engine::Handle<engine::Node> oneLinerRoot;
    std::vector<engine::Handle<CSGUIChatBoxBase>> oneLiner;

protected:
    void WillDestroy() override;

private:
    struct Entry {
        int prefab_index = 0;
        std::string icon;
        std::string name;
        std::string text;
    };

    engine::Handle<CSGUIChatBoxBase> ShowingOneLiner;
    engine::Tween mShowTween;
    std::deque<Entry> oneLinerCache;
    int currentOnline = -1;
};

}  // namespace GameLogic
