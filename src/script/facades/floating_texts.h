#pragma once

#include "engine/base/text/text.h"
#include "engine/math/vector.h"

namespace GameLogic {

/// The floating texts over the world, which the HUD installs when the game starts. Without it, and while the
/// HUD has no text canvas, the calls do nothing.
class IFloatingTexts {
public:
    virtual ~IFloatingTexts() = default;

    static IFloatingTexts* Installed();
    static void Install(IFloatingTexts* texts);

    /// Queues a text of the kind `which` at a world point, under the root `parentIndex`.
    virtual void SpawnSpriteText(int which, engine::Vector3 position, const engine::OptionalText& number,
                                 engine::Vector3 direction, int parentIndex) = 0;
};

}  // namespace GameLogic
