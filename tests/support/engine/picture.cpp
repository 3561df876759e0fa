/*
 * Draws the scene into an offscreen display and hands back the pixels. The display is shared by
 * DrawFrame and ReadPixels, opens when one of them first needs it, and is closed after each test
 * by a hook registered at static initialization.
 */
#include "support/engine/picture.h"

#include <cstdlib>
#include <memory>

#include "engine/io/files.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/fresh_start.h"

namespace support {
namespace {

std::unique_ptr<engine::Display>& Opened() {
    // The holder itself is never destroyed, so it stays valid for the hook and during exit. Only
    // the display inside it comes and goes.
    static auto* const display = new std::unique_ptr<engine::Display>();
    return *display;
}

engine::Display& Offscreen() {
    std::unique_ptr<engine::Display>& display = Opened();
    if (!display) {
        display =
            std::make_unique<engine::Display>(engine::DisplayOptions{.mode = engine::DisplayMode::Offscreen});
    }
    return *display;
}

// The next test may open a display of its own, and draws with none until it asks for a picture.
[[maybe_unused]] const bool kClosed = AfterEachTest([] { Opened().reset(); });

}  // namespace

engine::Handle<engine::Camera> OrthographicCamera(float half_height) {
    const engine::Handle<engine::Camera> camera =
        engine::Node::Create("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(half_height);
    return camera;
}

engine::Picture DrawFrame() {
    // The display must be open before the frames run, or they would have nothing to draw to.
    engine::Display& display = Offscreen();
    RunFrames();
    return display.Capture();
}

engine::Picture ReadPixels(const engine::RenderTexture& texture) {
    return Offscreen().ReadPixels(texture);
}

void SavePicture(const engine::Picture& picture, std::string_view name) {
    // Without the variable nothing is written, and the picture is not even encoded.
    if (const char* folder = std::getenv("TOLVANE_PICTURES")) {
        engine::ReplaceFile(engine::Path(folder) / (std::string(name) + ".png"), picture.ToPng());
    }
}

}  // namespace support
