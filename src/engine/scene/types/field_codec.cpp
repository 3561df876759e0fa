/*
 * Converts authored JSON values into the plain field types, one ReadPlain overload for each. The
 * vector-like types go through ReadNumbers, which checks the length of the list, and Rect, Color32
 * and Bounds are built from the simpler readers. A field is assigned only once its value has been
 * read in full, so a failed read leaves it as it was.
 */
#include "engine/scene/types/field_codec.h"

#include "engine/base/text/format.h"
#include "engine/math/rotation.h"

namespace engine::detail {
namespace {

struct Numbers {
    /// Those that are not given stay 0.
    Vector4 values;
    // Tells a fourth number that was given as 0 from one that was left out.
    std::size_t count = 0;
};

// Both limits are inclusive, and the upper one must not exceed 4, the room in the vector. A wrong
// length is reported at the list, a wrong item at that item's own location.
Numbers ReadNumbers(const Authored& value, std::size_t fewest, std::size_t most) {
    const std::vector<Authored> items = value.Items();
    if (items.size() < fewest || items.size() > most) {
        value.Fail(fewest == most ? Format("expected {0} numbers", most)
                                  : Format("expected {0} or {1} numbers", fewest, most));
    }
    Numbers numbers;
    for (const Authored& item : items) {
        numbers.values[static_cast<int>(numbers.count++)] = ReadAs<float>(item);
    }
    return numbers;
}

}  // namespace

void ReadPlain(bool& field, const Authored& value) {
    field = value.AsBool();
}

void ReadPlain(float& field, const Authored& value) {
    field = static_cast<float>(value.AsNumber());
}

void ReadPlain(double& field, const Authored& value) {
    field = value.AsNumber();
}

void ReadPlain(std::string& field, const Authored& value) {
    field = value.AsText();
}

void ReadPlain(Vector2& field, const Authored& value) {
    field = ReadNumbers(value, 2, 2).values;
}

void ReadPlain(Vector3& field, const Authored& value) {
    field = ReadNumbers(value, 3, 3).values;
}

void ReadPlain(Vector4& field, const Authored& value) {
    field = ReadNumbers(value, 4, 4).values;
}

void ReadPlain(Rect& field, const Authored& value) {
    const auto numbers = ReadAs<Vector4>(value);
    field = {numbers.x, numbers.y, numbers.z, numbers.w};
}

// Three numbers are Euler angles. Four are a quaternion listed as x, y, z, w, while the
// constructor takes w first; it is scaled to unit length, so [0, 0, 0, 2] becomes the identity.
void ReadPlain(Quaternion& field, const Authored& value) {
    const auto [v, count] = ReadNumbers(value, 3, 4);
    field = count == 3 ? FromEuler(v) : glm::normalize(Quaternion(v.w, v.x, v.y, v.z));
}

void ReadPlain(Color& field, const Authored& value) {
    if (value.IsText()) {
        const std::optional<Color> color = ParseColor(value.AsText());
        if (!color) {
            value.Fail(Format("\"{0}\" is not a colour", value.AsText()));
        }
        field = *color;
        return;
    }
    const auto [v, count] = ReadNumbers(value, 3, 4);
    // The count decides, not the value: [1, 1, 1] is opaque, whereas [1, 1, 1, 0] keeps its alpha
    // of 0.
    field = {v.r, v.g, v.b, count == 4 ? v.a : 1};
}

void ReadPlain(Color32& field, const Authored& value) {
    field = ToColor32(ReadAs<Color>(value));
}

void ReadPlain(Bounds& field, const Authored& value) {
    // The asset gives the full size but the field holds half of it: a size of [2, 4, 6] is stored
    // as (1, 2, 3).
    field = {ReadAs<Vector3>(value["center"]), ReadAs<Vector3>(value["size"]) * 0.5f};
}

}  // namespace engine::detail
