#pragma once

namespace GameEffects {

/// Keeps effects by handle on behalf of somebody, and forgets them when the effect manager ends them.
class IGameEffectHolder {
public:
    virtual ~IGameEffectHolder() = default;

    /// The effect has ended.
    virtual void StopEffect(int handle) = 0;
    /// Every effect has ended.
    virtual void StopAllEffect() = 0;
};

}  // namespace GameEffects
