/*
 * Exposes the attribute records and their change events to Lua. The shared accessors, events and
 * entity methods are bound by hand, while the slot properties are generated from the same slot
 * lists that declare the C++ accessors. A slot added to one of those lists thus reaches scripts
 * without an edit here.
 */
#include "engine/lua/bindings.h"
#include "net/attributes/actor_attr.h"

namespace NetWorkUnit {
namespace {

// Gives every event type the same script interface. `.template` is required because the type
// returned by Class depends on `Event`.
template <class Event>
void BindEvent(lua::Binder& lua, std::string_view name) {
    lua.Class<Event>(name)
        .template Constructor<>()
        .Method("AddListener", &Event::AddListener)
        .Method("RemoveListener", &Event::RemoveListener)
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Method("Invoke", &Event::Invoke);
}

}  // namespace

LUA_BINDINGS(lua) {
    BindEvent<OnIntChangeEVT>(lua, "OnIntChangeEVT");
    BindEvent<OnUIntChangeEVT>(lua, "OnUIntChangeEVT");
    BindEvent<OnLongChangeEVT>(lua, "OnLongChangeEVT");
    BindEvent<OnUlongChangeEVT>(lua, "OnUlongChangeEVT");
    BindEvent<OnStringChangeEVT>(lua, "OnStringChangeEVT");
    BindEvent<OnFloatChangeEVT>(lua, "OnFloatChangeEVT");

    using Record = NetAttributeBase;
    // The Guard names for int, uint, long and ulong are aliases of the plain getters; only
    // GetStringGuard has a function of its own. DoneAttrChange does nothing, but scripts can still
    // call it.
    lua.Class<Record>("NetAttributeBase")
        .Method("GetInt", &Record::GetInt)
        .Method("SetInt", &Record::SetInt)
        .Method("GetUInt", &Record::GetUInt)
        .Method("SetUInt", &Record::SetUInt)
        .Method("GetLong", &Record::GetLong)
        .Method("SetLong", &Record::SetLong)
        .Method("GetULong", &Record::GetULong)
        .Method("SetULong", &Record::SetULong)
        .Method("GetFloat", &Record::GetFloat)
        .Method("SetFloat", &Record::SetFloat)
        .Method("GetByte", &Record::GetByte)
        .Method("SetByte", &Record::SetByte)
        .Method("GetString", &Record::GetString)
        .Method("SetString", &Record::SetString)
        .Method("GetIntGuard", &Record::GetInt)
        .Method("GetUIntGuard", &Record::GetUInt)
        .Method("GetLongGuard", &Record::GetLong)
        .Method("GetULongGuard", &Record::GetULong)
        .Field("OnIntChangeEvent", &Record::OnIntChangeEvent)
        .Field("OnUIntChangeEvent", &Record::OnUIntChangeEvent)
        .Field("OnLongChangeEvent", &Record::OnLongChangeEvent)
        .Field("OnUlongChangeEvent", &Record::OnUlongChangeEvent)
        .Field("OnStringChangeEvent", &Record::OnStringChangeEvent)
        .Field("OnFloatChangeEvent", &Record::OnFloatChangeEvent)
        .Method("GetStringGuard", &Record::GetStringGuard)
        .Method("DoneAttrChange", [](Record&) {});

    // `guid` is bound without a setter, so SetGuid stays out of reach of scripts.
    lua.Class<entity_attr, Record>("entity_attr")
        .Property("guid", &entity_attr::guid)
        .Method("IsMoving", &entity_attr::IsMoving)
        .Method("UpdateMovePosition", &entity_attr::UpdateMovePosition);
}

// Uses `Record` and `binder` from the block that BIND_SLOTS opens, so those names must match. The
// slot's name becomes the property name, and renaming a slot breaks scripts that use the old one.
#define BIND_SLOT(name, Kind, index) binder.Property(#name, &Record::name, &Record::set_##name);
#define BIND_SLOTS(Type, SLOTS)                 \
    LUA_BINDINGS(lua) {                         \
        using Record = Type;                    \
        auto binder = lua.Class<Record>(#Type); \
        SLOTS(BIND_SLOT)                        \
    }

BIND_SLOTS(entity_attr, ENTITY_SLOTS)
BIND_SLOTS(creature_attr, CREATURE_SLOTS)
BIND_SLOTS(monster_attr, MONSTER_SLOTS)
BIND_SLOTS(actor_attr, ACTOR_SLOTS)

}  // namespace NetWorkUnit
