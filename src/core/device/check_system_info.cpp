#include "core/io/game_path.h"
#include "core/settings/app_data_model.h"
#include "engine/device/device.h"
#include "engine/scene/types/type.h"

namespace Helpers {

/// Notes a description of the device in the version file.
class CheckSystemInfo : public engine::Component {
private:
    void DidStart() override {
        GameCore::GamePath::Init();
        const engine::DeviceFacts& facts = engine::Device::Current().Facts();
        GameCore::AppDataModel::SetVersionJsonText(
            "SystemInfo", engine::Format("设备模型:{0},设备名称:{1},设备类型:{2},显存:{3},内存:{4}",
                                         facts.model, facts.name, engine::EnumName(facts.type),
                                         facts.graphics_memory_megabytes, facts.memory_megabytes));
    }
};

REGISTER_CLASS(CheckSystemInfo, engine::Component);

}  // namespace Helpers
