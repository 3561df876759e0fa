/*
 * Splits proximity testing into contacts, which move and carry a radius, and triggers, which react
 * to them. The grid knows both only through their interfaces, and the component classes supply the
 * usual behaviour. The grid calls OnTouching on a trigger, which asks CheckEnter and then calls
 * OnEnter, OnTouchingSelf or OnLeave, so a new kind of trigger mostly overrides those. A trigger
 * needs its id from OnAwakeTrigger before it meets a contact, because the contact remembers its
 * triggers by id.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// Proximity triggers for scene decoration: a grid buckets its triggers by cell, and each frame checks one
// moving contact against the triggers of its cell.

namespace GameLogic {

class ITriggerContact {
public:
    virtual ~ITriggerContact() = default;
    virtual engine::Transform& ContactTransform() = 0;
    virtual float ContactRadius() const = 0;
    // Handed out for writing: triggers add their id on entry and remove it on leaving.
    virtual std::set<std::uint32_t>& TouchingIDs() = 0;
};

// Holds a single cell number, so a contact can be tracked by one grid at a time.
class IGridContact : public ITriggerContact {
public:
    /// -1 while in no cell.
    virtual int TouchingGrid() const = 0;
    virtual void SetTouchingGrid(int cell) = 0;
};

class ILocalTrigger {
public:
    virtual ~ILocalTrigger() = default;
    virtual std::uint32_t TriggerID() const = 0;
    virtual engine::Transform& TriggerTransform() = 0;
    virtual float TriggerRadius() const = 0;
    /// None for a trigger without children.
    virtual const std::vector<engine::Handle<ILocalTrigger>>* ChildrenTriggers() const = 0;
    virtual int EnterCount() const = 0;
    virtual bool WasEntered(ITriggerContact& contact) = 0;
    virtual void OnAwakeTrigger() = 0;
    virtual void OnDestroyTrigger() = 0;
    virtual void OnEnter(ITriggerContact& contact) = 0;
    virtual void OnLeave(ITriggerContact& contact) = 0;
    /// Without a contact, forgets every entry.
    virtual void OnExit(ITriggerContact* contact) = 0;
    virtual void OnTouching(ITriggerContact& contact) = 0;
    virtual void OnTouchingSelf(ITriggerContact& contact) = 0;
    virtual bool CheckEnter(ITriggerContact& contact) = 0;
};

class TriggerContact : public engine::Component, public IGridContact {
public:
    static void Describe(engine::Type<TriggerContact>& type);

    engine::Transform& ContactTransform() override { return GetTransform(); }
    float ContactRadius() const override { return mContactRadius; }
    std::set<std::uint32_t>& TouchingIDs() override { return mTouchingIDs; }
    int TouchingGrid() const override { return mTouchingGrid; }
    void SetTouchingGrid(int cell) override { mTouchingGrid = cell; }

    float mContactRadius = 1;

private:
    std::set<std::uint32_t> mTouchingIDs;
    int mTouchingGrid = -1;
};

// Does the bookkeeping of ids and counts but has no shape of its own: CheckEnter answers false, so
// a subclass must override it to be entered through OnTouching.
class LocalTriggerBase : public engine::Component, public ILocalTrigger {
public:
    static void Describe(engine::Type<LocalTriggerBase>& type);

    std::uint32_t TriggerID() const override { return mTriggerID; }
    engine::Transform& TriggerTransform() override { return GetTransform(); }
    float TriggerRadius() const override { return mTriggerRadius; }
    const std::vector<engine::Handle<ILocalTrigger>>* ChildrenTriggers() const override { return nullptr; }
    int EnterCount() const override { return mEnterCount; }
    void OnAwakeTrigger() override;
    void OnDestroyTrigger() override {}
    bool WasEntered(ITriggerContact& contact) override;
    void OnEnter(ITriggerContact& contact) override;
    void OnLeave(ITriggerContact& contact) override;
    void OnExit(ITriggerContact* contact) override;
    bool CheckEnter(ITriggerContact& /*contact*/) override { return false; }
    void OnTouchingSelf(ITriggerContact& /*contact*/) override {}
    void OnTouching(ITriggerContact& contact) override;

    float mTriggerRadius = 1;

protected:
    // Calls the virtual method, so a subclass sets itself up by overriding OnAwakeTrigger and must
    // take an id there itself.
    void DidWake() override { OnAwakeTrigger(); }
    std::uint32_t NextID() { return ++s_TriggerID; }

    // 0 until the trigger wakes; the first id given out is 1.
    std::uint32_t mTriggerID = 0;

private:
    // Shared by all triggers, whatever their class or grid, so that ids from different triggers
    // can sit in one contact's set without clashing.
    static inline std::uint32_t s_TriggerID = 0;

    // Number of contacts inside now, not of entries over time.
    int mEnterCount = 0;
};

/// A circle, disabled until a contact enters it.
class LocalTrigger : public LocalTriggerBase {
public:
    void OnAwakeTrigger() override;
    void OnEnter(ITriggerContact& contact) override;
    void OnLeave(ITriggerContact& contact) override;
    void OnExit(ITriggerContact* contact) override;
    bool CheckEnter(ITriggerContact& contact) override;
};

/// A coarse circle that stands for the triggers on its direct children.
class LocalTriggerGroup : public LocalTrigger {
public:
    const std::vector<engine::Handle<ILocalTrigger>>* ChildrenTriggers() const override {
        return &mLocalTriggers;
    }
    void OnAwakeTrigger() override;
    void OnEnter(ITriggerContact& contact) override;
    void OnLeave(ITriggerContact& contact) override;
    void OnExit(ITriggerContact* contact) override;
    // Runs only while the contact is inside the group's own radius, which spares the children's
    // tests otherwise. A child reaching beyond that radius is not noticed out there.
    void OnTouchingSelf(ITriggerContact& contact) override { OnTouchingChild(contact); }
    virtual void OnTouchingChild(ITriggerContact& contact);

private:
    // Filled once on waking, so children added later are not part of the group.
    std::vector<engine::Handle<ILocalTrigger>> mLocalTriggers;
};

/// The triggers of one cell.
class ILocalTriggerList {
public:
    void Add(engine::Handle<ILocalTrigger> trigger) { m_triggers.push_back(trigger); }
    const std::vector<engine::Handle<ILocalTrigger>>& Triggers() const { return m_triggers; }
    int EnterCount() const { return m_enter_count; }

    void OnEnter() { ++m_enter_count; }
    void OnTouching(ITriggerContact& contact);
    void OnLeave(ITriggerContact& contact);
    void OnExit(ITriggerContact* contact);

private:
    std::vector<engine::Handle<ILocalTrigger>> m_triggers;
    // Contacts now in the cell, whether or not they touch one of its triggers.
    int m_enter_count = 0;
};

// Spreads the work over frames by checking one contact in each, so the delay before a trigger
// reacts grows with the number of contacts.
class GridEventSystem : public engine::Component {
public:
    static void Describe(engine::Type<GridEventSystem>& type);

    /// Not clamped: columns past the width run into the next row, and negative places give negative cells.
    int GetIndex(engine::Vector3 pos) const;
    /// In the cell of the trigger's centre, whatever its radius.
    void Register(engine::Handle<ILocalTrigger> gm);
    void Clear();
    /// Also leaves whatever the contact was touching.
    void RemoveContact(IGridContact& contact);
    const ILocalTriggerList* CellAt(int index) const;

    // Cells in a row, used as the step from one row to the next in GetIndex. Changing it or
    // CellSize after triggers are registered would make lookups miss their cells.
    int GridWidth = 10;
    int GridHeight = 10;
    int CellSize = 2;
    // Contacts add themselves here and leave through RemoveContact. Empty handles are dropped at
    // the next frame step, but without any leave calls.
    std::vector<engine::Handle<IGridContact>> TriggerContacts;
    // When false, contacts are still followed from cell to cell, but the triggers are not tested.
    bool EnableTouching = false;
    static inline int ActiveEvents = 0;

private:
    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;
    void LeaveLastCell(IGridContact& contact);

    // Index of the contact to check next; it may equal the size of the list between frames.
    int TriggerContactInterator = 0;
    // Has entries only for cells that were given a trigger. Being a map, it keeps a found cell
    // valid while others are added, which FrameStep needs as it holds one across callbacks.
    std::map<int, ILocalTriggerList> GridDictionary;
};

class GridWorld final : public GridEventSystem {
public:
    std::uint32_t Interation = 0;
};

/// Shows the count of active events.
class GridEventInfo final : public engine::Component {
public:
    static void Describe(engine::Type<GridEventInfo>& type);

private:
    void FrameStep() override;

    engine::Handle<engine::Text> mText;
};

}  // namespace GameLogic
