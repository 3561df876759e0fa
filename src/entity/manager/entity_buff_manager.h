#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/handle.h"

namespace NetWorkUnit {
struct otherPlayerbufferStruct;
}

namespace GameLogic {

class Creature;

/// The hub through which a creature's buff changes reach the listeners registered for its handle, such as
/// the buff lists of the HUD.
///
/// A listener may remove itself or others while it is told: every event walks a copy of the list.
class EntityBuffManager : public GameCore::SharedSingletonBehaviour<EntityBuffManager> {
public:
    using Buff = NetWorkUnit::otherPlayerbufferStruct;
    using BuffList = std::vector<engine::Shared<Buff>>;

    class IEntityBuffEventListener {
    public:
        virtual ~IEntityBuffEventListener() = default;
        /// The creature's buffs; null when there is no creature or it has no record.
        virtual void OnInitBuff(const BuffList* buffs) = 0;
        virtual void OnAddBuff(const Buff& buff) = 0;
        virtual void OnUpdateBuff(const Buff& buff) = 0;
        virtual void OnRemoveBuff(const Buff& buff) = 0;
        virtual void OnClearBuff(bool entityRemoved) = 0;
    };
    using Listener = engine::Handle<IEntityBuffEventListener>;

    static void Describe(engine::Type<EntityBuffManager>& type);

    /// A listener may be added twice and is then told twice. One added for a registered creature hears of
    /// its buffs at once.
    void AddEntityBuffEventListener(std::int64_t handle, const Listener& listener);
    /// Its first occurrence.
    void RemoveEntityBuffEventListener(std::int64_t handle, const Listener& listener);

    /// A creature was registered: its listeners hear of its buffs.
    void OnInitBuff(Creature& creature);
    /// A creature was removed: its listeners are forgotten without a word.
    void OnFiniBuff(const Creature& creature);
    void OnFiniBuff(std::int64_t handle) { m_EntityBuffListeners.erase(handle); }
    void OnAddBuff(const Creature& creature, const Buff& buff);
    void OnUpdateBuff(const Creature& creature, const Buff& buff);
    void OnRemoveBuff(const Creature& creature, const Buff& buff);
    void OnClearBuff(std::int64_t handle, bool entityRemoved);
    void OnClearBuff(const Creature& /*creature*/, bool /*entityRemoved*/) {}

    /// Tells one listener the creature's current buffs.
    static void Initialize(IEntityBuffEventListener& listener, const Creature* creature);

    /// The listeners of a handle, in the order added.
    std::vector<Listener> ListenersOf(std::int64_t handle) const;

private:
    template <class Tell>
    void TellAll(std::int64_t handle, Tell&& tell) const;

    std::unordered_map<std::int64_t, std::vector<Listener>> m_EntityBuffListeners;
};

}  // namespace GameLogic
