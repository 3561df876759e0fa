/*
 * Extends the chat fixture for tests of the chat views: it adds a canvas, makes chat lists under
 * it and builds messages with fixed times. The using declarations let those tests name the shared
 * view helpers directly.
 */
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
#include "support/game/chat_views.h"
#include "ui/images/image_loaders.h"

namespace GameLogic::testing_chat {

using support::BubbleTemplate;
using support::Icon;
using support::Part;
using support::Rect;
using support::SimpleTemplate;
using support::TimeTemplate;

/// The chat service of ChatFixture with a canvas and a maker of chat lists on it.
class ChatViewsFixture : public ChatFixture {
protected:
    // The parent's name can be chosen by the test; the list is placed under the canvas node.
    engine::Handle<CSGUIChatBoxList> MakeList(const std::string& parent_name = "UIChatWindow") {
        return support::MakeChatList(m_canvas->GetNode(), parent_name);
    }

    /// A public message from `sender`, received at that time of day on 2024-05-06.
    engine::Shared<ChatStruct> Message(std::string text, int channel = 1, std::string_view time = "10:00:00",
                                       const engine::Shared<ChatActorInfo>& sender = {}) {
        engine::Shared<ChatStruct> chat = service->CreateVIPChatStruct();
        chat->msg = std::move(text);
        chat->channelID = static_cast<std::uint8_t>(channel);
        chat->receiveTime = GameCore::ParseDateTime(std::string("2024-05-06 ") + std::string(time));
        // Without a sender, a record for Ann with id 5 is built for this message.
        chat->SetActorInfo(sender ? sender : ChatActorInfo::FromBlock(Sender(5, "Ann")));
        return chat;
    }

    // Created after the base fixture's constructor has run, so the chat service comes first.
    engine::Handle<engine::Canvas> m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
};

}  // namespace GameLogic::testing_chat
