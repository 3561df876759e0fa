#pragma once

#include <string>
#include <string_view>

#include "engine/assets/bundles/bundle_writer.h"
#include "engine/base/bytes.h"
#include "engine/base/handle.h"

namespace engine {
class BehaviorTree;
class Node;
}  // namespace engine

namespace support {

/// The file of an action tree from its JSON source (docs/asset-formats.md):
///
///     ActionTreeFile(R"({"root": {"kind": "Wait", "slots": ["#WAIT"]}})")
engine::Bytes ActionTreeFile(std::string_view json);

/// The same file as an entry of "actions.ab", for the tree `name`.
engine::BundleEntry ActionTreeEntry(std::string_view name, std::string_view json);

/// A node of the JSON source with the rest of its members: `ActionNode("Sequence", R"("children": [...])")`.
std::string ActionNode(std::string_view kind, std::string_view members = {});

/// A behaviour tree on `node` read from the JSON of its variables and its root; bound and not started.
engine::Handle<engine::BehaviorTree> AddTaskTree(engine::Node& node, std::string_view variables,
                                                 std::string_view root);

}  // namespace support
