#include "engine/lua/bindings.h"

#include "engine/base/immortal.h"
#include "engine/lua/runtime.h"
#include "engine/scene/types/type_info.h"

namespace engine::lua {

std::vector<void (*)(Binder&)>& RegisteredBlocks() {
    return Immortal<std::vector<void (*)(Binder&)>>();
}

detail::Registration::Registration(void (*block)(Binder&)) {
    RegisteredBlocks().push_back(block);
}

void detail::AddMember(BoundClass& owner, Role role, std::string_view name, const Overload& overload) {
    const std::string key(name);
    const std::string label = owner.name == "_G" ? key : owner.name + "." + key;
    owner.MembersIn(role).try_emplace(key, owner.runtime, label).first->second.Add(overload);
}

void detail::AddConstant(BoundClass& owner, std::string_view name, const Value& value) {
    owner.constants.emplace_back(name, value);
}

void detail::AddConversion(BoundClass& owner, const Conversion& conversion) {
    owner.conversions.push_back(conversion);
}

void detail::AddDescribedFields(BoundClass& owner, const std::type_info& type) {
    bool any = false;
    for (const FieldInfo& field : TypeInfo::Of(type).Fields()) {
        if (!field.script || *field.script->described_by != type) {
            continue;
        }
        AddMember(owner, Role::Getter, field.script->name, field.script->read);
        if (field.script->write) {
            AddMember(owner, Role::Setter, field.script->name, *field.script->write);
        }
        any = true;
    }
    if (!any) {
        throw Error("{0} describes no field for scripts", owner.name);
    }
}

ClassBinder<void> Binder::Module(std::string_view name) {
    detail::BoundClass& module = Open(name, nullptr);
    module.is_module = true;
    return ClassBinder<void>(module);
}

detail::BoundClass& Binder::Open(std::string_view name, const std::type_info* type) {
    return m_runtime->classes.Open(name, type);
}

}  // namespace engine::lua
