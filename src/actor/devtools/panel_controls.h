#pragma once

#include "engine/base/handle.h"
#include "engine/canvas/controls/button.h"
#include "engine/math/color.h"

namespace ActorSystem {

/// The colour a developer page gives a label whose things are hidden.
inline constexpr engine::Color kHiddenColor{1, 0, 0, 1};

/// Calls `handler` on `page` when `button` is clicked; nothing when the page's template lacks the button.
template <class Page>
void BindClick(const engine::Handle<engine::Button>& button, Page* page, void (Page::*handler)()) {
    if (button) {
        button->Clicked().Add({page, handler});
    }
}

}  // namespace ActorSystem
