/*
 * One process-wide pointer, not owned here, is replaced by Install and returned by Get.
 */
#include "actions/nodes/message/story_screen.h"

namespace ActionSystem {
namespace {

IStoryScreen* g_screen = nullptr;

}  // namespace

IStoryScreen* IStoryScreen::Get() {
    return g_screen;
}

void IStoryScreen::Install(IStoryScreen* screen) {
    g_screen = screen;
}

}  // namespace ActionSystem
