#include "engine/behavior/tree_asset.h"
#include "packer/converter.h"

// Behaviour trees go into their bundle as they are written, once the task registry has accepted them.

namespace packer {
namespace {

Entries CheckTree(const SourceFile& file) {
    engine::BehaviorTreeAsset::Check(file.content, file.location.string());
    return {{file.path, file.content}};
}

[[maybe_unused]] const bool kRegistered = RegisterConverter(".tree", &CheckTree);

}  // namespace
}  // namespace packer
