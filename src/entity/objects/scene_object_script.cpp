#include "config/models/common_config_model.h"
#include "config/rows/combat/buff_rows.h"
#include "engine/base/error.h"
#include "engine/scene/transform.h"
#include "entity/objects/scene_object.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

using Slot = SceneObject::luaTableEvents;

namespace {

// The keys of the built-in reactions.
constexpr int kBodyKey = 4;
constexpr int kHPKey = 8;
constexpr int kMoveSpeedKey = 11;
constexpr int kMaxHPKey = 12;
constexpr int kStateKey = 47;

}  // namespace

void SceneObject::SetLuaTable(lua::Table table) {
    if (const std::shared_ptr<Lua::LuaMethodTable> earlier = std::exchange(_luaMethodTable, nullptr)) {
        earlier->Dispose();
    }
    auto callbacks = std::make_shared<Lua::LuaMethodTable>(std::move(table), LuaEventMax);
    entityScriptOptions =
        ConfigData::CommonConfigModel::GetEntityscriptoptions(static_cast<int>(mEntityType));
    if (entityScriptOptions) {
        // Entries past the last slot name no callback.
        const std::size_t count = std::min<std::size_t>(entityScriptOptions->events.size(), LuaEventMax);
        for (std::size_t slot = 0; slot < count; ++slot) {
            if (entityScriptOptions->events[slot]) {
                callbacks->SetMethod(static_cast<int>(slot), _luaFunctionNames[slot]);
            }
        }
    }
    _luaMethodTable = std::move(callbacks);
}

const lua::Table* SceneObject::GetLuaTable() const {
    return _luaMethodTable ? &_luaMethodTable->GetLuaTable() : nullptr;
}

void SceneObject::SetEntityAttr(engine::Shared<NetWorkUnit::entity_attr> record) {
    if (mEntityAttr) {
        UnbindAttrListeners(*mEntityAttr);
    }
    mEntityAttr = std::move(record);
    NetWorkUnit::entity_attr& bound = engine::Require(mEntityAttr);
    BindAttrListeners(bound);
    mEntityType = static_cast<ConfigData::eEntityType>(bound.type());
    mEntityID = bound.id();
}

namespace {

// A scene object is a component, which nobody shares and whose memory outlasts any call made on it: a
// listener calls it without a hold.
static_assert(engine::NeverShared<SceneObject>);

/// A record's listener that calls one of the object's virtual change members, so that a kind's override hears
/// the change. The member is part of the listener's type, so a change costs the object's id and a call
/// through its virtual table, and no member pointer to resolve. Two of one member and object are equal, as
/// removing a listener needs.
template <auto Member, class T>
class ChangeListener final : public engine::Delegate<void(int, T, T)>::Target {
public:
    using Listener = engine::Delegate<void(int, T, T)>;
    using Target = typename Listener::Target;

    static Listener Of(SceneObject& object) {
        return Listener(std::shared_ptr<Target>(new ChangeListener(object)));
    }

    void Call(int key, T new_value, T old_value) override {
        if (SceneObject* const object = m_object.Get()) [[likely]] {
            (object->*Member)(key, new_value, old_value);
        }
    }
    bool Equals(const Target& other) const override {
        return m_object == static_cast<const ChangeListener&>(other).m_object;
    }
    bool IsAlive() const override { return static_cast<bool>(m_object); }
    /// The object's memory outlasts any call made on it, so a list may call it without this target.
    typename Target::DirectCall Direct() const override { return {&Reach, m_object.Get(), m_object.Id()}; }

private:
    explicit ChangeListener(SceneObject& object) : m_object(&object) {}

    static void Reach(void* object, int key, T new_value, T old_value) {
        (static_cast<SceneObject*>(object)->*Member)(key, new_value, old_value);
    }

    engine::Handle<SceneObject> m_object;
};

using IntListener = ChangeListener<&SceneObject::OnIntChange, std::int32_t>;
using UIntListener = ChangeListener<&SceneObject::OnUIntChange, std::uint32_t>;
using LongListener = ChangeListener<&SceneObject::OnLongChange, std::int64_t>;
using ULongListener = ChangeListener<&SceneObject::OnUlongChange, std::uint64_t>;

}  // namespace

void SceneObject::BindAttrListeners(NetWorkUnit::entity_attr& record) {
    m_int_reaction_slots.reset();
    AddIntReactionSlots(m_int_reaction_slots);
    record.OnIntChangeEvent->AddListener(IntListener::Of(*this));
    record.OnUIntChangeEvent->AddListener(UIntListener::Of(*this));
    record.OnLongChangeEvent->AddListener(LongListener::Of(*this));
    record.OnUlongChangeEvent->AddListener(ULongListener::Of(*this));
}

void SceneObject::UnbindAttrListeners(NetWorkUnit::entity_attr& record) {
    record.OnIntChangeEvent->RemoveListener(IntListener::Of(*this));
    record.OnUIntChangeEvent->RemoveListener(UIntListener::Of(*this));
    record.OnLongChangeEvent->RemoveListener(LongListener::Of(*this));
    record.OnUlongChangeEvent->RemoveListener(ULongListener::Of(*this));
}

namespace {

bool IsListed(const ConfigData::entityscriptoptions* options, int key) {
    return options && options->attr_change_event_lookup && options->attr_change_event_lookup->contains(key);
}

/// Whether the script that listens to the key answers non-zero. Apart, so that the changes of keys that it
/// does not hear, nearly all of them, carry none of the call.
template <typename T>
[[gnu::noinline]] bool ScriptAnswers(const std::shared_ptr<Lua::LuaMethodTable>& methods, int key,
                                     T new_value, T old_value) {
    // Held while the script is called, which may drop it.
    const std::shared_ptr<Lua::LuaMethodTable> table = methods;
    return table->Callable(static_cast<int>(Slot::OnAttrChange_i)) &&
           table->CallIntRet(Slot::OnAttrChange_i, key, new_value, old_value) != 0;
}

/// Whether the script takes an attribute change itself, so the object's own handler must not run: always
/// when the object has no script table, else when the script listens to the key and returns non-zero.
template <typename T>
bool ScriptTakesAttrChange(const std::shared_ptr<Lua::LuaMethodTable>& methods,
                           const ConfigData::entityscriptoptions* options, int key, T new_value,
                           T old_value) {
    return !methods || (IsListed(options, key) && ScriptAnswers(methods, key, new_value, old_value));
}

/// Whether the kind's handler reacts to an int change of the key: a client key always reaches it.
bool ReactsTo(const SceneObject::IntSlotSet& slots, int key) {
    return key < 0 || static_cast<std::size_t>(key) >= slots.size() ||
           slots.test(static_cast<std::size_t>(key));
}

/// An int change of a key that the script hears: the kind's handler has it only when the script does not
/// take it. Apart, so that the changes of the other keys, nearly all of them, carry none of the call.
[[gnu::noinline]] void RouteHeardIntChange(SceneObject& object,
                                           const std::shared_ptr<Lua::LuaMethodTable>& methods,
                                           const SceneObject::IntSlotSet& slots, int key,
                                           std::int32_t new_value, std::int32_t old_value) {
    if (!ScriptAnswers(methods, key, new_value, old_value) && ReactsTo(slots, key)) {
        object.IntAttrChangeHandler(key, old_value);
    }
}

}  // namespace

void SceneObject::OnIntChange(int key, std::int32_t new_value, std::int32_t old_value) {
    if (!_luaMethodTable) {
        return;
    }
    if (IsListed(entityScriptOptions, key)) [[unlikely]] {
        RouteHeardIntChange(*this, _luaMethodTable, m_int_reaction_slots, key, new_value, old_value);
        return;
    }
    // Most changes are of slots that no handler of the kind reacts to, and leave here.
    if (ReactsTo(m_int_reaction_slots, key)) {
        IntAttrChangeHandler(key, old_value);
    }
}

void SceneObject::OnUIntChange(int key, std::uint32_t new_value, std::uint32_t old_value) {
    if (ScriptTakesAttrChange(_luaMethodTable, entityScriptOptions, key, new_value, old_value)) {
        return;
    }
    UIntAttrChangeHandler(key, old_value);
}

void SceneObject::OnLongChange(int key, std::int64_t new_value, std::int64_t old_value) {
    const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable;
    if (table && IsListed(entityScriptOptions, key)) {
        table->Call(Slot::OnAttrChange_i, key, new_value, old_value);
    }
}

void SceneObject::OnUlongChange(int key, std::uint64_t new_value, std::uint64_t old_value) {
    const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable;
    if (!table) {
        return;
    }
    if (IsListed(entityScriptOptions, key)) {
        table->Call(Slot::OnAttrChange_i, key, new_value, old_value);
    }
    if (key == kMaxHPKey) {
        // The script may have let the record go.
        if (const engine::Shared<NetWorkUnit::entity_attr> record = mEntityAttr) {
            const std::uint64_t hp = record->GetULong(kHPKey);
            OnHPChange(hp, hp);
        }
    } else if (key == kHPKey) {
        OnHPChange(new_value, old_value);
    }
}

void SceneObject::OnStringChange(int key, const engine::OptionalText& old_value,
                                 const engine::OptionalText& new_value) {
    const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable;
    if (table && IsListed(entityScriptOptions, key)) {
        table->Call(Slot::OnAttrChange_i, key, new_value, old_value);
    }
}

void SceneObject::OnDoneChange() {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnAttrChange_i);
    }
}

void SceneObject::AddIntReactionSlots(IntSlotSet& slots) const {
    slots.set(kStateKey).set(kBodyKey);
}

bool SceneObject::IntAttrChangeHandler(int key, std::int32_t old_value) {
    // The record is held only for the keys that react, since most changes are of others.
    if (key != kStateKey && key != kBodyKey) {
        return false;
    }
    const engine::Shared<NetWorkUnit::entity_attr> record = mEntityAttr;
    if (!record) {
        return false;
    }
    if (key == kStateKey) {
        OnStateChange(static_cast<std::uint32_t>(record->GetInt(kStateKey)),
                      static_cast<std::uint32_t>(old_value));
    } else {
        ChangeBody(record->body());
    }
    return true;
}

bool SceneObject::UIntAttrChangeHandler(int key, std::uint32_t old_value) {
    if (key != kMoveSpeedKey) {
        return false;
    }
    const engine::Shared<NetWorkUnit::entity_attr> record = mEntityAttr;
    if (!record) {
        return false;
    }
    // Both as they travel: a speed beyond the signed range wraps as it did on the wire.
    OnMoveSpeedChange(static_cast<std::int32_t>(record->GetUInt(kMoveSpeedKey)),
                      static_cast<std::int32_t>(old_value));
    return true;
}

void SceneObject::OnRemoveEvent() {
    mIsRemoveCalled = true;
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnRemove_i);
    }
}

void SceneObject::OnDestroyLua() {
    const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable;
    if (!table) {
        return;
    }
    table->Call(Slot::OnDestroy_i);
    // The script may have bound a new table meanwhile; only the one that heard "OnDestroy" goes.
    table->Dispose();
    if (_luaMethodTable == table) {
        _luaMethodTable = nullptr;
    }
}

void SceneObject::OnAbnormalEvent(std::int32_t index, bool flag) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnAbnormalChange_i, index, flag);
    }
}

void SceneObject::OnCommandEnd(std::int32_t type) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandEnd_i, type);
    }
}

void SceneObject::OnCommandStop(std::int32_t type) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandStop_i, type);
    }
}

void SceneObject::OnMoveCommandStart(std::int32_t type, engine::Vector3 target) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandMoveStart_i, type, GetPosition3D(), target);
    }
}

void SceneObject::OnMoveCommandEnd(std::int32_t type) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandMoveEnd_i, type, GetPosition3D());
    }
}

void SceneObject::OnMoveCommandStop(std::int32_t type, std::int32_t next_type) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandMoveStop_i, type, next_type, GetPosition3D());
    }
}

void SceneObject::OnSkillCommandEnd(std::int32_t type, std::int32_t skill_id) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandSkillEnd_i, type, skill_id);
    }
}

void SceneObject::OnSkillCommandStop(std::int32_t type, std::int32_t skill_id) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnCommandSkillStop_i, type, skill_id);
    }
}

void SceneObject::OnSkillUseSuccess(std::int32_t skill_id) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnSkillUseSuccess_i, skill_id);
    }
}

void SceneObject::OnTeleportEvent(bool flag, std::uint8_t type, std::uint16_t action_id) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnTeleportEvent_i, flag, static_cast<int>(type), static_cast<int>(action_id));
    }
}

void SceneObject::OnAIManagerEvent(bool flag) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnAIManagerEvent_i, flag);
    }
}

void SceneObject::OnEntityEvent(eEntityEvent id) {
    if (const std::shared_ptr<Lua::LuaMethodTable> table = _luaMethodTable) {
        table->Call(Slot::OnEntityEvent_i, static_cast<std::int32_t>(id));
    }
}

void SceneObject::OnAIStopped(int /*aimanager_index*/, int /*state*/) {
    throw engine::Error("OnAIStopped is not implemented for {0}", Description().Name());
}

}  // namespace GameLogic
