#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/error.h"
#include "engine/base/value.h"

// The host is the application's Java or iOS side, which the native layer runs inside.

namespace engine {

/// The host lacks the class or the method, the call failed there, or the platform has no host.
struct HostError : Error {
    using Error::Error;
};

/// An object that lives in the host, released with its last owner. It travels in a Value like any object.
class HostObject : public Object {
public:
    /// None for a method without a result. Raises HostError.
    virtual Value Call(std::string_view method, const Values& args = {}) = 0;
};

/// A native implementation of one of the host's interfaces. Make it with MakeShared and pass it as an
/// argument of a host call; the host keeps it from then on.
class HostProxy : public Object {
public:
    /// Always runs on the main thread.
    using Handler = Delegate<void(const std::string& method, const Values& args)>;

    HostProxy(std::string interface_name, Handler handler);

    const std::string& InterfaceName() const { return m_interface_name; }

    /// The host's way in on the main thread: the handler runs inside the call.
    void Call(const std::string& method, const Values& args) const;
    /// The host's way in from any thread: the handler runs at the start of a frame. Only the main thread
    /// can put objects into values.
    void Post(std::string method, Values args);

private:
    const std::string m_interface_name;
    const Handler m_handler;
};

/// The host calls a method of a scene object's components, all by name.
struct HostMessage {
    std::string node;
    std::string method;
    std::string text;
};

}  // namespace engine
