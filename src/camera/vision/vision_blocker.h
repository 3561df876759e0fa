#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/math/color.h"
#include "engine/render/shading/property_block.h"
#include "engine/scene/component.h"
#include "engine/scene/types/type.h"

namespace engine {
class Material;
class Renderer;
class Shader;
class Transform;
}  // namespace engine

namespace GameLogic {

/// One material property of one renderer, and the value that it moves to while changed.
class RendererRuntimeProperty {
public:
    enum class eValueSource { Material, Input };

    /// The fields that every kind has.
    template <class Kind>
    static void DescribeCommon(engine::Type<Kind>& type) {
        type.Field("m_renderer", &Kind::m_renderer)
            .Field("m_shader", &Kind::m_shader)
            .Field("m_nameHashString", &Kind::m_nameHashString)
            .Field("m_keyword", &Kind::m_keyword)
            .Field("m_valueSource", &Kind::m_valueSource);
    }

    virtual ~RendererRuntimeProperty() = default;
    /// Reads the authored default from the shared material.
    virtual void GetDefaultNameHashValue() {}
    virtual void DOIntialize();
    /// Puts the look back as it was.
    virtual void DODefault();
    /// `t` from 0 to 1; beyond is clamped.
    virtual void DOChange(float /*t*/) {}
    /// Sets up a transition towards the changed look, or back to the default.
    virtual void DOPrepare(bool change);

    engine::Handle<engine::Renderer> m_renderer;
    engine::Shared<engine::Shader> m_shader;
    std::string m_nameHashString;
    std::string m_keyword;
    eValueSource m_valueSource = eValueSource::Material;

protected:
    /// Puts the shader and the keyword on the renderer's own material, which it returns.
    engine::Material& PrepareMaterial();

    engine::PropertyId m_nameHash;
    engine::Shared<engine::Material> m_defaultMaterial;
};

class RendererRuntimeFloat final : public RendererRuntimeProperty {
public:
    static void Describe(engine::Type<RendererRuntimeFloat>& type);

    void GetDefaultNameHashValue() override;
    void DODefault() override;
    void DOChange(float t) override;
    void DOPrepare(bool change) override;

    float m_nameHashFloat = 0;
    float m_nameHashDefaultSrcFloat = 0;

private:
    float m_nameHashSrcFloat = 0;
    float m_nameHashDstFloat = 0;
};

class RendererRuntimeColor final : public RendererRuntimeProperty {
public:
    static void Describe(engine::Type<RendererRuntimeColor>& type);

    void GetDefaultNameHashValue() override;
    void DODefault() override;
    void DOChange(float t) override;
    void DOPrepare(bool change) override;

    engine::Color m_nameHashColor;
    engine::Color m_nameHashDefaultSrcColor;

private:
    engine::Color m_nameHashSrcColor;
    engine::Color m_nameHashDstColor;
};

/// Something that can stand between the camera and what it looks at: a detector changes it while its ray
/// hits it, over half a second, and restores it when the ray no longer does.
class VisionBlocker final : public engine::Component {
public:
    enum class eState { None, Change, Restore };

    static void Describe(engine::Type<VisionBlocker>& type);
    /// Raised by every blocker that is destroyed.
    static engine::Event<VisionBlocker&>& sOnDestroyVisionBlocker();

    void Intialize();
    void Change();
    void Restore();
    void Auto() {}
    eState State() const { return m_state; }

    float m_duration = 0.5f;
    std::vector<RendererRuntimeFloat> m_rendererRuntimePropertyFloat;
    std::vector<RendererRuntimeColor> m_rendererRuntimePropertyColor;

private:
    void DidWake() override { Intialize(); }
    void FrameStep() override;
    void WillDestroy() override;
    void Start(eState state);

    float m_timePass = 0;
    eState m_state = eState::None;
    std::vector<RendererRuntimeProperty*> m_rendererRuntimeProperty;
};

/// Casts a ray along its target's forward twice a second, and changes every blocker that the ray hits.
class VisionBlockerDetector final : public engine::Component {
public:
    static void Describe(engine::Type<VisionBlockerDetector>& type);

    const std::vector<engine::Handle<VisionBlocker>>& Hitted() const { return m_hitted; }

    float m_interval = 0.5f;
    engine::Handle<engine::Transform> m_target;
    std::vector<std::string> m_raycastLayerName{"VISION_BLOCK"};

private:
    static constexpr float kReach = 200;

    void DidWake() override;
    void FrameStep() override;
    void WillDestroy() override;
    void OnDestoryVisionBlocker(VisionBlocker& what);

    float m_timepassed = 0;
    int m_raycastLayer = 0;
    std::vector<engine::Handle<VisionBlocker>> m_hitted;
    std::vector<engine::Handle<VisionBlocker>> m_update_hitted;
};

}  // namespace GameLogic
