/*
 * Creates the node for process-wide managers and keeps a global handle to it.
 */
#include "core/loop/manager_root.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {
namespace {

engine::Handle<engine::Node> g_root;

}  // namespace

REGISTER_CLASS(ManagerRoot, engine::Component);

engine::Handle<ManagerRoot> ManagerRoot::Create() {
    g_root = engine::Node::Create("#ManagerRoot");
    g_root->KeepAcrossScenes();
    return g_root->AddComponent<ManagerRoot>();
}

engine::Handle<engine::Node> ManagerRoot::GetRoot() {
    return g_root;
}

bool ManagerRoot::WasCreated() {
    // Compares the id and not the handle, which turns empty with the node while its id stays.
    return g_root.Id() != engine::ObjectId{};
}

}  // namespace GameCore
