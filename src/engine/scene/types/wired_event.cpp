/*
 * Reads the calls that a template wires to an event, points them at the copies when their owner is
 * cloned, and makes them through CallMethod, which looks up the method name at each call, so a
 * wrong name shows in the log and not while loading.
 */
#include "engine/scene/types/wired_event.h"

#include "engine/base/log.h"

namespace engine {
namespace {

Value ReadFixedArgument(const Authored& value) {
    if (value.IsBool()) {
        return value.AsBool();
    }
    // Asked before IsNumber so that 3 stays an int, while 2.5 becomes a float.
    if (value.IsInteger()) {
        return ReadAs<int>(value);
    }
    if (value.IsNumber()) {
        return ReadAs<float>(value);
    }
    return value.IsList() ? Value(ReadAs<Vector2>(value)) : Value(value.AsText());
}

}  // namespace

void FieldCodec<WiredCall>::Read(WiredCall& field, const Authored& value) {
    field.target = ReadAs<Handle<Object>>(value["target"]);
    field.method = value["method"].AsText();
    if (const auto argument = value.Find("argument")) {
        field.argument = ReadFixedArgument(*argument);
    } else if (const auto object = value.Find("object")) {
        field.argument = Value(object->AsReference(WantedClass::Of<Object>()));
    }
}

void FieldCodec<WiredCall>::Copy(WiredCall& to, const WiredCall& from, const CloneMap& map) {
    to = from;
    to.target = map.CounterpartOf(from.target.Get());
    // An object passed as argument needs the same redirection as the target, or the clone's event
    // would hand over the original's node.
    if (from.argument && from.argument->Is<ObjectRef>()) {
        to.argument = Value(map.CounterpartOf(from.argument->AsObject<Object>()));
    }
}

void RunWiredCalls(const std::vector<WiredCall>& calls, const Value& event_value) {
    // The list changes only when its owner is loaded or cloned, and that owner's memory outlasts the frame.
    for (const WiredCall& call : calls) {
        if (call.target &&
            !CallMethod(*call.target, call.method, call.argument ? *call.argument : event_value)) {
            LogError("{0} has no method {1} that an event can call", call.target, call.method);
        }
    }
}

}  // namespace engine
