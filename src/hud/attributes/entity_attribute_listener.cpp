/*
 * Mirrors a creature's attribute record into HUD bars and labels. Attach puts three handlers,
 * split by integer type, on the record's change events, and Detach takes them off. The first
 * drawing sets the bars from the record; later changes reach the handlers, which match the slot
 * number and redraw its widget. Handlers ask Record() before drawing, so events after the target's
 * life change nothing. One listener follows a handle and may be retargeted; the other takes the
 * main player when it starts.
 */
#include "hud/attributes/entity_attribute_listener.h"

#include <string>

#include "control/player/player_avatar_control.h"
#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/attributes/slot_constants.h"
#include "ui/widgets/bars/progressbar_base.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIEntityAttributeListenerBase, engine::Component);
REGISTER_CLASS(CSGUIEntityAttributeListener, CSGUIEntityAttributeListenerBase);
REGISTER_CLASS(CSGUIPlayerAttributeListener, CSGUIEntityAttributeListenerBase);

namespace {

// The record's slots that the listeners show.
constexpr int kLevel = NetWorkUnit::enPropCreature::P_LEVEL;
constexpr int kHP = NetWorkUnit::enPropCreature::P_HP;
constexpr int kMP = NetWorkUnit::enPropCreature::P_MP;
constexpr int kMaxHP = NetWorkUnit::enPropCreature::P_MAXHP;
constexpr int kMaxMP = NetWorkUnit::enPropCreature::P_MAXMP;
// It comes from another enum than the slots above but indexes the same record. The handlers tell
// slots apart by number alone, so the values must differ.
constexpr int kFightValue = NetWorkUnit::actor_def::P_FIGHT_VALUE;

/// The share of the bar, truncated: a maximum of 0 gives an empty bar for 0 and a full one otherwise.
int BarValue(double value, double maximum, const CSGUIProgressbarBase& bar) {
    // The double parameters keep the fraction of the quotient: 50 of 200 on a bar with Max 100
    // gives 0.25 * 100 = 25, and 1 of 3 gives 33.
    return engine::Truncate(value / maximum * bar.Max);
}

void SetBar(const engine::Handle<CSGUIProgressbarBase>& bar, double value, double maximum) {
    bar->SetValue(BarValue(value, maximum, *bar));
}

void AnimateBar(const engine::Handle<CSGUIProgressbarBase>& bar, double value, double maximum) {
    bar->Animate(BarValue(value, maximum, *bar), 0);
}

// A template, so that std::to_string picks the overload of the slot's own type: 64-bit values are
// not narrowed, and integers print as 120 where a double would print 120.000000.
template <class Number>
void Show(const engine::Handle<engine::Text>& label, Number value) {
    label->SetText(std::to_string(value));
}

}  // namespace

// Call Detach before attaching again: m_record remembers a single record, and handlers left on a
// forgotten one could no longer be removed. The reference is weak, so the listener does not
// prolong the record's life.
void CSGUIEntityAttributeListenerBase::Attach(const GameLogic::Creature& creature) {
    m_TargetPtr = creature.ThisWeakPtr();
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature.EntityAttr();
    m_record = record;
    if (!record) {
        return;
    }
    record->OnUlongChangeEvent->AddListener({this, &CSGUIEntityAttributeListenerBase::OnUlongChange});
    record->OnUIntChangeEvent->AddListener({this, &CSGUIEntityAttributeListenerBase::OnUIntChange});
    record->OnIntChangeEvent->AddListener({this, &CSGUIEntityAttributeListenerBase::OnIntChange});
}

void CSGUIEntityAttributeListenerBase::Detach() {
    // Locks m_record directly and not through Record(), because a recycled creature's record still
    // carries the handlers and they have to come off. The lock also keeps the record alive through
    // the three removals.
    if (const std::shared_ptr<NetWorkUnit::NetAttributeBase> record = m_record.lock()) {
        record->OnUlongChangeEvent->RemoveListener({this, &CSGUIEntityAttributeListenerBase::OnUlongChange});
        record->OnUIntChangeEvent->RemoveListener({this, &CSGUIEntityAttributeListenerBase::OnUIntChange});
        record->OnIntChangeEvent->RemoveListener({this, &CSGUIEntityAttributeListenerBase::OnIntChange});
    }
    // With both references emptied, a second Detach does nothing, so WillDestroy may follow an
    // earlier one.
    m_record.reset();
    m_TargetPtr = CreaturePtr();
}

// The pointer does not own the record: the temporary lock ends with the return. Use it within the
// current call and do not store it.
NetWorkUnit::NetAttributeBase* CSGUIEntityAttributeListenerBase::Record() const {
    // A recycled creature's record serves its next life: this listener no longer belongs to it.
    return m_TargetPtr.IsVaildSafe() ? m_record.lock().get() : nullptr;
}

void CSGUIEntityAttributeListener::Describe(engine::Type<CSGUIEntityAttributeListener>& type) {
    type.Field("m_HPBar", &CSGUIEntityAttributeListener::m_HPBar)
        .Field("m_MPBar", &CSGUIEntityAttributeListener::m_MPBar)
        .Field("m_HPBarValue", &CSGUIEntityAttributeListener::m_HPBarValue)
        .Field("m_FightValue", &CSGUIEntityAttributeListener::m_FightValue)
        .Field("m_LevelValue", &CSGUIEntityAttributeListener::m_LevelValue);
}

// Notes once which widgets are assigned; the drawing code tests these flags and not the handles.
// They start false, so a SetTarget before waking draws nothing, and a widget assigned after waking
// stays unused.
void CSGUIEntityAttributeListener::DidWake() {
    m_HPBar_flag = static_cast<bool>(m_HPBar);
    m_MPBar_flag = static_cast<bool>(m_MPBar);
    m_HPBarValue_flag = static_cast<bool>(m_HPBarValue);
    m_FightValue_flag = static_cast<bool>(m_FightValue);
    m_LevelValue_flag = static_cast<bool>(m_LevelValue);
}

bool CSGUIEntityAttributeListener::TargetIsPlayer() const {
    const engine::Handle<GameLogic::Creature> creature = Target().Object();
    if (!creature) {
        return false;
    }
    const ConfigData::eEntityType type = creature->EntityType();
    return type == ConfigData::eEntityType::TYPE_MAIN_PLAYER ||
           type == ConfigData::eEntityType::TYPE_OTHER_PLAYER;
}

// Detaches before the lookup, so that a handle without a creature still ends the old subscription;
// the widgets then keep what they last showed.
void CSGUIEntityAttributeListener::SetTarget(std::int64_t handle) {
    Detach();
    m_EntityHandle = handle;
    const engine::Handle<GameLogic::EntityManager> manager = GameLogic::EntityManager::Instance();
    engine::Handle<GameLogic::Creature> creature;
    if (!manager || !manager->FindEntity(handle, creature)) {
        return;
    }
    Attach(*creature);
    const NetWorkUnit::NetAttributeBase* record = Record();
    if (!record) {
        return;
    }
    const double hp = static_cast<double>(record->GetULong(kHP));
    if (m_HPBar_flag) {
        SetBar(m_HPBar, hp, static_cast<double>(record->GetULong(kMaxHP)));
    }
    if (m_HPBarValue_flag) {
        Show(m_HPBarValue, record->GetULong(kHP));
    }
    if (TargetIsPlayer()) {
        if (m_MPBar_flag) {
            SetBar(m_MPBar, static_cast<double>(record->GetULong(kMP)),
                   static_cast<double>(record->GetULong(kMaxMP)));
        }
        if (m_FightValue_flag) {
            Show(m_FightValue, record->GetULong(kFightValue));
        }
    }
    if (m_LevelValue_flag) {
        Show(m_LevelValue, record->GetInt(kLevel));
    }
}

void CSGUIEntityAttributeListener::OnUlongChange(int key, std::uint64_t newvalue,
                                                 std::uint64_t /*oldvalue*/) {
    const NetWorkUnit::NetAttributeBase* record = Record();
    if (!record) {
        return;
    }
    // The changed number comes from the event and its partner from the record. With a bar Max of
    // 100, HP falling to 50 of 200 animates to 25; the maximum then falling to 100 animates to 50.
    if (key == kHP) {
        if (m_HPBar_flag) {
            AnimateBar(m_HPBar, static_cast<double>(newvalue), static_cast<double>(record->GetULong(kMaxHP)));
        }
        if (m_HPBarValue_flag) {
            Show(m_HPBarValue, newvalue);
        }
    } else if (key == kMaxHP && m_HPBar_flag) {
        AnimateBar(m_HPBar, static_cast<double>(record->GetULong(kHP)), static_cast<double>(newvalue));
    }
}

void CSGUIEntityAttributeListener::OnUIntChange(int key, std::uint32_t newvalue, std::uint32_t /*oldvalue*/) {
    const NetWorkUnit::NetAttributeBase* record = Record();
    if (!record) {
        return;
    }
    if (key == kMP && m_MPBar_flag) {
        AnimateBar(m_MPBar, newvalue, static_cast<double>(record->GetULong(kMaxMP)));
    } else if (key == kMaxMP && m_MPBar_flag) {
        AnimateBar(m_MPBar, static_cast<double>(record->GetULong(kMP)), newvalue);
    } else if (key == kFightValue && m_FightValue_flag && TargetIsPlayer()) {
        Show(m_FightValue, newvalue);
    }
}

void CSGUIEntityAttributeListener::OnIntChange(int key, std::int32_t newvalue, std::int32_t /*oldvalue*/) {
    if (key == kLevel && m_LevelValue_flag && Record()) {
        Show(m_LevelValue, newvalue);
    }
}

// These widgets are not optional as in the other listener: DidStart and the handlers use them
// without flags, so all five have to be assigned.
void CSGUIPlayerAttributeListener::Describe(engine::Type<CSGUIPlayerAttributeListener>& type) {
    type.Field("m_HPBar", &CSGUIPlayerAttributeListener::m_HPBar)
        .Field("m_MPBar", &CSGUIPlayerAttributeListener::m_MPBar)
        .Field("m_HPBarValue", &CSGUIPlayerAttributeListener::m_HPBarValue)
        .Field("m_FightValue", &CSGUIPlayerAttributeListener::m_FightValue)
        .Field("m_LevelValue", &CSGUIPlayerAttributeListener::m_LevelValue);
}

// Throws before touching any state, so a mistaken call leaves the current attachment working.
void CSGUIPlayerAttributeListener::SetTarget(std::int64_t /*handle*/) {
    throw engine::Error(
        "CSGUIPlayerAttributeListener.SetTarget is not implemented: it follows the main player");
}

void CSGUIPlayerAttributeListener::DidStart() {
    const engine::Handle<GameLogic::Creature> player = GameState::PlayerAvatarControl::PlayerAvatar();
    // HasPlayer() is tested first, and the short circuit keeps player from being dereferenced
    // without one. The throw comes before Attach, so this failure leaves no handlers behind.
    if (!GameState::PlayerAvatarControl::HasPlayer() || !player->EntityAttr()) {
        throw engine::NullError("{0}: the player attribute listener starts without a main player",
                                GetNode().Name());
    }
    Attach(*player);
    const NetWorkUnit::NetAttributeBase& record = *player->EntityAttr();
    // Require runs before m_HPBar->Max is read, because C++17 evaluates the object of a call
    // before its arguments. An HPRatio() of 0.5 with Max 100 sets 50.
    engine::Require(m_HPBar, GetNode()).SetValue(engine::Truncate(player->HPRatio() * m_HPBar->Max));
    Show(engine::Require(m_HPBarValue, GetNode()), record.GetULong(kHP));
    SetBar(m_MPBar, record.GetInt(kMP), record.GetUInt(kMaxMP));
    Show(engine::Require(m_FightValue, GetNode()), record.GetLong(kFightValue));
    Show(engine::Require(m_LevelValue, GetNode()), record.GetInt(kLevel));
}

void CSGUIPlayerAttributeListener::OnUlongChange(int key, std::uint64_t newvalue,
                                                 std::uint64_t /*oldvalue*/) {
    // The maximum comes from the creature's MAXHP() and not from the record, so the creature
    // itself must still be there too.
    const engine::Handle<GameLogic::Creature> player = Target().Object();
    if (key != kHP || !Record() || !player) {
        return;
    }
    AnimateBar(m_HPBar, static_cast<double>(newvalue), static_cast<double>(player->MAXHP()));
    Show(m_HPBarValue, newvalue);
}

void CSGUIPlayerAttributeListener::OnUIntChange(int key, std::uint32_t newvalue, std::uint32_t /*oldvalue*/) {
    const NetWorkUnit::NetAttributeBase* record = Record();
    if (!record) {
        return;
    }
    if (key == kMP) {
        AnimateBar(m_MPBar, newvalue, record->GetUInt(kMaxMP));
    } else if (key == kFightValue) {
        Show(m_FightValue, newvalue);
    } else if (key == kMaxMP) {
        AnimateBar(m_MPBar, record->GetInt(kMP), record->GetUInt(kMaxMP));
    }
}

void CSGUIPlayerAttributeListener::OnIntChange(int key, std::int32_t newvalue, std::int32_t /*oldvalue*/) {
    if (key == kLevel && Record()) {
        Show(m_LevelValue, newvalue);
    }
}

}  // namespace CSGUI
