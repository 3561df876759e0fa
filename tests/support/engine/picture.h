#pragma once

#include <string_view>

#include <gmock/gmock.h>

#include "engine/base/handle.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"

namespace support {

/// Runs a frame and draws it. The first call opens an offscreen display for the rest of the test.
engine::Picture DrawFrame();
engine::Picture ReadPixels(const engine::RenderTexture& texture);
/// A camera ten units back from the origin, looking along +z, that sees `half_height` above and below it.
engine::Handle<engine::Camera> OrthographicCamera(float half_height);

/// Writes NAME.png into the folder that TOLVANE_PICTURES names, if it is set.
void SavePicture(const engine::Picture& picture, std::string_view name);

MATCHER_P(IsColor, wanted, "") {
    constexpr int kTolerance = 3;
    const engine::Color32 expected = engine::ToColor32(wanted);
    *result_listener << "which is " << engine::ToHex(engine::ToColor(arg)) << ", not "
                     << engine::ToHex(wanted);
    const auto near = [](int a, int b) { return std::abs(a - b) <= kTolerance; };
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b) &&
           near(arg.a, expected.a);
}

}  // namespace support
