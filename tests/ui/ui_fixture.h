#pragma once

#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "core/loop/msg_dispatcher.h"
#include "engine/assets/trees/template.h"
#include "engine/canvas/rect_transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/hostile_calls.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"

namespace CSGUI {

/// A UI root with eleven layers over the whole screen, input, the mask manager and the popup templates.
class UiFixture : public support::ResourceFixture, public support::LuaSandbox {
protected:
    static constexpr int kLayers = 11;

    UiFixture() {
        std::string layers;
        std::string children;
        for (int i = 0; i < kLayers; ++i) {
            layers += (i ? ", " : "") + std::string("\"#layer") + std::to_string(i) + "\"";
            children += (i ? ", " : "") + std::string(R"({"name": "Layer)") + std::to_string(i) +
                        R"(", "id": "layer)" + std::to_string(i) +
                        R"(", "transform": {"type": "RectTransform", "anchor": "Fill"}})";
        }
        m_root = support::Instantiate(R"({"name": "GUI_ROOT", "components": [{"type": "Canvas"},
            {"type": "Raycaster"}, {"type": "EventSystem"}, {"type": "CSGUIMaskManager"},
            {"type": "CSGUIManager", "UICanvas": [)" +
                                      layers + R"(]}], "children": [)" + children + "]}");
        m_manager = m_root->GetComponent<CSGUIManager>();
    }

    engine::Node& Layer(int index) const {
        return m_manager->UICanvas.at(static_cast<std::size_t>(index))->GetNode();
    }

    /// Counts the deliveries of a bus event.
    int& Hear(GameCore::GlobalEventType type) {
        int& count = m_heard[static_cast<int>(type)];
        GameCore::MsgDispatcher::AddEventListener(type, [&count](const engine::Values&) { ++count; });
        return count;
    }

    static engine::Vector2 Anchored(const engine::Node& node) {
        return engine::RectTransform::Of(node)->AnchoredPosition();
    }

    engine::Handle<engine::Node> m_root;
    engine::Handle<CSGUIManager> m_manager;
    std::map<int, int> m_heard;
};

}  // namespace CSGUI
