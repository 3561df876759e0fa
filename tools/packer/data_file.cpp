#include "packer/data_file.h"

#include "engine/base/text/text.h"

namespace packer {

engine::BundleEntry DataEntry(const SourceFile& file, std::string_view suffix, engine::ByteView data) {
    // The data loader knows a file by its path in lower case, with dots for slashes.
    const std::string path = file.path.substr(0, file.path.size() - suffix.size());
    return {engine::ToLower(engine::ReplaceAll(path, "/", ".")) + ".bytes",
            std::string(engine::AsText(data))};
}

void WriteOutput(const Arguments& arguments, engine::ByteView data) {
    const engine::Path output = std::filesystem::absolute(arguments.at("output"));
    engine::CreateFolder(output.parent_path());
    engine::ReplaceFile(output, data);
}

}  // namespace packer
