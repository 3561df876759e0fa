#pragma once

#include <memory>
#include <vector>

#include "core/lifetime/singleton.h"

namespace NetWorkUnit {
struct locationStruct;
}

namespace ConfigData {

/// Movements that the server reported, kept for the scripts. Nothing native reads them.
class MoveModel : public GameCore::Singleton<MoveModel> {
public:
    std::vector<std::shared_ptr<NetWorkUnit::locationStruct>> MoveChanged;
    std::vector<std::shared_ptr<NetWorkUnit::locationStruct>> KickBack;
};

}  // namespace ConfigData
