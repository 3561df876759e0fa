#pragma once

#include <memory>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/math/vector.h"

namespace tinygltf {
class Model;
}

namespace engine {

/// A parsed ".glb", or a ".gltf" with its buffers inline, with checked access to its data. It never reads
/// another file. Mistakes raise an Error.
class GltfFile {
public:
    explicit GltfFile(ByteView content);
    ~GltfFile();

    const tinygltf::Model& Document() const { return *m_document; }

    ByteView BufferView(int index) const;
    /// All the numbers of an accessor whose elements have `width` of them. Doubles hold every kind exactly.
    std::vector<double> Numbers(int accessor, int width) const;
    /// An accessor of scalars or vectors, with the missing components taken from (0, 0, 0, 1).
    std::vector<Vector4> Vectors(int accessor) const;

    // The file is right-handed. Mirroring x makes it left-handed, and leaves a model facing +z.
    static Vector3 Mirrored(Vector3 vector) { return {-vector.x, vector.y, vector.z}; }
    static Quaternion Mirrored(Quaternion turn) { return {turn.w, turn.x, -turn.y, -turn.z}; }
    static Matrix4 Mirrored(const Matrix4& matrix);

private:
    std::unique_ptr<tinygltf::Model> m_document;
};

}  // namespace engine
