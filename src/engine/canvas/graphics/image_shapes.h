#pragma once

#include "engine/canvas/graphics/mesh_builder.h"

namespace engine {

class Sprite;
template <class T>
class Type;

enum class FillMethod { Horizontal, Vertical, Radial };
enum class FillOrigin { Left, Bottom, Right, Top };

/// Which part of a filled image shows.
struct ImageFill {
    static void Describe(Type<ImageFill>& type);

    FillMethod method = FillMethod::Radial;
    /// A linear fill starts at the left or the bottom, unless this names the opposite side.
    FillOrigin origin = FillOrigin::Bottom;
    /// For a radial fill.
    bool clockwise = true;
    float amount = 1;

    friend bool operator==(const ImageFill&, const ImageFill&) = default;
};

/// Canvas units for each of the sprite's pixels: 1 at 100 pixels per unit.
float UnitsPerPixel(const Sprite& sprite);

// The meshes of the image types. Borders shrink together when the area is too small for them.
void AddSliced(MeshBuilder& mesh, const Rect& area, Color32 color, const Sprite& sprite, bool fill_center);
void AddTiled(MeshBuilder& mesh, const Rect& area, Color32 color, const Sprite& sprite, bool fill_center);
void AddFilled(MeshBuilder& mesh, const Rect& area, Color32 color, const Rect& uv, const ImageFill& fill);

}  // namespace engine
