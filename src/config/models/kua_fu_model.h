#pragma once

#include <string>

#include "core/lifetime/singleton.h"

namespace ConfigData {

/// The address of a cross-server game, as the scripts set it. Nothing native reads it.
class KuaFuModel : public GameCore::Singleton<KuaFuModel> {
public:
    int _serverID = 0;
    std::string _ip;
    int _port = 0;
    std::string _key;
};

}  // namespace ConfigData
