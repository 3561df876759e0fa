#pragma once

#include "server/session.h"

namespace sample {

/// Logging in, entering the game, the clock and the latency. True when the request was one of these.
bool HandleLogin(Session& session, server::Request& request);

}  // namespace sample
