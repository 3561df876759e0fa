/*
 * Keeps one CDNManager on the manager root and tells an archive's name by its extension.
 */
#include "update/zip/cdn_manager.h"

#include "core/loop/manager_root.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace UpdateSystem {

REGISTER_CLASS(CDNManager, engine::Component);

engine::Handle<CDNManager> CDNManager::Create() {
    if (!Instance()) {
        GameCore::ManagerRoot::GetRoot()->AddComponent<CDNManager>();
    }
    return Instance();
}

bool CDNManager::IsZipFile(std::string_view file_name, std::string_view extension) {
    const std::size_t dot = file_name.rfind('.');
    // Case counts, and the extension goes without its dot: ".zip" would match no name.
    return (dot == file_name.npos ? file_name : file_name.substr(dot + 1)) == extension;
}

}  // namespace UpdateSystem
