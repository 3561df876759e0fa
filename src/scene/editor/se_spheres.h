#pragma once

#include <map>
#include <string>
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

/// One square cell of an `SEVisibleGrid` on the ground plane, with the names of the spheres reaching into it.
struct SEVisibleRect {
    std::int32_t index = 0;
    /// The cell's centre, as (x, z).
    engine::Vector2 center{0};
    float size = 0;
    std::vector<std::string> Childrens;
};

/// Authoring: lays a grid of square cells over the map and lists in each the visible spheres that reach it.
class SEVisibleGrid : public engine::Component {
public:
    static void Describe(engine::Type<SEVisibleGrid>& type);

    /// Lays out `Column` × `Row` cells of side `CellSize` from the origin, cell (i, j) at index i +
    /// j·`Column`, and lists in each the names of the scene's visible spheres whose circle meets it.
    void Fetch();

    std::int32_t Row = 4;
    std::int32_t Column = 4;
    float CellSize = 1;
    std::map<std::int32_t, std::vector<std::int32_t>> Grids;
    std::vector<SEVisibleRect> RectList;
};

}  // namespace SceneEditor
