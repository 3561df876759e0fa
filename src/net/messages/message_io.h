#pragma once

#include "engine/base/delegate.h"
#include "net/messages/wire_io.h"
#include "net/network_manager.h"

// Sending, reading and handling a message declared with MESSAGE. Main thread only.

namespace NetWorkUnit {

/// Reads from the cursor, which stands behind the two ids. A packet that is cut short raises at the first
/// field that does not fit, and what was read before stays read. Inline, since every received message is
/// read so.
template <Message M>
[[gnu::always_inline]] inline void ReadMessage(NetPacket& packet, M& message) {
    static_assert(kListsEveryField<M>, "the MESSAGE list leaves out a member");
    // A packet cut short reads field by field.
    if (detail::DecodeTuple(packet, message.Fields())) [[likely]] {
        return;
    }
    detail::ReadEachFieldOf(packet, message);
}

template <Message M>
M ReadMessage(NetPacket& packet) {
    M message;
    ReadMessage(packet, message);
    return message;
}

/// Behind ids already in the packet.
template <Message M>
void WriteMessage(NetPacket& packet, const M& message) {
    static_assert(kListsEveryField<M>, "the MESSAGE list leaves out a member");
    WriteTuple(packet, message.Fields());
}

/// Without a connection the packet is dropped.
template <Message M>
void Send(const M& message) {
    NetworkManager& network = NetworkManager::Instance();
    PacketPtr packet = network.CreatePacket(M::kSystem, M::kMessage);
    WriteMessage(*packet, message);
    network.SendPacket(std::move(packet));
}

namespace detail {

/// The one message of kind M, which every packet of its kind is read into. A handler keeps a reference to
/// it, taken when it is registered, so that a packet costs no test of whether it was made.
template <Message M>
M& Reused() {
    // Reused, so that lists keep their room from one message to the next, and never destroyed, since it may
    // hold engine objects that the end of the process must not meet.
    static M& message = *new M();
    return message;
}

}  // namespace detail

/// Reads each packet of message M and hands it to `handler`, replacing the earlier handler of its ids. The
/// message lives until the next one of its kind arrives, so the handler keeps copies, never references.
template <Message M>
void Register(engine::Delegate<void(const M&)> handler) {
    // Inline in the call of the dispatch's delegate, as the reading is, since it runs for every message.
    const auto read = [handler, &message = detail::Reused<M>()](NetPacket& packet)
                          __attribute__((always_inline)) {
                              ReadMessage(packet, message);
                              // The dispatch holds this function, and so the handler it keeps, through the
                              // call.
                              handler.CallInPlace(message);
                          };
    NetworkManager::Instance().Register(M::kSystem, M::kMessage, read);
}

template <Message M>
void Register(void (*handler)(const M&)) {
    Register(engine::Delegate<void(const M&)>(handler));
}

namespace detail {

/// The class and the message of a handler method.
template <class Method>
struct HandlerMethod;
template <class T, class M>
struct HandlerMethod<void (T::*)(const M&)> {
    using Class = T;
    using Handled = M;
};

/// Calls the method of a shared object, which may lose its last owner inside the call, with a hold on it.
/// Apart from the call of an object that nobody shares, which then needs no frame of its own.
template <auto kMethod, class T, class M>
[[gnu::noinline]] void CallHeld(T& target, const M& message) {
    const auto alive = target.weak_from_this().lock();
    (target.*kMethod)(message);
}

}  // namespace detail

/// Hands each message of the method's kind to `kMethod` of `object`, replacing the earlier handler of its
/// ids, and does nothing once the object is gone. The method is known when the handler is made, so the
/// packet's handler calls it straight, with one call less for every message than a delegate would take.
template <auto kMethod>
    requires Message<typename detail::HandlerMethod<decltype(kMethod)>::Handled> &&
             std::derived_from<typename detail::HandlerMethod<decltype(kMethod)>::Class, engine::Object>
void Register(typename detail::HandlerMethod<decltype(kMethod)>::Class* object) {
    using T = typename detail::HandlerMethod<decltype(kMethod)>::Class;
    using M = typename detail::HandlerMethod<decltype(kMethod)>::Handled;
    const auto read = [receiver = engine::Handle<T>(object),
                       &message = detail::Reused<M>()](NetPacket& packet) __attribute__((always_inline)) {
        ReadMessage(packet, message);
        if (!receiver) {
            return;
        }
        T& target = *receiver;
        // A shared object may lose its last owner inside the call; one that nobody shares, as no component
        // is, is called straight.
        if constexpr (!engine::NeverShared<T>) {
            if (!target.weak_from_this().expired()) [[unlikely]] {
                detail::CallHeld<kMethod>(target, message);
                return;
            }
        }
        (target.*kMethod)(message);
    };
    NetworkManager::Instance().Register(M::kSystem, M::kMessage, read);
}

}  // namespace NetWorkUnit
