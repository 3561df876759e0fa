#pragma once

#include <memory>

namespace engine {

/// What the drawing back end keeps for a texture, a mesh or a shader.
class GpuResource {
public:
    GpuResource() = default;
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;
    virtual ~GpuResource() = default;
};

/// Empty until its owner is first drawn, and so for ever in a process that never draws.
using GpuSlot = std::unique_ptr<GpuResource>;

}  // namespace engine
