#include "probe.h"

#include "engine/scene/types/type.h"
#include "support/engine/fresh_start.h"

namespace engine {

REGISTER_CLASS(Probe, Component);

namespace {

// What the shutdown after a test wrote is no part of the next test's trace.
[[maybe_unused]] const bool kCleared = support::AfterEachTest([] { Probe::trace.clear(); });

}  // namespace

void Probe::Note(const std::string& hook) {
    trace.push_back(GetNode().Name() + '.' + hook);
    if (const auto reaction = on.find(hook); reaction != on.end()) {
        reaction->second(*this);
    }
}

}  // namespace engine
