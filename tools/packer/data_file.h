#pragma once

#include "engine/base/bytes.h"
#include "packer/command.h"
#include "packer/converter.h"

namespace packer {

/// The entry under which the data loader finds what a source file ending in `suffix` was turned into.
engine::BundleEntry DataEntry(const SourceFile& file, std::string_view suffix, engine::ByteView data);

/// To the command's "output", whose folder need not exist.
void WriteOutput(const Arguments& arguments, engine::ByteView data);

}  // namespace packer
