#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Loaders {

/// Shows some nodes in development builds only or, without `isReleaseHide`, in release builds only.
class ReleaseDebugUICtrl : public engine::Component {
public:
    static void Describe(engine::Type<ReleaseDebugUICtrl>& type);

private:
    void DidStart() override;

    bool isReleaseHide = true;
    std::vector<engine::Handle<engine::Transform>> UIList;
};

}  // namespace Loaders
