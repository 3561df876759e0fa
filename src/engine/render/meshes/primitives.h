#pragma once

#include "engine/render/meshes/mesh.h"

namespace engine {

class Node;

/// All are centred on the origin. The cube, the sphere and the quad, which faces -z, are 1 across. The
/// capsule and the cylinder are 1 across and 2 high. The plane is 10 by 10 and faces up.
enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// Shared by all who ask.
const Shared<Mesh>& PrimitiveMesh(Primitive primitive);

/// A node named after the primitive that draws it with the default material. It has no collider.
Handle<Node> CreatePrimitive(Primitive primitive, Handle<Node> parent = {});

}  // namespace engine
