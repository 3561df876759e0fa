/*
 * Exposes the two listener classes to Lua. Scripts can append functions with the Bind methods, or
 * read and assign a callback field as if it held a single function. ReadChain and WriteChain are
 * the two halves of such a property: one folds a chain into a function or nil, the other makes a
 * chain out of a function. ChainRunner stands in for chains of several callbacks, and its equality
 * lets a script write back what it has read without losing any of them.
 */
#include "engine/canvas/events/event_data.h"
#include "engine/lua/bindings.h"
#include "ui/widgets/pointer/pointer_listeners.h"

namespace CSGUI {
namespace {

using PointerFunction = engine::Delegate<void(engine::EventData&)>;

/// Runs a listener's whole chain. A chain that reaches itself again through such runners stops there.
template <class Listener, auto Field>
class ChainRunner final : public PointerFunction::Target {
public:
    explicit ChainRunner(engine::Handle<Listener> listener) : m_listener(listener) {}

    // Example: a chain holds f and a runner R of that same chain. Calling R runs f, then meets R
    // again, which returns because m_running is set. Without the flag this would recurse without
    // end.
    void Call(engine::EventData& event) override {
        if (!m_listener || m_running) {
            return;
        }
        m_running = true;
        // Clears the flag on every way out, an exception included. Were it left set, the runner
        // would ignore all later calls.
        const struct Done {
            bool& running;
            ~Done() { running = false; }
        } done{m_running};
        ((*m_listener).*Field).Raise(event);
    }

    // Two runners are equal when they serve the same listener, whatever their m_running says. The
    // cast is valid only if the other target is a runner of the same Listener and Field, which the
    // caller must ensure.
    bool Equals(const PointerFunction::Target& other) const override {
        return m_listener == static_cast<const ChainRunner&>(other).m_listener;
    }

private:
    // A script may keep the function longer than the component lives, so this is a handle that
    // Call tests before use.
    engine::Handle<Listener> m_listener;
    bool m_running = false;
};

/// A callback field as the scripts see it: its one callback, one function that runs the whole chain, or nil
/// for none. Assigning one replaces the chain.
template <class Listener, auto Field>
PointerFunction ReadChain(Listener& self) {
    const PointerDelegate& chain = self.*Field;
    // A lone callback is handed out itself, not wrapped, so it compares equal to what was
    // assigned. ForEach runs exactly once here and serves to reach the element.
    if (chain.Size() == 1) {
        PointerFunction only;
        chain.ForEach([&only](const PointerFunction& listener) { only = listener; });
        return only;
    }
    if (chain.IsEmpty()) {
        return nullptr;
    }
    // The runner holds the listener and not a copy of the chain, so callbacks added after the read
    // run as well.
    return PointerFunction(std::make_shared<ChainRunner<Listener, Field>>(&self));
}

// Example: with f and g in the chain, a read gives a runner. Writing it back compares it with a
// freshly made runner for the same listener and field; they are equal, so f and g stay. Writing h
// leaves only h, and writing nil leaves the chain empty.
template <class Listener, auto Field>
void WriteChain(Listener& self, PointerFunction function) {
    // What the field gave, handed back, leaves it as it is: in place of its chain it would only run itself.
    if (function && function == ReadChain<Listener, Field>(self)) {
        return;
    }
    PointerDelegate& chain = self.*Field;
    chain.Clear();
    if (function) {
        chain.Add(std::move(function));
    }
}

// The fields belong to PointerCallbacks, the base of both listeners, so one list serves both.
// Field is a template argument, which makes the runners of onClick and onExit different types.
template <class Listener>
void BindChains(engine::lua::ClassBinder<Listener>& binder) {
    binder
        .Property("onClick", &ReadChain<Listener, &PointerCallbacks::onClick>,
                  &WriteChain<Listener, &PointerCallbacks::onClick>)
        .Property("onPointerDown", &ReadChain<Listener, &PointerCallbacks::onPointerDown>,
                  &WriteChain<Listener, &PointerCallbacks::onPointerDown>)
        .Property("onPointerUp", &ReadChain<Listener, &PointerCallbacks::onPointerUp>,
                  &WriteChain<Listener, &PointerCallbacks::onPointerUp>)
        .Property("onEnter", &ReadChain<Listener, &PointerCallbacks::onEnter>,
                  &WriteChain<Listener, &PointerCallbacks::onEnter>)
        .Property("onExit", &ReadChain<Listener, &PointerCallbacks::onExit>,
                  &WriteChain<Listener, &PointerCallbacks::onExit>);
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Class<BlockEventListener, engine::Component>("BlockEventListener")
        .Static("Get", [](engine::Node& node) { return BlockEventListener::Get(node); })
        .Method("BindPointerClick", &BlockEventListener::BindPointerClick)
        .Method("BindPointerDown", &BlockEventListener::BindPointerDown)
        .Method("BindPointerUp", &BlockEventListener::BindPointerUp)
        .Method("BindPointerEnter", &BlockEventListener::BindPointerEnter)
        .Method("BindPointerExit", &BlockEventListener::BindPointerExit)
        .Method("BindBeginDrag", &BlockEventListener::BindBeginDrag)
        .Method("BindDrag", &BlockEventListener::BindDrag)
        .Method("BindEndDrag", &BlockEventListener::BindEndDrag);
    // Needs a name because BindChains takes the binder by non-const reference.
    auto block = lua.Class<BlockEventListener, engine::Component>("BlockEventListener");
    BindChains(block);
    block
        .Property("onBeginDrag", &ReadChain<BlockEventListener, &BlockEventListener::onBeginDrag>,
                  &WriteChain<BlockEventListener, &BlockEventListener::onBeginDrag>)
        .Property("onDrag", &ReadChain<BlockEventListener, &BlockEventListener::onDrag>,
                  &WriteChain<BlockEventListener, &BlockEventListener::onDrag>)
        .Property("onEndDrag", &ReadChain<BlockEventListener, &BlockEventListener::onEndDrag>,
                  &WriteChain<BlockEventListener, &BlockEventListener::onEndDrag>);
    // Has no drag entries, since this listener has no drag callbacks.
    lua.Class<NonBlockEventListener, engine::Component>("NonBlockEventListener")
        .Static("Get", [](engine::Node& node) { return NonBlockEventListener::Get(node); })
        .Method("BindPointerClick", &NonBlockEventListener::BindPointerClick)
        .Method("BindPointerDown", &NonBlockEventListener::BindPointerDown)
        .Method("BindPointerUp", &NonBlockEventListener::BindPointerUp)
        .Method("BindPointerEnter", &NonBlockEventListener::BindPointerEnter)
        .Method("BindPointerExit", &NonBlockEventListener::BindPointerExit);
    auto non_block = lua.Class<NonBlockEventListener, engine::Component>("NonBlockEventListener");
    BindChains(non_block);
}

}  // namespace CSGUI
