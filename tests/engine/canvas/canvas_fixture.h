#pragma once

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "support/engine/rect_child.h"

namespace engine {

/// An overlay canvas of one unit to the pixel. What a test made goes with it, so that the next test in the
/// same process draws only its own.
class CanvasFixture : public testing::Test {
protected:
    ~CanvasFixture() override { EXPECT_EQ(LoggedErrorCount(), 0); }
    void TearDown() override { ShutDown(); }

    /// The area counts from the parent's bottom left corner.
    template <class T = Image>
    Handle<T> Add(const Rect& area, Handle<Component> parent = {}) {
        Node& parent_node = parent ? parent->GetNode() : m_canvas->GetNode();
        return support::AddRectChild(&parent_node, area)->GetNode().AddComponent<T>();
    }

    static Shared<Sprite> MakeSprite(const SpriteLayout& layout = {}) {
        return MakeShared<Sprite>(MakeShared<ImageTexture>(Picture::Filled(32, 32, {255, 255, 255, 255})),
                                  layout);
    }

    Handle<Canvas> m_canvas = Node::Create("Canvas")->AddComponent<Canvas>();
};

inline testing::AssertionResult IsNear(Vector2 actual, Vector2 expected) {
    return glm::distance(actual, expected) < 0.05f
               ? testing::AssertionSuccess()
               : testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ")";
}

}  // namespace engine
