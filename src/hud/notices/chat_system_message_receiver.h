#pragma once

#include <string>

namespace Framework {

/// A view that shows the system messages of the chat. Which messages reach it is the chat's choice.
class ChatSystemMessageReceiver {
public:
    virtual ~ChatSystemMessageReceiver() = default;

    /// `templateIndex` is the style of the chat row; the views show the message alone.
    virtual void OnRecvSystemMessage(int templateIndex, const std::string& iconname,
                                     const std::string& sender, const std::string& message) = 0;
};

}  // namespace Framework
