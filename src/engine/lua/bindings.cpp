#include "engine/lua/bindings.h"

#include "engine/base/immortal.h"
#include "engine/lua/runtime.h"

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

ClassBinder<void> Binder::Module(std::string_view name) {
    detail::BoundClass& module = Open(name, nullptr);
    module.is_module = true;
    return ClassBinder<void>(module);
}

detail::BoundClass& Binder::Open(std::string_view name, const std::type_info* type) {
    return m_runtime->classes.Open(name, type);
}

}  // namespace engine::lua
