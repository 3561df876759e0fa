/*
 * Carries a script call into native code and its failure back out. Each Member owns one Lua
 * closure whose upvalue points back at it; the closure enters Trampoline, which picks a candidate
 * by argument count and, if several remain, by score, and then invokes it. Exceptions end in
 * Trampoline, which leaves a message on the stack and raises it as a Lua error.
 */
#include "engine/lua/member.h"

#include <algorithm>

#include <lua.hpp>

#include "engine/base/text/text.h"
#include "engine/lua/runtime.h"

namespace engine::lua {
namespace {

/// While a coroutine calls native code, the calls back into scripts use its stack.
class RunningThread {
public:
    RunningThread(Runtime& runtime, lua_State* thread)
        : m_runtime(runtime), m_previous(std::exchange(runtime.running, thread)) {}
    RunningThread(const RunningThread&) = delete;
    RunningThread& operator=(const RunningThread&) = delete;
    // Calls nest, so the thread that ran before is put back rather than cleared.
    ~RunningThread() { m_runtime.running = m_previous; }

private:
    Runtime& m_runtime;
    lua_State* m_previous;
};

// The message must not be text owned by the Lua stack, since the stack is emptied before the
// message is copied onto it.
void ReplaceStackWith(Stack& stack, std::string_view message) {
    stack.SetTop(0);
    stack.PushText(message);
}

}  // namespace

detail::Overload detail::DescribeRaw(RawFunction function) {
    const auto invoke = [](Stack& stack, const ErasedPointer& target) {
        return target.As<RawFunction>()(stack);
    };
    // An accessor lists no parameters and takes the rest, so a raw function accepts any number of
    // arguments and checks them itself.
    return MakeAccessor(invoke, function);
}

void Member::Add(const detail::Overload& overload) {
    Candidate candidate{overload};
    for (const detail::Parameter& parameter : overload.parameters) {
        if (parameter.fits) {
            ++candidate.named;
            // `required` ends as the position of the last parameter that must be given. For (a,
            // optional b, c) it goes 1, 1, 3, so b cannot be left out; for (a, optional b) it
            // stays 1 while `named` is 2.
            candidate.required = parameter.may_be_absent ? candidate.required : candidate.named;
        }
    }
    m_candidates.push_back(candidate);
}

void Member::AddAllOf(const Member& other) {
    // `other` must be a different member, as a vector cannot insert a range of itself. The added
    // candidates come after the present ones, which win ties in Choose.
    m_candidates.insert(m_candidates.end(), other.m_candidates.begin(), other.m_candidates.end());
}

int Member::ParameterCount() const {
    // Needs at least one candidate. Out-parameters are not counted.
    return std::ranges::max(m_candidates, {}, &Candidate::named).named;
}

void Member::PushFunction(Stack& stack) {
    if (m_function == 0) {
        // A full userdata rather than a light one: LuaJIT hands out its address in fewer steps.
        *static_cast<Member**>(lua_newuserdata(stack.Thread(), sizeof(Member*))) = this;
        lua_pushcclosure(stack.Thread(), &Trampoline, 1);
        m_function = Anchor(stack);
    }
    PushAnchored(stack, m_function);
}

int Member::Trampoline(lua_State* thread) {
    const Member& member = **static_cast<const Member* const*>(lua_touserdata(thread, lua_upvalueindex(1)));
    const int count = lua_gettop(thread);
    Stack stack(thread, member.m_runtime);
    try {
        // The guard ends with the try block, so the previous thread is running again before a
        // handler builds its message.
        const RunningThread running(member.m_runtime, thread);
        const Candidate& first = member.m_candidates.front();
        const bool is_plain = member.m_candidates.size() == 1 && first.Takes(count);
        const detail::Overload& overload = is_plain ? first.overload : member.Choose(stack, count);
        return overload.invoke(stack, overload.target);
    } catch (const TypeError& error) {
        // Beyond the arguments lie the items of a table that was being read, or a callback's result.
        const std::string what = error.index <= count ? Format("argument #{0} to", error.index) : "value in";
        ReplaceStackWith(stack, Format("bad {0} '{1}' ({2})", what, member.m_label, error.what()));
    } catch (const std::exception& error) {
        ReplaceStackWith(stack, error.what());
    }
    // Raised only after the handlers have ended: lua_error may jump past C++ destructors, and the
    // exception and the message strings are gone by now.
    return lua_error(thread);
}

// With two arguments that both fit loosely, (a, b) scores 0 + 3, while (a, b, optional c) with two
// exact matches scores 2, so the first wins. Out-parameters do not advance `index`, and parameters
// beyond `count` are skipped as absent.
int Member::Candidate::Score(Stack& stack, int count) const {
    int index = 0;
    int exact = 0;
    for (const detail::Parameter& parameter : overload.parameters) {
        if (!parameter.fits || ++index > count) {
            continue;
        }
        const Match match = parameter.fits(stack, index);
        if (match == Match::No) {
            return -1;
        }
        exact += match == Match::Exact;
    }
    // Naming just as many parameters as there are arguments outweighs any number of exact matches.
    return exact + (named == count && !overload.takes_rest ? count + 1 : 0);
}

const detail::Overload& Member::Choose(Stack& stack, int count) const {
    const Candidate* best = nullptr;
    int takers = 0;
    for (const Candidate& candidate : m_candidates) {
        if (candidate.Takes(count)) {
            best = &candidate;
            ++takers;
        }
    }
    // A sole taker checks its arguments as it reads them, and says more precisely what is wrong.
    if (takers == 1) {
        return best->overload;
    }

    int best_score = -1;
    for (const Candidate& candidate : m_candidates) {
        const int score = candidate.Takes(count) ? candidate.Score(stack, count) : -1;
        // The strict comparison keeps the earliest candidate on a tie. A score of 0 still beats
        // the starting -1, so a purely loose match can be chosen.
        if (score > best_score) {
            best = &candidate;
            best_score = score;
        }
    }
    if (best_score < 0) {
        ThrowNoOverload(stack, count);
    }
    return best->overload;
}

void Member::ThrowNoOverload(Stack& stack, int count) const {
    std::vector<std::string> types;
    for (int index = 1; index <= count; ++index) {
        types.push_back(stack.TypeName(index));
    }
    throw CastError("no form of '{0}' takes the arguments ({1})", m_label, Join(types, ", "));
}

}  // namespace engine::lua
