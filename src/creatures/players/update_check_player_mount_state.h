#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace GameLogic {

/// A component that scene data may place on an object. It does nothing: the mount it would check is never
/// set.
class UpdateCheckPlayerMountState : public engine::Component {
public:
    static void Describe(engine::Type<UpdateCheckPlayerMountState>& type);

    std::int32_t playerMountId = 0;
};

}  // namespace GameLogic
