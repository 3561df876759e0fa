#pragma once

#include "engine/lua/state.h"
#include "engine/scene/component.h"

namespace Lua {

/// The runtime's optional loop: it calls the start module's "Loop" in each of the three steps.
class LuaLooper : public engine::Component {
public:
    void Attach(const lua::State& state);

private:
    void FixedStep() override { Run("fixedUpdate"); }
    void FrameStep() override { Run("update"); }
    void LateStep() override { Run("lateUpdate"); }

    void Run(std::string_view step) const;

    lua::Function m_run;
};

}  // namespace Lua
