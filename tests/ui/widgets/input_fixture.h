#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/base/text/format.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "support/engine/rect_child.h"

namespace CSGUI {

/// An overlay canvas of one unit to the pixel that takes input, and a record of what listeners heard.
class InputFixture : public testing::Test {
protected:
    InputFixture() {
        m_canvas->GetNode().AddComponent<engine::EventSystem>();
        m_canvas->GetNode().AddComponent<engine::Raycaster>();
    }

    /// The area counts from the canvas's bottom left corner.
    template <class T>
    engine::Handle<T> Add(const engine::Rect& area) {
        return support::AddRectChild(&m_canvas->GetNode(), area)->GetNode().AddComponent<T>();
    }

    auto Note(std::string word) {
        return [this, word](const auto&...) { m_heard += word + " "; };
    }

    std::string Heard() { return std::exchange(m_heard, {}); }

    engine::Handle<engine::Canvas> m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
    std::string m_heard;
};

}  // namespace CSGUI
