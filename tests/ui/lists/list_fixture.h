#pragma once

#include <string>

#include "../widgets/input_fixture.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"

namespace CSGUI {

/// A scroll rect over a content rect that hangs from the viewport's top left corner, on an input canvas.
class ListFixture : public InputFixture {
protected:
    ListFixture() {
        m_viewport = Add<engine::Image>({0, 0, 520, 300})->GetComponent<engine::RectTransform>();
        // Pivots at the top left corner make local and anchored positions one.
        m_viewport->SetPivot({0, 1});
        m_viewport->SetOffsets({0, 0}, {520, 300});
        m_scroll = m_viewport->GetNode().AddComponent<engine::ScrollRect>();
        m_scroll->SetScrollsHorizontally(false);
        m_scroll->SetInertia(false);
        // Tests place the content themselves.
        m_scroll->SetMovement(engine::ScrollMovement::Free);
        // As tall as the viewport, so that the scroll rect leaves it where it is until it grows.
        m_content = TopLeftRect("Content", &m_viewport->GetNode(), {520, 300});
        m_scroll->SetContent(m_content);
        m_scroll->SetViewport(m_viewport);
    }

    /// Hangs from its parent's top left corner.
    static engine::Handle<engine::RectTransform> TopLeftRect(std::string name,
                                                             engine::Handle<engine::Node> parent,
                                                             engine::Vector2 size) {
        const engine::Handle<engine::Node> node = parent ? engine::Node::Create(std::move(name), parent)
                                                         : engine::Node::CreateDormant(std::move(name));
        const engine::Handle<engine::RectTransform> rect = node->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({0, 0});
        return rect;
    }

    /// A template that nothing shows.
    static engine::Handle<engine::Node> Template(engine::Vector2 size) {
        return &TopLeftRect("Cell", nullptr, size)->GetNode();
    }

    template <class T>
    static engine::Handle<T> Part(engine::Node& parent, const std::string& name) {
        const engine::Handle<engine::Node> node = engine::Node::Create(name, &parent);
        node->AddComponent<engine::RectTransform>();
        return node->AddComponent<T>();
    }

    void SetContentY(float y) { m_content->SetAnchoredPosition({m_content->AnchoredPosition().x, y}); }

    engine::Handle<engine::RectTransform> m_viewport;
    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<engine::RectTransform> m_content;
};

}  // namespace CSGUI
