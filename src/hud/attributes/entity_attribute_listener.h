#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/component.h"
#include "entity/creature/creature_ptr.h"

namespace engine {
class Text;
}

namespace NetWorkUnit {
class NetAttributeBase;
}

namespace CSGUI {

class CSGUIProgressbarBase;

/// Keeps a few widgets in step with one creature's attribute record: drawn once on attaching, then on the
/// record's change events. A listener stops hearing the record when it is destroyed.
class CSGUIEntityAttributeListenerBase : public engine::Component {
public:
    virtual void SetTarget(std::int64_t handle) = 0;

    virtual void OnUlongChange(int key, std::uint64_t newvalue, std::uint64_t oldvalue) = 0;
    virtual void OnUIntChange(int key, std::uint32_t newvalue, std::uint32_t oldvalue) = 0;
    virtual void OnIntChange(int key, std::int32_t newvalue, std::int32_t oldvalue) = 0;

protected:
    void WillDestroy() override { Detach(); }

    /// Adds the three handlers to the creature's record, and remembers both for Detach.
    void Attach(const GameLogic::Creature& creature);
    /// Removes the handlers from the record, when it is still there.
    void Detach();
    /// The record while the target's life lasts.
    NetWorkUnit::NetAttributeBase* Record() const;
    const CreaturePtr& Target() const { return m_TargetPtr; }

private:
    CreaturePtr m_TargetPtr;
    std::weak_ptr<NetWorkUnit::NetAttributeBase> m_record;
};

/// Follows the creature named by its handle: HP bar, HP number and level for any creature, MP bar and fight
/// value for players. Every widget is optional.
class CSGUIEntityAttributeListener : public CSGUIEntityAttributeListenerBase {
public:
    static void Describe(engine::Type<CSGUIEntityAttributeListener>& type);

    /// Detaches, and attaches to the creature with this handle when there is one; the handle is kept either
    /// way.
    void SetTarget(std::int64_t handle) override;

    void OnUlongChange(int key, std::uint64_t newvalue, std::uint64_t oldvalue) override;
    void OnUIntChange(int key, std::uint32_t newvalue, std::uint32_t oldvalue) override;
    void OnIntChange(int key, std::int32_t newvalue, std::int32_t oldvalue) override;

    engine::Handle<CSGUIProgressbarBase> m_HPBar;
    engine::Handle<CSGUIProgressbarBase> m_MPBar;
    engine::Handle<engine::Text> m_HPBarValue;
    engine::Handle<engine::Text> m_FightValue;
    engine::Handle<engine::Text> m_LevelValue;
    std::int64_t m_EntityHandle = 0;

protected:
    void DidWake() override;

private:
    bool TargetIsPlayer() const;

    bool m_HPBar_flag = false;
    bool m_MPBar_flag = false;
    bool m_HPBarValue_flag = false;
    bool m_FightValue_flag = false;
    bool m_LevelValue_flag = false;
};

/// Follows the main player from when it starts. Its target cannot be set.
class CSGUIPlayerAttributeListener : public CSGUIEntityAttributeListenerBase {
public:
    static void Describe(engine::Type<CSGUIPlayerAttributeListener>& type);

    /// Raises: the player listener has no target to set.
    void SetTarget(std::int64_t handle) override;

    void OnUlongChange(int key, std::uint64_t newvalue, std::uint64_t oldvalue) override;
    void OnUIntChange(int key, std::uint32_t newvalue, std::uint32_t oldvalue) override;
    void OnIntChange(int key, std::int32_t newvalue, std::int32_t oldvalue) override;

    engine::Handle<CSGUIProgressbarBase> m_HPBar;
    engine::Handle<CSGUIProgressbarBase> m_MPBar;
    engine::Handle<engine::Text> m_HPBarValue;
    engine::Handle<engine::Text> m_FightValue;
    engine::Handle<engine::Text> m_LevelValue;

protected:
    /// Raises without a main player.
    void DidStart() override;
};

}  // namespace CSGUI
