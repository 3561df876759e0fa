#include "engine/lua/userdata.h"

#include <new>

#include <lua.hpp>

#include "engine/lua/runtime.h"

namespace engine::lua {
namespace {

struct BoxedObject {
    ObjectRef object;
    ObjectClass* object_class = nullptr;
};

/// Our userdata begin with an address that stands for their content. That is much quicker to check than a
/// metatable, and no script can write to a userdata's bytes.
template <class Content>
struct Tagged {
    static inline char s_tag = 0;

    const char* tag = &s_tag;
    Content content;
};

template <class Content>
Content* ContentAt(lua_State* thread, int index) {
    auto* tagged = static_cast<Tagged<Content>*>(lua_touserdata(thread, index));
    if (!tagged || lua_objlen(thread, index) != sizeof(*tagged) || tagged->tag != &Tagged<Content>::s_tag) {
        return nullptr;
    }
    return &tagged->content;
}

template <class Content>
Content& PushNew(lua_State* thread) {
    return (new (lua_newuserdata(thread, sizeof(Tagged<Content>))) Tagged<Content>())->content;
}

/// An object's class changes while its constructors and destructors run.
ObjectClass& CurrentClass(Runtime& runtime, const BoxedObject& box, const Object& object) {
    return box.object_class->IsClassOf(object) ? *box.object_class : runtime.classes.ClassOf(object);
}

}  // namespace

double BoxedInteger::ToDouble() const {
    return is_signed ? static_cast<double>(static_cast<std::int64_t>(bits)) : static_cast<double>(bits);
}

std::string BoxedInteger::ToString() const {
    return is_signed ? std::to_string(static_cast<std::int64_t>(bits)) : std::to_string(bits);
}

const BoxedInteger* IntegerAt(const Stack& stack, int index) {
    return ContentAt<BoxedInteger>(stack.Thread(), index);
}

void PushInteger(Stack& stack, BoxedInteger integer) {
    PushNew<BoxedInteger>(stack.Thread()) = integer;
    PushAnchored(stack, stack.GetRuntime().integer_metatable);
    lua_setmetatable(stack.Thread(), -2);
}

std::string ObjectClassNameAt(const Stack& stack, int index) {
    const auto* box = ContentAt<BoxedObject>(stack.Thread(), index);
    return box ? box->object_class->Name() : std::string();
}

int CollectObject(Stack& stack) {
    if (auto* box = ContentAt<BoxedObject>(stack.Thread(), 1)) {
        stack.GetRuntime().collected.push_back(std::exchange(box->object, {}));
    }
    return 0;
}

bool Stack::IsObject(int index) const {
    return ContentAt<BoxedObject>(m_thread, index) != nullptr;
}

Object* Stack::TryObject(int index) const {
    const auto* box = ContentAt<BoxedObject>(m_thread, index);
    return box ? box->object.Get() : nullptr;
}

namespace {

/// Null for nil; raises for a destroyed object and for anything else that is not of that class. Inlined
/// into both of its callers, which bound methods reach on every call.
[[gnu::always_inline]] inline void* ObjectOrNil(const Stack& stack, int index, const ClassKey& key) {
    Runtime& runtime = stack.GetRuntime();
    if (const auto* box = ContentAt<BoxedObject>(stack.Thread(), index)) {
        Object* object = box->object.Get();
        if (!object) {
            throw NullError("the {0} has been destroyed", box->object_class->Name());
        }
        ObjectClass& object_class = CurrentClass(runtime, *box, *object);
        if (void* cast = object_class.Cast(*object, key)) {
            return cast;
        }
        if (const detail::Conversion* conversion = object_class.FindConversion(key)) {
            return key.cast(conversion->convert(*object, conversion->target));
        }
    } else if (stack.IsNil(index)) {
        return nullptr;
    }
    stack.ThrowExpected(index, runtime.classes.NameOf(key.type));
}

}  // namespace

void* Stack::ToObject(int index, const ClassKey& key) const {
    return ObjectOrNil(*this, index, key);
}

void* detail::RequireObject(Stack& stack, int index, const ClassKey& key) {
    void* object = ObjectOrNil(stack, index, key);
    if (!object) {
        stack.ThrowExpected(index, stack.GetRuntime().classes.NameOf(key.type));
    }
    return object;
}

Match Stack::FitsObject(int index, const ClassKey& key) const {
    const auto* box = ContentAt<BoxedObject>(m_thread, index);
    if (!box) {
        return IsNil(index) ? Match::Loose : Match::No;
    }
    Object* object = box->object.Get();
    if (!object) {
        // Let it be chosen, so that the error says what is wrong.
        return Match::Loose;
    }
    ObjectClass& object_class = CurrentClass(*m_runtime, *box, *object);
    if (object_class.Cast(*object, key)) {
        return Match::Exact;
    }
    return object_class.FindConversion(key) ? Match::Loose : Match::No;
}

void Stack::PushObject(const Object* object) {
    if (!object || !object->Id().IsAlive()) {
        PushNil();
        return;
    }
    const int key = static_cast<int>(object->Id().index);
    PushAnchored(*this, m_runtime->userdata_cache);
    lua_rawgeti(m_thread, -1, key);

    auto* box = ContentAt<BoxedObject>(m_thread, -1);
    const bool is_known = box && box->object.Get() == object;
    if (!is_known || !box->object_class->IsClassOf(*object)) {
        ObjectClass& object_class = m_runtime->classes.ClassOf(*object);
        if (!is_known) {
            Pop();
            box = &PushNew<BoxedObject>(m_thread);
        }
        // The metatable comes first: without its finaliser a filled box would leak the object.
        m_runtime->classes.PushMetatable(*this, object_class);
        lua_setmetatable(m_thread, -2);
        *box = {ObjectRef(const_cast<Object*>(object)), &object_class};
        PushCopy(-1);
        lua_rawseti(m_thread, -3, key);
    }
    lua_remove(m_thread, -2);
}

}  // namespace engine::lua
