#pragma once

namespace SceneMap {

/// The engine layers that the game uses, found by name at start-up; the scripts may change any of them.
struct SceneDefault {
    static constexpr int LAYER_DEFAULT = 0;
    static inline int LAYER_TOUCH_GROUND = 8;
    static inline int LAYER_NAV = 9;
    static inline int LAYER_ACTOR = 10;
    static inline int LAYER_PLAYER = 11;
    static inline int LAYER_SHADOWCAST = 14;
    static inline int LAYER_SHADOWRECEIVE = 15;
    static inline int LAYER_3DGUI = 20;
    static inline int LAYER_OUTUI = 21;
    static inline int LAYER_WALL = 23;
    static inline int LAYER_SCENE_VISIBLE = 24;
    static inline int LAYER_SCENE_INVISIBLE = 25;
    static inline int LAYER_UI3D_SHOWCASE0 = 13;
    static inline int LAYER_UI3D_SHOWCASE1 = 16;
    static inline int LAYER_UI3D_SHOWCASE2 = 18;
    static inline int LAYER_UI3D_SHOWCASE3 = 19;
    static inline int TOUCHMASK = (1 << 9) | (1 << 8) | (1 << 10);
    static inline int EFFECT_MAX_LOD = 100;

    /// A layer that the engine does not know becomes -1.
    static void Initialize();
    static void RecomputeMask();
    /// The bit of a layer; 0 for one that is not in 0 to 31.
    static int MaskOf(int layer);
};

}  // namespace SceneMap
