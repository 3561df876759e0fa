#pragma once

#include <string>
#include <string_view>

#include "engine/base/bytes.h"

namespace ActionSystem {

/// Turns the JSON source of an action tree (docs/asset-formats.md) into the bytes of its file. A mistake
/// raises a FormatError that begins with `location` and says where in the source it lies.
engine::Bytes PackActionTree(std::string_view source, std::string_view location = "action tree");

/// The JSON source of an action file, which packs into the same bytes. Raises FormatError for a file that
/// cannot be read.
std::string UnpackActionTree(engine::ByteView file, std::string_view location = "action tree");

}  // namespace ActionSystem
