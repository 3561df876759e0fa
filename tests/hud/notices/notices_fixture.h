#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "hud/notices/system_msg_tip.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"
#include "ui/core/gui_manager.h"

namespace CSGUI {

/// The client's own UI root with its notice hub and bottom list, as the start-up makes them.
class Notices : public support::GameFixture, public support::LuaSandbox {
protected:
    Notices()
        : m_manager(CSGUIManager::CreateUIRoot()),
          m_hub(SystemMsgTip::CreateBuiltIn(*m_manager)),
          m_bottom(BottomMsgTip::CreateBuiltIn(*m_manager)) {}

    /// A component of one of the hub's views, by the view's node name.
    template <class T>
    T& View(std::string_view name) const {
        const engine::Handle<engine::Node> node = m_hub->GetNode().FindChild(name);
        if (!node) {
            throw std::runtime_error("no view " + std::string(name));
        }
        return engine::Require(node->GetComponent<T>(), *node);
    }

    template <class T>
    T& BottomView() const {
        return engine::Require(m_bottom->GetNode().GetComponentInChildren<T>(), m_bottom->GetNode());
    }

    engine::Handle<CSGUIManager> m_manager;
    engine::Handle<SystemMsgTip> m_hub;
    engine::Handle<BottomMsgTip> m_bottom;
};

}  // namespace CSGUI
