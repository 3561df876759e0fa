#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/material.h"
#include "engine/render/shading/picture.h"
#include "engine/render/shading/shader.h"
#include "engine/render/shading/texture.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "support/engine/picture.h"
#include "support/engine/rect_child.h"
#include "ui/images/sprite_animation.h"
#include "ui/widgets/text/text_area.h"

namespace CSGUI {
namespace {

using engine::Color;

class UiShaders : public testing::Test {
protected:
    UiShaders() {
        engine::Screen::SetSize(320, 180);
        m_camera->SetBackground({0.5f, 0.5f, 0.5f, 1});
        m_camera->GetTransform().SetPosition({0, 0, -10});
    }
    ~UiShaders() override { EXPECT_EQ(engine::LoggedErrorCount(), m_errors_before); }

    template <class T>
    engine::Handle<T> Add(const engine::Rect& area) {
        return support::AddRectChild(&m_canvas->GetNode(), area)->GetNode().AddComponent<T>();
    }

    static int Count(const engine::Picture& picture, const engine::Rect& area,
                     bool (*matches)(engine::Color32 pixel)) {
        int count = 0;
        for (int i = 0; i < std::ssize(picture.pixels); ++i) {
            const engine::Vector2 point(i % picture.width, i / picture.width);
            count += area.Contains(point) && matches(picture.pixels[static_cast<std::size_t>(i)]) ? 1 : 0;
        }
        return count;
    }

    /// Errors that earlier tests in this process logged.
    const int m_errors_before = engine::LoggedErrorCount();
    engine::Handle<engine::Camera> m_camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
    engine::Handle<engine::Canvas> m_canvas = engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
};

TEST_F(UiShaders, AScrollingImageGetsItsSpeedsAndDraws) {
    engine::Picture stripes = engine::Picture::Filled(2, 1, {255, 0, 0, 255});
    stripes.pixels[1] = {0, 0, 255, 255};
    const auto texture = engine::MakeShared<engine::ImageTexture>(stripes);
    texture->SetFilter(engine::TextureFilter::Nearest);
    texture->SetWrap(engine::TextureWrap::Repeat);
    const auto image = Add<engine::RawImage>({0, 0, 100, 100});
    image->SetTexture(texture);
    image->SetMaterial(engine::MakeShared<engine::Material>(engine::Shader::Find("UI/UVScroll")));
    const auto scroll = image->GetNode().AddComponent<UISpriteUVAnimated>();
    scroll->_offsetYSpeed = 0.25f;
    scroll->SetOffsetSpeed();
    EXPECT_EQ(image->MaterialForRendering()->GetFloat(engine::PropertyId("_ScrollYSpeed")), 0.25f);

    // Scrolled along y only, the columns keep their colours.
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "ui_uv_scroll");
    EXPECT_THAT(picture.At(25, 50), support::IsColor(Color{1, 0, 0, 1}));
    EXPECT_THAT(picture.At(75, 50), support::IsColor(Color{0, 0, 1, 1}));
}

TEST_F(UiShaders, OutlinedTextHasAnEdgeAroundItsGlyphs) {
    const auto plain = Add<engine::Text>({0, 0, 160, 180});
    const auto outlined = Add<engine::Text>({160, 0, 160, 180});
    for (const auto& label : {plain, outlined}) {
        label->SetText("W");
        label->SetFontSize(120);
    }
    outlined->SetMaterial(engine::MakeShared<engine::Material>(engine::Shader::Find("UI/TextOutline")));
    outlined->GetNode().AddComponent<TextMeshOutline>();

    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "ui_text_outline");
    const auto dark = [](engine::Color32 pixel) { return pixel.r < 40 && pixel.g < 40 && pixel.b < 40; };
    const auto white = [](engine::Color32 pixel) { return pixel.r > 240 && pixel.g > 240 && pixel.b > 240; };
    EXPECT_EQ(Count(picture, {0, 0, 160, 180}, dark), 0);
    EXPECT_GT(Count(picture, {160, 0, 160, 180}, dark), 100);
    EXPECT_GT(Count(picture, {160, 0, 160, 180}, white), 100);
}

}  // namespace
}  // namespace CSGUI
