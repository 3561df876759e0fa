#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/delegate.h"

namespace NetWorkUnit {

/// One ping on its way.
class IPing {
public:
    virtual ~IPing() = default;
    /// The round trip in milliseconds, once the answer is in.
    virtual std::optional<float> Poll() = 0;
};

using PingFactory = std::function<std::unique_ptr<IPing>(const std::string& address)>;

/// Replaces the system's ping, which never answers where the user has no right to send one.
void SetPingFactory(PingFactory factory);

/// Hears the address again and milliseconds, or "timeout" and the seconds that passed.
using PingCallback =
    engine::Delegate<void(const std::string& address, const std::string& result, float time)>;

/// Looks for the answer every `tick` seconds, or every frame for 0. Needs the manager root.
void Ping(const std::string& address, float tick, float timeout, PingCallback callback);

}  // namespace NetWorkUnit
