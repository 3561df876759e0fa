/*
 * Sets up a canvas with an event system and a raycaster, builds controls on it from code or JSON,
 * and collects what listeners report in one string.
 */
#pragma once

#include <gmock/gmock.h>

#include "../canvas/canvas_fixture.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/events/raycaster.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/pointer.h"

namespace engine {

/// A canvas that takes input, and a record of what listeners heard.
class ControlsFixture : public CanvasFixture {
protected:
    ControlsFixture() {
        m_canvas->GetNode().AddComponent<EventSystem>();
        m_canvas->GetNode().AddComponent<Raycaster>();
    }

    template <class T>
    Handle<T> AddControl(const Rect& area, Handle<Component> parent = {}) {
        return Add(area, parent)->GetNode().AddComponent<T>();
    }

    template <class T>
    Handle<T> Load(std::string_view json) {
        return support::Instantiate(json, m_canvas->GetNode())->GetComponent<T>();
    }

    // The listener keeps its own copy of the pattern but writes through this, so it must not be
    // raised after the fixture is gone.
    auto Note(std::string pattern) {
        return [this, pattern](const auto&... values) { m_heard += Format(pattern, values...) + " "; };
    }

    // Reading also empties the record, so the next check sees just what came later.
    std::string Heard() { return std::exchange(m_heard, {}); }

    std::string m_heard;
};

}  // namespace engine
