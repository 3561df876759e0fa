/*
 * Tells triggers when a contact enters, touches or leaves them. Each frame the grid takes the next
 * contact, turns its position into a cell number and hands it to that cell's list, which passes it
 * to its triggers; each compares the distance with the two radii, and a group then repeats the
 * test on its children. What a contact touches is stored in the contact itself, as a set of
 * trigger ids and a cell number, and the leave calls depend on what the enter calls wrote there.
 * RemoveContact must therefore run while the contact is still alive.
 */
#include "camera/triggers/grid_triggers.h"

#include <cmath>

#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

using engine::Handle;

REGISTER_CLASS(TriggerContact, engine::Component);
REGISTER_CLASS(LocalTriggerBase, engine::Component);
REGISTER_CLASS(LocalTrigger, LocalTriggerBase);
REGISTER_CLASS(LocalTriggerGroup, LocalTrigger);
REGISTER_CLASS(GridEventSystem, engine::Component);
REGISTER_CLASS(GridWorld, GridEventSystem);
REGISTER_CLASS(GridEventInfo, engine::Component);

void TriggerContact::Describe(engine::Type<TriggerContact>& type) {
    type.Field("mContactRadius", &TriggerContact::mContactRadius);
}

void LocalTriggerBase::Describe(engine::Type<LocalTriggerBase>& type) {
    type.Field("mTriggerRadius", &LocalTriggerBase::mTriggerRadius);
}

void LocalTriggerBase::OnAwakeTrigger() {
    mTriggerID = NextID();
}

bool LocalTriggerBase::WasEntered(ITriggerContact& contact) {
    return contact.TouchingIDs().contains(mTriggerID);
}

void LocalTriggerBase::OnEnter(ITriggerContact& contact) {
    ++mEnterCount;
    contact.TouchingIDs().insert(mTriggerID);
}

// Lowers the count without looking at the id set, so callers ask WasEntered first; a second leave
// for one entry would take the count below the real number.
void LocalTriggerBase::OnLeave(ITriggerContact& contact) {
    --mEnterCount;
    contact.TouchingIDs().erase(mTriggerID);
}

// With a contact, the count drops only if the id was really in its set, so this may be called for
// a contact that never entered.
void LocalTriggerBase::OnExit(ITriggerContact* contact) {
    if (!contact) {
        mEnterCount = 0;
    } else if (contact->TouchingIDs().erase(mTriggerID) > 0) {
        --mEnterCount;
    }
}

// Both answers are taken before anything changes, because OnEnter alters what WasEntered returns.
// A contact that has just come in gets OnEnter and OnTouchingSelf in the same pass.
void LocalTriggerBase::OnTouching(ITriggerContact& contact) {
    const bool inside = CheckEnter(contact);
    const bool was = WasEntered(contact);
    if (inside) {
        if (!was) {
            OnEnter(contact);
        }
        OnTouchingSelf(contact);
    } else if (was) {
        OnLeave(contact);
    }
}

// Replaces the base version instead of calling it, so one wake takes one id. The grid's calls
// don't look at the enabled flag, so a disabled trigger can still be entered.
void LocalTrigger::OnAwakeTrigger() {
    mTriggerID = NextID();
    SetEnabled(false);
}

void LocalTrigger::OnEnter(ITriggerContact& contact) {
    SetEnabled(true);
    LocalTriggerBase::OnEnter(contact);
}

void LocalTrigger::OnLeave(ITriggerContact& contact) {
    SetEnabled(false);
    LocalTriggerBase::OnLeave(contact);
}

void LocalTrigger::OnExit(ITriggerContact* contact) {
    SetEnabled(false);
    LocalTriggerBase::OnExit(contact);
}

// Height counts too, as the distance is taken over all three axes. With both radii at 1, a contact
// 1.9 away is inside and one exactly 2 away is outside.
bool LocalTrigger::CheckEnter(ITriggerContact& contact) {
    return glm::distance(contact.ContactTransform().Position(), GetTransform().Position()) <
           contact.ContactRadius() + mTriggerRadius;
}

void LocalTriggerGroup::OnAwakeTrigger() {
    mTriggerID = NextID();
    SetEnabled(false);
    for (const Handle<engine::Node>& child : GetNode().Children()) {
        if (const Handle<LocalTrigger> trigger = child->GetComponent<LocalTrigger>()) {
            mLocalTriggers.emplace_back(trigger.Get());
        }
    }
}

void LocalTriggerGroup::OnEnter(ITriggerContact& contact) {
    LocalTrigger::OnEnter(contact);
}

void LocalTriggerGroup::OnLeave(ITriggerContact& contact) {
    LocalTrigger::OnLeave(contact);
    // Once the group is left its children are no longer tested, so those still entered must be
    // left here or they would stay entered.
    for (const Handle<ILocalTrigger>& child : mLocalTriggers) {
        if (child && child->WasEntered(contact)) {
            child->OnLeave(contact);
        }
    }
}

void LocalTriggerGroup::OnExit(ITriggerContact* contact) {
    LocalTrigger::OnExit(contact);
    for (const Handle<ILocalTrigger>& child : mLocalTriggers) {
        if (child) {
            child->OnExit(contact);
        }
    }
}

void LocalTriggerGroup::OnTouchingChild(ITriggerContact& contact) {
    for (const Handle<ILocalTrigger>& child : mLocalTriggers) {
        if (child) {
            child->OnTouching(contact);
        }
    }
}

void ILocalTriggerList::OnTouching(ITriggerContact& contact) {
    // Walks a copy, so a callback that adds a trigger to this cell can't invalidate the loop.
    // Handles that have become empty stay in the list and are skipped.
    for (const Handle<ILocalTrigger>& trigger : std::vector(m_triggers)) {
        if (trigger) {
            trigger->OnTouching(contact);
        }
    }
}

void ILocalTriggerList::OnLeave(ITriggerContact& contact) {
    --m_enter_count;
    for (const Handle<ILocalTrigger>& trigger : std::vector(m_triggers)) {
        if (trigger && trigger->WasEntered(contact)) {
            trigger->OnLeave(contact);
        }
    }
}

void ILocalTriggerList::OnExit(ITriggerContact* contact) {
    --m_enter_count;
    for (const Handle<ILocalTrigger>& trigger : std::vector(m_triggers)) {
        if (trigger) {
            trigger->OnExit(contact);
        }
    }
}

void GridEventSystem::Describe(engine::Type<GridEventSystem>& type) {
    type.Field("GridWidth", &GridEventSystem::GridWidth)
        .Field("GridHeight", &GridEventSystem::GridHeight)
        .Field("CellSize", &GridEventSystem::CellSize)
        .Field("EnableTouching", &GridEventSystem::EnableTouching);
}

int GridEventSystem::GetIndex(engine::Vector3 pos) const {
    // A cell size of 0 from data would divide by zero: such a grid has one cell.
    if (CellSize == 0) {
        return 0;
    }
    // Rounds down rather than towards zero, so -0.5 falls in cell -1 and not in 0. With a cell
    // size of 2 and a width of 10, x = 5 and z = 3 give 2 + 1 * 10 = 12.
    const auto cell = [this](float coordinate) {
        return static_cast<int>(std::floor(coordinate / static_cast<float>(CellSize)));
    };
    return cell(pos.x) + cell(pos.z) * GridWidth;
}

// Looks at direct children only; triggers below a group are reached through the group.
void GridEventSystem::DidWake() {
    for (const Handle<engine::Node>& child : GetNode().Children()) {
        if (const Handle<LocalTrigger> trigger = child->GetComponent<LocalTrigger>()) {
            Register(Handle<ILocalTrigger>(trigger.Get()));
        }
    }
}

// The cell is worked out once, here; a trigger that moves later stays in its old list.
void GridEventSystem::Register(Handle<ILocalTrigger> gm) {
    GridDictionary[GetIndex(gm->TriggerTransform().Position())].Add(gm);
}

void GridEventSystem::Clear() {
    for (auto& [index, list] : GridDictionary) {
        list.OnExit(nullptr);
    }
}

// Drops the cells without calling their triggers; Clear is the one that notifies them.
void GridEventSystem::WillDestroy() {
    GridDictionary.clear();
}

const ILocalTriggerList* GridEventSystem::CellAt(int index) const {
    const auto found = GridDictionary.find(index);
    return found == GridDictionary.end() ? nullptr : &found->second;
}

void GridEventSystem::LeaveLastCell(IGridContact& contact) {
    const int last = contact.TouchingGrid();
    if (last < 0) {
        return;
    }
    if (const auto found = GridDictionary.find(last); found != GridDictionary.end()) {
        // Reset before the triggers are called, so their callbacks already see a contact that is
        // in no cell.
        contact.SetTouchingGrid(-1);
        found->second.OnLeave(contact);
    }
}

void GridEventSystem::RemoveContact(IGridContact& contact) {
    LeaveLastCell(contact);
    std::erase(TriggerContacts, Handle<IGridContact>(&contact));
}

void GridEventSystem::FrameStep() {
    std::erase_if(TriggerContacts, [](const Handle<IGridContact>& contact) { return !contact; });
    if (TriggerContacts.empty()) {
        return;
    }
    // One contact is handled per frame, in turn: with three contacts, each is checked every third
    // frame. The index can lie past the end after the last one or after removals, and then starts
    // again at 0.
    if (TriggerContactInterator >= static_cast<int>(TriggerContacts.size())) {
        TriggerContactInterator = 0;
    }
    IGridContact& contact = *TriggerContacts[TriggerContactInterator++];
    const int cell = GetIndex(contact.ContactTransform().Position());
    const auto found = GridDictionary.find(cell);
    if (found == GridDictionary.end()) {
        LeaveLastCell(contact);
        return;
    }
    if (cell != contact.TouchingGrid()) {
        // The old cell has to be left before the new number is stored, since LeaveLastCell reads
        // the old one from the contact.
        LeaveLastCell(contact);
        contact.SetTouchingGrid(cell);
        found->second.OnEnter();
    }
    if (EnableTouching) {
        found->second.OnTouching(contact);
    }
}

void GridEventInfo::Describe(engine::Type<GridEventInfo>& type) {
    type.Field("mText", &GridEventInfo::mText);
}

void GridEventInfo::FrameStep() {
    if (mText) {
        mText->SetText(std::to_string(GridEventSystem::ActiveEvents));
    }
}

}  // namespace GameLogic
