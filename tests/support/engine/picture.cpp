#include "support/engine/picture.h"

#include <cstdlib>

#include "engine/io/files.h"
#include "support/engine/frames.h"

namespace support {
namespace {

engine::Display& Offscreen() {
    static auto* const display = new engine::Display({.mode = engine::DisplayMode::Offscreen});
    return *display;
}

}  // namespace

engine::Picture DrawFrame() {
    engine::Display& display = Offscreen();
    RunFrames();
    return display.Capture();
}

engine::Picture ReadPixels(const engine::RenderTexture& texture) {
    return Offscreen().ReadPixels(texture);
}

void SavePicture(const engine::Picture& picture, std::string_view name) {
    if (const char* folder = std::getenv("TOLVANE_PICTURES")) {
        engine::ReplaceFile(engine::Path(folder) / (std::string(name) + ".png"), picture.ToPng());
    }
}

}  // namespace support
