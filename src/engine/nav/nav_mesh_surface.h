#pragma once

#include <memory>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class NavMeshData;
class TextAsset;

/// Puts a baked navigation mesh (BakeNavMesh) in use while it is enabled: it goes with its scene.
class NavMeshSurface : public Component {
public:
    static void Describe(Type<NavMeshSurface>& type);

    const Shared<TextAsset>& Data() const { return m_data; }
    /// Takes effect when it is next enabled.
    void SetData(Shared<TextAsset> data) { m_data = std::move(data); }
    /// None while disabled, or when the data is damaged.
    NavMeshData* Mesh() const { return m_mesh.get(); }

private:
    void DidEnable() override;
    void DidDisable() override;

    Shared<TextAsset> m_data;
    std::unique_ptr<NavMeshData> m_mesh;
};

/// A box, in the node's space, that carves the mesh while it is enabled on an active node.
class NavMeshObstacle : public Component {
public:
    static void Describe(Type<NavMeshObstacle>& type);

    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);
    bool Carving() const { return m_carving; }
    void SetCarving(bool carving);
    bool CarveOnlyStationary() const { return m_carve_only_stationary; }
    void SetCarveOnlyStationary(bool value) { m_carve_only_stationary = value; }
    float CarvingMoveThreshold() const { return m_move_threshold; }
    void SetCarvingMoveThreshold(float value) { m_move_threshold = value; }
    float CarvingTimeToStationary() const { return m_time_to_stationary; }
    void SetCarvingTimeToStationary(float value) { m_time_to_stationary = value; }

private:
    void DidEnable() override;
    void DidDisable() override;
    void DidMove() override;

    Vector3 m_center;
    Vector3 m_size{1};
    bool m_carving = true;
    // Kept for the authored data: carving follows every move at once.
    bool m_carve_only_stationary = true;
    float m_move_threshold = 0.1f;
    float m_time_to_stationary = 0.5f;
};

}  // namespace engine
