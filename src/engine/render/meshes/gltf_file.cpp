/*
 * Parses a binary or text glTF model from memory with tinygltf and gives access to its data by
 * index. Vectors builds on Numbers, and Numbers on BufferView; each step checks its own ranges
 * before memory is read. Mistakes in the file are thrown as a FormatError.
 */
#include "engine/render/meshes/gltf_file.h"

#include <cstring>
#include <limits>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <tiny_gltf.h>

#include "engine/base/error.h"
#include "engine/base/numbers.h"

namespace engine {
namespace {

// Copies the bytes, because data need not be aligned for T. Normalized integers are divided by the
// largest value: an unsigned byte of 255 gives 1, and a signed -128 gives about -1.008, which is
// raised to -1.
template <class T>
double ReadAs(const std::uint8_t* data, bool normalized) {
    T value;
    std::memcpy(&value, data, sizeof(value));
    const double number = value;
    return normalized ? std::max(-1.0, number / std::numeric_limits<T>::max()) : number;
}

double ReadNumber(const std::uint8_t* data, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return ReadAs<std::int8_t>(data, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return ReadAs<std::uint8_t>(data, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return ReadAs<std::int16_t>(data, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return ReadAs<std::uint16_t>(data, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            // The normalized flag is disregarded for 32-bit integers and for floats.
            return ReadAs<std::uint32_t>(data, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return ReadAs<float>(data, false);
        default:
            throw FormatError("an accessor has an unknown kind of number");
    }
}

}  // namespace

GltfFile::GltfFile(ByteView content) : m_document(std::make_unique<tinygltf::Model>()) {
    tinygltf::TinyGLTF reader;
    // The callbacks report each file as absent, so a model that refers to an outside file cannot
    // read it.
    reader.SetFsCallbacks(
        {.FileExists = [](const std::string&, void*) { return false; },
         .ExpandFilePath = [](const std::string& path, void*) { return path; },
         .ReadWholeFile = [](Bytes*, std::string*, const std::string&, void*) { return false; }});
    // Pictures are decoded later, from views that have been checked.
    reader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    std::string error;
    std::string warning;
    // A text file may carry its buffers inline, as data URIs; it can reach no other file.
    constexpr std::string_view kBinaryMagic = "glTF";
    // The size is tested first, so that memcmp does not read past the end of very short content.
    const bool binary = content.size() >= kBinaryMagic.size() &&
                        std::memcmp(content.data(), kBinaryMagic.data(), kBinaryMagic.size()) == 0;
    const bool loaded = binary ? reader.LoadBinaryFromMemory(m_document.get(), &error, &warning,
                                                             content.data(), Narrow<unsigned>(content.size()))
                               : reader.LoadASCIIFromString(m_document.get(), &error, &warning,
                                                            reinterpret_cast<const char*>(content.data()),
                                                            Narrow<unsigned>(content.size()), "");
    if (!loaded) {
        throw FormatError("not a valid model: {0}", error);
    }
}

// Defined here, where tinygltf::Model is a complete type, as the unique_ptr needs in order to
// delete it.
GltfFile::~GltfFile() = default;

// The mirror is its own inverse, so it stands on both sides. A translation of 5 along x becomes
// -5, while a scale of 2 along x stays 2.
Matrix4 GltfFile::Mirrored(const Matrix4& matrix) {
    const Matrix4 mirror = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    return mirror * matrix * mirror;
}

// The result points into the parsed document and is valid only as long as this GltfFile lives.
ByteView GltfFile::BufferView(int index) const {
    const tinygltf::BufferView& view = At(m_document->bufferViews, index);
    const ByteView buffer = At(m_document->buffers, view.buffer).data;
    // Subtracting instead of adding avoids an overflow with huge values. In a buffer of 100 bytes,
    // offset 90 with length 20 fails, since 20 exceeds the 10 that are left.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        throw FormatError("buffer view {0} lies outside its buffer", index);
    }
    return buffer.subspan(view.byteOffset, view.byteLength);
}

std::vector<double> GltfFile::Numbers(int index, int width) const {
    const tinygltf::Accessor& accessor = At(m_document->accessors, index);
    const int number_size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    if (accessor.sparse.isSparse || number_size <= 0 ||
        tinygltf::GetNumComponentsInType(accessor.type) != width) {
        throw FormatError("accessor {0} is sparse or of the wrong kind", index);
    }
    const ByteView bytes = BufferView(accessor.bufferView);
    const std::size_t size = static_cast<std::size_t>(number_size) * width;
    // A byteStride of 0 means tightly packed: three floats then advance by 12 bytes, while a
    // stride of 32 skips over interleaved data.
    const std::size_t stride = std::max(size, m_document->bufferViews[accessor.bufferView].byteStride);
    const std::size_t left = bytes.size() - std::min(bytes.size(), accessor.byteOffset);
    // The last element needs just its own size, not a full stride. With 76 bytes left, a size of
    // 12 and a stride of 32, (76 - 12) / 32 + 1 allows 3 elements, and the third ends at byte 76.
    if (accessor.count > (left < size ? 0 : (left - size) / stride + 1)) {
        throw FormatError("accessor {0} lies outside its buffer view", index);
    }
    std::vector<double> numbers;
    // Reserved only after the check, so a false count in the file cannot ask for huge memory.
    numbers.reserve(accessor.count * width);
    for (std::size_t element = 0; element < accessor.count; ++element) {
        for (std::size_t offset = 0; offset < size; offset += number_size) {
            numbers.push_back(ReadNumber(&bytes[accessor.byteOffset + element * stride + offset], accessor));
        }
    }
    return numbers;
}

std::vector<Vector4> GltfFile::Vectors(int accessor) const {
    // The clamp keeps the divisions below from meeting 0. A type with more than four components,
    // or an unknown one, no longer matches its width and is refused by Numbers.
    const int width =
        std::clamp(tinygltf::GetNumComponentsInType(At(m_document->accessors, accessor).type), 1, 4);
    const std::vector<double> numbers = Numbers(accessor, width);
    std::vector<Vector4> vectors(numbers.size() / width, Vector4(0, 0, 0, 1));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // With a width of 3, number 7 goes to component 1 of vector 2. Components beyond the width
        // keep their initial value.
        vectors[i / width][static_cast<int>(i % width)] = static_cast<float>(numbers[i]);
    }
    return vectors;
}

}  // namespace engine
