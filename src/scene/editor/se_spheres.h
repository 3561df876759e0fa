#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace SceneEditor {

/// A circle on the ground around an object, from the scene editor.
class SEVisibleSphere : public engine::Component {
public:
    static void Describe(engine::Type<SEVisibleSphere>& type);

    /// Authoring: grows the radius to the renderers below the node, and centres the circle among them.
    void AutoDetectSize();

    engine::Vector3 Offset{0};
    float Radius = 2;
    std::int32_t LODLevel = 0;
};

/// Retired: raises when it wakes.
class SEActiveSphere : public SEVisibleSphere {
private:
    void DidWake() override;
};

/// Switches the renderers below it off while the visible sphere of the map does not reach it.
class SERendererEnableSphere : public SEVisibleSphere {
public:
    static void Describe(engine::Type<SERendererEnableSphere>& type);

    /// On the ground plane: closer than the sum of the radii.
    bool CheckIsVisible(engine::Vector3 position, float radius) const;
    void SetCull(bool culled);
    bool IsCulled() const { return m_isCulled; }

    bool IsRuntimeObject = false;

private:
    void DidWake() override;
    void WillDestroy() override;

    std::vector<engine::Handle<engine::Renderer>> RendererArray;
    bool m_gathered = false;
    bool m_isCulled = false;
};

}  // namespace SceneEditor
