#pragma once

#include "core/nodes/small_components.h"
#include "engine/scene/node.h"

namespace GameEffects {

/// The kinds of movement an effect can have. The value is what a movement reports as its ActionType.
enum class EffectMoveType {
    eEffectMoveNone = 0,
    eEffectMoveBase = 1,
    eEffectMove2PointsPath = 2,
    eEffectMove2PointsPathTrace = 3,
    eEffectMove3PointsPath = 4,
    eEffectMove3PointsPathTrace = 5,
    eEffectMoveAttach = 6,
    eEffectMove2PointsDirection = 7,
    eEffectMovePath = 8,
    eEffectMovePathAttach = 9,
    eEffectMoveLineRenderer = 10,
};

/// The base of the components that move an effect object. A movement is enabled and disabled by its effect
/// object through the GameComponent hooks, and kept on the object for its next life.
///
/// Each kind that an effect object may be given registers how it is made, in its own file:
///
///     static const bool kRegistered = EffectMoveBase::RegisterKind(
///         EffectMoveType::eEffectMoveAttach, &EffectMoveBase::Make<EffectMoveAttach>);
class EffectMoveBase : public GameCore::GameComponent {
public:
    using Maker = engine::Handle<EffectMoveBase> (*)(engine::Node& node);

    virtual EffectMoveType ActionType() const { return EffectMoveType::eEffectMoveBase; }

    /// Replaces what the kind had. Returns true, for use in a static initialiser.
    static bool RegisterKind(EffectMoveType type, Maker make);
    /// A new movement of the kind on the node, or empty when the kind is not made for effect objects.
    static engine::Handle<EffectMoveBase> Create(EffectMoveType type, engine::Node& node);

    template <std::derived_from<EffectMoveBase> T>
    static engine::Handle<EffectMoveBase> Make(engine::Node& node) {
        return node.AddComponent<T>();
    }
};

}  // namespace GameEffects
