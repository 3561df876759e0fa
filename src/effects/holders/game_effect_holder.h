#pragma once

#include <string>
#include <vector>

#include "effects/effect_holder.h"
#include "engine/scene/component.h"

namespace GameEffects {

class EffectObjectBase;

/// An effect handle filed under a name.
struct EffectGUID {
    int handle = 0;
    std::string guid;
};

/// Keeps an owner's effects under names, so that it can find them, put them to sleep or forget them by name.
/// It is known to the effect manager from its wake to its destruction, and its destruction ends every effect
/// filed in it.
class GameEffectHolder : public engine::Component, public IGameEffectHolder {
public:
    /// Into the manager's holder set, once.
    void Register();
    /// Out of the manager's holder set; with `stopeffects`, every filed effect ends, in filing order. The
    /// list is empty afterwards.
    void UnRegister(bool stopeffects);

    /// The same name may be filed several times.
    void AddEffect(int h, const std::string& name);
    /// Puts the first live effect of the name to sleep, detaching it, and takes it out of the list; after
    /// `timeout` seconds instead, when that is above 0, leaving it in the list.
    void DeleteEffect(const std::string& name, float timeout);
    /// The first live effect of the name. Entries of effects that have ended are skipped and kept.
    bool GetEffect(const std::string& name, engine::Handle<EffectObjectBase>& obj, bool remove);
    /// Takes the first entry of the name out of the list.
    void RemoveEffect(const std::string& name);

    void StopEffect(int handle) override;
    void StopAllEffect() override;

    const std::vector<EffectGUID>& Holding() const { return mHoldingEffect; }
    bool Registered() const { return IsRegister; }

private:
    void DidWake() override;
    void WillDestroy() override;
    engine::Routine DeleteLater(std::string name, float timeout);
    void SleepFirst(const std::string& name, bool remove);

    std::vector<EffectGUID> mHoldingEffect;
    bool IsRegister = false;
};

}  // namespace GameEffects
