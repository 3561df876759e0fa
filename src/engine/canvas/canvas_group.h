#pragma once

#include <cstdint>

#include "engine/math/scalar.h"
#include "engine/scene/component.h"

namespace engine {

/// Fades all graphics at and below its node, and can take them out of hit tests or interaction. Groups
/// multiply down the tree, through nested canvases too. A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    /// Whether every group at and above the node has the flag set.
    static bool AllowsHits(const Node& node);
    static bool AllowsInteraction(const Node& node);

    float Alpha() const { return Clamp01(m_alpha); }
    void SetAlpha(float alpha);
    /// Counts up whenever any group's alpha changes or a group is enabled or disabled, so that a canvas can
    /// tell that the fading above its graphics is still what it worked out last.
    static std::uint64_t FadeChanges() { return s_fade_changes; }
    bool BlocksRaycasts() const { return m_blocks_raycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocks_raycasts = blocks; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }

private:
    static bool AllAbove(const Node& node, bool CanvasGroup::* flag);

    void DidWake() override;
    void DidEnable() override;
    void DidDisable() override;

    static inline std::uint64_t s_fade_changes = 1;

    float m_alpha = 1;
    bool m_blocks_raycasts = true;
    bool m_interactable = true;
};

}  // namespace engine
