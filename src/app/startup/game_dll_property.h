/*
 * Declares a chain of three plain data assets, in which each class adds lists to those it
 * inherits: vectors and strings, then colors and text assets, then sprites and sprite animations.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprites/sprite.h"

namespace CSGUI {
// A declaration is enough for the shared pointers below; the source file includes the full type.
class SpriteAnimation;
}

namespace GameLogic {

/// Data for a component that a GameDLLComponent adds; nothing of the client reads it.
class GameDLLProperty : public engine::Asset {
public:
    static void Describe(engine::Type<GameDLLProperty>& type);

    std::int16_t m_editor_type = 0;
    // Four components per element, despite the name.
    std::vector<engine::Vector4> m_vector3_data;
    std::vector<std::string> m_string_data;
};

class GameDLLPropertyExtra : public GameDLLProperty {
public:
    static void Describe(engine::Type<GameDLLPropertyExtra>& type);

    std::vector<engine::Color> m_color_data;
    std::vector<engine::Shared<engine::TextAsset>> m_textAsset_data;
};

class GameDLLGUIProperty : public GameDLLPropertyExtra {
public:
    static void Describe(engine::Type<GameDLLGUIProperty>& type);

    std::vector<engine::Shared<engine::Sprite>> m_sprite_data;
    std::vector<engine::Shared<CSGUI::SpriteAnimation>> m_sprite_animation_data;
};

}  // namespace GameLogic
