#pragma once

#include <string>

#include "engine/base/handle.h"

namespace engine {
class Node;
}

namespace CSGUI {

/// A chat row, which lies above the widgets. The message label inside one colours what it is given.
class IChatBox {
public:
    virtual ~IChatBox() = default;
};

/// What the chat texts need of the chat service, which lies above the widgets: it sets itself as the one
/// instance while it lives.
class IChatLinks {
public:
    virtual ~IChatLinks() = default;

    /// Null while there is no chat service.
    static IChatLinks* Current() { return s_instance; }
    static void SetCurrent(IChatLinks* links) { s_instance = links; }

    /// The colour code of a link's colour part, an alias or a code.
    virtual std::string LinkColorCode(const std::string& colour) = 0;
    virtual void OnHRefClick(const std::string& which, float x, float y, const std::string& name,
                             const std::string& value, const engine::Handle<engine::Node>& node) = 0;
    virtual void OpenChatWindow() = 0;
    /// The reader has scrolled the chat window away from its newest row: new rows wait.
    virtual void HoldChatRows() = 0;
    /// The reader is back at the newest row: the chat window shows what waited.
    virtual void ReleaseChatRows() = 0;

private:
    static inline IChatLinks* s_instance = nullptr;
};

}  // namespace CSGUI
