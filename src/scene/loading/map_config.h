#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ConfigData {
class RawFile;
}

namespace SceneMap {

/// The configuration of a map: the asset "config" of "scenemap/{0}/config.ab".
struct MapConfig {
    static constexpr std::int32_t FileVersion = 0;

    std::string id;
    /// The map's engine scene, and the key of its walk grid.
    std::string name;
    /// The bundle that holds that scene.
    std::string assetBundleName;
    std::string navConfig;
    std::string navConfigAssetBundleName;

    void Init() {}
    /// False, with an error, for another version; leftover bytes are only logged.
    bool Read(ConfigData::RawFile& file);
    void Write(ConfigData::RawFile& file) const;
};

struct LoadItemInfo {
    std::int32_t precent = 0;
    std::string_view info;
};

/// The steps of a map load, with their percentages and texts. The last stands for the finish.
struct LoadProgress {
    static constexpr std::array<LoadItemInfo, 9> stateList{{
        {10, "解析场景配置"},
        {40, "读取场景资源"},
        {50, "实例化场景"},
        {60, "初始化导航图"},
        {70, "创建可破坏物件"},
        {80, "创建特效"},
        {90, "创建触发器"},
        {95, "创建场景音源"},
        {100, "场景加载完成"},
    }};
};

}  // namespace SceneMap
