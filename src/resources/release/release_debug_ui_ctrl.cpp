/*
 * Switches a configured list of nodes on or off once, at start, depending on whether NDEBUG was
 * defined for the build.
 */
#include "resources/release/release_debug_ui_ctrl.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Loaders {
namespace {

#ifdef NDEBUG
constexpr bool kIsDevelopmentBuild = false;
#else
constexpr bool kIsDevelopmentBuild = true;
#endif

}  // namespace

REGISTER_CLASS(ReleaseDebugUICtrl, engine::Component);

void ReleaseDebugUICtrl::Describe(engine::Type<ReleaseDebugUICtrl>& type) {
    type.Field("isReleaseHide", &ReleaseDebugUICtrl::isReleaseHide)
        .Field("UIList", &ReleaseDebugUICtrl::UIList);
}

void ReleaseDebugUICtrl::DidStart() {
    for (const engine::Handle<engine::Transform>& element : UIList) {
        if (element) {
            // With NDEBUG defined, isReleaseHide true gives true == false and hides the node,
            // while false gives false == false and shows it.
            element->GetNode().SetActive(isReleaseHide == kIsDevelopmentBuild);
        }
    }
}

}  // namespace Loaders
