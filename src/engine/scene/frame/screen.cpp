/*
 * Holds the picture size and calls each listener of Resized through Guarded when it changes.
 */
#include "engine/scene/frame/screen.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/log.h"

namespace engine::Screen {
namespace {

struct State {
    std::pair<int, int> size{1280, 720};
    Event<> resized;
};

}  // namespace

int Width() {
    return Immortal<State>().size.first;
}

int Height() {
    return Immortal<State>().size.second;
}

void SetSize(int width, int height) {
    const std::pair size{std::max(width, 1), std::max(height, 1)};
    // Compared after clamping: going from 1 x 1 to 0 x 0 is no change and raises nothing.
    if (std::exchange(Immortal<State>().size, size) != size) {
        Resized().ForEach([](const Action& listener) { Guarded(listener); });
    }
}

Event<>& Resized() {
    return Immortal<State>().resized;
}

}  // namespace engine::Screen
