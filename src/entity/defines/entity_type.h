#pragma once

#include <cstdint>

namespace ConfigData {

/// The kind of an entity. The numbers travel in attribute records and table rows, so a value from a peer may
/// lie outside the names: test it with IsEntityType before indexing by it or shifting by it.
enum class eEntityType : std::int32_t {
    TYPE_OTHER_PLAYER = 0,
    TYPE_MONSTER = 1,
    TYPE_NPC = 2,
    TYPE_MOVING_NPC = 3,
    TYPE_PET = 4,
    TYPE_OBJ = 5,
    TYPE_MINE = 6,
    TYPE_DEFENDER = 7,
    TYPE_PLANT = 8,
    TYPE_TELEPORT = 9,
    TYPE_BUILDING = 10,
    TYPE_EFFECT = 11,
    TYPE_COLLECTABLE = 12,
    TYPE_DISPLAY_MONSTER = 13,
    TYPE_HUMAN_MONSTER = 14,
    TYPE_CLONE_PET = 15,
    TYPE_PlaceHolder0 = 16,
    TYPE_PlaceHolder1 = 17,
    TYPE_PlaceHolder2 = 18,
    TYPE_PlaceHolder3 = 19,
    TYPE_MAIN_PLAYER = 20,
    TYPE_PLAYER_PET = 21,
    TYPE_DROP_ITEM_CLIENT = 22,
    TYPE_CLIENTNPC = 23,
    TYPE_SUMMON = 24,
    TYPE_MAX = 25,
};

/// The bits of an entity's state that the client reads outside its creature kinds.
enum class eEntityState : std::uint32_t {
    /// In battle.
    esStateBattle = 32,
};

/// One of the named kinds below TYPE_MAX.
constexpr bool IsEntityType(std::int32_t value) {
    return value >= 0 && value < static_cast<std::int32_t>(eEntityType::TYPE_MAX);
}

}  // namespace ConfigData
