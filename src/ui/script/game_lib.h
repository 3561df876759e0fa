#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/scene/node.h"

namespace engine {
class Button;
}

namespace CSGUI {

/// The colours and codes that item views share.
struct GameConfig {
    enum class QualityType { White, Green, Blue, Purple, ORANGE, Red };
    enum class ItemTypeMap { Equip = 1, Faction, Title, UpEquip, Item, Other };

    /// For markup, by quality.
    static constexpr std::array itemColor{"#FFFFFF", "#01FE1D", "#0411FF", "#FF26FC", "#FF9900", "#7D7D7D"};
    static constexpr std::array equipTypeList{200, 202, 204, 205, 203, 207, 206, 208, 209, 201, 210};

    static constexpr engine::Color32 WHITE{255, 255, 255};
    static constexpr engine::Color32 GREEN{1, 254, 29};
    static constexpr engine::Color32 BLUE{4, 177, 255};
    static constexpr engine::Color32 PURPLE{255, 38, 252};
    static constexpr engine::Color32 ORANGE{255, 153, 0};
    static constexpr engine::Color32 RED{255, 35, 35};
    static constexpr engine::Color32 GRAY{125, 125, 125};
    static constexpr engine::Color32 defColor{0, 213, 255};
    static constexpr engine::Color32 hightColor{255, 255, 255};
};

class GameLib {
public:
    /// Each call adds a listener, which gets the button's node.
    static void AddBtnListener(engine::Button& button,
                               engine::Delegate<void(engine::Handle<engine::Node>)> on_click = {});
    /// Activates the child, and puts it at the parent's origin with a scale of 1.
    static void AddParent(engine::Handle<engine::Node> parent, engine::Node& child);

    // White for an unknown value.
    static engine::Color GetColorByQualityType(GameConfig::QualityType quality);
    static engine::Color GetColorByQualityIndex(int quality);
    static engine::Color GetNameColor(int social);
};

/// The sprite names of icons.
class IconUtil {
public:
    enum class IconType { ItemIcon, RoleIcon, SkillIcon, RoleBodyIcon, TitleIcon };

    static std::string GetIcon(IconType type, int id);
    static std::string GetItemIcon(int id) { return GetIcon(IconType::ItemIcon, id); }
    static std::string GetRoleIcon(int id) { return GetIcon(IconType::RoleIcon, id); }
    static std::string GetSkillIcon(int id) { return GetIcon(IconType::SkillIcon, id); }
    static std::string GetRoleBodyIcon(int id) { return GetIcon(IconType::RoleBodyIcon, id); }
    static std::string GetRoleTitleIcon(int id) { return GetIcon(IconType::TitleIcon, id); }
};

}  // namespace CSGUI
