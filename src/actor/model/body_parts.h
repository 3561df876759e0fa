#pragma once

namespace ActorSystem {

/// A part's name is its member's name, which keys its slot and its table.
enum class eBodyParts {
    BODY = 0,
    HP_FACE = 1,
    HP_HAIR = 2,
    HP_HAT = 3,
    HP_LH = 4,
    HP_RH = 5,
    HP_WING = 6,
    COMMON = 7,
    MOUNT = 8,
    UNKNOWN = 9,
    RESERV1 = 10,
    RESERV2 = 11,
    RESERV3 = 12,
    RESERV4 = 13,
    RESERV5 = 14,
    RESERV6 = 15,
    RESERV7 = 16,
    RESERV8 = 17,
    RESERV9 = 18,
    MAX = 19,
};

/// Whether a part renders the body, so that body shaders and material effects reach it.
enum class eRenderBody { eNone = 0, eBody = 1, eAttachment = 2 };

enum class EffectQuality { eNone = 0, eLow = 1, eMid = 2, eHigh = 3 };

}  // namespace ActorSystem
