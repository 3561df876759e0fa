#pragma once

namespace ActorSystem {

/// The render layers that model parts move between.
// TODO(scene): take these from SceneDefault once it looks the named ones up at start-up
struct ActorLayers {
    static constexpr int kDefault = 0;
    static constexpr int kActor = 10;
    static constexpr int kShowcase0 = 13;
    static constexpr int kShadowCast = 14;
    static constexpr int kShowcase1 = 16;
    static constexpr int kShowcase2 = 18;
    static constexpr int kShowcase3 = 19;
    static constexpr int k3DGui = 20;
};

}  // namespace ActorSystem
