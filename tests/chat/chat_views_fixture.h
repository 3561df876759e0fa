#pragma once

#include <string>
#include <vector>

#include "chat/views/chat_box_list.h"
#include "chat/views/chat_boxes.h"
#include "chat_fixture.h"
#include "core/timing/date_time.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "support/engine/frames.h"
#include "ui/images/image_loaders.h"

namespace GameLogic::testing_chat {

/// The chat service of ChatFixture with a canvas, and builders of chat row templates and lists.
class ChatViewsFixture : public ChatFixture {
protected:
    /// Hangs from its parent's top left corner; a dormant root without a parent.
    static engine::Handle<engine::RectTransform> Rect(std::string name, engine::Handle<engine::Node> parent,
                                                      engine::Vector2 size, engine::Vector2 place = {}) {
        const engine::Handle<engine::Node> node = parent ? engine::Node::Create(std::move(name), parent)
                                                         : engine::Node::CreateDormant(std::move(name));
        const engine::Handle<engine::RectTransform> rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(place);
        return rect;
    }

    template <class T>
    static engine::Handle<T> Part(engine::Handle<engine::Node> parent, std::string name, engine::Vector2 size,
                                  engine::Vector2 place = {}) {
        return Rect(std::move(name), parent, size, place)->GetNode().AddComponent<T>();
    }

    /// An icon loaded by name, over its own image.
    static engine::Handle<CSGUI::CSGUIImage> Icon(engine::Handle<engine::Node> parent, std::string name) {
        const engine::Handle<engine::Image> image = Part<engine::Image>(parent, std::move(name), {20, 20});
        const engine::Handle<CSGUI::CSGUIImage> icon = image->GetNode().AddComponent<CSGUI::CSGUIImage>();
        icon->IconImage = image;
        return icon;
    }

    /// A bubble template of 500 by 80 with a 300-unit message field and a background of 330 by 60.
    static engine::Handle<engine::Node> BubbleTemplate(bool left_to_right = true) {
        const engine::Handle<engine::Node> root = &Rect("Bubble", nullptr, {500, 80})->GetNode();
        engine::Node::Create("top", root);
        const engine::Handle<engine::Text> field =
            Part<engine::Text>(root, "ChatField", {300, 40}, {100, -30});
        const engine::Handle<engine::Image> background =
            Part<engine::Image>(root, "BG", {330, 60}, {90, -20});
        const engine::Handle<engine::Node> voice = &Rect("Voice", root, {60, 40}, {100, -20})->GetNode();
        const engine::Handle<engine::Text> length = Part<engine::Text>(voice, "Length", {60, 40});
        const engine::Handle<CSGUIChatBox> box = root->AddComponent<CSGUIChatBox>();
        box->ChatField = field;
        box->NameText = Part<engine::Text>(root, "Name", {200, 20}, {100, 0});
        box->LvText = Part<engine::Text>(root, "Lv", {40, 20});
        box->ChatBG = background;
        box->Voice = voice;
        box->VoiceLength = &length->GetNode();
        box->LeftToRight = left_to_right;
        box->ChannelIcon = Icon(root, "Channel");
        box->HeadIcon = Icon(root, "Head");
        return root;
    }

    /// A compact row template of 400 by 30.
    static engine::Handle<engine::Node> SimpleTemplate() {
        const engine::Handle<engine::Node> root = &Rect("Simple", nullptr, {400, 30})->GetNode();
        const engine::Handle<engine::Text> field = Part<engine::Text>(root, "ChatField", {380, 30}, {10, 0});
        root->AddComponent<CSGUIChatBoxSimple>()->ChatField = field;
        return root;
    }

    static engine::Handle<engine::Node> TimeTemplate() {
        const engine::Handle<engine::Node> root = &Rect("Time", nullptr, {500, 28})->GetNode();
        const engine::Handle<engine::Text> field = Part<engine::Text>(root, "ChatField", {200, 28});
        root->AddComponent<ChatTimeScript>()->ChatField = field;
        return root;
    }

    /// A list whose templates are a simple row (0), a bubble (1) and another bubble (2), under a parent of
    /// that name, with a 484-unit view.
    engine::Handle<CSGUIChatBoxList> MakeList(const std::string& parent_name = "UIChatWindow") {
        const engine::Handle<engine::Node> parent =
            &Rect(parent_name, &m_canvas->GetNode(), {600, 484})->GetNode();
        const engine::Handle<engine::RectTransform> view = Rect("List", nullptr, {600, 484});
        const engine::Handle<engine::RectTransform> content = Rect("Content", &view->GetNode(), {600, 484});
        const engine::Handle<engine::ScrollRect> scroll = view->GetNode().AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(view);
        scroll->SetScrollsHorizontally(false);
        const engine::Handle<CSGUIChatBoxList> list = view->GetNode().AddComponent<CSGUIChatBoxList>();
        list->ChatPrefab = {SimpleTemplate(), BubbleTemplate(), BubbleTemplate(false)};
        list->ChatTime = TimeTemplate();
        list->Content = content;
        list->ViewPort = view;
        view->GetNode().SetParent(parent, engine::Placement::KeepLocal);
        return list;
    }

    /// A public message from `sender`, received at that time of day on 2024-05-06.
    engine::Shared<ChatStruct> Message(std::string text, int channel = 1, std::string_view time = "10:00:00",
                                       const engine::Shared<ChatActorInfo>& sender = {}) {
        engine::Shared<ChatStruct> chat = service->CreateVIPChatStruct();
        chat->msg = std::move(text);
        chat->channelID = static_cast<std::uint8_t>(channel);
        chat->receiveTime = GameCore::ParseDateTime(std::string("2024-05-06 ") + std::string(time));
        chat->SetActorInfo(sender ? sender : ChatActorInfo::FromBlock(Sender(5, "Ann")));
        return chat;
    }

    engine::Handle<engine::Canvas> m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
};

}  // namespace GameLogic::testing_chat
