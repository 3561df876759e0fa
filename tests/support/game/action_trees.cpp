#include "support/game/action_trees.h"

#include "actions/files/action_tree_source.h"

namespace support {

engine::Bytes ActionTreeFile(std::string_view json) {
    return ActionSystem::PackActionTree(json, "test tree");
}

engine::BundleEntry ActionTreeEntry(std::string_view name, std::string_view json) {
    return {std::string(name) + ".bytes", std::string(engine::AsText(ActionTreeFile(json)))};
}

std::string ActionNode(std::string_view kind, std::string_view members) {
    std::string node = R"({"kind": ")" + std::string(kind) + '"';
    if (!members.empty()) {
        node += ", ";
        node += members;
    }
    return node + "}";
}

}  // namespace support
