#include "update/zip/cdn_manager.h"

#include "core/loop/manager_root.h"
#include "engine/scene/node.h"
#include "engine/scene/type.h"

namespace UpdateSystem {

REGISTER_CLASS(CDNManager, engine::Component);

CDNManager& CDNManager::getInstance() {
    return *GameCore::ManagerRoot::GetRoot()->GetOrAddComponent<CDNManager>();
}

}  // namespace UpdateSystem
