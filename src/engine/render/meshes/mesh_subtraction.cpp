/*
 * Cuts one closed mesh out of another by sorting the polygons of both into trees of splitting
 * planes. Subtract turns each mesh into world-space polygons, builds a tree from each, clips the
 * trees by one another and joins what is left into one indexed mesh. The nodes hand their polygons
 * to one shared Splitter, which puts each on a side of the node's plane or cuts it in two. A
 * polygon carries its submesh number through every cut, and the result is grouped by it. Which
 * faces survive depends on the order of inversions and clips in Subtract.
 */
#include "engine/render/meshes/mesh_subtraction.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {
namespace {

// The classic tree of splitting planes: each solid is a tree of its polygons, and clipping one tree by the
// other keeps what lies outside.

struct Polygon {
    std::vector<Vertex> vertices;
    Vector3 normal;
    // Points p of the polygon's plane satisfy dot(normal, p) == w.
    float w = 0;
    // Numbered across both meshes: the brush's numbers follow the target's.
    int submesh = 0;
};

Vertex Interpolate(const Vertex& a, const Vertex& b, float t) {
    // The copy gives the fields that are not mixed below, such as the tangent, their value from
    // `a`.
    Vertex v = a;
    v.position = glm::mix(a.position, b.position, t);
    v.normal = glm::mix(a.normal, b.normal, t);
    v.uv0 = glm::mix(a.uv0, b.uv0, t);
    v.uv1 = glm::mix(a.uv1, b.uv1, t);
    return v;
}

// Needs at least three vertices, and the first three must not lie on one line, since the normal
// comes from them alone.
Polygon MakePolygon(std::vector<Vertex> vertices, int submesh) {
    Polygon polygon{std::move(vertices), {}, 0, submesh};
    const Vector3& a = polygon.vertices[0].position;
    // Clockwise from the front, in a left-handed space: the cross product of the edges points out.
    polygon.normal =
        Normalized(glm::cross(polygon.vertices[1].position - a, polygon.vertices[2].position - a));
    polygon.w = glm::dot(polygon.normal, a);
    return polygon;
}

// The reversed order keeps the winding in step with the negated normal. Negating w too leaves the
// plane where it was: y = 2 facing up has w = 2, and facing down it has w = -2.
void Flip(Polygon& polygon) {
    std::reverse(polygon.vertices.begin(), polygon.vertices.end());
    for (Vertex& vertex : polygon.vertices) {
        vertex.normal = -vertex.normal;
    }
    polygon.normal = -polygon.normal;
    polygon.w = -polygon.w;
}

struct Plane {
    Vector3 normal;
    float w = 0;
};

class Splitter {
public:
    explicit Splitter(float epsilon) : m_epsilon(epsilon) {}

    // Callers may pass one vector for several outputs: Build collects both coplanar kinds in its
    // own list, and ClipPolygons merges them with front and back. `polygon` must not itself lie in
    // an output, as a push could move it while it is still read.
    void Split(const Plane& plane, const Polygon& polygon, std::vector<Polygon>& coplanar_front,
               std::vector<Polygon>& coplanar_back, std::vector<Polygon>& front,
               std::vector<Polygon>& back) const {
        // The values are bits, so or-ing the corners' types gives the polygon's: front (1) and
        // back (2) make 3, spanning, while corners on the plane add nothing.
        enum { kCoplanar = 0, kFront = 1, kBack = 2, kSpanning = 3 };
        int polygon_type = 0;
        std::vector<int> types;
        types.reserve(polygon.vertices.size());
        for (const Vertex& vertex : polygon.vertices) {
            const float t = glm::dot(plane.normal, vertex.position) - plane.w;
            const int type = t < -m_epsilon ? kBack : (t > m_epsilon ? kFront : kCoplanar);
            polygon_type |= type;
            types.push_back(type);
        }
        switch (polygon_type) {
            case kCoplanar:
                (glm::dot(plane.normal, polygon.normal) > 0 ? coplanar_front : coplanar_back)
                    .push_back(polygon);
                break;
            case kFront:
                front.push_back(polygon);
                break;
            case kBack:
                back.push_back(polygon);
                break;
            default: {
                // A corner on the plane goes to both pieces, and an edge that crosses it gives
                // both the same new vertex, so the pieces meet exactly.
                std::vector<Vertex> f;
                std::vector<Vertex> b;
                const std::size_t count = polygon.vertices.size();
                for (std::size_t i = 0; i < count; ++i) {
                    const std::size_t j = (i + 1) % count;
                    const Vertex& vi = polygon.vertices[i];
                    const Vertex& vj = polygon.vertices[j];
                    if (types[i] != kBack) {
                        f.push_back(vi);
                    }
                    if (types[i] != kFront) {
                        b.push_back(vi);
                    }
                    if ((types[i] | types[j]) == kSpanning) {
                        // The ends lie on opposite sides, so the divisor is not zero. At distances
                        // 1 and -3 from the plane, t = -1 / -4 = 0.25.
                        const float t = (plane.w - glm::dot(plane.normal, vi.position)) /
                                        glm::dot(plane.normal, vj.position - vi.position);
                        const Vertex v = Interpolate(vi, vj, t);
                        f.push_back(v);
                        b.push_back(v);
                    }
                }
                if (f.size() >= 3) {
                    front.push_back(MakePolygon(std::move(f), polygon.submesh));
                }
                if (b.size() >= 3) {
                    back.push_back(MakePolygon(std::move(b), polygon.submesh));
                }
            }
        }
    }

private:
    float m_epsilon;
};

class BspNode {
public:
    BspNode(std::vector<Polygon> polygons, const Splitter& splitter) : m_splitter(splitter) {
        Build(std::move(polygons));
    }

    // Turns the solid inside out. Negating a plane exchanges its sides, so the children must
    // change places too.
    void Invert() {
        for (Polygon& polygon : m_polygons) {
            Flip(polygon);
        }
        m_plane.normal = -m_plane.normal;
        m_plane.w = -m_plane.w;
        if (m_front) {
            m_front->Invert();
        }
        if (m_back) {
            m_back->Invert();
        }
        std::swap(m_front, m_back);
    }

    /// What of `polygons` lies outside this solid.
    std::vector<Polygon> ClipPolygons(const std::vector<Polygon>& polygons) const {
        // A tree built from no polygons has no plane and cuts nothing away.
        if (!m_has_plane) {
            return polygons;
        }
        std::vector<Polygon> front;
        std::vector<Polygon> back;
        for (const Polygon& polygon : polygons) {
            // A polygon in the plane counts as in front if it faces the same way as the plane,
            // else as behind.
            m_splitter.Split(m_plane, polygon, front, back, front, back);
        }
        if (m_front) {
            front = m_front->ClipPolygons(front);
        }
        if (m_back) {
            back = m_back->ClipPolygons(back);
        } else {
            // Space behind a plane without a child there is solid, so these pieces go. In front, a
            // missing child means open space, and the pieces stay.
            back.clear();
        }
        front.insert(front.end(), back.begin(), back.end());
        return front;
    }

    // Only the polygons are cut. The planes stay, so this tree can still clip others afterwards.
    void ClipTo(const BspNode& other) {
        m_polygons = other.ClipPolygons(m_polygons);
        if (m_front) {
            m_front->ClipTo(other);
        }
        if (m_back) {
            m_back->ClipTo(other);
        }
    }

    void AllPolygons(std::vector<Polygon>& out) const {
        out.insert(out.end(), m_polygons.begin(), m_polygons.end());
        if (m_front) {
            m_front->AllPolygons(out);
        }
        if (m_back) {
            m_back->AllPolygons(out);
        }
    }

    // May be called again on a filled tree, as Subtract does: the planes stay, and new polygons
    // sink through them until they lie in one or start a new child.
    void Build(std::vector<Polygon> polygons) {
        if (polygons.empty()) {
            return;
        }
        if (!m_has_plane) {
            m_plane = {polygons[0].normal, polygons[0].w};
            m_has_plane = true;
        }
        std::vector<Polygon> front;
        std::vector<Polygon> back;
        for (const Polygon& polygon : polygons) {
            m_splitter.Split(m_plane, polygon, m_polygons, m_polygons, front, back);
        }
        if (!front.empty()) {
            if (!m_front) {
                m_front = std::make_unique<BspNode>(std::vector<Polygon>{}, m_splitter);
            }
            m_front->Build(std::move(front));
        }
        if (!back.empty()) {
            if (!m_back) {
                m_back = std::make_unique<BspNode>(std::vector<Polygon>{}, m_splitter);
            }
            m_back->Build(std::move(back));
        }
    }

private:
    // Not owned, and shared by the whole tree: it must outlive every node.
    const Splitter& m_splitter;
    Plane m_plane;
    bool m_has_plane = false;
    std::vector<Polygon> m_polygons;
    std::unique_ptr<BspNode> m_front;
    std::unique_ptr<BspNode> m_back;
};

std::vector<Polygon> ToPolygons(const MeshData& data, const Matrix4& model, int first_submesh) {
    std::vector<Polygon> polygons;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    const auto add_range = [&](std::uint32_t first, std::uint32_t count, int submesh) {
        // Indices that do not fill a triangle are ignored: a count of 7 from 0 gives triangles at
        // 0 and 3, as 6 + 3 exceeds 7.
        for (std::uint32_t i = first; i + 3 <= first + count && i + 3 <= data.indices.size(); i += 3) {
            std::vector<Vertex> corners;
            for (int k = 0; k < 3; ++k) {
                Vertex vertex = data.vertices[data.indices[i + k]];
                vertex.position = Vector3(model * Vector4(vertex.position, 1));
                vertex.normal = Normalized(normals * vertex.normal);
                corners.push_back(vertex);
            }
            // A triangle without area has no normal, so it could not give a plane.
            if (SquaredLength(glm::cross(corners[1].position - corners[0].position,
                                         corners[2].position - corners[0].position)) > 0) {
                polygons.push_back(MakePolygon(std::move(corners), submesh));
            }
        }
    };
    if (data.submeshes.empty()) {
        add_range(0, static_cast<std::uint32_t>(data.indices.size()), first_submesh);
    } else {
        for (std::size_t s = 0; s < data.submeshes.size(); ++s) {
            add_range(data.submeshes[s].first, data.submeshes[s].count, first_submesh + static_cast<int>(s));
        }
    }
    return polygons;
}

}  // namespace

MeshData MeshBoolean::Subtract(const MeshData& target, const Matrix4& target_model, const MeshData& brush,
                               const Matrix4& brush_model) const {
    const Splitter splitter(epsilon);
    // A mesh without submeshes counts as one, as in ToPolygons. With two target submeshes, 0 and
    // 1, the brush's begin at 2.
    const int target_submeshes = std::max<int>(1, static_cast<int>(target.submeshes.size()));
    const int brush_submeshes = std::max<int>(1, static_cast<int>(brush.submeshes.size()));
    BspNode a(ToPolygons(target, target_model, 0), splitter);
    BspNode b(ToPolygons(brush, brush_model, target_submeshes), splitter);
    // The target turned inside out, joined with the brush and turned back again, is the target
    // without the brush.
    a.Invert();
    a.ClipTo(b);
    // The inverted target is solid everywhere outside the target, so this keeps the brush's
    // surface only within it.
    b.ClipTo(a);
    // Clipping once more while inverted removes brush faces that lie in the target's own faces:
    // the first clip kept those facing one way, and this one drops them, so no face is there
    // twice.
    b.Invert();
    b.ClipTo(a);
    b.Invert();
    std::vector<Polygon> rest;
    b.AllPolygons(rest);
    a.Build(std::move(rest));
    // This also turns the brush's faces to look into the hole.
    a.Invert();

    std::vector<Polygon> polygons;
    a.AllPolygons(polygons);
    MeshData result;
    const int submesh_count = target_submeshes + brush_submeshes;
    // A submesh with no polygons left still gets a range, with count 0, so the later ones keep
    // their numbers.
    for (int submesh = 0; submesh < submesh_count; ++submesh) {
        Submesh range{static_cast<std::uint32_t>(result.indices.size()), 0};
        for (const Polygon& polygon : polygons) {
            if (polygon.submesh != submesh) {
                continue;
            }
            const auto base = static_cast<std::uint32_t>(result.vertices.size());
            result.vertices.insert(result.vertices.end(), polygon.vertices.begin(), polygon.vertices.end());
            // A fan from the first corner, which suits convex pieces: five corners give (0, 1, 2),
            // (0, 2, 3) and (0, 3, 4).
            for (std::uint32_t k = 1; k + 1 < polygon.vertices.size(); ++k) {
                result.indices.insert(result.indices.end(), {base, base + k, base + k + 1});
            }
        }
        range.count = static_cast<std::uint32_t>(result.indices.size()) - range.first;
        result.submeshes.push_back(range);
    }
    return result;
}

}  // namespace engine
