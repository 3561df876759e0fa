#pragma once

#include "engine/render/shading/gpu_slot.h"

namespace engine::gl {

/// Tells each graphics context from those before it; 0 while there is none.
inline int g_context = 0;

/// GL objects. They die with their context, which an asset may outlive.
class Resource : public GpuResource {
public:
    bool IsLive() const { return m_context == g_context; }

    /// What the slot holds for the current context, made on first use.
    template <class T, class... Args>
    static T& In(GpuSlot& slot, const Args&... args) {
        if (!slot || !static_cast<Resource&>(*slot).IsLive()) {
            slot = std::make_unique<T>(args...);
        }
        return static_cast<T&>(*slot);
    }

private:
    int m_context = g_context;
};

}  // namespace engine::gl
