/*
 * Registers a chain of three data asset classes and names their fields for the type system. Each
 * Describe lists only the fields that its own class adds.
 */
#include "app/startup/game_dll_property.h"

#include "engine/scene/types/type.h"
#include "ui/images/sprite_animation.h"

namespace GameLogic {

REGISTER_CLASS(GameDLLProperty, engine::Asset);
// The second argument repeats the C++ base class and has to change together with it.
REGISTER_CLASS(GameDLLPropertyExtra, GameDLLProperty);
REGISTER_CLASS(GameDLLGUIProperty, GameDLLPropertyExtra);

void GameDLLProperty::Describe(engine::Type<GameDLLProperty>& type) {
    type.Field("m_editor_type", &GameDLLProperty::m_editor_type)
        .Field("m_vector3_data", &GameDLLProperty::m_vector3_data)
        .Field("m_string_data", &GameDLLProperty::m_string_data);
}

void GameDLLPropertyExtra::Describe(engine::Type<GameDLLPropertyExtra>& type) {
    type.Field("m_color_data", &GameDLLPropertyExtra::m_color_data)
        .Field("m_textAsset_data", &GameDLLPropertyExtra::m_textAsset_data);
}

void GameDLLGUIProperty::Describe(engine::Type<GameDLLGUIProperty>& type) {
    type.Field("m_sprite_data", &GameDLLGUIProperty::m_sprite_data)
        .Field("m_sprite_animation_data", &GameDLLGUIProperty::m_sprite_animation_data);
}

}  // namespace GameLogic
