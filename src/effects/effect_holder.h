#pragma once

namespace GameEffects {

/// Keeps effects by handle on behalf of somebody, and forgets them when the effect manager ends them. The
/// manager holds it by handle, so it is an engine object too.
class IGameEffectHolder {
public:
    virtual ~IGameEffectHolder() = default;

    /// The effect has ended.
    virtual void StopEffect(int handle) = 0;
    /// Every effect has ended.
    virtual void StopAllEffect() = 0;
};

}  // namespace GameEffects
