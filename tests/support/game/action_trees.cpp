/*
 * Turns short JSON texts into action tree files and behaviour trees for tests. ActionNode composes
 * the source text, ActionTreeFile packs it, and ActionTreeEntry wraps the packed bytes for a
 * bundle. AddTaskTree takes another path: it parses its JSON here and gives the tree straight to a
 * component.
 */
#include "support/game/action_trees.h"

#include <nlohmann/json.hpp>

#include "actions/files/action_tree_source.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"

namespace support {

engine::Bytes ActionTreeFile(std::string_view json) {
    return ActionSystem::PackActionTree(json, "test tree");
}

engine::BundleEntry ActionTreeEntry(std::string_view name, std::string_view json) {
    return {std::string(name) + ".bytes", std::string(engine::AsText(ActionTreeFile(json)))};
}

// The members are spliced in as they stand, so they must be valid JSON without outer braces.
// Without members, "Wait" gives {"kind": "Wait"}, with no trailing comma.
std::string ActionNode(std::string_view kind, std::string_view members) {
    std::string node = R"({"kind": ")" + std::string(kind) + '"';
    if (!members.empty()) {
        node += ", ";
        node += members;
    }
    return node + "}";
}

engine::Handle<engine::BehaviorTree> AddTaskTree(engine::Node& node, std::string_view variables,
                                                 std::string_view root) {
    // Both texts must be complete JSON values; parse throws on anything else.
    const nlohmann::json document = nlohmann::json::parse(R"({"variables": )" + std::string(variables) +
                                                          R"(, "root": )" + std::string(root) + "}");
    const engine::Handle<engine::BehaviorTree> tree = node.AddComponent<engine::BehaviorTree>();
    tree->SetTreeAsset(engine::BehaviorTreeAsset::Read(engine::Authored(document, "test.tree"), "test"));
    return tree;
}

}  // namespace support
