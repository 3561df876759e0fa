#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/handle.h"
#include "engine/lua/bindings.h"
#include "entity/creature/creature.h"

/// The frame of the entity facade's calls on one creature. Scripts name a creature by its lookup id, never by
/// the object: each call looks the id up afresh, so an id whose creature has gone raises an error that names
/// the call and the id instead of reaching a recycled object.
///
///     BindCreatureCall<"Creature_PauseAI", &Creature::PauseAI>(api);
///
/// binds `EntityInterface.Creature_PauseAI(id)`; the arguments after the id and the results are the
/// operation's own, out-parameters included.

namespace GameLogic {

/// A call's script name as a template argument.
template <std::size_t N>
struct CallName {
    // A literal converts, which is the point.
    // NOLINTNEXTLINE(google-explicit-constructor)
    constexpr CallName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view View() const { return {chars, N - 1}; }

    char chars[N]{};
};

/// The creature of a lookup id. Raises "<call> object not found<id>" when none has it.
Creature& CreatureOfCall(std::string_view call, int id);

/// The creature of a lookup id, or null after the log line "<call> unable to find creatue <id>".
Creature* CreatureOrLog(std::string_view call, int id);

namespace detail {

template <class Target>
Target& CreatureAs(Creature& creature) {
    if constexpr (std::is_base_of_v<Target, Creature>) {
        return creature;
    } else {
        return engine::Require(dynamic_cast<Target*>(&creature));
    }
}

template <CallName Name, auto Operation, class Signature = decltype(Operation)>
struct CreatureCall;

template <CallName Name, auto Operation, class R, class C, class... Args>
struct CreatureCall<Name, Operation, R (C::*)(Args...)> {
    static R Call(int id, Args... args) {
        return (CreatureAs<C>(CreatureOfCall(Name.View(), id)).*Operation)(std::forward<Args>(args)...);
    }
};

template <CallName Name, auto Operation, class R, class C, class... Args>
struct CreatureCall<Name, Operation, R (C::*)(Args...) const> {
    static R Call(int id, Args... args) {
        return (CreatureAs<C>(CreatureOfCall(Name.View(), id)).*Operation)(std::forward<Args>(args)...);
    }
};

/// A function whose first parameter is the creature.
template <CallName Name, auto Operation, class R, class C, class... Args>
struct CreatureCall<Name, Operation, R (*)(C&, Args...)> {
    static R Call(int id, Args... args) {
        return Operation(CreatureAs<C>(CreatureOfCall(Name.View(), id)), std::forward<Args>(args)...);
    }
};

/// A setter, which answers the value it was given.
template <CallName Name, auto Operation, class Signature = decltype(Operation)>
struct CreatureSetter;

template <CallName Name, auto Operation, class C, class Value>
struct CreatureSetter<Name, Operation, void (C::*)(Value)> {
    static Value Call(int id, Value value) {
        (CreatureAs<C>(CreatureOfCall(Name.View(), id)).*Operation)(value);
        return value;
    }
};

}  // namespace detail

template <CallName Name, auto Operation>
void BindCreatureCall(engine::lua::ClassBinder<void>& facade) {
    facade.Static(Name.View(), &detail::CreatureCall<Name, Operation>::Call);
}

template <CallName Name, auto Operation>
void BindCreatureSetter(engine::lua::ClassBinder<void>& facade) {
    facade.Static(Name.View(), &detail::CreatureSetter<Name, Operation>::Call);
}

}  // namespace GameLogic
