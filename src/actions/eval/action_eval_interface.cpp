/*
 * Gives scripts typed entry points to the global variable tables and to the registry of evaluation
 * trees. The setters forward to ActionVariable, where the C++ type of the argument selects the
 * table, so the type suffix in the script-side name decides where a value lands. Registration goes
 * to the ActionEvalManagerGroup instance instead, so it depends on that component being there.
 */
#include "actions/eval/action_eval_interface.h"

#include "actions/eval/action_eval_manager.h"
#include "actions/eval/action_variable.h"
#include "engine/base/error.h"
#include "engine/lua/bindings.h"

namespace ActionSystem {

// Distinct names in place of overloads let the bindings take each address without a cast. Key 5
// set here and again through the uint setter makes two independent entries, and a comparison with
// an int attribute reads this one.
void ActionEvalInterface::Set_GlobalVariable_int(std::int32_t key, std::int32_t value) {
    ActionVariable::Set(key, value);
}
void ActionEvalInterface::Set_GlobalVariable_uint(std::int32_t key, std::uint32_t value) {
    ActionVariable::Set(key, value);
}
void ActionEvalInterface::Set_GlobalVariable_long(std::int32_t key, std::int64_t value) {
    ActionVariable::Set(key, value);
}
void ActionEvalInterface::Set_GlobalVariable_ulong(std::int32_t key, std::uint64_t value) {
    ActionVariable::Set(key, value);
}
void ActionEvalInterface::Set_GlobalVariable_float(std::int32_t key, float value) {
    ActionVariable::Set(key, value);
}
void ActionEvalInterface::Set_GlobalVariable_string(std::int32_t key, std::string value) {
    ActionVariable::Set(key, std::move(value));
}
// An empty array is stored like any other: a membership test on it then answers false, whereas a
// key that was never set raises.
void ActionEvalInterface::Set_GlobalVariable_List_int(std::int32_t key, std::vector<std::int32_t> items) {
    ActionVariable::SetList(key, std::move(items));
}
void ActionEvalInterface::Set_GlobalVariable_List_uint(std::int32_t key, std::vector<std::uint32_t> items) {
    ActionVariable::SetList(key, std::move(items));
}
void ActionEvalInterface::Set_GlobalVariable_List_long(std::int32_t key, std::vector<std::int64_t> items) {
    ActionVariable::SetList(key, std::move(items));
}
void ActionEvalInterface::Set_GlobalVariable_List_ulong(std::int32_t key, std::vector<std::uint64_t> items) {
    ActionVariable::SetList(key, std::move(items));
}
void ActionEvalInterface::Set_GlobalVariable_List_float(std::int32_t key, std::vector<float> items) {
    ActionVariable::SetList(key, std::move(items));
}
void ActionEvalInterface::Set_GlobalVariable_List_string(std::int32_t key, std::vector<std::string> items) {
    ActionVariable::SetList(key, std::move(items));
}

// Calling again with the same name binds the new tree to the manager already there, so conditions
// that hold that manager follow the change.
void ActionEvalInterface::Set_ActionEvalManager(const std::string& name, const std::string& treeName) {
    engine::Require(ActionEvalManagerGroup::Instance()).SetEvalManager(name, treeName);
}

// The strings are the names that scripts call, so renaming one breaks scripts while the C++ still
// compiles.
LUA_BINDINGS(lua) {
    using I = ActionEvalInterface;
    lua.Statics("ActionEvalInterface")
        .Static("Set_GlobalVariable_int", &I::Set_GlobalVariable_int)
        .Static("Set_GlobalVariable_uint", &I::Set_GlobalVariable_uint)
        .Static("Set_GlobalVariable_long", &I::Set_GlobalVariable_long)
        .Static("Set_GlobalVariable_ulong", &I::Set_GlobalVariable_ulong)
        .Static("Set_GlobalVariable_float", &I::Set_GlobalVariable_float)
        .Static("Set_GlobalVariable_string", &I::Set_GlobalVariable_string)
        .Static("Set_GlobalVariable_List_int", &I::Set_GlobalVariable_List_int)
        .Static("Set_GlobalVariable_List_uint", &I::Set_GlobalVariable_List_uint)
        .Static("Set_GlobalVariable_List_long", &I::Set_GlobalVariable_List_long)
        .Static("Set_GlobalVariable_List_ulong", &I::Set_GlobalVariable_List_ulong)
        .Static("Set_GlobalVariable_List_float", &I::Set_GlobalVariable_List_float)
        .Static("Set_GlobalVariable_List_string", &I::Set_GlobalVariable_List_string)
        .Static("Set_ActionEvalManager", &I::Set_ActionEvalManager);
}

}  // namespace ActionSystem
