#include "probe.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Probe, Component);

void Probe::Note(const std::string& hook) {
    trace.push_back(GetNode().Name() + '.' + hook);
    if (const auto reaction = on.find(hook); reaction != on.end()) {
        reaction->second(*this);
    }
}

}  // namespace engine
